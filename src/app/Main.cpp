#include "InstanceHandover.h"
#include "MainWindow.h"
#include "../model/OrvPlus.h"

class MainApp : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override     { return "Zelvix Mapora"; }
    const juce::String getApplicationVersion() override  { return juce::String ("V") + "1.11"; }
    bool moreThanOneInstanceAllowed() override           { return false; }

    void initialise (const juce::String&) override
    {
        OrvPlus::getInstance();

        const auto title = getApplicationName() + " " + getApplicationVersion();
        mainWindow = std::make_unique<MainWindow> (title);
        handover = std::make_unique<InstanceHandover> ([this] { anotherInstanceStarted ({}); });
    }

    void shutdown() override
    {
        handover = nullptr;
        mainWindow = nullptr;
        OrvPlus::deleteInstance();
    }

    void systemRequestedQuit() override
    {
        quit();
    }

    void anotherInstanceStarted (const juce::String&) override
    {
        if (mainWindow != nullptr)
        {
            mainWindow->toFront (true);
            mainWindow->grabKeyboardFocus();
        }
    }

private:
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<InstanceHandover> handover;
};

JUCE_CREATE_APPLICATION_DEFINE (MainApp)

// A second launch hands over to the running program before JUCE starts; JUCE's own lock still
// keeps a second instance from running should two launches race.
int main (int argc, char* argv[])
{
    if (InstanceHandover::handOverToRunningInstance())
        return 0;

    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main (argc, (const char**) argv);
}

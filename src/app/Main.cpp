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
    }

    void shutdown() override
    {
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
};

START_JUCE_APPLICATION (MainApp)

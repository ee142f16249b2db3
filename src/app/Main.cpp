#include "InstanceHandover.h"
#include "MainWindow.h"
#include "QuitConfirmation.h"
#include "WineRepaints.h"
#include "../model/OrvPlus.h"

#if MAPORA_SIMULATED_DEVICE
 #include "../simulator/SimulatedSetup.h"
 #include <iostream>

namespace
{
    // The simulated-device build: a simulated Zelvix is plugged in as "Tarvik Zelvix MIDI",
    // ordinary and upgrade mode as `mapora --simulate` has it, and every message it receives is
    // logged, as `mapora --wire-log` logs it, to a log started afresh at each start.
    std::unique_ptr<simulator::SimulatedSetup> plugSimulatedZelvix()
    {
        auto setup = std::make_unique<simulator::SimulatedSetup>();
        const auto log = juce::File::getSpecialLocation (juce::File::tempDirectory)
                             .getChildFile ("zelvix-simulated-wire.log");

        if (const auto problem = setup->startWireLogAfresh (log); problem.isNotEmpty())
            std::cerr << "Zelvix Mapora: warning: no wire log is written: " << problem << std::endl;

        return setup;
    }
}
#endif

class MainApp : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override     { return "Zelvix Mapora"; }
    const juce::String getApplicationVersion() override  { return juce::String ("V") + "1.11"; }
    bool moreThanOneInstanceAllowed() override           { return false; }

    void initialise (const juce::String&) override
    {
       #if MAPORA_SIMULATED_DEVICE
        simulation = plugSimulatedZelvix();
       #endif

        OrvPlus::getInstance();

        const auto title = getApplicationName() + " " + getApplicationVersion();
        mainWindow = std::make_unique<MainWindow> (title);
        wineRepaints = std::make_unique<WineRepaints>();
       #if ! JUCE_WINDOWS
        handover = std::make_unique<InstanceHandover> ([this] { anotherInstanceStarted ({}); });
       #endif
    }

    void shutdown() override
    {
        handover = nullptr;
        wineRepaints = nullptr;
        mainWindow = nullptr;
        OrvPlus::deleteInstance();

       #if MAPORA_SIMULATED_DEVICE
        simulation = nullptr;
       #endif
    }

    void systemRequestedQuit() override
    {
        // Nothing unsaved is lost without asking; before the window exists there is nothing to lose.
        if (mainWindow == nullptr)
            quit();
        else
            quitConfirmation.requestQuit (EditorSession::forProcess(), mainWindow.get());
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
    std::unique_ptr<WineRepaints> wineRepaints;
    QuitConfirmation quitConfirmation;

   #if MAPORA_SIMULATED_DEVICE
    std::unique_ptr<simulator::SimulatedSetup> simulation;
   #endif
};

#if JUCE_WINDOWS
// On Windows JUCE's own single-instance mechanism both stops a second launch and tells the
// running program, which comes to the front in anotherInstanceStarted.
START_JUCE_APPLICATION (MainApp)
#else
JUCE_CREATE_APPLICATION_DEFINE (MainApp)

// Elsewhere JUCE's message to the running instance does nothing: a second launch hands over to
// the running program before JUCE starts, and JUCE's own lock still keeps a second instance from
// running should two launches race.
int main (int argc, char* argv[])
{
    if (InstanceHandover::handOverToRunningInstance())
        return 0;

    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main (argc, (const char**) argv);
}
#endif

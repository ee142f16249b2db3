#include "FocusIntoDialogs.h"
#include "InstanceHandover.h"
#include "MainWindow.h"
#include "MaporaLookAndFeel.h"
#include "NativeWindowWatch.h"
#include "QuitConfirmation.h"
#include "WineRepaints.h"
#include "../editor/session/EditorSession.h"
#include "../editor/files/MapOpening.h"
#include "../editor/ui/EditorPanel.h"
#include "../editor/session/RecoveredMaps.h"
#include "../model/OrvPlus.h"
#include "../shell/HandoverLaunch.h"
#include "MaporaVersion.h"
#include <iostream>

namespace
{
    // Set when a running instance holds the single-instance lock but did not answer the handover
    // (its message thread is stuck): this launch then starts a window of its own regardless.
    bool runningInstanceDidNotAnswer = false;

    const char* const applicationName = "Zelvix Mapora";
}

#if MAPORA_SIMULATED_DEVICE
 #include "../simulator/SimulatedSetup.h"
 #include "../simulator/PressRequests.h"

namespace
{
    // The simulated-device build: a simulated Zelvix is plugged in as "Tarvik Zelvix MIDI",
    // ordinary and upgrade mode as `mapora --simulate` has it, and every message it receives is
    // logged, as `mapora --wire-log` logs it, to a log started afresh at each start. Control ids
    // written to zelvix-simulated-press in the same folder are played on it, as a user would.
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
    const juce::String getApplicationName() override     { return applicationName; }
    const juce::String getApplicationVersion() override  { return juce::String ("V") + MaporaVersion::text; }
    bool moreThanOneInstanceAllowed() override           { return runningInstanceDidNotAnswer; }

    void initialise (const juce::String&) override
    {
        // Map files named on the command line, read against the folder the program started in.
        const auto files = mapFilesOfArguments (getCommandLineParameterArray(), juce::File::getCurrentWorkingDirectory());

       #if MAPORA_SIMULATED_DEVICE
        simulation = plugSimulatedZelvix();
        pressRequests = std::make_unique<simulator::PressRequests> (
            simulation->device(), juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("zelvix-simulated-press"));
       #endif

        session = std::make_unique<EditorSession> (*OrvPlus::getInstance());
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);

       #if ! JUCE_WINDOWS
        // Listening before the window shows: whoever sees the window can reach the editor behind
        // it. A request that comes meanwhile waits on the message thread until the window is up.
        handoverListener = std::make_unique<InstanceHandover> ([this] (const juce::Array<juce::File>& handed)
        {
            raiseWindow();
            openFiles (handed);
        });
       #endif
        const auto title = getApplicationName() + " " + getApplicationVersion();
        mainWindow = std::make_unique<MainWindow> (title, *session);
        windowWatch = std::make_unique<NativeWindowWatch> (*mainWindow, [this] { endWithoutWindow(); });
        dialogFocus = std::make_unique<FocusIntoDialogs> (*mainWindow);
        wineRepaints = std::make_unique<WineRepaints>();
        openFiles (files);
        // Finding the settings folder opens the settings file, and writes it to learn whether it
        // may: that waits until the window shows.
        mainWindow->afterFirstPaint ([this]
        {
            tellOfUnreadSettings();
            tellOfRecoveredMaps();
        });
    }

    void shutdown() override
    {
        handoverListener = nullptr;
        wineRepaints = nullptr;
        windowWatch = nullptr;
        dialogFocus = nullptr;
        mainWindow = nullptr;
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        session = nullptr;
        OrvPlus::deleteInstance();

       #if MAPORA_SIMULATED_DEVICE
        pressRequests = nullptr;
        simulation = nullptr;
       #endif
    }

    void systemRequestedQuit() override
    {
        // Nothing unsaved is lost without asking; before the window exists there is nothing to lose.
        if (mainWindow == nullptr)
            quit();
        else
            quitConfirmation.requestQuit (*session, mainWindow.get());
    }

    // On Windows JUCE hands over a second start's command line; elsewhere the handover does.
    void anotherInstanceStarted (const juce::String& commandLine) override
    {
        raiseWindow();
        openFiles (mapFilesOfArguments (juce::StringArray::fromTokens (commandLine, true), juce::File::getCurrentWorkingDirectory()));
    }

private:
    void raiseWindow()
    {
        if (mainWindow != nullptr)
        {
            mainWindow->toFront (true);
            mainWindow->grabKeyboardFocus();
        }
    }

    void openFiles (const juce::Array<juce::File>& files)
    {
        if (files.isEmpty() || mainWindow == nullptr)
            return;

        // A second start may come while a dialog, a box or a menu of this editor is open: the
        // maps open once it has closed, never under it (a dialog may be working on the map).
        if (juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0)
        {
            juce::Timer::callAfterDelay (250, [this, files] { openFiles (files); });
            return;
        }

        if (auto* panel = dynamic_cast<ContentComponent*> (mainWindow->getContentComponent()))
            panel->openFiles (files);
    }

    // The main window was destroyed from outside: no box can ask about unsaved work, so the
    // unsaved maps are kept for the next start, and the program ends as a quit does rather than
    // run on without a window (and hold on to every later launch's handover).
    void endWithoutWindow()
    {
        if (session != nullptr)
            recovery::keepUnsavedMaps (*session, session->model().preferences().settingsFolder());

        quit();
    }

    // A settings file that could not be read was kept aside, and this start runs on defaults.
    void tellOfUnreadSettings()
    {
        if (session == nullptr || mainWindow == nullptr)
            return;

        const auto unread = session->model().preferences().takeUnreadSettings();

        if (! unread.empty())
            juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, settingsfile::noticeTitle,
                                                    settingsfile::noticeText (unread), {}, mainWindow.get());
    }

    void tellOfRecoveredMaps()
    {
        if (session == nullptr || mainWindow == nullptr)
            return;

        const auto kept = recovery::takeNotice (session->model().preferences().settingsFolder());

        if (! kept.isEmpty())
            juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::InfoIcon, recovery::noticeTitle,
                                                    recovery::noticeText (kept), {}, mainWindow.get());
    }

    MaporaLookAndFeel lookAndFeel;
    std::unique_ptr<EditorSession> session;   // over the process's model, gone before it
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<NativeWindowWatch> windowWatch;
    std::unique_ptr<FocusIntoDialogs> dialogFocus;
    std::unique_ptr<InstanceHandover> handoverListener;
    std::unique_ptr<WineRepaints> wineRepaints;
    QuitConfirmation quitConfirmation;

   #if MAPORA_SIMULATED_DEVICE
    std::unique_ptr<simulator::SimulatedSetup> simulation;
    std::unique_ptr<simulator::PressRequests> pressRequests;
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
    // The map files this launch was given go to a running editor as absolute paths.
    juce::StringArray arguments;

    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    auto outcome = handover::handOverToRunningInstance (handover::answerLimitMs,
                                                        mapFilesOfArguments (arguments, juce::File::getCurrentWorkingDirectory()));

    // JUCE's lock held with no handover to be had (the instance's port file has gone, or it is
    // stopped and proves nothing): as silent as an instance that does not answer, so this launch
    // starts a window of its own too. A port file whose port only a stranger answers, with no
    // lock held, is one left behind: this launch is then the editor.
    if (outcome == handover::Outcome::noInstance
         && ! juce::InterProcessLock ("juceAppLock_" + juce::String (applicationName)).enter (0))
        outcome = handover::Outcome::noAnswer;

    if (outcome == handover::Outcome::handedOver)
    {
        std::cout << "Zelvix Mapora is already running: its window was brought to the front." << std::endl;
        return 0;
    }

    if (outcome == handover::Outcome::noAnswer)
    {
        std::cerr << "Zelvix Mapora: the running instance did not answer; starting a window of its own." << std::endl;
        runningInstanceDidNotAnswer = true;
    }

    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main (argc, (const char**) argv);
}
#endif

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>
#include <iostream>

#if MAPORA_NEEDS_DISPLAY
 #include <juce_gui_basics/juce_gui_basics.h>
#endif

// Every test runs on a thread with a JUCE message manager, as the program's own code does.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

#if MAPORA_GUI_TESTS
    // Windows put on an X display by a process that is not an application die on JUCE's
    // unhandled X errors; counting as one installs JUCE's own error handler.
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };
#endif

    juce::ScopedJuceInitialiser_GUI juce;

#if MAPORA_NEEDS_DISPLAY
    // The program's tests open windows: without a display JUCE has no window system, and the first
    // window would crash the test with nothing said. Listing the tests (ctest's discovery at build
    // time) needs none.
    if (! GTEST_FLAG_GET (list_tests) && juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
    {
        std::cerr << "needs a display: run under xvfb-run, as scripts/test.sh does" << std::endl;
        return 1;
    }
#endif

    // Each test makes the model and the session it works on: nothing carries over between tests.
    return RUN_ALL_TESTS();
}

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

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

    // Each test makes the model and the session it works on: nothing carries over between tests.
    return RUN_ALL_TESTS();
}

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// Every test runs on a thread with a JUCE message manager, as the program's own code does.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}

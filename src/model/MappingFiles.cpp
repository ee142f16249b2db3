#include "OrvPlus.h"

juce::Result OrvPlus::loadMapping (const juce::File&)
{
    return juce::Result::fail ("Could not load mapping data");
}

juce::Result OrvPlus::saveMapping (const juce::File&)
{
    return juce::Result::fail ("Could not save current mapping to disk");
}

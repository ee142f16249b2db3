#include "../model/OrvPlus.h"

juce::Result OrvPlus::sendMapping()
{
    return juce::Result::fail ("No device selected");
}

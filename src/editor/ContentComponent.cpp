/*
 * A panel of fixed size that paints only a plain background.
 */
#include "ContentComponent.h"

ContentComponent::ContentComponent()
{
    setSize (701, 676);
}

void ContentComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xffeeeeee));
}

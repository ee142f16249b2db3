/*
 * Shows either a picture or a line of text: setting one clears the other, and paint falls back to
 * the text when the picture is invalid. Painting and click testing both ask pictureArea for the
 * placement, so the clickable area follows the drawn one at any component size.
 */
#include "LibraryPreview.h"

LibraryPreview::LibraryPreview()
{
    setTitle ("Preview");
    setTooltip ("Click to see the whole sheet");
}

void LibraryPreview::showPicture (const juce::Image& image)
{
    // An invalid image clears the text as well, leaving just the empty frame.
    picture = image;
    text.clear();
    setMouseCursor (picture.isValid() ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    repaint();
}

void LibraryPreview::showText (const juce::String& line)
{
    picture = {};
    text = line;
    setMouseCursor (juce::MouseCursor::NormalCursor);
    repaint();
}

juce::Rectangle<float> LibraryPreview::pictureArea() const
{
    if (! picture.isValid())
        return {};

    // The whole surface, as large as the space allows and never larger than it is.
    const auto bounds = getLocalBounds().toFloat().reduced (2.0f);
    // The smallest ratio wins, so neither side overflows: a 701 x 500 picture in a 350 x 300 space
    // gets min (1, 0.499, 0.6) and is drawn about 350 x 250, centred across and set against the
    // top.
    const auto scale = juce::jmin (1.0f, bounds.getWidth() / (float) picture.getWidth(), bounds.getHeight() / (float) picture.getHeight());
    return juce::Rectangle<float> ((float) picture.getWidth() * scale, (float) picture.getHeight() * scale)
               .withCentre (bounds.getCentre()).withY (bounds.getY());
}

void LibraryPreview::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xffeeeeee));
    g.setColour (juce::Colour (0xffbbbbbb));
    g.drawRect (getLocalBounds());

    if (picture.isValid())
    {
        g.drawImage (picture, pictureArea(), juce::RectanglePlacement::stretchToFit);
        return;
    }

    g.setColour (juce::Colour (0xff555555));
    g.setFont (juce::Font (14.0f));
    g.drawFittedText (text, getLocalBounds().reduced (12), juce::Justification::centred, 4);
}

void LibraryPreview::mouseUp (const juce::MouseEvent& e)
{
    // The position is where the button was released, so a press dragged off the picture does not
    // count. onClick is tested because calling an empty std::function throws.
    if (picture.isValid() && pictureArea().contains (e.position) && onClick)
        onClick();
}

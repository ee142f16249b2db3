#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The selected map's surface, scaled to fit, or a line saying why there is none ("Downloading...",
// a refusal). A click on the picture asks for the whole sheet.
class LibraryPreview : public juce::Component,
                       public juce::SettableTooltipClient
{
public:
    LibraryPreview();

    void showPicture (const juce::Image&);
    void showText (const juce::String&);
    const juce::Image& getPicture() const noexcept   { return picture; }
    const juce::String& getText() const noexcept     { return text; }

    std::function<void()> onClick;

    void paint (juce::Graphics&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    juce::Rectangle<float> pictureArea() const;

    juce::Image picture;
    juce::String text;
};

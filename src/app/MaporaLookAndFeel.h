#pragma once

#include "../editor/edits/ui/PopupsInWindowLook.h"

// JUCE's own look (LookAndFeel_V4, its colours and widgets unchanged), with popups inside their
// window (see PopupsInWindowLook), and with message boxes laid out as people expect one: the icon whole, inside the box with a margin, and the title and
// message beside it. JUCE's version draws its icon at 130 pixels, pushed a tenth of that past
// the box's top-left corner where it is cut off, and starts the text at 80 pixels, inside it.
// The application makes this the default look, so every box it shows (message boxes, the
// wizard's boxes, the overwrite question) is drawn this way.
class MaporaLookAndFeel : public PopupsInWindowLook
{
public:
    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea,
                       juce::TextLayout&) override;
};

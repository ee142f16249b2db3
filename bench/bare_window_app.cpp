// The yardstick of the start-up benchmark: a bare JUCE application built from the same JUCE
// libraries as the editor, showing one window of the editor's size the way the editor shows its
// own (native title bar, fixed size, centred), that paints its background and one line of text
// in the editor's font: finding and loading a typeface is part of any window that shows text, so
// it counts on both sides.
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    class TextLine : public juce::Component
    {
    public:
        void paint (juce::Graphics& g) override
        {
            g.fillAll (juce::Colour (0xffeeeeee));
            g.setColour (juce::Colours::black);
            // The surface's labels' font.
            g.setFont (juce::Font (15.0f, juce::Font::plain).withTypefaceStyle ("Regular"));
            g.drawText ("Bare Window", getLocalBounds().removeFromTop (40), juce::Justification::centred, true);
        }
    };

    class BareWindow : public juce::DocumentWindow
    {
    public:
        BareWindow() : DocumentWindow ("Bare Window", juce::Colour (0xffeeeeee),
                                       DocumentWindow::minimiseButton | DocumentWindow::closeButton, false)
        {
            setUsingNativeTitleBar (true);
            setResizable (false, false);
            auto* content = new TextLine();
            content->setSize (701, 676);
            setContentOwned (content, true);
            addToDesktop();
            centreWithSize (getWidth(), getHeight());
            setVisible (true);
        }

        void closeButtonPressed() override  { juce::JUCEApplication::getInstance()->systemRequestedQuit(); }
    };

    class BareApp : public juce::JUCEApplication
    {
    public:
        const juce::String getApplicationName() override     { return "Bare Window"; }
        const juce::String getApplicationVersion() override  { return "1.0"; }
        bool moreThanOneInstanceAllowed() override           { return true; }

        void initialise (const juce::String&) override  { window = std::make_unique<BareWindow>(); }
        void shutdown() override                        { window = nullptr; }

    private:
        std::unique_ptr<BareWindow> window;
    };
}

START_JUCE_APPLICATION (BareApp)

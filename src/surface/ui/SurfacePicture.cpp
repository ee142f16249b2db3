/*
 * Builds a temporary piece of the panel around a real surface and takes a snapshot of it. The
 * surface binds itself while being constructed and paints no background, so the panel's shows
 * through.
 */
#include "SurfacePicture.h"
#include "MixerSection.h"
#include "SurfaceFrame.h"

namespace
{
    // The part of the editor's panel the surface fills, on the panel's own background.
    class PanelPart : public juce::Component
    {
    public:
        PanelPart (OrvPlus& model, const SelectionState& state) : surface (model, state)
        {
            addAndMakeVisible (surface);
            // Replaces the size the surface gave itself; the narrower parent then cuts off the
            // columns from 701 on.
            surface.setBounds (0, 0, SurfaceFrame::width, SurfaceFrame::height);
            setSize (SurfaceFrame::visibleWidth, SurfaceFrame::height);
        }

        void paint (juce::Graphics& g) override
        {
            // Moves panel row 64 to the top row of the picture, so the background lines up with
            // the buttons as in the editor.
            g.setOrigin (0, -SurfaceFrame::top);
            SurfaceFrame::paintPanelBackground (g, SurfaceFrame::visibleWidth);
        }

    private:
        MixerSection surface;
    };
}

juce::Image drawSurfacePicture (OrvPlus& model, const SelectionState& state, int scale)
{
    PanelPart part (model, state);
    return part.createComponentSnapshot (part.getLocalBounds(), true, (float) scale);
}

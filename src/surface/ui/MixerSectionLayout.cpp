/*
 * Places the labels and buttons at fixed pixel positions without looking at the component's own
 * size, so a resize uncovers or clips the surface and never scales it. The buttons must exist
 * already. The array indexes have to match the order in which the buttons are created and bound.
 */
#include "MixerSection.h"

// The device's panel drawn to scale. The knob columns and layer captions follow pitches of
// about 94.43 and 70.82 pixels from fractional starts; these are the truncated positions.
void MixerSection::resized()
{
    // The columns differ so that parts of unequal width share a centre: in the first, the knob
    // spans 276 to 329 and its label 277 to 328, both centred on 302.5, with the push button on
    // 303.
    const int knobColumns[] { 276, 371, 465, 560 };
    const int knobPushColumns[] { 278, 372, 467, 561 };
    const int labelColumns[] { 277, 372, 466, 561 };

    for (size_t i = 0; i < 4; ++i)
    {
        knobLabels[i].setBounds (labelColumns[i], 28, 51, 15);
        knobPushLabels[i].setBounds (labelColumns[i], 91, 51, 15);
        knobButtons[i]->setBounds (knobColumns[i], 42, 53, 32);
        knobButtons[i + 4]->setBounds (knobPushColumns[i], 73, 50, 21);
    }

    const int layerLabelColumns[] { 230, 301, 372, 443, 513 };
    const int layerButtonColumns[] { 241, 312, 383, 454, 524 };

    for (size_t i = 0; i < 5; ++i)
    {
        layerLabels[i].setBounds (layerLabelColumns[i], 140, 51, 15);
        layerButtons[i]->setBounds (layerButtonColumns[i], 153, 29, 29);
    }

    mainKnobLabel.setBounds (136, 28, 51, 15);
    mainKnobPushLabel.setBounds (136, 117, 51, 15);
    lockCaption.setBounds (41, 450, 51, 15);
    faderCaption.setBounds (136, 271, 51, 15);
    touchCaption.setBounds (136, 382, 51, 15);
    recordLabel.setBounds (230, 410, 51, 15);
    zoomCaption.setBounds (539, 412, 51, 15);
    jogCaption.setBounds (418, 381, 51, 15);
    enterCaption.setBounds (418, 482, 51, 15);

    // Stacked buttons overlap by one pixel and so share an edge: the main knob ends at 90 and its
    // push button starts at 89.
    mainKnobButton->setBounds (121, 42, 79, 48);
    mainKnobPushButton->setBounds (124, 89, 75, 31);
    bankButton->setBounds (36, 214, 60, 34);

    for (size_t i = 0; i < 4; ++i)
        navigationButtons[i]->setBounds (36, 256 + 42 * (int) i, 60, 34);

    lockButton->setBounds (52, 424, 29, 29);
    faderButton->setBounds (135, 284, 53, 69);
    faderTouchButton->setBounds (135, 352, 53, 33);

    const int stripColumns[] { 225, 320, 414, 508 };

    // The channel rows start at 214 and 256, the transport rows at 298 and 340. The side buttons
    // use the same start and pitch down to 424, so a change to either number has to be made in
    // both loops.
    for (size_t i = 0; i < 8; ++i)
    {
        // Channel buttons fill two rows left to right; transport buttons two rows column by column.
        channelButtons[i]->setBounds (stripColumns[i % 4], 214 + 42 * (int) (i / 4), 60, 34);
        transportButtons[i]->setBounds (stripColumns[i / 2], 298 + 42 * (int) (i % 2), 60, 34);
    }

    for (size_t i = 0; i < 6; ++i)
        sideButtons[i]->setBounds (603, 214 + 42 * (int) i, 60, 34);

    recordButton->setBounds (241, 384, 29, 29);
    masterButton->setBounds (225, 424, 60, 34);

    // In the order they were added: 108, 110, 109, 111.
    jogModeButtons[0]->setBounds (336, 384, 29, 29);
    jogModeButtons[1]->setBounds (336, 426, 29, 29);
    jogModeButtons[2]->setBounds (524, 384, 29, 29);
    jogModeButtons[3]->setBounds (524, 426, 29, 29);

    jogButtons[0]->setBounds (399, 395, 45, 59);
    jogButtons[1]->setBounds (443, 395, 45, 59);
    enterButton->setBounds (399, 453, 90, 32);
}

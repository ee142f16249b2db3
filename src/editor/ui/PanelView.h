#pragma once

#include "../session/ui/PanelDialogs.h"
#include "../session/ui/StatusLine.h"

class MappableButton;

// What the panel's commands need of the panel: where its dialogs go, its status line (for their
// reports) and the selected control's button (where a menu opens). The panel follows the session
// by itself: a command never brings it back in line.
class PanelView
{
public:
    virtual ~PanelView() = default;

    virtual PanelDialogs& panelDialogs() = 0;
    virtual StatusLine& panelStatus() = 0;
    virtual juce::Component& panelComponent() = 0;
    virtual MappableButton* selectedButton() = 0;
};

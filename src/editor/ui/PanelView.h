#pragma once

#include "../session/ui/PanelDialogs.h"
#include "../session/ui/StatusLine.h"

class MappableButton;

// What the panel's commands need of the panel: where its dialogs go, its status line, the
// selected control's button, and the panel brought back in line with the model after a change.
class PanelView
{
public:
    virtual ~PanelView() = default;

    virtual PanelDialogs& panelDialogs() = 0;
    virtual StatusLine& panelStatus() = 0;
    virtual juce::Component& panelComponent() = 0;
    virtual MappableButton* selectedButton() = 0;

    // After an edit or an undone step: the map's buttons bound again, the selection's lists filled.
    virtual void showHistoryStep() = 0;

    // After a load, whatever its outcome: the choosers and everything else read from the model.
    virtual void showLoadedModel() = 0;
};

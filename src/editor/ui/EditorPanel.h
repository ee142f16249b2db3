#pragma once

#include "../../surface/ui/MixerSection.h"
#include "../commands/ui/PanelCommands.h"
#include "PanelKeyboard.h"
#include "PanelSelection.h"
#include "PanelWindows.h"
#include "PanelView.h"
#include "SessionCommands.h"
#include "../edits/ui/ManyControlsCommands.h"
#include "../files/ui/FileCommands.h"
#include "../edits/ui/ValueListsPanel.h"
#include "../../surface/ui/SurfaceKeyboard.h"
#include "../session/EditorSession.h"
#include "../files/MapOpening.h"
#include "../edits/ui/Choosers.h"
#include "ClosableTooltipWindow.h"
#include "CommandRow.h"
#include "../device/ui/DeviceTouchSelection.h"
#include "EditorZoom.h"
#include "../session/ui/PanelDialogs.h"
#include "ScreenSizedImage.h"
#include "../session/ui/StatusLine.h"

// The editor's single panel: the device surface, the protocol choosers, the three
// message-parameter lists and the command buttons. It keeps no copy of the mapping: everything
// it shows comes from the model and from the surface's buttons. Every change to the map, and to
// the selection, goes through the editor session, the path the command-line tool takes too, and
// the panel follows what the session announces. Each command of the table is done by the part
// that owns it (PanelCommands looks it up); the panel hands them its keys.
class ContentComponent : public juce::Component,
                         public juce::FileDragAndDropTarget,
                         public PanelView,
                         public juce::Button::Listener,
                         public juce::ComboBox::Listener,
                         public DeviceTouchSelection::View,
                         private SessionListener
{
public:
    // The panel over a session, which must outlive it.
    explicit ContentComponent (EditorSession&);
    ~ContentComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;
    bool keyStateChanged (bool isKeyDown) override;
    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;

    // Brings the choosers and the surface into line with the model: what the panel does when the
    // session announces a new protocol or a map's new content. The lists and the status line
    // follow the session themselves.
    void stabilize_controls();

    // The keyboard focus to where a keyboard user starts: the selected surface button, else the
    // surface's first button. Tab then walks the surface, Control Protocol, Control Mode, the three
    // lists and the command buttons.
    void focusHome();

    // The first surface button that stands for the selected control, if any.
    MappableButton* selectedButton() override   { return surfaceSelection.selectedButton(); }

    // The selection state shown as it says: the groups bound for its layer, bank and jog mode,
    // then its control selected as a click on its button selects it (touch to select, Go to).
    void showSelection (const SelectionState& s) override   { surfaceSelection.show (s); }

    // Map files named on the command line, handed over by a second start or dropped onto the
    // window: each loads as Load File loads it, after a question when it would replace unsaved
    // work; a file that does not load is told in the "Load Mapping" box.
    OpenedMaps openFiles (const juce::Array<juce::File>& f)   { return files.openFiles (f); }

    // Only "*.mapora" files are taken: a drag of anything else shows the refusing cursor.
    bool isInterestedInFileDrag (const juce::StringArray& paths) override;
    void filesDropped (const juce::StringArray& paths, int x, int y) override;

    // Where the panel's dialogs, choosers and waits go: the program's own unless a test puts
    // its answers in their place. The panel does not own them.
    void setDialogs (PanelDialogs& d)   { dialogs = &d; }

    // The logo's rectangle; hovering shows "About..", a click opens the box. The title's.
    static juce::Rectangle<int> logoArea();
    static juce::Rectangle<int> titleArea();
    bool isAboutHintShown() const     { return aboutHover; }

    // Once the panel is the content of a window on the screen: the zoom it starts with. Ctrl+=,
    // Ctrl+- and Ctrl+0 change it (see EditorZoom).
    void applyZoomAtStart()           { zoom.applyAtStart(); }

    // The panel's parts, each reached as itself, for whoever drives them as a user would (the
    // tests): the panel forwards nothing to them.
    struct Parts
    {
        EditorSession& session;
        MixerSection& surface;
        PanelSelection& selection;
        juce::ComboBox &protocolBox, &modeBox;
        ValueListsPanel& lists;
        CommandRow& commandRow;
        StatusLine& statusLine;
        const ScreenSizedImage &logo, &title;
        PanelCommands& commands;
        FileCommands& files;
        ManyControlsCommands& manyControls;
        SessionCommands& sessionCommands;
        PanelWindows& windows;
        EditorZoom& zoom;
        DeviceTouchSelection& deviceTouch;
        PanelKeyboard& keyboard;
    };

    Parts parts();

    // What the panel's commands need of it (PanelView).
    PanelDialogs& panelDialogs() override       { return *dialogs; }
    StatusLine& panelStatus() override          { return statusLine; }
    juce::Component& panelComponent() override  { return *this; }

private:
    void addWidgets();
    void showProtocolWidgets();
    void setAccessibleTitles();
    void sessionChanged (const SessionChange&) override;
    void showHistoryStep();

    EditorSession& session;
    OrvPlus& model;
    SelectionState& selection;
    PanelDialogs systemDialogs;
    PanelDialogs* dialogs = &systemDialogs;

    ClosableTooltipWindow tooltipWindow { nullptr, 700 };
    juce::Label protocolLabel, modeLabel, mckLabel;
    CtPtclComboBox protocolBox;
    CtModeComboBox modeBox;
    CtMckComboBox mckBox;
    ValueListsPanel lists { session };
    CommandRow commandRow { [this] (EditorCommand c) { commands.run (c); } };
    ScreenSizedImage logo, title;
    juce::Point<float> mousePosition;
    bool aboutHover = false;
    bool menuKeyDown = false;
    MixerSection surface;
    PanelSelection surfaceSelection { *this, surface, session };
    StatusLine statusLine { session };
    SurfaceKeyboard surfaceKeys { surface };
    EditorZoom zoom { *this, model, statusLine };

    // Last: it stops listening to the device before any widget it selects goes.
    DeviceTouchSelection deviceTouch { session, *this };

    // The Device Monitor reads the device's input through deviceTouch, so the windows go first.
    PanelWindows windows { *this, session, deviceTouch, [this] (int n) { surfaceSelection.goTo (n); },
                           [this] (const tarvik::LibraryMap& m) { return files.openLibraryMap (m); } };

    PanelKeyboard keyboard { { surface, protocolBox, modeBox, lists.getTypeBox(), lists.getChannelBox(), lists.getNumberBox(),
                               commandRow.buttonsInTabOrder() },
                             [this] { focusHome(); } };
    ManyControlsCommands manyControls { session, *this, [this] (ControlCommand c) { commands.run (c); } };
    FileCommands files { session, *this };
    SessionCommands sessionCommands { session, *this };
    PanelCommands commands { session, *this, { files.commandActions(), manyControls.commandActions(), windows.commandActions(),
                                               zoom.commandActions(), keyboard.commandActions(), sessionCommands.commandActions() } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ContentComponent)
};

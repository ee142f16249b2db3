#pragma once

#include "../../surface/ui/MixerSection.h"
#include "../commands/ui/PanelCommands.h"
#include "PanelKeyboard.h"
#include "PanelSelection.h"
#include "PanelWindows.h"
#include "PanelView.h"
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
// the selection, goes through the editor session, the path the command-line tool takes too.
// Its keys are the editor's command table's (PanelCommands).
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

    // The commands of the panel's buttons and keys.
    void connect();
    void sendData();
    void saveFile()                       { files.saveFile(); }
    void loadFile()                       { files.loadFile(); }
    void openAboutBox()                   { PanelWindows::openAboutBox(); }
    void openFirmwareUpgrade();

    // The R key: the current map back to its factory messages. The T key: the timing check.
    void resetTables();
    void runTimingCheck();

    // F6 and Shift+F6: the keyboard to the next or the previous region of the panel.
    void moveToRegion (bool forward)      { keyboard.moveToRegion (forward); }

    // Alt+P, Alt+O, Alt+Y, Alt+C, Alt+N: the keyboard to a list, opened (when it can be used).
    void openList (juce::ComboBox& box)   { keyboard.openList (box); }

    // Go to Control (Ctrl+G): a box over the panel that selects a control by its typed title or
    // number, and gives its button the keyboard.
    void openGoToControl()                                  { windows.openGoToControl(); }
    GoToControlBox* getGoToControlBox() noexcept            { return windows.getGoToControlBox(); }

    // Selects control n as a click on it would, showing its layer, knob bank or jog mode first;
    // the button takes the keyboard when the panel's window has it.
    void goToControl (int n)              { surfaceSelection.goTo (n); }

    // The selection state shown as it says: the groups bound for its layer, bank and jog mode,
    // then its control selected as a click on its button selects it (touch to select, Go to).
    void showSelection (const SelectionState& s) override   { surfaceSelection.show (s); }

    // The Keyboard Shortcuts window (Ctrl+/): the command table's keys. Not modal.
    void openKeyboardShortcuts()                            { windows.openKeyboardShortcuts(); }
    KeyboardShortcutsWindow* getKeyboardShortcuts() noexcept   { return windows.getKeyboardShortcuts(); }

    PanelCommands& getCommands()          { return commands; }

    // Map files named on the command line, handed over by a second start or dropped onto the
    // window: each loads as Load File loads it, after a question when it would replace unsaved
    // work; a file that does not load is told in the "Load Mapping" box.
    OpenedMaps openFiles (const juce::Array<juce::File>& f)   { return files.openFiles (f); }

    // Only "*.mapora" files are taken: a drag of anything else shows the refusing cursor.
    bool isInterestedInFileDrag (const juce::StringArray& paths) override;
    void filesDropped (const juce::StringArray& paths, int x, int y) override;

    // Ctrl+Z undoes the last action; Ctrl+Shift+Z and Ctrl+Y redo. The panel then shows the
    // step's map with the control it changed selected.
    void undo();
    void redo();

    // The edits of many controls, on the selected control: Copy (Ctrl+C), Paste (Ctrl+V), Paste to
    // group, Fill series... and Reset this control; each is one step of the history, and the
    // status line says what it did or why nothing changed. The context menu (a right-click on a
    // surface button, Shift+F10 or the Menu key) offers them all.
    void copyControl()                    { manyControls.copyControl(); }
    void pasteControl()                   { manyControls.pasteControl(); }
    void pasteToGroup (PasteGroup g)      { manyControls.pasteToGroup (g); }
    void fillSeries()                     { manyControls.fillSeries(); }
    void resetControl()                   { manyControls.resetControl(); }
    void openControlMenu();

    // "Export Picture…" (Ctrl+E, and the control menu): the sheet of the current map as it is in
    // memory, unsaved edits included, headed with its file's name, saved as a PNG image where
    // the user chooses. A write that fails, or would replace a folder, a device or a map file,
    // is reported in a box titled "Export Picture".
    void exportPicture()                  { files.exportPicture(); }

    // The "Device Monitor" window (M or Ctrl+M, and the control menu): what the device sends, line
    // by line, named in the map's terms. Not modal; opening it again brings it to the front.
    void openDeviceMonitor()                                { windows.openDeviceMonitor(); }
    void closeDeviceMonitor()                               { windows.closeDeviceMonitor(); }
    DeviceMonitorWindow* getDeviceMonitor() noexcept        { return windows.getDeviceMonitor(); }

    // The "Map Library" window (Ctrl+L, and the control menu): maps made for a use, from the
    // built-in library and the catalogues added; Open puts one into its map as a file would.
    void openMapLibrary()                                   { windows.openMapLibrary (*dialogs); }
    void closeMapLibrary()                                  { windows.closeMapLibrary(); }
    MapLibraryWindow* getMapLibrary() noexcept              { return windows.getMapLibrary(); }

    // Where the panel's dialogs, choosers and waits go: the program's own unless a test puts
    // its answers in their place. The panel does not own them.
    void setDialogs (PanelDialogs&);

    // The logo's rectangle; hovering shows "About..", a click opens the box. The title's.
    static juce::Rectangle<int> logoArea();
    static juce::Rectangle<int> titleArea();

    // Once the panel is the content of a window on the screen: the zoom it starts with. Ctrl+=,
    // Ctrl+- and Ctrl+0 change it (see EditorZoom).
    void applyZoomAtStart();
    EditorZoom& getZoom()             { return zoom; }
    bool isAboutHintShown() const     { return aboutHover; }

    EditorSession& getSession()       { return session; }
    MixerSection& getSurface()        { return surface; }
    DeviceTouchSelection& getDeviceTouch()    { return deviceTouch; }
    juce::ComboBox& getTypeBox()      { return lists.getTypeBox(); }
    juce::ComboBox& getChannelBox()   { return lists.getChannelBox(); }
    juce::ComboBox& getNumberBox()    { return lists.getNumberBox(); }
    juce::ComboBox& getModeBox()      { return modeBox; }
    juce::ComboBox& getProtocolBox()  { return protocolBox; }
    juce::Label& getTypeLabel()       { return lists.getTypeLabel(); }
    juce::Label& getChannelLabel()    { return lists.getChannelLabel(); }
    juce::Label& getNumberLabel()     { return lists.getNumberLabel(); }
    juce::Button& getSaveButton()     { return commandRow.buttonFor (EditorCommand::saveFile); }
    juce::Button& getLoadButton()     { return commandRow.buttonFor (EditorCommand::loadFile); }
    juce::Button& getSendButton()     { return commandRow.buttonFor (EditorCommand::sendData); }
    juce::Button& getFirmwareButton() { return commandRow.buttonFor (EditorCommand::firmwareUpgrade); }
    juce::Button& getConnectButton()  { return commandRow.buttonFor (EditorCommand::connect); }
    StatusLine& getStatusLine()       { return statusLine; }
    const juce::Image& getLogoImage() const   { return logo.getSource(); }
    const juce::Image& getTitleImage() const  { return title.getSource(); }

    // What the panel's commands need of it (PanelView).
    PanelDialogs& panelDialogs() override       { return *dialogs; }
    StatusLine& panelStatus() override          { return statusLine; }
    juce::Component& panelComponent() override  { return *this; }

private:
    void sessionChanged (const SessionChange&) override;
    void showHistoryStep();
    void addWidgets();
    void showProtocolWidgets();
    void setAccessibleTitles();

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
    PanelWindows windows { *this, session, deviceTouch, [this] (int n) { goToControl (n); },
                           [this] (const tarvik::LibraryEntry& e, const juce::MemoryBlock& m) { files.openLibraryMap (e, m); } };

    PanelKeyboard keyboard { *this };
    ManyControlsCommands manyControls { session, *this };
    FileCommands files { session, *this };
    PanelCommands commands { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ContentComponent)
};

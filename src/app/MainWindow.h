#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class EditorSession;

// The one main window: fixed size, minimise and close only, the editor panel over `session`
// (which must outlive the window) as its content.
class MainWindow : public juce::DocumentWindow,
                   private juce::FocusChangeListener
{
public:
    MainWindow (const juce::String& title, EditorSession& session);
    ~MainWindow() override;

    void closeButtonPressed() override;
    bool keyPressed (const juce::KeyPress&) override;
    void focusGained (FocusChangeType) override;
    void childBoundsChanged (juce::Component*) override;
    void paintOverChildren (juce::Graphics&) override;

    // Runs `work` once, on the message thread, after the window's first paint: for start-up work
    // the user need not wait for to see the window.
    void afterFirstPaint (std::function<void()> work);

private:
    void globalFocusChanged (juce::Component* focused) override;
    void startFirstPaintWork();

    // The panel's widget that had the keyboard focus last, to take it back when the system gives
    // the focus to the window itself.
    juce::Component::SafePointer<juce::Component> lastFocusedInPanel;

    std::function<void()> firstPaintWork;
    bool painted = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
};

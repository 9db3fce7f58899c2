#pragma once

// The plug-in's editor open on the test's own display, as a musician sees it in a DAW: the hosted view
// in a window of the host's at the screen's top-left corner, the pointer resting off it. Points of the
// editor's design grid (the 1568 x 368 units the panels are laid out in, shown at 0.88) map to the
// screen pixels a click must hit.

#include "EditorWindow.h"
#include "MessageLoop.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace ostrel::test
{

constexpr int editorWidth = 1379;
constexpr int editorHeight = 323;
constexpr float editorScale = 0.88f;

/** Time enough for the editor to be built, shown and ticked by every panel a few times (100 ms each). */
constexpr int editorSettleMilliseconds = 400;

/** Whether the editor can be shown and driven here; a test that needs it skips otherwise. */
bool canShowEditorOnScreen (juce::String& whyNot);

#define OSTREL_SKIP_WITHOUT_EDITOR_SCREEN()                                                                  \
    if (juce::String whyNot; !canShowEditorOnScreen (whyNot))                                                \
    GTEST_SKIP() << whyNot.toStdString()

/** A screen point where the pointer hovers nothing of the editor's. */
juce::Point<int> restingPointerPoint();

class EditorOnScreen
{
public:
    /** Opens the editor, then turns the message loop until it has settled. */
    explicit EditorOnScreen (juce::AudioPluginInstance& instance,
                             int settleMilliseconds = editorSettleMilliseconds);

    bool isOpen() const noexcept { return window.isOpen(); }
    juce::AudioProcessorEditor& hostedView() const { return *window.getEditor(); }

    /** Where the editor's window is on screen, as the display server has it. */
    juce::Rectangle<int> screenArea() const;

    /** The screen pixel that shows a point of the design grid. */
    juce::Point<int> screenPointOfGrid (juce::Point<float> gridPoint) const;

    /** What the screen shows of the editor now. */
    juce::Image grab() const;

private:
    host::EditorWindow window;
};

} // namespace ostrel::test

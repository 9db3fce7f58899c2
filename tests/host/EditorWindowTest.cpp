#include "EditorOnScreen.h"
#include "HostTestSupport.h"
#include "MessageLoop.h"

#include <gtest/gtest.h>

namespace ostrel::test
{
namespace
{

const juce::Colour upperRowGround (0xff292f37);
const juce::Colour lowerRowGround (0xffc4c8cf);
// The dark half ends at window row 161.5, where the lower row begins at 161.92.
constexpr int lastUpperRow = 160;
constexpr int firstLowerRow = 162;

// The share of an area's pixels that show the colour, give or take the level or two by which the edges
// of drawn shapes blend into it.
constexpr int sameColourTolerance = 2;

float shareShowing (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    int showing = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto shown = image.getPixelAt (x, y);

            if (std::abs (shown.getRed() - colour.getRed()) <= sameColourTolerance
                && std::abs (shown.getGreen() - colour.getGreen()) <= sameColourTolerance
                && std::abs (shown.getBlue() - colour.getBlue()) <= sameColourTolerance)
                ++showing;
        }

    return area.isEmpty() ? 0.0f : (float) showing / (float) (area.getWidth() * area.getHeight());
}

// Most of a row is its ground: the panels draw on it and never fill their own background.
constexpr float groundShare = 0.5f;

// Creates the editor as a DAW does, through the VST3 view, which needs a display (Xvfb in CI).
TEST (EditorWindow, ViewHasTheFixedWindowSize)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no X display";

    auto instance = loadOstrel();
    ASSERT_NE (instance, nullptr);
    ASSERT_TRUE (instance->hasEditor());

    std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    host::MessageLoop::runFor (100);

    EXPECT_EQ (editor->getWidth(), editorWidth);
    EXPECT_EQ (editor->getHeight(), editorHeight);

    editor.reset();
    host::MessageLoop::runFor (50);
}

// On screen, in a host's window: the plug-in's editor fills the whole view it asked for, dark in the upper
// row and light in the lower, so nothing of the wrapper's own black shows around it.
TEST (EditorWindow, ShowsItsTwoRowGroundOverTheWholeViewOnScreen)
{
    OSTREL_SKIP_WITHOUT_EDITOR_SCREEN();
    auto instance = loadOstrel();
    ASSERT_NE (instance, nullptr);

    const EditorOnScreen editor (*instance);
    ASSERT_TRUE (editor.isOpen());
    ASSERT_EQ (editor.screenArea().getWidth(), editorWidth);
    ASSERT_EQ (editor.screenArea().getHeight(), editorHeight);

    const auto shown = editor.grab();
    EXPECT_GT (shareShowing (shown, {0, 0, editorWidth, lastUpperRow + 1}, upperRowGround), groundShare);
    EXPECT_GT (
        shareShowing (shown, {0, firstLowerRow, editorWidth, editorHeight - firstLowerRow}, lowerRowGround),
        groundShare);

    // Its right and bottom edges too: the view is exactly the editor's size.
    EXPECT_GT (shareShowing (shown, {editorWidth - 1, 0, 1, lastUpperRow + 1}, upperRowGround), groundShare);
    EXPECT_GT (shareShowing (shown, {0, editorHeight - 1, editorWidth, 1}, lowerRowGround), groundShare);
}

} // namespace
} // namespace ostrel::test

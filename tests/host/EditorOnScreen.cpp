/*
 * Opens the plug-in's editor in a host window and ties it to screen pixels through the desktop
 * helpers. canShowEditorOnScreen lets a test run only on a display of its own that is large enough
 * for the whole editor. The constructor parks the pointer in the screen's corner before turning
 * the message loop, so no hover effect reaches a grab. screenArea, screenPointOfGrid and grab all
 * start from the window's position as the display server reports it.
 */
#include "EditorOnScreen.h"

#include "Desktop.h"

namespace ostrel::test
{

namespace
{
// Off the editor, in the screen's far corner: no tooltip, no hover highlight in what a test reads.
constexpr int pointerInsetFromCorner = 4;
} // namespace

bool canShowEditorOnScreen (juce::String& whyNot)
{
    if (!desktop::isAvailable())
    {
        whyNot = "no display of the test's own (the virtual display server Xvfb is needed)";
        return false;
    }

    const auto screen = desktop::screenBounds();

    // The editor's full 1379 x 323 pixels must fit, or clicks and grabs near its right or bottom
    // edge would fall off the screen.
    if (screen.getWidth() < editorWidth || screen.getHeight() < editorHeight)
    {
        whyNot = "the screen (" + screen.toString() + ") is smaller than the editor";
        return false;
    }

    return true;
}

// The point is inset from the bottom-right corner. On a 1920 x 1080 screen it is (1916, 1076).
juce::Point<int> restingPointerPoint()
{
    return desktop::screenBounds().getBottomRight()
           - juce::Point<int> (pointerInsetFromCorner, pointerInsetFromCorner);
}

EditorOnScreen::EditorOnScreen (juce::AudioPluginInstance& instance, int settleMilliseconds)
    : window (instance)
{
    desktop::movePointerTo (restingPointerPoint());
    host::MessageLoop::runFor (settleMilliseconds);
}

juce::Rectangle<int> EditorOnScreen::screenArea() const
{
    // An unknown window position falls back to (0, 0). With no editor the area is empty, so a grab
    // of it shows nothing.
    const auto topLeft = desktop::screenPositionOf (window.getNativeWindow()).value_or (juce::Point<int>());
    const auto* view = window.getEditor();
    return view != nullptr ? view->getLocalBounds().withPosition (topLeft) : juce::Rectangle<int>();
}

juce::Point<int> EditorOnScreen::screenPointOfGrid (juce::Point<float> gridPoint) const
{
    // For example, grid point (848, 128) times 0.88 gives (746.24, 112.64), which rounds to (746,
    // 113) before the window's top-left is added.
    const auto inWindow = gridPoint * editorScale;
    return screenArea().getPosition() + inWindow.roundToInt();
}

juce::Image EditorOnScreen::grab() const
{
    return desktop::grab (screenArea());
}

} // namespace ostrel::test

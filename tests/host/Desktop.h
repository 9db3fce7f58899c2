#pragma once

// The screen as a test sees it from outside the plug-in, the way a musician does: where a window is,
// which top-level windows are showing, the pixels on show, and a pointer that moves and clicks. It talks
// to the display server itself (X11, with the XTest extension for the pointer), so the plug-in's own
// windows (its editor, menus, call-outs and message boxes, made by the framework copy inside the module)
// are seen and clicked like any other program's. Where there is no such display, it is unavailable and
// the tests that need it skip.

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <vector>

namespace ostrel::test::desktop
{

using WindowId = unsigned long;

/** Starts a virtual display of this process's own and points the process at it, so that tests running
    side by side never see or click each other's windows; call before the framework connects to a
    display. False when no display server could be started: the process keeps the display it had. */
bool startPrivateDisplay();

/** True once this process runs on its own display: only then does a test drive the pointer. */
bool onPrivateDisplay();

/** Whether this process has a display of its own whose windows can be read and whose pointer can be
    driven. */
bool isAvailable();

/** The whole screen, in pixels. */
juce::Rectangle<int> screenBounds();

/** The top-left corner on screen of a native window (as juce::ComponentPeer::getNativeHandle gives it). */
std::optional<juce::Point<int>> screenPositionOf (void* nativeWindow);

/** The top-level windows showing now, whoever made them. */
std::vector<WindowId> showingWindows();

/** The windows of the first list that are not in the second. */
std::vector<WindowId> windowsAddedTo (const std::vector<WindowId>& before,
                                      const std::vector<WindowId>& after);

/** Puts the pointer at a point of the screen; the windows under it learn of the move. */
void movePointerTo (juce::Point<int> screenPoint);

enum class Button
{
    left = 1,
    right = 3
};

/** Moves the pointer to the point, then presses and releases the button there. */
void click (juce::Point<int> screenPoint, Button button);

/** What the screen shows in an area (the parts outside the screen stay black). */
juce::Image grab (juce::Rectangle<int> screenArea);

} // namespace ostrel::test::desktop

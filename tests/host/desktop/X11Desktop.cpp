/*
 * Drives the X11 desktop for UI tests through one connection of the test's own, opened lazily. It
 * reads the screen size, turns a native window handle into root coordinates, and lists the root's
 * viewable children. It also fakes pointer motion and button clicks through XTest and copies
 * pixels of the root window into a juce::Image. Each function gives an empty or default result
 * when there is no connection. XSync is called after injected events and before queries, so the
 * server has handled this connection's earlier requests. isAvailable also requires that the
 * private display was started and that XTest is present.
 */
#include "Desktop.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cstdlib>

namespace ostrel::test::desktop
{

namespace
{
// The test's own connection, apart from the framework's (the host's and the plug-in's each have one),
// opened once and kept for the whole run.
Display* display()
{
    // The static initialiser runs only once. Without DISPLAY, or when XOpenDisplay fails, the
    // connection stays null for the rest of the run and is never retried.
    static Display* const connection = []
    {
        if (std::getenv ("DISPLAY") == nullptr)
            return (Display*) nullptr;
        return XOpenDisplay (nullptr);
    }();
    return connection;
}

Window rootWindow()
{
    return DefaultRootWindow (display());
}

} // namespace

juce::Rectangle<int> screenBounds()
{
    if (display() == nullptr)
        return {};

    const int screen = DefaultScreen (display());
    // A two-argument Rectangle has its origin at (0, 0), so this is the whole screen in root
    // coordinates.
    return {DisplayWidth (display(), screen), DisplayHeight (display(), screen)};
}

namespace
{
// A colour channel of an X pixel, scaled to 8 bits, whatever the visual's masks.
juce::uint8 channel (unsigned long pixel, unsigned long mask)
{
    // Without this guard, the bit search below would never end on a zero mask.
    if (mask == 0)
        return 0;

    int shift = 0;
    // The shift finds the mask's lowest set bit. Example: mask 0xF800 gives shift 11 and maximum
    // 31, so a field value of 16 scales to 16 × 255 / 31 = 131.
    while (((mask >> shift) & 1) == 0)
        ++shift;

    const auto maximum = mask >> shift;
    return (juce::uint8) (((pixel & mask) >> shift) * 255 / maximum);
}
} // namespace

bool isAvailable()
{
    if (!onPrivateDisplay() || display() == nullptr)
        return false;

    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    // movePointerTo and click depend on this extension.
    return XTestQueryExtension (display(), &eventBase, &errorBase, &major, &minor) != False;
}

std::optional<juce::Point<int>> screenPositionOf (void* nativeWindow)
{
    if (display() == nullptr || nativeWindow == nullptr)
        return std::nullopt;

    int x = 0, y = 0;
    Window child = 0;

    // Translates the window's own origin (0, 0) into root coordinates; the native handle is taken
    // as the window's XID.
    if (XTranslateCoordinates (display(), (Window) (juce::pointer_sized_uint) nativeWindow, rootWindow(), 0,
                               0, &x, &y, &child)
        == False)
        return std::nullopt;

    return juce::Point<int> (x, y);
}

std::vector<WindowId> showingWindows()
{
    std::vector<WindowId> showing;

    if (display() == nullptr)
        return showing;

    // Waits until the server has handled this connection's requests, so the tree reflects them.
    XSync (display(), False);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;

    if (XQueryTree (display(), rootWindow(), &root, &parent, &children, &count) == 0)
        return showing;

    // Only the root's direct children are examined; nested windows are never listed.
    for (unsigned int index = 0; index < count; ++index)
    {
        XWindowAttributes attributes;

        // A window may go between the query and this look; it then simply isn't showing.
        if (XGetWindowAttributes (display(), children[index], &attributes) != 0
            && attributes.map_state == IsViewable)
            showing.push_back (children[index]);
    }

    // XQueryTree allocates the child list, which must be released with XFree.
    if (children != nullptr)
        XFree (children);

    return showing;
}

// Keeps the order of after and drops every window already in before; the linear search makes this
// quadratic in the list sizes.
std::vector<WindowId> windowsAddedTo (const std::vector<WindowId>& before, const std::vector<WindowId>& after)
{
    std::vector<WindowId> added;

    for (auto window : after)
        if (std::find (before.begin(), before.end(), window) == before.end())
            added.push_back (window);

    return added;
}

void movePointerTo (juce::Point<int> screenPoint)
{
    if (display() == nullptr)
        return;

    // The coordinates are absolute on the default screen, not relative to any window.
    XTestFakeMotionEvent (display(), DefaultScreen (display()), screenPoint.x, screenPoint.y, CurrentTime);
    XSync (display(), False);
}

void click (juce::Point<int> screenPoint, Button button)
{
    if (display() == nullptr)
        return;

    movePointerTo (screenPoint);
    // A press followed at once by a release at the same point; the Button value is passed as the X
    // button number.
    XTestFakeButtonEvent (display(), (unsigned int) button, True, CurrentTime);
    XTestFakeButtonEvent (display(), (unsigned int) button, False, CurrentTime);
    XSync (display(), False);
}

juce::Image grab (juce::Rectangle<int> area)
{
    // The image is at least 1×1 and starts cleared, so anything outside the screen, or everything
    // on a failure, stays black.
    juce::Image image (juce::Image::RGB, juce::jmax (1, area.getWidth()), juce::jmax (1, area.getHeight()),
                       true);

    if (display() == nullptr)
        return image;

    // Reading outside the screen is an error of the display server's: read only what is on it.
    const auto onScreen = area.getIntersection (screenBounds());

    if (onScreen.isEmpty())
        return image;

    XSync (display(), False);
    auto* shown = XGetImage (display(), rootWindow(), onScreen.getX(), onScreen.getY(),
                             (unsigned int) onScreen.getWidth(), (unsigned int) onScreen.getHeight(),
                             AllPlanes, ZPixmap);

    if (shown == nullptr)
        return image;

    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
    // Maps a pixel of the on-screen part back into area. Example: area (-10, -5, 100, 100) gives
    // onScreen from (0, 0), an offset of (10, 5), and a strip of black along the top and left.
    const auto offset = onScreen.getPosition() - area.getPosition();

    for (int y = 0; y < onScreen.getHeight(); ++y)
        for (int x = 0; x < onScreen.getWidth(); ++x)
        {
            // Reading pixel by pixel with XGetPixel works whatever the server's image format, at
            // the cost of speed.
            const auto pixel = XGetPixel (shown, x, y);
            pixels.setPixelColour (x + offset.x, y + offset.y,
                                   juce::Colour (channel (pixel, shown->red_mask),
                                                 channel (pixel, shown->green_mask),
                                                 channel (pixel, shown->blue_mask)));
        }

    XDestroyImage (shown);
    return image;
}

} // namespace ostrel::test::desktop

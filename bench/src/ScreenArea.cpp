/*
 * Reads a screen rectangle through an Xlib connection of its own and compares readings. The
 * constructor opens the display and checks that the rectangle lies inside the default screen. read
 * syncs and then grabs the root window's pixels in the server's own format, and alike counts the
 * bytes that differ by more than a threshold. The connection closes with the object.
 */
#include "ScreenArea.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

namespace ostrel::bench
{

namespace
{
constexpr int visibleDifference = 16;     // levels of one colour channel
constexpr int differingShareLimit = 1000; // one byte in this many may differ

// The header keeps the display as void*, so Xlib types stay out of it; this cast restores the real
// type.
Display* asDisplay (void* display)
{
    return static_cast<Display*> (display);
}
} // namespace

ScreenArea::ScreenArea (juce::Rectangle<int> areaToRead)
    : display (XOpenDisplay (nullptr))
    , area (areaToRead)
{
    if (display == nullptr)
        return;

    const int screen = DefaultScreen (asDisplay (display));
    const juce::Rectangle<int> screenBounds (DisplayWidth (asDisplay (display), screen),
                                             DisplayHeight (asDisplay (display), screen));
    // An empty rectangle, or one reaching past the screen, makes the area unavailable, so read
    // returns nothing instead of asking for pixels outside the root window.
    onScreen = !area.isEmpty() && screenBounds.contains (area);
}

ScreenArea::~ScreenArea()
{
    if (display != nullptr)
        XCloseDisplay (asDisplay (display));
}

juce::MemoryBlock ScreenArea::read() const
{
    if (!isAvailable())
        return {};

    auto* connection = asDisplay (display);
    // Waits until the server has handled every request sent so far, so the image reflects drawing
    // already requested.
    XSync (connection, False);
    auto* image =
        XGetImage (connection, DefaultRootWindow (connection), area.getX(), area.getY(),
                   (unsigned int) area.getWidth(), (unsigned int) area.getHeight(), AllPlanes, ZPixmap);

    if (image == nullptr)
        return {};

    // Copies bytes_per_line × height with row padding included, so two readings of one area have
    // the same size and compare byte for byte.
    juce::MemoryBlock pixels (image->data, (size_t) image->bytes_per_line * (size_t) image->height);
    XDestroyImage (image);
    return pixels;
}

bool ScreenArea::alike (const juce::MemoryBlock& a, const juce::MemoryBlock& b)
{
    // Readings of different sizes, or empty ones, never count as alike, so a failed read cannot
    // match.
    if (a.getSize() != b.getSize() || a.isEmpty())
        return false;

    const auto* first = static_cast<const juce::uint8*> (a.getData());
    const auto* second = static_cast<const juce::uint8*> (b.getData());
    size_t differing = 0;

    for (size_t index = 0; index < a.getSize(); ++index)
        if (std::abs ((int) first[index] - (int) second[index]) > visibleDifference)
            ++differing;

    // Integer form of differing / size ≤ 1/1000: a 400×300 area in 32-bit pixels has 480,000
    // bytes, so up to 480 of them may differ by more than 16 levels.
    return differing * differingShareLimit <= a.getSize();
}

} // namespace ostrel::bench

#pragma once

// A rectangle of the screen, read straight from the display server, to tell when a window shows a
// picture: the raw pixels are compared as the server sends them, without conversion, so one look costs
// little more than the transfer and the benchmark can look every few milliseconds.

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

namespace ostrel::bench
{

class ScreenArea
{
public:
    /** Opens a connection of its own to the process's display. */
    explicit ScreenArea (juce::Rectangle<int> area);
    ~ScreenArea();

    ScreenArea (const ScreenArea&) = delete;
    ScreenArea& operator= (const ScreenArea&) = delete;

    /** False without a display, or when the area is not wholly on the screen. */
    bool isAvailable() const noexcept { return display != nullptr && onScreen; }

    /** What the area shows now, as the server's raw pixels; empty when unavailable. */
    juce::MemoryBlock read() const;

    /** Whether two readings look alike: at most one pixel in a thousand visibly apart. */
    static bool alike (const juce::MemoryBlock& a, const juce::MemoryBlock& b);

private:
    void* display = nullptr;
    juce::Rectangle<int> area;
    bool onScreen = false;
};

} // namespace ostrel::bench

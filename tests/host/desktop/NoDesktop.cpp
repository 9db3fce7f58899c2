#include "Desktop.h"

// Platforms without an X display: nothing to see or click, so the desktop tests skip.

namespace ostrel::test::desktop
{

bool startPrivateDisplay()
{
    return false;
}

bool onPrivateDisplay()
{
    return false;
}

bool isAvailable()
{
    return false;
}

juce::Rectangle<int> screenBounds()
{
    return {};
}

std::optional<juce::Point<int>> screenPositionOf (void*)
{
    return std::nullopt;
}

std::vector<WindowId> showingWindows()
{
    return {};
}

std::vector<WindowId> windowsAddedTo (const std::vector<WindowId>&, const std::vector<WindowId>&)
{
    return {};
}

void movePointerTo (juce::Point<int>) {}

void click (juce::Point<int>, Button) {}

juce::Image grab (juce::Rectangle<int> area)
{
    return juce::Image (juce::Image::RGB, juce::jmax (1, area.getWidth()), juce::jmax (1, area.getHeight()),
                        true);
}

} // namespace ostrel::test::desktop

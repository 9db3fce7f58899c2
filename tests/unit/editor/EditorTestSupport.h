#pragma once

// What the editor's component tests share: the framework's GUI set up on the test thread (as a
// host's message thread has it), a record of every assertion the framework logs meanwhile, and
// small helpers to read what was drawn into an image.

#include "support/QuietLogger.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace ostrel::test
{

// Keeps the assertions the framework logs while in scope, and swallows the rest of its log.
class AssertionRecorder : public QuietLogger
{
public:
    void logMessage (const juce::String& message) override
    {
        if (message.contains ("Assertion"))
            assertions.add (message);
    }

    juce::StringArray assertions;
};

// The framework's GUI, set up once for the whole test run as a host sets it up once for its
// process: torn down and brought up again, its X11 connection does not come back whole.
void setUpFrameworkGui();

class EditorFixture : public ::testing::Test
{
protected:
    EditorFixture() { setUpFrameworkGui(); }

    void TearDown() override
    {
        EXPECT_TRUE (recorder.assertions.isEmpty()) << recorder.assertions.joinIntoString ("\n");
    }

    AssertionRecorder recorder;
};

inline juce::Image clearImage (int width, int height)
{
    return juce::Image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
}

// The colour a pixel shows, alpha included (the image stores it premultiplied).
inline juce::Colour pixel (const juce::Image& image, juce::Point<float> at)
{
    return image.getPixelAt (juce::roundToInt (at.x - 0.5f), juce::roundToInt (at.y - 0.5f));
}

inline bool sameColour (juce::Colour a, juce::Colour b, int tolerance = 2)
{
    return std::abs (a.getAlpha() - b.getAlpha()) <= tolerance
           && std::abs (a.getRed() - b.getRed()) <= tolerance
           && std::abs (a.getGreen() - b.getGreen()) <= tolerance
           && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

inline bool isFullyTransparent (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return false;
    return true;
}

// The pixel inside an area that stands out most from the ground there: for drawn text, the colour
// of the ink itself, where the glyphs are solid.
inline juce::Colour inkOnGround (const juce::Image& image, juce::Rectangle<int> area, juce::Colour ground)
{
    // Measured on premultiplied values, where a faint pixel is near the ground whatever its hue.
    const auto distance = [g = ground.getPixelARGB()] (juce::Colour colour)
    {
        const auto c = colour.getPixelARGB();
        return std::abs (c.getAlpha() - g.getAlpha()) + std::abs (c.getRed() - g.getRed())
               + std::abs (c.getGreen() - g.getGreen()) + std::abs (c.getBlue() - g.getBlue());
    };

    auto best = ground;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (distance (image.getPixelAt (x, y)) > distance (best))
                best = image.getPixelAt (x, y);
    return best;
}

} // namespace ostrel::test

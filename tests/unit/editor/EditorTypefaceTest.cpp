/*
 * Tests how the editor picks its sans-serif face. It checks the pure pick from a list of names,
 * that the face picked here is installed, and that setting it as the default look's sans-serif
 * name makes a plain Font draw with it. inkedPixels draws a fixed string in black onto a clear 120
 * by 24 image and counts the pixels with nonzero alpha, which is how each test tells drawn text
 * from none.
 */
#include "editor/kit/EditorTypeface.h"
#include "EditorTestSupport.h"

namespace ostrel::test
{
namespace
{

TEST (EditorTypeface, PrefersArialThenLiberationSansAndNeverAMissingFace)
{
    // Arial wins over Liberation Sans. With neither present the name is empty, leaving the choice
    // to the framework, and "arial" does not count as a match.
    EXPECT_EQ (editorTypefaceNameAmong ({"DejaVu Sans", "Liberation Sans", "Arial"}), "Arial");
    EXPECT_EQ (editorTypefaceNameAmong ({"DejaVu Sans", "Liberation Sans"}), "Liberation Sans");
    EXPECT_EQ (editorTypefaceNameAmong ({"DejaVu Sans", "Liberation Serif"}), "") << "left to the framework";
    EXPECT_EQ (editorTypefaceNameAmong ({"arial"}), "") << "family names match exactly";
}

class EditorTypefaceInUse : public EditorFixture
{
protected:
    // The default look-and-feel is shared by the whole process, so the name a test sets is cleared
    // before the base TearDown checks the recorded assertions.
    void TearDown() override
    {
        // The framework's own default look starts without a name of its own.
        juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypefaceName ({});
        EditorFixture::TearDown();
    }

    static int inkedPixels (const juce::Font& font)
    {
        auto image = clearImage (120, 24);
        juce::Graphics g (image);
        g.setColour (juce::Colours::black);
        g.setFont (font);
        g.drawText ("Cutoff 440 Hz", image.getBounds(), juce::Justification::centredLeft);

        int count = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                count += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
        return count;
    }
};

TEST_F (EditorTypefaceInUse, IsInstalledHereAndIsLiberationSansWhereArialIsMissing)
{
    const auto installed = juce::Font::findAllTypefaceNames();
    const auto name = editorTypefaceName();

    // The failure message names the package that installs Liberation Sans.
    ASSERT_TRUE (installed.contains (name)) << "install fonts-liberation2";
    if (!installed.contains ("Arial"))
        EXPECT_EQ (name, "Liberation Sans");
}

TEST_F (EditorTypefaceInUse, APlainFontDrawsInItOnceThePanelsHaveSetIt)
{
    const auto name = editorTypefaceName();
    juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypefaceName (name);

    const juce::Font plain (10.0f);
    ASSERT_NE (plain.getTypefacePtr(), nullptr);
    EXPECT_EQ (plain.getTypefacePtr()->getName(), name);
    // More than 50 inked pixels shows that glyphs were really drawn.
    EXPECT_GT (inkedPixels (plain), 50);

    // The same glyphs as the face asked for by name, so no fallback stepped in.
    const juce::Font named (name, 10.0f, juce::Font::plain);
    // Equal widths and equal ink counts against the face asked for by name show that the plain
    // font resolved to that very face.
    EXPECT_EQ (plain.getStringWidthFloat ("Cutoff 440 Hz"), named.getStringWidthFloat ("Cutoff 440 Hz"));
    EXPECT_EQ (inkedPixels (plain), inkedPixels (named));
}

TEST_F (EditorTypefaceInUse, TheDesignsNameAloneWouldDrawNoTextWhereTheFaceIsMissing)
{
    if (juce::Font::findAllTypefaceNames().contains ("Arial"))
        GTEST_SKIP() << "this machine has Arial";

    juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypefaceName ("Arial");
    // Zero inked pixels: a name that is not installed draws no text at all, which is why the name
    // must come from the installed list.
    EXPECT_EQ (inkedPixels (juce::Font (10.0f)), 0);
}

} // namespace
} // namespace ostrel::test

/*
 * Checks the embedded icon resources against the 17-entry allIcons table that every test walks.
 * Each icon must be a 20 by 20 PNG with 8-bit RGBA pixels. Each must decode to a black glyph with
 * anti-aliased edges on a transparent ground. Each must match, byte for byte, what the icon
 * painter draws for its file name, and the name lists must follow the table in alphabetical order.
 * The lookups getResource and getResourceFileName are tried on exact names, near misses, null and
 * a name whose hash collides with an icon's.
 */
#include "resources/IconResources.h"
#include "resources/painter/IconPainter.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <cstring>

namespace ostrel::test
{
namespace
{

namespace icons = IconResources;

// bytes and size are references to the resource variables themselves, so they are read when a test
// runs rather than when the table is initialised.
struct Icon
{
    const char* resourceName;
    const char* fileName;
    const char* const& bytes;
    const int& size;
};

// Expands a stem such as power into "power_png", "power.png", power_png and power_pngSize: #
// stringises the stem and ## pastes the suffixes.
#define OSTREL_ICON(stem)                                                                                    \
    Icon                                                                                                     \
    {                                                                                                        \
#stem "_png", #stem ".png", icons::stem##_png, icons::stem##_pngSize                                 \
    }

// Kept in alphabetical order, because NameListsFollowTheIconsInAlphabeticalOrder matches this
// table to the resource lists index by index.
const Icon allIcons[]{
    OSTREL_ICON (checkbox),        OSTREL_ICON (circle), OSTREL_ICON (control),     OSTREL_ICON (downArrow),
    OSTREL_ICON (downDoubleArrow), OSTREL_ICON (filter), OSTREL_ICON (folder),      OSTREL_ICON (information),
    OSTREL_ICON (leftArrow),       OSTREL_ICON (pencil), OSTREL_ICON (power),       OSTREL_ICON (reset),
    OSTREL_ICON (rightArrow),      OSTREL_ICON (shape),  OSTREL_ICON (synchronize), OSTREL_ICON (upArrow),
    OSTREL_ICON (waveform),
};

#undef OSTREL_ICON

// Reads four bytes as an unsigned big-endian number, the byte order PNG uses for its lengths and
// sizes; for example, 00 00 00 0D gives 13.
std::uint32_t bigEndian32 (const char* bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*> (bytes);
    return (std::uint32_t (b[0]) << 24) | (std::uint32_t (b[1]) << 16) | (std::uint32_t (b[2]) << 8) | b[3];
}

TEST (IconResources, EveryIconIsA20By20RgbaPngWithItsOwnByteCount)
{
    // The eight-byte signature that every PNG file starts with.
    const unsigned char signature[]{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

    for (const auto& icon : allIcons)
    {
        SCOPED_TRACE (icon.resourceName);
        ASSERT_NE (icon.bytes, nullptr);
        // 33 is the 8-byte signature plus the 25-byte IHDR record (4 length, 4 type, 13 data, 4
        // CRC), so the header reads below stay in bounds.
        ASSERT_GT (icon.size, 33);
        EXPECT_EQ (std::memcmp (icon.bytes, signature, sizeof (signature)), 0);

        // The first record is IHDR, 13 bytes long.
        const char* ihdr = icon.bytes + 8;
        // Inside IHDR the length sits at offset 0, the type at 4, the width at 8, the height at
        // 12, the bit depth at 16 and the colour type at 17.
        EXPECT_EQ (bigEndian32 (ihdr), 13u);
        EXPECT_EQ (std::string (ihdr + 4, 4), "IHDR");
        EXPECT_EQ (bigEndian32 (ihdr + 8), 20u);
        EXPECT_EQ (bigEndian32 (ihdr + 12), 20u);
        // A bit depth of 8 with colour type 6 is truecolour with alpha in the PNG standard.
        EXPECT_EQ ((int) (unsigned char) ihdr[16], 8);
        EXPECT_EQ ((int) (unsigned char) ihdr[17], 6);

        // The count covers the whole file, up to the end of its IEND record.
        EXPECT_EQ (std::string (icon.bytes + icon.size - 8, 4), "IEND");
    }
}

TEST (IconResources, EveryIconIsABlackGlyphWithAntiAliasedEdgesOnATransparentGround)
{
    for (const auto& icon : allIcons)
    {
        SCOPED_TRACE (icon.resourceName);
        const auto image = juce::ImageFileFormat::loadFrom (icon.bytes, (size_t) icon.size);
        ASSERT_TRUE (image.isValid());
        ASSERT_EQ (image.getBounds(), juce::Rectangle<int> (20, 20));
        ASSERT_TRUE (image.hasAlphaChannel());

        // Every icon needs at least one pixel of each kind, so a blank, fully solid or aliased
        // glyph fails.
        int transparent = 0, solid = 0, edge = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
            {
                const auto colour = image.getPixelAt (x, y);
                if (colour.getAlpha() == 0)
                {
                    ++transparent;
                    continue;
                }
                // A visible pixel passes only if all three channels are zero.
                EXPECT_EQ (colour.getRed() + colour.getGreen() + colour.getBlue(), 0)
                    << "at " << x << ", " << y;
                // The conditional picks which counter to increment: fully opaque pixels count as
                // solid, partly transparent ones as edge.
                ++(colour.getAlpha() == 255 ? solid : edge);
            }

        EXPECT_GT (transparent, 0);
        EXPECT_GT (solid, 0);
        EXPECT_GT (edge, 0);
    }
}

TEST (IconResources, TheCommittedIconsAreThePaintersDrawingsByteForByte)
{
    // Equal list sizes mean the byte comparison below covers every icon the painter knows.
    ASSERT_EQ (iconPainter::iconFileNames().size(), icons::namedResourceListSize);

    for (const auto& icon : allIcons)
    {
        SCOPED_TRACE (icon.fileName);
        const auto drawn = iconPainter::encodeIcon (iconPainter::drawIcon (icon.fileName));
        EXPECT_EQ (drawn, juce::MemoryBlock (icon.bytes, (size_t) icon.size))
            << "redraw the icon files with ostrel-icon-painter";
    }

    // An unknown file name yields an invalid image rather than a drawing.
    EXPECT_FALSE (iconPainter::drawIcon ("missing.png").isValid());
}

TEST (IconResources, NameListsFollowTheIconsInAlphabeticalOrder)
{
    for (int i = 0; i < icons::namedResourceListSize; ++i)
    {
        EXPECT_STREQ (icons::namedResourceList[i], allIcons[i].resourceName);
        EXPECT_STREQ (icons::originalFilenames[i], allIcons[i].fileName);
        EXPECT_EQ (iconPainter::iconFileNames()[i], allIcons[i].fileName);
        // A strict order also rules out duplicate names.
        if (i > 0)
            EXPECT_LT (std::strcmp (icons::namedResourceList[i - 1], icons::namedResourceList[i]), 0);
    }
}

TEST (IconResources, GetResourceFindsEveryIconByItsResourceName)
{
    for (const auto& icon : allIcons)
    {
        // Preset to -1, so a lookup that never writes the size fails the check.
        int size = -1;
        EXPECT_EQ (icons::getResource (icon.resourceName, size), icon.bytes) << icon.resourceName;
        EXPECT_EQ (size, icon.size);
    }
}

TEST (IconResources, GetResourceGivesNothingForAnyOtherName)
{
    // Near misses: a file name, the wrong case, no suffix, an extra character, an empty name and a
    // trailing space. The size starts at 123, so the check proves that a miss writes 0.
    for (const char* name : {"power.png", "Power_png", "power", "power_pngx", "", "waveform_png "})
    {
        int size = 123;
        EXPECT_EQ (icons::getResource (name, size), nullptr) << '"' << name << '"';
        EXPECT_EQ (size, 0);
    }

    int size = 123;
    EXPECT_EQ (icons::getResource (nullptr, size), nullptr);
    EXPECT_EQ (size, 0);
}

TEST (IconResources, GetResourceTellsNamesApartByTheirHashAlone)
{
    // One more in a letter and 31 less in the next leave h = 31 h + c unchanged.
    int size = 0;
    // 'q' is one above 'p' and 'P' is 31 below 'o', so (h + 1) × 31 + 80 equals h × 31 + 111. The
    // hash matches power_png, and the lookup returns power's bytes.
    EXPECT_EQ (icons::getResource ("qPwer_png", size), icons::power_png);
    EXPECT_EQ (size, icons::power_pngSize);

    // 'g' is one below 'h' with nothing later to balance it, so the hash differs and the lookup
    // misses.
    EXPECT_EQ (icons::getResource ("sgape_png", size), nullptr) << "only an equal hash collides";
    EXPECT_EQ (size, 0);
}

TEST (IconResources, GetResourceFileNameMapsResourceNamesOnly)
{
    EXPECT_STREQ (icons::getResourceFileName ("shape_png"), "shape.png");
    EXPECT_STREQ (icons::getResourceFileName ("downDoubleArrow_png"), "downDoubleArrow.png");
    EXPECT_EQ (icons::getResourceFileName ("shape.png"), nullptr);
    EXPECT_EQ (icons::getResourceFileName ("Shape_png"), nullptr);
    // This lookup compares whole strings, so the name that collides in getResource gets nothing
    // here.
    EXPECT_EQ (icons::getResourceFileName ("qPwer_png"), nullptr) << "the file-name lookup compares strings";
    EXPECT_EQ (icons::getResourceFileName (""), nullptr);
    EXPECT_EQ (icons::getResourceFileName (nullptr), nullptr);
}

} // namespace
} // namespace ostrel::test

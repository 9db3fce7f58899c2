/*
 * Draws each editor icon as one black vector path on a transparent square of iconSize pixels, and
 * encodes it as PNG. Small helpers build polylines, polygons, rings, arcs, chevrons and arrow
 * heads around the icon's centre. Lines are turned into outlines by stroking, so each glyph is
 * drawn by a single fillPath. The drawings table maps each file name to its glyph and an optional
 * cut path: drawIcon finds the entry by name, fills the glyph, then clears whatever the cut
 * covers. drawContactSheet draws every icon in two rows, black ink on the first ground and white
 * ink on the second.
 */
#include "IconPainter.h"

#include <cmath>

namespace ostrel::iconPainter
{
namespace
{

constexpr float full = (float) iconSize;
constexpr float middle = full * 0.5f;
constexpr float pi = juce::MathConstants<float>::pi;

const juce::PathStrokeType lineStroke (float width)
{
    // Butt caps end a line exactly at its end points instead of reaching half the width past them,
    // and mitered joins keep the corners sharp.
    return juce::PathStrokeType (width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
}

juce::Path stroked (const juce::Path& centreLine, const juce::PathStrokeType& stroke)
{
    juce::Path outline;
    // The stroke's outline is a closed shape that fillPath can fill, whereas the bare centre line
    // would fill nothing.
    stroke.createStrokedPath (outline, centreLine);
    return outline;
}

juce::Path polyline (std::initializer_list<juce::Point<float>> points)
{
    juce::Path path;
    bool first = true;
    for (const auto& point : points)
    {
        // The first point starts the sub-path and every later one extends it; an empty list gives
        // an empty path.
        first ? path.startNewSubPath (point) : path.lineTo (point);
        first = false;
    }
    return path;
}

juce::Path polygon (std::initializer_list<juce::Point<float>> points)
{
    auto path = polyline (points);
    path.closeSubPath();
    return path;
}

// A ring between two radii around the icon's centre.
juce::Path ring (float outerRadius, float innerRadius)
{
    juce::Path path;
    path.addEllipse (juce::Rectangle<float> (2 * outerRadius, 2 * outerRadius).withCentre ({middle, middle}));
    path.addEllipse (juce::Rectangle<float> (2 * innerRadius, 2 * innerRadius).withCentre ({middle, middle}));
    // Both ellipses wind the same way, so only even-odd filling leaves the inner disc empty.
    path.setUsingNonZeroWinding (false);
    return path;
}

// An arc of the circle around the icon's centre; angles clockwise from twelve o'clock.
juce::Path arc (float radius, float fromAngle, float toAngle)
{
    juce::Path path;
    // No rotation, and the arc starts its own sub-path, so it is an open line that callers stroke.
    path.addCentredArc (middle, middle, radius, radius, 0.0f, fromAngle, toAngle, true);
    return path;
}

juce::Point<float> onCircle (float radius, float angle)
{
    // Angle 0 gives (middle, middle - radius), the top; angle pi/2 gives (middle + radius,
    // middle), the right. Because y grows downwards, rising angles run clockwise.
    return {middle + radius * std::sin (angle), middle - radius * std::cos (angle)};
}

// A filled arrow head whose tip lies ahead of a point on the circle, pointing along the
// clockwise tangent there.
juce::Path arrowHeadOnCircle (float radius, float angle, float length, float halfWidth)
{
    const auto base = onCircle (radius, angle);
    // along is the clockwise tangent and outwards the radius direction. At angle 0, along is (1,
    // 0) and outwards is (0, -1), so the tip lies to the right of the top point and the base
    // corners lie above and below it.
    const juce::Point<float> along (std::cos (angle), std::sin (angle));
    const juce::Point<float> outwards (std::sin (angle), -std::cos (angle));
    return polygon ({base + along * length, base + outwards * halfWidth, base - outwards * halfWidth});
}

// A chevron that points down, its tip at tipY, its arms reaching halfSpan to either side and
// rising by the same amount.
juce::Path downChevron (float tipY, float halfSpan, float width)
{
    return stroked (
        polyline (
            {{middle - halfSpan, tipY - halfSpan}, {middle, tipY}, {middle + halfSpan, tipY - halfSpan}}),
        lineStroke (width));
}

juce::Path turned (juce::Path path, float angle)
{
    // Rotates about the icon's centre, so a centred glyph stays centred.
    path.applyTransform (juce::AffineTransform::rotation (angle, middle, middle));
    return path;
}

//==============================================================================
juce::Path checkbox()
{
    juce::Path frame;
    frame.addRectangle (1.0f, 1.0f, 18.0f, 18.0f);
    // Outer square 1 to 19 and inner square 3 to 17: with even-odd filling this leaves a frame 2
    // units wide.
    frame.addRectangle (3.0f, 3.0f, 14.0f, 14.0f);
    frame.setUsingNonZeroWinding (false);

    juce::Path cross;
    cross.addPath (stroked (polyline ({{5.0f, 5.0f}, {15.0f, 15.0f}}), lineStroke (2.0f)));
    cross.addPath (stroked (polyline ({{15.0f, 5.0f}, {5.0f, 15.0f}}), lineStroke (2.0f)));

    juce::Path icon (frame);
    icon.addPath (cross);
    return icon;
}

juce::Path circle()
{
    juce::Path disc;
    disc.addEllipse (0.0f, 0.0f, full, full);
    return disc;
}

juce::Path control()
{
    // A cog of eight teeth drawn as an outline, with a hub ring.
    constexpr int teeth = 8;
    constexpr float tipRadius = 9.2f, rootRadius = 6.6f;
    // tooth is 2 pi / 8, about 0.785 rad, so tipHalf is about 0.134 rad and rootHalf about 0.236
    // rad, which makes each tooth narrower at its tip than at its root.
    constexpr float tooth = 2 * pi / teeth;
    constexpr float tipHalf = tooth * 0.17f, rootHalf = tooth * 0.3f;

    juce::Path outline;
    outline.startNewSubPath (onCircle (rootRadius, -rootHalf));
    for (int i = 0; i < teeth; ++i)
    {
        // Tooth i is centred i eighths of a turn clockwise from twelve o'clock.
        const auto centre = (float) i * tooth;
        for (const auto& point :
             {onCircle (rootRadius, centre - rootHalf), onCircle (tipRadius, centre - tipHalf),
              onCircle (tipRadius, centre + tipHalf), onCircle (rootRadius, centre + rootHalf)})
            outline.lineTo (point);
    }
    outline.closeSubPath();

    // The cog is stroked, not filled, so it reads as a line drawing.
    juce::Path icon = stroked (outline, juce::PathStrokeType (1.6f, juce::PathStrokeType::mitered));
    icon.addPath (ring (3.4f, 1.8f));
    return icon;
}

// A single chevron centred in the icon.
juce::Path centredChevron (float halfSpan, float width, float angle)
{
    // The tip lies halfSpan / 2 below the centre and the arm ends lie halfSpan / 2 above it, which
    // centres the chevron's height. The rotation then turns it about the centre: -pi / 2 points it
    // right, pi / 2 left and pi up.
    return turned (downChevron (middle + halfSpan * 0.5f, halfSpan, width), angle);
}

juce::Path downArrow()
{
    return centredChevron (7.0f, 3.0f, 0.0f);
}

juce::Path downDoubleArrow()
{
    // Two equal chevrons whose tips are 7 units apart.
    juce::Path icon = downChevron (9.5f, 6.5f, 2.6f);
    icon.addPath (downChevron (16.5f, 6.5f, 2.6f));
    return icon;
}

juce::Path filter()
{
    // A funnel: a top edge from 1.5 to 18.5 narrows to a stem between x 8 and 12, whose bottom
    // slopes from y 16 to 18.5.
    return polygon (
        {{1.5f, 2.5f}, {18.5f, 2.5f}, {12.0f, 10.5f}, {12.0f, 16.0f}, {8.0f, 18.5f}, {8.0f, 10.5f}});
}

juce::Path folder()
{
    juce::Path icon;
    icon.addRoundedRectangle (1.0f, 5.5f, 18.0f, 12.5f, 1.2f);
    // The tab reaches down to y 6.5, inside the body, which starts at 5.5, so the two shapes join
    // without a seam.
    icon.addPath (
        polygon ({{1.0f, 6.5f}, {1.0f, 3.2f}, {2.0f, 2.5f}, {7.5f, 2.5f}, {9.5f, 4.5f}, {9.5f, 6.5f}}));
    return icon;
}

juce::Path information()
{
    juce::Path icon = ring (9.5f, 7.5f);
    // The dot is centred at y 5.9, above the stem, which runs from y 8.4 to 15.6.
    icon.addEllipse (juce::Rectangle<float> (2.6f, 2.6f).withCentre ({middle, 5.9f}));
    icon.addRectangle (8.8f, 8.4f, 2.4f, 7.2f);
    return icon;
}

// The page arrows span the full height.
juce::Path rightArrow()
{
    return centredChevron (8.4f, 3.6f, -pi * 0.5f);
}

juce::Path leftArrow()
{
    return centredChevron (8.4f, 3.6f, pi * 0.5f);
}

juce::Path upArrow()
{
    return centredChevron (7.0f, 3.0f, pi);
}

juce::Path pencil()
{
    // Laid along the diagonal from the upper right down to the point at the lower left.
    const juce::Point<float> point (2.0f, 18.0f);
    // A unit vector at 45 degrees towards the upper right; across is perpendicular to it.
    const juce::Point<float> along (std::sqrt (0.5f), -std::sqrt (0.5f));
    const juce::Point<float> across (std::sqrt (0.5f), std::sqrt (0.5f));
    constexpr float halfWidth = 2.6f, tipLength = 5.0f, length = 21.5f, capStart = 17.2f, capGap = 1.3f;

    // A point a units along the pencil from its point and b units across it.
    auto at = [&] (float a, float b) { return point + along * a + across * b; };

    juce::Path icon = polygon ({at (0.0f, 0.0f), at (tipLength, halfWidth), at (capStart, halfWidth),
                                at (capStart, -halfWidth), at (tipLength, -halfWidth)});
    // The cap starts capGap after the body ends, which leaves an empty band between them.
    icon.addPath (polygon ({at (capStart + capGap, halfWidth), at (length, halfWidth),
                            at (length, -halfWidth), at (capStart + capGap, -halfWidth)}));
    return icon;
}

juce::Path power()
{
    // gap is about 0.72 rad on each side of twelve o'clock, which leaves an opening in the ring
    // for the stem.
    constexpr float width = 2.2f, radius = 7.4f, gap = 0.23f * pi;
    const juce::PathStrokeType stroke (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    juce::Path icon = stroked (arc (radius, gap, 2 * pi - gap), stroke);
    icon.addPath (stroked (polyline ({{middle, 1.6f}, {middle, middle}}), stroke));
    // Moves the whole glyph down by 0.7 units after stroking.
    icon.applyTransform (juce::AffineTransform::translation (0.0f, 0.7f));
    return icon;
}

juce::Path reset()
{
    // Three quarters of a circle, open at the upper right, its head at twelve o'clock.
    constexpr float radius = 6.6f;
    // The arc runs clockwise from three o'clock round to twelve, and the head at twelve points
    // clockwise into the open quarter.
    juce::Path icon = stroked (arc (radius, 0.5f * pi, 2 * pi), lineStroke (2.2f));
    icon.addPath (arrowHeadOnCircle (radius, 0.0f, 4.2f, 3.6f));
    return icon;
}

juce::Path shape()
{
    juce::Path icon = polygon ({{middle, 0.0f}, {full, middle}, {middle, full}, {0.0f, middle}});
    // The inner diamond's vertices lie 2 sqrt 2 nearer the centre. Because its sides lie at 45
    // degrees, the band between the diamonds is 2 sqrt 2 / sqrt 2 = 2 units wide.
    const float inner = middle - 2.0f * std::sqrt (2.0f);
    icon.addPath (polygon ({{middle, middle - inner},
                            {middle + inner, middle},
                            {middle, middle + inner},
                            {middle - inner, middle}}));
    // Even-odd filling makes the inner diamond a hole.
    icon.setUsingNonZeroWinding (false);
    return icon;
}

juce::Path synchronize()
{
    // Two arrows chasing each other round a circle.
    constexpr float radius = 7.0f, sweep = 0.62f * pi;
    juce::Path icon;
    // The starts are exactly pi apart, so the glyph is symmetric under a half turn. Each arc
    // sweeps 0.62 pi, which leaves 0.38 pi before the other arc begins.
    for (const float start : {-0.45f * pi, 0.55f * pi})
    {
        icon.addPath (stroked (arc (radius, start, start + sweep), lineStroke (2.2f)));
        // The head sits at the arc's end and points on clockwise, into the gap.
        icon.addPath (arrowHeadOnCircle (radius, start + sweep, 3.8f, 3.4f));
    }
    return icon;
}

// The waveform icon cuts its line out of the disc rather than drawing it.
juce::Path waveformCut()
{
    juce::Path wave;
    constexpr int steps = 64;
    for (int i = 0; i <= steps; ++i)
    {
        // x runs from -1 to full + 1 in 64 steps, so the line overruns both edges and its stroke
        // ends fall outside the disc.
        const float x = -1.0f + (full + 2.0f) * (float) i / (float) steps;
        // Period 16 units, amplitude 3.6, rising through the middle at x = 2.
        const float y = middle - 3.6f * std::sin (2 * pi * (x - 2.0f) / 16.0f);
        i == 0 ? wave.startNewSubPath (x, y) : wave.lineTo (x, y);
    }
    return stroked (wave, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved));
}

//==============================================================================
struct IconDrawing
{
    const char* fileName;
    juce::Path (*glyph)();
    // Null for every entry but the waveform.
    juce::Path (*cut)();
};

// drawIcon looks icons up by these file names, and iconFileNames lists them in this order.
constexpr IconDrawing drawings[]{
    {"checkbox.png", checkbox, nullptr},
    {"circle.png", circle, nullptr},
    {"control.png", control, nullptr},
    {"downArrow.png", downArrow, nullptr},
    {"downDoubleArrow.png", downDoubleArrow, nullptr},
    {"filter.png", filter, nullptr},
    {"folder.png", folder, nullptr},
    {"information.png", information, nullptr},
    {"leftArrow.png", leftArrow, nullptr},
    {"pencil.png", pencil, nullptr},
    {"power.png", power, nullptr},
    {"reset.png", reset, nullptr},
    {"rightArrow.png", rightArrow, nullptr},
    {"shape.png", shape, nullptr},
    {"synchronize.png", synchronize, nullptr},
    {"upArrow.png", upArrow, nullptr},
    {"waveform.png", circle, waveformCut},
};

// Clears what the cut covers, keeping the anti-aliased edges on both sides of it.
void cutOut (juce::Image& icon, const juce::Path& cut)
{
    // A single-channel mask, cleared to zero, into which the cut's coverage is painted.
    juce::Image mask (juce::Image::SingleChannel, iconSize, iconSize, true, juce::SoftwareImageType());
    {
        juce::Graphics g (mask);
        g.setColour (juce::Colours::white);
        g.fillPath (cut);
    }

    for (int y = 0; y < iconSize; ++y)
        for (int x = 0; x < iconSize; ++x)
        {
            // Worked example: a glyph alpha of 255 under cut coverage 128 keeps 127, and (255 *
            // 127 + 127) / 255 gives 127. The + 127 rounds the result to nearest, and the colour
            // is reset to black, as every glyph is.
            const auto kept = 255 - mask.getPixelAt (x, y).getAlpha();
            const auto alpha = icon.getPixelAt (x, y).getAlpha();
            icon.setPixelAt (x, y,
                             juce::Colours::black.withAlpha ((juce::uint8) ((alpha * kept + 127) / 255)));
        }
}

} // namespace

juce::StringArray iconFileNames()
{
    juce::StringArray names;
    for (const auto& drawing : drawings)
        names.add (drawing.fileName);
    return names;
}

juce::Image drawIcon (const juce::String& fileName)
{
    for (const auto& drawing : drawings)
    {
        // An exact, case-sensitive match on the file name.
        if (fileName != drawing.fileName)
            continue;

        juce::Image icon (juce::Image::ARGB, iconSize, iconSize, true, juce::SoftwareImageType());
        {
            juce::Graphics g (icon);
            g.setColour (juce::Colours::black);
            g.fillPath (drawing.glyph());
        }
        if (drawing.cut != nullptr)
            cutOut (icon, drawing.cut());
        return icon;
    }

    // An unknown name gives a null image.
    return {};
}

juce::MemoryBlock encodeIcon (const juce::Image& icon)
{
    juce::MemoryOutputStream png;
    // Encodes into a growing in-memory stream and returns its bytes.
    juce::PNGImageFormat().writeImageToStream (icon, png);
    return png.getMemoryBlock();
}

juce::Image drawContactSheet (int pixelSize)
{
    const auto names = iconFileNames();
    // One icon pixel of margin on each side, scaled by pixelSize.
    const int cell = (iconSize + 2) * pixelSize;
    juce::Image sheet (juce::Image::RGB, cell * names.size(), cell * 2, true, juce::SoftwareImageType());
    juce::Graphics g (sheet);

    const juce::Colour grounds[]{juce::Colours::white, juce::Colour (0xff292f37)};
    const juce::Colour inks[]{juce::Colours::black, juce::Colours::white};

    for (int row = 0; row < 2; ++row)
    {
        g.setColour (grounds[row]);
        g.fillRect (0, row * cell, sheet.getWidth(), cell);

        for (int column = 0; column < names.size(); ++column)
        {
            // Each icon is drawn again for each row.
            const auto icon = drawIcon (names[column]);
            for (int y = 0; y < iconSize; ++y)
                for (int x = 0; x < iconSize; ++x)
                {
                    // Each icon pixel becomes a pixelSize square of the row's ink, carrying that
                    // pixel's alpha and offset by the one-pixel margin.
                    g.setColour (inks[row].withAlpha (icon.getPixelAt (x, y).getAlpha()));
                    g.fillRect (column * cell + (x + 1) * pixelSize, row * cell + (y + 1) * pixelSize,
                                pixelSize, pixelSize);
                }
        }
    }
    return sheet;
}

} // namespace ostrel::iconPainter

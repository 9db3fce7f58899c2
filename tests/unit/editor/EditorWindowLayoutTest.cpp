// The editor window: its seven panels on the design grid, shown through one shrinking transform,
// over the two-tone ground they draw on.

#include "editor/OstrelAudioProcessorEditor.h"
#include "editor/PanelTestSupport.h"

namespace ostrel::test
{
namespace
{

class EditorWindowLayoutTest : public PanelFixture
{
protected:
    OstrelAudioProcessorEditor editor{processor};

    std::vector<ExpectedChild> gridPlaces()
    {
        return {
            {&editor.oscillatorsComponent, {0, 0, 672, 184}},
            {&editor.filterComponent, {672, 0, 608, 184}},
            {&editor.outputComponent, {1280, 0, 96, 184}},
            {&editor.informationComponent, {1376, 0, 192, 184}},
            {&editor.controllersComponent, {0, 184, 480, 184}},
            {&editor.envelopesComponent, {480, 184, 608, 184}},
            {&editor.lfosComponent, {1088, 184, 480, 184}},
        };
    }
};

TEST_F (EditorWindowLayoutTest, SevenVisiblePanelsInOrderOnTheGridWithTheTooltipWindowAboveThem)
{
    EXPECT_EQ (editor.getWidth(), 1379);
    EXPECT_EQ (editor.getHeight(), 323);
    EXPECT_FALSE (editor.isResizable());

    auto expected = gridPlaces();
    expected.push_back ({&editor.tooltipWindow, editor.tooltipWindow.getBounds()});
    expectChildren (editor, expected);

    for (const auto& [panel, bounds] : gridPlaces())
    {
        EXPECT_TRUE (panel->isVisible());
        EXPECT_EQ (panel->getTransform(), juce::AffineTransform::scale (0.88f, 0.88f));
    }
    EXPECT_EQ (editor.tooltipWindow.getParentComponent(), &editor);
}

TEST_F (EditorWindowLayoutTest, TheGridShrinksAboutTheOriginSoItsFarCornerFallsJustOutsideTheWindow)
{
    const auto origin = editor.getLocalPoint (&editor.oscillatorsComponent, juce::Point<float> (0.0f, 0.0f));
    EXPECT_EQ (origin, juce::Point<float> (0.0f, 0.0f));

    const auto farCorner = editor.getLocalPoint (&editor.lfosComponent, juce::Point<float> (480.0f, 184.0f));
    EXPECT_NEAR (farCorner.x, 1379.84f, 1.0e-3f);
    EXPECT_NEAR (farCorner.y, 323.84f, 1.0e-3f);

    const auto lowerRowTop =
        editor.getLocalPoint (&editor.controllersComponent, juce::Point<float> (0.0f, 0.0f));
    EXPECT_NEAR (lowerRowTop.y, 161.92f, 1.0e-3f);
}

TEST_F (EditorWindowLayoutTest, TheUpperHalfOfTheGroundIsDarkAndTheLowerHalfLight)
{
    auto image = clearImage (editor.getWidth(), editor.getHeight());
    {
        juce::Graphics g (image);
        editor.paint (g);
    }

    // The dark half ends at 161.5: row 161 is half dark, row 162 the light ground.
    // The dark half is drawn as a path: its fill leaves a trace of the light ground below.
    const juce::Colour dark (0xff292f37), light (0xffc4c8cf);
    for (const auto x : {0, 700, 1378})
    {
        for (const auto y : {0, 160})
            EXPECT_TRUE (sameColour (image.getPixelAt (x, y), dark)) << x << ", " << y;
        for (const auto y : {162, 322})
            EXPECT_EQ (image.getPixelAt (x, y), light) << x << ", " << y;
    }
}

TEST_F (EditorWindowLayoutTest, AReopenedEditorShowsTheSectionPagesTheLastOneLeft)
{
    // Sections 0 to 3 are the oscillators, controllers, envelopes and LFOs.
    processor.setSelectedPage (0, 3);
    processor.setSelectedPage (1, 2);
    processor.setSelectedPage (2, 1);
    processor.setSelectedPage (3, 2);

    OstrelAudioProcessorEditor reopened{processor};
    EXPECT_EQ (reopened.oscillatorsComponent.getPageShown(), 3);
    EXPECT_EQ (reopened.controllersComponent.getPageShown(), 2);
    EXPECT_EQ (reopened.envelopesComponent.getPageShown(), 1);
    EXPECT_EQ (reopened.lfosComponent.getPageShown(), 2);
}

} // namespace
} // namespace ostrel::test

#include "editor/envelopes/EnvelopesComponent.h"
#include "editor/EnvelopePageCases.h"
#include "editor/LeakCheck.h"

namespace ostrel::test
{
namespace
{

class EnvelopesComponentTest : public PanelFixture
{
protected:
    static constexpr int numPages = 3;
    static constexpr int numArrows = 4;

    std::unique_ptr<EnvelopesComponent> container;

    /** Built as the editor builds it: the cell's bounds give the first layout, which reads the
        stored page back. */
    EnvelopesComponent& build()
    {
        container.reset();
        container = std::make_unique<EnvelopesComponent> (processor, processor.envelope1Parameters,
                                                          processor.envelope2Parameters,
                                                          processor.envelope3Parameters);
        container->setBounds (480, 184, 608, 184);
        return *container;
    }

    // The viewports lie behind the arrows, in page order.
    juce::Viewport& viewport (int page)
    {
        return dynamic_cast<juce::Viewport&> (*container->getChildComponent (page));
    }
    juce::DrawableButton& arrow (int i)
    {
        return dynamic_cast<juce::DrawableButton&> (*container->getChildComponent (numPages + i));
    }
    EnvelopePage& pageAt (int page)
    {
        return dynamic_cast<EnvelopePage&> (*viewport (page).getViewedComponent());
    }

    /** Which viewport and which arrows show. */
    void expectShown (int page, const std::vector<int>& arrows, const std::string& where)
    {
        for (int i = 0; i < numPages; ++i)
            EXPECT_EQ (viewport (i).isVisible(), i == page) << where << ", viewport " << i;
        for (int i = 0; i < numArrows; ++i)
            EXPECT_EQ (arrow (i).isVisible(), std::find (arrows.begin(), arrows.end(), i) != arrows.end())
                << where << ", arrow " << i;
    }
};

const std::vector<int> arrowsOfPage[] = {{0}, {1, 2}, {3}};

TEST_F (EnvelopesComponentTest, ThreePagesInViewportsAndFourArrowsInFront)
{
    auto& c = build();
    ASSERT_EQ (c.getNumChildComponents(), numPages + numArrows);
    EXPECT_EQ (c.getNumPages(), numPages);

    for (int i = 0; i < numPages; ++i)
    {
        EXPECT_EQ (viewport (i).getBounds(), juce::Rectangle<int> (0, 0, 608, 192));
        auto& page = pageAt (i);
        EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (0, 0, 608, 192));
        EXPECT_EQ (&page.parameters, &envelopePageCases()[(size_t) i].group (processor));
        EXPECT_EQ (page.panelTitle.getText(), envelopePageCases()[(size_t) i].title);
        // Hidden or shown, every page keeps its own tick.
        EXPECT_TRUE (page.isTimerRunning());
    }
    EXPECT_NE (dynamic_cast<Envelope1Component*> (&pageAt (0)), nullptr);
    EXPECT_NE (dynamic_cast<Envelope2Component*> (&pageAt (1)), nullptr);
    EXPECT_NE (dynamic_cast<Envelope3Component*> (&pageAt (2)), nullptr);

    struct Arrow
    {
        juce::Rectangle<int> bounds;
        const char* leadsTo;
    };
    const Arrow arrows[]{{{572, 10, 20, 20}, "Envelope 2"},
                         {{16, 10, 20, 20}, "Envelope 1"},
                         {{572, 10, 20, 20}, "Envelope 3"},
                         {{16, 10, 20, 20}, "Envelope 2"}};
    for (int i = 0; i < numArrows; ++i)
    {
        auto& button = arrow (i);
        EXPECT_EQ (button.getBounds(), arrows[i].bounds) << "arrow " << i;
        EXPECT_EQ (button.getTooltip(),
                   juce::String ("Switch display -> Switch the display to ") + arrows[i].leadsTo + ".")
            << "arrow " << i;
        EXPECT_EQ (shownTint (button), juce::Colour (0xff9f9f9f)) << "arrow " << i;
        auto* over = dynamic_cast<juce::DrawableImage*> (button.getOverImage());
        ASSERT_NE (over, nullptr);
        EXPECT_EQ (over->getOverlayColour(), juce::Colours::transparentBlack);
        EXPECT_TRUE (button.getClickingTogglesState());
    }

    // The cell is 184 high: a page's lowest eight rows fall outside it.
    EXPECT_EQ (c.getHeight(), 184);
}

TEST_F (EnvelopesComponentTest, TheStoredPageShowsAtTheFirstLayout)
{
    struct Case
    {
        int stored;
        int shown;
    };
    // A page outside the three (an old or foreign state) stays stored as it is, but the section
    // stands on the nearest page it has.
    const Case cases[]{{0, 0},  {1, 1},
                       {2, 2},  {3, 2},
                       {7, 2},  {std::numeric_limits<int>::max(), 2},
                       {-1, 0}, {std::numeric_limits<int>::min(), 0}};

    for (const auto& each : cases)
    {
        processor.setSelectedPage (2, each.stored);
        auto& c = build();
        const auto where = "stored " + std::to_string (each.stored);
        EXPECT_EQ (c.page, each.stored) << where;
        EXPECT_EQ (c.getPageShown(), each.shown) << where;
        expectShown (each.shown, arrowsOfPage[each.shown], where);

        // The tick changes nothing, and the stored page is left as it was.
        tick (c);
        expectShown (each.shown, arrowsOfPage[each.shown], where);
        EXPECT_EQ (processor.envelopePage, each.stored) << where;
    }
}

TEST_F (EnvelopesComponentTest, AnArrowStoresThePageAtOnceAndShowsItAtTheNextTick)
{
    auto& c = build();
    expectShown (0, arrowsOfPage[0], "built");

    struct Step
    {
        int arrow;
        int page;
    };
    for (const auto& step : {Step{0, 1}, Step{2, 2}, Step{3, 1}, Step{1, 0}})
    {
        const int before = c.getPageShown();
        const auto where = "arrow " + std::to_string (step.arrow);
        click (arrow (step.arrow), c);
        EXPECT_EQ (processor.envelopePage, step.page) << where;
        expectShown (before, arrowsOfPage[before], where + " before the tick");

        tick (c);
        expectShown (step.page, arrowsOfPage[step.page], where);
    }

    // Out of range, an arrow click brings the section back onto its pages.
    processor.setSelectedPage (2, 5);
    build();
    click (arrow (3), *container);
    tick (*container);
    EXPECT_EQ (processor.envelopePage, 1);
    expectShown (1, arrowsOfPage[1], "from 5");
}

TEST_F (EnvelopesComponentTest, TheLastPageTravelsWithTheSavedStateAndAReopenedSection)
{
    build();
    click (arrow (0), *container);
    tick (*container);
    click (arrow (2), *container);
    container.reset();

    // The editor reopened on the same processor...
    build();
    expectShown (2, arrowsOfPage[2], "reopened");

    // ...and a session restored into another instance.
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    OstrelAudioProcessor restored;
    restored.setStateInformation (state.getData(), (int) state.getSize());
    EnvelopesComponent section (restored, restored.envelope1Parameters, restored.envelope2Parameters,
                                restored.envelope3Parameters);
    section.setBounds (480, 184, 608, 184);
    EXPECT_EQ (section.getPageShown(), 2);
    EXPECT_EQ (restored.envelopePage, 2);
}

TEST_F (EnvelopesComponentTest, OnlyTheFirstLayoutOrOneAfterAClickReadsTheStoredPage)
{
    auto& c = build();

    // A page stored elsewhere (a state restored while open) does not move an open section...
    processor.setSelectedPage (2, 2);
    c.setBounds (480, 184, 608, 183);
    tick (c);
    expectShown (0, arrowsOfPage[0], "later layout");

    // ...until a click has cleared the shown flag: a layout before the next tick shows the page at once.
    click (arrow (0), c);
    c.setBounds (480, 184, 608, 184);
    expectShown (1, arrowsOfPage[1], "layout after a click");
    tick (c);
    expectShown (1, arrowsOfPage[1], "the tick after");
}

TEST_F (EnvelopesComponentTest, OpeningAndClosingTheSectionAgainAndAgainLeavesNothingBehind)
{
    runMessageLoop (20);
    const int windowsBefore = juce::Desktop::getInstance().getNumComponents();

    for (int round = 0; round < 4; ++round)
    {
        processor.setSelectedPage (2, round % 3);
        build();
        for (int i = 0; i < numPages; ++i)
            tick (pageAt (i));

        // Closed with both kinds of call-out open on the page shown.
        if (canOpenWindows())
        {
            auto& shown = pageAt (container->getPageShown());
            click (shown.shapeButton, shown);
            PopupSlider::assignMenuCallback (5, &shown.sustainSlider);
            shown.buttonClicked (&shown.getSlotBank()->indicator (4));
            runMessageLoop (20);
        }

        container.reset();
        runMessageLoop (50);
        EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), windowsBefore) << "round " << round;
    }

    expectNothingLeaked();
}

} // namespace
} // namespace ostrel::test

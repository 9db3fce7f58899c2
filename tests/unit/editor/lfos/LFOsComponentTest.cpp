/*
 * Checks the LFO container that pages between three LFO panels. It verifies the seven children
 * (three viewports, then four arrow buttons), their bounds, tooltips and tint, and that the
 * container paints nothing of its own. Further tests cover which page a new container opens on,
 * including stored values outside 0 to 2. They also cover the two-step switch: an arrow click
 * writes the page to the processor at once, and the visible viewport changes only at the next tick
 * or layout.
 */
#include "editor/lfos/LFOsComponent.h"
#include "editor/PanelTestSupport.h"
#include "editor/lfos/LFO1Component.h"
#include "editor/lfos/LFO2Component.h"
#include "editor/lfos/LFO3Component.h"

namespace ostrel::test
{
namespace
{

class LFOsComponentTest : public PanelFixture
{
protected:
    // A new container reads the stored page from the fixture's processor, so a test must set that
    // page before calling this.
    std::unique_ptr<LFOsComponent> makeContainer()
    {
        auto made = std::make_unique<LFOsComponent> (processor, processor.lfo1Parameters,
                                                     processor.lfo2Parameters, processor.lfo3Parameters);
        made->setSize (480, 184); // the editor's cell, as the editor's layout gives it
        return made;
    }

    // The children in their order: the three viewports, then the four arrows.
    static juce::Viewport& viewport (LFOsComponent& c, int i)
    {
        // The cast result is dereferenced without a check; ThreePagesAndFourArrows asserts seven
        // children first, and these helpers rely on that order.
        return *dynamic_cast<juce::Viewport*> (c.getChildComponent (i));
    }
    static juce::DrawableButton& arrow (LFOsComponent& c, int i)
    {
        // The arrows come after the three viewports, so arrow i is child 3 + i.
        return *dynamic_cast<juce::DrawableButton*> (c.getChildComponent (3 + i));
    }

    static std::vector<bool> visibleViewports (LFOsComponent& c)
    {
        return {viewport (c, 0).isVisible(), viewport (c, 1).isVisible(), viewport (c, 2).isVisible()};
    }
    static std::vector<bool> visibleArrows (LFOsComponent& c)
    {
        return {arrow (c, 0).isVisible(), arrow (c, 1).isVisible(), arrow (c, 2).isVisible(),
                arrow (c, 3).isVisible()};
    }

    static std::vector<bool> viewportsFor (int page) { return {page == 0, page == 1, page == 2}; }
    // Page 0 shows only arrow 0 (to LFO 2), page 1 shows arrows 1 and 2 (to LFO 1 and LFO 3), and
    // page 2 shows only arrow 3 (to LFO 2), matching the tooltips checked below.
    static std::vector<bool> arrowsFor (int page) { return {page == 0, page == 1, page == 1, page == 2}; }
};

TEST_F (LFOsComponentTest, ThreePagesAndFourArrows)
{
    auto container = makeContainer();
    auto& c = *container;
    ASSERT_EQ (c.getNumChildComponents(), 7);
    ASSERT_EQ (c.getNumPages(), 3);

    EXPECT_NE (dynamic_cast<LFO1Component*> (c.getPage (0)), nullptr);
    EXPECT_NE (dynamic_cast<LFO2Component*> (c.getPage (1)), nullptr);
    EXPECT_NE (dynamic_cast<LFO3Component*> (c.getPage (2)), nullptr);

    for (int i = 0; i < 3; ++i)
    {
        // Viewports and pages both come out 192 high, 8 more than the container's 184.
        EXPECT_EQ (viewport (c, i).getBounds(), juce::Rectangle<int> (0, 0, 480, 192));
        EXPECT_EQ (c.getPage (i)->getBounds(), juce::Rectangle<int> (0, 0, 480, 192));
        EXPECT_EQ (dynamic_cast<LFOPage*> (c.getPage (i))->panelTitle.getText(),
                   "LFO " + juce::String (i + 1));
    }

    struct Arrow
    {
        juce::Rectangle<int> bounds;
        const char* tooltip;
    };
    // Forward arrows sit at x 444 and backward arrows at x 16, so each page's visible arrows take
    // one side each.
    const std::vector<Arrow> arrows{
        {{444, 10, 20, 20}, "Switch display -> Switch the display to LFO 2."},
        {{16, 10, 20, 20}, "Switch display -> Switch the display to LFO 1."},
        {{444, 10, 20, 20}, "Switch display -> Switch the display to LFO 3."},
        {{16, 10, 20, 20}, "Switch display -> Switch the display to LFO 2."},
    };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (arrow (c, i).getBounds(), arrows[(size_t) i].bounds) << i;
        EXPECT_EQ (arrow (c, i).getTooltip(), arrows[(size_t) i].tooltip) << i;
        EXPECT_TRUE (arrow (c, i).getClickingTogglesState());
        EXPECT_EQ (shownTint (arrow (c, i)), juce::Colour (0xff9f9f9f));
    }

    // The container draws nothing of its own: no divider at the right edge.
    auto image = clearImage (480, 184);
    juce::Graphics g (image);
    c.paint (g);
    EXPECT_TRUE (isFullyTransparent (image));
}

TEST_F (LFOsComponentTest, ANewContainerShowsTheStoredPage)
{
    struct Case
    {
        int stored;
        int shown; // a stored page outside the pages shows the nearest one
    };

    // Out-of-range pages clamp to the nearest page: 3 and 7 show page 2, and -1 shows page 0. The
    // container's page field keeps the raw stored value.
    for (const auto& c : std::vector<Case>{{0, 0}, {1, 1}, {2, 2}, {3, 2}, {7, 2}, {-1, 0}})
    {
        processor.setSelectedPage (LFOsComponent::section, c.stored);
        auto container = makeContainer();
        EXPECT_EQ (container->page, c.stored) << c.stored;
        EXPECT_EQ (container->getPageShown(), c.shown) << c.stored;
        EXPECT_EQ (visibleViewports (*container), viewportsFor (c.shown)) << c.stored;
        EXPECT_EQ (visibleArrows (*container), arrowsFor (c.shown)) << c.stored;

        // The tick changes nothing until an arrow is clicked.
        tick (*container);
        EXPECT_EQ (visibleViewports (*container), viewportsFor (c.shown)) << c.stored;
        // The processor still holds the raw value after the tick, for example 7 rather than 2.
        EXPECT_EQ (processor.lfoPage, c.stored);
    }
}

TEST_F (LFOsComponentTest, AnArrowStoresItsPageAtOnceAndTheTickShowsIt)
{
    auto container = makeContainer();
    auto& c = *container;

    struct Step
    {
        int arrowClicked;
        int page;
    };

    // Walks from page 0 to 1 with arrow 0, 1 to 2 with arrow 2, 2 to 1 with arrow 3, and 1 to 0
    // with arrow 1. Each click uses an arrow that arrowsFor shows on the current page.
    for (const auto& step : std::vector<Step>{{0, 1}, {2, 2}, {3, 1}, {1, 0}})
    {
        const auto before = visibleViewports (c);
        click (arrow (c, step.arrowClicked), c);
        EXPECT_EQ (processor.lfoPage, step.page) << step.arrowClicked;
        EXPECT_EQ (visibleViewports (c), before) << "nothing moves before the tick";

        tick (c);
        EXPECT_EQ (visibleViewports (c), viewportsFor (step.page)) << step.arrowClicked;
        EXPECT_EQ (visibleArrows (c), arrowsFor (step.page)) << step.arrowClicked;
    }

    // A layout between the click and the tick shows the clicked page at once.
    click (arrow (c, 0), c);
    // A one-pixel resize forces a layout, which applies the page 1 already stored by the click
    // without waiting for a tick.
    c.setSize (481, 184);
    EXPECT_EQ (visibleViewports (c), viewportsFor (1));
    EXPECT_EQ (arrow (c, 0).getBounds(), juce::Rectangle<int> (444, 10, 20, 20));

    // A reopened editor starts on the page stored last, which it reads back from the state.
    container.reset();
    // The new container takes page 1, stored by the last click, from the processor, since the old
    // container is gone.
    auto reopened = makeContainer();
    EXPECT_EQ (visibleViewports (*reopened), viewportsFor (1));
    EXPECT_EQ (visibleArrows (*reopened), arrowsFor (1));
}

} // namespace
} // namespace ostrel::test

/*
 * Tests the container for the four oscillator pages: each page sits in its own viewport, six arrow
 * buttons lie above the viewports, and the page shown follows the processor's stored page. An
 * arrow click writes the new page to the processor at once, but visibility only changes on the
 * container's next tick or its first layout. A new container reads the stored page and shows the
 * nearest valid page when the value is outside 0 to 3. The last test closes a container while a
 * call-out is open and counts desktop windows.
 */
#include "editor/oscillators/OscillatorsComponent.h"
#include "editor/PanelTestSupport.h"
#include "editor/oscillators/Oscillator1Component.h"
#include "editor/oscillators/Oscillator2Component.h"
#include "editor/oscillators/Oscillator3Component.h"
#include "editor/oscillators/Oscillator4Component.h"
#include "processor/StateBlock.h"

namespace ostrel::test
{
namespace
{

class OscillatorsComponentTest : public PanelFixture
{
protected:
    // Builds a fresh container on each call, so it starts from whatever page the processor holds
    // at that moment.
    std::unique_ptr<OscillatorsComponent> makeContainer()
    {
        return std::make_unique<OscillatorsComponent> (
            processor, processor.oscillator1Parameters, processor.oscillator2Parameters,
            processor.oscillator3Parameters, processor.oscillator4Parameters);
    }

    // The editor's cell: 672 x 184 on its grid.
    static void layOut (OscillatorsComponent& container) { container.setBounds (0, 0, 672, 184); }

    // Finds the nearest Viewport above the page and dereferences it, assuming every page has one.
    static juce::Viewport& viewportOf (OscillatorsComponent& container, int page)
    {
        return *container.getPage (page)->findParentComponentOfClass<juce::Viewport>();
    }

    // Arrow buttons in child order; visibleArrows and the expected lists in the tests index into
    // this order.
    static std::vector<juce::DrawableButton*> arrowsOf (OscillatorsComponent& container)
    {
        std::vector<juce::DrawableButton*> arrows;
        for (auto* child : container.getChildren())
            if (auto* arrow = dynamic_cast<juce::DrawableButton*> (child))
                arrows.push_back (arrow);
        return arrows;
    }

    /** The page whose viewport is visible, or -1 when not exactly one is. */
    static int visiblePage (OscillatorsComponent& container)
    {
        int shown = -1;
        for (int i = 0; i < container.getNumPages(); ++i)
        {
            if (viewportOf (container, i).isVisible())
            {
                // A second visible viewport ends the search with -1, so two pages shown at once
                // fail the same way as none.
                if (shown >= 0)
                    return -1;
                shown = i;
            }
        }
        return shown;
    }

    // Indices, in arrowsOf order, of the arrows that are visible now.
    static std::vector<int> visibleArrows (OscillatorsComponent& container)
    {
        std::vector<int> shown;
        const auto arrows = arrowsOf (container);
        for (size_t i = 0; i < arrows.size(); ++i)
            if (arrows[i]->isVisible())
                shown.push_back ((int) i);
        return shown;
    }
};

TEST_F (OscillatorsComponentTest, FourPagesInTheirViewportsAndSixArrows)
{
    auto container = makeContainer();
    layOut (*container);

    ASSERT_EQ (container->getNumPages(), 4);
    EXPECT_NE (dynamic_cast<Oscillator1Component*> (container->getPage (0)), nullptr);
    EXPECT_NE (dynamic_cast<Oscillator2Component*> (container->getPage (1)), nullptr);
    EXPECT_NE (dynamic_cast<Oscillator3Component*> (container->getPage (2)), nullptr);
    EXPECT_NE (dynamic_cast<Oscillator4Component*> (container->getPage (3)), nullptr);

    for (int i = 0; i < 4; ++i)
    {
        auto& viewport = viewportOf (*container, i);
        auto* page = container->getPage (i);
        // Viewport and page are both 672 x 192, the page's own size, so there is nothing to
        // scroll.
        EXPECT_EQ (viewport.getBounds(), juce::Rectangle<int> (0, 0, 672, 192));
        EXPECT_EQ (page->getBounds(), juce::Rectangle<int> (0, 0, 672, 192));
        EXPECT_EQ (container->getIndexOfChildComponent (&viewport), i);
        EXPECT_FALSE (viewport.getHorizontalScrollBar().isVisible());
        EXPECT_FALSE (viewport.getVerticalScrollBar().isVisible());
        // Hidden or not, every page keeps polling its parameters.
        EXPECT_TRUE (dynamic_cast<juce::Timer*> (page)->isTimerRunning());

        // The cell is 184 high: the page's lowest eight rows lie outside it.
        const auto seen = container->getLocalBounds().getIntersection (viewport.getBounds());
        EXPECT_EQ (seen.getHeight(), 184);
        EXPECT_EQ (viewport.getHeight() - seen.getHeight(), 8);
    }

    struct Arrow
    {
        juce::Rectangle<int> bounds;
        const char* tooltip;
    };
    // Even indices sit at x 636 and move one page forward; odd ones sit at x 16 and move one page
    // back. As the later tests show, arrow 0 is shown on page 0, arrows 1 and 2 on page 1, arrows
    // 3 and 4 on page 2, and arrow 5 on page 3.
    const std::vector<Arrow> expected{
        {{636, 10, 20, 20}, "Switch display -> Switch the display to Oscillator 2."},
        {{16, 10, 20, 20}, "Switch display -> Switch the display to Oscillator 1."},
        {{636, 10, 20, 20}, "Switch display -> Switch the display to Oscillator 3."},
        {{16, 10, 20, 20}, "Switch display -> Switch the display to Oscillator 2."},
        {{636, 10, 20, 20}, "Switch display -> Switch the display to Oscillator 4."},
        {{16, 10, 20, 20}, "Switch display -> Switch the display to Oscillator 3."},
    };
    const auto arrows = arrowsOf (*container);
    ASSERT_EQ (arrows.size(), expected.size());
    for (size_t i = 0; i < arrows.size(); ++i)
    {
        // Child index 4 + i puts each arrow after all four viewports.
        EXPECT_EQ (container->getIndexOfChildComponent (arrows[i]), 4 + (int) i)
            << "arrows lie over the pages";
        EXPECT_EQ (arrows[i]->getBounds(), expected[i].bounds) << i;
        EXPECT_EQ (arrows[i]->getTooltip(), expected[i].tooltip) << i;
        EXPECT_EQ (shownTint (*arrows[i]), juce::Colours::white.withAlpha (0.4f)) << i;
    }
}

TEST_F (OscillatorsComponentTest, TheFirstLayoutShowsTheStoredPage)
{
    struct Case
    {
        int stored;
        int shown;
        std::vector<int> arrows;
    };

    // A page outside the four stands on the nearest one rather than showing all four at once.
    const std::vector<Case> cases{
        {0, 0, {0}}, {1, 1, {1, 2}}, {2, 2, {3, 4}}, {3, 3, {5}}, {-1, 0, {0}}, {4, 3, {5}}, {99, 3, {5}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored);
        // Stores the page before the container is built, so the new container starts from it.
        processor.setSelectedPage (OscillatorsComponent::section, c.stored);
        auto container = makeContainer();
        layOut (*container);

        // No tick needed: the layout applies it.
        EXPECT_EQ (visiblePage (*container), c.shown);
        EXPECT_EQ (visibleArrows (*container), c.arrows);
        // The container's page member keeps the raw stored value, even when it lies outside 0 to
        // 3.
        EXPECT_EQ (container->page, c.stored);
        EXPECT_EQ (processor.oscillatorPage, c.stored) << "the stored value is left as it is";
    }
}

TEST_F (OscillatorsComponentTest, AnArrowStoresItsPageAtOnceAndTheTickShowsIt)
{
    auto container = makeContainer();
    layOut (*container);
    ASSERT_EQ (visiblePage (*container), 0);

    struct Step
    {
        int arrow;
        int page;
        std::vector<int> arrowsAfterTick;
    };
    const std::vector<Step> walk{
        {0, 1, {1, 2}}, {2, 2, {3, 4}}, {4, 3, {5}}, {5, 2, {3, 4}}, {3, 1, {1, 2}}, {1, 0, {0}},
    };

    for (const auto& step : walk)
    {
        SCOPED_TRACE (step.arrow);
        const int before = visiblePage (*container);
        // The walk goes right to page 3 and back to page 0; each step clicks one of the arrows
        // visible on the current page.
        click (*arrowsOf (*container)[(size_t) step.arrow], *container);

        EXPECT_EQ (processor.oscillatorPage, step.page);
        EXPECT_EQ (visiblePage (*container), before) << "the click itself changes no visibility";

        tick (*container);
        EXPECT_EQ (visiblePage (*container), step.page);
        EXPECT_EQ (visibleArrows (*container), step.arrowsAfterTick);
    }

    // The same arrow twice before a tick selects the same page twice.
    auto right = arrowsOf (*container)[0];
    // After the walk page 0 is shown, and arrow 0 always targets index 1, so two clicks still end
    // on page 1, not page 2.
    click (*right, *container);
    click (*right, *container);
    tick (*container);
    EXPECT_EQ (visiblePage (*container), 1);
    EXPECT_EQ (processor.oscillatorPage, 1);
}

TEST_F (OscillatorsComponentTest, AReopenedContainerStartsOnThePageLeft)
{
    {
        auto container = makeContainer();
        layOut (*container);
        // Arrow 2 is clicked with no tick in between, while page 1's arrows are still hidden, and
        // it still stores Oscillator 3's index 2. The container is destroyed when the block ends.
        click (*arrowsOf (*container)[0], *container);
        click (*arrowsOf (*container)[2], *container);
    }

    // The page travels with the saved state.
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    juce::String tag;
    StateAttributes attributes;
    // StateBlock::read parses the saved block into a tag and attributes; the page is stored as
    // text under "oscillator".
    ASSERT_TRUE (StateBlock::read (state.getData(), (int) state.getSize(), tag, attributes));
    EXPECT_EQ (attributes.getText ("oscillator"), "2");

    // Built after the first container is gone, it starts on page 2 from the processor with no
    // click or tick.
    auto reopened = makeContainer();
    layOut (*reopened);
    EXPECT_EQ (visiblePage (*reopened), 2);
}

TEST_F (OscillatorsComponentTest, ClosingWithACallOutOpenLeavesNothingBehind)
{
    if (!canOpenWindows())
        GTEST_SKIP() << "a call-out is a desktop window";

    // Runs pending messages before the window count is taken as the baseline.
    runMessageLoop (50);
    const int windowsBefore = juce::Desktop::getInstance().getNumComponents();

    {
        auto container = makeContainer();
        layOut (*container);
        auto& page = *dynamic_cast<Oscillator1Component*> (container->getPage (0));
        tick (page);
        PopupSlider::assignMenuCallback (9, &page.levelSlider); // "Assign #1 ..." then "LFO 1"
        // Slot 7 is the dot at x 612 over the level slider, the control just assigned. Clicking
        // that dot opens one call-out.
        page.buttonClicked (&page.getSlotBank()->indicator (7));
        ASSERT_EQ (page.getSlotBank()->callOuts().numOpen(), 1);
        // The container is destroyed at the end of this block with the call-out still open.
        runMessageLoop (50);
    }

    // A longer loop runs any messages queued by the teardown before the window count is compared.
    runMessageLoop (100);
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), windowsBefore);
}

} // namespace
} // namespace ostrel::test

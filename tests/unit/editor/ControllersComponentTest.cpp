/*
 * Tests ControllersComponent, which holds the controller, glide and voicing pages, each in its own
 * viewport, plus four arrows that step between them. The fixture finds arrows and viewports by
 * type among the container's direct children, in child order, and reads the saved controller page
 * back through StateBlock. A click writes the chosen page to the processor at once, and the
 * visible children change at the next tick or layout. A stored page outside 0 to 2 is kept as it
 * is but shown as the nearest page.
 */
#include "editor/controllers/ControllersComponent.h"
#include "editor/PanelTestSupport.h"
#include "editor/controllers/ControllerComponent.h"
#include "editor/controllers/GlideComponent.h"
#include "editor/controllers/VoicingComponent.h"
#include "processor/StateBlock.h"
#include "support/ProcessorSnapshot.h"

#include <climits>

namespace ostrel::test
{
namespace
{

class ControllersComponentTest : public PanelFixture
{
protected:
    // Held by pointer so that open() can rebuild the container against the same processor, as a
    // reopened editor would be.
    std::unique_ptr<ControllersComponent> container;

    // Built and laid out as the editor does: the first layout reads the stored page.
    ControllersComponent& open()
    {
        container =
            std::make_unique<ControllersComponent> (processor, processor.controllerParameters,
                                                    processor.glideParameters, processor.voicingParameters);
        // This first setSize runs the layout that reads the stored page; before it every page and
        // every arrow is visible.
        container->setSize (480, 184);
        return *container;
    }

    // Searches direct children only, so buttons inside the pages are not counted; results follow
    // the container's child order.
    template <class Child>
    std::vector<Child*> childrenOfType() const
    {
        std::vector<Child*> found;
        for (auto* child : container->getChildren())
            if (auto* typed = dynamic_cast<Child*> (child))
                found.push_back (typed);
        return found;
    }

    std::vector<juce::DrawableButton*> arrows() const { return childrenOfType<juce::DrawableButton>(); }
    std::vector<juce::Viewport*> viewports() const { return childrenOfType<juce::Viewport>(); }

    // Which arrows and which page show, as 0/1 flags in member order.
    void expectShowing (std::vector<int> shownArrows, int shownPage, const std::string& when)
    {
        std::vector<int> arrowsShown, pagesShown;
        for (auto* arrow : arrows())
            arrowsShown.push_back (arrow->isVisible() ? 1 : 0);
        for (auto* viewport : viewports())
            pagesShown.push_back (viewport->isVisible() ? 1 : 0);

        // A negative shownPage means every page is expected visible, as before the first layout;
        // otherwise only that page is.
        std::vector<int> expectedPages (3, 0);
        if (shownPage >= 0)
            expectedPages[(size_t) shownPage] = 1;
        else
            expectedPages.assign (3, 1);

        EXPECT_EQ (arrowsShown, shownArrows) << when;
        EXPECT_EQ (pagesShown, expectedPages) << when;
    }

    // The saved state as its tag and attributes, read without the framework's XML element.
    StateAttributes savedState()
    {
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        juce::String tag;
        StateAttributes attributes;
        // The tag is read out but not checked; only the attributes are returned.
        EXPECT_TRUE (StateBlock::read (state.getData(), (int) state.getSize(), tag, attributes));
        return attributes;
    }

    // getIntValue gives 0 for a missing or non-numeric attribute.
    int savedControllerPage() { return savedState().getText ("controller").getIntValue(); }
};

TEST_F (ControllersComponentTest, ThreePagesOwnedByTheirViewportsAndFourArrows)
{
    auto& c = open();
    ASSERT_EQ (c.getNumPages(), 3);
    EXPECT_NE (dynamic_cast<ControllerComponent*> (c.getPage (0)), nullptr);
    EXPECT_NE (dynamic_cast<GlideComponent*> (c.getPage (1)), nullptr);
    EXPECT_NE (dynamic_cast<VoicingComponent*> (c.getPage (2)), nullptr);

    for (auto* viewport : viewports())
    {
        EXPECT_EQ (viewport->getBounds(), juce::Rectangle<int> (0, 0, 480, 192));
        EXPECT_EQ (viewport->getViewedComponent()->getBounds(), juce::Rectangle<int> (0, 0, 480, 192));
        // Page and viewport are the same size: nothing scrolls, no bar shows.
        EXPECT_FALSE (viewport->getVerticalScrollBar().isVisible());
        EXPECT_FALSE (viewport->getHorizontalScrollBar().isVisible());
    }

    const auto a = arrows();
    ASSERT_EQ (a.size(), 4u);
    // Arrows 0 and 2 sit at the right edge and step forward; arrows 1 and 3 sit at the left and
    // step back. Arrow 0 belongs to the controller page, arrows 1 and 2 to glide, and arrow 3 to
    // voicing, as the tooltips say.
    const std::vector<juce::Rectangle<int>> bounds{
        {444, 10, 20, 20}, {16, 10, 20, 20}, {444, 10, 20, 20}, {16, 10, 20, 20}};
    const juce::StringArray tooltips{"Switch display -> Switch the display to Glide.",
                                     "Switch display -> Switch the display to Controller.",
                                     "Switch display -> Switch the display to Voicing.",
                                     "Switch display -> Switch the display to Glide."};
    for (size_t i = 0; i < a.size(); ++i)
    {
        EXPECT_EQ (a[i]->getBounds(), bounds[i]) << i;
        EXPECT_EQ (a[i]->getTooltip(), tooltips[(int) i]) << i;
        EXPECT_TRUE (a[i]->getClickingTogglesState());
        // Every arrow starts with the grey off-tint.
        EXPECT_EQ (shownTint (*a[i]), juce::Colour (0xff9f9f9f));
    }
}

TEST_F (ControllersComponentTest, TheFirstLayoutShowsTheStoredPage)
{
    struct Case
    {
        int stored;
        std::vector<int> arrows;
        int page;
    };

    // Page 0 shows only arrow 0, page 1 shows its back and forward arrows 1 and 2, and page 2
    // shows only arrow 3.
    for (const auto& c : {Case{0, {1, 0, 0, 0}, 0}, Case{1, {0, 1, 1, 0}, 1}, Case{2, {0, 0, 0, 1}, 2}})
    {
        processor.setSelectedPage (ControllersComponent::section, c.stored);
        container =
            std::make_unique<ControllersComponent> (processor, processor.controllerParameters,
                                                    processor.glideParameters, processor.voicingParameters);
        // Not yet laid out, so all four arrows and all three viewports are still visible.
        expectShowing ({1, 1, 1, 1}, -1, "before the first layout");

        container->setSize (480, 184);
        expectShowing (c.arrows, c.page, "stored page " + std::to_string (c.stored));
        EXPECT_EQ (container->page, c.stored);
    }
}

TEST_F (ControllersComponentTest, AnArrowStoresThePageAtOnceAndShowsItAtTheNextTick)
{
    auto& c = open();
    auto a = arrows();

    // The click writes the page to the processor and the saved state at once; the shown page stays
    // until the tick.
    click (*a[0], c); // controller -> glide
    EXPECT_EQ (processor.controllerPage, 1);
    EXPECT_EQ (savedControllerPage(), 1);
    expectShowing ({1, 0, 0, 0}, 0, "clicked, before the tick");
    tick (c);
    expectShowing ({0, 1, 1, 0}, 1, "after the tick");
    tick (c);
    // A second tick with no new click changes nothing.
    expectShowing ({0, 1, 1, 0}, 1, "a quiet tick");

    click (*a[2], c); // glide -> voicing; a layout before the tick shows it too
    EXPECT_EQ (processor.controllerPage, 2);
    // Calling resized directly applies the pending page, just as a tick would.
    c.resized();
    expectShowing ({0, 0, 0, 1}, 2, "laid out before the tick");

    click (*a[3], c); // voicing -> glide
    tick (c);
    click (*a[1], c); // glide -> controller
    tick (c);
    expectShowing ({1, 0, 0, 0}, 0, "back on the first page");
    EXPECT_EQ (processor.controllerPage, 0);

    // A reopened editor starts where the musician left it.
    click (*a[0], c);
    open();
    expectShowing ({0, 1, 1, 0}, 1, "reopened");
}

TEST_F (ControllersComponentTest, AStoredPageOutsideThePagesIsKeptButShowsTheNearestPage)
{
    struct Case
    {
        int stored;
        std::vector<int> arrows;
        int nearest;
    };

    // Out-of-range values show the nearest end: 7, 3 and INT_MAX show page 2, while -3 and
    // -INT_MAX show page 0.
    for (const auto& c : {Case{7, {0, 0, 0, 1}, 2}, Case{-3, {1, 0, 0, 0}, 0}, Case{INT_MAX, {0, 0, 0, 1}, 2},
                          Case{-INT_MAX, {1, 0, 0, 0}, 0}, Case{3, {0, 0, 0, 1}, 2}})
    {
        const auto when = "stored " + std::to_string (c.stored);

        // As a restored state brings it.
        auto attributes = savedState();
        attributes.set ("controller", c.stored);
        juce::MemoryBlock state;
        StateBlock::write ("ostrelParameters", attributes, state);
        restore (processor, state);
        ASSERT_EQ (processor.controllerPage, c.stored) << when;

        auto& shown = open();
        expectShowing (c.arrows, c.nearest, when);
        EXPECT_EQ (shown.getPageShown(), c.nearest) << when;
        tick (shown);
        expectShowing (c.arrows, c.nearest, when + ", after a tick");

        // Stored as it came until the musician picks a page.
        EXPECT_EQ (processor.controllerPage, c.stored) << when;
        EXPECT_EQ (savedControllerPage(), c.stored) << when;

        const auto a = arrows();
        // From page 0, arrow 0 steps forward to glide; from page 2, arrow 3 steps back to glide.
        // Either way the result is page 1, which replaces the stored value.
        click (*a[c.nearest == 0 ? 0 : 3], shown);
        tick (shown);
        expectShowing ({0, 1, 1, 0}, 1, when + ", then an arrow");
        EXPECT_EQ (processor.controllerPage, 1) << when;
    }
}

TEST_F (ControllersComponentTest, PreparingToPlayResetsTheStoredPageEvenAfterARestore)
{
    // Page 2 survives a save and restore, which the ASSERT confirms before activation.
    processor.setSelectedPage (ControllersComponent::section, 2);
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    restore (processor, state);
    ASSERT_EQ (processor.controllerPage, 2);

    // prepareToPlay sets the stored page back to 0, so a container opened afterwards shows the
    // controller page.
    processor.prepareToPlay (48000.0, 256);
    EXPECT_EQ (processor.controllerPage, 0);
    open();
    expectShowing ({1, 0, 0, 0}, 0, "opened after activation");
    // Pairs the prepareToPlay call above.
    processor.releaseResources();
}

} // namespace
} // namespace ostrel::test

/*
 * Tests the modulation slot machinery through the filter panel. For each slot it checks the shown
 * source (indicator tint, label, amount knob fill), the slot field, and the source parameter and
 * host notifications. Changes arrive from the assign menu callback, from host writes, or from the
 * processor's reload flag, and they reach the slot field, the parameter and the display only when
 * the panel ticks. Out-of-range source numbers must leave the display alone. The amount call-out
 * opens only for a loaded source and must not outlive its panel. The last test builds its own
 * processor and panel to count desktop windows and framework assertions around the panel's
 * destruction.
 */
#include "editor/PanelTestSupport.h"
#include "editor/kit/ModulationSources.h"
#include "editor/panels/FilterComponent.h"

namespace ostrel::test
{
namespace
{

// The slot machinery every modulatable panel shares, seen through the filter panel: slot 6 is
// the cutoff's slot #2 (source ID 175), slot 0 the drive's slot #1 (source ID 163).
class SlotBankTest : public PanelFixture
{
protected:
    // Group, panel and slot bank are declared in this order because each is built from the one
    // before.
    FilterParameters& group = processor.filterParameters;
    FilterComponent panel{processor, group};
    SlotBank& slots = *panel.getSlotBank();

    // The panel is sized before the tests read child bounds or open a call-out.
    SlotBankTest() { panel.setSize (608, 184); }

    // nullopt means the indicator has no image yet, as before the first tick.
    std::optional<juce::Colour> dotOf (int slot) { return shownTint (slots.indicator (slot)); }
    juce::Colour fillOf (int slot)
    {
        // The amount knob's fill follows the assigned source's colour.
        return slots.amountSlider (slot).findColour (juce::Slider::rotarySliderFillColourId);
    }
};

TEST_F (SlotBankTest, TheSlotsStateFromConstructionOn)
{
    const juce::Colour noSourceDot (0xff41474f), lfo2 (0xffff5965), grey (0xff9f9f9f);
    // Slot 6's source parameter, which the steps watch through every change.
    auto& cutoff2 = *group.slots[6].source;
    HostNotifications host (processor);

    // Constructed: no dots yet, no labels, the fields not loaded.
    EXPECT_EQ (dotOf (6), std::nullopt);
    // The field stays 0 until the first tick loads it from the parameter.
    EXPECT_EQ (panel.cutoffSlider.assignedSource2, 0);
    EXPECT_EQ (slots.label (6).getText(), "");

    // One row of the table below: an action, one panel tick, then what the slot must show.
    struct Step
    {
        const char* what;
        std::function<void()> act;
        int field; // cutoffSlider.assignedSource2 after the tick
        // The source parameter's stored index after the tick.
        int parameter;
        std::optional<juce::Colour> dot;
        const char* label;
        juce::Colour fill;
        // Cumulative host count since the listener was made, not the count for this step alone.
        int notifications;
    };

    // The steps run in order on shared state, each starting where the last one ended. The count
    // runs 0, 1, 1, 3, 4, 6, 7, 8. For example, the host's write of 3 adds one notification, and
    // the panel writing its field's 10 back adds a second. Deleting the slot returns the dot to
    // the no-source tint while the fill keeps the LFO 2 colour.
    const std::vector<Step> steps{
        {"first tick loads the parameter", [] {}, 12, 12, noSourceDot, "", grey, 0},
        {"menu: Assign #2 > LFO 2", [&] { PopupSlider::assignMenuCallback (21, &panel.cutoffSlider); }, 10,
         10, lfo2, "<< LFO 2", lfo2, 1},
        {"a quiet tick", [] {}, 10, 10, lfo2, "<< LFO 2", lfo2, 1},
        {"the host changes the loaded source: written back", [&] { hostSets (cutoff2, 3.0f); }, 10, 10, lfo2,
         "<< LFO 2", lfo2, 3},
        {"menu: Delete Assigned #2", [&] { PopupSlider::assignMenuCallback (24, &panel.cutoffSlider); }, 12,
         12, noSourceDot, "", lfo2, 4},
        {"a reload flag of 2 is not a reload",
         [&]
         {
             // Flag 2 is not a reload, so the tick writes the field's 12 over the host's 5: two
             // notifications.
             hostSets (cutoff2, 5.0f);
             processor.filterNeedsReload = 2;
         },
         12, 12, noSourceDot, "", lfo2, 6},
        {"a reload takes the parameter",
         [&]
         {
             // With flag 1 the tick takes the host's 5 into the field and writes nothing back, so
             // only the host's write counts.
             hostSets (cutoff2, 5.0f);
             processor.filterNeedsReload = 1;
         },
         5, 5, sourceColours[5], "<< Controller 3", sourceColours[5], 7},
        {"a reloaded source 0 changes no display",
         [&]
         {
             // Source 0 reaches the field and the parameter, but the dot, label and fill keep
             // showing Controller 3.
             hostSets (cutoff2, 0.0f);
             processor.filterNeedsReload = 1;
         },
         0, 0, sourceColours[5], "<< Controller 3", sourceColours[5], 8},
    };

    for (const auto& step : steps)
    {
        // The action runs before the tick because the panel picks up every change only in its
        // timer callback.
        step.act();
        tick (panel);
        EXPECT_EQ (panel.cutoffSlider.assignedSource2, step.field) << step.what;
        EXPECT_EQ (cutoff2.getIndex(), step.parameter) << step.what;
        EXPECT_EQ (dotOf (6), step.dot) << step.what;
        EXPECT_EQ (slots.label (6).getText(), step.label) << step.what;
        EXPECT_EQ (fillOf (6), step.fill) << step.what;
        EXPECT_EQ (host.count(), step.notifications) << step.what;
    }

    // Each reload tick left the flag cleared.
    EXPECT_EQ (processor.filterNeedsReload, 0);
    // Slot #1 of the same knob never moved.
    EXPECT_EQ (panel.cutoffSlider.assignedSource1, 12);
    // Slot 1 is the cutoff's slot #1, which the steps never touched.
    EXPECT_EQ (group.slots[1].source->getIndex(), 12);
}

TEST_F (SlotBankTest, EverySourceHasItsDotLabelAndColour)
{
    tick (panel);
    // Menu item ids 1 to 11 on the drive knob assign that same source number to slot 0.
    for (int source = 1; source <= 11; ++source)
    {
        PopupSlider::assignMenuCallback (source, &panel.driveSlider);
        tick (panel);
        EXPECT_EQ (group.slots[0].source->getIndex(), source);
        // The dot, label and fill are all indexed by the source number.
        EXPECT_EQ (dotOf (0), sourceColours[(size_t) source]);
        EXPECT_EQ (slots.label (0).getText(), sourceLabelTexts[(size_t) source]);
        EXPECT_EQ (fillOf (0), sourceColours[(size_t) source]);
    }
}

TEST_F (SlotBankTest, OutOfRangeSourcesChangeNothingAndReadNothingOutOfBounds)
{
    tick (panel);
    // Source 9 gives the slot a known display, which every bad value below must leave in place.
    PopupSlider::assignMenuCallback (9, &panel.driveSlider);
    tick (panel);

    // The values cover zero, negatives, just past the table and INT_MIN, so any indexing with them
    // would leave the tables' bounds.
    for (int source : {0, -1, 13, 1000, std::numeric_limits<int>::min()})
    {
        slots.showSlotSource (0, source);
        EXPECT_EQ (dotOf (0), sourceColours[9]);
        EXPECT_EQ (slots.label (0).getText(), "<< LFO 1");
    }
}

TEST_F (SlotBankTest, TheAmountCallOutOpensForALoadedSourceOnly)
{
    // Without a display no desktop window can open, so the test is skipped rather than failed.
    if (!canOpenWindows())
        GTEST_SKIP() << "a call-out is a desktop window";

    tick (panel);
    // After the first tick slot 1 holds source 12, for which a click on the indicator opens
    // nothing.
    panel.buttonClicked (&slots.indicator (1)); // source 12: nothing opens
    EXPECT_EQ (slots.callOuts().numOpen(), 0);

    PopupSlider::assignMenuCallback (7, &panel.cutoffSlider);
    panel.buttonClicked (&slots.indicator (1)); // the field is the master copy, even before the tick
    ASSERT_EQ (slots.callOuts().numOpen(), 1);

    auto& content = slots.content (1);
    // The call-out content is 96 by 112, with the label above the knob.
    EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (0, 0, 96, 112));
    EXPECT_EQ (content.getChildComponent (0), &slots.label (1));
    EXPECT_EQ (content.getChildComponent (1), &slots.amountSlider (1));
    EXPECT_EQ (slots.label (1).getBounds(), juce::Rectangle<int> (16, 16, 64, 16));
    EXPECT_EQ (slots.amountSlider (1).getBounds(), juce::Rectangle<int> (16, 32, 64, 64));

    auto* viewport = content.findParentComponentOfClass<juce::Viewport>();
    ASSERT_NE (viewport, nullptr);
    // The content sits in a viewport scaled to 0.88, inside a CallOutBox.
    EXPECT_EQ (viewport->getTransform(), juce::AffineTransform::scale (0.88f));
    EXPECT_NE (viewport->findParentComponentOfClass<juce::CallOutBox>(), nullptr);

    // Turning the knob in the call-out writes the amount.
    slots.amountSlider (1).setValue (33.0, juce::sendNotificationSync);
    EXPECT_EQ (group.slots[1].amount->get(), 33.0f);
    // Delivers the call-out's pending messages while the panel still exists.
    runMessageLoop (50);
}

TEST (SlotBankLifetime, APanelDestroyedWithItsCallOutOpenLeavesNothingBehind)
{
    if (!canOpenWindows())
        GTEST_SKIP() << "a call-out is a desktop window";

    setUpFrameworkGui();
    AssertionRecorder recorder;
    OstrelAudioProcessor processor;
    // Pending windows settle first, so the count before covers only what already existed.
    runMessageLoop (50);
    const int windowsBefore = juce::Desktop::getInstance().getNumComponents();

    {
        // The panel lives only in this block, so it is destroyed while its call-out is still open.
        FilterComponent panel (processor, processor.filterParameters);
        panel.setSize (608, 184);
        tick (panel);
        // Assigning source 2 to the mix knob loads slot 4, so its indicator can open a call-out.
        PopupSlider::assignMenuCallback (2, &panel.mixSlider);
        panel.buttonClicked (&panel.getSlotBank()->indicator (4));
        ASSERT_EQ (panel.getSlotBank()->callOuts().numOpen(), 1);
        runMessageLoop (50);
    }

    // After destruction the loop runs for longer to deliver any deferred deletions before the
    // windows are counted again.
    runMessageLoop (100);
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), windowsBefore);
    EXPECT_TRUE (recorder.assertions.isEmpty()) << recorder.assertions.joinIntoString ("\n");
}

} // namespace
} // namespace ostrel::test

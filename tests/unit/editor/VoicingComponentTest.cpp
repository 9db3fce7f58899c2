/*
 * Exercises the voicing panel against a live processor's voicing parameter group, using the shared
 * panel fixture. Each test builds a 480 by 192 page and drives it the way the editor does:
 * hostSets writes parameters as a host would, tick runs the page's periodic update, and click or
 * setValue stand in for the user. The tests fix the layout and the slider ranges. They show that
 * the voices and legato pairs share one spot and that only a tick reading the monophonic switch
 * decides which pair is shown. They also show that widgets write their parameters and tell the
 * host only when a value really changes.
 */
#include "editor/controllers/VoicingComponent.h"
#include "editor/PanelTestSupport.h"

namespace ostrel::test
{
namespace
{

// Each test gets its own page bound to the fixture processor's voicing group; group is declared
// first so it is bound before page is constructed from it.
class VoicingComponentTest : public PanelFixture
{
protected:
    VoicingParameters& group = processor.voicingParameters;
    VoicingComponent page{group};

    // Sizing the page runs its layout, so every child already has bounds when a test body starts.
    VoicingComponentTest() { page.setSize (480, 192); }

    // The voices label and slider always move together, as do the legato label and button; when
    // names the step in any failure message.
    void expectShown (bool voices, bool legato, const char* when)
    {
        EXPECT_EQ (page.voicesLabel.isVisible(), voices) << when;
        EXPECT_EQ (page.voicesSlider.isVisible(), voices) << when;
        EXPECT_EQ (page.legatoLabel.isVisible(), legato) << when;
        EXPECT_EQ (page.legatoButton.isVisible(), legato) << when;
    }
};

TEST_F (VoicingComponentTest, ChildrenInTheirOrderAndPlaces)
{
    auto& p = page;
    // The voices and legato labels share the rectangle {80, 80, 64, 16}, so the two pairs overlap
    // and only visibility tells them apart.
    expectChildren (p, {{&p.panelTitle, {16, 8, 448, 24}},
                        {&p.monophonicLabel, {16, 80, 64, 16}},
                        {&p.monophonicButton, {38, 112, 20, 20}},
                        {&p.voicesLabel, {80, 80, 64, 16}},
                        {&p.voicesSlider, {84, 96, 56, 16}},
                        {&p.legatoLabel, {80, 80, 64, 16}},
                        {&p.legatoButton, {102, 112, 20, 20}},
                        {&p.transposeLabel, {144, 80, 64, 16}},
                        {&p.transposeSlider, {148, 96, 56, 16}},
                        {&p.detuneRangeLabel, {208, 76, 64, 20}},
                        {&p.detuneRangeSlider, {212, 96, 56, 16}}});

    EXPECT_EQ (p.panelTitle.getText(), "Voicing");
    EXPECT_EQ (p.monophonicLabel.getText(), "Monophonic");
    EXPECT_EQ (p.voicesLabel.getText(), "Voices");
    EXPECT_EQ (p.legatoLabel.getText(), "Legato");
    EXPECT_EQ (p.transposeLabel.getText(), "Transpose");
    EXPECT_EQ (p.detuneRangeLabel.getText(), "Range\nOf Detune"); // on two lines

    EXPECT_EQ (p.voicesSlider.getInterval(), 1.0);
    EXPECT_EQ (p.voicesSlider.getMinimum(), 1.0);
    EXPECT_EQ (p.voicesSlider.getMaximum(), 128.0);
    // A freshly built processor's voices parameter shows as 8 before any tick.
    EXPECT_EQ (valueText (p.voicesSlider), "8");
    EXPECT_EQ (p.transposeSlider.getMinimum(), -64.0);
    EXPECT_EQ (p.detuneRangeSlider.getMaximum(), 64.0);
    EXPECT_EQ (p.detuneRangeSlider.getInterval(), 0.01);
}

TEST_F (VoicingComponentTest, BothPairsOverlapUntilTheFirstTickThenTheMonophonicSwitchPicksOne)
{
    // A layout leaves the choice to the tick.
    expectShown (true, true, "constructed and laid out");
    // A second layout must not hide either pair; only a tick makes the monophonic choice.
    page.resized();
    expectShown (true, true, "laid out again");

    struct Step
    {
        const char* when;
        std::function<void()> act;
        bool voices, legato;
    };
    // Each step runs its action, then one tick, then checks both pairs; the quiet tick checks that
    // the swap holds without a new host write.
    const std::vector<Step> steps{
        {"first tick, polyphonic", [] {}, true, false},
        {"the host switches monophonic on", [&] { hostSets (*group.monophonic, 1.0f); }, false, true},
        {"a quiet tick", [] {}, false, true},
        {"the host switches it off", [&] { hostSets (*group.monophonic, 0.0f); }, true, false},
    };

    for (const auto& step : steps)
    {
        step.act();
        tick (page);
        expectShown (step.voices, step.legato, step.when);
        // Transpose stays visible through every switch of the monophonic parameter.
        EXPECT_TRUE (page.transposeSlider.isVisible()) << step.when;
    }

    // A click writes at once; the pairs swap at the next tick.
    click (page.monophonicButton, page);
    // The click has already written the parameter, but visibility is still the pre-click state
    // until the next tick.
    EXPECT_TRUE (group.monophonic->get());
    expectShown (true, false, "clicked, before the tick");
    tick (page);
    expectShown (false, true, "clicked, after the tick");
}

TEST_F (VoicingComponentTest, AHiddenVoicesBarStillFollowsItsParameter)
{
    // Monophonic on hides the voices slider, yet the same tick still copies voices = 32 into it.
    hostSets (*group.monophonic, 1.0f);
    hostSets (*group.voices, 32.0f);
    tick (page);

    EXPECT_FALSE (page.voicesSlider.isVisible());
    EXPECT_EQ (page.voicesSlider.getValue(), 32.0);
}

TEST_F (VoicingComponentTest, WidgetsWriteTheirParametersAndTellTheHostOnlyOfAChange)
{
    // The first tick is run before the recorder exists, so its sync of widgets to parameters is
    // not counted.
    tick (page);
    HostNotifications host (processor);

    page.voicesSlider.setValue (16.0, juce::sendNotificationSync);
    EXPECT_EQ (group.voices->get(), 16);
    // The slider clamps 300 to its maximum, so the parameter becomes 128, which is a change and a
    // second notification for index 200.
    page.voicesSlider.setValue (300.0, juce::sendNotificationSync); // a typed value beyond the range
    EXPECT_EQ (group.voices->get(), 128);
    // 128 again is no change, so it adds nothing to the recorded indices.
    page.voicesSlider.setValue (128.0, juce::sendNotificationSync);

    page.transposeSlider.setValue (-12.5, juce::sendNotificationSync);
    EXPECT_EQ (group.transpose->get(), -12.5f);
    page.detuneRangeSlider.setValue (3.0, juce::sendNotificationSync);
    EXPECT_EQ (group.detuneRange->get(), 3.0f);
    // Trace: 16 and 128 give 200 twice, the repeat of 128 gives none, then transpose gives 202 and
    // detune range gives 203.
    EXPECT_EQ (host.changedIndices, (std::vector<int>{200, 200, 202, 203}));

    // Monophonic on plus a tick makes the legato button the shown one before it is clicked; the
    // clear drops the host write from this setup.
    hostSets (*group.monophonic, 1.0f);
    tick (page);
    host.clear();
    click (page.legatoButton, page);
    EXPECT_TRUE (group.legato->get());

    // Only the legato write remains after the clear, so the click reaches exactly one parameter.
    EXPECT_EQ (host.changedIndices, std::vector<int>{201});
}

} // namespace
} // namespace ostrel::test

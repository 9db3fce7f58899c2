#include "editor/EnvelopePageCases.h"
#include "editor/LeakCheck.h"
#include "editor/kit/ModulationSources.h"

#include <functional>

namespace ostrel::test
{
namespace
{

using EnvelopePageSlotsTest = EnvelopePageFixture;

const juce::Colour noSourceDot (0xff9f9f9f);

/** The call-out boxes on the desktop. */
int numCallOutBoxes()
{
    int count = 0;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (dynamic_cast<juce::CallOutBox*> (desktop.getComponent (i)) != nullptr)
            ++count;
    return count;
}

// The slot state machine, run through every slot of every page: the first tick loads, a menu
// choice is written at the next tick, the host's change of a loaded source is undone, a reload
// takes the parameter, and sources 12 and 0 show as they should.
TEST_P (EnvelopePageSlotsTest, EverySlotFollowsTheSlotStates)
{
    for (int slot = 0; slot < numSlots; ++slot)
    {
        panel.reset();
        panel = makePanel();

        auto& source = *group.slots[(size_t) slot].source;
        auto& control = controlOf (slot);
        const int picked = 1 + slot % 11;
        const int other = 1 + (slot + 4) % 11;
        HostNotifications host (processor);

        // Constructed: no dot yet, no label, no fill, the field not loaded.
        EXPECT_EQ (shownTint (slots().indicator (slot)), std::nullopt);
        EXPECT_EQ (fieldOf (slot), 0);

        struct Step
        {
            const char* what;
            std::function<void()> act;
            int field;
            std::optional<juce::Colour> dot;
            const char* label;
            std::optional<juce::Colour> fill;
            int notifications;
        };

        const std::vector<Step> steps{
            {"first tick loads the parameter", [] {}, 12, noSourceDot, "", std::nullopt, 0},
            {"menu choice", [&] { PopupSlider::assignMenuCallback (assignItem (slot, picked), &control); },
             picked, sourceColours[(size_t) picked], sourceLabelTexts[(size_t) picked],
             sourceColours[(size_t) picked], 1},
            {"a quiet tick", [] {}, picked, sourceColours[(size_t) picked], sourceLabelTexts[(size_t) picked],
             sourceColours[(size_t) picked], 1},
            {"the host changes the loaded source: written back", [&] { hostSets (source, (float) other); },
             picked, sourceColours[(size_t) picked], sourceLabelTexts[(size_t) picked],
             sourceColours[(size_t) picked], 3},
            {"menu: delete", [&] { PopupSlider::assignMenuCallback (deleteItem (slot), &control); }, 12,
             noSourceDot, "", sourceColours[(size_t) picked], 4},
            {"a reload flag of 2 is not a reload",
             [&]
             {
                 hostSets (source, (float) other);
                 reloadFlag = 2;
             },
             12, noSourceDot, "", sourceColours[(size_t) picked], 6},
            {"a reload takes the parameter",
             [&]
             {
                 hostSets (source, (float) other);
                 reloadFlag = 1;
             },
             other, sourceColours[(size_t) other], sourceLabelTexts[(size_t) other],
             sourceColours[(size_t) other], 7},
            {"a reloaded source 0 changes no display",
             [&]
             {
                 hostSets (source, 0.0f);
                 reloadFlag = 1;
             },
             0, sourceColours[(size_t) other], sourceLabelTexts[(size_t) other],
             sourceColours[(size_t) other], 8},
        };

        for (const auto& step : steps)
        {
            step.act();
            tick (*panel);
            const auto where = std::string (step.what) + ", slot " + std::to_string (slot);
            EXPECT_EQ (fieldOf (slot), step.field) << where;
            EXPECT_EQ (source.getIndex(), step.field) << where;
            EXPECT_EQ (shownTint (slots().indicator (slot)), step.dot) << where;
            EXPECT_EQ (slots().label (slot).getText(), step.label) << where;
            EXPECT_EQ (fillOf (slot), step.fill) << where;
            EXPECT_EQ (host.count(), step.notifications) << where;
        }

        EXPECT_EQ (reloadFlag, 0);
        hostSets (source, 12.0f);
        reloadFlag = 1;
        tick (*panel);

        // The control's other slot never moved.
        const int partner = slot < 7 ? slot + 7 : slot - 7;
        EXPECT_EQ (fieldOf (partner), 12) << "slot " << slot;
        EXPECT_EQ (group.slots[(size_t) partner].source->getIndex(), 12) << "slot " << slot;
    }
}

TEST_P (EnvelopePageSlotsTest, TheAmountCallOutOpensForEverySlotWithASource)
{
    if (!canOpenWindows())
        GTEST_SKIP() << "a call-out is a desktop window";

    tick (*panel);
    for (int slot = 0; slot < numSlots; ++slot)
    {
        panel->buttonClicked (&slots().indicator (slot)); // source 12: nothing opens
        EXPECT_EQ (slots().callOuts().numOpen(), 0) << "slot " << slot;

        PopupSlider::assignMenuCallback (assignItem (slot, 8), &controlOf (slot));
        panel->buttonClicked (&slots().indicator (slot));
        ASSERT_EQ (slots().callOuts().numOpen(), 1) << "slot " << slot;
        EXPECT_EQ (slots().content (slot).getChildComponent (0), &slots().label (slot));
        EXPECT_EQ (slots().content (slot).getChildComponent (1), &slots().amountSlider (slot));

        // Turning the knob in the call-out writes the slot's amount.
        slots().amountSlider (slot).setValue (-12.5, juce::sendNotificationSync);
        EXPECT_EQ (group.slots[(size_t) slot].amount->get(), -12.5f) << "slot " << slot;

        slots().callOuts().closeAll();
        runMessageLoop (10);
    }
}

TEST_P (EnvelopePageSlotsTest, TheShapeCallOutAlwaysOpensWithItsSixChildren)
{
    if (!canOpenWindows())
        GTEST_SKIP() << "a call-out is a desktop window";

    auto& p = *panel;
    const int boxesBefore = numCallOutBoxes();
    hostSets (*group.power, 0.0f);

    // Before any tick, with the envelope off: it opens on the first click all the same.
    click (p.shapeButton, p);
    auto* viewport = p.shapeContent.findParentComponentOfClass<juce::Viewport>();
    ASSERT_NE (viewport, nullptr);
    EXPECT_NE (viewport->findParentComponentOfClass<juce::CallOutBox>(), nullptr);
    EXPECT_EQ (viewport->getTransform(), juce::AffineTransform::scale (0.88f));
    EXPECT_EQ (viewport->getLocalBounds(), juce::Rectangle<int> (0, 0, 224, 112));
    EXPECT_EQ (numCallOutBoxes(), boxesBefore + 1);

    EXPECT_EQ (p.shapeContent.getBounds(), juce::Rectangle<int> (0, 0, 224, 112));
    const std::vector<ExpectedChild> expected{
        {&p.attackShapeLabel, {16, 16, 64, 16}},   {&p.attackShapeSlider, {16, 32, 64, 64}},
        {&p.decayShapeLabel, {80, 16, 64, 16}},    {&p.decayShapeSlider, {80, 32, 64, 64}},
        {&p.releaseShapeLabel, {144, 16, 64, 16}}, {&p.releaseShapeSlider, {144, 32, 64, 64}},
    };
    expectChildren (p.shapeContent, expected);
    for (const auto& each : expected)
        EXPECT_TRUE (each.child->isVisible());

    // While open, the tick keeps its knobs current, and a knob writes its parameter.
    hostSets (*group.releaseShape, -40.0f);
    tick (p);
    EXPECT_EQ (p.releaseShapeSlider.getValue(), -40.0);
    p.attackShapeSlider.setValue (25.0, juce::sendNotificationSync);
    EXPECT_EQ (group.attackShape->get(), 25.0f);

    // The click toggled the button off again: the call-out opens anyway, onto the same content.
    runMessageLoop (20);
    click (p.shapeButton, p);
    EXPECT_FALSE (p.shapeButton.getToggleState());
    auto* again = p.shapeContent.findParentComponentOfClass<juce::Viewport>();
    ASSERT_NE (again, nullptr);
    EXPECT_NE (again->findParentComponentOfClass<juce::CallOutBox>(), nullptr);
    EXPECT_EQ (p.shapeContent.getNumChildComponents(), 6);
    runMessageLoop (20);
}

TEST_P (EnvelopePageSlotsTest, APageDestroyedWithItsCallOutsOpenLeavesNoWindowBehind)
{
    if (!canOpenWindows())
        GTEST_SKIP() << "a call-out is a desktop window";

    runMessageLoop (20);
    const int windowsBefore = juce::Desktop::getInstance().getNumComponents();

    tick (*panel);
    PopupSlider::assignMenuCallback (assignItem (10, 2), &controlOf (10));
    panel->buttonClicked (&slots().indicator (10));
    click (panel->shapeButton, *panel);
    runMessageLoop (50);
    EXPECT_EQ (numCallOutBoxes(), 2);

    panel.reset();
    runMessageLoop (100);
    EXPECT_EQ (numCallOutBoxes(), 0);
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), windowsBefore);
}

TEST_P (EnvelopePageSlotsTest, OpeningAndClosingThePageAgainAndAgainLeavesNothingBehind)
{
    // The page's looks die with it, after every widget that wears them: the framework asserts
    // (and the fixture fails) if a look goes while a widget still wears it, and the leak
    // sanitiser finds any look that is never deleted.
    runMessageLoop (20);
    const int windowsBefore = juce::Desktop::getInstance().getNumComponents();

    for (int round = 0; round < 4; ++round)
    {
        panel = makePanel();
        tick (*panel);

        if (canOpenWindows())
        {
            click (panel->shapeButton, *panel);
            PopupSlider::assignMenuCallback (assignItem (round, 3), &controlOf (round));
            panel->buttonClicked (&slots().indicator (round));
            runMessageLoop (10);
        }

        panel.reset();
        runMessageLoop (20);
        EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), windowsBefore) << "round " << round;
    }

    expectNothingLeaked();
}

INSTANTIATE_TEST_SUITE_P (Pages, EnvelopePageSlotsTest, ::testing::ValuesIn (envelopePageCases()),
                          envelopePageName);

// Each page polls and clears only its own flag: one page's reload leaves the others' slots be.
TEST (EnvelopePageReload, EachPageReloadsOnItsOwnFlagAlone)
{
    setUpFrameworkGui();
    AssertionRecorder recorder;
    OstrelAudioProcessor processor;

    std::vector<std::unique_ptr<EnvelopePage>> pages;
    for (const auto& page : envelopePageCases())
    {
        pages.push_back (page.make (processor));
        pages.back()->setSize (608, 192);
        tick (*pages.back());
    }

    for (size_t reloaded = 0; reloaded < pages.size(); ++reloaded)
    {
        // Every page shows LFO 1 in slot 3; the host then moves each group's slot 3 to Controller 2.
        for (size_t i = 0; i < pages.size(); ++i)
        {
            PopupSlider::assignMenuCallback (9, &pages[i]->decaySlider);
            tick (*pages[i]);
            hostSets (*envelopePageCases()[i].group (processor).slots[3].source, 4.0f);
        }

        envelopePageCases()[reloaded].reloadFlag (processor) = 1;
        for (auto& page : pages)
            tick (*page);

        for (size_t i = 0; i < pages.size(); ++i)
        {
            const int expected = i == reloaded ? 4 : 9;
            EXPECT_EQ (pages[i]->decaySlider.assignedSource1, expected)
                << "reloaded " << reloaded << ", page " << i;
            EXPECT_EQ (envelopePageCases()[i].group (processor).slots[3].source->getIndex(), expected);
            EXPECT_EQ (envelopePageCases()[i].reloadFlag (processor), 0);
        }
    }

    // A page clears no flag but its own, even when another page is not there to clear it.
    pages.pop_back();
    processor.envelope3NeedsReload = 1;
    for (auto& page : pages)
        tick (*page);
    EXPECT_EQ (processor.envelope3NeedsReload, 1);

    EXPECT_TRUE (recorder.assertions.isEmpty()) << recorder.assertions.joinIntoString ("\n");
}

} // namespace
} // namespace ostrel::test

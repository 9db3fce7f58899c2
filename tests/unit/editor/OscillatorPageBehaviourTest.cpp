/*
 * Tests how the four oscillator pages exchange values with the processor. Building and ticking the
 * pages writes nothing, and one tick shows every parameter. Each widget writes only its own
 * parameter, and voices round to whole numbers. Each modulation slot pairs with the right
 * parameters, menu assignments reach the processor at the next tick, and a page's reload flag
 * reloads that page alone. Through cases(), the fixture gives each page's widget-to-parameter
 * bindings, slotted controls, first slot parameter ID and reload flag. The helpers here read
 * parameters in plain terms, pick test values on the widgets' grid and check what a widget shows.
 */
#include "editor/OscillatorPagesFixture.h"
#include "editor/kit/ModulationSources.h"

namespace ostrel::test
{
namespace
{

using OscillatorPageBehaviourTest = OscillatorPagesFixture;

// Reads each parameter's normalised value in processor order, so two calls can be compared to see
// whether anything was written.
std::vector<float> allValues (juce::AudioProcessor& processor)
{
    std::vector<float> values;
    for (auto* parameter : processor.getParameters())
        values.push_back (parameter->getValue());
    return values;
}

/** A value inside the parameter's range, on the widgets' grid, and unlike its default. */
float someValueFor (const juce::RangedAudioParameter& parameter, int salt)
{
    const auto& range = parameter.getNormalisableRange();
    // The proportion steps from 0.2 to 0.75 as salt % 12 runs from 0 to 11, keeping the value
    // inside the range and away from both ends.
    const float proportion = 0.2f + 0.05f * (float) (salt % 12);
    const float value = range.start + proportion * (range.end - range.start);
    // With a whole-number interval the value is rounded to an integer, otherwise to two decimals;
    // for a 0 to 10 range and salt 3, 0.35 x 10 = 3.5 becomes 4 or stays 3.5.
    return range.interval >= 1.0f ? std::round (value) : std::round (value * 100.0f) / 100.0f;
}

/** What the parameter holds, in its own terms: a float, a whole number, an index or 0 and 1. */
double plainValue (juce::RangedAudioParameter& parameter)
{
    // Float, int and choice are tried in turn; anything else is taken as a bool, and the reference
    // cast throws std::bad_cast if it is not one.
    if (auto* floating = dynamic_cast<juce::AudioParameterFloat*> (&parameter))
        return floating->get();
    if (auto* whole = dynamic_cast<juce::AudioParameterInt*> (&parameter))
        return whole->get();
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&parameter))
        return choice->getIndex();
    return dynamic_cast<juce::AudioParameterBool&> (parameter).get() ? 1.0 : 0.0;
}

::testing::AssertionResult near (double actual, double expected)
{
    // The tolerance is relative (1e-6 of the expected value), but never tighter than 1e-6
    // absolute, so float-to-double round trips still pass.
    if (std::abs (actual - expected) <= 1e-6 * std::max (1.0, std::abs (expected)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

void expectShows (juce::Component* widget, juce::RangedAudioParameter& parameter)
{
    const double value = plainValue (parameter);

    // Sliders are checked against the plain value, combo boxes by selected index, and buttons must
    // be on only when the value is exactly 1.
    if (auto* slider = dynamic_cast<juce::Slider*> (widget))
        EXPECT_TRUE (near (slider->getValue(), value)) << parameter.name;
    else if (auto* box = dynamic_cast<juce::ComboBox*> (widget))
        EXPECT_EQ (box->getSelectedItemIndex(), (int) value) << parameter.name;
    else if (auto* button = dynamic_cast<juce::Button*> (widget))
        EXPECT_EQ (button->getToggleState(), value == 1.0) << parameter.name;
    else
        ADD_FAILURE() << parameter.name << ": not a widget";
}

TEST_F (OscillatorPageBehaviourTest, ConstructionAndTicksWriteNothingToTheProcessor)
{
    HostNotifications host (processor);
    const auto before = allValues (processor);

    {
        Oscillator1Component one (processor, processor.oscillator1Parameters);
        Oscillator2Component two (processor, processor.oscillator2Parameters);
        Oscillator3Component three (processor, processor.oscillator3Parameters);
        Oscillator4Component four (processor, processor.oscillator4Parameters);

        for (int i = 0; i < 3; ++i)
            for (juce::Timer* page : std::initializer_list<juce::Timer*>{&one, &two, &three, &four})
                tick (*page);
    }

    EXPECT_EQ (host.count(), 0);
    EXPECT_EQ (allValues (processor), before);
    // The four reload flags must add up to 0.
    EXPECT_EQ (processor.oscillator1NeedsReload + processor.oscillator2NeedsReload
                   + processor.oscillator3NeedsReload + processor.oscillator4NeedsReload,
               0);
}

TEST_F (OscillatorPageBehaviourTest, OneTickShowsEveryParameterAndSendsNothingBack)
{
    for (const auto& c : cases())
    {
        SCOPED_TRACE (c.name);
        int salt = 0;
        for (const auto& bound : c.bindings)
        {
            auto& p = parameter (bound.parameterId);
            // Bools are set on; every other parameter gets a value from someValueFor, with a salt
            // that grows for each binding.
            hostSets (p, dynamic_cast<juce::AudioParameterBool*> (&p) != nullptr ? 1.0f
                                                                                 : someValueFor (p, ++salt));
        }
        for (int k = 0; k < c.numSlots(); ++k)
            hostSets (parameter (c.firstSlotId + 2 * k + 1), (float) (k + 1) * 3.25f - 30.0f);
    }

    // Before the first tick the power buttons still show off, whatever their parameter holds.
    EXPECT_FALSE (page1.powerButton.getToggleState());
    EXPECT_FALSE (page4.powerButton.getToggleState());

    // Watching starts after the values are set, so only what the tick itself sends would be
    // counted.
    HostNotifications host (processor);
    tickAll();

    for (const auto& c : cases())
    {
        SCOPED_TRACE (c.name);
        for (const auto& bound : c.bindings)
            expectShows (bound.widget, parameter (bound.parameterId));
        for (int k = 0; k < c.numSlots(); ++k)
            EXPECT_EQ (c.slots().amountSlider (k).getValue(),
                       plainValue (parameter (c.firstSlotId + 2 * k + 1)))
                << "slot " << k;
    }

    EXPECT_EQ (host.count(), 0);
}

TEST_F (OscillatorPageBehaviourTest, EveryWidgetWritesItsOwnParameterOnly)
{
    tickAll();

    for (const auto& c : cases())
    {
        SCOPED_TRACE (c.name);
        // Each slot's amount slider is added to the bindings, so slot amounts are tested as
        // widgets too.
        std::vector<WidgetAndParameter> widgets = c.bindings;
        for (int k = 0; k < c.numSlots(); ++k)
            widgets.push_back ({&c.slots().amountSlider (k), c.firstSlotId + 2 * k + 1});

        int salt = 3;
        for (const auto& [widget, id] : widgets)
        {
            auto& p = parameter (id);
            HostNotifications host (processor);

            if (auto* slider = dynamic_cast<juce::Slider*> (widget))
            {
                float value = someValueFor (p, ++salt);
                // If the picked value equals the current one, the next salt gives another, so the
                // write is a real change that the host is told of.
                if (value == (float) plainValue (p))
                    value = someValueFor (p, ++salt);
                // sendNotificationSync makes the slider's listeners run before setValue returns,
                // so the parameter can be read at once.
                slider->setValue (value, juce::sendNotificationSync);
                EXPECT_TRUE (near (plainValue (p), slider->getValue())) << p.name;
            }
            else if (auto* box = dynamic_cast<juce::ComboBox*> (widget))
            {
                box->setSelectedItemIndex (box->getNumItems() - 1, juce::sendNotificationSync);
                EXPECT_EQ (plainValue (p), box->getNumItems() - 1) << p.name;
            }
            else if (auto* button = dynamic_cast<juce::Button*> (widget))
            {
                const double before = plainValue (p);
                // A click flips a bool parameter: 0 becomes 1 and 1 becomes 0.
                click (*button, *c.page);
                EXPECT_EQ (plainValue (p), 1.0 - before) << p.name;
            }

            // Each widget must cause exactly one host notification, for its own parameter ID.
            EXPECT_EQ (host.changedIndices, std::vector<int> ({id})) << p.name;
        }
    }
}

TEST_F (OscillatorPageBehaviourTest, VoicesAreWholeNumbers)
{
    page3.voicesSlider.setValue (3.0, juce::sendNotificationSync);
    EXPECT_EQ (processor.oscillator3Parameters.voices->get(), 3);

    // 7.4 snaps to 7 in the slider, and 7 is what reaches the int parameter.
    page1.voicesSlider.setValue (7.4, juce::sendNotificationSync);
    EXPECT_EQ (page1.voicesSlider.getValue(), 7.0);
    EXPECT_EQ (processor.oscillator1Parameters.voices->get(), 7);

    // A value from the host reaches the slider only at the page's next tick.
    hostSets (*processor.oscillator4Parameters.voices, 12.0f);
    tick (page4);
    EXPECT_EQ (page4.voicesSlider.getValue(), 12.0);
}

TEST_F (OscillatorPageBehaviourTest, EachSlotPairsItsControlWithItsParameters)
{
    for (const auto& c : cases())
    {
        SCOPED_TRACE (c.name);
        const int numControls = (int) c.slotted.size();
        // Each slotted control owns two slots: slot k uses control k % numControls, with
        // assignedSource1 in the first half and assignedSource2 in the second.
        ASSERT_EQ (c.numSlots(), 2 * numControls);
        ASSERT_EQ (c.slots().size(), c.numSlots());

        for (int k = 0; k < c.numSlots(); ++k)
        {
            const auto& spec = c.slots().spec (k);
            auto* control = c.slotted[(size_t) (k % numControls)];
            EXPECT_EQ (spec.sourceField,
                       k < numControls ? &control->assignedSource1 : &control->assignedSource2)
                << "slot " << k;
            // Slot k's source ID is firstSlotId + 2k, and its amount has the next ID.
            EXPECT_EQ (spec.source->paramID, juce::String (c.firstSlotId + 2 * k)) << "slot " << k;
            EXPECT_EQ (spec.amount->paramID, juce::String (c.firstSlotId + 2 * k + 1)) << "slot " << k;
        }
    }

    // Slot 12 of page 1 is the width's slot #2: source ID 38, amount ID 39.
    EXPECT_EQ (page1.getSlotBank()->spec (12).sourceField, &page1.widthSlider.assignedSource2);
    EXPECT_EQ (page1.getSlotBank()->spec (12).source->paramID, "38");
    EXPECT_EQ (page1.getSlotBank()->spec (12).amount->paramID, "39");
}

TEST_F (OscillatorPageBehaviourTest, AMenuChoiceOnTheWidthReachesItsSlotParameterAtTheNextTick)
{
    constexpr int assignSecondController1 = 14; // "Assign #2 ..." then "Controller 1"
    constexpr int controller1 = 3;
    // The width's second source ID on each page, in the order cases() lists the pages.
    const std::vector<int> widthSecondSourceIds{38, 84, 118, 144};

    tickAll();
    const auto all = cases();

    for (size_t i = 0; i < all.size(); ++i)
    {
        const auto& c = all[i];
        SCOPED_TRACE (c.name);
        auto& source = parameter (widthSecondSourceIds[i]);
        // Slot index from the ID: for page 1, (38 - 14) / 2 = 12, the slot checked in the test
        // above.
        const int slot = (widthSecondSourceIds[i] - c.firstSlotId) / 2;
        HostNotifications host (processor);

        PopupSlider::assignMenuCallback (assignSecondController1, c.widthSlider);
        EXPECT_EQ (plainValue (source), 12.0) << "nothing is written before the tick";

        tickAll();
        EXPECT_EQ (plainValue (source), controller1);
        EXPECT_EQ (host.changedIndices, std::vector<int> ({widthSecondSourceIds[i]}));
        // The indicator tint, the label and the amount's fill all take the Controller 1 entry of
        // sourceColours.
        EXPECT_EQ (shownTint (c.slots().indicator (slot)), sourceColours[controller1]);
        EXPECT_EQ (c.slots().label (slot).getText(), "<< Controller 1");
        EXPECT_EQ (c.slots().amountSlider (slot).findColour (juce::Slider::rotarySliderFillColourId),
                   sourceColours[controller1]);
    }
}

TEST_F (OscillatorPageBehaviourTest, OneReloadFlagReloadsItsOwnPageAlone)
{
    constexpr int lfo3 = 11;
    const auto all = cases();

    for (size_t reloaded = 0; reloaded < all.size(); ++reloaded)
    {
        SCOPED_TRACE (all[reloaded].name);

        // Every page loaded, every slot 0 assigned "Velocity" from its menu.
        tickAll();
        for (const auto& c : all)
            PopupSlider::assignMenuCallback (1, c.slotted[0]);
        tickAll();

        // The host (a restore, say) puts LFO 3 into every page's slot 0; one page is told to reload.
        for (const auto& c : all)
            hostSets (parameter (c.firstSlotId), (float) lfo3);
        *all[reloaded].reloadFlag = 1;
        tickAll();

        for (size_t i = 0; i < all.size(); ++i)
        {
            const auto& c = all[i];
            // The reloaded page takes LFO 3 from the parameter; the other pages keep Velocity and,
            // on their tick, write 1 back over the host's 11.
            const int expected = i == reloaded ? lfo3 : 1;
            EXPECT_EQ (c.slotted[0]->assignedSource1, expected) << c.name;
            EXPECT_EQ (plainValue (parameter (c.firstSlotId)), expected) << c.name;
            // Every flag is 0 afterwards, including the raised one, which its page cleared on its
            // tick.
            EXPECT_EQ (*c.reloadFlag, 0) << c.name;
        }
    }
}

TEST_F (OscillatorPageBehaviourTest, TheAmountCallOutOfAnUnfilledSlotShowsTheLooksOwnFill)
{
    if (!canOpenWindows())
        GTEST_SKIP() << "a call-out is a desktop window";

    auto& slots = *page2.getSlotBank();
    tick (page2);
    constexpr int assignSecondVelocity = 12;
    // Assigns Velocity to the level's second slot, slot 15 of page 2's bank, with no tick run
    // since.
    PopupSlider::assignMenuCallback (assignSecondVelocity, &page2.levelSlider);
    // Clicking the slot's indicator opens the amount call-out before any tick has coloured the
    // slider.
    page2.buttonClicked (&slots.indicator (15));
    ASSERT_EQ (slots.callOuts().numOpen(), 1);
    // Until the tick, the amount slider has no fill colour of its own, so the look's fill shows.
    EXPECT_FALSE (slots.amountSlider (15).isColourSpecified (juce::Slider::rotarySliderFillColourId));

    // The tick colours it with the source, call-out open or not.
    tick (page2);
    // sourceColours[1] is Velocity's entry, the source assigned above.
    EXPECT_EQ (slots.amountSlider (15).findColour (juce::Slider::rotarySliderFillColourId), sourceColours[1]);
    // Closes the call-out and lets the message loop finish with it before the fixture is torn
    // down.
    slots.callOuts().closeAll();
    runMessageLoop (50);
}

} // namespace
} // namespace ostrel::test

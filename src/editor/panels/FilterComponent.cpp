/*
 * Builds the filter panel of the upper row: toggles that route each oscillator to the filter,
 * power, a type box, drive, keyfollow and backward toggles, and cutoff, resonance, gain and mix
 * knobs. Five knobs get modulation slots, and showGainControls hides gain and its two slot
 * indicators for filter types without gain.
 */
#include "editor/panels/FilterComponent.h"

#include "parameters/FilterParameters.h"
#include "processor/OstrelAudioProcessor.h"

namespace ostrel
{

namespace
{
constexpr int panelWidth = 608;
// Indices of the type box's items, compared against getSelectedItemIndex.
constexpr int peakType = 8;
constexpr int lowShelfType = 10;
constexpr int highShelfType = 11;

const Column type{16, 80};
const Column drive{144, 80};
const Column backward{208, 80};
const Column keyfollow{272, 80};
const Column cutoff{336, 80};
const Column resonance{400, 80};
const Column gain{464, 80};
const Column mix{528, 80};

const juce::Colour knobAccent (0xff9f9f9f);
// The same value as the noise oscillator's cut-off mid-point, so both cut-off knobs put the same
// frequency at the middle of their travel.
constexpr double cutoffMidPoint = 632.455;
} // namespace

FilterComponent::FilterComponent (OstrelAudioProcessor& owner, FilterParameters& group)
    : ParameterPanel ({EditorRow::upper, panelWidth, true})
    , processor (owner)
    , parameters (&group)
{
    addTitle (panelTitle, "Filter");
    addPowerButton (powerButton, *group.power, {96, 10, 20, 20});

    for (int i = 0; i < (int) filterButtons.size(); ++i)
    {
        // Button i is oscillator i + 1's route: for i = 2 the toggle sits at x = 56, takes the
        // third oscillator colour and names oscillator 3 in its tooltip.
        const auto number = juce::String (i + 1);
        addToggle (filterButtons[(size_t) i], *group.oscillatorToFilter[(size_t) i],
                   {16 + 20 * i, 10, 20, 20}, icons::filter(), oscillatorColours[(size_t) i],
                   "Oscillator " + number + " >> Filter -> When on, routes oscillator " + number
                       + " to the filter.");
    }

    addCaption (typeLabel, "Type", type.comboCaption());
    addComboBox (typeBox, *group.filterType, type.comboBox());

    addCaption (driveLabel, "Drive", drive.caption());
    addKnob (driveSlider, *group.drive, drive.knob(), {knobAccent, " dB"});

    addCaption (keyfollowLabel, "Keyfollow", keyfollow.caption());
    addToggle (keyfollowButton, *group.keyFollow, keyfollow.toggle(), icons::checkbox(), colours().toggleOn);

    addCaption (backwardLabel, "Backward", backward.caption());
    addToggle (backwardButton, *group.backward, backward.toggle(), icons::rightArrow(), colours().toggleOn);

    addCaption (cutoffLabel, "Cutoff", cutoff.caption());
    addKnob (cutoffSlider, *group.cutoff, cutoff.knob(), {knobAccent, " Hz", cutoffMidPoint});

    addCaption (resonanceLabel, "Resonance", resonance.caption());
    addKnob (resonanceSlider, *group.resonance, resonance.knob(), {knobAccent});

    addCaption (gainLabel, "Gain", gain.caption());
    addKnob (gainSlider, *group.gain, gain.knob(), {knobAccent, " dB"});

    addCaption (mixLabel, "Mix", mix.caption());
    addKnob (mixSlider, *group.mix, mix.knob(), {knobAccent});

    // The order of this list fixes the slot numbers: with five controls, gain is fourth, at index
    // 3, and owns slots 3 and 8; showGainControls depends on that.
    addSlots (owner.filterNeedsReload, slotTable (group.slots,
                                                  {{driveSlider, drive},
                                                   {cutoffSlider, cutoff},
                                                   {resonanceSlider, resonance},
                                                   {gainSlider, gain},
                                                   {mixSlider, mix}},
                                                  {" %", knobAccent}));

    startTicking();
}

FilterComponent::~FilterComponent() = default;

void FilterComponent::showGainControls()
{
    // With no item selected the index is -1, which matches no gain type, so gain is hidden.
    const int filterType = typeBox.getSelectedItemIndex();
    const bool usesGain = filterType == peakType || filterType == lowShelfType || filterType == highShelfType;

    gainLabel.setVisible (usesGain);
    gainSlider.setVisible (usesGain);
    // Hides the indicators of gain's two slots along with the knob; these indices must change if
    // the order of the slot list changes.
    getSlotBank()->indicator (3).setVisible (usesGain);
    getSlotBank()->indicator (8).setVisible (usesGain);
}

} // namespace ostrel

/*
 * Builds and runs the page shared by the three LFOs. The constructor lays out the face controls,
 * prepares the phase and amplitude call-out's widgets without parenting them, builds eight
 * modulation slots for four controls, and fixes the tick order. Frequency and rise each have a
 * free knob and a synced twin at the same place, and showLfoControls shows one of each pair
 * according to Sync. The twins share their control's slots, so syncSlotSource and slotHasSource
 * send those slots through syncDualSlotSource. The page index chooses the accent colour and the
 * processor flag that triggers a slot reload.
 */
#include "editor/lfos/LFOPage.h"

#include "editor/kit/ModulationSources.h"
#include "editor/kit/SlotTable.h"
#include "parameters/LFOParameters.h"
#include "processor/OstrelAudioProcessor.h"

namespace ostrel
{

namespace
{
struct PageIdentity
{
    int ownSource; // the LFO as a modulation source: its colour is the page's accent
    // A pointer to member, so one table row can name the processor field that the page polls for
    // reloads.
    int OstrelAudioProcessor::*reloadFlag;
};

// Entry k serves LFO k + 1; the constructor indexes this table by lfoIndex.
const std::array<PageIdentity, LFOPage::numPages> pageIdentities{{
    {9, &OstrelAudioProcessor::lfo1NeedsReload},
    {10, &OstrelAudioProcessor::lfo2NeedsReload},
    {11, &OstrelAudioProcessor::lfo3NeedsReload},
}};

const Column waveformColumn{16, 80};
const Column pulsewidthColumn{144, 80};
const Column frequencyColumn{208, 80};
const Column riseColumn{272, 80};
const Column levelColumn{336, 80};

// Page coordinates. The call-out, reset and sync buttons share y 156 and sit 22 apart.
const juce::Rectangle<int> powerBounds (36, 10, 20, 20);
const juce::Rectangle<int> phaseAmplitudeBounds (400, 156, 20, 20);
const juce::Rectangle<int> resetBounds (422, 156, 20, 20);
const juce::Rectangle<int> syncBounds (444, 156, 20, 20);

// The call-out's own layout, in its content's units.
const Column resetPointColumn{16, 16};
const Column amplitudeColumn{80, 16};
const juce::Rectangle<int> phaseAmplitudeArea (0, 0, 224, 112);

// Face knobs get wider value boxes than the call-out's reset-point knob.
constexpr int faceTextBoxWidth = 72;
constexpr int callOutTextBoxWidth = 64;
// Each skew mid point is the value at half travel: the free frequency knob reads 10 Hz at its
// centre, and the free rise knob reads 1000 ms.
constexpr double frequencyMidPoint = 10.0;
constexpr double riseMidPoint = 1000.0;

// The modulatable controls in the group's slot order; slot k is slot #1 of control k % 4
// for k < 4 and slot #2 otherwise.
constexpr int numControls = 4;
// Indices into the control list passed to slotTable. Level is control 3, but it has no twin, so it
// needs no name.
constexpr int pulsewidthControl = 0;
constexpr int frequencyControl = 1;
constexpr int riseControl = 2;

template <class SliderWithSlots>
std::array<int*, 2> sourceFieldsOf (SliderWithSlots& slider)
{
    return {&slider.assignedSource1, &slider.assignedSource2};
}

// Call-out captions are grey, unlike the face captions that addCaption sets up.
void callOutCaption (juce::Label& label, const juce::String& text)
{
    recipes::caption (label, text);
    label.setColour (juce::Label::textColourId, sharedColours::grey);
}
} // namespace

// Index 0 gives "LFO 1".
juce::String LFOPage::titleOf (int lfoIndex)
{
    return "LFO " + juce::String (lfoIndex + 1);
}

// The synced knob is bound to the same parameter as its free twin and placed at the same bounds.
// showLfoControls keeps only one of the pair visible.
template <class SyncedSlider>
void LFOPage::addSyncedKnob (SyncedSlider& knob, juce::AudioParameterFloat& parameter,
                             juce::Rectangle<int> bounds, juce::Colour accent)
{
    // A linear travel over which the note values are spread in equal steps, and no suffix: the
    // text box names a note.
    recipes::knob (knob, looks.slider (row()), colours(),
                   {parameter.range.start, parameter.range.end, recipes::knobInterval}, parameter.get(),
                   {accent, {}, {}, faceTextBoxWidth});
    bind (knob, parameter);
    addAndMakeVisible (knob);
    place (knob, bounds);
}

LFOPage::LFOPage (OstrelAudioProcessor& owner, LFOParameters& group, int lfoIndex)
    : ParameterPanel ({EditorRow::lower, width, false})
    , processor (owner)
    , parameters (group)
{
    // This is checked only in debug builds. A release build indexes pageIdentities unchecked.
    jassert (lfoIndex >= 0 && lfoIndex < numPages);
    const auto& identity = pageIdentities[(size_t) lfoIndex];
    // The accent is the LFO's own source colour; for example, index 1 uses sourceColours[10].
    const auto accent = sourceColours[(size_t) identity.ownSource];
    // No suffix and no skew, for the knobs whose values need neither.
    const recipes::KnobStyle plainKnob{accent, {}, {}, faceTextBoxWidth};

    addTitle (panelTitle, titleOf (lfoIndex));
    addPowerButton (powerButton, *group.power, powerBounds);

    addCaption (waveformLabel, "Waveform", waveformColumn.comboCaption());
    addComboBox (waveformBox, *group.waveform, waveformColumn.comboBox());

    addCaption (pulsewidthLabel, "Pulsewidth", pulsewidthColumn.caption());
    addKnob (pulsewidthSlider, *group.pulseWidth, pulsewidthColumn.knob(), plainKnob);

    addCaption (frequencyLabel, "Frequency", frequencyColumn.caption());
    addKnob (frequencySlider, *group.frequency, frequencyColumn.knob(),
             {accent, " Hz", frequencyMidPoint, faceTextBoxWidth});
    // This shares frequencySlider's bounds and parameter.
    addSyncedKnob (syncedFrequencySlider, *group.frequency, frequencyColumn.knob(), accent);

    addCaption (riseLabel, "Rise", riseColumn.caption());
    addKnob (riseSlider, *group.rise, riseColumn.knob(), {accent, " ms", riseMidPoint, faceTextBoxWidth});
    addSyncedKnob (syncedRiseSlider, *group.rise, riseColumn.knob(), accent);

    addCaption (levelLabel, "Level", levelColumn.caption());
    addKnob (levelSlider, *group.level, levelColumn.knob(), plainKnob);

    {
        // The images are temporaries, set in a scope of their own. The hover image shows the arrow
        // untinted.
        juce::DrawableImage normal, over;
        icons::upArrow().showIn (normal, sharedColours::grey);
        icons::upArrow().showIn (over, std::nullopt);
        phaseAmplitudeButton.setImages (&normal, &over);
        phaseAmplitudeButton.setTooltip (
            "Phase | Amplitude -> Specify the reset position and amplitude type.");
        phaseAmplitudeButton.addListener (this);
        addAndMakeVisible (phaseAmplitudeButton);
        place (phaseAmplitudeButton, phaseAmplitudeBounds);
    }

    // The call-out's widgets wear the dark looks; they join their content when it opens.
    const auto& callOutColours = rowColours (EditorRow::upper);
    callOutCaption (resetPointLabel, "Reset Point");
    // The call-out widgets are bound to their parameters here but get no parent;
    // showPhaseAmplitude adds them when the call-out opens.
    recipes::knob (resetPointSlider, looks.callOutSlider(), callOutColours,
                   {group.resetPoint->range.start, group.resetPoint->range.end, recipes::knobInterval},
                   group.resetPoint->get(), {accent, {}, {}, callOutTextBoxWidth});
    bind (resetPointSlider, *group.resetPoint);

    callOutCaption (amplitudeLabel, "Amplitude");
    recipes::comboBox (amplitudeBox, looks.callOutComboBox(), callOutColours,
                       group.amplitudeType->getAllValueStrings(), group.amplitudeType->getIndex());
    bind (amplitudeBox, *group.amplitudeType);

    // Each toggle's on tint comes from the page's own row colours, not from the call-out's.
    addToggle (resetButton, *group.reset, resetBounds, icons::reset(), colours().toggleOn,
               "Reset -> When on, the LFO phase is reset when the input signal exceeds the threshold.");
    addToggle (syncButton, *group.synchronize, syncBounds, icons::synchronize(), colours().toggleOn,
               "Sync -> When on, the LFO synchronizes with the BPM.");

    // The empty defaults give every slot a " %" suffix and no initial fill. The slot array must
    // hold eight entries, twice the four controls, which the template overload asserts.
    addSlots (owner.*identity.reloadFlag, slotTable (group.slots,
                                                     {{pulsewidthSlider, pulsewidthColumn},
                                                      {frequencySlider, frequencyColumn},
                                                      {riseSlider, riseColumn},
                                                      {levelSlider, levelColumn}},
                                                     {}));

    // Pulsewidth and level keep null twins, so their slots take the plain ParameterPanel path. In
    // the loop, k = 5 gives control 1's slot #2, which is syncedFrequencySlider.assignedSource2.
    std::array<std::array<int*, 2>, numControls> twins{};
    twins[frequencyControl] = sourceFieldsOf (syncedFrequencySlider);
    twins[riseControl] = sourceFieldsOf (syncedRiseSlider);
    for (size_t k = 0; k < syncedTwinFields.size(); ++k)
        syncedTwinFields[k] = twins[k % numControls][k / numControls];

    setTickOrder ({&powerButton, &waveformBox, &resetPointSlider, &riseSlider, &syncedRiseSlider,
                   &amplitudeBox, &pulsewidthSlider, &frequencySlider, &syncedFrequencySlider, &levelSlider,
                   &resetButton, &syncButton});
    startTicking();
}

LFOPage::~LFOPage()
{
    // The phase and amplitude call-out shows members of this page, which go before the call-outs
    // the panel holds would close by themselves.
    stopTimer();
    callOuts.closeAll();
}

//==============================================================================
void LFOPage::showLfoControls()
{
    // The pulsewidth caption, knob and both of its slot dots (slots 0 and 4) show only for the
    // pulse waveform.
    const bool pulse = parameters.waveform->getIndex() == pulseWaveform;
    pulsewidthLabel.setVisible (pulse);
    pulsewidthSlider.setVisible (pulse);
    getSlotBank()->indicator (pulsewidthControl).setVisible (pulse);
    getSlotBank()->indicator (pulsewidthControl + numControls).setVisible (pulse);

    // Sync chooses which knob of each frequency and rise pair is visible.
    const bool synced = parameters.synchronize->get();
    riseSlider.setVisible (!synced);
    syncedRiseSlider.setVisible (synced);
    frequencySlider.setVisible (!synced);
    syncedFrequencySlider.setVisible (synced);
}

int LFOPage::syncSlotSource (int slot)
{
    // Frequency's and rise's slots (1, 2, 5 and 6) have twin fields, so they take the dual path.
    if (syncedTwinFields[(size_t) slot] != nullptr)
        return syncDualSlotSource (slot);

    return ParameterPanel::syncSlotSource (slot);
}

// The two knobs' fields feed one parameter, and Sync decides which field writes it. For example,
// with Sync off, the slot loaded, the parameter at 3 and the free knob's field at 7: the synced
// field takes 3 and the parameter becomes 7. On the next tick the synced field takes 7. The return
// value is the index after this tick's write.
int LFOPage::syncDualSlotSource (int slot)
{
    auto& slots = *getSlotBank();
    auto& source = *slots.spec (slot).source;
    int& freeField = *slots.spec (slot).sourceField;
    int& syncedField = *syncedTwinFields[(size_t) slot];
    int& loaded = slots.slotLoaded[(size_t) slot];

    // The source as the last tick left it, before this one writes anything. The synced knob never
    // takes 0 (the index a state saved without the slot leaves); the free knob takes any index.
    const int previous = source.getIndex();
    const bool previousIsSet = previous >= 1 && previous <= SlotBank::noSource;

    if (!parameters.synchronize->get())
    {
        // The free knob is shown and masters the slot; the synced one follows a tick behind.
        if (loaded != 0)
        {
            if (previousIsSet)
                syncedField = previous;
            source = freeField;
        }
        else
        {
            freeField = previous;
            loaded = 1;
        }
    }
    else if (loaded != 0)
    {
        freeField = previous;
        source = syncedField;
    }
    else
    {
        if (previousIsSet)
            syncedField = previous;
        loaded = 1;
    }

    return source.getIndex();
}

bool LFOPage::slotHasSource (int slot)
{
    // Which knob's field masters a shared slot depends on Sync; its parameter holds the answer
    // for either.
    if (syncedTwinFields[(size_t) slot] != nullptr)
        return getSlotBank()->spec (slot).source->getIndex() != SlotBank::noSource;

    return ParameterPanel::slotHasSource (slot);
}

//==============================================================================
void LFOPage::otherButtonClicked (juce::Button& button)
{
    if (&button == &phaseAmplitudeButton)
        showPhaseAmplitude();
}

// Bounds are in the content's coordinates. The four widgets are reparented into the content on
// every opening, and the call-out is anchored at the arrow button.
void LFOPage::showPhaseAmplitude()
{
    resetPointLabel.setBounds (resetPointColumn.caption());
    resetPointSlider.setBounds (resetPointColumn.knob());
    amplitudeLabel.setBounds (amplitudeColumn.comboCaption());
    amplitudeBox.setBounds (amplitudeColumn.comboBox());
    phaseAmplitudeContent.setBounds (phaseAmplitudeArea);

    for (auto* widget : std::initializer_list<juce::Component*>{&resetPointLabel, &resetPointSlider,
                                                                &amplitudeLabel, &amplitudeBox})
        phaseAmplitudeContent.addAndMakeVisible (widget);

    callOuts.launch (phaseAmplitudeContent, phaseAmplitudeButton);
}

} // namespace ostrel

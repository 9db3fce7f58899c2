/*
 * Builds the noise oscillator's page column by column on the section grid, putting noise type on
 * the waveform column and filter type where the waveshaper stands, and registers cut-off, width,
 * pan and level as its modulatable controls in that order.
 */
#include "editor/oscillators/Oscillator4Component.h"

#include "processor/OstrelAudioProcessor.h"

namespace ostrel
{

namespace
{
juce::Colour noiseAccent()
{
    return oscillatorColours[3];
}

// The geometric middle of 20 Hz and 20 kHz: each half of the knob's travel spans five octaves.
constexpr double cutoffMidPoint = 632.455;
} // namespace

Oscillator4Component::Oscillator4Component (OstrelAudioProcessor& owner, Oscillator4Parameters& group)
    : OscillatorPage (noiseAccent())
    , processor (owner)
    , parameters (&group)
{
    addTitleAndPower (panelTitle, "Oscillator 4", powerButton, *group.power);
    addBoxColumn ({waveformCaption, waveformBox}, *group.noiseType, oscillatorColumns::waveform);
    addBoxColumn ({filterTypeCaption, filterTypeBox}, *group.filterType, oscillatorColumns::filterType);
    // Uses the style overload: grey accent, hertz suffix and the mid-point, with bare amounts, so
    // the cut-off's slot amounts carry no percent sign.
    addKnobColumn ({cutoffCaption, cutoffSlider}, *group.cutoff, oscillatorColumns::cutoff,
                   {noiseAccent(), " Hz", cutoffMidPoint}, bareAmounts);
    // Voices is an integer bar without slots; width is the modulated bar and the second control,
    // so with four controls its slots are 1 and 5.
    addBarColumn ({voicesCaption, voicesSlider}, *group.voices, oscillatorColumns::voices);
    addModulatedBarColumn ({widthCaption, widthSlider}, *group.width, oscillatorColumns::width);
    addKnobColumn ({panCaption, panSlider}, *group.pan, oscillatorColumns::pan);
    addKnobColumn ({levelCaption, levelSlider}, *group.level, oscillatorColumns::level);
    addModulationSlots (owner.oscillator4NeedsReload, group.slots, {{0, noiseAccent()}});
    startTicking();
}

Oscillator4Component::~Oscillator4Component() = default;

} // namespace ostrel

/*
 * Builds oscillator 3's page from the tone columns alone; the waveshaper, shape, modulator and
 * modulation columns stay empty, while the shared columns keep their places on the grid.
 */
#include "editor/oscillators/Oscillator3Component.h"

#include "processor/OstrelAudioProcessor.h"

namespace ostrel
{

namespace
{
const juce::Colour firstAmountFill (0xff8734f1);
} // namespace

Oscillator3Component::Oscillator3Component (OstrelAudioProcessor& owner, Oscillator3Parameters& group)
    : OscillatorPage (oscillatorColours[2])
    , processor (owner)
    , parameters (&group)
{
    addTitleAndPower (panelTitle, "Oscillator 3", powerButton, *group.power);
    addPitchColumns ({waveformCaption, waveformBox}, {transposeCaption, transposeSlider},
                     {phaseCaption, phaseSlider}, group);
    addUnisonAndOutputColumns ({voicesCaption, voicesSlider}, {randomizeCaption, randomizeSlider},
                               {widthCaption, widthSlider}, {detuneCaption, detuneSlider},
                               {panCaption, panSlider}, {levelCaption, levelSlider}, group);
    // Six modulatable controls (transpose, phase, width, detune, pan, level), so the group holds
    // twelve slots; the single look from slot 0 gives every amount knob the same first fill.
    addModulationSlots (owner.oscillator3NeedsReload, group.slots, {{0, firstAmountFill}});
    startTicking();
}

Oscillator3Component::~Oscillator3Component() = default;

} // namespace ostrel

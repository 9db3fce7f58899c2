/*
 * Lays out the shared page of oscillators 1 and 2 from its parameter group and a table: columns
 * left to right, then the modulation slots, then the tick.
 */
#include "editor/oscillators/MainOscillatorPage.h"

#include "parameters/MainOscillatorParameters.h"

namespace ostrel
{

MainOscillatorPage::MainOscillatorPage (OstrelAudioProcessor& owner, MainOscillatorParameters& group,
                                        int& pageReloadFlag, const Table& table)
    : OscillatorPage (table.accent)
    , processor (owner)
    , parameters (&group)
{
    addTitleAndPower (panelTitle, table.title, powerButton, *group.power);
    // These add calls fix the order of the modulatable controls (transpose, phase, shape,
    // modulation, width, detune, pan, level, eight in all), which must match the group's slot
    // pairs; moving a knob or bar call hands it another control's slots.
    addPitchColumns ({waveformLabel, waveformBox}, {transposeLabel, transposeSlider},
                     {phaseLabel, phaseSlider}, group);
    addBoxColumn ({waveshaperLabel, waveshaperBox}, *group.waveshaperType, oscillatorColumns::waveshaper);
    addKnobColumn ({shapeLabel, shapeSlider}, *group.shape, oscillatorColumns::shape);
    addBoxColumn ({modulatorLabel, modulatorBox}, *group.modulatorType, oscillatorColumns::modulator);
    addKnobColumn ({modulationLabel, modulationSlider}, *group.modulation, oscillatorColumns::modulation);
    addUnisonAndOutputColumns ({voicesLabel, voicesSlider}, {randomizeLabel, randomizeSlider},
                               {widthLabel, widthSlider}, {detuneLabel, detuneSlider}, {panLabel, panSlider},
                               {levelLabel, levelSlider}, group);
    // Must come after every column, since it counts the controls registered so far; with eight,
    // the group must hold sixteen slots.
    addModulationSlots (pageReloadFlag, group.slots, table.amountLooks);
    startTicking();
}

MainOscillatorPage::~MainOscillatorPage() = default;

} // namespace ostrel

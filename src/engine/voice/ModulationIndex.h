#pragma once

// The numbering that ties the modulation slots of the parameter groups to the voice. A source
// number is the index of a slot's source choice; a destination number is the place of a
// modulatable value in the voice's 64 modulation sums, group by group, and within a group in
// the order of that group's slot pairs (which for the LFOs is not their parameter order).

namespace ostrel
{

struct ModulationSource
{
    enum : int
    {
        none = 0,
        velocity = 1,
        aftertouch = 2,
        controller1 = 3,
        controller2 = 4,
        controller3 = 5,
        envelope1 = 6,
        envelope2 = 7,
        envelope3 = 8,
        lfo1 = 9,
        lfo2 = 10,
        lfo3 = 11,
        unassigned = 12
    };

    static constexpr int first = velocity;
    static constexpr int last = lfo3;
    static constexpr int count = last - first + 1;
};

struct ModulationDestination
{
    // First destination of each group.
    enum : int
    {
        oscillator1 = 0,
        oscillator2 = 8,
        oscillator3 = 16,
        oscillator4 = 22,
        filter = 26,
        envelope1 = 31,
        envelope2 = 38,
        envelope3 = 45,
        lfo1 = 52,
        lfo2 = 56,
        lfo3 = 60,
        count = 64
    };

    // Offsets within oscillators 1 and 2.
    enum MainOscillator : int
    {
        mainTranspose = 0,
        mainPhase,
        mainShape,
        mainModulation,
        mainWidth,
        mainDetune,
        mainPan,
        mainLevel,
        mainCount
    };

    // Offsets within oscillator 3.
    enum ThirdOscillator : int
    {
        thirdTranspose = 0,
        thirdPhase,
        thirdWidth,
        thirdDetune,
        thirdPan,
        thirdLevel,
        thirdCount
    };

    // Offsets within oscillator 4.
    enum NoiseOscillator : int
    {
        noiseCutoff = 0,
        noiseWidth,
        noisePan,
        noiseLevel,
        noiseCount
    };

    // Offsets within the filter.
    enum Filter : int
    {
        filterDrive = 0,
        filterCutoff,
        filterResonance,
        filterGain,
        filterMix,
        filterCount
    };

    // Offsets within each envelope.
    enum Envelope : int
    {
        envelopeDelay = 0,
        envelopeAttack,
        envelopeHold,
        envelopeDecay,
        envelopeSustain,
        envelopeRelease,
        envelopeLevel,
        envelopeCount
    };

    // Offsets within each LFO.
    enum Lfo : int
    {
        lfoPulseWidth = 0,
        lfoFrequency,
        lfoRise,
        lfoLevel,
        lfoCount
    };
};

// What one unit of a modulation sum means at its destination. A slot's amount runs from -100 to 100,
// so a full amount from a source at 1 moves a 0-to-1 control over its whole range, a cut-off over the
// 119.59 semitones from 20 Hz to 20 kHz, a drive over 50 dB and a filter gain over 24 dB.
struct ModulationScale
{
    static constexpr float unitRange = 0.01f;
    static constexpr float cutoffSemitones = 1.195894f;
    static constexpr float driveDecibels = 0.5f;
    static constexpr float gainDecibels = 0.24f;
    static constexpr float riseMilliseconds = 100.0f;
    // Transposes, envelope times (ms) and LFO frequencies (Hz) take the sum as it is.
};

} // namespace ostrel

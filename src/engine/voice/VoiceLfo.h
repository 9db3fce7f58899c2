#pragma once

// One of the voice's three LFOs. The three are the same code, told apart by their parameter
// group, first modulation destination, source number and by which envelope-1 state releases a
// pending phase reset: LFO 1 resets once envelope 1 has left its delay, LFOs 2 and 3 only while
// it is in its attack. A synchronised LFO reads the host tempo at every sample, so a tempo change
// bends its period at once. Its settings hold for the render call, like every setting of the voice;
// the phase and rise increments are made again only when their inputs change. An input that no slot
// feeds this call (most of them, most of the time) is clamped once per call instead of per sample,
// and a free-running LFO whose frequency and rise no slot feeds makes its increments once per call.
// The usual case, a free-running sine whose fade-in is over and that waits for no reset, is picked
// in prepareBlock and takes a step of its own with no shape, rise or reset in it.

#include "engine/dsp/EnvelopeGenerator.h"
#include "engine/dsp/WaveformGenerator.h"
#include "engine/voice/CachedIncrement.h"
#include "engine/voice/ModulationMatrix.h"

namespace ostrel
{

class LFOParameters;

class VoiceLfo
{
public:
    VoiceLfo (const LFOParameters& parameters, int firstDestination, int sourceNumber,
              bool resetsOnlyInAttack) noexcept;

    /** Per render call, after the matrix read its slots: reads the LFO's settings and works out the
        inputs that hold for the call; unipolarAmplitudeIndex is the amplitude-type index that means
        "0 to 1" (found once by its text); sampleRate is the rate process() is given in this call, and
        matrix the one it adds into. */
    void prepareBlock (int unipolarAmplitudeIndex, const ModulationMatrix& matrix,
                       double sampleRate) noexcept;

    /** A retriggering note: fade in from 0 and jump to the reset point when envelope 1 allows. */
    void trigger() noexcept;
    /** A note stop drops a reset that has not happened yet. */
    void cancelReset() noexcept { resetPending = false; }

    /** This sample's value, -1 to 1, added into the matrix as the LFO's source; 0 while off. */
    float process (ModulationMatrix& matrix, EnvelopeGenerator::State envelope1State, double sampleRate,
                   float tempo) noexcept;

    /** End of every sample, on or off: a phase past 2 pi loses 2 pi once. */
    void wrapPhase() noexcept
    {
        if (phase > waveform::twoPi)
            phase -= waveform::twoPi;
    }

    float getPhase() const noexcept { return phase; }
    float getRiseRamp() const noexcept { return riseRamp; }
    bool isResetPending() const noexcept { return resetPending; }

private:
    // The parameters' values for the render call.
    struct Settings
    {
        bool on = false;
        int shape = 0;
        float pulseWidth = 0.0f;
        float frequency = 0.0f;
        float level = 0.0f;
        float resetPoint = 0.0f;
        float rise = 0.0f;
        bool synchronize = false;
        bool reset = false;
    };

    // The four modulated inputs, clamped. Those that hold for the call are worked out once in
    // prepareBlock; the others each sample.
    struct Inputs
    {
        float frequency = 0.0f;
        float rise = 0.0f;
        float pulseWidth = 0.0f;
        float level = 0.0f;
    };

    // Which inputs a slot feeds this call (or whose sum carries a value over): taken per sample.
    struct LiveInputs
    {
        bool frequency = false;
        bool rise = false;
        bool pulseWidth = false;
        bool level = false;
    };

    // How process() steps this call: any setting at all, or a free-running sine with its fade-in
    // over and no reset waiting, whose frequency holds or follows its slots.
    enum class Step
    {
        any,
        steadySine,
        movingSine
    };

    Step pickStep() const noexcept;
    float processAny (ModulationMatrix& matrix, EnvelopeGenerator::State envelope1State, double sampleRate,
                      float tempo) noexcept;
    template <bool movingFrequency>
    [[gnu::always_inline]] inline float processSine (ModulationMatrix& matrix, double sampleRate) noexcept;

    bool envelopeAllowsReset (EnvelopeGenerator::State envelope1State) const noexcept;
    // Inlined into process(), whose live-input path they are: as calls they cost more than they do.
    [[gnu::always_inline]] inline void takeLiveInputs (ModulationMatrix& matrix,
                                                       Inputs& inputs) const noexcept;
    [[gnu::always_inline]] inline double makePhaseStep (float frequency, float tempo,
                                                        double sampleRate) noexcept;
    [[gnu::always_inline]] inline double makeRiseStep (float rise, float tempo, double sampleRate) noexcept;

    const LFOParameters& parameters;
    const int firstDestination;
    const int sourceNumber;
    const bool resetsOnlyInAttack;

    Settings settings;
    ModulationMatrix::Feed feed; // this LFO's entries in the matrix, for the call
    Inputs steadyInputs;
    LiveInputs live;
    bool anyLiveInput = false;
    // True when the increment holds for the call; then it is the steady one below.
    bool phaseStepSteady = false, riseStepSteady = false;
    double steadyPhaseStep = 0.0, steadyRiseStep = 0.0;
    CachedIncrement phaseIncrement, riseIncrement;
    // The sine step's own increment for a moving frequency: a free-running one depends on nothing
    // else within the call. The bits of 0 stand for none, as no frequency input is 0.
    std::uint32_t sineFrequencyBits = 0;
    double sinePhaseStep = 0.0;
    bool unipolar = false;
    Step step = Step::any;
    bool resetPending = false;
    float riseRamp = 0.0f;
    float phase = 0.0f;
};

} // namespace ostrel

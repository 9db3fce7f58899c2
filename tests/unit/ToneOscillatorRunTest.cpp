/*
 * Checks that renderRun, which renders a stretch of samples from an interleaved array of control
 * values, gives exactly the bits of rendering the same samples one at a time with setControl,
 * renderMovingSample or renderSteadySample, and wrapPhases. Two oscillators get the same settings,
 * note, seed and steady controls. One is driven sample by sample; the other is driven by two
 * renderRun calls, the first adding into a prefilled buffer and the second overwriting it. After
 * the runs the test compares every output sample, the stored output, the glide state, the unison
 * phases and one further steady sample.
 */
#include "engine/voice/ToneOscillator.h"

#include "support/FloatBits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace ostrel
{
namespace
{
using C = ToneOscillator::Controls;

constexpr double renderRate = 96000.0;
constexpr int runSamples = 75; // more than two of the run's chunks, the last one short

struct Case
{
    const char* name;
    int waveform;
    int unisonVoices;
    // Controls given a new value each sample; the rest hold the steady values passed to
    // prepareControls.
    std::vector<float C::*> moving;
    // A value above zero switches glide on and is also the glide time passed to startNote.
    float glideMs = 0.0f;
    int waveshaperType = 0;
};

// The value of a moving control at sample i: a sweep that crosses the stage's clamps.
float sweep (float C::*field, int i)
{
    // t runs from 0 at the first sample to 74/75 at the last.
    const float t = (float) i / (float) runSamples;
    // Transpose sweeps from -80 up to about 77.9 semitones.
    if (field == &C::transpose)
        return -80.0f + 160.0f * t;
    // Every other control sweeps from -0.2 up to about 1.18.
    return -0.2f + 1.4f * t;
}

TEST (ToneOscillatorRunTest, RunsGiveTheBitsOfTheSampleBySampleRender)
{
    // Waveform numbers follow the case names (0 sine, 1 triangle, 2 sawtooth, 3 square), and voice
    // counts run from 1 to 64; the first case moves nothing, so it takes the steady path.
    const Case cases[] = {
        {"steady sawtooth, 8 voices", 2, 8, {}},
        {"transpose, sawtooth, 8 voices", 2, 8, {&C::transpose, &C::pan}},
        {"detune, sine, 5 voices", 0, 5, {&C::detune}},
        {"level, sine, 8 voices", 0, 8, {&C::level}},
        {"phase and width, triangle, 3 voices", 1, 3, {&C::phase, &C::width}},
        {"detune and transpose, square, 13 voices", 3, 13, {&C::detune, &C::transpose, &C::level}},
        {"all, sawtooth, 64 voices",
         2,
         64,
         {&C::transpose, &C::phase, &C::width, &C::detune, &C::pan, &C::level}},
        {"glide, sawtooth, 8 voices", 2, 8, {&C::transpose}, 20.0f},
        {"shaped, sine, 4 voices", 0, 4, {&C::shape, &C::detune}, 0.0f, 1},
        {"single voice, sawtooth", 2, 1, {&C::transpose}},
    };

    for (const auto& c : cases)
    {
        ToneOscillator::BlockSettings settings;
        settings.waveform = c.waveform;
        settings.unisonVoices = c.unisonVoices;
        settings.waveshaperType = c.waveshaperType;
        settings.glide = c.glideMs > 0.0f;
        settings.detuneRange = 0.7f;
        settings.voicingTranspose = 0.5f;
        settings.sampleRate = renderRate;

        ToneOscillator bySample (0), byRun (0);
        for (auto* o : {&bySample, &byRun})
        {
            // A fresh engine with the same seed for each oscillator makes both draw the same phase
            // offsets.
            std::mt19937 engine (7);
            o->prepareBlock (settings);
            // Radians per sample for 220 Hz at the render rate.
            o->startNote ((float) (2.0 * M_PI * 220.0 / renderRate), c.glideMs);
            o->drawRandomPhaseOffsets (1.0f, c.unisonVoices, engine);
        }

        C steady;
        steady.detune = 0.3f;
        steady.width = 0.5f;
        steady.pan = 0.4f;
        steady.phase = 0.6f; // with offsets near a cycle, some phases pass 1 and take the floor
        // One bit per moving control tells prepareControls which fields will be set per sample.
        unsigned movingBits = 0u;
        for (auto field : c.moving)
            movingBits |= ToneOscillator::controlBit (field);
        for (auto* o : {&bySample, &byRun})
            o->prepareControls (steady, movingBits);

        // Two runs, the first one's sums started and the second's not, as the routing sums go.
        const int numFields = (int) c.moving.size();
        // Sample-major layout with numFields values per sample, in the order of c.moving; the max
        // keeps the buffer non-empty when nothing moves.
        std::vector<float> values ((size_t) (2 * runSamples * std::max (numFields, 1)));
        for (int i = 0; i < 2 * runSamples; ++i)
            for (int k = 0; k < numFields; ++k)
                values[(size_t) (i * numFields + k)] = sweep (c.moving[(size_t) k], i % runSamples);

        std::vector<StereoSample> expected (2 * runSamples), actual (2 * runSamples);
        for (int i = 0; i < 2 * runSamples; ++i)
        {
            // Both buffers start from the same nonzero pattern, so a run that adds must add onto
            // exactly these values.
            expected[(size_t) i] = actual[(size_t) i] = {0.125f * (float) i, -0.25f};
            for (int k = 0; k < numFields; ++k)
                bySample.setControl (c.moving[(size_t) k], values[(size_t) (i * numFields + k)]);
            const auto pair =
                numFields > 0 ? bySample.renderMovingSample (0.3f) : bySample.renderSteadySample (0.3f);
            // The first run adds to the prefill and the second replaces it, matching the true and
            // false flags of the two renderRun calls.
            expected[(size_t) i] = (i < runSamples ? expected[(size_t) i] : StereoSample{}) + pair;
            // The run must wrap its phases the same way between samples for the bits to agree.
            bySample.wrapPhases();
        }
        byRun.renderRun (c.moving.data(), numFields, values.data(), 0.3f, actual.data(), true, runSamples);
        // The second run reads its values from where the first run's end, numFields times
        // runSamples in.
        byRun.renderRun (c.moving.data(), numFields, values.data() + runSamples * numFields, 0.3f,
                         actual.data() + runSamples, false, runSamples);

        for (int i = 0; i < 2 * runSamples; ++i)
        {
            // Bit patterns rather than float equality, so even a different zero sign or NaN would
            // fail.
            ASSERT_EQ (bitsOf (actual[(size_t) i].left), bitsOf (expected[(size_t) i].left))
                << c.name << " sample " << i;
            ASSERT_EQ (bitsOf (actual[(size_t) i].right), bitsOf (expected[(size_t) i].right))
                << c.name << " sample " << i;
        }
        // The stored output, which other oscillators read as their modulation source.
        EXPECT_EQ (bitsOf (byRun.getOutput()), bitsOf (bySample.getOutput())) << c.name;
        // The glide state, which the next block starts from if glide is switched on.
        EXPECT_EQ (bitsOf (byRun.getGlideIncrement()), bitsOf (bySample.getGlideIncrement())) << c.name;
        EXPECT_EQ (bitsOf (byRun.getGlideTarget()), bitsOf (bySample.getGlideTarget())) << c.name;
        // Only the voices in use are compared.
        for (int v = 0; v < c.unisonVoices; ++v)
            ASSERT_EQ (bitsOf (byRun.getUnisonPhase (v)), bitsOf (bySample.getUnisonPhase (v)))
                << c.name << " voice " << v;

        // What follows a run sample by sample carries on from where the run left.
        for (auto* o : {&bySample, &byRun})
        {
            // One steady sample from each oscillator, written into slot 0 of the used buffers for
            // the check below.
            const auto pair = o->renderSteadySample (0.3f);
            o->wrapPhases();
            (o == &bySample ? expected[0] : actual[0]) = pair;
        }
        EXPECT_EQ (bitsOf (actual[0].left), bitsOf (expected[0].left)) << c.name;
        EXPECT_EQ (bitsOf (actual[0].right), bitsOf (expected[0].right)) << c.name;
    }
}

} // namespace
} // namespace ostrel

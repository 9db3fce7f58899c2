/*
 * Tests a single VoiceFilter: each type's gain at the cutoff, the Butterworth shape of the
 * low-passes, key follow with clamping, and how controls are converted. It also covers drive and
 * mix, the backward clipper order, comb lines, recovery from non-finite state, state kept across
 * type switches, routing, extreme settings, a bit-exact match to a reference model, and
 * allocation-free rendering. block builds the per-block settings, at builds controls for a cutoff
 * note, impulseResponse records the left channel's response, and magnitude measures that response
 * at one frequency.
 */
#include "engine/voice/VoiceFilter.h"
#include "engine/dsp/SoftClip.h"
#include "support/AllocationCounter.h"
#include "support/FrequencyResponse.h"
#include "support/SignalMeasures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace ostrel
{
namespace
{

constexpr double renderRate = 96000.0;
// Whole octaves from 440 Hz, where the fast exponential is exact: 880 Hz is note 81.
constexpr float note880 = 81.0f;
// Used where only the clipper and mix should act on the signal.
constexpr int passThroughType = 14;

VoiceFilter::BlockSettings block (int type, bool backward = false, bool keyFollow = false,
                                  double rate = renderRate)
{
    VoiceFilter::BlockSettings b;
    b.filterType = type;
    b.backward = backward;
    b.keyFollow = keyFollow;
    b.sampleRate = rate;
    return b;
}

// Drive and mix keep their defaults.
VoiceFilter::Controls at (float cutoffNote, float resonance = 0.0f, float gainDb = 0.0f)
{
    VoiceFilter::Controls c;
    c.cutoffNote = cutoffNote;
    c.resonance = resonance;
    c.gain = gainDb;
    return c;
}

// The stage's impulse response, scaled back to unit input. The impulse stays below
// the clipper's knee, so at drive 0 dB the clipper passes it unchanged.
std::vector<float> impulseResponse (VoiceFilter& filter, const VoiceFilter::Controls& controls,
                                    size_t length = 1 << 15, std::vector<float>* right = nullptr)
{
    constexpr float impulse = 0.5f;
    std::vector<float> response;
    for (size_t n = 0; n < length; ++n)
    {
        const auto out = filter.renderSample ({n == 0 ? impulse : 0.0f, 0.0f}, controls);
        // Dividing by the impulse scales the response back to unit input.
        response.push_back (out.left / impulse);
        if (right != nullptr)
            right->push_back (out.right);
    }
    return response;
}

double magnitude (const std::vector<float>& response, double hz)
{
    return test::magnitudeAt (response, hz, renderRate);
}

TEST (VoiceFilterTest, TheStageMeetsEachTypesResponseAtTheCutoff)
{
    struct Case
    {
        int type;
        float gainDb;
        double expected, tolerance;
    };
    // sqrt(0.5) is the −3 dB point expected at a cutoff.
    const Case cases[] = {
        {0, 0.0f, std::sqrt (0.5), 0.002}, // LP 12dB
        {1, 0.0f, std::sqrt (0.5), 0.002}, // LP 24dB, fourth-order Butterworth
        {4, 0.0f, std::sqrt (0.5), 0.002}, // HP 12dB
        {5, 0.0f, std::sqrt (0.5), 0.002}, // HP 24dB
        {2, 0.0f, std::sqrt (0.5), 0.002}, // BP 12dB: the band value's gain is Q12
        {6, 0.0f, 0.0, 0.002},             // Notch 12dB
        {9, 0.0f, 1.0, 0.002},             // Allpass 12dB
        {8, 24.0f, 15.85, 0.3},            // Peak 12dB at +24 dB: A^2
        {8, 0.0f, 1.0, 1e-6},              // Peak at 0 dB passes unchanged
    };

    for (const auto& c : cases)
    {
        VoiceFilter filter;
        filter.prepareBlock (block (c.type));
        const auto response = impulseResponse (filter, at (note880, 0.0f, c.gainDb));
        EXPECT_NEAR (magnitude (response, 880.0), c.expected, c.tolerance) << "type " << c.type;
    }
}

TEST (VoiceFilterTest, LowPassesAreButterworthOfTheirOrder)
{
    for (int type : {0, 1})
    {
        VoiceFilter filter;
        filter.prepareBlock (block (type));
        const auto response = impulseResponse (filter, at (note880));
        // The 12 dB low-pass is second order and the 24 dB one is fourth order.
        const double order = type == 0 ? 2.0 : 4.0;
        // |H|^2 = 1 / (1 + (f / fc)^2n) in the warped frequency.
        const auto warp = [] (double f) { return std::tan (M_PI * f / renderRate); };
        for (double f : {220.0, 1760.0, 7040.0})
        {
            // For example, for the second-order filter one octave up, at 1760 Hz, the expected
            // value is about 1 / sqrt(1 + 2^4) ≈ 0.24, slightly less because of the warp.
            const double expected = 1.0 / std::sqrt (1.0 + std::pow (warp (f) / warp (880.0), 2.0 * order));
            EXPECT_NEAR (magnitude (response, f), expected, 0.002) << type << " at " << f;
        }
    }
}

TEST (VoiceFilterTest, KeyFollowScalesTheCutoffBeforeTheClamp)
{
    // An octave above note 48 doubles the cut-off.
    auto filter = VoiceFilter();
    filter.prepareBlock (block (0, false, true));
    // A key-follow ratio of 2 doubles the cutoff.
    filter.startNote (2.0f);
    const auto response = impulseResponse (filter, at (note880));
    EXPECT_NEAR (magnitude (response, 1760.0), std::sqrt (0.5), 0.002);

    EXPECT_EQ (VoiceFilter::derive (at (note880), true, 2.0f).cutoff, 1760.0f);
    EXPECT_EQ (VoiceFilter::derive (at (note880), false, 2.0f).cutoff, 880.0f);
    // Note 135.0762 is 20000 Hz; × 4 would be 80000, clamped down to 20000.
    EXPECT_EQ (VoiceFilter::derive (at (135.0762f), true, 4.0f).cutoff, 20000.0f);
    // The note is 119.5894 semitones, about 9.966 octaves, below 20000 Hz, which is 20 Hz. × 0.25
    // gives 5 Hz, clamped up to 20.
    EXPECT_EQ (VoiceFilter::derive (at (135.0762f - 119.5894f), true, 0.25f).cutoff, 20.0f);
}

TEST (VoiceFilterTest, ControlsConvertAndClamp)
{
    struct Case
    {
        VoiceFilter::Controls controls;
        VoiceFilter::Derived expected;
    };
    const auto controls = [] (float drive, float resonance, float gain, float mix)
    {
        VoiceFilter::Controls c;
        c.drive = drive;
        c.resonance = resonance;
        c.gain = gain;
        c.mix = mix;
        return c;
    };
    const auto derived = [] (float mix, float driveGain, float q, float feedback, float gainDb)
    {
        VoiceFilter::Derived d;
        d.mix = mix;
        d.driveGain = driveGain;
        d.q = q;
        d.combFeedback = feedback;
        d.gainDb = gainDb;
        return d;
    };
    // The mix clamps to 0 to 1, the gain to ±24 dB and Q to 1 to 100. The comb feedback rises to
    // 0.99 at resonance 1.
    const Case cases[] = {
        {controls (0.0f, 0.0f, 0.0f, 1.0f), derived (1.0f, 1.0f, 1.0f, 0.0f, 0.0f)},
        {controls (50.0f, 1.0f, 24.0f, 0.5f), derived (0.5f, 313.11f, 99.86f, 0.99f, 24.0f)},
        // Modulation past the ranges: the drive stops at 50 dB of gain, Q at 100.
        {controls (80.0f, 1.5f, 40.0f, 2.0f), derived (1.0f, 316.22775f, 100.0f, 0.99f, 24.0f)},
        // The drive never attenuates.
        {controls (-30.0f, -1.0f, -40.0f, -1.0f), derived (0.0f, 1.0f, 1.0f, 0.0f, -24.0f)},
    };

    for (const auto& c : cases)
    {
        const auto d = VoiceFilter::derive (c.controls, false, 1.0f);
        EXPECT_EQ (d.mix, c.expected.mix);
        EXPECT_NEAR (d.driveGain, c.expected.driveGain, 0.01f) << c.controls.drive;
        EXPECT_NEAR (d.q, c.expected.q, 0.01f) << c.controls.resonance;
        // q12 is Q / sqrt(2). 0.5411961 is the lower section Q of a fourth-order Butterworth.
        EXPECT_EQ (d.q12, d.q * 0.70710677f);
        EXPECT_EQ (d.q24, d.q * 0.5411961f);
        EXPECT_FLOAT_EQ (d.combFeedback, c.expected.combFeedback);
        EXPECT_EQ (d.gainDb, c.expected.gainDb);
    }
}

TEST (VoiceFilterTest, DriveClipsTheInputAndMixBlendsInTheCleanSignal)
{
    struct Case
    {
        float input, driveDb, mix;
        float expected;
    };
    // 0.9166667 is 11/12. In the mix case, 0.5 × 10 (20 dB) clips to 1.
    const Case cases[] = {
        {1.0f, 0.0f, 1.0f, 0.9166667f},                             // the clipper acts even without drive
        {0.5f, 0.0f, 1.0f, 0.5f},                                   // below its knee it passes
        {0.005f, 50.0f, 1.0f, 1.0f},                                // 50 dB of drive reaches the flat part
        {-0.005f, 50.0f, 1.0f, -1.0f},  {0.5f, 20.0f, 0.5f, 0.75f}, // (1 - 0.5) x 0.5 + 0.5
        {0.5f, 20.0f, 0.0f, 0.5f},                                  // mix 0 is the dry input
    };

    for (const auto& c : cases)
    {
        VoiceFilter filter;
        filter.prepareBlock (block (passThroughType));
        auto controls = at (note880);
        controls.drive = c.driveDb;
        controls.mix = c.mix;
        // The right input is negated and so is its expected output, which checks that the clipper
        // is odd.
        const auto out = filter.renderSample ({c.input, -c.input}, controls);
        EXPECT_FLOAT_EQ (out.left, c.expected) << c.input << " " << c.driveDb << " " << c.mix;
        EXPECT_FLOAT_EQ (out.right, -c.expected) << c.input << " " << c.driveDb << " " << c.mix;
    }
}

TEST (VoiceFilterTest, MixZeroGivesTheDryInputForEveryTypeAndOrder)
{
    std::mt19937 random (1);
    std::uniform_real_distribution<float> signal (-2.0f, 2.0f);

    // The output is (wet − dry) × mix + dry, so mix 0 leaves exactly the dry input while the wet
    // signal stays finite. High drive, resonance and gain do not change this.
    for (int type = 0; type < 14; ++type)
    {
        for (bool backward : {false, true})
        {
            VoiceFilter filter;
            filter.prepareBlock (block (type, backward));
            auto controls = at (note880, 0.9f, 12.0f);
            controls.drive = 30.0f;
            controls.mix = 0.0f;
            for (int n = 0; n < 500; ++n)
            {
                const StereoSample in{signal (random), signal (random)};
                const auto out = filter.renderSample (in, controls);
                ASSERT_EQ (out.left, in.left) << type << " " << backward;
                ASSERT_EQ (out.right, in.right) << type << " " << backward;
            }
        }
    }
}

TEST (VoiceFilterTest, BackwardPutsTheClipperAfterTheFilter)
{
    // A peak of +24 dB lifts a 0.1 sine at its centre to about 1.585; forward, the
    // clipper sees only 0.1 and passes it, backward it flattens the lifted sine to 1.
    struct Case
    {
        bool backward;
        float expectedPeak, tolerance;
    };
    for (const auto& c : {Case{false, 1.585f, 0.02f}, Case{true, 1.0f, 1e-6f}})
    {
        VoiceFilter filter;
        filter.prepareBlock (block (8, c.backward));
        std::vector<float> out;
        // Only the second half of the signal is kept, so the filter has settled before measuring.
        for (int n = 0; n < 48000; ++n)
        {
            const auto x = 0.1f * (float) std::sin (2.0 * M_PI * 880.0 * n / renderRate);
            const auto s = filter.renderSample ({x, x}, at (note880, 0.0f, 24.0f));
            if (n >= 24000)
                out.push_back (s.left);
        }
        EXPECT_NEAR (test::peak (out), c.expectedPeak, c.tolerance) << c.backward;
    }
}

TEST (VoiceFilterTest, CombsRingAtTheCutoffOrItsOddHalfMultiplesInTheirOwnChannel)
{
    struct Case
    {
        int type;
        double peakHz, dipHz;
    };
    // Resonance 1 gives the comb feedback 0.99.
    for (const auto& c : {Case{12, 880.0, 440.0}, Case{13, 440.0, 880.0}})
    {
        VoiceFilter filter;
        filter.prepareBlock (block (c.type));
        std::vector<float> right;
        // 2^17 samples give the slowly decaying ring at feedback 0.99 room to fade.
        const auto response = impulseResponse (filter, at (note880, 1.0f), 1 << 17, &right);

        EXPECT_GT (magnitude (response, c.peakHz), 50.0) << c.type;
        EXPECT_LT (magnitude (response, c.dipHz), 1.0) << c.type;
        // Each channel has a line of its own: the silent right channel stays silent.
        EXPECT_EQ (test::peak (right), 0.0f) << c.type;
    }
}

TEST (VoiceFilterTest, EachCombLineHoldsOneChannelCoveringTwentyHertzAtEveryRate)
{
    const VoiceFilter filter;
    for (int c = 0; c < VoiceFilter::numChannels; ++c)
    {
        EXPECT_EQ (filter.getCombLine (c).buffer.getNumChannels(), 1);
        // Every channel's comb line has the same length.
        EXPECT_EQ (filter.getCombLine (c).getLength(), 97241);
    }
}

TEST (VoiceFilterTest, ANonFiniteFilterStateIsResetInsteadOfSilencingTheVoice)
{
    // Backward lets a non-number reach the filter unclipped.
    for (int type : {0, 1, 8, 12})
    {
        VoiceFilter poisoned, fresh;
        poisoned.prepareBlock (block (type, true));
        fresh.prepareBlock (block (type, true));
        const auto controls = at (note880, 0.5f, 6.0f);

        // NaN on the left and infinity on the right go in once. From the next sample on, the
        // output must equal that of a fresh filter.
        poisoned.renderSample (
            {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}, controls);

        for (int n = 0; n < 4000; ++n)
        {
            const auto x = 0.3f * (float) std::sin (2.0 * M_PI * 500.0 * n / renderRate);
            const auto a = poisoned.renderSample ({x, x}, controls);
            const auto b = fresh.renderSample ({x, x}, controls);
            ASSERT_TRUE (std::isfinite (a.left) && std::isfinite (a.right)) << type << " @" << n;
            ASSERT_EQ (a.left, b.left) << type << " @" << n;
            ASSERT_EQ (a.right, b.right) << type << " @" << n;
        }
    }
}

TEST (VoiceFilterTest, SwitchingBetweenSectionTypesContinuesFromTheSharedState)
{
    // A low-pass settled on a constant input holds it in its state; a high-pass that
    // takes over that state sees no step, where a fresh one would pass the step at once.
    VoiceFilter switched, fresh;
    switched.prepareBlock (block (0));
    for (int n = 0; n < 20000; ++n)
        switched.renderSample ({0.5f, 0.5f}, at (note880));

    // prepareBlock with a new type keeps the section state instead of clearing it.
    switched.prepareBlock (block (4));
    fresh.prepareBlock (block (4));
    EXPECT_NEAR (switched.renderSample ({0.5f, 0.5f}, at (note880)).left, 0.0f, 1e-4f);
    EXPECT_NEAR (fresh.renderSample ({0.5f, 0.5f}, at (note880)).left, 0.5f, 0.02f);
}

TEST (VoiceFilterTest, RoutingSplitsTheOscillatorsByTheirSwitches)
{
    VoiceFilter filter;
    auto settings = block (0);
    // Oscillators 1 and 3 go into the filter (1 + 4 = 5, 10 + 40 = 50); 2 and 4 bypass it (2 + 8 =
    // 10, 20 + 80 = 100).
    settings.routeToFilter = {true, false, true, false};
    filter.prepareBlock (settings);

    const auto routed = filter.route ({StereoSample{1.0f, 10.0f}, StereoSample{2.0f, 20.0f},
                                       StereoSample{4.0f, 40.0f}, StereoSample{8.0f, 80.0f}});
    EXPECT_EQ (routed.filterInput.left, 5.0f);
    EXPECT_EQ (routed.filterInput.right, 50.0f);
    EXPECT_EQ (routed.filterBypass.left, 10.0f);
    EXPECT_EQ (routed.filterBypass.right, 100.0f);
}

TEST (VoiceFilterTest, ExtremeSettingsStayFinite)
{
    std::mt19937 random (2);
    // Every range goes well past the normal control ranges.
    std::uniform_real_distribution<float> drive (-100.0f, 200.0f), note (-200.0f, 300.0f),
        resonance (-2.0f, 3.0f), gain (-100.0f, 100.0f), mix (-1.0f, 2.0f), signal (-10.0f, 10.0f);
    const double rates[] = {40000.0, 88200.0, 192000.0};

    for (int round = 0; round < 45; ++round)
    {
        VoiceFilter filter;
        // The rounds cover all types 0 to 14, backward on odd rounds, key follow on every third
        // round, and three sample rates.
        filter.prepareBlock (block (round % 15, round % 2 == 1, round % 3 == 0, rates[round % 3]));
        // The key-follow ratios are extremes at both ends.
        filter.startNote (round % 4 == 0 ? 1024.0f : 0.01f);
        VoiceFilter::Controls controls{drive (random), note (random), resonance (random), gain (random),
                                       mix (random)};
        for (int n = 0; n < 3000; ++n)
        {
            if (n % 500 == 0)
                controls = {drive (random), note (random), resonance (random), gain (random), mix (random)};
            const auto s = filter.renderSample ({signal (random), signal (random)}, controls);
            ASSERT_TRUE (std::isfinite (s.left) && std::isfinite (s.right)) << round << " @" << n;
        }
    }
}

TEST (VoiceFilterTest, ControlsMovingOneAtATimeGiveTheBitsOfAFullDerivationEverySample)
{
    // The stage converts only the controls that moved; a model that derives everything afresh
    // every sample, one scalar channel at a time, must give the same bits.
    struct Model
    {
        // The reference model keeps its own per-channel state for both sections and the comb
        // lines.
        std::array<StateVariableSection, 2> first, second;
        std::array<CombDelayLine, 2> combs;
    };

    using Controls = VoiceFilter::Controls;
    using Range = std::uniform_real_distribution<float>;
    struct Moving
    {
        // A pointer to the control field that a Moving entry changes.
        float Controls::*control;
        Range range;
    };
    Moving moving[] = {{&Controls::drive, Range (-10.0f, 40.0f)},
                       {&Controls::cutoffNote, Range (20.0f, 130.0f)},
                       {&Controls::resonance, Range (-0.2f, 1.2f)},
                       {&Controls::gain, Range (-30.0f, 30.0f)},
                       {&Controls::mix, Range (-0.2f, 1.2f)}};
    constexpr int numMoving = (int) std::size (moving);
    Range signal (-1.5f, 1.5f);
    std::mt19937 random (4);

    for (int type : {1, 2, 8, 10, 11, 13})
    {
        // The peak runs backward, the clipper after the filter.
        const bool backward = type == 8;
        VoiceFilter filter;
        filter.prepareBlock (block (type, backward, true));
        filter.startNote (1.5f);
        Model model;
        for (auto& comb : model.combs)
            comb.prepare (CombDelayLine::voicePreparationRate, 1);

        Controls controls{6.0f, 90.0f, 0.4f, 3.0f, 0.8f};
        for (int n = 0; n < 3000; ++n)
        {
            // One control per sample, and every so often a sample on which nothing moves.
            if (n % (numMoving + 1) < numMoving)
            {
                auto& m = moving[n % (numMoving + 1)];
                controls.*m.control = m.range (random);
            }

            const StereoSample in{signal (random), signal (random)};
            const auto out = filter.renderSample (in, controls);

            // Key follow and the ratio 1.5 match the prepareBlock and startNote calls above.
            const auto d = VoiceFilter::derive (controls, true, 1.5f);
            const auto settings =
                makeFilterSettings (type, d.cutoff, d.q12, d.q24, d.gainDb, d.combFeedback, renderRate);
            const float dry[] = {in.left, in.right};
            float expected[2];
            for (size_t c = 0; c < 2; ++c)
            {
                // Forward, the clipper acts before the filter; backward, after it.
                const float x = backward ? dry[c] : softClip (dry[c] * d.driveGain);
                float wet =
                    processFilterSample (settings, x, model.first[c], model.second[c], model.combs[c]);
                if (backward)
                    wet = softClip (wet * d.driveGain);
                expected[c] = (wet - dry[c]) * d.mix + dry[c];
            }
            ASSERT_EQ (out.left, expected[0]) << type << " @" << n;
            ASSERT_EQ (out.right, expected[1]) << type << " @" << n;
        }
    }
}

TEST (VoiceFilterTest, RenderingWithMovingControlsAllocatesNothing)
{
    VoiceFilter filter;
    test::AllocationCounter counter;
    // The sum keeps the results used and must stay finite.
    float sum = 0.0f;
    for (int type : {1, 8, 13})
    {
        filter.prepareBlock (block (type));
        for (int n = 0; n < 1000; ++n)
            sum += filter.renderSample ({0.1f, -0.1f}, at (60.0f + 0.01f * (float) n, 0.3f)).left;
    }
    // Rendering with moving controls must not allocate any memory.
    EXPECT_EQ (counter.getCount(), 0);
    EXPECT_TRUE (std::isfinite (sum));
}

} // namespace
} // namespace ostrel

/*
 * Tests VoiceEnvelope one sample at a time, in the order a voice uses: process, finishRelease,
 * snapGainDelta, then advance at 96 kHz. The fixture switches the envelope on with sustain 1, so a
 * triggered note settles at its velocity-scaled peak. The tests cover velocity sensitivity,
 * switching off mid-note and the end of a release.
 */
#include "engine/voice/VoiceEnvelope.h"
#include "engine/voice/ModulationMatrix.h"
#include "parameters/Envelope2Parameters.h"

#include <gtest/gtest.h>

namespace ostrel::test
{
namespace
{

constexpr float rate = 96000.0f;

class VoiceEnvelopeTest : public ::testing::Test
{
protected:
    VoiceEnvelopeTest()
    {
        *parameters.power = true;
        *parameters.sustain = 1.0f;
    }

    // One sample as the voice runs it: the value, then the end-of-sample work.
    float step()
    {
        // The value is read before the end-of-sample steps, so it reflects the state the previous
        // advance left.
        const float value = envelope.process (matrix);
        envelope.finishRelease();
        envelope.snapGainDelta();
        envelope.advance (matrix, rate);
        return value;
    }

    float run (int samples)
    {
        float value = 0.0f;
        for (int i = 0; i < samples; ++i)
            value = step();
        return value;
    }

    ChoiceLists choiceLists;
    Envelope2Parameters parameters{choiceLists};
    ModulationMatrix matrix;
    VoiceEnvelope envelope{parameters, ModulationDestination::envelope2, ModulationSource::envelope2};
};

TEST_F (VoiceEnvelopeTest, SensitivityScalesThePeakByVelocity)
{
    *parameters.sensitivity = 1.0f;
    envelope.startNote (0.5f);
    envelope.trigger();
    // With full sensitivity, velocity 0.5 settles at a peak of 0.5 within 2000 samples, about 21
    // ms.
    EXPECT_NEAR (run (2000), 0.5f, 1.0e-6f);
}

TEST_F (VoiceEnvelopeTest, SwitchedOffAndOnAgainDuringANoteStaysSilentUntilTheNextNote)
{
    envelope.startNote (1.0f);
    envelope.trigger();
    ASSERT_NEAR (run (2000), 1.0f, 1.0e-6f);

    *parameters.power = false;
    // Turning the power off silences the envelope within 10 samples.
    EXPECT_EQ (run (10), 0.0f);
    *parameters.power = true;
    // Turning it back on mid-note does not restart it; only the trigger below does.
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ (step(), 0.0f) << "sample " << i;

    envelope.trigger();
    EXPECT_NEAR (run (2000), 1.0f, 1.0e-6f);
}

TEST_F (VoiceEnvelopeTest, AReleaseEndsAtTheThresholdAndDropsTheGainFade)
{
    *parameters.release = 10.0f;
    envelope.startNote (1.0f);
    envelope.trigger();
    run (2000);
    envelope.release();
    // 960 samples at 96 kHz are 10 ms.
    run (960);
    EXPECT_TRUE (envelope.isIdle());
    // Once idle, no velocity-gain fade remains pending.
    EXPECT_EQ (envelope.getVelocityGainDelta(), 0.0f);
}

} // namespace
} // namespace ostrel::test

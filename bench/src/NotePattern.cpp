/*
 * Defines the benchmark's note patterns and lays one out as MIDI per block before timing starts.
 * build places every restrike at its block and offset, and records the largest block's byte size
 * so the renderer can reserve that much ahead. releaseAll ends the last strike afterwards.
 */
#include "NotePattern.h"

#include <cmath>

namespace ostrel::bench
{

namespace
{
constexpr int midiChannel = 1;
}

NotePattern NotePattern::chord8()
{
    return {"chord8", {48, 52, 55, 59, 62, 65, 69, 72}};
}

NotePattern NotePattern::single()
{
    return {"single", {60}};
}

NotePattern NotePattern::idle()
{
    return {"idle", {}};
}

BlockSchedule BlockSchedule::build (const NotePattern& pattern, double seconds, double sampleRate,
                                    int blockSize)
{
    BlockSchedule schedule;
    schedule.blockSize = blockSize;
    // Example: 2 s at 48000 Hz gives 96000 samples; with 512-sample blocks that is (96000 + 511) /
    // 512 = 188 blocks, the last one only partly filled.
    schedule.totalSamples = (int) std::ceil (seconds * sampleRate);
    schedule.blocks.resize ((size_t) ((schedule.totalSamples + blockSize - 1) / blockSize));

    const auto restrikeSamples = (int) std::lround (pattern.restrikeSeconds * sampleRate);

    // Strikes fall at sample 0 and then every restrikeSamples, as long as they stay below
    // totalSamples; a 2 s restrike in a 2 s render at 48000 Hz gives the strike at 0 alone.
    for (int strike = 0; strike < schedule.totalSamples; strike += restrikeSamples)
    {
        // Division picks the block and the remainder the position inside it: sample 96000 in
        // 512-sample blocks lands in block 187 at offset 256.
        auto& block = schedule.blocks[(size_t) (strike / blockSize)];
        const auto offset = strike % blockSize;

        // Releases go in first: at one sample position a buffer keeps the order events were added in.
        if (strike > 0)
            for (auto note : pattern.noteNumbers)
                block.addEvent (juce::MidiMessage::noteOff (midiChannel, note), offset);

        for (auto note : pattern.noteNumbers)
            block.addEvent (juce::MidiMessage::noteOn (midiChannel, note, pattern.velocity), offset);
    }

    // The busiest block's raw buffer size, which TimedRenderer::render reserves so copying events
    // in the loop needs no new memory.
    for (const auto& block : schedule.blocks)
        schedule.maximumEventBytes = juce::jmax (schedule.maximumEventBytes, (int) block.data.size());

    return schedule;
}

juce::MidiBuffer BlockSchedule::releaseAll (const NotePattern& pattern)
{
    juce::MidiBuffer midi;

    for (auto note : pattern.noteNumbers)
        midi.addEvent (juce::MidiMessage::noteOff (midiChannel, note), 0);

    return midi;
}

} // namespace ostrel::bench

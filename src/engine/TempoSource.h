#pragma once

// The host tempo as the voices' tempo-synced LFOs read it. Whoever owns the voices (the processor)
// writes each block's tempo before that block renders, and its voices read it while they render, on
// the same thread. The engine keeps the value itself rather than asking the processor for it, so it
// builds and runs without the processor, and each instance's LFOs follow the tempo of its own host.

namespace ostrel
{

class TempoSource
{
public:
    // What a voice that was never given a source reads: the tempo a host reports when it has none.
    static constexpr float defaultBpm = 120.0f;

    void setBpm (float newBpm) noexcept { bpm = newBpm; }
    float getBpm() const noexcept { return bpm; }

private:
    float bpm = defaultBpm;
};

} // namespace ostrel

#pragma once

// Builds voices away from the audio thread. A voice owns large buffers, so creating one where the
// audio thread runs would stall it; instead the audio thread asks for voices and picks them up,
// built, a few milliseconds later. Hand-over goes through a lock-free queue: the audio thread never
// waits, allocates or frees.

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace ostrel
{

class Voice;

class BackgroundVoiceBuilder
{
public:
    static constexpr int capacity = 128;
    using Factory = std::function<std::unique_ptr<Voice>()>;

    explicit BackgroundVoiceBuilder (Factory voiceFactory);
    ~BackgroundVoiceBuilder();

    // Message thread: starts the builder thread if it is not running yet.
    void start();

    // Audio thread: asks that this many voices be kept ready for pick-up.
    void request (int numVoices) noexcept;

    // Audio thread: a built voice, which the caller now owns, or null when none is ready yet.
    Voice* take() noexcept;

    int getNumReady() const noexcept { return fifo.getNumReady(); }

private:
    void run();

    Factory factory;
    juce::AbstractFifo fifo{capacity + 1};
    std::array<Voice*, capacity + 1> ready{};
    std::atomic<int> requested{0};
    std::atomic<bool> keepRunning{true};
    std::thread thread;
};

} // namespace ostrel

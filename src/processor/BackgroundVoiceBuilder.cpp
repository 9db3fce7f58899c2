#include "BackgroundVoiceBuilder.h"

#include "engine/Voice.h"

namespace ostrel
{

namespace
{
// Short enough that a raised voice count takes effect within a few blocks; while nothing is asked
// for, the thread looks less often, so idle instances cost next to nothing.
constexpr auto busyPollInterval = std::chrono::milliseconds (2);
constexpr auto idlePollInterval = std::chrono::milliseconds (20);
} // namespace

BackgroundVoiceBuilder::BackgroundVoiceBuilder (Factory voiceFactory)
    : factory (std::move (voiceFactory))
{
}

BackgroundVoiceBuilder::~BackgroundVoiceBuilder()
{
    keepRunning.store (false);
    if (thread.joinable())
        thread.join();

    while (auto* voice = take())
        delete voice;
}

void BackgroundVoiceBuilder::start()
{
    if (!thread.joinable())
        thread = std::thread ([this] { run(); });
}

void BackgroundVoiceBuilder::request (int numVoices) noexcept
{
    requested.store (juce::jlimit (0, capacity, numVoices), std::memory_order_relaxed);
}

Voice* BackgroundVoiceBuilder::take() noexcept
{
    Voice* voice = nullptr;
    const auto scope = fifo.read (1);
    if (scope.blockSize1 > 0)
        voice = ready[(size_t) scope.startIndex1];
    return voice;
}

void BackgroundVoiceBuilder::run()
{
    while (keepRunning.load())
    {
        while (keepRunning.load() && fifo.getNumReady() < requested.load (std::memory_order_relaxed))
        {
            auto voice = factory();
            const auto scope = fifo.write (1);
            if (scope.blockSize1 == 0)
                break;
            ready[(size_t) scope.startIndex1] = voice.release();
        }
        const bool idle = requested.load (std::memory_order_relaxed) == 0;
        std::this_thread::sleep_for (idle ? idlePollInterval : busyPollInterval);
    }
}

} // namespace ostrel

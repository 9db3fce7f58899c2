#include "BackgroundVoiceBuilder.h"

#include "engine/Voice.h"

namespace ostrel
{

namespace
{
// Short enough that a raised voice count takes effect within a few blocks.
constexpr auto pollInterval = std::chrono::milliseconds (2);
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
        std::this_thread::sleep_for (pollInterval);
    }
}

} // namespace ostrel

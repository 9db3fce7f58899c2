/*
 * Reads resident memory from /proc/self/statm and estimates the cost of one voice by preparing two
 * instances in turn, reading the resident size before, between and after them. Each instance is
 * loaded, given its voice count through its hosted parameter, prepared by a TimedRenderer and run
 * for a few empty blocks so the count reaches the processor. Both instances stay alive until all
 * three readings are taken.
 */
#include "ResidentMemory.h"

#include "BenchOptions.h"
#include "HostedParameters.h"
#include "NormalisedValue.h"
#include "TimedRenderer.h"

#include "PluginLoader.h"

#include <unistd.h>

namespace ostrel::bench
{

namespace
{
constexpr int blocksToApplySettings = 4;

struct PreparedInstance
{
    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::unique_ptr<TimedRenderer> renderer; // declared after the instance, so it goes first
};

std::optional<PreparedInstance> prepareWithVoices (const juce::File& bundle, int voices, juce::String& error)
{
    PreparedInstance prepared;
    prepared.instance =
        host::PluginLoader::load (bundle, BenchOptions::sampleRate, BenchOptions::blockSize, error);

    if (prepared.instance == nullptr)
        return std::nullopt;

    const HostedParameters parameters (*prepared.instance);
    // Fails when the voice-count ID is not among the hosted parameters. The value is normalised
    // over 1..128, so 8 voices gives 7/127 ≈ 0.055.
    if (!parameters.set (NormalisedValue::voiceCountId, NormalisedValue::voiceCount (voices)))
    {
        error = "the plug-in has no voice-count parameter";
        return std::nullopt;
    }

    host::RenderSettings settings;
    settings.sampleRate = BenchOptions::sampleRate;
    settings.blockSize = BenchOptions::blockSize;
    prepared.renderer = std::make_unique<TimedRenderer> (*prepared.instance, settings);

    if (!prepared.renderer->prepare())
    {
        error = "the plug-in refused a stereo output";
        return std::nullopt;
    }

    // The voice count reaches the processor with the first blocks, as automation does.
    prepared.renderer->processEmptyBlocks (blocksToApplySettings);
    return prepared;
}
} // namespace

juce::int64 ResidentMemory::currentBytes()
{
    const auto fields =
        juce::StringArray::fromTokens (juce::File ("/proc/self/statm").loadFileAsString(), true);
    // The second field of statm is the resident page count; times the page size it gives bytes, so
    // 25000 pages of 4096 bytes is 102,400,000 bytes.
    constexpr int residentPagesField = 1;

    // Too few fields, as when the file cannot be read and loads as nothing, gives -1.
    if (fields.size() <= residentPagesField)
        return -1;

    return fields[residentPagesField].getLargeIntValue() * (juce::int64) sysconf (_SC_PAGESIZE);
}

std::optional<VoiceMemory> ResidentMemory::measurePerVoice (const juce::File& bundle, int manyVoices,
                                                            juce::String& error)
{
    VoiceMemory result;
    result.manyVoices = manyVoices;

    const auto before = currentBytes();
    auto one = prepareWithVoices (bundle, 1, error);

    if (!one.has_value())
        return std::nullopt;

    const auto afterOne = currentBytes();
    // The first instance is still in scope here, so the second one's growth is measured on top of
    // it rather than in pages the first would have freed.
    auto many = prepareWithVoices (bundle, manyVoices, error);

    if (!many.has_value())
        return std::nullopt;

    const auto afterMany = currentBytes();

    // A single -1 reading would make the differences meaningless, so all three are checked.
    if (before < 0 || afterOne < 0 || afterMany < 0)
    {
        error = "/proc/self/statm is not readable";
        return std::nullopt;
    }

    result.oneVoiceInstanceBytes = afterOne - before;
    result.manyVoicesInstanceBytes = afterMany - afterOne;
    // Subtracting the one-voice growth leaves what the extra manyVoices - 1 voices add: 1,000,000
    // bytes for one voice and 2,270,000 for 128 gives 1,270,000 / 127 = 10,000 bytes per voice.
    result.bytesPerVoice =
        (double) (result.manyVoicesInstanceBytes - result.oneVoiceInstanceBytes) / (manyVoices - 1);
    return result;
}

} // namespace ostrel::bench

/*
 * Collects what a host can learn about a loaded plug-in and returns it as text lines. describe
 * combines three sources: the scan description, the raw factory records from the module probe, and
 * queries on the live instance. Order matters inside describe: the bus layout checks run while the
 * instance is inactive. Only after them does the latency measurement prepare the instance, process
 * one block and release it.
 */
#include "PluginReport.h"

#include "MessageLoop.h"

namespace ostrel::host
{

namespace
{
// This is the wait handed to MessageLoop::runUntil while it watches for a latency change.
constexpr int latencyWaitMilliseconds = 500;

juce::String yesNo (bool value)
{
    return value ? "yes" : "no";
}

juce::String describeBus (const juce::AudioProcessor::Bus& bus)
{
    // The result is the quoted bus name, then the default layout's description, then the current
    // layout's.
    return "\"" + bus.getName() + "\" " + bus.getDefaultLayout().getDescription() + " by default, now "
           + bus.getCurrentLayout().getDescription();
}
} // namespace

bool PluginReport::isMidiControllerName (const juce::String& name)
{
    if (!name.startsWith ("MIDI CC "))
        return false;

    const auto numbers = name.fromFirstOccurrenceOf ("MIDI CC ", false, false);
    const auto channel = numbers.upToFirstOccurrenceOf ("|", false, false);
    const auto controller = numbers.fromFirstOccurrenceOf ("|", false, false);
    // Example: "MIDI CC 0|7" splits into channel "0" and controller "7", so it is accepted. "MIDI
    // CC 12" has no bar and is rejected. "MIDI CC 1|2|3" leaves "2|3" as the controller, which
    // fails the digit check. The emptiness checks are needed because containsOnly is true for an
    // empty text, so "MIDI CC |" would otherwise pass.
    return numbers.contains ("|") && channel.containsOnly ("0123456789")
           && controller.containsOnly ("0123456789") && channel.isNotEmpty() && controller.isNotEmpty();
}

ParameterCounts PluginReport::countParameters (juce::AudioPluginInstance& instance)
{
    ParameterCounts counts;
    const auto* bypass = instance.getBypassParameter();

    for (auto* parameter : instance.getParameters())
    {
        ++counts.total;

        // The bypass parameter is recognised by pointer, not by name. Each parameter falls in
        // exactly one group, so total always equals bypass + midiController + other.
        if (parameter == bypass)
            ++counts.bypass;
        else if (isMidiControllerName (parameter->getName (1024)))
            ++counts.midiController;
        else
            ++counts.other;
    }

    return counts;
}

bool PluginReport::acceptsOutputLayout (juce::AudioPluginInstance& instance, const juce::AudioChannelSet& set)
{
    // This works on a copy: only the main output bus is swapped, the other buses keep their
    // current sets, and nothing is applied to the instance. An instance with no output bus cannot
    // take any set, so it returns false.
    auto layout = instance.getBusesLayout();

    if (layout.outputBuses.isEmpty())
        return false;

    layout.outputBuses.getReference (0) = set;
    return instance.checkBusesLayoutSupported (layout);
}

int PluginReport::measureLatencyAfterOneBlock (juce::AudioPluginInstance& instance, double sampleRate,
                                               int blockSize)
{
    instance.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> block (instance.getTotalNumOutputChannels(), blockSize);
    block.clear();
    juce::MidiBuffer midi;
    // The latency is read before the block, so the wait below can tell whether processing changed
    // it.
    const auto before = instance.getLatencySamples();
    instance.processBlock (block, midi);

    // The wrapper reports a latency change through the message thread; give it the chance to arrive.
    MessageLoop::runUntil ([&] { return instance.getLatencySamples() != before; }, latencyWaitMilliseconds);

    const auto latency = instance.getLatencySamples();
    // Releasing the instance returns it to the inactive state that acceptsOutputLayout needs.
    instance.releaseResources();
    return latency;
}

juce::StringArray PluginReport::describe (const juce::PluginDescription& description,
                                          juce::AudioPluginInstance& instance, const Vst3ModuleProbe& probe,
                                          double sampleRate, int blockSize)
{
    juce::StringArray lines;
    lines.add ("name: " + description.name);
    lines.add ("vendor: " + description.manufacturerName);
    lines.add ("version: " + description.version);
    lines.add ("category: " + description.category);
    lines.add ("instrument: " + yesNo (description.isInstrument));
    lines.add ("file: " + description.fileOrIdentifier);

    // The factory and class lines appear only when the module exposes a factory. Each class adds
    // two lines: its identity, then its extended fields.
    if (const auto factory = probe.readFactory())
    {
        lines.add ("factory: vendor \"" + factory->vendor + "\", url \"" + factory->url + "\", e-mail \""
                   + factory->email + "\", flags " + juce::String (factory->flags));

        for (size_t index = 0; index < factory->classes.size(); ++index)
        {
            const auto& record = factory->classes[index];
            lines.add ("class " + juce::String ((int) index) + ": \"" + record.category + "\" \""
                       + record.name + "\" id " + record.idString + " (COM bytes "
                       + Vst3ModuleProbe::toHex (record.comIdBytes.data(), record.comIdBytes.size()) + ")");
            lines.add ("  sub-categories \"" + record.subCategories + "\", version " + record.version
                       + ", sdk " + record.sdkVersion + ", flags " + juce::String (record.classFlags)
                       + ", cardinality 0x" + juce::String::toHexString (record.cardinality).toUpperCase());
        }
    }

    // All three export names are looked up on every platform, so a Linux module simply reports
    // "no" for names it does not use.
    lines.add ("exports: InitDll " + yesNo (probe.findExport ("InitDll") != nullptr) + ", ExitDll "
               + yesNo (probe.findExport ("ExitDll") != nullptr) + ", GetPluginFactory "
               + yesNo (probe.findExport ("GetPluginFactory") != nullptr));

    lines.add ("audio inputs: " + juce::String (instance.getBusCount (true)));

    for (int bus = 0; bus < instance.getBusCount (false); ++bus)
        lines.add ("audio output " + juce::String (bus) + ": " + describeBus (*instance.getBus (false, bus)));

    // Each query builds its own trial layout, so one answer does not affect the next.
    lines.add ("output accepts mono: " + yesNo (acceptsOutputLayout (instance, juce::AudioChannelSet::mono()))
               + ", stereo: " + yesNo (acceptsOutputLayout (instance, juce::AudioChannelSet::stereo()))
               + ", 5.1: " + yesNo (acceptsOutputLayout (instance, juce::AudioChannelSet::create5point1())));
    lines.add ("MIDI: accepts " + yesNo (instance.acceptsMidi()) + ", produces "
               + yesNo (instance.producesMidi()));

    const auto counts = countParameters (instance);
    lines.add ("parameters: " + juce::String (counts.total) + " (" + juce::String (counts.other)
               + " of its own, " + juce::String (counts.bypass) + " bypass, "
               + juce::String (counts.midiController) + " MIDI controller)");

    lines.add ("programs: " + juce::String (instance.getNumPrograms()));
    lines.add ("tail: " + juce::String (instance.getTailLengthSeconds()) + " s");
    // This runs last because it prepares and processes the instance; everything above it only
    // queries.
    lines.add ("latency after one block at " + juce::String (sampleRate) + " Hz: "
               + juce::String (measureLatencyAfterOneBlock (instance, sampleRate, blockSize)) + " samples");
    return lines;
}

} // namespace ostrel::host

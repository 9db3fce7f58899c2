/*
 * Loads the plug-in and prepares it through the offline renderer. When asked, it then restores a
 * saved state and moves parameters at random. Next it processes one silent block so those changes
 * reach the processor, and finally saves the state to the output file. Each failure prints and
 * returns 1.
 */
#include "StateCommand.h"

#include "OfflineRenderer.h"
#include "PluginLoader.h"
#include "PluginReport.h"
#include "StateFile.h"

#include <iostream>

namespace ostrel::host
{

namespace
{
int fail (const juce::String& message)
{
    std::cerr << "ostrel-host: " << message << std::endl;
    return 1;
}

// Every parameter of the plug-in's own to a random position, as a host's automation would set it.
void moveParametersAtRandom (juce::AudioPluginInstance& instance, juce::int64 seed)
{
    // Seeded, so the same seed gives the same positions on every run.
    juce::Random random (seed);
    const auto* bypass = instance.getBypassParameter();

    // Skips the bypass parameter and any parameter whose name isMidiControllerName accepts.
    for (auto* parameter : instance.getParameters())
        if (parameter != bypass && !PluginReport::isMidiControllerName (parameter->getName (1024)))
            parameter->setValueNotifyingHost (random.nextFloat());
}
} // namespace

int StateCommand::run (const CommandLine& commandLine)
{
    juce::String error;
    auto instance =
        PluginLoader::load (commandLine.bundle, commandLine.sampleRate, commandLine.blockSize, error);

    if (instance == nullptr)
        return fail (error);

    RenderSettings settings;
    settings.sampleRate = commandLine.sampleRate;
    settings.blockSize = commandLine.blockSize;
    OfflineRenderer renderer (*instance, settings);

    if (!renderer.prepare())
        return fail ("the plug-in refused a stereo output");

    // A restore is tried only when a state file was given. A failed restore stops the command
    // before anything is saved.
    if (commandLine.stateFile != juce::File()
        && !StateFile::restore (*instance, commandLine.stateFile, error))
        return fail (error);

    if (commandLine.randomSeed.has_value())
        moveParametersAtRandom (*instance, *commandLine.randomSeed);

    // Parameter changes reach the processor with the next block.
    juce::AudioBuffer<float> block (instance->getTotalNumOutputChannels(), settings.blockSize);
    // The block is cleared so the plug-in processes silence. Its output is not used.
    block.clear();
    juce::MidiBuffer midi;
    renderer.processBlock (block, midi);

    // Saved after that block, so the restored and randomised values are the ones written.
    if (!StateFile::save (*instance, commandLine.output, error))
        return fail (error);

    std::cout << "wrote " << commandLine.output.getFullPathName() << ": " << commandLine.output.getSize()
              << " bytes" << std::endl;
    return 0;
}

} // namespace ostrel::host

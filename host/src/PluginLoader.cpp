/*
 * Finds a bundle's first VST3 class the way a host scan does, then instantiates it. Both steps
 * report failure through the error out-parameter, and load returns null without trying to
 * instantiate when describe fails.
 */
#include "PluginLoader.h"

namespace ostrel::host
{

std::optional<juce::PluginDescription> PluginLoader::describe (const juce::File& bundle, juce::String& error)
{
    if (!bundle.exists())
    {
        error = "no such bundle: " + bundle.getFullPathName();
        return std::nullopt;
    }

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, bundle.getFullPathName());

    if (found.isEmpty())
    {
        error = "no VST3 plug-in class found in " + bundle.getFullPathName();
        return std::nullopt;
    }

    // When the bundle holds several classes, only the first description found is used.
    return *found.getFirst();
}

std::unique_ptr<juce::AudioPluginInstance> PluginLoader::load (const juce::File& bundle, double sampleRate,
                                                               int blockSize, juce::String& error)
{
    const auto description = describe (bundle, error);

    if (!description.has_value())
        return nullptr;

    juce::VST3PluginFormat format;
    auto instance = format.createInstanceFromDescription (*description, sampleRate, blockSize, error);

    // This keeps the caller from ever getting a null instance together with an empty error text.
    if (instance == nullptr && error.isEmpty())
        error = "the plug-in could not be instantiated";

    return instance;
}

} // namespace ostrel::host

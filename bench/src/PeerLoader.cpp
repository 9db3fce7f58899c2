#include "PeerLoader.h"

namespace ostrel::bench
{

namespace
{
const char* const extraSearchDirectories[] = {"/usr/lib/x86_64-linux-gnu/lv2", "/usr/lib/lv2"};
}

LoadedPeer PeerLoader::load (const juce::String& name, double sampleRate, int blockSize, juce::String& error)
{
    juce::LV2PluginFormat format;
    auto searchPath = format.getDefaultLocationsToSearch();

    for (const auto* directory : extraSearchDirectories)
        if (juce::File (directory).isDirectory())
            searchPath.addIfNotAlreadyThere (juce::File (directory));

    auto uris = format.searchPathsForPlugins (searchPath, true, false);
    uris.sort (false);

    LoadedPeer peer;

    for (const auto& uri : uris)
    {
        if (!uri.containsIgnoreCase (name))
            continue;

        juce::OwnedArray<juce::PluginDescription> descriptions;
        format.findAllTypesForFile (descriptions, uri);

        if (descriptions.isEmpty())
            continue;

        peer.uri = uri;
        peer.instance =
            format.createInstanceFromDescription (*descriptions.getFirst(), sampleRate, blockSize, error);

        if (peer.instance == nullptr && error.isEmpty())
            error = "the LV2 plug-in " + uri + " could not be instantiated";

        return peer;
    }

    error = "no LV2 plug-in matching \"" + name + "\" in " + searchPath.toString()
            + " (install it with: apt-get install synthv1-lv2)";
    return peer;
}

} // namespace ostrel::bench

#include "PeerLoader.h"

namespace ostrel::bench
{

namespace
{
const char* const extraSearchDirectories[] = {"/usr/lib/x86_64-linux-gnu/lv2", "/usr/lib/lv2"};

bool contains (const juce::FileSearchPath& path, const juce::File& directory)
{
    for (int index = 0; index < path.getNumPaths(); ++index)
        if (path[index] == directory)
            return true;

    return false;
}
} // namespace

LoadedPeer PeerLoader::load (const juce::String& name, double sampleRate, int blockSize, juce::String& error)
{
    // The format reads its default locations when it is created; scanning them again would only make the
    // LV2 library warn about reloading every plug-in, so the scan is given the other directories alone.
    juce::LV2PluginFormat format;
    const auto defaults = format.getDefaultLocationsToSearch();
    juce::FileSearchPath extra;

    for (const auto* directory : extraSearchDirectories)
        if (juce::File (directory).isDirectory() && !contains (defaults, juce::File (directory)))
            extra.add (juce::File (directory));

    auto uris = format.searchPathsForPlugins (extra, true, false);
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

    error = "no LV2 plug-in matching \"" + name + "\" in " + defaults.toString() + ";" + extra.toString()
            + " (install it with: apt-get install synthv1-lv2)";
    return peer;
}

} // namespace ostrel::bench

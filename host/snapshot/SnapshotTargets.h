#pragma once

// What ostrel-snapshot can draw. Each target is a name, a recipe that builds the component on a
// real processor, and the size it is drawn at (in grid units, before any --scale). A new panel
// takes one line in the table of SnapshotTargets.cpp.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace ostrel
{
class OstrelAudioProcessor;
}

namespace ostrel::snapshot
{

struct SnapshotTarget
{
    const char* name;
    std::function<std::unique_ptr<juce::Component> (OstrelAudioProcessor&)> create;
    int width;
    int height;
};

const std::vector<SnapshotTarget>& snapshotTargets();

/** The target of that name, or null. */
const SnapshotTarget* findSnapshotTarget (const juce::String& name);

} // namespace ostrel::snapshot

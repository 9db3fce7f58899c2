#include "SnapshotTargets.h"

#include "WidgetGallery.h"
#include "processor/OstrelAudioProcessor.h"

namespace ostrel::snapshot
{

const std::vector<SnapshotTarget>& snapshotTargets()
{
    static const std::vector<SnapshotTarget> targets{
        {"gallery", [] (OstrelAudioProcessor&) { return std::make_unique<WidgetGallery>(); },
         WidgetGallery::galleryWidth, WidgetGallery::galleryHeight},
        {"editor",
         [] (OstrelAudioProcessor& processor)
         { return std::unique_ptr<juce::Component> (processor.createEditor()); },
         1379, 323},
    };
    return targets;
}

const SnapshotTarget* findSnapshotTarget (const juce::String& name)
{
    for (const auto& target : snapshotTargets())
        if (name == target.name)
            return &target;
    return nullptr;
}

} // namespace ostrel::snapshot

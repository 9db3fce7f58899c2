#include "SnapshotTargets.h"

#include "WidgetGallery.h"
#include "editor/envelopes/Envelope1Component.h"
#include "editor/envelopes/Envelope2Component.h"
#include "editor/envelopes/Envelope3Component.h"
#include "editor/envelopes/EnvelopesComponent.h"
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
        {"envelope1",
         [] (OstrelAudioProcessor& p)
         { return std::make_unique<Envelope1Component> (p, p.envelope1Parameters); },
         608, 192},
        {"envelope2",
         [] (OstrelAudioProcessor& p)
         { return std::make_unique<Envelope2Component> (p, p.envelope2Parameters); },
         608, 192},
        {"envelope3",
         [] (OstrelAudioProcessor& p)
         { return std::make_unique<Envelope3Component> (p, p.envelope3Parameters); },
         608, 192},
        {"envelopes",
         [] (OstrelAudioProcessor& p)
         {
             return std::make_unique<EnvelopesComponent> (p, p.envelope1Parameters, p.envelope2Parameters,
                                                          p.envelope3Parameters);
         },
         608, 184},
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

#include "SnapshotTargets.h"

#include "PanelOnGround.h"
#include "WidgetGallery.h"
#include "editor/lfos/LFO1Component.h"
#include "editor/lfos/LFO2Component.h"
#include "editor/lfos/LFO3Component.h"
#include "editor/lfos/LFOsComponent.h"
#include "processor/OstrelAudioProcessor.h"

namespace ostrel::snapshot
{

namespace
{
constexpr int pageHeight = 192; // a page as its container sizes it
constexpr int cellHeight = 184; // a section's cell in the editor

std::unique_ptr<juce::Component> lowerRow (std::unique_ptr<juce::Component> panel)
{
    return std::make_unique<PanelOnGround> (std::move (panel), EditorRow::lower);
}
} // namespace

const std::vector<SnapshotTarget>& snapshotTargets()
{
    static const std::vector<SnapshotTarget> targets{
        {"gallery", [] (OstrelAudioProcessor&) { return std::make_unique<WidgetGallery>(); },
         WidgetGallery::galleryWidth, WidgetGallery::galleryHeight},
        {"editor",
         [] (OstrelAudioProcessor& processor)
         { return std::unique_ptr<juce::Component> (processor.createEditor()); },
         1379, 323},
        {"lfo1",
         [] (OstrelAudioProcessor& p)
         { return lowerRow (std::make_unique<LFO1Component> (p, p.lfo1Parameters)); },
         LFOPage::width, pageHeight},
        {"lfo2",
         [] (OstrelAudioProcessor& p)
         { return lowerRow (std::make_unique<LFO2Component> (p, p.lfo2Parameters)); },
         LFOPage::width, pageHeight},
        {"lfo3",
         [] (OstrelAudioProcessor& p)
         { return lowerRow (std::make_unique<LFO3Component> (p, p.lfo3Parameters)); },
         LFOPage::width, pageHeight},
        {"lfos",
         [] (OstrelAudioProcessor& p)
         {
             return lowerRow (
                 std::make_unique<LFOsComponent> (p, p.lfo1Parameters, p.lfo2Parameters, p.lfo3Parameters));
         },
         LFOPage::width, cellHeight},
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

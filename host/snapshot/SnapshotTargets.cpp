#include "SnapshotTargets.h"

#include "WidgetGallery.h"
#include "editor/controllers/ControllerComponent.h"
#include "editor/controllers/ControllersComponent.h"
#include "editor/controllers/GlideComponent.h"
#include "editor/controllers/VoicingComponent.h"
#include "editor/kit/RowColours.h"
#include "editor/panels/InformationComponent.h"
#include "editor/panels/OutputComponent.h"
#include "processor/OstrelAudioProcessor.h"

namespace ostrel::snapshot
{

namespace
{
// Every panel's tick, once, as the running editor has it within 100 ms of opening.
void tickAll (juce::Component& component)
{
    if (auto* timer = dynamic_cast<juce::Timer*> (&component))
        timer->timerCallback();

    for (auto* child : component.getChildren())
        tickAll (*child);
}

// A panel draws no ground of its own (the editor does); drawn alone it stands on its row's.
class OnGround : public juce::Component
{
public:
    OnGround (std::unique_ptr<juce::Component> shown, EditorRow row)
        : panel (std::move (shown))
        , ground (rowColours (row).ground)
    {
        addAndMakeVisible (*panel);
    }

    void paint (juce::Graphics& g) override { g.fillAll (ground); }

    void resized() override
    {
        // Laid out first, as a container reads its stored page at its first layout.
        panel->setBounds (getLocalBounds());
        tickAll (*panel);
    }

private:
    std::unique_ptr<juce::Component> panel;
    juce::Colour ground;
};

template <class Panel, class... Groups>
std::unique_ptr<juce::Component> onGround (EditorRow row, Groups&... groups)
{
    return std::make_unique<OnGround> (std::make_unique<Panel> (groups...), row);
}

std::unique_ptr<juce::Component> information (OstrelAudioProcessor& p)
{
    return std::make_unique<OnGround> (
        std::make_unique<InformationComponent> (
            p, p.oscillator1Parameters, p.oscillator2Parameters, p.oscillator3Parameters,
            p.oscillator4Parameters, p.filterParameters, p.outputParameters, p.controllerParameters,
            p.glideParameters, p.voicingParameters, p.envelope1Parameters, p.envelope2Parameters,
            p.envelope3Parameters, p.lfo1Parameters, p.lfo2Parameters, p.lfo3Parameters),
        EditorRow::upper);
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
        {"output",
         [] (OstrelAudioProcessor& p)
         { return onGround<OutputComponent> (EditorRow::upper, p.outputParameters); },
         96, 184},
        {"information", information, 192, 184},
        {"controller",
         [] (OstrelAudioProcessor& p)
         { return onGround<ControllerComponent> (EditorRow::lower, p.controllerParameters); },
         480, 192},
        {"glide",
         [] (OstrelAudioProcessor& p)
         { return onGround<GlideComponent> (EditorRow::lower, p.glideParameters); },
         480, 192},
        {"voicing",
         [] (OstrelAudioProcessor& p)
         { return onGround<VoicingComponent> (EditorRow::lower, p.voicingParameters); },
         480, 192},
        {"controllers",
         [] (OstrelAudioProcessor& p)
         {
             return onGround<ControllersComponent> (EditorRow::lower, p, p.controllerParameters,
                                                    p.glideParameters, p.voicingParameters);
         },
         480, 184},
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

/*
 * Lists every component the snapshot tool can draw and finds one by name. Each entry pairs a name
 * with a builder that constructs the component on a live processor, fed from that processor's
 * parameter groups, and the size to draw it at. Section panels are wrapped by onGround in a
 * PanelOnGround together with the editor row they belong to. The table is built once, on first
 * use, and findSnapshotTarget hands out pointers into it.
 */
#include "SnapshotTargets.h"

#include "PanelOnGround.h"
#include "WidgetGallery.h"
#include "editor/controllers/ControllerComponent.h"
#include "editor/controllers/ControllersComponent.h"
#include "editor/controllers/GlideComponent.h"
#include "editor/controllers/VoicingComponent.h"
#include "editor/envelopes/Envelope1Component.h"
#include "editor/envelopes/Envelope2Component.h"
#include "editor/envelopes/Envelope3Component.h"
#include "editor/envelopes/EnvelopesComponent.h"
#include "editor/lfos/LFO1Component.h"
#include "editor/lfos/LFO2Component.h"
#include "editor/lfos/LFO3Component.h"
#include "editor/lfos/LFOsComponent.h"
#include "editor/oscillators/Oscillator1Component.h"
#include "editor/oscillators/Oscillator2Component.h"
#include "editor/oscillators/Oscillator3Component.h"
#include "editor/oscillators/Oscillator4Component.h"
#include "editor/oscillators/OscillatorsComponent.h"
#include "editor/panels/FilterComponent.h"
#include "editor/panels/InformationComponent.h"
#include "editor/panels/OutputComponent.h"
#include "processor/OstrelAudioProcessor.h"

namespace ostrel::snapshot
{

namespace
{
constexpr int pageHeight = 192; // a page as its container sizes it
constexpr int cellHeight = 184; // a panel's or a section's cell in the editor

// Builds Panel from the given arguments and wraps it with its editor row. The arguments are taken
// as lvalue references and passed on unchanged, so each call passes the processor and its
// parameter members themselves, never temporaries.
template <class Panel, class... Arguments>
std::unique_ptr<juce::Component> onGround (EditorRow row, Arguments&... arguments)
{
    return std::make_unique<PanelOnGround> (std::make_unique<Panel> (arguments...), row);
}

// Kept as a named function because it takes every parameter group of the processor. Its signature
// matches the table's create type, so the table stores it directly.
std::unique_ptr<juce::Component> information (OstrelAudioProcessor& p)
{
    return onGround<InformationComponent> (
        EditorRow::upper, p, p.oscillator1Parameters, p.oscillator2Parameters, p.oscillator3Parameters,
        p.oscillator4Parameters, p.filterParameters, p.outputParameters, p.controllerParameters,
        p.glideParameters, p.voicingParameters, p.envelope1Parameters, p.envelope2Parameters,
        p.envelope3Parameters, p.lfo1Parameters, p.lfo2Parameters, p.lfo3Parameters);
}
} // namespace

const std::vector<SnapshotTarget>& snapshotTargets()
{
    using Row = EditorRow;
    using P = OstrelAudioProcessor;

    // A function-local static, built on the first call and kept for the life of the program, so
    // pointers from findSnapshotTarget stay valid. The editor entry wraps the raw pointer from
    // createEditor, so the caller owns the editor. After the gallery and the editor come the
    // upper-row panels, then the lower-row ones. Entries for one numbered section use pageHeight
    // and the rest use cellHeight, with each group sharing one width.
    static const std::vector<SnapshotTarget> targets{
        {"gallery", [] (P&) { return std::make_unique<WidgetGallery>(); }, WidgetGallery::galleryWidth,
         WidgetGallery::galleryHeight},
        {"editor", [] (P& p) { return std::unique_ptr<juce::Component> (p.createEditor()); }, 1379, 323},

        {"oscillator1",
         [] (P& p) { return onGround<Oscillator1Component> (Row::upper, p, p.oscillator1Parameters); }, 672,
         pageHeight},
        {"oscillator2",
         [] (P& p) { return onGround<Oscillator2Component> (Row::upper, p, p.oscillator2Parameters); }, 672,
         pageHeight},
        {"oscillator3",
         [] (P& p) { return onGround<Oscillator3Component> (Row::upper, p, p.oscillator3Parameters); }, 672,
         pageHeight},
        {"oscillator4",
         [] (P& p) { return onGround<Oscillator4Component> (Row::upper, p, p.oscillator4Parameters); }, 672,
         pageHeight},
        {"oscillators",
         [] (P& p)
         {
             return onGround<OscillatorsComponent> (Row::upper, p, p.oscillator1Parameters,
                                                    p.oscillator2Parameters, p.oscillator3Parameters,
                                                    p.oscillator4Parameters);
         },
         672, cellHeight},
        {"filter", [] (P& p) { return onGround<FilterComponent> (Row::upper, p, p.filterParameters); }, 608,
         cellHeight},
        {"output", [] (P& p) { return onGround<OutputComponent> (Row::upper, p.outputParameters); }, 96,
         cellHeight},
        {"information", information, 192, cellHeight},

        {"controller",
         [] (P& p) { return onGround<ControllerComponent> (Row::lower, p.controllerParameters); }, 480,
         pageHeight},
        {"glide", [] (P& p) { return onGround<GlideComponent> (Row::lower, p.glideParameters); }, 480,
         pageHeight},
        {"voicing", [] (P& p) { return onGround<VoicingComponent> (Row::lower, p.voicingParameters); }, 480,
         pageHeight},
        {"controllers",
         [] (P& p)
         {
             // The group panels take the processor and all their groups. The single controller,
             // glide and voicing panels, like output, are built from their own group alone.
             return onGround<ControllersComponent> (Row::lower, p, p.controllerParameters, p.glideParameters,
                                                    p.voicingParameters);
         },
         480, cellHeight},

        {"envelope1",
         [] (P& p) { return onGround<Envelope1Component> (Row::lower, p, p.envelope1Parameters); }, 608,
         pageHeight},
        {"envelope2",
         [] (P& p) { return onGround<Envelope2Component> (Row::lower, p, p.envelope2Parameters); }, 608,
         pageHeight},
        {"envelope3",
         [] (P& p) { return onGround<Envelope3Component> (Row::lower, p, p.envelope3Parameters); }, 608,
         pageHeight},
        {"envelopes",
         [] (P& p)
         {
             return onGround<EnvelopesComponent> (Row::lower, p, p.envelope1Parameters, p.envelope2Parameters,
                                                  p.envelope3Parameters);
         },
         608, cellHeight},

        {"lfo1", [] (P& p) { return onGround<LFO1Component> (Row::lower, p, p.lfo1Parameters); }, 480,
         pageHeight},
        {"lfo2", [] (P& p) { return onGround<LFO2Component> (Row::lower, p, p.lfo2Parameters); }, 480,
         pageHeight},
        {"lfo3", [] (P& p) { return onGround<LFO3Component> (Row::lower, p, p.lfo3Parameters); }, 480,
         pageHeight},
        {"lfos",
         [] (P& p) {
             return onGround<LFOsComponent> (Row::lower, p, p.lfo1Parameters, p.lfo2Parameters,
                                             p.lfo3Parameters);
         },
         480, cellHeight},
    };
    return targets;
}

// Searches linearly in table order with a case-sensitive comparison. The first entry whose name
// matches wins, and an unknown name gives null.
const SnapshotTarget* findSnapshotTarget (const juce::String& name)
{
    for (const auto& target : snapshotTargets())
        if (name == target.name)
            return &target;
    return nullptr;
}

} // namespace ostrel::snapshot

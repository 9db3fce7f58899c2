#include "editor/controllers/VoicingComponent.h"

#include "parameters/VoicingParameters.h"

namespace ostrel
{

namespace
{
constexpr int pageWidth = 480;

const Column monophonic{16, 80};
const Column voicesOrLegato{80, 80};
const Column transpose{144, 80};
const Column detuneRange{208, 80};

// The detune range's caption runs over two lines, so it starts higher and stands taller.
const juce::Rectangle<int> detuneRangeCaption{208, 76, 64, 20};
} // namespace

VoicingComponent::VoicingComponent (VoicingParameters& group)
    : ParameterPanel ({EditorRow::lower, pageWidth, true})
    , parameters (&group)
{
    // Both of the pairs that share a place show until the first tick picks one; a layout
    // leaves that choice to the tick.
    visibilityRulesFollowLayout = false;

    addTitle (panelTitle, "Voicing");

    addCaption (monophonicLabel, "Monophonic", monophonic.caption());
    addToggle (monophonicButton, *group.monophonic, monophonic.toggle(), icons::checkbox(),
               colours().toggleOn);

    addCaption (voicesLabel, "Voices", voicesOrLegato.caption());
    addBar (voicesSlider, *group.voices, voicesOrLegato.bar());

    addCaption (legatoLabel, "Legato", voicesOrLegato.caption());
    addToggle (legatoButton, *group.legato, voicesOrLegato.toggle(), icons::checkbox(), colours().toggleOn);

    addCaption (transposeLabel, "Transpose", transpose.caption());
    addBar (transposeSlider, *group.transpose, transpose.bar());

    addCaption (detuneRangeLabel, "Range\nOf Detune", detuneRangeCaption);
    addBar (detuneRangeSlider, *group.detuneRange, detuneRange.bar());

    startTicking();
}

VoicingComponent::~VoicingComponent() = default;

void VoicingComponent::applyVisibilityRules()
{
    const bool isMonophonic = parameters->monophonic->get();

    legatoLabel.setVisible (isMonophonic);
    legatoButton.setVisible (isMonophonic);
    voicesLabel.setVisible (!isMonophonic);
    voicesSlider.setVisible (!isMonophonic);
}

} // namespace ostrel

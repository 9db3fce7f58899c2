#include "editor/panels/OutputComponent.h"

#include "parameters/OutputParameters.h"

namespace ostrel
{

namespace
{
constexpr int panelWidth = 96;
const Column level{16, 80};

// The knob's own skew puts unity gain at the middle of its travel.
constexpr double levelMidPoint = 0.0;
} // namespace

OutputComponent::OutputComponent (OutputParameters& group)
    : ParameterPanel ({EditorRow::upper, panelWidth, true})
    , parameters (&group)
{
    addTitle (panelTitle, "Output");
    addCaption (levelLabel, "Level", level.caption());
    addKnob (levelSlider, *group.level, level.knob(), {sharedColours::grey, " dB", levelMidPoint});

    startTicking();
}

OutputComponent::~OutputComponent() = default;

} // namespace ostrel

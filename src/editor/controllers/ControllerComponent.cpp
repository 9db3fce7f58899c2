/*
 * Builds the controller page: pitch-bend range bars, source switches for velocity and aftertouch,
 * and a number bar with a switch for each assignable controller. Each control is bound to a
 * parameter in the group, captions sit above their column, and ticking starts once all controls
 * exist.
 */
#include "editor/controllers/ControllerComponent.h"

#include "editor/kit/ModulationSources.h"
#include "parameters/ControllerParameters.h"

namespace ostrel
{

namespace
{
// This matches the width of the controllers panel in the editor's grid.
constexpr int pageWidth = 480;
constexpr int controllerSpacing = 64;

// The columns sit 64 units apart, starting at x = 16.
const Column pitchBendUp{16, 80};
const Column pitchBendDown{80, 80};
const Column velocity{144, 80};
const Column aftertouch{208, 80};
const Column firstController{272, 80};

// "PB +" stands two units taller than the other captions, so its text sits a little lower.
const juce::Rectangle<int> pitchBendUpCaption{16, 80, 64, 20};

// Each source switch lights in its source's colour: 1 Velocity, 2 Aftertouch, 3 to 5 the controllers.
constexpr int velocitySource = 1;
constexpr int aftertouchSource = 2;
// Controller i lights in sourceColours[3 + i].
constexpr int firstControllerSource = 3;
} // namespace

ControllerComponent::ControllerComponent (ControllerParameters& group)
    : ParameterPanel ({EditorRow::lower, pageWidth, true})
    , parameters (&group)
{
    addTitle (panelTitle, "Controller");

    addCaption (pitchBendUpLabel, "PB +", pitchBendUpCaption);
    addBar (pitchBendUpSlider, *group.pitchBendUp, pitchBendUp.bar());

    addCaption (pitchBendDownLabel, "PB -", pitchBendDown.caption());
    addBar (pitchBendDownSlider, *group.pitchBendDown, pitchBendDown.bar());

    addCaption (velocityLabel, "Velocity", velocity.caption());
    addToggle (velocityButton, *group.velocityEnabled, velocity.toggle(), icons::downArrow(),
               sourceColours[velocitySource]);

    addCaption (aftertouchLabel, "Aftertouch", aftertouch.caption());
    addToggle (aftertouchButton, *group.aftertouchEnabled, aftertouch.toggle(), icons::downDoubleArrow(),
               sourceColours[aftertouchSource]);

    for (size_t i = 0; i < numControllers; ++i)
    {
        // Controller columns continue the 64-unit spacing: i = 0 sits at x = 272, i = 1 at 336 and
        // i = 2 at 400.
        const Column column{firstController.x + controllerSpacing * (int) i, firstController.y};
        const auto& source = group.controllerSources[i];

        addCaption (controllerNumberLabels[i], "CC#", column.caption());
        addBar (controllerNumberSliders[i], *source.number, column.bar());
        addToggle (controllerButtons[i], *source.enabled, column.toggle(), icons::control(),
                   sourceColours[(size_t) firstControllerSource + i]);
    }

    // Ticking starts only after every control has been added.
    startTicking();
}

ControllerComponent::~ControllerComponent() = default;

} // namespace ostrel

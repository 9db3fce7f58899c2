/*
 * Puts the controller, glide and voicing pages into the lower row's page container in that order.
 * Each page gets the same parameter group whose address the section also keeps, so the section and
 * its page point at one group.
 */
#include "editor/controllers/ControllersComponent.h"

#include "editor/controllers/ControllerComponent.h"
#include "editor/controllers/GlideComponent.h"
#include "editor/controllers/VoicingComponent.h"

namespace ostrel
{

ControllersComponent::ControllersComponent (OstrelAudioProcessor& owner, ControllerParameters& controller,
                                            GlideParameters& glide, VoicingParameters& voicing)
    : PageContainer (owner, {section, "controller", cellWidth, EditorRow::lower, true})
    , controllerParameters (&controller)
    , glideParameters (&glide)
    , voicingParameters (&voicing)
{
    addPage (std::make_unique<ControllerComponent> (controller), "Controller");
    addPage (std::make_unique<GlideComponent> (glide), "Glide");
    addPage (std::make_unique<VoicingComponent> (voicing), "Voicing");
    // This follows the last addPage, so the container is finished with all three pages in place.
    finishPages();
}

ControllersComponent::~ControllersComponent() = default;

} // namespace ostrel

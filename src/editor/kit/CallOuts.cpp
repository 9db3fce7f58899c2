/*
 * Opens call-out boxes over a panel's own content and tracks them so they can be closed later.
 * launch wraps the content in a scaled viewport that does not own it. The box takes ownership of
 * that viewport. SafePointers to the box and the viewport let closeAll and numOpen skip anything
 * already deleted.
 */
#include "editor/kit/CallOuts.h"

namespace ostrel
{

CallOuts::CallOuts() = default;

CallOuts::~CallOuts()
{
    closeAll();
}

void CallOuts::launch (juce::Component& content, const juce::Component& pointAt)
{
    // Drops the entries whose boxes are already gone, so repeated clicks do not grow the list.
    boxes.erase (
        std::remove_if (boxes.begin(), boxes.end(), [] (const OpenBox& open) { return open.box == nullptr; }),
        boxes.end());

    auto viewport = std::make_unique<juce::Viewport>();
    viewport->setBounds (content.getLocalBounds());
    viewport->setTransform (juce::AffineTransform::scale (contentScale, contentScale));
    // With false, the viewport never deletes the content, which stays the panel's.
    viewport->setViewedComponent (&content, false);

    // Taken before the move, because once the box owns the viewport this pointer is the only
    // handle left to it.
    juce::Component::SafePointer<juce::Viewport> shownBy (viewport.get());
    auto& box =
        juce::CallOutBox::launchAsynchronously (std::move (viewport), pointAt.getScreenBounds(), nullptr);
    boxes.push_back ({&box, shownBy});
}

int CallOuts::numOpen() const
{
    return (int) std::count_if (boxes.begin(), boxes.end(),
                                [] (const OpenBox& open) { return open.box != nullptr; });
}

void CallOuts::closeAll()
{
    for (auto& open : boxes)
    {
        // Detaches the content first, so deleting the box and its viewport leaves the panel's
        // widgets alone.
        if (auto* viewport = open.viewport.getComponent())
            viewport->setViewedComponent (nullptr, false);

        // The box belongs to the modal manager, which deletes it once it has left its modal state.
        if (auto* box = open.box.getComponent())
        {
            box->setVisible (false);
            box->exitModalState (0);
        }
    }

    // Every entry is dropped, closed or already gone, so numOpen then returns 0.
    boxes.clear();
}

} // namespace ostrel

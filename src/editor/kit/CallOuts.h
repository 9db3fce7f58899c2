#pragma once

// The call-out boxes a panel opens beside its buttons. Each box shows a piece of the panel's
// own content through a viewport at the editor's 0.88 scale; the content stays the panel's,
// so it is shown again at the next click and the panel's tick keeps it current. A box still
// open when its panel goes is closed and let go of the content first, so closing the editor
// with a call-out open leaves nothing pointing at freed widgets.

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace ostrel
{

class CallOuts
{
public:
    static constexpr float contentScale = 0.88f;

    CallOuts();
    ~CallOuts();

    /** Opens a box pointing at the given component, showing the content at its present size,
        which the caller has laid out. */
    void launch (juce::Component& content, const juce::Component& pointAt);

    /** The boxes this panel opened that are still on screen. */
    int numOpen() const;

    /** Closes every box this panel opened. */
    void closeAll();

private:
    struct OpenBox
    {
        juce::Component::SafePointer<juce::CallOutBox> box;
        juce::Component::SafePointer<juce::Viewport> viewport;
    };

    std::vector<OpenBox> boxes;

    JUCE_DECLARE_NON_COPYABLE (CallOuts)
};

} // namespace ostrel

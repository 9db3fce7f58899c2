#pragma once

// What the panel tests share: a real processor, the panel's tick called as the framework calls
// it, the host's side of the parameters (its writes, and the notifications it receives) and
// small readers of what a widget shows.

#include "editor/EditorTestSupport.h"
#include "processor/OstrelAudioProcessor.h"

#include <vector>

namespace juce
{
// The framework's own step of its message loop; the plug-in is built without modal loops, so the
// tests turn the loop by hand, as a host's message thread would.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace ostrel::test
{

/** Whether desktop windows (menus, call-outs) can open: the tests run under a virtual display,
    the sanitiser run too, but a developer may run them without one. */
inline bool canOpenWindows()
{
    return juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty();
}

/** Delivers the messages that arrive within the given time: async updates, modal callbacks, repaints. */
inline void runMessageLoop (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    while (juce::Time::getMillisecondCounter() < end)
        if (!juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

/** Counts what the host is told: every parameter change that reaches the processor's listeners. */
class HostNotifications : public juce::AudioProcessorListener
{
public:
    explicit HostNotifications (juce::AudioProcessor& observed)
        : processor (observed)
    {
        processor.addListener (this);
    }
    ~HostNotifications() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
    {
        changedIndices.push_back (index);
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        displayRefreshes.push_back (details);
    }

    int count() const noexcept { return (int) changedIndices.size(); }
    void clear()
    {
        changedIndices.clear();
        displayRefreshes.clear();
    }

    std::vector<int> changedIndices;
    // The host asked to refresh its display of the plug-in (programs, latency, parameter info).
    std::vector<ChangeDetails> displayRefreshes;

private:
    juce::AudioProcessor& processor;
};

/** One timer tick, exactly as the framework delivers it. */
inline void tick (juce::Timer& timer)
{
    timer.timerCallback();
}

/** A host's automation write: the normalised value, as the wrapper hands it on. */
inline void hostSets (juce::RangedAudioParameter& parameter, float value)
{
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
}

/** The tint of the image a drawable button shows in its present toggle state, when the mouse
    is away; transparent for an untinted image, and nullopt for no image at all. */
inline std::optional<juce::Colour> shownTint (const juce::DrawableButton& button)
{
    if (auto* image = dynamic_cast<juce::DrawableImage*> (button.getNormalImage()))
        return image->getOverlayColour();
    return std::nullopt;
}

/** A click as the framework reports it: the toggle flips, then the listeners hear of it. */
inline void click (juce::Button& button, juce::Button::Listener& listener)
{
    if (button.getClickingTogglesState())
        button.setToggleState (!button.getToggleState(), juce::dontSendNotification);
    listener.buttonClicked (&button);
}

/** A child's place among its parent's children and its bounds. */
struct ExpectedChild
{
    juce::Component* child;
    juce::Rectangle<int> bounds;
};

/** The parent's children are exactly these, in this order (their z-order) and at these bounds. */
inline void expectChildren (juce::Component& parent, const std::vector<ExpectedChild>& expected)
{
    ASSERT_EQ (parent.getNumChildComponents(), (int) expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ (parent.getChildComponent ((int) i), expected[i].child) << "child " << i;
        EXPECT_EQ (expected[i].child->getBounds(), expected[i].bounds) << "child " << i;
    }
}

/** The widget's own colours for these ids. */
inline void expectColours (const juce::Component& widget,
                           const std::vector<std::pair<int, juce::uint32>>& expected)
{
    for (const auto& [colourId, argb] : expected)
        EXPECT_EQ (widget.findColour (colourId), juce::Colour (argb))
            << "colour id 0x" << std::hex << colourId;
}

inline juce::String valueText (juce::Slider& slider)
{
    for (auto* child : slider.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label->getText();
    return {};
}

class PanelFixture : public EditorFixture
{
protected:
    OstrelAudioProcessor processor;
};

} // namespace ostrel::test

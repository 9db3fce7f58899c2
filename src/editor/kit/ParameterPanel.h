#pragma once

// The one implementation behind every panel of the editor that shows parameters. A panel
// binds each widget to a parameter object of its group by a plain pointer: a user's change is
// written at once through the parameter's own assignment (which tells the host only of a real
// change), and every 100 ms the tick reads every parameter back into its widget without
// notifications, runs the panel's visibility rules and keeps the modulation slots in step.
//
// A named panel class derives from this, declares its widgets as members, and builds them in
// its constructor through the add... recipes below, in its own order (which is also the order
// of the children, and of the tick). Everything that repeats from panel to panel lives here.

#include "editor/kit/Column.h"
#include "editor/kit/PanelLooks.h"
#include "editor/kit/SlotBank.h"
#include "editor/kit/WidgetRecipes.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace ostrel
{

class StringToValueSlider;
class StringToValueSlider2;

class ParameterPanel : public juce::Component,
                       public juce::Slider::Listener,
                       public juce::ComboBox::Listener,
                       public juce::Button::Listener,
                       public juce::Timer
{
public:
    static constexpr int tickMilliseconds = 100;
    static const juce::String powerTooltip;

    ~ParameterPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void sliderValueChanged (juce::Slider* slider) override;
    void sliderDragStarted (juce::Slider* slider) override;
    void sliderDragEnded (juce::Slider* slider) override;
    void comboBoxChanged (juce::ComboBox* box) override;
    void buttonClicked (juce::Button* button) override;

    void timerCallback() override;

    /** The panel's modulation slots, or null for a panel without any. */
    SlotBank* getSlotBank() noexcept { return slotBank.get(); }

protected:
    struct Style
    {
        EditorRow row;
        int width;       // the panel's width in grid units
        bool hasDivider; // a one-unit line at the right edge
    };

    explicit ParameterPanel (Style style);

    const RowColours& colours() const noexcept { return rowColours (style.row); }
    EditorRow row() const noexcept { return style.row; }

    // Face widgets: set up by their recipe in the panel's row, bound, placed and shown.
    void addTitle (juce::Label& title, const juce::String& text);
    void addCaption (juce::Label& caption, const juce::String& text, juce::Rectangle<int> bounds);
    void addKnob (juce::Slider& knob, juce::AudioParameterFloat& parameter, juce::Rectangle<int> bounds,
                  const recipes::KnobStyle& knobStyle = {});
    void addBar (juce::Slider& bar, juce::AudioParameterFloat& parameter, juce::Rectangle<int> bounds);
    void addBar (juce::Slider& bar, juce::AudioParameterInt& parameter, juce::Rectangle<int> bounds);
    void addComboBox (juce::ComboBox& box, juce::AudioParameterChoice& parameter,
                      juce::Rectangle<int> bounds);
    void addToggle (juce::DrawableButton& button, juce::AudioParameterBool& parameter,
                    juce::Rectangle<int> bounds, Icon icon, std::optional<juce::Colour> onTint,
                    const juce::String& tooltip = {});
    /** The power switch with the row's tints, or lit in the given accent. */
    void addPowerButton (juce::DrawableButton& button, juce::AudioParameterBool& parameter,
                         juce::Rectangle<int> bounds);

    /** The panel's slots, built after its face widgets; the amount knobs are bound here. */
    void addSlots (int& reloadFlag, std::vector<SlotSpec> specs);

    // The pieces the recipes are made of, for widgets outside the usual face (call-out content).
    void bind (juce::Slider& slider, juce::AudioParameterFloat& parameter);
    void bind (juce::Slider& slider, juce::AudioParameterInt& parameter);
    void bind (StringToValueSlider& slider, juce::AudioParameterFloat& parameter);
    void bind (StringToValueSlider2& slider, juce::AudioParameterFloat& parameter);
    void bind (juce::ComboBox& box, juce::AudioParameterChoice& parameter);
    void bind (juce::Button& button, juce::AudioParameterBool& parameter);
    /** Bounds applied at every layout, in the order given. */
    void place (juce::Component& component, juce::Rectangle<int> bounds);
    /** The tick reads these widgets back first, in this order, for a panel whose order of
        reading back differs from its order of building; the other bindings follow as bound. */
    void setTickOrder (std::initializer_list<const juce::Component*> widgets);
    /** Starts the 100 ms tick: the last step of every panel's constructor. */
    void startTicking() { startTimer (tickMilliseconds); }

    /** Shows or hides widgets after the tick has set them; also run at the end of a layout
        unless the panel turns that off. */
    virtual void applyVisibilityRules() {}
    bool visibilityRulesFollowLayout = true;

    /** A slot's step of the tick; a panel whose controls share slots replaces it. */
    virtual int syncSlotSource (int slot);
    /** Whether a click on the slot's dot opens its amount call-out. */
    virtual bool slotHasSource (int slot);
    /** A button that is neither bound nor a slot dot (call-out buttons of a page). */
    virtual void otherButtonClicked (juce::Button&) {}

    PanelLooks looks;
    CallOuts callOuts;

private:
    enum class BindingKind
    {
        floatSlider,
        intSlider,
        syncedFrequency,
        syncedRise,
        choiceBox,
        toggle
    };

    struct Binding
    {
        BindingKind kind;
        juce::Component* widget;
        juce::RangedAudioParameter* parameter;
    };

    struct Placement
    {
        juce::Component* component;
        juce::Rectangle<int> bounds;
    };

    void addBinding (BindingKind kind, juce::Component& widget, juce::RangedAudioParameter& parameter);
    const Binding* findBinding (const juce::Component* widget) const;
    void showParameter (const Binding& binding);
    void writeParameter (const Binding& binding);
    void addFaceWidget (juce::Component& widget, juce::Rectangle<int> bounds);

    const Style style;
    std::vector<Binding> bindings;
    std::vector<Placement> placements;
    int* reloadFlag = nullptr;
    std::unique_ptr<SlotBank> slotBank;

    JUCE_DECLARE_NON_COPYABLE (ParameterPanel)
};

} // namespace ostrel

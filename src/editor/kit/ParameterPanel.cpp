/*
 * Binds editor widgets to parameters and keeps the two in step. Each add call sets a widget up
 * through its recipe, records a Binding of kind, widget and parameter, and records a Placement
 * that resized applies. A user's change reaches the listener callbacks, which find the binding by
 * widget pointer and write through the parameter; the tick reads every binding back without
 * notifications, then runs the visibility rules and the slot bank's steps. A derived panel adds
 * its widgets, then its slots, then starts the tick.
 */
#include "editor/kit/ParameterPanel.h"

#include "editor/kit/EditorTypeface.h"
#include "editor/widgets/StringToValueSlider.h"
#include "editor/widgets/StringToValueSlider2.h"

#include <algorithm>

namespace ostrel
{

const juce::String ParameterPanel::powerTooltip ("Power -> When on, DSP is performed.");

namespace
{
constexpr int titleInset = 16;
constexpr int titleTop = 8;
constexpr int titleHeight = 24;
constexpr float dividerTop = 0.25f;
constexpr float dividerHeight = 0.5f;

// Only the parameter's start and end are carried over; the widget steps by the interval given, not
// by the parameter's own.
recipes::ValueRange rangeOf (const juce::AudioParameterFloat& parameter, double interval)
{
    return {parameter.range.start, parameter.range.end, interval};
}
} // namespace

ParameterPanel::ParameterPanel (Style panelStyle)
    : style (panelStyle)
{
}

ParameterPanel::~ParameterPanel()
{
    // Stops the tick before the bindings and slot bank it reads are destroyed.
    stopTimer();
}

//==============================================================================
void ParameterPanel::paint (juce::Graphics& g)
{
    if (style.hasDivider)
    {
        const auto width = (float) getWidth();
        const auto height = (float) getHeight();
        g.setColour (colours().divider);
        g.fillRoundedRectangle (width - 1.0f, height * dividerTop, 1.0f, height * dividerHeight, 0.0f);
    }

    // Captions and titles have no colour of their own: they take the shared look's label colour
    // as it stands when they paint, which is always after their own panel's paint.
    auto& shared = juce::LookAndFeel::getDefaultLookAndFeel();
    // The default look is global, so this name reaches every component drawn with it, and it is
    // set again at every paint.
    shared.setDefaultSansSerifTypefaceName (editorTypefaceName());

    // getLookAndFeel gives the look set on this panel or its nearest parent, or else the default
    // one, so these colours land on whichever look the panel resolves to.
    auto& look = getLookAndFeel();
    look.setColour (juce::Label::textColourId, colours().labelText);
    look.setColour (juce::DrawableButton::backgroundOnColourId, sharedColours::buttonBackgroundOn);
}

void ParameterPanel::resized()
{
    // Placements are applied in the order recorded; a component placed twice ends with its later
    // bounds.
    for (const auto& placement : placements)
        placement.component->setBounds (placement.bounds);

    // Running the rules here sets the widgets' visibility at layout rather than only at the next
    // tick.
    if (visibilityRulesFollowLayout)
        applyVisibilityRules();
}

//==============================================================================
void ParameterPanel::addTitle (juce::Label& title, const juce::String& text)
{
    recipes::title (title, text);
    // With a panel width of 240 the title spans x 16 to 224 at y 8, 208 wide and 24 high.
    addFaceWidget (title, {titleInset, titleTop, style.width - 2 * titleInset, titleHeight});
}

void ParameterPanel::addCaption (juce::Label& caption, const juce::String& text, juce::Rectangle<int> bounds)
{
    recipes::caption (caption, text);
    addFaceWidget (caption, bounds);
}

void ParameterPanel::addKnob (juce::Slider& knob, juce::AudioParameterFloat& parameter,
                              juce::Rectangle<int> bounds, const recipes::KnobStyle& knobStyle)
{
    // The recipe sets the current value before the panel listens to the knob, so that setting
    // writes nothing back to the parameter.
    recipes::knob (knob, looks.slider (style.row), colours(), rangeOf (parameter, recipes::knobInterval),
                   parameter.get(), knobStyle);
    bind (knob, parameter);
    addFaceWidget (knob, bounds);
}

void ParameterPanel::addBar (juce::Slider& bar, juce::AudioParameterFloat& parameter,
                             juce::Rectangle<int> bounds)
{
    recipes::bar (bar, looks.slider (style.row), colours(), rangeOf (parameter, recipes::knobInterval),
                  parameter.get());
    bind (bar, parameter);
    addFaceWidget (bar, bounds);
}

void ParameterPanel::addBar (juce::Slider& bar, juce::AudioParameterInt& parameter,
                             juce::Rectangle<int> bounds)
{
    const auto range = parameter.getRange();
    // An integer parameter steps by 1: a range of 1 to 16 offers only the whole numbers 1 to 16.
    recipes::bar (bar, looks.slider (style.row), colours(),
                  {(double) range.getStart(), (double) range.getEnd(), 1.0}, parameter.get());
    bind (bar, parameter);
    addFaceWidget (bar, bounds);
}

void ParameterPanel::addComboBox (juce::ComboBox& box, juce::AudioParameterChoice& parameter,
                                  juce::Rectangle<int> bounds)
{
    // Items come from the parameter's own value strings, so item index and choice index match,
    // which showParameter and writeParameter rely on.
    recipes::comboBox (box, looks.comboBox (style.row), colours(), parameter.getAllValueStrings(),
                       parameter.getIndex());
    bind (box, parameter);
    addFaceWidget (box, bounds);
}

void ParameterPanel::addToggle (juce::DrawableButton& button, juce::AudioParameterBool& parameter,
                                juce::Rectangle<int> bounds, Icon icon, std::optional<juce::Colour> onTint,
                                const juce::String& tooltip)
{
    // The off state always takes the row's off tint; only the on tint varies by caller.
    recipes::toggle (button, icon, colours().toggleOff, onTint, tooltip);
    bind (button, parameter);
    addFaceWidget (button, bounds);
}

void ParameterPanel::addPowerButton (juce::DrawableButton& button, juce::AudioParameterBool& parameter,
                                     juce::Rectangle<int> bounds)
{
    addToggle (button, parameter, bounds, icons::power(), colours().toggleOn, powerTooltip);
}

void ParameterPanel::addSlots (int& flag, std::vector<SlotSpec> specs)
{
    // Only the pointer is kept: the caller's int must outlive the panel, since every tick reads it
    // through this pointer.
    reloadFlag = &flag;
    slotBank = std::make_unique<SlotBank> (std::move (specs), style.row, looks.callOutSlider());

    for (int k = 0; k < slotBank->size(); ++k)
    {
        auto& indicator = slotBank->indicator (k);
        // Indicators are listened to but not bound here, so buttonClicked finds no binding for
        // them and falls through to the slot step.
        indicator.addListener (this);
        addAndMakeVisible (indicator);
        place (indicator, slotBank->spec (k).indicatorBounds);
    }

    // Amount sliders are bound but neither made children nor placed here; their bindings follow
    // all face bindings, so the tick reads them last unless setTickOrder says otherwise.
    for (int k = 0; k < slotBank->size(); ++k)
        bind (slotBank->amountSlider (k), *slotBank->spec (k).amount);
}

//==============================================================================
void ParameterPanel::bind (juce::Slider& slider, juce::AudioParameterFloat& parameter)
{
    // The overload is picked by the widget's static type at the call: a StringToValueSlider passed
    // as a juce::Slider binds as floatSlider and reads back through setValue.
    addBinding (BindingKind::floatSlider, slider, parameter);
    slider.addListener (this);
}

void ParameterPanel::bind (juce::Slider& slider, juce::AudioParameterInt& parameter)
{
    addBinding (BindingKind::intSlider, slider, parameter);
    slider.addListener (this);
}

void ParameterPanel::bind (StringToValueSlider& slider, juce::AudioParameterFloat& parameter)
{
    addBinding (BindingKind::syncedFrequency, slider, parameter);
    slider.addListener (this);
}

void ParameterPanel::bind (StringToValueSlider2& slider, juce::AudioParameterFloat& parameter)
{
    addBinding (BindingKind::syncedRise, slider, parameter);
    slider.addListener (this);
}

void ParameterPanel::bind (juce::ComboBox& box, juce::AudioParameterChoice& parameter)
{
    addBinding (BindingKind::choiceBox, box, parameter);
    box.addListener (this);
}

void ParameterPanel::bind (juce::Button& button, juce::AudioParameterBool& parameter)
{
    addBinding (BindingKind::toggle, button, parameter);
    button.addListener (this);
}

void ParameterPanel::place (juce::Component& component, juce::Rectangle<int> bounds)
{
    placements.push_back ({&component, bounds});
}

void ParameterPanel::setTickOrder (std::initializer_list<const juce::Component*> widgets)
{
    const auto isListed = [widgets] (const Binding& binding)
    { return std::find (widgets.begin(), widgets.end(), binding.widget) != widgets.end(); };

    // Example: bindings A, B, C and the list {C, A} give C, A, B. A widget bound after this call
    // is appended at the end as usual.
    std::vector<Binding> ordered;
    // A widget named twice gets its binding read twice per tick; a widget with no binding is
    // skipped.
    for (const auto* widget : widgets)
        if (const auto* binding = findBinding (widget))
            ordered.push_back (*binding);

    for (const auto& binding : bindings)
        if (!isListed (binding))
            ordered.push_back (binding);

    bindings = std::move (ordered);
}

void ParameterPanel::addBinding (BindingKind kind, juce::Component& widget,
                                 juce::RangedAudioParameter& parameter)
{
    bindings.push_back ({kind, &widget, &parameter});
}

void ParameterPanel::addFaceWidget (juce::Component& widget, juce::Rectangle<int> bounds)
{
    addAndMakeVisible (widget);
    place (widget, bounds);
}

const ParameterPanel::Binding* ParameterPanel::findBinding (const juce::Component* widget) const
{
    // A linear search returning the first match; the pointer is into bindings, so callers use it
    // at once, before any binding is added.
    for (const auto& binding : bindings)
        if (binding.widget == widget)
            return &binding;

    return nullptr;
}

//==============================================================================
void ParameterPanel::showParameter (const Binding& binding)
{
    auto* parameter = binding.parameter;

    // Each kind fixes the widget and parameter types the casts assume, as chosen by the bind
    // overload; dontSendNotification keeps the read-back from calling the panel's listeners and
    // writing the value again.
    switch (binding.kind)
    {
        case BindingKind::floatSlider:
            static_cast<juce::Slider*> (binding.widget)
                ->setValue (static_cast<juce::AudioParameterFloat*> (parameter)->get(),
                            juce::dontSendNotification);
            break;
        case BindingKind::intSlider:
            static_cast<juce::Slider*> (binding.widget)
                ->setValue (static_cast<juce::AudioParameterInt*> (parameter)->get(),
                            juce::dontSendNotification);
            break;
        case BindingKind::syncedFrequency:
            static_cast<StringToValueSlider*> (binding.widget)
                ->showParameterValue (static_cast<juce::AudioParameterFloat*> (parameter)->get());
            break;
        case BindingKind::syncedRise:
            static_cast<StringToValueSlider2*> (binding.widget)
                ->showParameterValue (static_cast<juce::AudioParameterFloat*> (parameter)->get());
            break;
        case BindingKind::choiceBox:
            static_cast<juce::ComboBox*> (binding.widget)
                ->setSelectedItemIndex (static_cast<juce::AudioParameterChoice*> (parameter)->getIndex(),
                                        juce::dontSendNotification);
            break;
        case BindingKind::toggle:
            static_cast<juce::Button*> (binding.widget)
                ->setToggleState (static_cast<juce::AudioParameterBool*> (parameter)->get(),
                                  juce::dontSendNotification);
            break;
    }
}

void ParameterPanel::writeParameter (const Binding& binding)
{
    // Each assignment limits the value to the parameter's range and tells the host only of a change.
    auto* parameter = binding.parameter;

    switch (binding.kind)
    {
        case BindingKind::floatSlider:
        case BindingKind::syncedFrequency:
        case BindingKind::syncedRise:
            *static_cast<juce::AudioParameterFloat*> (parameter) =
                (float) static_cast<juce::Slider*> (binding.widget)->getValue();
            break;
        case BindingKind::intSlider:
            *static_cast<juce::AudioParameterInt*> (parameter) =
                (int) static_cast<juce::Slider*> (binding.widget)->getValue();
            break;
        case BindingKind::choiceBox:
            // An index of -1, a box with nothing selected, writes nothing.
            if (const int index = static_cast<juce::ComboBox*> (binding.widget)->getSelectedItemIndex();
                index >= 0)
                *static_cast<juce::AudioParameterChoice*> (parameter) = index;
            break;
        case BindingKind::toggle:
            *static_cast<juce::AudioParameterBool*> (parameter) =
                static_cast<juce::Button*> (binding.widget)->getToggleState();
            break;
    }
}

//==============================================================================
void ParameterPanel::sliderValueChanged (juce::Slider* slider)
{
    if (const auto* binding = findBinding (slider))
        writeParameter (*binding);
}

// A drag is one gesture to the host, so an automation pass records it as one touch.
void ParameterPanel::sliderDragStarted (juce::Slider* slider)
{
    if (const auto* binding = findBinding (slider))
        binding->parameter->beginChangeGesture();
}

void ParameterPanel::sliderDragEnded (juce::Slider* slider)
{
    if (const auto* binding = findBinding (slider))
        binding->parameter->endChangeGesture();
}

void ParameterPanel::comboBoxChanged (juce::ComboBox* box)
{
    if (const auto* binding = findBinding (box))
        writeParameter (*binding);
}

void ParameterPanel::buttonClicked (juce::Button* button)
{
    // Bound buttons come first, so a toggle never reaches the slot or other-button steps.
    if (const auto* binding = findBinding (button))
    {
        writeParameter (*binding);
        return;
    }

    if (slotBank != nullptr)
    {
        // slotOfIndicator gives a negative value for any button that is not a slot dot; a dot
        // whose slot has no source is consumed without effect, so it never reaches
        // otherButtonClicked.
        if (const int slot = slotBank->slotOfIndicator (button); slot >= 0)
        {
            if (slotHasSource (slot))
                slotBank->showSlotAmount (slot);
            return;
        }
    }

    if (button != nullptr)
        otherButtonClicked (*button);
}

//==============================================================================
void ParameterPanel::timerCallback()
{
    // Parameters are read back first, in the bindings' vector order, so the visibility rules and
    // slot steps see current values.
    for (const auto& binding : bindings)
        showParameter (binding);

    applyVisibilityRules();

    // A panel without slots stops here; reloadFlag is set together with slotBank in addSlots, so
    // it is not null past this point.
    if (slotBank == nullptr)
        return;

    slotBank->pollReloadFlag (*reloadFlag);

    for (int k = 0; k < slotBank->size(); ++k)
        slotBank->showSlotSource (k, syncSlotSource (k));
}

int ParameterPanel::syncSlotSource (int slot)
{
    // By default the bank alone decides the slot's source; the value returned is what the tick
    // passes to showSlotSource.
    return slotBank->syncSlotSource (slot);
}

bool ParameterPanel::slotHasSource (int slot)
{
    // The field is read through the spec's pointer at the time of the click, so a change made
    // since the last tick already counts.
    return *slotBank->spec (slot).sourceField != SlotBank::noSource;
}

} // namespace ostrel

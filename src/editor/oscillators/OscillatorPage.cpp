/*
 * Builds the oscillator pages' columns on the ParameterPanel kit: each add call places a caption
 * and its widget on a grid column, and every column with slots also appends its slider and amount
 * suffix to two parallel lists. addModulationSlots then reads those lists to build the page's slot
 * table, so it must run after the last column is added.
 */
#include "editor/oscillators/OscillatorPage.h"

namespace ostrel
{

const juce::String OscillatorPage::percentAmounts (" %");
const juce::String OscillatorPage::bareAmounts;

OscillatorPage::OscillatorPage (juce::Colour knobAccent)
    : ParameterPanel ({EditorRow::upper, pageWidth, true})
    , accent (knobAccent)
{
}

void OscillatorPage::addTitleAndPower (juce::Label& title, const juce::String& text,
                                       juce::DrawableButton& power, juce::AudioParameterBool& parameter)
{
    addTitle (title, text);
    addPowerButton (power, parameter, oscillatorColumns::powerButton);
}

void OscillatorPage::addBoxColumn (Captioned<juce::ComboBox> box, juce::AudioParameterChoice& parameter,
                                   const CaptionedColumn& column)
{
    addCaption (box.caption, column.caption, column.column.comboCaption());
    addComboBox (box.widget, parameter, column.column.comboBox());
}

void OscillatorPage::addBarColumn (Captioned<juce::Slider> bar, juce::AudioParameterInt& parameter,
                                   const CaptionedColumn& column)
{
    captionColumn (bar.caption, column);
    addBar (bar.widget, parameter, column.column.bar());
}

void OscillatorPage::addBarColumn (Captioned<juce::Slider> bar, juce::AudioParameterFloat& parameter,
                                   const CaptionedColumn& column)
{
    captionColumn (bar.caption, column);
    addBar (bar.widget, parameter, column.column.bar());
}

// The PopupSlider goes in as a plain bar first and is registered afterwards, so its slot pair is
// the next one in order.
void OscillatorPage::addModulatedBarColumn (Captioned<PopupSlider> bar, juce::AudioParameterFloat& parameter,
                                            const CaptionedColumn& column, const juce::String& amountSuffix)
{
    addBarColumn (Captioned<juce::Slider>{bar.caption, bar.widget}, parameter, column);
    addModulated (bar.widget, column, amountSuffix);
}

void OscillatorPage::addKnobColumn (Captioned<PopupSlider> knob, juce::AudioParameterFloat& parameter,
                                    const CaptionedColumn& column, const juce::String& amountSuffix)
{
    // Only the accent is set; every other field keeps KnobStyle's defaults.
    recipes::KnobStyle knobStyle;
    knobStyle.accent = accent;
    addKnobColumn (knob, parameter, column, knobStyle, amountSuffix);
}

void OscillatorPage::addKnobColumn (Captioned<PopupSlider> knob, juce::AudioParameterFloat& parameter,
                                    const CaptionedColumn& column, const recipes::KnobStyle& knobStyle,
                                    const juce::String& amountSuffix)
{
    captionColumn (knob.caption, column);
    addKnob (knob.widget, parameter, column.column.knob(), knobStyle);
    addModulated (knob.widget, column, amountSuffix);
}

void OscillatorPage::captionColumn (juce::Label& caption, const CaptionedColumn& column)
{
    addCaption (caption, column.caption, column.column.caption());
}

void OscillatorPage::addModulated (PopupSlider& slider, const CaptionedColumn& column,
                                   const juce::String& amountSuffix)
{
    // Both vectors grow together, so index i of amountSuffixes is the suffix of modulated control
    // i.
    modulatedControls.emplace_back (slider, column.column);
    amountSuffixes.push_back (amountSuffix);
}

void OscillatorPage::addModulationSlots (int& pageReloadFlag, const ModulationSlot* slots, int numSlots,
                                         const std::vector<AmountLook>& amountLooks)
{
    const auto numControls = modulatedControls.size();
    // Every control has exactly two slots; a group with any other slot count fails this assertion
    // in debug builds.
    jassert ((size_t) numSlots == 2 * numControls);

    auto specs = slotTable (slots, modulatedControls, {});

    for (size_t k = 0; k < specs.size(); ++k)
    {
        auto& spec = specs[k];
        // Slot k belongs to control k % M: with M = 8, slots 0 and 8 both take transpose's suffix.
        spec.suffix = amountSuffixes[k % numControls];

        // Every look whose firstSlot is at most k overwrites the one before, so the last matching
        // look in vector order wins; looks must be listed by ascending firstSlot for each to hold
        // until the next. A slot that no look reaches keeps slotTable's defaults.
        for (const auto& look : amountLooks)
        {
            if ((int) k >= look.firstSlot)
            {
                spec.initialFill = look.initialFill;
                spec.colours = look.colours;
            }
        }
    }

    addSlots (pageReloadFlag, std::move (specs));
}

} // namespace ostrel

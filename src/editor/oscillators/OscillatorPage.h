#pragma once

// What the four oscillator pages share. Each stands in the upper row at 672 x 192 with a
// divider, and lays its controls out on the section's grid (OscillatorColumns). A page adds
// its columns in order; every column with modulation slots also becomes the page's next
// modulatable control, so the slots follow the widget order, which is the order of the
// group's slot pairs. The tone oscillators (1 to 3) open with the same pitch columns and close
// with the same unison and output columns, built here once.

#include "editor/kit/IconButton.h"
#include "editor/kit/ParameterPanel.h"
#include "editor/kit/SlotTable.h"
#include "editor/oscillators/OscillatorColumns.h"
#include "editor/widgets/PopupSlider.h"

#include <optional>
#include <vector>

namespace ostrel
{

class OscillatorPage : public ParameterPanel
{
public:
    static constexpr int pageWidth = 672;

    /** A caption and the widget under it: the members of one column. */
    template <class Widget>
    struct Captioned
    {
        juce::Label& caption;
        Widget& widget;
    };

    /** How the amount knobs of the slots from firstSlot on look in their call-outs until a
        source colours them: their first fill (none leaves the look's own) and other colours. */
    struct AmountLook
    {
        int firstSlot;
        std::optional<juce::Colour> initialFill;
        const ColourSettings* colours = &standardAmountColours();
    };

    // What a slot's amount knob writes after its number: a share of the control's range, or a
    // bare number where the amount is in the control's own unit (semitones).
    static const juce::String percentAmounts;
    static const juce::String bareAmounts;

protected:
    /** The accent fills the arcs of the page's knobs. */
    explicit OscillatorPage (juce::Colour accent);

    void addTitleAndPower (juce::Label& title, const juce::String& text, juce::DrawableButton& power,
                           juce::AudioParameterBool& parameter);

    void addBoxColumn (Captioned<juce::ComboBox> box, juce::AudioParameterChoice& parameter,
                       const CaptionedColumn& column);
    /** A bar without modulation slots. */
    void addBarColumn (Captioned<juce::Slider> bar, juce::AudioParameterInt& parameter,
                       const CaptionedColumn& column);
    void addBarColumn (Captioned<juce::Slider> bar, juce::AudioParameterFloat& parameter,
                       const CaptionedColumn& column);
    /** A bar with modulation slots. */
    void addModulatedBarColumn (Captioned<PopupSlider> bar, juce::AudioParameterFloat& parameter,
                                const CaptionedColumn& column,
                                const juce::String& amountSuffix = percentAmounts);
    /** A knob (always with modulation slots) in the page's accent, or in a style of its own. */
    void addKnobColumn (Captioned<PopupSlider> knob, juce::AudioParameterFloat& parameter,
                        const CaptionedColumn& column, const juce::String& amountSuffix = percentAmounts);
    void addKnobColumn (Captioned<PopupSlider> knob, juce::AudioParameterFloat& parameter,
                        const CaptionedColumn& column, const recipes::KnobStyle& knobStyle,
                        const juce::String& amountSuffix);

    /** Waveform, transpose and phase, the first columns of a tone oscillator's page. */
    template <class ToneGroup>
    void addPitchColumns (Captioned<juce::ComboBox> waveform, Captioned<PopupSlider> transpose,
                          Captioned<PopupSlider> phase, ToneGroup& group)
    {
        addBoxColumn (waveform, *group.waveform, oscillatorColumns::waveform);
        addModulatedBarColumn (transpose, *group.transpose, oscillatorColumns::transpose, bareAmounts);
        addKnobColumn (phase, *group.phase, oscillatorColumns::phase);
    }

    /** Voices, randomize, width, detune, pan and level, the last columns of a tone oscillator's
        page: width before detune, as their slots come. */
    template <class ToneGroup>
    void addUnisonAndOutputColumns (Captioned<juce::Slider> voices, Captioned<juce::Slider> randomize,
                                    Captioned<PopupSlider> width, Captioned<PopupSlider> detune,
                                    Captioned<PopupSlider> pan, Captioned<PopupSlider> level,
                                    ToneGroup& group)
    {
        addBarColumn (voices, *group.voices, oscillatorColumns::voices);
        addBarColumn (randomize, *group.randomPhase, oscillatorColumns::randomize);
        addModulatedBarColumn (width, *group.width, oscillatorColumns::width);
        addKnobColumn (detune, *group.detune, oscillatorColumns::detune);
        addKnobColumn (pan, *group.pan, oscillatorColumns::pan);
        addKnobColumn (level, *group.level, oscillatorColumns::level);
    }

    /** The slots of the modulatable columns added so far: slot k < M is slot #1 of the k-th
        of them, slot M + k its slot #2. Each run of amount looks holds until the next. */
    template <size_t numSlots>
    void addModulationSlots (int& pageReloadFlag, const std::array<ModulationSlot, numSlots>& slots,
                             const std::vector<AmountLook>& amountLooks)
    {
        addModulationSlots (pageReloadFlag, slots.data(), (int) numSlots, amountLooks);
    }

private:
    void captionColumn (juce::Label& caption, const CaptionedColumn& column);
    void addModulated (PopupSlider& slider, const CaptionedColumn& column, const juce::String& amountSuffix);
    void addModulationSlots (int& pageReloadFlag, const ModulationSlot* slots, int numSlots,
                             const std::vector<AmountLook>& amountLooks);

    const juce::Colour accent;
    std::vector<ModulatedControl> modulatedControls;
    std::vector<juce::String> amountSuffixes;

    JUCE_DECLARE_NON_COPYABLE (OscillatorPage)
};

} // namespace ostrel

#pragma once

// The three envelope pages as one table, so every page test runs against each of them: what
// each page is built from and what it must show, written out here rather than taken from the code.

#include "editor/PanelTestSupport.h"
#include "editor/envelopes/Envelope1Component.h"
#include "editor/envelopes/Envelope2Component.h"
#include "editor/envelopes/Envelope3Component.h"
#include "parameters/Envelope1Parameters.h"
#include "parameters/Envelope2Parameters.h"
#include "parameters/Envelope3Parameters.h"

#include <array>
#include <string>

namespace ostrel::test
{

struct EnvelopePageCase
{
    const char* name;
    const char* title;
    juce::Colour accent;
    int firstId;
    EnvelopeParameters& (*group) (OstrelAudioProcessor&);
    int& (*reloadFlag) (OstrelAudioProcessor&);
    std::unique_ptr<EnvelopePage> (*make) (OstrelAudioProcessor&);
};

inline const std::array<EnvelopePageCase, 3>& envelopePageCases()
{
    static const std::array<EnvelopePageCase, 3> cases{{
        {"Envelope1", "Output Envelope", juce::Colour (0xff00c3e3), 204,
         [] (OstrelAudioProcessor& p) -> EnvelopeParameters& { return p.envelope1Parameters; },
         [] (OstrelAudioProcessor& p) -> int& { return p.envelope1NeedsReload; },
         [] (OstrelAudioProcessor& p) -> std::unique_ptr<EnvelopePage>
         { return std::make_unique<Envelope1Component> (p, p.envelope1Parameters); }},
        {"Envelope2", "Envelope 2", juce::Colour (0xff2997ff), 244,
         [] (OstrelAudioProcessor& p) -> EnvelopeParameters& { return p.envelope2Parameters; },
         [] (OstrelAudioProcessor& p) -> int& { return p.envelope2NeedsReload; },
         [] (OstrelAudioProcessor& p) -> std::unique_ptr<EnvelopePage>
         { return std::make_unique<Envelope2Component> (p, p.envelope2Parameters); }},
        {"Envelope3", "Envelope 3", juce::Colour (0xff8734f1), 284,
         [] (OstrelAudioProcessor& p) -> EnvelopeParameters& { return p.envelope3Parameters; },
         [] (OstrelAudioProcessor& p) -> int& { return p.envelope3NeedsReload; },
         [] (OstrelAudioProcessor& p) -> std::unique_ptr<EnvelopePage>
         { return std::make_unique<Envelope3Component> (p, p.envelope3Parameters); }},
    }};
    return cases;
}

inline void PrintTo (const EnvelopePageCase& page, std::ostream* os)
{
    *os << page.name;
}

inline std::string envelopePageName (const ::testing::TestParamInfo<EnvelopePageCase>& info)
{
    return info.param.name;
}

/** Slot s belongs to control s mod 7, in the order of the group's slot pairs. */
struct EnvelopeSlot
{
    PopupSlider EnvelopePage::*control;
    int indicatorX;
    double amountLimit;
    const char* amountSuffix;
};

inline const std::array<EnvelopeSlot, 14>& envelopeSlots()
{
    static const std::array<EnvelopeSlot, 14> slots{{
        {&EnvelopePage::delaySlider, 36, 50000.0, " ms"},
        {&EnvelopePage::attackSlider, 100, 50000.0, " ms"},
        {&EnvelopePage::holdSlider, 164, 50000.0, " ms"},
        {&EnvelopePage::decaySlider, 228, 50000.0, " ms"},
        {&EnvelopePage::sustainSlider, 292, 100.0, " %"},
        {&EnvelopePage::releaseSlider, 356, 50000.0, " ms"},
        {&EnvelopePage::levelSlider, 484, 100.0, " %"},
        {&EnvelopePage::delaySlider, 48, 50000.0, " ms"},
        {&EnvelopePage::attackSlider, 112, 50000.0, " ms"},
        {&EnvelopePage::holdSlider, 176, 50000.0, " ms"},
        {&EnvelopePage::decaySlider, 240, 50000.0, " ms"},
        {&EnvelopePage::sustainSlider, 304, 100.0, " %"},
        {&EnvelopePage::releaseSlider, 368, 50000.0, " ms"},
        {&EnvelopePage::levelSlider, 496, 100.0, " %"},
    }};
    return slots;
}

class EnvelopePageFixture : public PanelFixture, public ::testing::WithParamInterface<EnvelopePageCase>
{
protected:
    static constexpr int numSlots = 14;

    EnvelopeParameters& group = GetParam().group (processor);
    int& reloadFlag = GetParam().reloadFlag (processor);
    std::unique_ptr<EnvelopePage> panel = makePanel();

    std::unique_ptr<EnvelopePage> makePanel()
    {
        // The container sizes a page; a page never sizes itself.
        auto made = GetParam().make (processor);
        made->setSize (608, 192);
        return made;
    }

    SlotBank& slots() { return *panel->getSlotBank(); }

    PopupSlider& controlOf (int slot) { return (*panel).*(envelopeSlots()[(size_t) slot].control); }

    /** The source field of the slot: the control's first for slots 0 to 6, its second after. */
    int& fieldOf (int slot)
    {
        auto& control = controlOf (slot);
        return slot < 7 ? control.assignedSource1 : control.assignedSource2;
    }

    /** The menu item that assigns a source to the slot, and the one that deletes it. */
    static int assignItem (int slot, int source) { return slot < 7 ? source : source + 11; }
    static int deleteItem (int slot) { return slot < 7 ? 23 : 24; }

    std::optional<juce::Colour> fillOf (int slot)
    {
        auto& amount = slots().amountSlider (slot);
        if (!amount.isColourSpecified (juce::Slider::rotarySliderFillColourId))
            return std::nullopt;
        return amount.findColour (juce::Slider::rotarySliderFillColourId);
    }
};

} // namespace ostrel::test

/*
 * Builds one OscillatorPageCase per oscillator page on the fixture's real processor, and sizes
 * every page to 672 x 192 in the constructor, so the layout is done before any test body runs.
 * cases() rebuilds the list on each call, and each case holds raw pointers into page1 to page4 and
 * the processor, so a case is valid only while the fixture lives. mainPageCase serves pages 1 and
 * 2, which share the MainOscillatorPage members, while pages 3 and 4 have their own builders.
 * Parameter IDs run on without gaps: a page's group, then its slot pairs, then the next page's
 * group.
 */
#pragma once

// The four oscillator pages on one real processor, and what each page is expected to be,
// written from the pages' own tables: which widget shows which parameter ID, where the slot
// dots stand, which controls own the slots and how their amount knobs look. The tests walk
// these cases, so the four pages are held to the same checks and differ only in data.

#include "editor/PanelTestSupport.h"
#include "editor/oscillators/Oscillator1Component.h"
#include "editor/oscillators/Oscillator2Component.h"
#include "editor/oscillators/Oscillator3Component.h"
#include "editor/oscillators/Oscillator4Component.h"

#include <set>

namespace ostrel::test
{

// A child that the page must hold, with the exact bounds it must have after setSize.
struct BoundChild
{
    juce::Component* child;
    juce::Rectangle<int> bounds;
};

// Pairs a widget with the ID of the parameter it is expected to show; the fixture's parameter(id)
// uses that ID as an index into getParameters().
struct WidgetAndParameter
{
    juce::Component* widget; // a slider, combo box or toggle
    int parameterId;
};

// Everything one page is expected to be. The vectors hold the page's own order, which the tests
// compare index by index.
struct OscillatorPageCase
{
    const char* name;
    ParameterPanel* page;
    // Points at the processor's reload flag for this page's oscillator.
    int* reloadFlag;
    int firstId;                       // the group's first parameter ID
    int firstSlotId;                   // the source ID of slot 0; slot k's pair is +2k and +2k + 1
    std::vector<BoundChild> face;      // the children before the slot dots, in order
    std::vector<int> indicatorX;       // slot k's dot at (x, 160, 12, 12)
    std::vector<PopupSlider*> slotted; // the modulatable controls in slot order
    std::vector<WidgetAndParameter> bindings;
    std::set<int> bareAmountSlots;     // amounts shown without " %"
    std::set<int> semitoneAmountSlots; // amounts of -64 to 64 rather than -100 to 100
    std::vector<juce::Slider*> knobs;  // the rotary knobs, in the page's accent
    juce::Colour accent;
    std::vector<std::optional<juce::Colour>> firstAmountFills; // per slot; none: no fill of its own
    PopupSlider* widthSlider;

    // The slot bank is read through the page on every call.
    SlotBank& slots() const { return *page->getSlotBank(); }
    // The slot count is taken from indicatorX rather than from the bank, so a bank with a
    // different number of slots fails the child-count check.
    int numSlots() const { return (int) indicatorX.size(); }
};

class OscillatorPagesFixture : public PanelFixture
{
protected:
    // The page's own size. It is 8 rows taller than the 184-high cell that the container test lays
    // out.
    static constexpr int pageWidth = 672;
    static constexpr int pageHeight = 192;

    // Each page is built on the fixture's processor with its own oscillator's parameter group.
    Oscillator1Component page1{processor, processor.oscillator1Parameters};
    Oscillator2Component page2{processor, processor.oscillator2Parameters};
    Oscillator3Component page3{processor, processor.oscillator3Parameters};
    Oscillator4Component page4{processor, processor.oscillator4Parameters};
    // Lists the pages once, for the constructor's setSize and for tickAll.
    std::array<ParameterPanel*, 4> pages{&page1, &page2, &page3, &page4};

    OscillatorPagesFixture()
    {
        for (auto* page : pages)
            page->setSize (pageWidth, pageHeight);
    }

    // Runs one tick on every page, in page order.
    void tickAll()
    {
        for (auto* page : pages)
            tick (*page);
    }

    // Looks a parameter up by its position in the processor's list, so the IDs in bindings double
    // as indices. The static_cast assumes that the entry at that position is a ranged parameter.
    juce::RangedAudioParameter& parameter (int id)
    {
        return *static_cast<juce::RangedAudioParameter*> (processor.getParameters()[id]);
    }

    std::vector<OscillatorPageCase> cases()
    {
        // Cases in page order, which TextsAndChoiceLists relies on to pair each case with its
        // captions. Oscillator 1 gives all 16 amount knobs one fill colour, while Oscillator 2's
        // fills come from oscillator2Fills.
        return {mainPageCase ("Oscillator 1", page1, processor.oscillator1NeedsReload, 0,
                              juce::Colour (0xfffc5667),
                              std::vector<std::optional<juce::Colour>> (16, juce::Colour (0xff00c3e3))),
                mainPageCase ("Oscillator 2", page2, processor.oscillator2NeedsReload, 46,
                              juce::Colour (0xffcf3883), oscillator2Fills()),
                oscillator3Case(), oscillator4Case()};
    }

private:
    // Nine filled entries, then nullopt up to 16 entries, so slots 0 to 8 wear the fill and slots
    // 9 to 15 have none of their own.
    static std::vector<std::optional<juce::Colour>> oscillator2Fills()
    {
        std::vector<std::optional<juce::Colour>> fills (9, juce::Colour (0xffff5965));
        fills.resize (16, std::nullopt);
        return fills;
    }

    // The title and power button lead every page's face. The power button at x 36 lies inside the
    // title's span from 16 to 656 and comes after the title in child order.
    static std::vector<BoundChild> titleAndPower (juce::Label& title, juce::Button& power)
    {
        return {{&title, {16, 8, 640, 24}}, {&power, {36, 10, 20, 20}}};
    }

    // Only the name, flag, first ID, accent and fills vary between pages 1 and 2, so all 14
    // parameters are bound at fixed offsets from firstId. Detune takes +10 and width takes +11,
    // although width comes first in the face and in the slots.
    OscillatorPageCase mainPageCase (const char* name, MainOscillatorPage& p, int& flag, int firstId,
                                     juce::Colour accent, std::vector<std::optional<juce::Colour>> fills)
    {
        auto face = titleAndPower (p.panelTitle, p.powerButton);
        const std::vector<BoundChild> columns{
            {&p.waveformLabel, {16, 40, 128, 16}},    {&p.waveformBox, {20, 56, 120, 20}},
            {&p.transposeLabel, {16, 80, 64, 16}},    {&p.transposeSlider, {20, 96, 56, 16}},
            {&p.phaseLabel, {80, 80, 64, 16}},        {&p.phaseSlider, {80, 96, 64, 64}},
            {&p.waveshaperLabel, {144, 40, 128, 16}}, {&p.waveshaperBox, {148, 56, 120, 20}},
            {&p.shapeLabel, {176, 80, 64, 16}},       {&p.shapeSlider, {176, 96, 64, 64}},
            {&p.modulatorLabel, {272, 40, 128, 16}},  {&p.modulatorBox, {276, 56, 120, 20}},
            {&p.modulationLabel, {304, 80, 64, 16}},  {&p.modulationSlider, {304, 96, 64, 64}},
            {&p.voicesLabel, {400, 40, 64, 16}},      {&p.voicesSlider, {404, 56, 56, 16}},
            {&p.randomizeLabel, {464, 40, 64, 16}},   {&p.randomizeSlider, {468, 56, 56, 16}},
            {&p.widthLabel, {400, 80, 64, 16}},       {&p.widthSlider, {404, 96, 56, 16}},
            {&p.detuneLabel, {464, 80, 64, 16}},      {&p.detuneSlider, {464, 96, 64, 64}},
            {&p.panLabel, {528, 80, 64, 16}},         {&p.panSlider, {528, 96, 64, 64}},
            {&p.levelLabel, {592, 80, 64, 16}},       {&p.levelSlider, {592, 96, 64, 64}},
        };
        // The face runs: title, power, then each label just before its control, column by column.
        face.insert (face.end(), columns.begin(), columns.end());

        // The slots start right after the 14 group IDs. For Oscillator 1 they take IDs 14 to 45
        // (16 slots of two IDs each), so Oscillator 2's group starts at 46. The 16 dot positions
        // form two runs of eight, one dot per slotted control in each run, with the second run 12
        // to the right of the first; 36 and 48 for transpose put two 12-wide dots edge to edge.
        // Slots 0 and 8 sit over transpose.
        return {name,
                &p,
                &flag,
                firstId,
                firstId + 14,
                face,
                {36, 100, 196, 324, 420, 484, 548, 612, 48, 112, 208, 336, 432, 496, 560, 624},
                {&p.transposeSlider, &p.phaseSlider, &p.shapeSlider, &p.modulationSlider, &p.widthSlider,
                 &p.detuneSlider, &p.panSlider, &p.levelSlider},
                {{&p.powerButton, firstId + 0},
                 {&p.waveformBox, firstId + 1},
                 {&p.transposeSlider, firstId + 2},
                 {&p.phaseSlider, firstId + 3},
                 {&p.waveshaperBox, firstId + 4},
                 {&p.shapeSlider, firstId + 5},
                 {&p.modulatorBox, firstId + 6},
                 {&p.modulationSlider, firstId + 7},
                 {&p.voicesSlider, firstId + 8},
                 {&p.randomizeSlider, firstId + 9},
                 {&p.detuneSlider, firstId + 10},
                 {&p.widthSlider, firstId + 11},
                 {&p.panSlider, firstId + 12},
                 {&p.levelSlider, firstId + 13}},
                {0, 8},
                {0, 8},
                {&p.phaseSlider, &p.shapeSlider, &p.modulationSlider, &p.detuneSlider, &p.panSlider,
                 &p.levelSlider},
                accent,
                std::move (fills),
                &p.widthSlider};
    }

    // Oscillator 3 has no waveshaper or modulator column. That leaves 10 parameters (92 to 101),
    // six slotted controls and 12 dots; its slots take IDs 102 to 125, so Oscillator 4 starts at
    // 126.
    OscillatorPageCase oscillator3Case()
    {
        auto& p = page3;
        auto face = titleAndPower (p.panelTitle, p.powerButton);
        const std::vector<BoundChild> columns{
            {&p.waveformCaption, {16, 40, 128, 16}},  {&p.waveformBox, {20, 56, 120, 20}},
            {&p.transposeCaption, {16, 80, 64, 16}},  {&p.transposeSlider, {20, 96, 56, 16}},
            {&p.phaseCaption, {80, 80, 64, 16}},      {&p.phaseSlider, {80, 96, 64, 64}},
            {&p.voicesCaption, {400, 40, 64, 16}},    {&p.voicesSlider, {404, 56, 56, 16}},
            {&p.randomizeCaption, {464, 40, 64, 16}}, {&p.randomizeSlider, {468, 56, 56, 16}},
            {&p.widthCaption, {400, 80, 64, 16}},     {&p.widthSlider, {404, 96, 56, 16}},
            {&p.detuneCaption, {464, 80, 64, 16}},    {&p.detuneSlider, {464, 96, 64, 64}},
            {&p.panCaption, {528, 80, 64, 16}},       {&p.panSlider, {528, 96, 64, 64}},
            {&p.levelCaption, {592, 80, 64, 16}},     {&p.levelSlider, {592, 96, 64, 64}},
        };
        face.insert (face.end(), columns.begin(), columns.end());

        return {"Oscillator 3",
                &p,
                &processor.oscillator3NeedsReload,
                92,
                102,
                face,
                {36, 100, 420, 484, 548, 612, 48, 112, 432, 496, 560, 624},
                {&p.transposeSlider, &p.phaseSlider, &p.widthSlider, &p.detuneSlider, &p.panSlider,
                 &p.levelSlider},
                {{&p.powerButton, 92},
                 {&p.waveformBox, 93},
                 {&p.transposeSlider, 94},
                 {&p.phaseSlider, 95},
                 {&p.voicesSlider, 96},
                 {&p.randomizeSlider, 97},
                 {&p.detuneSlider, 98},
                 {&p.widthSlider, 99},
                 {&p.panSlider, 100},
                 {&p.levelSlider, 101}},
                {0, 6},
                {0, 6},
                {&p.phaseSlider, &p.detuneSlider, &p.panSlider, &p.levelSlider},
                juce::Colour (0xff8039c7),
                std::vector<std::optional<juce::Colour>> (12, juce::Colour (0xff8734f1)),
                &p.widthSlider};
    }

    // Oscillator 4 has eight parameters from 126 and four slotted controls, which give eight dots
    // and slot IDs 134 to 149. The cutoff's slots 0 and 4 show no suffix yet keep the -100 to 100
    // range, and the accent and every fill share one colour.
    OscillatorPageCase oscillator4Case()
    {
        auto& p = page4;
        auto face = titleAndPower (p.panelTitle, p.powerButton);
        const std::vector<BoundChild> columns{
            {&p.waveformCaption, {16, 40, 128, 16}},    {&p.waveformBox, {20, 56, 120, 20}},
            {&p.filterTypeCaption, {144, 40, 128, 16}}, {&p.filterTypeBox, {148, 56, 120, 20}},
            {&p.cutoffCaption, {176, 80, 64, 16}},      {&p.cutoffSlider, {176, 96, 64, 64}},
            {&p.voicesCaption, {400, 40, 64, 16}},      {&p.voicesSlider, {404, 56, 56, 16}},
            {&p.widthCaption, {400, 80, 64, 16}},       {&p.widthSlider, {404, 96, 56, 16}},
            {&p.panCaption, {528, 80, 64, 16}},         {&p.panSlider, {528, 96, 64, 64}},
            {&p.levelCaption, {592, 80, 64, 16}},       {&p.levelSlider, {592, 96, 64, 64}},
        };
        face.insert (face.end(), columns.begin(), columns.end());

        return {"Oscillator 4",
                &p,
                &processor.oscillator4NeedsReload,
                126,
                134,
                face,
                {196, 420, 548, 612, 208, 432, 560, 624},
                {&p.cutoffSlider, &p.widthSlider, &p.panSlider, &p.levelSlider},
                {{&p.powerButton, 126},
                 {&p.waveformBox, 127},
                 {&p.filterTypeBox, 128},
                 {&p.cutoffSlider, 129},
                 {&p.voicesSlider, 130},
                 {&p.widthSlider, 131},
                 {&p.panSlider, 132},
                 {&p.levelSlider, 133}},
                {0, 4},
                {},
                {&p.cutoffSlider, &p.panSlider, &p.levelSlider},
                juce::Colour (0xff9f9f9f),
                std::vector<std::optional<juce::Colour>> (8, juce::Colour (0xff9f9f9f)),
                &p.widthSlider};
    }
};

} // namespace ostrel::test

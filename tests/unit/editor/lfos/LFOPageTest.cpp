/*
 * Runs one parameterised suite over the three LFO pages, each bound to its own parameter group and
 * reload flag in a single processor, followed by lifetime and reload tests outside the suite.
 * Values reach a page from the host through hostSets followed by tick, and leave it through widget
 * callbacks or clicks that write parameters at once; HostNotifications records what the host is
 * told. The frequency and rise knobs each come as a free and a synced twin sharing one parameter
 * and two slots. Many tests therefore check which twin masters a slot's source on a tick, and how
 * a raised reload flag changes that. Call-out tests skip when no desktop window can be opened.
 */
#include "editor/PanelTestSupport.h"
#include "editor/kit/ModulationSources.h"
#include "editor/lfos/LFO1Component.h"
#include "editor/lfos/LFO2Component.h"
#include "editor/lfos/LFO3Component.h"
#include "engine/dsp/TempoSyncNotes.h"

#include <set>

namespace ostrel::test
{
namespace
{

// What differs between the three pages, written out from the pages' own table.
struct PageCase
{
    // Selects the concrete page class, its parameter group and its reload flag in the helpers
    // below.
    int index;
    const char* title;
    // Expected fill colour of the face knobs and of the reset point knob.
    juce::Colour accent;
    // Parameter ID of the page's first parameter; the last one, the eighth amount, is firstId +
    // 25, so the pages' IDs are 26 apart.
    int firstId;
};

const std::vector<PageCase> pageCases{
    {0, "LFO 1", juce::Colour (0xffff3887), 324},
    {1, "LFO 2", juce::Colour (0xffff5965), 350},
    {2, "LFO 3", juce::Colour (0xffff9901), 376},
};

// Names the instances LFO1 to LFO3 so a failure shows which page it came from.
std::string pageName (const testing::TestParamInfo<PageCase>& info)
{
    return "LFO" + std::to_string (info.param.index + 1);
}

// Any index other than 0 or 1 builds the third page; sizing it runs the layout before it is
// returned.
std::unique_ptr<LFOPage> makePage (OstrelAudioProcessor& processor, int index)
{
    std::unique_ptr<LFOPage> page;
    if (index == 0)
        page = std::make_unique<LFO1Component> (processor, processor.lfo1Parameters);
    else if (index == 1)
        page = std::make_unique<LFO2Component> (processor, processor.lfo2Parameters);
    else
        page = std::make_unique<LFO3Component> (processor, processor.lfo3Parameters);

    page->setSize (480, 192);
    return page;
}

// The array is indexed without a check, so index must be 0, 1 or 2.
LFOParameters& groupOf (OstrelAudioProcessor& processor, int index)
{
    LFOParameters* groups[] = {&processor.lfo1Parameters, &processor.lfo2Parameters,
                               &processor.lfo3Parameters};
    return *groups[index];
}

// Returned by reference so tests can raise or read the processor's own flag for that page.
int& reloadFlagOf (OstrelAudioProcessor& processor, int index)
{
    int* flags[] = {&processor.lfo1NeedsReload, &processor.lfo2NeedsReload, &processor.lfo3NeedsReload};
    return *flags[index];
}

// Exact float match against the synced note table; "?" can never equal a real note name, so any
// mismatch fails visibly.
juce::String noteNamed (float divisor)
{
    for (const auto& note : syncedNotes)
        if (note.divisor == divisor)
            return note.name;
    return "?";
}

// The note the voice plays for what the parameter holds.
juce::String voiceFrequencyNote (float stored)
{
    // Uses the same divisor function as the voice, so the page's text is compared with what is
    // really played rather than with a copy of its formula.
    return noteNamed (lfoSyncDivisor (stored));
}

juce::String voiceRiseNote (float stored)
{
    // A divisor of zero means the rise is off, which the synced rise knob shows as "Off".
    const float divisor = lfoRiseSyncDivisor (stored);
    return divisor == 0.0f ? "Off" : noteNamed (divisor);
}

// Members initialise in declaration order, so group and reloadFlag are bound from the processor
// before the page is built.
class LFOPageTest : public PanelFixture, public testing::WithParamInterface<PageCase>
{
protected:
    LFOParameters& group = groupOf (processor, GetParam().index);
    int& reloadFlag = reloadFlagOf (processor, GetParam().index);
    std::unique_ptr<LFOPage> page = makePage (processor, GetParam().index);

    SlotBank& slots() { return *page->getSlotBank(); }
    // The choice parameter that holds a slot's modulation source, indexed 0 to 7 like the
    // indicators.
    juce::AudioParameterChoice& sourceOf (int slot) { return *group.slots[(size_t) slot].source; }
};

// Every TEST_P below runs once for each of the three page cases.
INSTANTIATE_TEST_SUITE_P (ThreePages, LFOPageTest, testing::ValuesIn (pageCases), pageName);

TEST_P (LFOPageTest, ChildrenInTheirOrderAndPlaces)
{
    struct Expected
    {
        juce::Component* child;
        juce::Rectangle<int> bounds;
    };

    auto& p = *page;
    // Listed in child order; each free knob and its synced twin share one rectangle and are told
    // apart only by visibility.
    const std::vector<Expected> face{
        {&p.panelTitle, {16, 8, 448, 24}},
        {&p.powerButton, {36, 10, 20, 20}},
        {&p.waveformLabel, {16, 80, 128, 16}},
        {&p.waveformBox, {20, 96, 120, 20}},
        {&p.pulsewidthLabel, {144, 80, 64, 16}},
        {&p.pulsewidthSlider, {144, 96, 64, 64}},
        {&p.frequencyLabel, {208, 80, 64, 16}},
        {&p.frequencySlider, {208, 96, 64, 64}},
        {&p.syncedFrequencySlider, {208, 96, 64, 64}},
        {&p.riseLabel, {272, 80, 64, 16}},
        {&p.riseSlider, {272, 96, 64, 64}},
        {&p.syncedRiseSlider, {272, 96, 64, 64}},
        {&p.levelLabel, {336, 80, 64, 16}},
        {&p.levelSlider, {336, 96, 64, 64}},
        {&p.phaseAmplitudeButton, {400, 156, 20, 20}},
        {&p.resetButton, {422, 156, 20, 20}},
        {&p.syncButton, {444, 156, 20, 20}},
    };
    // Slot dots sit at knob x + 20 for slots 0 to 3 and x + 32 for slots 4 to 7, so slots k and k
    // + 4 belong to the same knob column: pulsewidth, frequency, rise, level.
    const std::vector<int> indicatorX{164, 228, 292, 356, 176, 240, 304, 368};

    // 17 face widgets plus 8 dots make 25 children; the ASSERT stops the test before indexing past
    // the real count.
    ASSERT_EQ (p.getNumChildComponents(), (int) (face.size() + indicatorX.size()));
    for (size_t i = 0; i < face.size(); ++i)
    {
        EXPECT_EQ (p.getChildComponent ((int) i), face[i].child) << "child " << i;
        EXPECT_EQ (face[i].child->getBounds(), face[i].bounds) << "child " << i;
    }
    for (size_t k = 0; k < indicatorX.size(); ++k)
    {
        // The dots follow the face widgets in child order.
        EXPECT_EQ (p.getChildComponent ((int) (face.size() + k)), &slots().indicator ((int) k));
        EXPECT_EQ (slots().indicator ((int) k).getBounds(),
                   juce::Rectangle<int> (indicatorX[k], 160, 12, 12));
    }

    // The call-out's widgets wait for their call-out.
    for (juce::Component* callOutOnly : std::initializer_list<juce::Component*>{
             &p.resetPointLabel, &p.resetPointSlider, &p.amplitudeLabel, &p.amplitudeBox})
        EXPECT_EQ (callOutOnly->getParentComponent(), nullptr);

    EXPECT_EQ (p.panelTitle.getText(), GetParam().title);
    EXPECT_EQ (p.waveformLabel.getText(), "Waveform");
    EXPECT_EQ (p.pulsewidthLabel.getText(), "Pulsewidth");
    EXPECT_EQ (p.frequencyLabel.getText(), "Frequency");
    EXPECT_EQ (p.riseLabel.getText(), "Rise");
    EXPECT_EQ (p.levelLabel.getText(), "Level");
    EXPECT_EQ (p.powerButton.getTooltip(), "Power -> When on, DSP is performed.");
    EXPECT_EQ (p.phaseAmplitudeButton.getTooltip(),
               "Phase | Amplitude -> Specify the reset position and amplitude type.");
    EXPECT_EQ (p.resetButton.getTooltip(),
               "Reset -> When on, the LFO phase is reset when the input signal exceeds the threshold.");
    EXPECT_EQ (p.syncButton.getTooltip(), "Sync -> When on, the LFO synchronizes with the BPM.");

    // Grey icons while off (and before the first tick); the phase button only darkens under the mouse.
    const juce::Colour grey (0xff9f9f9f);
    // Before any tick every toggle shows the grey tint.
    for (auto* button : {&p.powerButton, &p.resetButton, &p.syncButton, &p.phaseAmplitudeButton})
        EXPECT_EQ (shownTint (*button), grey);
    EXPECT_EQ (dynamic_cast<juce::DrawableImage*> (p.phaseAmplitudeButton.getOverImage())->getOverlayColour(),
               juce::Colours::transparentBlack);

    const juce::StringArray waveforms{"Sine",      "Triangle", "Trapezoid", "Ramp Up",
                                      "Ramp Down", "Pulse",    "Random"};
    // Asserted so that the item loop cannot read past a shorter list.
    ASSERT_EQ (p.waveformBox.getNumItems(), waveforms.size());
    for (int i = 0; i < waveforms.size(); ++i)
        EXPECT_EQ (p.waveformBox.getItemText (i), waveforms[i]);
    // The amplitude box lives in the call-out but is filled at construction.
    EXPECT_EQ (p.amplitudeBox.getNumItems(), 2);
    EXPECT_EQ (p.amplitudeBox.getItemText (0), "-1 to 1");
    EXPECT_EQ (p.amplitudeBox.getItemText (1), "0 to 1");

    // Every slot belongs to this page's group: the eighth amount is the page's last parameter.
    EXPECT_EQ (group.slots[7].amount->getParameterID(), juce::String (GetParam().firstId + 25));
}

TEST_P (LFOPageTest, FaceKnobsWearTheLightLookTheAccentAndWideTextBoxes)
{
    auto& p = *page;
    const auto accent = GetParam().accent;

    struct Knob
    {
        juce::Slider* slider;
        double start, end;
        const char* suffix;
        double skew; // the value at the middle of the travel
    };

    // Skew is checked through the value at half travel: the free frequency puts 10 there on its
    // 0.01 to 100 range, while the synced one puts the plain midpoint (0.01 + 100) / 2 = 50.005;
    // the rise twins likewise give 1000 against 5000 on 0 to 10000.
    const std::vector<Knob> knobs{
        {&p.pulsewidthSlider, 0.0, 1.0, "", 0.5},
        {&p.frequencySlider, 0.01, 100.0, " Hz", 10.0},
        {&p.syncedFrequencySlider, 0.01, 100.0, "", 50.005},
        {&p.riseSlider, 0.0, 10000.0, " ms", 1000.0},
        {&p.syncedRiseSlider, 0.0, 10000.0, "", 5000.0},
        {&p.levelSlider, 0.0, 1.0, "", 0.5},
    };

    for (const auto& knob : knobs)
    {
        auto& s = *knob.slider;
        // NEAR rather than EQ because the bounds come from float parameters widened to double.
        EXPECT_NEAR (s.getMinimum(), knob.start, 1e-6); // the parameter's float bounds
        EXPECT_NEAR (s.getMaximum(), knob.end, 1e-6);
        EXPECT_EQ (s.getInterval(), 0.01);
        EXPECT_NEAR (s.proportionOfLengthToValue (0.5), knob.skew, 1e-6);
        EXPECT_EQ (s.getTextValueSuffix(), knob.suffix);
        EXPECT_EQ (s.getTextBoxWidth(), 72);
        EXPECT_EQ (s.getTextBoxHeight(), 16);
        EXPECT_TRUE (s.isTextBoxEditable());
        EXPECT_EQ (s.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        EXPECT_EQ (s.findColour (juce::Slider::rotarySliderFillColourId), accent);
        EXPECT_EQ (s.findColour (juce::Slider::rotarySliderOutlineColourId), juce::Colour (0x10292f37));
        EXPECT_EQ (s.findColour (juce::Slider::textBoxTextColourId), juce::Colour (0xff292f37));
        EXPECT_EQ (s.findColour (juce::Slider::textBoxBackgroundColourId), juce::Colour (0x10c4c8cf));
        EXPECT_EQ (s.findColour (juce::Slider::thumbColourId), juce::Colour (0x01001300));
        // Every face knob shares one look, with pulsewidth's used as the reference.
        EXPECT_EQ (&s.getLookAndFeel(), &p.pulsewidthSlider.getLookAndFeel());
    }

    EXPECT_EQ (p.waveformBox.findColour (juce::ComboBox::textColourId), juce::Colour (0xff292f37));
    // The face's waveform box and the call-out's amplitude box use different looks, light and
    // dark.
    EXPECT_NE (&p.waveformBox.getLookAndFeel(), &p.amplitudeBox.getLookAndFeel());

    // The call-out's widgets wear the dark set; the reset point takes the accent too.
    auto& r = p.resetPointSlider;
    EXPECT_EQ (r.getMinimum(), 0.0);
    EXPECT_EQ (r.getMaximum(), 1.0);
    EXPECT_EQ (r.getTextBoxWidth(), 64);
    EXPECT_EQ (r.findColour (juce::Slider::rotarySliderFillColourId), accent);
    EXPECT_EQ (r.findColour (juce::Slider::rotarySliderOutlineColourId), juce::Colour (0x109f9f9f));
    EXPECT_EQ (r.findColour (juce::Slider::textBoxTextColourId), juce::Colour (0xff9f9f9f));
    EXPECT_EQ (r.findColour (juce::Slider::textBoxBackgroundColourId), juce::Colour (0x10292f37));
    // The reset point knob shares its look with the slot amount knobs, the dark set.
    EXPECT_EQ (&r.getLookAndFeel(), &slots().amountSlider (0).getLookAndFeel());
    EXPECT_EQ (p.amplitudeBox.findColour (juce::ComboBox::textColourId), juce::Colour (0xff9f9f9f));
    EXPECT_EQ (p.amplitudeBox.findColour (juce::ComboBox::arrowColourId), juce::Colour (0xff9f9f9f));
    EXPECT_EQ (p.resetPointLabel.getText(), "Reset Point");
    EXPECT_EQ (p.amplitudeLabel.getText(), "Amplitude");
    EXPECT_EQ (p.resetPointLabel.findColour (juce::Label::textColourId), juce::Colour (0xff9f9f9f));

    // The amount knobs have no fill until a source is shown.
    for (int k = 0; k < 8; ++k)
    {
        // Amount knobs span -100 to 100 percent; the fill colour is left unspecified until a tick
        // shows a source.
        auto& amount = slots().amountSlider (k);
        EXPECT_EQ (amount.getMinimum(), -100.0);
        EXPECT_EQ (amount.getMaximum(), 100.0);
        EXPECT_EQ (amount.getTextValueSuffix(), " %");
        EXPECT_FALSE (amount.isColourSpecified (juce::Slider::rotarySliderFillColourId));
    }
}

TEST_P (LFOPageTest, ConstructionAndQuietTicksTellTheHostNothing)
{
    // The recorder exists before the rebuild, so construction itself is measured; reset destroys
    // the old page first so only one page is alive.
    HostNotifications host (processor);
    page.reset();
    page = makePage (processor, GetParam().index);
    for (int i = 0; i < 5; ++i)
        tick (*page);
    EXPECT_EQ (host.count(), 0);

    // Until the first tick the toggles show their off image; the first tick brings the parameters.
    hostSets (*group.power, 1.0f);
    // A page built after the host set power still shows off; its toggles read parameters only on a
    // tick.
    page = makePage (processor, GetParam().index);
    EXPECT_FALSE (page->powerButton.getToggleState());
    tick (*page);
    EXPECT_TRUE (page->powerButton.getToggleState());
}

TEST_P (LFOPageTest, ATickShowsWhatTheHostSetAndSendsNothingBack)
{
    // Every host write happens before the recorder is made, so only the tick's traffic back to the
    // host is counted, and it must be none.
    hostSets (*group.power, 1.0f);
    hostSets (*group.waveform, 3.0f);
    hostSets (*group.pulseWidth, 0.3f);
    hostSets (*group.frequency, 2.5f);
    hostSets (*group.level, 0.75f);
    hostSets (*group.resetPoint, 0.25f);
    hostSets (*group.rise, 1234.5f);
    hostSets (*group.amplitudeType, 1.0f);
    hostSets (*group.synchronize, 0.0f);
    hostSets (*group.reset, 1.0f);
    hostSets (*group.slots[7].amount, -42.0f);

    HostNotifications host (processor);
    tick (*page);

    auto& p = *page;
    EXPECT_TRUE (p.powerButton.getToggleState());
    EXPECT_EQ (p.waveformBox.getSelectedItemIndex(), 3);
    EXPECT_NEAR (p.pulsewidthSlider.getValue(), 0.3, 1e-6);
    // The free knobs show two decimals with their suffix.
    EXPECT_EQ (valueText (p.frequencySlider), "2.50 Hz");
    EXPECT_EQ (p.levelSlider.getValue(), 0.75);
    EXPECT_EQ (p.resetPointSlider.getValue(), 0.25);
    EXPECT_EQ (valueText (p.riseSlider), "1234.50 ms");
    EXPECT_EQ (p.amplitudeBox.getSelectedItemIndex(), 1);
    EXPECT_FALSE (p.syncButton.getToggleState());
    EXPECT_TRUE (p.resetButton.getToggleState());
    EXPECT_EQ (slots().amountSlider (7).getValue(), -42.0);
    // The hidden synced twins follow the same parameters.
    EXPECT_EQ (valueText (p.syncedFrequencySlider), voiceFrequencyNote (group.frequency->get()));
    // Compared through the stored value, since hostSets may store something other than the number
    // passed.
    EXPECT_EQ (valueText (p.syncedRiseSlider), voiceRiseNote (group.rise->get()));

    EXPECT_EQ (host.count(), 0);
}

TEST_P (LFOPageTest, PulseWidthShowsForThePulseWaveAndSyncPicksTheKnobOfEachPair)
{
    struct Case
    {
        int waveform;
        float sync; // the parameter's stored value
    };

    // 7 waveforms by 4 stored sync values make 28 cases; 0.49 and 0.5 sit either side of the point
    // the test treats as on.
    std::vector<Case> cases;
    for (int waveform = 0; waveform < 7; ++waveform)
        for (float sync : {0.0f, 0.49f, 0.5f, 1.0f})
            cases.push_back ({waveform, sync});

    for (const auto& c : cases)
    {
        hostSets (*group.waveform, (float) c.waveform);
        // Sets the bool parameter from a raw value directly, so values between off and on are
        // tried.
        group.synchronize->setValueNotifyingHost (c.sync);
        const bool pulse = c.waveform == 5;
        const bool synced = c.sync >= 0.5f;

        // Both ways in: a layout of a new page, and a tick of the page that stands.
        auto laidOut = makePage (processor, GetParam().index);
        // The new page is checked after its layout alone; the standing page is checked after a
        // tick, and both must agree.
        tick (*page);

        for (LFOPage* p : {laidOut.get(), page.get()})
        {
            const auto what = juce::String ("waveform ") + juce::String (c.waveform) + ", sync "
                              + juce::String (c.sync) + (p == page.get() ? " (tick)" : " (layout)");
            auto& bank = *p->getSlotBank();
            EXPECT_EQ (p->pulsewidthLabel.isVisible(), pulse) << what;
            EXPECT_EQ (p->pulsewidthSlider.isVisible(), pulse) << what;
            // Dots 0 and 4 belong to the pulsewidth knob and hide with it; every other dot stays
            // visible.
            EXPECT_EQ (bank.indicator (0).isVisible(), pulse) << what;
            EXPECT_EQ (bank.indicator (4).isVisible(), pulse) << what;
            for (int k : {1, 2, 3, 5, 6, 7})
                EXPECT_TRUE (bank.indicator (k).isVisible()) << what << ", slot " << k;

            // Sync swaps each free knob for its twin, while the labels stay visible in either
            // state.
            EXPECT_EQ (p->frequencySlider.isVisible(), !synced) << what;
            EXPECT_EQ (p->syncedFrequencySlider.isVisible(), synced) << what;
            EXPECT_EQ (p->riseSlider.isVisible(), !synced) << what;
            EXPECT_EQ (p->syncedRiseSlider.isVisible(), synced) << what;
            EXPECT_TRUE (p->frequencyLabel.isVisible()) << what;
            EXPECT_TRUE (p->riseLabel.isVisible()) << what;
        }
    }
}

// The shared slots of the frequency and rise knobs: slot 1 and 5 are the frequency's, 2 and 6
// the rise's. F is the free knob's field, Y the synced knob's, S the slot parameter; before
// the tick F holds 7 and Y 8, and S holds the case's index.
TEST_P (LFOPageTest, TheSharedSlotsFollowTheKnobThatIsShown)
{
    // One row per situation; free, synced and after are F, Y and S after the tick, and
    // notifications counts host writes during it.
    struct Case
    {
        bool sync;
        bool loaded;
        int parameter; // S before the tick: a source (5) or the 0 of a state without the slot
        int free, synced, after;
        int notifications;
    };

    // Trace of the first row: sync off, flag clear, S = 5, F = 7, Y = 8; the tick writes F to S (S
    // becomes 7, one notification), and Y takes the 5 that S held before.
    const std::vector<Case> cases{
        // Sync off: the free knob masters the slot; the synced one takes the previous source.
        {false, true, 5, 7, 5, 7, 1},
        {false, true, 0, 7, 8, 7, 1},
        // Not loaded: the free knob takes whatever the parameter holds, nothing is written.
        {false, false, 5, 5, 8, 5, 0},
        {false, false, 0, 0, 8, 0, 0},
        // Sync on: the synced knob masters the slot; the free one takes the previous source.
        {true, true, 5, 5, 8, 8, 1},
        {true, true, 0, 0, 8, 8, 1},
        // Not loaded: the synced knob takes a source, never a 0.
        {true, false, 5, 7, 5, 5, 0},
        {true, false, 0, 7, 8, 0, 0},
    };

    struct DualSlot
    {
        int slot;
        int* free;
        int* synced;
    };

    auto& p = *page;
    // Maps each shared slot to the two fields that hold its source, source1 for slots 1 and 2,
    // source2 for slots 5 and 6.
    const std::vector<DualSlot> dualSlots{
        {1, &p.frequencySlider.assignedSource1, &p.syncedFrequencySlider.assignedSource1},
        {5, &p.frequencySlider.assignedSource2, &p.syncedFrequencySlider.assignedSource2},
        {2, &p.riseSlider.assignedSource1, &p.syncedRiseSlider.assignedSource1},
        {6, &p.riseSlider.assignedSource2, &p.syncedRiseSlider.assignedSource2},
    };

    for (const auto& c : cases)
        for (const auto& dual : dualSlots)
        {
            const auto what = juce::String ("sync ") + (c.sync ? "on" : "off") + (c.loaded ? ", loaded" : "")
                              + ", parameter " + juce::String (c.parameter) + ", slot "
                              + juce::String (dual.slot);
            // This first tick clears any reload flag, so every slot counts as loaded; a not-loaded
            // case then raises the flag again.
            hostSets (*group.synchronize, c.sync ? 1.0f : 0.0f);
            tick (p); // every slot loaded
            if (!c.loaded)
                reloadFlag = 1;
            *dual.free = 7;
            *dual.synced = 8;
            // S is written after F and Y are forced, so the tick below sees all three as the row
            // states them.
            hostSets (sourceOf (dual.slot), (float) c.parameter);

            // Made after the setup writes, so only the checked tick's host traffic is counted.
            HostNotifications host (processor);
            tick (p);
            EXPECT_EQ (*dual.free, c.free) << what;
            EXPECT_EQ (*dual.synced, c.synced) << what;
            EXPECT_EQ (sourceOf (dual.slot).getIndex(), c.after) << what;
            EXPECT_EQ (host.count(), c.notifications) << what;
            // Source 0 is skipped; the slot label text is looked up by source index.
            if (c.after != 0)
            {
                EXPECT_EQ (slots().label (dual.slot).getText(), sourceLabelTexts[(size_t) c.after]) << what;
            }
        }
}

TEST_P (LFOPageTest, ARestoredSourceReachesTheHiddenTwinOneTickLater)
{
    auto& p = *page;
    auto& frequency1 = sourceOf (1);
    tick (p);

    // Sync off: a restore puts Controller 3 into the frequency's slot #1.
    hostSets (frequency1, 5.0f);
    // Raising the flag makes the next tick take sources from the parameters instead of writing the
    // knobs' fields.
    reloadFlag = 1;
    tick (p);
    // The tick consumes the flag.
    EXPECT_EQ (reloadFlag, 0);
    EXPECT_EQ (p.frequencySlider.assignedSource1, 5);
    EXPECT_EQ (slots().label (1).getText(), "<< Controller 3");
    // Only the shown free knob loads on the reload tick; the hidden synced twin copies the source
    // one tick later, and the parameter keeps 5.
    tick (p);
    EXPECT_EQ (p.syncedFrequencySlider.assignedSource1, 5);
    EXPECT_EQ (frequency1.getIndex(), 5);

    // Sync on: a restore leaves 0 in the rise's slot #1 while the synced knob still holds Envelope 2.
    auto& rise1 = sourceOf (2);
    hostSets (*group.synchronize, 1.0f);
    tick (p);
    // Setting the synced field directly acts like a menu choice; the next tick writes it to slot
    // 2.
    p.syncedRiseSlider.assignedSource1 = 7;
    tick (p);
    EXPECT_EQ (slots().label (2).getText(), "<< Envelope 2");
    hostSets (rise1, 0.0f);
    reloadFlag = 1;
    // With sync on, a restore carrying 0 leaves the synced knob at 7 and the parameter at 0 for
    // one tick; the following tick writes 7 back.
    tick (p);
    EXPECT_EQ (p.syncedRiseSlider.assignedSource1, 7);
    EXPECT_EQ (rise1.getIndex(), 0);
    tick (p);
    EXPECT_EQ (rise1.getIndex(), 7);
    EXPECT_EQ (slots().label (2).getText(), "<< Envelope 2");

    // A flag of 2 is no reload.
    hostSets (rise1, 3.0f);
    // Only a flag of 1 reloads: 2 is left as it is and the knob's 7 overwrites the 3 the host
    // wrote.
    reloadFlag = 2;
    tick (p);
    EXPECT_EQ (reloadFlag, 2);
    EXPECT_EQ (rise1.getIndex(), 7);
}

TEST_P (LFOPageTest, SwitchingSyncKeepsEverySource)
{
    auto& p = *page;
    tick (p);
    // Each callback stores a menu choice in a knob's field; the following ticks write it to slots
    // 1, 6 and 3 and let the hidden twins catch up.
    PopupSlider::assignMenuCallback (9, &p.frequencySlider); // Assign #1 > LFO 1
    PopupSlider::assignMenuCallback (12 + 1, &p.riseSlider); // Assign #2 > Aftertouch
    PopupSlider::assignMenuCallback (4, &p.levelSlider);     // Assign #1 > Controller 2
    tick (p);
    tick (p);

    const auto expectSources = [&] (const char* what)
    {
        EXPECT_EQ (sourceOf (1).getIndex(), 9) << what;
        EXPECT_EQ (sourceOf (6).getIndex(), 2) << what;
        EXPECT_EQ (sourceOf (3).getIndex(), 4) << what;
        EXPECT_EQ (slots().label (1).getText(), "<< LFO 1") << what;
        EXPECT_EQ (slots().label (6).getText(), "<< Aftertouch") << what;
    };
    expectSources ("sync off");

    // From here three host writes are expected in all: sync on, the new source on slot 1, sync
    // off.
    HostNotifications host (processor);
    click (p.syncButton, p);
    EXPECT_TRUE (group.synchronize->get());
    // The click writes synchronize at once, as the only notification so far.
    EXPECT_EQ (host.count(), 1);
    // Three ticks after the switch must leave every source and label as the free knobs set them.
    for (int i = 0; i < 3; ++i)
    {
        tick (p);
        expectSources ("sync on");
    }

    // A choice on the synced knob reaches the slot, and survives switching back.
    StringToValueSlider::assignMenuCallback (11, &p.syncedFrequencySlider);
    // The choice on the shown synced knob reaches slot 1 on this tick.
    tick (p);
    EXPECT_EQ (sourceOf (1).getIndex(), 11);
    // This tick lets the hidden free knob take source 11, so switching back does not bring its old
    // source back.
    tick (p); // the hidden free knob takes the new source a tick later
    click (p.syncButton, p);
    EXPECT_FALSE (group.synchronize->get());
    for (int i = 0; i < 3; ++i)
    {
        tick (p);
        EXPECT_EQ (sourceOf (1).getIndex(), 11);
        EXPECT_EQ (slots().label (1).getText(), "<< LFO 3");
    }
    // Trace: the sync click, the write of source 11 and the second sync click make 3.
    EXPECT_EQ (host.count(), 3);
}

TEST_P (LFOPageTest, TheTogglesAndWidgetsWriteTheirOwnParameters)
{
    auto& p = *page;
    tick (p);
    HostNotifications host (processor);

    struct Toggle
    {
        juce::DrawableButton* button;
        juce::AudioParameterBool* parameter;
    };

    // Each toggle is clicked on then off; each click writes once, and the first notification
    // carries that toggle's parameter index.
    for (const auto& toggle : std::vector<Toggle>{{&p.powerButton, group.power},
                                                  {&p.resetButton, group.reset},
                                                  {&p.syncButton, group.synchronize}})
    {
        host.clear();
        click (*toggle.button, p);
        EXPECT_TRUE (toggle.parameter->get()) << toggle.parameter->getName (40);
        // When on, the glyph shows with no tint.
        EXPECT_EQ (shownTint (*toggle.button), juce::Colours::transparentBlack); // the black glyph
        click (*toggle.button, p);
        EXPECT_FALSE (toggle.parameter->get());
        EXPECT_EQ (host.count(), 2);
        EXPECT_EQ (host.changedIndices[0], toggle.parameter->getParameterIndex());
    }

    struct Move
    {
        juce::Slider* slider;
        double value;
        juce::AudioParameterFloat* parameter;
    };

    // Each twin writes the same parameter as its free knob, and the slot amount knob writes its
    // slot's amount.
    for (const auto& move : std::vector<Move>{{&p.pulsewidthSlider, 0.4, group.pulseWidth},
                                              {&p.frequencySlider, 3.0, group.frequency},
                                              {&p.syncedFrequencySlider, 51.73, group.frequency},
                                              {&p.riseSlider, 250.0, group.rise},
                                              {&p.syncedRiseSlider, 5000.0, group.rise},
                                              {&p.levelSlider, 0.6, group.level},
                                              {&p.resetPointSlider, 0.7, group.resetPoint},
                                              {&slots().amountSlider (5), -30.0, group.slots[5].amount}})
    {
        host.clear();
        move.slider->setValue (move.value, juce::sendNotificationSync);
        // The knob's step and the parameter's own range leave the last bits to rounding.
        EXPECT_NEAR (move.parameter->get(), move.value, 1e-5 * std::max (1.0, move.value))
            << move.parameter->getName (40);
        // Exactly one host write per slider move.
        EXPECT_EQ (host.count(), 1);
    }

    // The combo boxes write the chosen item index as the choice index.
    p.waveformBox.setSelectedItemIndex (5, juce::sendNotificationSync);
    EXPECT_EQ (group.waveform->getIndex(), 5);
    p.amplitudeBox.setSelectedItemIndex (1, juce::sendNotificationSync);
    EXPECT_EQ (group.amplitudeType->getIndex(), 1);

    // The phase button toggles nothing and writes nothing; unknown widgets are ignored.
    host.clear();
    // The phase button does not toggle when clicked.
    EXPECT_FALSE (p.phaseAmplitudeButton.getClickingTogglesState());
    // Components the page does not own are passed straight to its listener callbacks; neither may
    // write a parameter.
    juce::Slider stranger;
    p.sliderValueChanged (&stranger);
    juce::TextButton strangerButton;
    p.buttonClicked (&strangerButton);
    EXPECT_EQ (host.count(), 0);
}

TEST_P (LFOPageTest, AKnobMovedWhileItsTwinIsShownFollowsAtTheNextTick)
{
    auto& p = *page;
    tick (p);

    // Sync on: the synced knob is moved, the hidden free knob follows.
    hostSets (*group.synchronize, 1.0f);
    tick (p);
    // Moving the shown synced knob writes frequency at once; the hidden free knob takes the value
    // only at the next tick.
    p.syncedFrequencySlider.setValue (62.08, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (group.frequency->get(), 62.08f);
    tick (p);
    EXPECT_NEAR (p.frequencySlider.getValue(), 62.08, 1e-4);
    // The stored 62.08 reads as the note 1/8 on the synced knob.
    EXPECT_EQ (valueText (p.syncedFrequencySlider), "1/8");

    // Sync off: the free rise knob is moved, the hidden synced knob names the note it now stands for.
    hostSets (*group.synchronize, 0.0f);
    tick (p);
    // Moving the shown free rise knob to 4500; the tick hands the value to the hidden synced knob,
    // which then names 1/4.
    p.riseSlider.setValue (4500.0, juce::sendNotificationSync);
    tick (p);
    EXPECT_EQ (p.syncedRiseSlider.getValue(), 4500.0);
    EXPECT_EQ (valueText (p.syncedRiseSlider), "1/4");
    EXPECT_EQ (valueText (p.syncedRiseSlider), voiceRiseNote (group.rise->get()));
}

TEST_P (LFOPageTest, SyncedKnobsNameTheNoteTheVoicePlaysForAHostValue)
{
    auto& p = *page;
    hostSets (*group.synchronize, 1.0f);

    // Sample values include both range ends and points between them; the rise list adds values
    // just above zero.
    std::vector<float> frequencies{0.01f,  3.45f, 13.79f, 17.24f, 41.38f,  50.0f,
                                   55.17f, 93.1f, 96.55f, 100.0f, 62.0789f};
    std::vector<float> rises{0.0f, 0.01f, 0.005f, 344.83f, 4827.59f, 5000.0f, 9655.17f, 10000.0f, 1234.567f};
    // Adds the band edge value for each k from 1 up to numSyncedNotes - 1 in both ranges, so
    // values on the edges between neighbouring notes are compared too.
    for (int k = 1; k < numSyncedNotes; ++k)
    {
        frequencies.push_back ((float) syncedBandEdge (syncedFrequencyRange, k));
        rises.push_back ((float) syncedBandEdge (syncedRiseRange, k));
    }

    for (float value : frequencies)
    {
        hostSets (*group.frequency, value);
        tick (p);
        // Compared through the stored value, so rounding in the host write cannot hide a mismatch.
        EXPECT_EQ (valueText (p.syncedFrequencySlider), voiceFrequencyNote (group.frequency->get()))
            << "frequency " << value << " stored as " << group.frequency->get();
    }

    for (float value : rises)
    {
        hostSets (*group.rise, value);
        tick (p);
        EXPECT_EQ (valueText (p.syncedRiseSlider), voiceRiseNote (group.rise->get()))
            << "rise " << value << " stored as " << group.rise->get();
    }
}

// What the musician types is what the voice plays, through the page's parameter and back.
TEST_P (LFOPageTest, ATypedNoteIsTheNoteTheVoicePlays)
{
    auto& p = *page;
    hostSets (*group.synchronize, 1.0f);
    tick (p);

    // Sets the text of each Label child of the slider, its text box, with a synchronous
    // notification, as if the musician had typed it.
    const auto type = [] (juce::Slider& slider, const juce::String& text)
    {
        for (auto* child : slider.getChildren())
            if (auto* box = dynamic_cast<juce::Label*> (child))
                box->setText (text, juce::sendNotificationSync);
    };

    // Each typed note must store a value the voice plays as that note, and after a tick the knob
    // must name it back.
    for (const auto& note : syncedNotes)
    {
        type (p.syncedFrequencySlider, note.name);
        EXPECT_EQ (voiceFrequencyNote (group.frequency->get()), note.name) << group.frequency->get();
        type (p.syncedRiseSlider, note.name);
        EXPECT_EQ (voiceRiseNote (group.rise->get()), note.name) << group.rise->get();

        tick (p);
        EXPECT_EQ (valueText (p.syncedFrequencySlider), note.name);
        EXPECT_EQ (valueText (p.syncedRiseSlider), note.name);
    }

    // Typing "Off" stores a rise of exactly 0.
    type (p.syncedRiseSlider, "Off");
    EXPECT_EQ (group.rise->get(), 0.0f);
    tick (p);
    EXPECT_EQ (valueText (p.syncedRiseSlider), "Off");
}

TEST_P (LFOPageTest, ASlotDotOpensItsAmountByTheHolderOrBySharedParameter)
{
    // The slot call-out opens a desktop window, which a headless run cannot.
    if (!canOpenWindows())
        GTEST_SKIP() << "a call-out is a desktop window";

    auto& p = *page;
    tick (p);

    // Slots 1, 2, 5 and 6 are shared by two knobs: their parameter decides. The others ask the
    // field of their knob, which may hold a menu choice the parameter has not yet received.
    const std::vector<bool> testsParameter{false, true, true, false, false, true, true, false};
    // Indexed by slot: slots 0 to 3 read each knob's source1, slots 4 to 7 its source2, in column
    // order pulsewidth, frequency, rise, level.
    std::vector<int*> holders{&p.pulsewidthSlider.assignedSource1, &p.frequencySlider.assignedSource1,
                              &p.riseSlider.assignedSource1,       &p.levelSlider.assignedSource1,
                              &p.pulsewidthSlider.assignedSource2, &p.frequencySlider.assignedSource2,
                              &p.riseSlider.assignedSource2,       &p.levelSlider.assignedSource2};
    // Only the frequency and rise knobs have twins; they get the same holder so either knob reads
    // the same field value.
    std::vector<int*> twins{
        nullptr, &p.syncedFrequencySlider.assignedSource1, &p.syncedRiseSlider.assignedSource1, nullptr,
        nullptr, &p.syncedFrequencySlider.assignedSource2, &p.syncedRiseSlider.assignedSource2, nullptr};

    struct Case
    {
        int holder;
        int parameter;
    };

    for (int slot = 0; slot < 8; ++slot)
        for (const auto& c : std::vector<Case>{{12, 5}, {5, 12}, {0, 12}, {12, 0}, {12, 12}})
        {
            hostSets (sourceOf (slot), (float) c.parameter);
            *holders[(size_t) slot] = c.holder;
            if (twins[(size_t) slot] != nullptr)
                *twins[(size_t) slot] = c.holder;

            // Calls the page's listener with the dot directly, with no tick in between, so the
            // holders keep what was just written.
            p.buttonClicked (&slots().indicator (slot));
            const int tested = testsParameter[(size_t) slot] ? c.parameter : c.holder;
            EXPECT_EQ (slots().callOuts().numOpen(), tested != 12 ? 1 : 0)
                << "slot " << slot << ", holder " << c.holder << ", parameter " << c.parameter;
            // Closing and pumping the message loop lets the windows go before the next case opens
            // one.
            slots().callOuts().closeAll();
            runMessageLoop (5);
        }
}

TEST_P (LFOPageTest, ThePhaseAmplitudeCallOutHoldsTheResetPointAndTheAmplitudeType)
{
    if (!canOpenWindows())
        GTEST_SKIP() << "a call-out is a desktop window";

    auto& p = *page;
    tick (p);
    // Opening twice checks that the content is rebuilt the same way after a dismissal.
    for (int i = 0; i < 2; ++i) // a second opening shows the same content again
    {
        click (p.phaseAmplitudeButton, p);

        auto& content = p.phaseAmplitudeContent;
        EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (0, 0, 224, 112));
        ASSERT_EQ (content.getNumChildComponents(), 4);
        EXPECT_EQ (content.getChildComponent (0), &p.resetPointLabel);
        EXPECT_EQ (content.getChildComponent (1), &p.resetPointSlider);
        EXPECT_EQ (content.getChildComponent (2), &p.amplitudeLabel);
        EXPECT_EQ (content.getChildComponent (3), &p.amplitudeBox);
        EXPECT_EQ (p.resetPointLabel.getBounds(), juce::Rectangle<int> (16, 16, 64, 16));
        EXPECT_EQ (p.resetPointSlider.getBounds(), juce::Rectangle<int> (16, 32, 64, 64));
        EXPECT_EQ (p.amplitudeLabel.getBounds(), juce::Rectangle<int> (80, 16, 128, 16));
        EXPECT_EQ (p.amplitudeBox.getBounds(), juce::Rectangle<int> (84, 32, 120, 20));
        for (auto* widget : content.getChildren())
            EXPECT_TRUE (widget->isVisible());

        auto* viewport = content.findParentComponentOfClass<juce::Viewport>();
        ASSERT_NE (viewport, nullptr);
        EXPECT_EQ (viewport->getLocalBounds(), juce::Rectangle<int> (0, 0, 224, 112));
        // The content is shown through a viewport scaled to 0.88, itself inside a CallOutBox.
        EXPECT_EQ (viewport->getTransform(), juce::AffineTransform::scale (0.88f));
        auto* box = viewport->findParentComponentOfClass<juce::CallOutBox>();
        ASSERT_NE (box, nullptr);
        // Opening the call-out leaves the phase button's toggle state off.
        EXPECT_FALSE (p.phaseAmplitudeButton.getToggleState());

        // What it shows is live: the tick keeps it current, and moving it writes the parameter.
        hostSets (*group.resetPoint, 0.6f);
        tick (p);
        EXPECT_NEAR (p.resetPointSlider.getValue(), 0.6, 1e-6);
        p.amplitudeBox.setSelectedItemIndex (1, juce::sendNotificationSync);
        EXPECT_EQ (group.amplitudeType->getIndex(), 1);
        p.amplitudeBox.setSelectedItemIndex (0, juce::sendNotificationSync);

        // Dismissing and pumping the loop lets the box go; the content then has no CallOutBox
        // parent and can be reopened.
        box->dismiss();
        runMessageLoop (50);
        EXPECT_EQ (content.findParentComponentOfClass<juce::CallOutBox>(), nullptr);
    }
}

TEST_P (LFOPageTest, PaintDrawsNothingAndSetsTheLowerRowsLook)
{
    // Paint must leave a cleared 480 by 192 image fully transparent.
    auto image = clearImage (480, 192);
    juce::Graphics g (image);
    page->paint (g);
    EXPECT_TRUE (isFullyTransparent (image)); // no divider

    // The process-wide default look carries these colours after paint, so every component using it
    // is affected.
    auto& shared = juce::LookAndFeel::getDefaultLookAndFeel();
    EXPECT_EQ (shared.findColour (juce::Label::textColourId), juce::Colour (0xff292f37));
    EXPECT_EQ (shared.findColour (juce::DrawableButton::backgroundOnColourId), juce::Colour (0x01004012));
}

// The page's four looks (light slider and combo box on its face, dark ones in its call-outs)
// are its own: each page has its set, which goes with it (the sanitiser run finds a look left
// behind), so opening and closing the editor leaves none.
TEST (LFOPageLifetime, EachPageHasItsOwnFourLooks)
{
    // GUI set-up comes before the processor and pages; the recorder collects framework assertions
    // so the test can report them.
    setUpFrameworkGui();
    AssertionRecorder recorder;
    OstrelAudioProcessor processor;

    const auto looksOf = [] (LFOPage& page)
    {
        return std::vector<juce::LookAndFeel*>{
            &page.waveformBox.getLookAndFeel(), &page.pulsewidthSlider.getLookAndFeel(),
            &page.resetPointSlider.getLookAndFeel(), &page.amplitudeBox.getLookAndFeel()};
    };

    auto first = makePage (processor, 0);
    auto second = makePage (processor, 0);
    const auto looks = looksOf (*first);
    const auto otherLooks = looksOf (*second);

    std::set<juce::LookAndFeel*> distinct (looks.begin(), looks.end());
    distinct.insert (otherLooks.begin(), otherLooks.end());
    distinct.insert (&juce::LookAndFeel::getDefaultLookAndFeel());
    // 4 looks on each of 2 pages plus the default make 9 only if no look is shared within a page,
    // between pages or with the default.
    EXPECT_EQ (distinct.size(), 9u);

    // Destroying both pages is what must raise no assertion, such as a look deleted while still in
    // use.
    first.reset();
    second.reset();
    EXPECT_TRUE (recorder.assertions.isEmpty()) << recorder.assertions.joinIntoString ("\n");
}

TEST (LFOPageLifetime, APageDestroyedWithItsPhaseCallOutOpenLeavesNothingBehind)
{
    if (!canOpenWindows())
        GTEST_SKIP() << "a call-out is a desktop window";

    setUpFrameworkGui();
    AssertionRecorder recorder;
    OstrelAudioProcessor processor;
    runMessageLoop (50);
    // Counted after the loop has settled, so the comparison at the end sees only windows this page
    // opened.
    const int windowsBefore = juce::Desktop::getInstance().getNumComponents();

    {
        auto page = makePage (processor, 1);
        tick (*page);
        // Giving slot 3 a source lets its dot open a call-out while the phase call-out is open
        // too.
        PopupSlider::assignMenuCallback (3, &page->levelSlider);
        click (page->phaseAmplitudeButton, *page);
        page->buttonClicked (&page->getSlotBank()->indicator (3));
        EXPECT_EQ (page->getSlotBank()->callOuts().numOpen(), 1);
        EXPECT_NE (page->phaseAmplitudeContent.findParentComponentOfClass<juce::CallOutBox>(), nullptr);
        // Leaving the scope destroys the page with both call-outs still open.
        runMessageLoop (50);
    }

    runMessageLoop (100);
    // Every window the page opened is gone, and nothing raised an assertion.
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), windowsBefore);
    EXPECT_TRUE (recorder.assertions.isEmpty()) << recorder.assertions.joinIntoString ("\n");
}

// Each page keeps to its own reload flag: a restore that raises one LFO's flag makes only that
// page take its sources from the parameters; the others write their own choices back.
TEST (LFOPageReload, APageReloadsOnItsOwnFlagOnly)
{
    setUpFrameworkGui();
    AssertionRecorder recorder;
    OstrelAudioProcessor processor;

    std::vector<std::unique_ptr<LFOPage>> pages;
    for (int i = 0; i < 3; ++i)
    {
        // Each page is ticked, given the menu choice for slot 3, and ticked again so its slot 3
        // parameter holds 6.
        pages.push_back (makePage (processor, i));
        tick (*pages.back());
        PopupSlider::assignMenuCallback (6, &pages.back()->levelSlider); // Assign #1 > Output Envelope
        tick (*pages.back());
    }

    for (int reloaded = 0; reloaded < 3; ++reloaded)
    {
        for (int i = 0; i < 3; ++i)
            hostSets (*groupOf (processor, i).slots[3].source, 2.0f);
        reloadFlagOf (processor, reloaded) = 1;

        for (auto& page : pages)
            tick (*page);

        for (int i = 0; i < 3; ++i)
        {
            // The reloaded page takes 2 from its parameter; the others write their choice of 6
            // back, and every flag reads 0 afterwards.
            const int expected = i == reloaded ? 2 : 6;
            EXPECT_EQ (groupOf (processor, i).slots[3].source->getIndex(), expected) << reloaded << " " << i;
            EXPECT_EQ (pages[(size_t) i]->levelSlider.assignedSource1, expected);
            EXPECT_EQ (reloadFlagOf (processor, i), 0);
        }

        // Back to the menu's choice for the next round.
        PopupSlider::assignMenuCallback (6, &pages[(size_t) reloaded]->levelSlider);
        tick (*pages[(size_t) reloaded]);
    }

    // Any framework assertion raised across the rounds fails the test.
    EXPECT_TRUE (recorder.assertions.isEmpty()) << recorder.assertions.joinIntoString ("\n");
}

} // namespace
} // namespace ostrel::test

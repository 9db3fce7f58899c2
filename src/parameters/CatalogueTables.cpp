/*
 * Builds the catalogue's row layouts, one GroupLayout per control group: a control word, the id of
 * its first row, its rows, and the order in which a saved state writes their attributes. Each
 * group lists its own settings, then addSlotPairs appends two modulation slots per destination,
 * each a source choice and a signed amount. The groups' ids run end to end, so a group's first id
 * is the previous group's first id plus its row count. Adding or removing a row in any group
 * therefore shifts every later id, and the constants below must change with it. Every builder ends
 * in finish, which supplies the plain attribute order when none was set.
 */
#include "CatalogueTables.h"

namespace ostrel::catalogue
{
namespace
{
using namespace rows;

// Fourteen settings plus two slots for each of eight destinations at two rows each: 14 + 32 = 46,
// so oscillator 2 runs from 46 to 91.
constexpr int mainOscillatorSize = 46;
// Oscillators 1 and 2 together take 2 × 46 = 92 rows.
constexpr int oscillator3FirstId = 92;
// Oscillator 3 has 10 settings and 2 × 6 × 2 = 24 slot rows: 92 + 34 = 126.
constexpr int oscillator4FirstId = 126;
// Oscillator 4 has 8 settings and 16 slot rows: 126 + 24 = 150.
constexpr int filterFirstId = 150;
// The filter's 13 settings and 20 slot rows: 150 + 33 = 183.
constexpr int outputFirstId = 183;
// The output group has a single row.
constexpr int controllerFirstId = 184;
// 184 plus the controller's 10 rows.
constexpr int glideFirstId = 194;
// 194 plus glide's 5 rows.
constexpr int voicingFirstId = 199;
// 199 plus voicing's 5 rows.
constexpr int envelopeFirstId = 204;
// Twelve settings plus 2 × 7 × 2 = 28 slot rows, so the three envelopes start at 204, 244 and 284.
constexpr int envelopeSize = 40;
// 204 + 3 × 40.
constexpr int lfoFirstId = 324;
// Ten settings plus 16 slot rows, so the three LFOs start at 324, 350 and 376.
constexpr int lfoSize = 26;

// Amount ranges of the modulation slots, by the kind of destination they modulate.
constexpr float transposeAmount = 64.0f;
// Equal to maximumEnvelopeTime, so a slot's amount can span an envelope time's whole range in
// either direction.
constexpr float envelopeTimeAmount = 50000.0f;
constexpr float percentAmount = 100.0f;

constexpr float cutoffSkew = 0.199f;
constexpr float outputLevelSkew = 6.00054f;
constexpr float glideTimeSkew = 0.45f;
constexpr float envelopeTimeSkew = 0.18f;
constexpr float lfoFrequencySkew = 0.3003f;
constexpr float lfoRiseSkew = 0.3f;
constexpr float maximumEnvelopeTime = 50000.0f;
constexpr float maximumLfoRise = 10000.0f;
constexpr float lowestLfoFrequency = 0.01f;
constexpr float highestLfoFrequency = 100.0f;
constexpr float lowestCutoff = 20.0f;
constexpr float highestCutoff = 20000.0f;
constexpr float defaultShapeCurve = 33.33f;

// A choice row takes its default in a fresh state and its fallback when a loaded state lacks the
// attribute, so a new slot and a loaded slot without a source hold different indices although both
// lists show "-".
constexpr int noSource = 12;     // the trailing "-" of the source list: a new slot's default
constexpr int missingSource = 0; // the leading "-": what a load gives a missing slot source

// Appends the slot pairs: first slot of every destination, then the second slot of every one.
void addSlotPairs (GroupLayout& layout, std::initializer_list<float> amountLimitPerDestination)
{
    // The outer loop is the slot, not the destination. With n destinations, slot 1 of a
    // destination sits 2n rows after its slot 0. For the oscillators' eight, transpose's first
    // slot is at group rows 14 and 15 and its second at 30 and 31.
    for (int slot = 0; slot < 2; ++slot)
        for (auto limit : amountLimitPerDestination)
        {
            layout.rows.push_back (
                choice ("external", &ChoiceLists::modulationSourceChoices, noSource, missingSource));
            // The amount's range is symmetric about 0, so the limits must be passed in the same
            // order as the destinations each caller's comment lists.
            layout.rows.push_back (plain ("external level", -limit, limit, 0.0f, 0.0f));
        }
}

GroupLayout finish (GroupLayout layout)
{
    // An order already set, as oscillator 1's is, is kept; any other group writes its attributes
    // in row order, from 0 to the last row.
    if (layout.attributeOrder.empty())
        for (int k = 0; k < (int) layout.rows.size(); ++k)
            layout.attributeOrder.push_back (k);

    return layout;
}
} // namespace

// clang-format off
// Columns: control word, then (bool) default and fallback, (choice) list, default and fallback,
// (float, int) minimum, maximum, [skew,] default and fallback.

GroupLayout mainOscillator (int index)
{
    static const char* const words[] = { "oscillator 1", "oscillator 2" };
    // index must be 0 or 1, since it indexes words. Only oscillator 1 starts switched on, and its
    // waveform row has a different control word from oscillator 2's.
    const bool first = index == 0;

    GroupLayout layout { words[index], index * mainOscillatorSize, {
        toggle  ("power",           first, first),
        choice  (first ? "waveform type" : "external", &ChoiceLists::waveformChoices, 2, 2),
        plain   ("transpose",       -64.0f, 64.0f, 0.0f, 0.0f),
        plain   ("phase",           0.0f, 1.0f, 0.0f, 0.0f),
        choice  ("waveshaper type", &ChoiceLists::waveshaperTypeChoices, 0, 0),
        plain   ("shape",           0.0f, 1.0f, 0.5f, 0.5f),
        choice  ("modulator type",  first ? &ChoiceLists::oscillator1ModulatorTypeChoices
                                          : &ChoiceLists::oscillator2ModulatorTypeChoices, 0, 0),
        plain   ("modulation",      0.0f, 1.0f, 0.0f, 0.0f),
        integer ("voices",          1, 64, 1, 1),
        plain   ("random phase",    0.0f, 1.0f, 0.0f, 0.0f),
        plain   ("detune",          0.0f, 1.0f, 0.0f, 0.0f),
        plain   ("width",           0.0f, 1.0f, 0.0f, 0.0f),
        plain   ("pan",             0.0f, 1.0f, 0.5f, 0.5f),
        plain   ("level",           0.0f, 1.0f, 0.5f, 0.5f),
    }, {} };
    // transpose, phase, shape, modulation, width, detune, pan, level
    addSlotPairs (layout, { transposeAmount, percentAmount, percentAmount, percentAmount,
                            percentAmount, percentAmount, percentAmount, percentAmount });

    // Oscillator 1 writes its waveform after transpose and phase, as projects saved so far do.
    if (first)
    {
        // Rows 0, 2, 3 and 1 are power, transpose, phase and waveform; every row from 4 on, the
        // slot pairs included, keeps its place. finish leaves this order as it is, since it is not
        // empty.
        layout.attributeOrder = { 0, 2, 3, 1 };
        for (int k = 4; k < (int) layout.rows.size(); ++k)
            layout.attributeOrder.push_back (k);
    }

    return finish (std::move (layout));
}

GroupLayout oscillator3()
{
    GroupLayout layout { "oscillator 3", oscillator3FirstId, {
        toggle  ("power",           false, false),
        choice  ("external",        &ChoiceLists::waveformChoices, 0, 0),
        plain   ("transpose",       -64.0f, 64.0f, 0.0f, 0.0f),
        plain   ("phase",           0.0f, 1.0f, 0.0f, 0.0f),
        integer ("voices",          1, 64, 1, 1),
        plain   ("random phase",    0.0f, 1.0f, 0.0f, 0.0f),
        plain   ("detune",          0.0f, 1.0f, 0.0f, 0.0f),
        plain   ("width",           0.0f, 1.0f, 0.0f, 0.0f),
        plain   ("pan",             0.0f, 1.0f, 0.5f, 0.5f),
        plain   ("level",           0.0f, 1.0f, 0.5f, 0.5f),
    }, {} };
    // transpose, phase, width, detune, pan, level
    addSlotPairs (layout, { transposeAmount, percentAmount, percentAmount,
                            percentAmount, percentAmount, percentAmount });
    return finish (std::move (layout));
}

GroupLayout oscillator4()
{
    // The cutoff starts and loads at its top, 20000, with the same skew and bounds as the filter's
    // cutoff.
    GroupLayout layout { "oscillator 4", oscillator4FirstId, {
        toggle  ("power",           false, false),
        choice  ("external",        &ChoiceLists::noiseTypeChoices, 0, 0),
        choice  ("filter type",     &ChoiceLists::oscillatorFilterTypeChoices, 0, 0),
        skewed  ("cutoff",          lowestCutoff, highestCutoff, cutoffSkew, highestCutoff, highestCutoff),
        integer ("voices",          1, 64, 1, 1),
        plain   ("width",           0.0f, 1.0f, 0.0f, 0.0f),
        plain   ("pan",             0.0f, 1.0f, 0.5f, 0.5f),
        plain   ("level",           0.0f, 1.0f, 0.5f, 0.5f),
    }, {} };
    // cutoff, width, pan, level
    addSlotPairs (layout, { percentAmount, percentAmount, percentAmount, percentAmount });
    return finish (std::move (layout));
}

GroupLayout filter()
{
    // The filter starts switched off, while all four oscillator routes into it default to on, both
    // fresh and when missing from a load.
    GroupLayout layout { "filter", filterFirstId, {
        toggle  ("power",           false, false),
        route   ("oscillator 1 > filter", true, true),
        route   ("oscillator 2 > filter", true, true),
        route   ("oscillator 3 > filter", true, true),
        route   ("oscillator 4 > filter", true, true),
        choice  ("filter type",     &ChoiceLists::filterTypeChoices, 0, 0),
        toggle  ("backward",        false, false),
        plain   ("drive",           0.0f, 50.0f, 0.0f, 0.0f),
        toggle  ("key follow",      true, true),
        skewed  ("cutoff",          lowestCutoff, highestCutoff, cutoffSkew, highestCutoff, highestCutoff),
        plain   ("resonance",       0.0f, 1.0f, 0.0f, 0.0f),
        plain   ("gain",            -24.0f, 24.0f, 0.0f, 0.0f),
        plain   ("mix",             0.0f, 1.0f, 1.0f, 1.0f),
    }, {} };
    // drive, cutoff, resonance, gain, mix
    addSlotPairs (layout, { percentAmount, percentAmount, percentAmount, percentAmount, percentAmount });
    return finish (std::move (layout));
}

GroupLayout output()
{
    // Even a one-row group goes through finish, which gives it the order {0}.
    return finish ({ "output", outputFirstId, {
        skewed  ("level",           -100.0f, 12.0f, outputLevelSkew, 0.0f, 0.0f),
    }, {} });
}

GroupLayout controller()
{
    // Both bend amounts share the range -64 to 64, so either can be set in either direction; their
    // defaults, 2 and -2, mirror each other.
    return finish ({ "controller", controllerFirstId, {
        plain   ("pb +",            -64.0f, 64.0f, 2.0f, 2.0f),
        plain   ("pb -",            -64.0f, 64.0f, -2.0f, -2.0f),
        toggle  ("velocity",        false, false),
        toggle  ("aftertouch",      false, false),
        integer ("controller 1",    0, 127, 0, 0),
        toggle  ("controller 1 Number", false, false),
        integer ("controller 2",    0, 127, 0, 0),
        toggle  ("controller 2 Number", false, false),
        integer ("controller 3",    0, 127, 0, 0),
        toggle  ("controller 3 Number", false, false),
    }, {} });
}

GroupLayout glide()
{
    return finish ({ "glide", glideFirstId, {
        route   ("oscillator 1 > glide", true, true),
        route   ("oscillator 2 > glide", true, true),
        route   ("oscillator 3 > glide", true, true),
        choice  ("mode",            &ChoiceLists::glideModeChoices, 0, 0),
        skewed  ("time",            0.0f, 5000.0f, glideTimeSkew, 0.0f, 0.0f),
    }, {} });
}

GroupLayout voicing()
{
    // Voices here run to 128 and default to 8, a different range from the per-oscillator voices
    // rows.
    return finish ({ "voicing", voicingFirstId, {
        toggle  ("monophonic",      false, false),
        integer ("voices",          1, 128, 8, 8),
        toggle  ("legato",          false, false),
        plain   ("transpose",       -64.0f, 64.0f, 0.0f, 0.0f),
        plain   ("detune range",    0.0f, 64.0f, 1.0f, 0.0f), // a missing value loads 0, not 1
    }, {} });
}

GroupLayout envelope (int index)
{
    static const char* const words[] = { "envelope 1", "envelope 2", "envelope 3" };
    const bool output = index == 0; // envelope 1 shapes the amplitude and starts switched on
    // All five time rows share this range, and envelopeTimeAmount matches it, so slots can sweep
    // any of them end to end.
    const float time = maximumEnvelopeTime;

    // A missing power or sustain loads envelope 1's values in all three envelopes.
    GroupLayout layout { words[index], envelopeFirstId + index * envelopeSize, {
        toggle  ("power",           output, true),
        skewed  ("delay",           0.0f, time, envelopeTimeSkew, 0.0f, 0.0f),
        skewed  ("attack",          0.0f, time, envelopeTimeSkew, 0.0f, 0.0f),
        skewed  ("hold",            0.0f, time, envelopeTimeSkew, 0.0f, 0.0f),
        skewed  ("decay",           0.0f, time, envelopeTimeSkew, 0.0f, 0.0f),
        plain   ("sustain",         0.0f, 1.0f, output ? 1.0f : 0.0f, 1.0f),
        skewed  ("release",         0.0f, time, envelopeTimeSkew, 0.0f, 0.0f),
        plain   ("sensitivity",     0.0f, 1.0f, 0.0f, 0.5f), // a missing value loads 0.5, not 0
        plain   ("level",           0.0f, 1.0f, 1.0f, 1.0f),
        plain   ("attack shape",    -100.0f, 100.0f, 0.0f, 0.0f),
        plain   ("decay shape",     -100.0f, 100.0f, defaultShapeCurve, defaultShapeCurve),
        plain   ("release shape",   -100.0f, 100.0f, defaultShapeCurve, defaultShapeCurve),
    }, {} };
    // delay, attack, hold, decay, sustain, release, level
    addSlotPairs (layout, { envelopeTimeAmount, envelopeTimeAmount, envelopeTimeAmount, envelopeTimeAmount,
                            percentAmount, envelopeTimeAmount, percentAmount });
    return finish (std::move (layout));
}

GroupLayout lfo (int index)
{
    // index must be 0, 1 or 2, since it indexes words and sets the first id through lfoSize.
    static const char* const words[] = { "lfo 1", "lfo 2", "lfo 3" };

    GroupLayout layout { words[index], lfoFirstId + index * lfoSize, {
        toggle  ("power",           false, false),
        choice  ("external",        &ChoiceLists::lfoWaveformChoices, 0, 0),
        plain   ("pulsewidth",      0.0f, 1.0f, 0.5f, 0.5f),
        // A missing frequency loads 0, which the parameter raises to its lowest value.
        skewed  ("frequency",       lowestLfoFrequency, highestLfoFrequency, lfoFrequencySkew, lowestLfoFrequency, 0.0f),
        plain   ("level",           0.0f, 1.0f, 0.5f, 0.5f),
        plain   ("reset point",     0.0f, 1.0f, 0.0f, 0.0f),
        skewed  ("rise",            0.0f, maximumLfoRise, lfoRiseSkew, 0.0f, 0.0f),
        choice  ("amplitude type",  &ChoiceLists::lfoAmplitudeTypeChoices, 0, 0),
        toggle  ("synchronize",     false, false),
        toggle  ("reset",           false, false),
    }, {} };
    // pulse width, frequency, rise, level
    addSlotPairs (layout, { percentAmount, percentAmount, percentAmount, percentAmount });
    return finish (std::move (layout));
}
// clang-format on

} // namespace ostrel::catalogue

/*
 * Builds, once, the hand-written table the tests compare parameters against: id, name, kind,
 * range, skew, default, fallback and choice texts. build calls Builder's helpers in id order,
 * block by block: two full oscillators 46 ids apart, oscillators 3 and 4, filter, output,
 * controller, glide, voicing, three envelopes 40 apart and three LFOs 26 apart. Each helper
 * appends one row, except slots, which appends a source row and an amount row per modulation slot.
 * The ids run from 0 to 401 without gaps, and expectedCatalogue caches the result so every caller
 * shares one vector.
 */
#include "ExpectedCatalogue.h"

namespace ostrel::test
{
namespace
{
using Texts = std::vector<std::string>;

const Texts waveforms{"Sine", "Triangle", "Sawtooth", "Square"};
const Texts noiseTypes{"White Noise", "Pink Noise"};
const Texts waveshapers{"-", "Basic", "Synchronize", "Phase Distortion", "Stretch", "Flip"};
// The two modulator lists differ only in which other oscillators they name; oscillator 1 uses the
// first list and oscillator 2 the second.
const Texts modulators1{"-", "PM Oscillator 2", "PM Oscillator 3", "RM Oscillator 2", "RM Oscillator 3"};
const Texts modulators2{"-", "PM Oscillator 1", "PM Oscillator 3", "RM Oscillator 1", "RM Oscillator 3"};
const Texts filterTypes{"LP 12dB",        "LP 24dB",         "BP 12dB",    "BP 24dB",   "HP 12dB",
                        "HP 24dB",        "Notch 12dB",      "Notch 24dB", "Peak 12dB", "Allpass 12dB",
                        "Low Shelf 12dB", "High Shelf 12dB", "Comb +",     "Comb -"};
const Texts oscillatorFilterTypes{"-", "LP 6dB", "HP 6dB"};
const Texts glideModes{"Always", "Legato"};
const Texts lfoWaveforms{"Sine", "Triangle", "Trapezoid", "Ramp Up", "Ramp Down", "Pulse", "Random"};
const Texts amplitudeTypes{"-1 to 1", "0 to 1"};
// Thirteen entries with "-" at both index 0 and index 12. Slots default to index 12 but fall back
// to index 0, so both show "-" at different indices.
const Texts sources{"-",
                    "Velocity",
                    "Aftertouch",
                    "Controller 1",
                    "Controller 2",
                    "Controller 3",
                    "Output Envelope",
                    "Envelope 2",
                    "Envelope 3",
                    "LFO 1",
                    "LFO 2",
                    "LFO 3",
                    "-"};

// Collects rows in call order. Each helper fills the fields its kind fixes, such as skew 1 for
// toggles, choices and integers.
struct Builder
{
    std::vector<ExpectedParameter> rows;

    // Range 0 to 1; the default and the fallback map separately to 1.0 or 0.0, so the two may
    // differ.
    void toggle (int id, std::string name, bool on, bool fallbackOn)
    {
        rows.push_back (
            {id, name, ExpectedKind::boolean, 0, 1, 1, on ? 1.0f : 0.0f, fallbackOn ? 1.0f : 0.0f, {}});
    }
    void choice (int id, std::string name, const Texts& texts, int index, int fallback)
    {
        // The maximum is the last index, for example 4 for the five-entry modulator lists; the
        // default and fallback are indices too.
        rows.push_back ({id, name, ExpectedKind::choice, 0, (float) texts.size() - 1, 1, (float) index,
                         (float) fallback, texts});
    }
    void plain (int id, std::string name, float min, float max, float value, float fallback)
    {
        rows.push_back ({id, name, ExpectedKind::plainFloat, min, max, 1, value, fallback, {}});
    }
    void skewed (int id, std::string name, float min, float max, float skew, float value, float fallback)
    {
        rows.push_back ({id, name, ExpectedKind::skewedFloat, min, max, skew, value, fallback, {}});
    }
    void integer (int id, std::string name, int min, int max, int value, int fallback)
    {
        rows.push_back ({id,
                         name,
                         ExpectedKind::integer,
                         (float) min,
                         (float) max,
                         1,
                         (float) value,
                         (float) fallback,
                         {}});
    }
    // Pair p: source at firstSource + 2p, amount right after it; the first slots of every
    // destination come first, then the second slots.
    void slots (int firstSource, const std::string& group, std::vector<float> limits)
    {
        // n is the number of slots per copy; each destination has two copies, so the block takes
        // 4n ids.
        const int n = (int) limits.size();
        // With 8 limits, p runs from 0 to 15 and fills ids firstSource to firstSource + 31.
        // Because of p % n, slot p and slot p + n share one range.
        for (int p = 0; p < 2 * n; ++p)
        {
            choice (firstSource + 2 * p, group + " | external", sources, 12, 0);
            // The amount range is symmetric about zero: a limit of 64 gives -64 to 64, with
            // default and fallback 0.
            plain (firstSource + 2 * p + 1, group + " | external level", -limits[(size_t) (p % n)],
                   limits[(size_t) (p % n)], 0, 0);
        }
    }
};

std::vector<ExpectedParameter> build()
{
    Builder b;

    for (int o = 0; o < 2; ++o)
    {
        // 46 is 14 fixed ids plus 32 slot ids, so oscillator 2 starts right after oscillator 1's
        // last slot at 45.
        const int s = 46 * o;
        const std::string g = o == 0 ? "oscillator 1" : "oscillator 2";
        // Only oscillator 1 is powered, in the default and the fallback alike.
        b.toggle (s + 0, g + " | power", o == 0, o == 0);
        // Oscillator 2's waveform row carries the name " | external" over the same list; both
        // oscillators default to index 2, "Sawtooth".
        b.choice (s + 1, g + (o == 0 ? " | waveform type" : " | external"), waveforms, 2, 2);
        b.plain (s + 2, g + " | transpose", -64, 64, 0, 0);
        b.plain (s + 3, g + " | phase", 0, 1, 0, 0);
        b.choice (s + 4, g + " | waveshaper type", waveshapers, 0, 0);
        b.plain (s + 5, g + " | shape", 0, 1, 0.5f, 0.5f);
        b.choice (s + 6, g + " | modulator type", o == 0 ? modulators1 : modulators2, 0, 0);
        b.plain (s + 7, g + " | modulation", 0, 1, 0, 0);
        b.integer (s + 8, g + " | voices", 1, 64, 1, 1);
        b.plain (s + 9, g + " | random phase", 0, 1, 0, 0);
        b.plain (s + 10, g + " | detune", 0, 1, 0, 0);
        b.plain (s + 11, g + " | width", 0, 1, 0, 0);
        b.plain (s + 12, g + " | pan", 0, 1, 0.5f, 0.5f);
        b.plain (s + 13, g + " | level", 0, 1, 0.5f, 0.5f);
        // Eight slots: the first ranges over ±64 and the other seven over ±100.
        b.slots (s + 14, g, {64, 100, 100, 100, 100, 100, 100, 100});
    }

    b.toggle (92, "oscillator 3 | power", false, false);
    b.choice (93, "oscillator 3 | external", waveforms, 0, 0);
    b.plain (94, "oscillator 3 | transpose", -64, 64, 0, 0);
    b.plain (95, "oscillator 3 | phase", 0, 1, 0, 0);
    b.integer (96, "oscillator 3 | voices", 1, 64, 1, 1);
    b.plain (97, "oscillator 3 | random phase", 0, 1, 0, 0);
    b.plain (98, "oscillator 3 | detune", 0, 1, 0, 0);
    b.plain (99, "oscillator 3 | width", 0, 1, 0, 0);
    b.plain (100, "oscillator 3 | pan", 0, 1, 0.5f, 0.5f);
    b.plain (101, "oscillator 3 | level", 0, 1, 0.5f, 0.5f);
    // Six limits give 24 ids, 102 to 125, ending just before oscillator 4 at 126.
    b.slots (102, "oscillator 3", {64, 100, 100, 100, 100, 100});

    b.toggle (126, "oscillator 4 | power", false, false);
    b.choice (127, "oscillator 4 | external", noiseTypes, 0, 0);
    b.choice (128, "oscillator 4 | filter type", oscillatorFilterTypes, 0, 0);
    // Default and fallback both sit at the top of the 20 to 20000 range.
    b.skewed (129, "oscillator 4 | cutoff", 20, 20000, 0.199f, 20000, 20000);
    b.integer (130, "oscillator 4 | voices", 1, 64, 1, 1);
    b.plain (131, "oscillator 4 | width", 0, 1, 0, 0);
    b.plain (132, "oscillator 4 | pan", 0, 1, 0.5f, 0.5f);
    b.plain (133, "oscillator 4 | level", 0, 1, 0.5f, 0.5f);
    // Four limits give ids 134 to 149, ending before the filter block at 150.
    b.slots (134, "oscillator 4", {100, 100, 100, 100});

    b.toggle (150, "filter | power", false, false);
    b.toggle (151, "oscillator 1 > filter", true, true);
    b.toggle (152, "oscillator 2 > filter", true, true);
    b.toggle (153, "oscillator 3 > filter", true, true);
    b.toggle (154, "oscillator 4 > filter", true, true);
    b.choice (155, "filter | filter type", filterTypes, 0, 0);
    b.toggle (156, "filter | backward", false, false);
    b.plain (157, "filter | drive", 0, 50, 0, 0);
    b.toggle (158, "filter | key follow", true, true);
    b.skewed (159, "filter | cutoff", 20, 20000, 0.199f, 20000, 20000);
    b.plain (160, "filter | resonance", 0, 1, 0, 0);
    b.plain (161, "filter | gain", -24, 24, 0, 0);
    b.plain (162, "filter | mix", 0, 1, 1, 1);
    // Five limits give ids 163 to 182, leaving 183 for the output level.
    b.slots (163, "filter", {100, 100, 100, 100, 100});

    b.skewed (183, "output | level", -100, 12, 6.00054f, 0, 0);

    b.plain (184, "controller | pb +", -64, 64, 2, 2);
    b.plain (185, "controller | pb -", -64, 64, -2, -2);
    b.toggle (186, "controller | velocity", false, false);
    b.toggle (187, "controller | aftertouch", false, false);
    b.integer (188, "controller | controller 1", 0, 127, 0, 0);
    b.toggle (189, "controller | controller 1 Number", false, false);
    b.integer (190, "controller | controller 2", 0, 127, 0, 0);
    b.toggle (191, "controller | controller 2 Number", false, false);
    b.integer (192, "controller | controller 3", 0, 127, 0, 0);
    b.toggle (193, "controller | controller 3 Number", false, false);

    b.toggle (194, "oscillator 1 > glide", true, true);
    b.toggle (195, "oscillator 2 > glide", true, true);
    b.toggle (196, "oscillator 3 > glide", true, true);
    b.choice (197, "glide | mode", glideModes, 0, 0);
    b.skewed (198, "glide | time", 0, 5000, 0.45f, 0, 0);

    b.toggle (199, "voicing | monophonic", false, false);
    b.integer (200, "voicing | voices", 1, 128, 8, 8);
    b.toggle (201, "voicing | legato", false, false);
    b.plain (202, "voicing | transpose", -64, 64, 0, 0);
    // Default 1 but fallback 0: one of the rows where a load without the attribute differs from a
    // fresh default.
    b.plain (203, "voicing | detune range", 0, 64, 1, 0);

    for (int e = 0; e < 3; ++e)
    {
        // 40 is 12 fixed ids plus 28 slot ids, placing the envelopes at 204, 244 and 284.
        const int s = 204 + 40 * e;
        const std::string g = "envelope " + std::to_string (e + 1);
        // Only envelope 1 is on by default, yet every envelope falls back to on. Sustain (default
        // 0 on envelopes 2 and 3, fallback 1) and sensitivity (0 against 0.5) also split default
        // from fallback.
        b.toggle (s + 0, g + " | power", e == 0, true);
        b.skewed (s + 1, g + " | delay", 0, 50000, 0.18f, 0, 0);
        b.skewed (s + 2, g + " | attack", 0, 50000, 0.18f, 0, 0);
        b.skewed (s + 3, g + " | hold", 0, 50000, 0.18f, 0, 0);
        b.skewed (s + 4, g + " | decay", 0, 50000, 0.18f, 0, 0);
        b.plain (s + 5, g + " | sustain", 0, 1, e == 0 ? 1.0f : 0.0f, 1);
        b.skewed (s + 6, g + " | release", 0, 50000, 0.18f, 0, 0);
        b.plain (s + 7, g + " | sensitivity", 0, 1, 0, 0.5f);
        b.plain (s + 8, g + " | level", 0, 1, 1, 1);
        b.plain (s + 9, g + " | attack shape", -100, 100, 0, 0);
        b.plain (s + 10, g + " | decay shape", -100, 100, 33.33f, 33.33f);
        b.plain (s + 11, g + " | release shape", -100, 100, 33.33f, 33.33f);
        // Seven limits give 28 ids, s + 12 to s + 39.
        b.slots (s + 12, g, {50000, 50000, 50000, 50000, 100, 50000, 100});
    }

    for (int l = 0; l < 3; ++l)
    {
        // 26 is 10 fixed ids plus 16 slot ids. LFO 3's last slot amount lands on id 401, making
        // 402 rows.
        const int s = 324 + 26 * l;
        const std::string g = "lfo " + std::to_string (l + 1);
        b.toggle (s + 0, g + " | power", false, false);
        b.choice (s + 1, g + " | external", lfoWaveforms, 0, 0);
        b.plain (s + 2, g + " | pulsewidth", 0, 1, 0.5f, 0.5f);
        // The default 0.01 is the range minimum, but the fallback 0 lies below it, since the
        // fallback is taken before range limiting.
        b.skewed (s + 3, g + " | frequency", 0.01f, 100, 0.3003f, 0.01f, 0);
        b.plain (s + 4, g + " | level", 0, 1, 0.5f, 0.5f);
        b.plain (s + 5, g + " | reset point", 0, 1, 0, 0);
        b.skewed (s + 6, g + " | rise", 0, 10000, 0.3f, 0, 0);
        b.choice (s + 7, g + " | amplitude type", amplitudeTypes, 0, 0);
        b.toggle (s + 8, g + " | synchronize", false, false);
        b.toggle (s + 9, g + " | reset", false, false);
        b.slots (s + 10, g, {100, 100, 100, 100});
    }

    return b.rows;
}
} // namespace

const std::vector<ExpectedParameter>& expectedCatalogue()
{
    // Built on the first call; C++ makes that initialisation thread-safe, and later calls return
    // the same vector.
    static const auto rows = build();
    return rows;
}

} // namespace ostrel::test

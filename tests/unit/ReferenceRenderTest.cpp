// Guards the engine's output while it is reworked for speed: a set of patches and note patterns
// is rendered through the processor and compared with renders recorded from the engine as it
// was. Every case must match bit for bit (a 64-bit hash of the output's float bits): the speed
// work keeps the arithmetic, so any difference is a change of sound. A case whose arithmetic is
// changed on purpose sets a tolerance, with its reason, and is then compared on its stored
// summary instead (an excerpt of samples and the RMS of every 10 ms window).
//
// OSTREL_REGENERATE_REFERENCES=1 records the references again from the engine under test.

#include "engine/Voice.h"
#include "engine/dsp/PlatformRandom.h"
#include "processor/OstrelAudioProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>

namespace ostrel::test
{
namespace
{

// Every render uses this rate, so pattern times map to fixed samples: 0.3 s lands on sample 14400.
constexpr double hostRate = 48000.0;
// Every processBlock call uses this length except possibly the last one. Block boundaries fall at
// multiples of it, so references recorded at another size need not match.
constexpr int blockSize = 256;
// FixedPlayHead reports this on every block, so synchronised LFOs always run at the same tempo.
constexpr double bpm = 120.0;
// Voice i's random generators are seeded with voiceSeed + i, so random parts of the sound repeat
// from run to run.
constexpr std::uint32_t voiceSeed = 12345;
constexpr int summaryWindow = 480; // 10 ms
// Every case renders at least 0.4 s (19200 samples), so the full 256-sample excerpt from here
// always fits.
constexpr int excerptStart = 4800; // 100 ms in
constexpr int excerptLength = 256;
// Starting value and multiplier of the 64-bit FNV-1a hash built in render.
constexpr std::uint64_t fnvOffset = 14695981039346656037ull;
constexpr std::uint64_t fnvPrime = 1099511628211ull;

class FixedPlayHead : public juce::AudioPlayHead
{
public:
    // Builds a fresh position on each call with only the tempo and the playing flag set, so every
    // block sees the same answer.
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        info.setIsPlaying (true);
        return info;
    }
};

// A parameter by ID and the real (not normalised) value it takes: choices by index, switches 0 or 1.
struct Setting
{
    const char* id;
    float value;
};

// A MIDI message and the time in seconds at which it is sent. render rounds the time to the
// nearest sample.
struct Event
{
    double seconds;
    juce::MidiMessage message;
};

struct ReferenceCase
{
    // Names the test and its reference file, "<name>.txt".
    const char* name;
    std::vector<Setting> settings;
    std::vector<Event> pattern;
    // Render length in seconds. Rounded to samples, 0.45 s gives 21600.
    double seconds;
    // 0: bit-exact. Otherwise the largest difference allowed in the excerpt and in each window RMS.
    float tolerance = 0.0f;
};

// ---- note patterns -------------------------------------------------------------------------

juce::MidiMessage noteOn (int note, int velocity)
{
    // The velocity is an integer from 0 to 127. The uint8 cast selects noteOn's byte-velocity
    // overload rather than the float one.
    return juce::MidiMessage::noteOn (1, note, (juce::uint8) velocity);
}

// All note-ons at time on, then all note-offs at time off, everything on channel 1.
std::vector<Event> held (std::initializer_list<int> notes, double on, double off, int velocity = 100)
{
    std::vector<Event> events;
    for (int note : notes)
        events.push_back ({on, noteOn (note, velocity)});
    for (int note : notes)
        events.push_back ({off, juce::MidiMessage::noteOff (1, note)});
    return events;
}

std::vector<Event> single()
{
    // Note 48 held for 0.3 s. Every case that uses it renders at least 0.4 s, leaving 0.1 s or
    // more after the note-off.
    return held ({48}, 0.0, 0.3);
}

std::vector<Event> chord()
{
    // Three notes struck together and released together at 0.35 s.
    return held ({48, 55, 64}, 0.0, 0.35);
}

// The benchmark's eight-note chord, struck twice: the second strike reuses released voices.
std::vector<Event> chord8Twice()
{
    // The second strike starts 50 ms after the first ends, at velocity 70 instead of 100.
    auto events = held ({48, 52, 55, 59, 62, 65, 69, 72}, 0.0, 0.25);
    auto again = held ({48, 52, 55, 59, 62, 65, 69, 72}, 0.3, 0.5, 70);
    events.insert (events.end(), again.begin(), again.end());
    return events;
}

// Overlapping notes, for glide and legato.
std::vector<Event> phrase()
{
    // Each note starts before the previous one ends; for example, 67 starts at 0.15 s while 60 is
    // held until 0.2 s.
    return {{0.0, noteOn (60, 100)},
            {0.15, noteOn (67, 90)},
            {0.2, juce::MidiMessage::noteOff (1, 60)},
            {0.3, noteOn (55, 110)},
            {0.32, juce::MidiMessage::noteOff (1, 67)},
            {0.45, juce::MidiMessage::noteOff (1, 55)}};
}

// A note with the wheel, a controller and channel pressure moving under it.
std::vector<Event> expressive()
{
    // Pitch wheel values are 14-bit with 8192 at centre, so 12000 bends up and 4000 bends down.
    return {{0.0, noteOn (57, 80)},
            {0.05, juce::MidiMessage::controllerEvent (1, 1, 90)},
            {0.1, juce::MidiMessage::pitchWheel (1, 12000)},
            {0.15, juce::MidiMessage::channelPressureChange (1, 100)},
            {0.2, juce::MidiMessage::pitchWheel (1, 4000)},
            {0.25, noteOn (64, 127)},
            {0.35, juce::MidiMessage::noteOff (1, 57)},
            {0.4, juce::MidiMessage::noteOff (1, 64)}};
}

// ---- patches -------------------------------------------------------------------------------

// Parameter IDs: oscillator 1 from 0, oscillator 2 from 46 (same rows), oscillator 3 from 92,
// oscillator 4 from 126, filter from 150, controller from 184, glide from 194, voicing from 199,
// envelope n from 204 + 40 (n - 1), LFO n from 324 + 26 (n - 1). A group's slots follow its
// controls: first slot (source, amount) of each destination, then the second slots.
constexpr float on = 1.0f;
// Slot source choice indices. Each is written as the real value of a slot's source parameter.
constexpr int sourceVelocity = 1, sourceEnvelope2 = 7, sourceEnvelope3 = 8, sourceLfo1 = 9, sourceLfo2 = 10,
              sourceLfo3 = 11;

// a is taken by value and returned with b appended. render applies settings in order, so a
// repeated ID ends with the later value: filter_backward_mix_nokey sets "157" to 6 through
// filterPatch and then to 30.
std::vector<Setting> join (std::vector<Setting> a, const std::vector<Setting>& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

// Sine oscillators are computed four unison voices at a time by a polynomial rather than the
// library's sinf, and unison voices are summed lane by lane: the output moves by at most 2.4e-7.
constexpr float laneArithmetic = 1.0e-6f;
// The same for a patch whose output reaches +19 dBFS, where one float step is 9.5e-7.
constexpr float loudLaneArithmetic = 1.0e-5f;

// Envelope 1 with a short attack and release, so notes have tails to compare.
const std::vector<Setting> softEnvelope{{"206", 5.0f}, {"210", 80.0f}};

// The type is passed as a real choice index. makeCases names each case from filterNames at the
// same index.
std::vector<Setting> filterPatch (int type)
{
    return join (
        softEnvelope,
        {{"150", on}, {"155", (float) type}, {"157", 6.0f}, {"159", 1200.0f}, {"160", 0.6f}, {"161", 9.0f}});
}

std::vector<ReferenceCase> makeCases()
{
    // Case names become gtest parameter names and reference file names, so each must be unique and
    // use only letters, digits and underscores.
    std::vector<ReferenceCase> cases;
    // The default cases apply no settings at all, guarding the processor's default patch.
    cases.push_back ({"default_single", {}, single(), 0.5});
    cases.push_back ({"default_chord8", {}, chord8Twice(), 0.6});

    static const char* const filterNames[] = {"lp12",     "lp24",      "bp12",     "bp24",     "hp12",
                                              "hp24",     "notch12",   "notch24",  "peak",     "allpass",
                                              "lowshelf", "highshelf", "combplus", "combminus"};
    // Fourteen types, 0 to 13, one case each with a single note rendered for 0.45 s.
    for (int type = 0; type < 14; ++type)
        cases.push_back ({filterNames[type], filterPatch (type), single(), 0.45});
    cases.push_back ({"filter_backward_mix_nokey",
                      join (filterPatch (1), {{"156", on}, {"158", 0.0f}, {"162", 0.7f}, {"157", 30.0f}}),
                      chord(), 0.5});

    cases.push_back ({"unison",
                      join (softEnvelope, {{"8", 7.0f},
                                           {"10", 0.6f},
                                           {"11", 1.0f},
                                           {"12", 0.3f},
                                           {"9", 0.5f},
                                           {"92", on},
                                           {"93", 1.0f},
                                           {"96", 5.0f},
                                           {"97", 0.8f},
                                           {"98", 0.4f},
                                           {"99", 0.5f},
                                           {"203", 2.0f}}),
                      chord(), 0.5, laneArithmetic});

    static const char* const shaperNames[] = {"shaper_basic", "shaper_sync", "shaper_pd", "shaper_stretch",
                                              "shaper_flip"};
    // Shaper choices run from 1 to 5, while shaperNames is indexed from 0, hence shaper - 1.
    for (int shaper = 1; shaper <= 5; ++shaper)
        cases.push_back ({shaperNames[shaper - 1],
                          join (softEnvelope, {{"4", (float) shaper}, {"5", 0.3f}, {"7", 0.6f}, {"1", 0.0f}}),
                          single(), 0.4});

    static const char* const modulatorNames[] = {"pm_osc2", "pm_osc3", "rm_osc2", "rm_osc3"};
    // The same offset for modulator choices 1 to 4 and modulatorNames.
    for (int modulator = 1; modulator <= 4; ++modulator)
        cases.push_back ({modulatorNames[modulator - 1],
                          join (softEnvelope, {{"46", on},
                                               {"47", 0.0f},
                                               {"48", 7.0f},
                                               {"92", on},
                                               {"94", 12.0f},
                                               {"6", (float) modulator},
                                               {"7", 0.7f},
                                               {"4", 1.0f}}),
                          single(), 0.4});

    // Base for the three noise cases, each of which adds its own settings after it.
    const std::vector<Setting> noiseOnly =
        join (softEnvelope, {{"0", 0.0f}, {"126", on}, {"130", 3.0f}, {"131", 1.0f}});
    cases.push_back ({"noise_white", noiseOnly, single(), 0.4});
    cases.push_back (
        {"noise_pink_lp", join (noiseOnly, {{"127", 1.0f}, {"128", 1.0f}, {"129", 2000.0f}}), single(), 0.4});
    cases.push_back ({"noise_white_hp_to_filter",
                      join (noiseOnly, {{"128", 2.0f}, {"129", 5000.0f}, {"150", on}, {"155", 2.0f}}),
                      single(), 0.4});

    cases.push_back ({"lfos_synced", join (softEnvelope, {{"324", on},     {"325", 1.0f},
                                                          {"327", 4.0f},   {"332", on},
                                                          {"333", on},     {"14", (float) sourceLfo1},
                                                          {"15", 12.0f},   {"350", on},
                                                          {"353", 2.0f},   {"357", 1.0f},
                                                          {"358", on},     {"150", on},
                                                          {"159", 800.0f}, {"165", (float) sourceLfo2},
                                                          {"166", 40.0f},  {"376", on},
                                                          {"377", 5.0f},   {"378", 0.3f},
                                                          {"379", 9.0f},   {"380", 0.8f},
                                                          {"382", 60.0f},  {"26", (float) sourceLfo3},
                                                          {"27", 50.0f}}),
                      chord(), 0.6});

    // Shared base of the two glide cases built on it, rendered over the overlapping phrase.
    const std::vector<Setting> glide =
        join (softEnvelope, {{"199", on}, {"198", 120.0f}, {"46", on}, {"48", -12.0f}});
    cases.push_back ({"glide_always_mono", glide, phrase(), 0.6});
    cases.push_back (
        {"glide_legato", join (glide, {{"197", 1.0f}, {"201", on}, {"195", 0.0f}}), phrase(), 0.6});
    cases.push_back ({"glide_poly", join (softEnvelope, {{"198", 80.0f}}), phrase(), 0.6});

    cases.push_back ({"envelopes_and_sources",
                      {{"205", 20.0f},
                       {"206", 30.0f},
                       {"207", 40.0f},
                       {"208", 100.0f},
                       {"209", 0.6f},
                       {"210", 100.0f},
                       {"211", 0.5f},
                       {"213", 40.0f},
                       {"214", -20.0f},
                       {"244", on},
                       {"246", 50.0f},
                       {"248", 200.0f},
                       {"249", 0.2f},
                       {"284", on},
                       {"286", 80.0f},
                       {"150", on},
                       {"159", 600.0f},
                       {"165", (float) sourceEnvelope2},
                       {"166", 70.0f},
                       {"44", (float) sourceEnvelope3},
                       {"45", -60.0f},
                       {"186", on},
                       {"167", (float) sourceVelocity},
                       {"168", 30.0f},
                       {"187", on},
                       {"169", 2.0f},
                       {"170", 50.0f},
                       {"188", 1.0f},
                       {"189", on},
                       {"28", 3.0f},
                       {"29", 40.0f},
                       {"155", 8.0f}},
                      expressive(),
                      0.55});

    // The benchmark's heavy patch: every stage on, modulated from every kind of source.
    cases.push_back ({"heavy",
                      {{"0", on},       {"8", 8.0f},
                       {"10", 0.3f},    {"46", on},
                       {"54", 8.0f},    {"56", 0.3f},
                       {"92", on},      {"96", 8.0f},
                       {"98", 0.3f},    {"126", on},
                       {"130", 8.0f},   {"150", on},
                       {"155", 1.0f},   {"159", 2000.0f},
                       {"160", 0.3f},   {"244", on},
                       {"248", 500.0f}, {"284", on},
                       {"286", 200.0f}, {"324", on},
                       {"327", 2.0f},   {"350", on},
                       {"353", 0.5f},   {"376", on},
                       {"379", 5.0f},   {"165", (float) sourceEnvelope2},
                       {"166", 60.0f},  {"167", (float) sourceLfo3},
                       {"168", 20.0f},  {"14", (float) sourceLfo1},
                       {"15", 0.2f},    {"26", (float) sourceLfo1},
                       {"27", 50.0f},   {"70", (float) sourceLfo2},
                       {"71", 30.0f},   {"112", (float) sourceEnvelope3},
                       {"113", 40.0f},  {"134", (float) sourceLfo1},
                       {"135", 25.0f},  {"336", (float) sourceEnvelope2},
                       {"337", 10.0f}},
                      chord8Twice(),
                      0.5,
                      loudLaneArithmetic});

    // Every stage of the render in runs moving at once: tone oscillators with moving and steady
    // shared controls and pitches, noise with a moving cut-off, and pass-type filters whose drive,
    // cut-off, resonance and mix move every sample.
    const std::vector<Setting> movingSources{{"244", on}, {"248", 300.0f}, {"324", on}, {"327", 3.0f},
                                             {"350", on}, {"353", 0.7f},   {"376", on}, {"379", 6.0f}};
    // Both moving-runs cases start from softEnvelope plus movingSources, then apply their own
    // settings after them.
    cases.push_back ({"moving_runs_lp24",
                      join (join (softEnvelope, movingSources), {{"8", 8.0f},
                                                                 {"10", 0.4f},
                                                                 {"22", (float) sourceLfo1},
                                                                 {"23", 40.0f},
                                                                 {"14", (float) sourceLfo1},
                                                                 {"15", 0.3f},
                                                                 {"46", on},
                                                                 {"54", 5.0f},
                                                                 {"56", 0.5f},
                                                                 {"70", (float) sourceLfo2},
                                                                 {"71", 30.0f},
                                                                 {"92", on},
                                                                 {"96", 3.0f},
                                                                 {"126", on},
                                                                 {"130", 8.0f},
                                                                 {"128", 1.0f},
                                                                 {"129", 3000.0f},
                                                                 {"134", (float) sourceLfo1},
                                                                 {"135", 25.0f},
                                                                 {"150", on},
                                                                 {"152", 0.0f},
                                                                 {"155", 1.0f},
                                                                 {"157", 6.0f},
                                                                 {"159", 1500.0f},
                                                                 {"160", 0.4f},
                                                                 {"163", (float) sourceLfo2},
                                                                 {"164", 30.0f},
                                                                 {"165", (float) sourceEnvelope2},
                                                                 {"166", 60.0f},
                                                                 {"167", (float) sourceLfo3},
                                                                 {"168", 20.0f}}),
                      chord(), 0.5});
    cases.push_back (
        {"moving_runs_hp12_backward",
         join (join (softEnvelope, movingSources), {{"1", 0.0f},    {"8", 4.0f},
                                                    {"10", 0.2f},   {"26", (float) sourceEnvelope2},
                                                    {"27", 50.0f},  {"126", on},
                                                    {"127", 1.0f},  {"128", 2.0f},
                                                    {"130", 3.0f},  {"140", (float) sourceLfo2},
                                                    {"141", 40.0f}, {"150", on},
                                                    {"155", 4.0f},  {"156", on},
                                                    {"158", 0.0f},  {"159", 900.0f},
                                                    {"162", 0.8f},  {"165", (float) sourceLfo3},
                                                    {"166", 40.0f}, {"171", (float) sourceLfo1},
                                                    {"172", 50.0f}}),
         chord(), 0.5});
    return cases;
}

// ---- rendering and the stored summary ----------------------------------------------------

struct Render
{
    // Starts at the FNV offset, so a render with no samples hashes to the offset itself.
    std::uint64_t hash = fnvOffset;
    // Every left and right sample is kept for summarise; the hash covers the same samples.
    std::array<std::vector<float>, 2> channels;
};

// Linear search over every parameter for a ranged one with this ID. Returns nullptr if none is
// found; render then records a failure and skips the setting.
juce::RangedAudioParameter* findParameter (OstrelAudioProcessor& processor, const juce::String& id)
{
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (ranged->getParameterID() == id)
                return ranged;
    return nullptr;
}

Render render (const ReferenceCase& c)
{
    // A fresh processor for every case, so no state from an earlier case reaches this render.
    OstrelAudioProcessor processor;
    FixedPlayHead playHead;
    processor.setPlayHead (&playHead);

    for (const auto& setting : c.settings)
    {
        auto* parameter = findParameter (processor, setting.id);
        EXPECT_NE (parameter, nullptr) << "no parameter " << setting.id;
        if (parameter != nullptr)
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (setting.value));
    }

    // The settings are in place before prepareToPlay, so preparation already sees the patch.
    processor.prepareToPlay (hostRate, blockSize);
    auto& synthesiser = processor.getRenderingSynthesiser();
    // Only voices of type Voice are seeded, each with voiceSeed plus its index.
    for (int i = 0; i < synthesiser.getNumVoices(); ++i)
        if (auto* voice = dynamic_cast<Voice*> (synthesiser.getVoice (i)))
            voice->seedRandomGenerators (voiceSeed + (std::uint32_t) i);
    // The platform random generator is also given a fixed seed, so every case starts from the same
    // random state.
    platformSeedRand (1);

    // For example, 0.5 s gives 24000 samples: 93 blocks of 256 and a final block of 192.
    const int total = juce::roundToInt (c.seconds * hostRate);
    Render result;
    for (auto& channel : result.channels)
        channel.reserve ((size_t) total);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    for (int start = 0; start < total; start += blockSize)
    {
        const int length = juce::jmin (blockSize, total - start);
        // Resizes to this block's length, neither keeping nor clearing content, and avoids
        // reallocating; only the final block can be shorter.
        buffer.setSize (2, length, false, false, true);
        midi.clear();
        for (const auto& event : c.pattern)
        {
            const int position = juce::roundToInt (event.seconds * hostRate);
            if (position >= start && position < start + length)
                midi.addEvent (event.message, position - start);
        }
        processor.processBlock (buffer, midi);

        // Samples are hashed frame by frame, left then right, so the hash depends on this
        // interleaving as well as on the values.
        for (int i = 0; i < length; ++i)
            for (int ch = 0; ch < 2; ++ch)
            {
                const float value = buffer.getSample (ch, i);
                result.channels[(size_t) ch].push_back (value);
                std::uint32_t bits;
                // memcpy takes the float's bit pattern without conversion, so 0.0 and -0.0 hash
                // differently.
                std::memcpy (&bits, &value, sizeof (bits));
                // FNV-1a over the four bytes, lowest first: xor each byte in, then multiply,
                // wrapping modulo 2^64.
                for (int b = 0; b < 4; ++b)
                {
                    result.hash ^= (bits >> (8 * b)) & 0xffu;
                    result.hash *= fnvPrime;
                }
            }
    }
    return result;
}

struct Summary
{
    std::uint64_t hash = 0;
    std::array<std::vector<float>, 2> windowRms;
    std::array<std::vector<float>, 2> excerpt;
};

// Copies the hash, takes RMS over consecutive windows of 480 samples with the sum kept in double,
// and keeps samples 4800 to 5055 of each channel.
Summary summarise (const Render& r)
{
    Summary s;
    s.hash = r.hash;
    for (size_t ch = 0; ch < 2; ++ch)
    {
        const auto& samples = r.channels[ch];
        for (size_t start = 0; start < samples.size(); start += summaryWindow)
        {
            // Clamps a partial last window. The case lengths here are all multiples of 0.05 s, so
            // 0.45 s gives exactly 45 windows.
            const size_t end = std::min (samples.size(), start + summaryWindow);
            double sum = 0.0;
            for (size_t i = start; i < end; ++i)
                sum += (double) samples[i] * samples[i];
            s.windowRms[ch].push_back ((float) std::sqrt (sum / (double) (end - start)));
        }
        // The excerpt stops early for a render shorter than 5056 samples.
        for (size_t i = excerptStart; i < std::min (samples.size(), (size_t) (excerptStart + excerptLength));
             ++i)
            s.excerpt[ch].push_back (samples[i]);
    }
    return s;
}

juce::File referenceFolder()
{
    // OSTREL_REFERENCE_DIR overrides the folder. Otherwise it is "references" beside this source
    // file, located through __FILE__.
    if (auto* folder = std::getenv ("OSTREL_REFERENCE_DIR"))
        return juce::File (folder);
    return juce::File (__FILE__).getSiblingFile ("references");
}

// One line per vector: the label, the count, then each value written with 9 decimal places.
void writeFloats (std::ostream& out, const char* label, const std::vector<float>& values)
{
    out << label << ' ' << values.size();
    for (float v : values)
        out << ' ' << juce::String (v, 9).toStdString();
    out << '\n';
}

// Reads the label and the count, then exactly count values. A wrong label fails the test, but
// reading goes on.
std::vector<float> readFloats (std::istream& in, const std::string& expectedLabel)
{
    std::string label;
    size_t count = 0;
    in >> label >> count;
    EXPECT_EQ (label, expectedLabel);
    std::vector<float> values (count);
    for (auto& v : values)
        in >> v;
    return values;
}

// The format read expects: a hash line in hexadecimal, then the four labelled vectors in a fixed
// order.
void write (const juce::File& file, const Summary& s)
{
    // Creates the folder, so regenerating works even before any reference exists.
    file.getParentDirectory().createDirectory();
    std::ofstream out (file.getFullPathName().toStdString());
    out << "hash " << std::hex << s.hash << std::dec << '\n';
    writeFloats (out, "rmsLeft", s.windowRms[0]);
    writeFloats (out, "rmsRight", s.windowRms[1]);
    writeFloats (out, "excerptLeft", s.excerpt[0]);
    writeFloats (out, "excerptRight", s.excerpt[1]);
}

// Returns false if the file cannot be opened or if the first label is not "hash".
bool read (const juce::File& file, Summary& s)
{
    std::ifstream in (file.getFullPathName().toStdString());
    if (!in)
        return false;
    std::string label;
    in >> label >> std::hex >> s.hash >> std::dec;
    s.windowRms[0] = readFloats (in, "rmsLeft");
    s.windowRms[1] = readFloats (in, "rmsRight");
    s.excerpt[0] = readFloats (in, "excerptLeft");
    s.excerpt[1] = readFloats (in, "excerptRight");
    return label == "hash";
}

// A length mismatch returns infinity so that no tolerance can pass it. Otherwise it returns the
// largest absolute difference between values at the same index.
float largestDifference (const std::vector<float>& a, const std::vector<float>& b)
{
    if (a.size() != b.size())
        return std::numeric_limits<float>::infinity();
    float largest = 0.0f;
    for (size_t i = 0; i < a.size(); ++i)
        largest = std::max (largest, std::abs (a[i] - b[i]));
    return largest;
}

class ReferenceRenderTest : public ::testing::TestWithParam<ReferenceCase>
{
};

TEST_P (ReferenceRenderTest, MatchesRecordedRender)
{
    const auto& c = GetParam();
    const auto rendered = render (c);
    const auto summary = summarise (rendered);

    // A reference of silence would guard nothing.
    const float loudest = *std::max_element (summary.windowRms[0].begin(), summary.windowRms[0].end());
    EXPECT_GT (loudest, 1.0e-3f) << c.name << " renders silence";

    const auto file = referenceFolder().getChildFile (juce::String (c.name) + ".txt");
    const char* regenerate = std::getenv ("OSTREL_REGENERATE_REFERENCES");
    // Only the exact value "1" regenerates. The reference file is then overwritten and nothing is
    // compared.
    if (regenerate != nullptr && std::string (regenerate) == "1")
    {
        write (file, summary);
        return;
    }

    Summary reference;
    // Without a reference file the case stops here.
    ASSERT_TRUE (read (file, reference)) << "no reference " << file.getFullPathName();

    // Both differences are computed even for bit-exact cases, where they only add detail to the
    // failure message.
    float rmsDifference = 0.0f, excerptDifference = 0.0f;
    for (size_t ch = 0; ch < 2; ++ch)
    {
        rmsDifference =
            std::max (rmsDifference, largestDifference (summary.windowRms[ch], reference.windowRms[ch]));
        excerptDifference =
            std::max (excerptDifference, largestDifference (summary.excerpt[ch], reference.excerpt[ch]));
    }

    // Zero tolerance compares the hash over every sample. Otherwise only the summary is checked,
    // so changes outside the excerpt pass as long as each window's RMS stays within tolerance.
    if (c.tolerance == 0.0f)
    {
        EXPECT_EQ (summary.hash, reference.hash)
            << c.name << ": largest window RMS difference " << rmsDifference
            << ", largest excerpt difference " << excerptDifference;
    }
    else
    {
        EXPECT_LE (rmsDifference, c.tolerance) << c.name;
        EXPECT_LE (excerptDifference, c.tolerance) << c.name;
    }
}

// makeCases runs once when the suite is set up, and each case becomes one test named after its
// name field.
INSTANTIATE_TEST_SUITE_P (Patches, ReferenceRenderTest, ::testing::ValuesIn (makeCases()),
                          [] (const ::testing::TestParamInfo<ReferenceCase>& patch)
                          { return std::string (patch.param.name); });

} // namespace
} // namespace ostrel::test

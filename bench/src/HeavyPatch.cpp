/*
 * Holds a fixed table of parameter settings, each a parameter id, a normalised value and a
 * readable meaning, and applies or describes it through HostedParameters. Values are written in
 * units such as Hz and milliseconds and converted with the ranges and skews below, which must
 * agree with the plug-in's for the values to mean what they say. apply writes every entry and
 * reports the ids that could not be set; describe reads each one back as the plug-in names and
 * displays it.
 */
#include "HeavyPatch.h"

#include "NormalisedValue.h"

namespace ostrel::bench
{

namespace
{
using NV = NormalisedValue;
constexpr float on = NV::on;

// Unison is given as 8 within a 1 to 64 range. The filter type and modulation sources are choices,
// given as an index among 14 filter types or 13 sources.
constexpr int unisonVoices = 8;
constexpr int unisonMinimum = 1;
constexpr int unisonMaximum = 64;
constexpr int filterTypes = 14;
constexpr int lowPass24 = 1;
constexpr int modulationSources = 13;
constexpr int envelope2 = 7;
constexpr int envelope3 = 8;
constexpr int lfo1 = 9;
constexpr int lfo2 = 10;
constexpr int lfo3 = 11;
// Modulation amounts span -100 to 100, except the oscillator 1 transpose amount, which spans -64
// to 64.
constexpr float amountRange = 100.0f;
constexpr float transposeAmountRange = 64.0f;
constexpr float envelopeTimeEnd = 50000.0f;
constexpr float envelopeTimeSkew = 0.18f;
constexpr float lfoFrequencyStart = 0.01f;
constexpr float lfoFrequencyEnd = 100.0f;
constexpr float lfoFrequencySkew = 0.3003f;
constexpr float cutoffStart = 20.0f;
constexpr float cutoffEnd = 20000.0f;
constexpr float cutoffSkew = 0.199f;

float unison()
{
    return NV::linear ((float) unisonVoices, unisonMinimum, unisonMaximum);
}

float amount (float value)
{
    return NV::linear (value, -amountRange, amountRange);
}

float source (int index)
{
    return NV::choice (index, modulationSources);
}

float envelopeTime (float milliseconds)
{
    return NV::skewed (milliseconds, 0.0f, envelopeTimeEnd, envelopeTimeSkew);
}

float lfoFrequency (float hertz)
{
    return NV::skewed (hertz, lfoFrequencyStart, lfoFrequencyEnd, lfoFrequencySkew);
}

float cutoff (float hertz)
{
    return NV::skewed (hertz, cutoffStart, cutoffEnd, cutoffSkew);
}

// Ids are the plug-in's parameter ids as strings, grouped by section rather than in id order;
// apply tries every entry, so their order does not change which ones are reported missing.
std::vector<PatchSetting> makeSettings()
{
    return {
        // Oscillators: all four on, eight detuned unison voices each.
        {"0", on, "oscillator 1 power"},
        {"8", unison(), "oscillator 1 unison voices"},
        {"10", 0.3f, "oscillator 1 detune"},
        {"46", on, "oscillator 2 power"},
        {"54", unison(), "oscillator 2 unison voices"},
        {"56", 0.3f, "oscillator 2 detune"},
        {"92", on, "oscillator 3 power"},
        {"96", unison(), "oscillator 3 unison voices"},
        {"98", 0.3f, "oscillator 3 detune"},
        {"126", on, "oscillator 4 power"},
        {"130", unison(), "oscillator 4 unison voices"},
        // Filter: on, LP 24dB, closed enough to work.
        {"150", on, "filter power"},
        {"155", NV::choice (lowPass24, filterTypes), "filter type"},
        {"159", cutoff (2000.0f), "filter cutoff"},
        {"160", 0.3f, "filter resonance"},
        // Envelopes: all three on, with times that keep them moving.
        {"204", on, "envelope 1 power"},
        {"244", on, "envelope 2 power"},
        {"248", envelopeTime (500.0f), "envelope 2 decay"},
        {"284", on, "envelope 3 power"},
        {"286", envelopeTime (200.0f), "envelope 3 attack"},
        // LFOs: all three on at different rates.
        {"324", on, "lfo 1 power"},
        {"327", lfoFrequency (2.0f), "lfo 1 frequency"},
        {"350", on, "lfo 2 power"},
        {"353", lfoFrequency (0.5f), "lfo 2 frequency"},
        {"376", on, "lfo 3 power"},
        {"379", lfoFrequency (5.0f), "lfo 3 frequency"},
        // Modulation slots: one per kind of destination, from every kind of source.
        {"165", source (envelope2), "filter cutoff slot 1 source"},
        {"166", amount (60.0f), "filter cutoff slot 1 amount"},
        {"167", source (lfo3), "filter resonance slot 1 source"},
        {"168", amount (20.0f), "filter resonance slot 1 amount"},
        {"14", source (lfo1), "oscillator 1 transpose slot 1 source"},
        {"15", NV::linear (0.2f, -transposeAmountRange, transposeAmountRange),
         "oscillator 1 transpose amount"},
        {"26", source (lfo1), "oscillator 1 pan slot 1 source"},
        {"27", amount (50.0f), "oscillator 1 pan slot 1 amount"},
        {"70", source (lfo2), "oscillator 2 detune slot 1 source"},
        {"71", amount (30.0f), "oscillator 2 detune slot 1 amount"},
        {"112", source (envelope3), "oscillator 3 level slot 1 source"},
        {"113", amount (40.0f), "oscillator 3 level slot 1 amount"},
        {"134", source (lfo1), "oscillator 4 cutoff slot 1 source"},
        {"135", amount (25.0f), "oscillator 4 cutoff slot 1 amount"},
        {"336", source (envelope2), "lfo 1 frequency slot 1 source"},
        {"337", amount (10.0f), "lfo 1 frequency slot 1 amount"},
        // Voicing: eight voices, one per note of the chord.
        {NV::voiceCountId, NV::voiceCount (HeavyPatch::voicesPlayed), "voice count"},
    };
}
} // namespace

// Built on the first call and kept in a function-local static, whose initialisation C++ runs once
// even across threads.
const std::vector<PatchSetting>& HeavyPatch::settings()
{
    static const auto table = makeSettings();
    return table;
}

// Every entry is tried even after a failure, so the list names every id that set refused; an empty
// list means the whole patch went in.
juce::StringArray HeavyPatch::apply (const HostedParameters& parameters)
{
    juce::StringArray missing;

    for (const auto& setting : settings())
        if (!parameters.set (setting.parameterId, setting.normalisedValue))
            missing.add (setting.parameterId);

    return missing;
}

// Each line has the id right-aligned in three characters, the meaning padded to 40, then the
// parameter's name and current value as text of at most 64 characters, or "(missing)" when no
// parameter has that id.
juce::StringArray HeavyPatch::describe (const HostedParameters& parameters)
{
    constexpr int textLength = 64;
    juce::StringArray lines;

    for (const auto& setting : settings())
    {
        const auto* parameter = parameters.find (setting.parameterId);
        // The value is read back from the parameter, so it shows what the plug-in holds rather
        // than the number written.
        const auto shown = parameter != nullptr ? parameter->getName (textLength) + " = "
                                                      + parameter->getText (parameter->getValue(), textLength)
                                                : juce::String ("(missing)");
        lines.add (juce::String (setting.parameterId).paddedLeft (' ', 3) + "  "
                   + juce::String (setting.meaning).paddedRight (' ', 40) + shown);
    }

    return lines;
}

} // namespace ostrel::bench

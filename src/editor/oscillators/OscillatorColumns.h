#pragma once

// The oscillator section's grid: every page places its controls on these columns, so a
// control that two pages share (waveform, voices, width, pan, level ...) stands in the same
// place whichever page is shown. A column's widget sits under its caption by the kit's rule.

#include "editor/kit/Column.h"

namespace ostrel
{

struct CaptionedColumn
{
    const char* caption;
    Column column;
};

namespace oscillatorColumns
{
const juce::Rectangle<int> powerButton (36, 10, 20, 20);

// The upper line: choice boxes and the unison settings.
const CaptionedColumn waveform{"Waveform", {16, 40}};
const CaptionedColumn waveshaper{"Waveshaper", {144, 40}};
const CaptionedColumn filterType{"Filter Type", {144, 40}};
const CaptionedColumn modulator{"Modulator", {272, 40}};
const CaptionedColumn voices{"Voices", {400, 40}};
const CaptionedColumn randomize{"Randomize", {464, 40}};

// The lower line: the controls with modulation slots.
const CaptionedColumn transpose{"Transpose", {16, 80}};
const CaptionedColumn phase{"Phase", {80, 80}};
const CaptionedColumn shape{"Shape", {176, 80}};
const CaptionedColumn cutoff{"Cutoff", {176, 80}};
const CaptionedColumn modulation{"Modulation", {304, 80}};
const CaptionedColumn width{"Width", {400, 80}};
const CaptionedColumn detune{"Detune", {464, 80}};
const CaptionedColumn pan{"Pan", {528, 80}};
const CaptionedColumn level{"Level", {592, 80}};
} // namespace oscillatorColumns

} // namespace ostrel

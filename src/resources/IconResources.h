#pragma once

// The editor's seventeen icons, compiled into the module as complete PNG files. Each is a 20 x 20
// black glyph on a transparent ground, so a panel gives it any colour by tinting. Always pass an
// icon's own byte count (name##Size) to the decoder.

namespace ostrel::IconResources
{

extern const char* const checkbox_png;
extern const int checkbox_pngSize;
extern const char* const circle_png;
extern const int circle_pngSize;
extern const char* const control_png;
extern const int control_pngSize;
extern const char* const downArrow_png;
extern const int downArrow_pngSize;
extern const char* const downDoubleArrow_png;
extern const int downDoubleArrow_pngSize;
extern const char* const filter_png;
extern const int filter_pngSize;
extern const char* const folder_png;
extern const int folder_pngSize;
extern const char* const information_png;
extern const int information_pngSize;
extern const char* const leftArrow_png;
extern const int leftArrow_pngSize;
extern const char* const pencil_png;
extern const int pencil_pngSize;
extern const char* const power_png;
extern const int power_pngSize;
extern const char* const reset_png;
extern const int reset_pngSize;
extern const char* const rightArrow_png;
extern const int rightArrow_pngSize;
extern const char* const shape_png;
extern const int shape_pngSize;
extern const char* const synchronize_png;
extern const int synchronize_pngSize;
extern const char* const upArrow_png;
extern const int upArrow_pngSize;
extern const char* const waveform_png;
extern const int waveform_pngSize;

constexpr int namedResourceListSize = 17;

/** The resource names ("checkbox_png" ...) and their file names ("checkbox.png" ...), in the
    same alphabetical order. */
extern const char* const namedResourceList[namedResourceListSize];
extern const char* const originalFilenames[namedResourceListSize];

/** The bytes of the resource with this name, its byte count stored in size. A null, empty or
    unknown name gives null and size 0. Names are told apart by their hash alone. */
const char* getResource (const char* resourceNameUTF8, int& size);

/** The file name of a resource name ("shape_png" gives "shape.png"), or null for any other name. */
const char* getResourceFileName (const char* resourceNameUTF8);

} // namespace ostrel::IconResources

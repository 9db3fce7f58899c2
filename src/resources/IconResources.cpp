/*
 * Serves the icons' bytes by resource name. A constexpr table pairs the addresses of each icon's
 * byte pointer and size with a hash of its name computed at compile time; getResource hashes the
 * requested name by the same rule and scans that table. getResourceFileName compares names as
 * strings instead, and returns the entry of originalFilenames at the index where namedResourceList
 * matches, so the two lists must keep the same order.
 */
#include "IconResources.h"

#include <cstdint>
#include <cstring>

namespace ostrel::IconResources
{
namespace
{

// The same rule over the same names at compile time and at look-up: h = 31 h + c, wrapping at
// 2^32, each byte taken as a signed char.
constexpr std::uint32_t nameHash (const char* name) noexcept
{
    std::uint32_t h = 0;
    for (; *name != 0; ++name)
        h = 31u * h + (std::uint32_t) (int) (signed char) *name;
    return h;
}

struct Entry
{
    // These are addresses of the extern pointer and size, which are constant; their values are
    // read only at look-up.
    const char* const* bytes;
    const int* size;
    std::uint32_t hash;
};

// The arrays live in the generated file; their addresses are constants, so this table needs no
// initialisation order.
// clang-format off
#define OSTREL_ICON_ENTRY(name) Entry{&name, &name##Size, nameHash (#name)}

// Sized by namedResourceListSize, so more than seventeen entries will not compile.
constexpr Entry entries[namedResourceListSize]{
    OSTREL_ICON_ENTRY (checkbox_png),        OSTREL_ICON_ENTRY (circle_png),
    OSTREL_ICON_ENTRY (control_png),         OSTREL_ICON_ENTRY (downArrow_png),
    OSTREL_ICON_ENTRY (downDoubleArrow_png), OSTREL_ICON_ENTRY (filter_png),
    OSTREL_ICON_ENTRY (folder_png),          OSTREL_ICON_ENTRY (information_png),
    OSTREL_ICON_ENTRY (leftArrow_png),       OSTREL_ICON_ENTRY (pencil_png),
    OSTREL_ICON_ENTRY (power_png),           OSTREL_ICON_ENTRY (reset_png),
    OSTREL_ICON_ENTRY (rightArrow_png),      OSTREL_ICON_ENTRY (shape_png),
    OSTREL_ICON_ENTRY (synchronize_png),     OSTREL_ICON_ENTRY (upArrow_png),
    OSTREL_ICON_ENTRY (waveform_png),
};

#undef OSTREL_ICON_ENTRY
// clang-format on

} // namespace

const char* const namedResourceList[namedResourceListSize]{
    "checkbox_png", "circle_png",   "control_png",     "downArrow_png", "downDoubleArrow_png",
    "filter_png",   "folder_png",   "information_png", "leftArrow_png", "pencil_png",
    "power_png",    "reset_png",    "rightArrow_png",  "shape_png",     "synchronize_png",
    "upArrow_png",  "waveform_png",
};

const char* const originalFilenames[namedResourceListSize]{
    "checkbox.png", "circle.png",   "control.png",     "downArrow.png", "downDoubleArrow.png",
    "filter.png",   "folder.png",   "information.png", "leftArrow.png", "pencil.png",
    "power.png",    "reset.png",    "rightArrow.png",  "shape.png",     "synchronize.png",
    "upArrow.png",  "waveform.png",
};

const char* getResource (const char* resourceNameUTF8, int& size)
{
    // Cleared first, so every early return leaves size 0.
    size = 0;

    if (resourceNameUTF8 == nullptr || *resourceNameUTF8 == 0)
        return nullptr;

    const auto hash = nameHash (resourceNameUTF8);

    // A linear scan of the seventeen entries that returns the first one whose hash matches.
    for (const auto& entry : entries)
    {
        if (entry.hash == hash)
        {
            size = *entry.size;
            return *entry.bytes;
        }
    }

    return nullptr;
}

const char* getResourceFileName (const char* resourceNameUTF8)
{
    if (resourceNameUTF8 == nullptr)
        return nullptr;

    // An exact string comparison, not the hash, so only the listed names match.
    for (int i = 0; i < namedResourceListSize; ++i)
        if (std::strcmp (namedResourceList[i], resourceNameUTF8) == 0)
            return originalFilenames[i];

    return nullptr;
}

} // namespace ostrel::IconResources

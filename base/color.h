#pragma once
// A colour as 0x00BBGGRR: red in the low byte, then green, then blue. Shared
// by every layer, so it lives below them all.

#include <array>
#include <cstdint>

namespace vendaro {

using Color = std::uint32_t;

inline constexpr int kColorSlots = 7;
using ColorSlots = std::array<Color, kColorSlots>;

// Colour slots, in storage order.
enum ColorSlot : int {
    kExhaleSlot = 0,
    kInhaleSlot = 1,
    kPrepressureSlot = 2,
    kRelaxSlot = 3,
    kBackgroundSlot = 4,
    kFontSlot = 5,
    kAxesSlot = 6,
};

// Scheme numbers as saved in a settings file.
enum SchemeNumber : int { kGentleScheme = 0, kDreamScheme = 1, kStandardScheme = 2, kUserScheme = 3 };

}  // namespace vendaro

#pragma once
// A colour as 0x00BBGGRR: red in the low byte, then green, then blue. Shared
// by every layer, so it lives below them all.

#include <cstdint>

namespace vendaro {

using Color = std::uint32_t;

}  // namespace vendaro

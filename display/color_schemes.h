#pragma once
// The three built-in colour schemes, slot by slot (0x00BBGGRR).

#include "base/color.h"

namespace vendaro {

// "Нежность", "Сон", "Стандарт" by scheme number 0, 1, 2.
const ColorSlots& BuiltInScheme(int scheme);

}  // namespace vendaro

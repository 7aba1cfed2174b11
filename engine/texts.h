#pragma once
// Messages of the training clock.

namespace vendaro::texts {

inline constexpr const char* kTrainingOver = "Занятие закончено";
inline constexpr const char* kAutoPause = "Пауза (авто)";

}  // namespace vendaro::texts

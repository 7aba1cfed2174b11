#pragma once
// Texts of the parameter controls and the options dialog.

namespace vendaro::texts {

inline constexpr const char* kPDATooShort = "Недостаточное время ПДА!\n         Увеличьте ПДА!";
inline constexpr const char* kOptionsCaption = "Дополнительные настройки";
inline constexpr const char* kStepTimeHint = "Продолжительность тренировки с тренажером";
inline constexpr const char* kStepPauseHint = "Продолжительность тренировки без тренажера";
inline constexpr const char* kStepNumHint = "Количество циклов дыхания с тренажером";

}  // namespace vendaro::texts

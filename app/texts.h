#pragma once
// Message texts of the main window's shell.

namespace vendaro::texts {

inline constexpr const char* kMessageCaption = "Сообщение";
inline constexpr const char* kDiaryNotFound = "Дневник не найден";

}  // namespace vendaro::texts

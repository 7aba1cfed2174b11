#pragma once
// Message texts of the main window's shell.

namespace vendaro::texts {

inline constexpr const char* kMessageCaption = "Сообщение";
inline constexpr const char* kDiaryNotFound = "Дневник не найден";
inline constexpr const char* kAboutCaption = "О программе";
inline constexpr const char* kAboutText = "Название: Vendaro\nВерсия: 1.1\nВыпуск: 2008 г.";
// What `vendaro --help` says of the program.
inline constexpr const char* kCommandLineDescription =
    "Vendaro — таймер дыхательной тренировки: задаёт темп тренировки на дыхательном тренажёре,\n"
    "подаёт звуковые сигналы и ведёт дневник тренировок.\n"
    "Vendaro, a pacing timer for breathing training.";

}  // namespace vendaro::texts

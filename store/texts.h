#pragma once
// Texts the store writes: the diary as a spreadsheet table, and the program
// log's lines about files and users.

namespace vendaro::texts {

// The diary as a spreadsheet table: column names and words of its cells.
inline constexpr const char* kCsvColumns[] = {
    "Дата",
    "Начало",
    "Окончание",
    "ПДА, с",
    "Наибольшая ПДА, с",
    "Вдох, с",
    "Поджатие, с",
    "Время тренировки, мин",
    "Фактическое время, с",
    "Авто увеличение ПДА, мин",
    "Авто пауза, мин",
    "Интервальная тренировка",
    "Число пауз",
    "Завершена",
};
inline constexpr const char* kCsvOff = "выкл.";
// Minutes with the trainer, without it, cycles; "?" for a number not given.
inline constexpr const char* kCsvIntervalPlan = "с тренажером %s мин, без тренажера %s мин, циклов %s";
inline constexpr const char* kCsvYes = "да";
inline constexpr const char* kCsvNo = "нет";

}  // namespace vendaro::texts

namespace vendaro::lines {

// Program log. A format's first "%s" takes clockTimeText().
inline constexpr const char* kLoadFile = "%s Загрузка файла";
inline constexpr const char* kSaveFile = "%s Сохранение файла";
inline constexpr const char* kFilePath = "         %s";
inline constexpr const char* kCreateUser = "%s Создание пользователя \"%s\"";
inline constexpr const char* kDeleteUser = "%s Удаление пользователя \"%s\"";

}  // namespace vendaro::lines

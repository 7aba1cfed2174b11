#pragma once
// Texts of the parameter controls, the options dialog, the user dialog and
// the messages about settings files and users.

namespace vendaro::texts {

inline constexpr const char* kPDATooShort = "Недостаточное время ПДА!\n         Увеличьте ПДА!";
inline constexpr const char* kOptionsCaption = "Дополнительные настройки";
inline constexpr const char* kStepTimeHint = "Продолжительность тренировки с тренажером";
inline constexpr const char* kStepPauseHint = "Продолжительность тренировки без тренажера";
inline constexpr const char* kStepNumHint = "Количество циклов дыхания с тренажером";

inline constexpr const char* kErrorCaption = "Ошибка";
inline constexpr const char* kCannotRead = "Не могу открыть файл на чтение!";
inline constexpr const char* kCannotWrite = "Не могу открыть файл на запись!";
inline constexpr const char* kUserExists = "Пользователь с таким\nименем уже существует";
inline constexpr const char* kCreateUserCaption = "Создание пользователя";
inline constexpr const char* kCreateUserPrompt = "Имя";
inline constexpr const char* kNoAllowedCharacter =
    "В имени нет допустимых символов:\nбукв, цифр, пробела, «-» или «_»";
inline constexpr const char* kUserNameTooLong = "Слишком длинное имя пользователя!\nСократите имя!";
inline constexpr const char* kUsersCaption = "Пользователи";
inline constexpr const char* kChooseUserButton = "OK";
inline constexpr const char* kDeleteUserButton = "Удалить";

}  // namespace vendaro::texts

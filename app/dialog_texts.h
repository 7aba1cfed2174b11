/*
 * Gives the windows and message boxes their fixed wording as constant C strings, each passed
 * through VENDARO_TR with the same first argument. The constants are inline, so every source file
 * including the header shares one definition. Line breaks and spaces inside a text are part of
 * what is shown.
 */
#pragma once
// Texts of the parameter controls, the options dialog, the user dialog and
// the messages about settings files and users.

#include "base/marked_texts.h"

namespace vendaro::texts {

// The spaces after the line break indent the second line.
inline constexpr const char* kPDATooShort =
    VENDARO_TR("Vendaro", "Недостаточное время ПДА!\n         Увеличьте ПДА!");
inline constexpr const char* kOptionsCaption = VENDARO_TR("Vendaro", "Дополнительные настройки");
inline constexpr const char* kStepTimeHint =
    VENDARO_TR("Vendaro", "Продолжительность тренировки с тренажером");
inline constexpr const char* kStepPauseHint =
    VENDARO_TR("Vendaro", "Продолжительность тренировки без тренажера");
inline constexpr const char* kStepNumHint = VENDARO_TR("Vendaro", "Количество циклов дыхания с тренажером");

inline constexpr const char* kErrorCaption = VENDARO_TR("Vendaro", "Ошибка");
inline constexpr const char* kCannotRead = VENDARO_TR("Vendaro", "Не могу открыть файл на чтение!");
// The diary window shows this too when its CSV file cannot be saved, so the wording must suit more
// than settings files.
inline constexpr const char* kCannotWrite = VENDARO_TR("Vendaro", "Не могу открыть файл на запись!");
inline constexpr const char* kUserExists =
    VENDARO_TR("Vendaro", "Пользователь с таким\nименем уже существует");
inline constexpr const char* kCreateUserCaption = VENDARO_TR("Vendaro", "Создание пользователя");
inline constexpr const char* kCreateUserPrompt = VENDARO_TR("Vendaro", "Имя");
// The characters listed here must stay in step with those the check of user names accepts.
inline constexpr const char* kNoAllowedCharacter =
    VENDARO_TR("Vendaro", "В имени нет допустимых символов:\nбукв, цифр, пробела, «-» или «_»");
inline constexpr const char* kUserNameTooLong =
    VENDARO_TR("Vendaro", "Слишком длинное имя пользователя!\nСократите имя!");
inline constexpr const char* kUsersCaption = VENDARO_TR("Vendaro", "Пользователи");
inline constexpr const char* kChooseUserButton = VENDARO_TR("Vendaro", "OK");
inline constexpr const char* kDeleteUserButton = VENDARO_TR("Vendaro", "Удалить");

}  // namespace vendaro::texts

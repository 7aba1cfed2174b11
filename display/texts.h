/*
 * Names the display's fixed texts as compile-time constants whose Russian wording is also the key
 * a translation is looked up by, so a reworded text appears as written until the translation
 * follows.
 */
#pragma once
// Texts of the training display: time captions and stage texts.

#include "base/marked_texts.h"

namespace vendaro::texts {

inline constexpr const char* kTrainingTimeCaption = VENDARO_TR("Vendaro", "Время тренировки:");
inline constexpr const char* kCountdownCaption = VENDARO_TR("Vendaro", "До тренировки:");
// Marked for the place "state", so a translation may word it differently there than elsewhere.
inline constexpr const char* kStageStop = VENDARO_TR_IN("Vendaro", "Стоп", "state");
inline constexpr const char* kStageGetReady = VENDARO_TR("Vendaro", "ПРИГОТОВТЕСЬ К ТРЕНИРОВКЕ!");
inline constexpr const char* kStagePaused = VENDARO_TR("Vendaro", "ПАУЗА");
inline constexpr const char* kStageWithoutTrainer = VENDARO_TR("Vendaro", "ДЫХАНИЕ БЕЗ ТРЕНАЖЕРА");
inline constexpr const char* kStageInhale = VENDARO_TR("Vendaro", "ВДОХ");
inline constexpr const char* kStageExhale = VENDARO_TR("Vendaro", "ВЫДОХ");
inline constexpr const char* kStageRelax = VENDARO_TR("Vendaro", "РАССЛАБЛЕНИЕ ЖИВОТА");
inline constexpr const char* kStagePrepressure = VENDARO_TR("Vendaro", "ПОДЖАТИЕ ЖИВОТА");

}  // namespace vendaro::texts

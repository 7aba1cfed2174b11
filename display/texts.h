/*
 * Russian display wording as compile-time constants, one definition shared by all files that
 * include it; the literals live for the whole program.
 */
#pragma once
// Texts of the training display: time captions and stage texts.

namespace vendaro::texts {

// Captions carry their colon but no trailing space, so any gap before a value is the drawing
// code's.
inline constexpr const char* kTrainingTimeCaption = "Время тренировки:";
inline constexpr const char* kCountdownCaption = "До тренировки:";
inline constexpr const char* kStageStop = "Стоп";
inline constexpr const char* kStageGetReady = "ПРИГОТОВТЕСЬ К ТРЕНИРОВКЕ!";
inline constexpr const char* kStagePaused = "ПАУЗА";
inline constexpr const char* kStageWithoutTrainer = "ДЫХАНИЕ БЕЗ ТРЕНАЖЕРА";
inline constexpr const char* kStageInhale = "ВДОХ";
inline constexpr const char* kStageExhale = "ВЫДОХ";
inline constexpr const char* kStageRelax = "РАССЛАБЛЕНИЕ ЖИВОТА";
inline constexpr const char* kStagePrepressure = "ПОДЖАТИЕ ЖИВОТА";

}  // namespace vendaro::texts

#pragma once
// The training diary read back as data, for the diary window and its exports.
// The reader takes the file's Windows-1251 bytes whole and returns the
// trainings it found, in file order; it never fails. Lines are recognised on
// the decoded text with all blanks ignored, so hand-edited spacing, LF-only
// or CR-only line ends still read. Lines it does not know (blank, foreign,
// the program log's) are skipped; a number it cannot read leaves its field
// unknown (nullopt) and the rest of the training stands.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vendaro {

// A moment of a training as the diary gives it. The date is the banner's
// before "Начало тренировки", moved on one day each time the time of day went
// backwards since the start (the diary writes no banner at midnight).
struct DiaryTime {
    std::optional<std::chrono::year_month_day> date;  // unknown without a readable banner
    std::optional<std::chrono::seconds> timeOfDay;    // 0 .. 86399 s since midnight
    friend bool operator==(const DiaryTime&, const DiaryTime&) = default;
};

// Parameters and options as a start block or a correction states them. Only
// the fields its lines name are set; the others stay unknown.
struct DiaryParameters {
    std::optional<int> pdaS;           // "ПДА = 12 с", "ПДА = 13"
    std::optional<int> inhaleMs;       // "Вдох = 2.0 с": one decimal of a second, kept in ms
    std::optional<int> prepressureMs;  // "Поджатие живота = 2.0 с", "Поджатие = 0.0"
    std::optional<bool> autoIncrease;
    std::optional<int> autoIncreaseMin;  // only with the increase on
    std::optional<bool> autoPause;
    std::optional<int> autoPauseMinutes;  // only with the pause on
    std::optional<bool> interval;         // interval training
    std::optional<int> withTrainerMin;
    std::optional<int> withoutTrainerMin;
    std::optional<int> cycles;
    std::optional<int> lengthMin;  // planned training length, "Время тренировки = 12 мин"
    friend bool operator==(const DiaryParameters&, const DiaryParameters&) = default;
};

enum class DiaryCorrectionKind {
    pda,          // "Корректировка ПДА": by hand or by the automatic increase
    length,       // "Корректировка времени тренировки"
    inhale,       // "Корректировка продолжительности вдоха"
    prepressure,  // "Корректировка продолжительности поджатия"
    options,      // "Корректировка настроек": any of the option fields, and the
                  // recomputed length when interval training is set
};

struct DiaryCorrection {
    DiaryTime at;
    DiaryCorrectionKind kind = DiaryCorrectionKind::pda;
    DiaryParameters values;  // the new values its detail lines give
    friend bool operator==(const DiaryCorrection&, const DiaryCorrection&) = default;
};

// "Пауза" (by hand, automatic, a stage without the trainer, a user command)
// or "Продолжение тренировки".
struct DiaryPauseEvent {
    DiaryTime at;
    bool resume = false;
    friend bool operator==(const DiaryPauseEvent&, const DiaryPauseEvent&) = default;
};

// One training: the block from the banner and "Начало тренировки" to the
// closing rule, or to the next banner or start when the program was killed.
struct DiaryTraining {
    DiaryTime start;
    DiaryParameters parameters;  // the start block
    std::vector<DiaryPauseEvent> pauses;
    std::vector<DiaryCorrection> corrections;
    // "Окончание тренировки" was read: the training ended in the program.
    // Without it the training is unfinished and `end`, `actualSeconds` unknown.
    bool finished = false;
    DiaryTime end;
    std::optional<std::int64_t> actualSeconds;  // "Фактическое время тренировки hh:mm:ss"
    // The highest ПДА of the start value and every ПДА given by a correction.
    std::optional<int> highestPdaS;
    friend bool operator==(const DiaryTraining&, const DiaryTraining&) = default;
};

// The trainings of a diary's bytes, in file order. Linear in the size; never
// throws except for lack of memory.
std::vector<DiaryTraining> ReadDiary(std::string_view cp1251Bytes);

// The whole diary as UTF-8 text for showing: CR LF and a lone CR become LF.
std::string DiaryText(std::string_view cp1251Bytes);

}  // namespace vendaro

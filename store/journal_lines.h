#pragma once
// Every line the program log and the training diary receive, in one place.
// A format's first "%s" takes clockTimeText(); detail lines begin with nine blanks.

#include <string>

#include "store/journal.h"

namespace vendaro::lines {

// Program log.
inline constexpr const char* kProgramStart = "%s Загрузка программы";
inline constexpr const char* kProgramClose = "%s Закрытие программы";

// Training diary: events.
inline constexpr const char* kTrainingStart = "%s Начало тренировки";
inline constexpr const char* kPause = "%s Пауза";
inline constexpr const char* kResume = "%s Продолжение тренировки";
inline constexpr const char* kTrainingEnd = "%s Окончание тренировки";
inline constexpr const char* kCorrectPDA = "%s Корректировка ПДА";
inline constexpr const char* kCorrectLength = "%s Корректировка времени тренировки";
inline constexpr const char* kCorrectInhale = "%s Корректировка продолжительности вдоха";
inline constexpr const char* kCorrectPrepressure = "%s Корректировка продолжительности поджатия";
inline constexpr const char* kCorrectOptions = "%s Корректировка настроек";

// Training diary: details of the start block.
inline constexpr const char* kParametersSet = "         Заданы параметры:";
inline constexpr const char* kStartPDA = "         ПДА = %u с";
inline std::string StartInhale(std::int32_t ms) { return "         Вдох = " + Fixed1(ms) + " с"; }
inline std::string StartPrepressure(std::int32_t ms) {
    return "         Поджатие живота = " + Fixed1(ms) + " с";
}
inline constexpr const char* kStartIntervalOff = "         Интервальная тренировка: Выкл";
inline constexpr const char* kLength = "         Время тренировки = %u мин";
inline std::string ActualTime(std::int32_t ms) {
    return "         Фактическое время тренировки " + DurationStr(ms);
}

// Details of corrections.
inline constexpr const char* kPDA = "         ПДА = %i";
inline std::string Inhale(std::int32_t ms) { return "         Вдох = " + Fixed1(ms); }
inline std::string Prepressure(std::int32_t ms) { return "         Поджатие = " + Fixed1(ms); }
inline constexpr const char* kIntervalOff = "         Интервальная тренировка выкл.";

// Option lines shared by the start block and option corrections.
inline std::string AutoInc(bool on, int minutes) {
    return on ? format("         Авто увеличение ПДА вкл., через каждые %u мин",
                       static_cast<unsigned>(minutes))
              : std::string("         Авто увеличение ПДА выкл.");
}
inline std::string AutoPause(bool on, int minutes) {
    return on ? format("         Авто пауза вкл., через каждые %u мин", static_cast<unsigned>(minutes))
              : std::string("         Авто пауза выкл.");
}
inline constexpr const char* kIntervalOn = "         Интервальная тренировка вкл.";
// The three values stand in one column.
inline constexpr const char* kStepTime = "         Дыхание с тренажером  %u м";
inline constexpr const char* kStepPause = "         Дыхание без тренажера %u м";
inline constexpr const char* kStepNum = "         Количество циклов     %u";

}  // namespace vendaro::lines

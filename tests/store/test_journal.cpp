/*
 * Checks the text formatting behind a training journal by comparing exact strings: durations,
 * clock and date fields, one-decimal numbers, the conversion from UTF-8 to code page 1251, and the
 * lines a diary writes for an event. Most cases sit in tables walked by a loop of non-fatal
 * expectations, so one failing row does not hide the rest. The diary test passes its time and date
 * in as text, so nothing depends on the real clock.
 */
#include <gtest/gtest.h>

#include "store/cp1251.h"
#include "store/journal.h"
#include "store/training_diary.h"

namespace vendaro {
namespace {

// Milliseconds are dropped toward zero, and hours neither wrap at 24 nor stop at two digits. For
// example, 3723999 ms is 3723 whole seconds, or 1 h 2 min 3 s. With a negative input each nonzero
// field carries its own minus sign.
TEST(DurationStr, HoursMinutesSeconds) {
    const struct {
        std::int32_t ms;
        const char* text;
    } rows[] = {
        {0, "00:00:00"},
        {999, "00:00:00"},
        {1000, "00:00:01"},
        {63000, "00:01:03"},
        {3723999, "01:02:03"},
        {360000000, "100:00:00"},
        {86400000, "24:00:00"},
        {100800000, "28:00:00"},
        // A countdown's last second and a clock set back show as printf would.
        {-1, "00:00:00"},
        {-1000, "00:00:-01"},
        {-3723000, "-01:-02:-03"},
        {INT32_MAX, "596:31:23"},
    };
    for (const auto& r : rows) EXPECT_EQ(DurationStr(r.ms), r.text) << r.ms;
}

// Single-digit values show the zero padding, and differing day and month values show that the day
// comes first.
TEST(ClockTexts, TwoDigitFieldsAndFourDigitYear) {
    const LocalDateTime t{2026, 3, 5, 7, 8, 9};
    EXPECT_EQ(TimeText(t), "07:08:09");
    EXPECT_EQ(DateText(t), "05.03.2026");
    EXPECT_EQ(DateBanner(DateText(t)), "******************** 05.03.2026 ********************");
}

// The argument is in thousandths, so 12500 ms reads as 12.5 s.
TEST(Fixed1, OneDecimalWithAPoint) {
    EXPECT_EQ(Fixed1(2000), "2.0");
    EXPECT_EQ(Fixed1(0), "0.0");
    EXPECT_EQ(Fixed1(1300), "1.3");
    EXPECT_EQ(Fixed1(12500), "12.5");
}

// Ё and ё have their own row entries because their bytes, A8 and B8, lie outside the continuous А
// to я range C0 to FF. In new rows, a hex escape must not be followed by a character that is
// itself a hex digit, or the compiler absorbs it into the escape.
TEST(Cp1251, CyrillicAsciiAndUnrepresentable) {
    const struct {
        const char* utf8;
        const char* cp1251;
    } rows[] = {
        {"Пауза", "\xCF\xE0\xF3\xE7\xE0"},
        {"ЁёАЯая", "\xA8\xB8\xC0\xDF\xE0\xFF"},
        {"a/b c", "a/b c"},
        // Characters outside the code page become "?" and the rest is kept.
        {"/home/é/中/Дн", "/home/?/?/\xC4\xED"},
        {"x\xFFy", "x?y"},  // not UTF-8 at all
        // Overlong forms, encoded surrogates and code points past U+10FFFF
        // are not UTF-8 either: one "?" for each of their bytes.
        {"a\xE0\x80\x80z", "a???z"},
        {"a\xF0\x80\x80\x80z", "a????z"},
        {"a\xED\xA0\x80z", "a???z"},
        {"a\xF4\x90\x80\x80z", "a????z"},
        {"a\xE0\xA0z", "a??z"},     // cut short
        {"\xF0\x9F\x98\x80", "?"},  // a whole character outside the code page
    };
    for (const auto& r : rows) EXPECT_EQ(toCp1251(r.utf8), r.cp1251) << r.utf8;
}

// The diary's lines for each kind of event, with the parameters and options
// in force after it.
TEST(TrainingDiary, LinesOfEachEvent) {
    using E = TrainingEvent;
    BreathActParameters p;
    p.pdaMs = 15000;
    p.inhaleMs = 2500;
    p.prepressureMs = 0;
    p.trainingLengthMs = 1'148'000;
    Options o;
    o.autoIncrease = true;
    o.autoIncreaseMinutes = 7;
    o.intervalTraining = true;
    o.withTrainerMinutes = 5;
    o.withoutTrainerMinutes = 2;
    o.cycles = 3;
    // With 3 cycles of 5 minutes on and 2 off, the pause after the last cycle is not counted: 3 ×
    // 5 + 2 × 2 = 19. The length set above, 19 min 8 s, also gives 19 whole minutes.
    const std::vector<std::string> intervalPlan{
        "         Интервальная тренировка вкл.", "         Дыхание с тренажером  5 м",
        "         Дыхание без тренажера 2 м", "         Количество циклов     3",
        "         Время тренировки = 19 мин"};
    // Corrected values come from the event, not from p: PdaRaised prints 16 while p still holds 15
    // s. Option corrections carry only which option changed, so their values are read from o. An
    // event with nothing to record yields an empty list.
    const struct {
        TrainingEvent event;
        std::vector<std::string> lines;
    } rows[] = {
        {E::Started{},
         {"******************** 14.12.2026 ********************", "10:00:05 Начало тренировки",
          "         Заданы параметры:", "         ПДА = 15 с", "         Вдох = 2.5 с",
          "         Поджатие живота = 0.0 с", "         Авто увеличение ПДА вкл., через каждые 7 мин",
          "         Авто пауза выкл.", intervalPlan[0], intervalPlan[1], intervalPlan[2], intervalPlan[3],
          intervalPlan[4]}},
        {E::AutomaticPause{}, {"10:00:05 Пауза"}},
        {E::WithoutTrainerStage{0}, {"10:00:05 Пауза"}},
        {E::WithTrainerStage{0}, {"10:00:05 Продолжение тренировки"}},
        {E::Finished{63'000},
         {"10:00:05 Окончание тренировки", "         Фактическое время тренировки 00:01:03", kClosingRule}},
        {E::PdaRaised{16'000}, {"10:00:05 Корректировка ПДА", "         ПДА = 16"}},
        {E::LengthCorrected{600'000},
         {"10:00:05 Корректировка времени тренировки", "         Время тренировки = 10 мин"}},
        {E::PrepressureCorrected{3000},
         {"10:00:05 Корректировка продолжительности поджатия", "         Поджатие = 3.0"}},
        {E::OptionCorrected{OptionChange::autoIncreasePeriod},
         {"10:00:05 Корректировка настроек", "         Авто увеличение ПДА вкл., через каждые 7 мин"}},
        {E::OptionCorrected{OptionChange::cycles},
         {"10:00:05 Корректировка настроек", intervalPlan[0], intervalPlan[1], intervalPlan[2],
          intervalPlan[3], intervalPlan[4]}},
        {E::CueDue{}, {}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(DiaryLines(r.event, p, o, "10:00:05", "14.12.2026"), r.lines) << r.event.what.index();
    // Changed only after the loop, because the rows above expect the interval plan. Once off, a
    // single line remains, although the stage lengths and cycles are still set.
    o.intervalTraining = false;
    EXPECT_EQ(DiaryLines(E::OptionCorrected{OptionChange::intervalTrainingOnOff}, p, o, "10:00:05", ""),
              (std::vector<std::string>{"10:00:05 Корректировка настроек",
                                        "         Интервальная тренировка выкл."}));
}

}  // namespace
}  // namespace vendaro

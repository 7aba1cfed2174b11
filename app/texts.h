#pragma once
// Texts of the windows: the main window's messages, the training clock's, and
// the diary window's.

#include "base/marked_texts.h"

namespace vendaro::texts {

inline constexpr const char* kMessageCaption = VENDARO_TR("Vendaro", "Сообщение");
inline constexpr const char* kDiaryNotFound = VENDARO_TR("Vendaro", "Дневник не найден");
// The training clock.
inline constexpr const char* kTrainingOver = VENDARO_TR("Vendaro", "Занятие закончено");
inline constexpr const char* kAutoPause = VENDARO_TR("Vendaro", "Пауза (авто)");
inline constexpr const char* kAboutCaption = VENDARO_TR("Vendaro", "О программе");
inline constexpr const char* kAboutText =
    VENDARO_TR("Vendaro", "Название: Vendaro\nВерсия: 1.1\nВыпуск: 2008 г.");
// What `vendaro --help` says of the program.
inline constexpr const char* kCommandLineDescription =
    VENDARO_TR("Vendaro",
               "Vendaro — таймер дыхательной тренировки: задаёт темп тренировки на дыхательном тренажёре,\n"
               "подаёт звуковые сигналы и ведёт дневник тренировок.\n"
               "Vendaro, a pacing timer for breathing training.");

// What the desktop shows as the reason it does not blank the screen.
inline constexpr const char* kInhibitReason = VENDARO_TR("Vendaro", "Тренировка");

// What a screen reader says for the controls whose label does not say it all.
inline constexpr const char* kArrowsSuffix = VENDARO_TR("Vendaro", " — стрелки");
inline constexpr const char* kPrepressureName = VENDARO_TR("Vendaro", "Поджатие живота, сек");
inline constexpr const char* kPrepressureOff = VENDARO_TR("Vendaro", "Выкл");
inline constexpr const char* kScaleName = VENDARO_TR("Vendaro", "Шкала ДА");
inline constexpr const char* kClientAreaName = VENDARO_TR("Vendaro", "Главное окно");
// A spinner's number as a screen reader says it, with its unit.
inline constexpr const char* kSpokenSeconds = VENDARO_TR("Vendaro", "%d с");
inline constexpr const char* kSpokenTenths = VENDARO_TR("Vendaro", "%d,%d с");
inline constexpr const char* kSpokenMinutes = VENDARO_TR("Vendaro", "%d мин");
// The stage panel's stage and time, the scale's place in the breath act.
inline constexpr const char* kSpokenStop = VENDARO_TR_IN("Vendaro", "Стоп", "state");
inline constexpr const char* kSpokenGetReady = VENDARO_TR("Vendaro", "Приготовьтесь к тренировке");
inline constexpr const char* kSpokenPaused = VENDARO_TR_IN("Vendaro", "Пауза", "state");
inline constexpr const char* kSpokenWithoutTrainer = VENDARO_TR("Vendaro", "Дыхание без тренажёра");
inline constexpr const char* kSpokenInhale = VENDARO_TR("Vendaro", "Вдох");
inline constexpr const char* kSpokenExhale = VENDARO_TR("Vendaro", "Выдох");
inline constexpr const char* kSpokenRelax = VENDARO_TR("Vendaro", "Расслабление живота");
inline constexpr const char* kSpokenPrepressure = VENDARO_TR("Vendaro", "Поджатие живота");
inline constexpr const char* kSpokenLeft = VENDARO_TR("Vendaro", "осталось %d с");
inline constexpr const char* kSpokenStartsIn = VENDARO_TR("Vendaro", "старт через %d с");
inline constexpr const char* kSpokenBreathAct = VENDARO_TR("Vendaro", "%d с из %d с");
inline constexpr const char* kAutoIncreaseMinutesName = VENDARO_TR("Vendaro", "Авто прирост ПДА, мин");
inline constexpr const char* kAutoPauseMinutesName = VENDARO_TR("Vendaro", "Авто пауза, мин");
inline constexpr const char* kDelayedStartSecondsName = VENDARO_TR("Vendaro", "Отсрочка старта, сек");
inline constexpr const char* kStageName = VENDARO_TR("Vendaro", "Текущий участок ДА");

// A diary that cannot be written: the file, then the reason.
inline constexpr const char* kDiaryNotWritten = VENDARO_TR(
    "Vendaro",
    "Дневник %s не записывается: %s. Строки не потеряны: программа хранит их и допишет, когда запись "
    "станет возможна.");
inline constexpr const char* kNoSpace = VENDARO_TR("Vendaro", "нет места на диске");
inline constexpr const char* kNoPermission = VENDARO_TR("Vendaro", "нет прав на запись");
inline constexpr const char* kFolderGone = VENDARO_TR("Vendaro", "папки нет");
inline constexpr const char* kWriteFailed = VENDARO_TR("Vendaro", "ошибка записи");
inline constexpr const char* kDiaryWrittenAgain =
    VENDARO_TR("Vendaro", "Дневник %s снова записывается: сохранённые строки дописаны.");
// At the close, with diary lines still unwritten.
inline constexpr const char* kDiaryLinesUnwritten = VENDARO_TR(
    "Vendaro",
    "Не все строки дневника записаны в %s. Выберите файл, чтобы сохранить их, иначе они будут потеряны.");
inline constexpr const char* kKeptLinesFilter = VENDARO_TR("Vendaro", "Дневник (*.log)|*.log");
// At the next start, for diary lines a signal or the session's end left
// unwritten: the diary, then the file that holds them.
inline constexpr const char* kDiaryLinesSavedApart = VENDARO_TR(
    "Vendaro",
    "Строки дневника %s не удалось записать, когда программа была завершена в прошлый раз. Они сохранены в "
    "файле %s.");
// On standard error, when even that file could not be written: the diary, then its lines.
inline constexpr const char* kDiaryLinesLost =
    VENDARO_TR("Vendaro", "Vendaro: строки дневника %s не записаны никуда:\n%s");

}  // namespace vendaro::texts

namespace vendaro::texts {

// The diary window.
inline constexpr const char* kDiaryCaption = VENDARO_TR("Vendaro", "Дневник тренировок");
inline constexpr const char* kDiaryEntriesTab = VENDARO_TR("Vendaro", "Записи");
inline constexpr const char* kDiaryProgressTab = VENDARO_TR("Vendaro", "Прогресс");
inline constexpr const char* kDiaryRangeLabel = VENDARO_TR("Vendaro", "Период:");
inline constexpr const char* kDiaryRanges[] = {
    VENDARO_TR("Vendaro", "7 дней"), VENDARO_TR("Vendaro", "30 дней"), VENDARO_TR("Vendaro", "90 дней"),
    VENDARO_TR("Vendaro", "Год"), VENDARO_TR("Vendaro", "Всё время")};
inline constexpr const char* kDiarySaveCsv = VENDARO_TR("Vendaro", "Сохранить в CSV…");
inline constexpr const char* kDiaryFind = VENDARO_TR("Vendaro", "Найти:");
inline constexpr const char* kDiaryTextName = VENDARO_TR("Vendaro", "Текст дневника");
inline constexpr const char* kDiaryFindClear = VENDARO_TR("Vendaro", "Очистить");
// The charts in a sentence each, for a screen reader.
inline constexpr const char* kNoTrainingsSummary = VENDARO_TR("Vendaro", "За этот период тренировок нет");
inline constexpr const char* kPdaChartSummary =
    VENDARO_TR("Vendaro", "Тренировок: %d, наибольшая ПДА от %d до %d с, в последней тренировке %d с");
inline constexpr const char* kDaysChartSummary =
    VENDARO_TR("Vendaro", "Дней с тренировками: %d, всего %d мин, больше всего за день %d мин");
inline constexpr const char* kWeeksChartSummary =
    VENDARO_TR("Vendaro", "Недель с тренировками: %d, всего %d мин, больше всего за неделю %d мин");
// The totals of the range: trainings, the time trained, the longest training,
// the highest ПДА, the most days in a row.
inline constexpr const char* kDiaryTotals = VENDARO_TR(
    "Vendaro", "Тренировок: %d   Всего: %s   Самая долгая: %s   Наибольшая ПДА: %s   Дней подряд: %d");
inline constexpr const char* kPdaChartTitle = VENDARO_TR("Vendaro", "Наибольшая ПДА тренировки, с");
inline constexpr const char* kMinutesChartTitle = VENDARO_TR("Vendaro", "Минут тренировки в день");
inline constexpr const char* kMinutesPerWeekChartTitle = VENDARO_TR("Vendaro", "Минут тренировки в неделю");
inline constexpr const char* kCsvFilter = VENDARO_TR("Vendaro", "Таблица CSV (*.csv)|*.csv");
inline constexpr const char* kHelpNotFound = VENDARO_TR("Vendaro", "Справка не найдена");

}  // namespace vendaro::texts

namespace vendaro::texts {

// The reminder and the command line's options for it.
inline constexpr const char* kReminderOpen = VENDARO_TR("Vendaro", "Открыть тренировку");
inline constexpr const char* kReminderNumber = VENDARO_TR("Vendaro", "Тренировка %d из %d");
inline constexpr const char* kNoNotificationService = VENDARO_TR(
    "Vendaro",
    "Напоминание не показано: на шине сеанса нет службы уведомлений (org.freedesktop.Notifications).");
inline constexpr const char* kRemindOptionHelp = VENDARO_TR(
    "Vendaro",
    "Только проверить план тренировок в папке и, если тренировка не сделана, напомнить о ней; окно не "
    "открывается.");
inline constexpr const char* kTodayOptionHelp =
    VENDARO_TR("Vendaro", "Открыть программу с сегодняшней тренировкой плана из папки.");
inline constexpr const char* kFolderValue = VENDARO_TR("Vendaro", "папка");

}  // namespace vendaro::texts

namespace vendaro::texts {

// The plan beside the diary in the diary window and its CSV.
// The CSV's column header stays Russian, as the other columns: other
// programs read the table.
inline constexpr const char* kCsvPlannedPda = "ПДА по плану, с";
inline constexpr const char* kPlanLineName = VENDARO_TR("Vendaro", "План тренировок");
inline constexpr const char* kPlanChartSummary = VENDARO_TR("Vendaro", " ПДА по плану — от %d до %d с.");
inline constexpr const char* kPlanDaysTrained =
    VENDARO_TR("Vendaro", "План: дней с тренировкой %d из %d запланированных; ");
inline constexpr const char* kPlanGoalReached = VENDARO_TR("Vendaro", "цель %d с достигнута");
// The date the goal is reached at: "%d" the goal's ПДА, "%s" the date.
inline constexpr const char* kPlanGoalDate =
    VENDARO_TR("Vendaro", "цель %d с — к %s при темпе последних четырёх недель");
inline constexpr const char* kPlanGoalDay = "%02u.%02u.%04d";
inline constexpr const char* kPlanGoalNoPace =
    VENDARO_TR("Vendaro", "цель %d с при темпе последних четырёх недель не достигается");

}  // namespace vendaro::texts

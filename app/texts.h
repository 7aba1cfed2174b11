#pragma once
// Texts of the windows: the main window's messages, the training clock's, and
// the diary window's.

namespace vendaro::texts {

inline constexpr const char* kMessageCaption = "Сообщение";
inline constexpr const char* kDiaryNotFound = "Дневник не найден";
// The training clock.
inline constexpr const char* kTrainingOver = "Занятие закончено";
inline constexpr const char* kAutoPause = "Пауза (авто)";
inline constexpr const char* kAboutCaption = "О программе";
inline constexpr const char* kAboutText = "Название: Vendaro\nВерсия: 1.1\nВыпуск: 2008 г.";
// What `vendaro --help` says of the program.
inline constexpr const char* kCommandLineDescription =
    "Vendaro — таймер дыхательной тренировки: задаёт темп тренировки на дыхательном тренажёре,\n"
    "подаёт звуковые сигналы и ведёт дневник тренировок.\n"
    "Vendaro, a pacing timer for breathing training.";

// What a screen reader says for the controls whose label does not say it all.
inline constexpr const char* kArrowsSuffix = " — стрелки";
inline constexpr const char* kPrepressureName = "Поджатие живота, сек";
inline constexpr const char* kPrepressureOff = "Выкл";
inline constexpr const char* kScaleName = "Шкала ДА";
inline constexpr const char* kClientAreaName = "Главное окно";
// A spinner's number as a screen reader says it, with its unit.
inline constexpr const char* kSpokenSeconds = "%d с";
inline constexpr const char* kSpokenMinutes = "%d мин";
// The stage panel's stage and time, the scale's place in the breath act.
inline constexpr const char* kSpokenStop = "Стоп";
inline constexpr const char* kSpokenGetReady = "Приготовьтесь к тренировке";
inline constexpr const char* kSpokenPaused = "Пауза";
inline constexpr const char* kSpokenWithoutTrainer = "Дыхание без тренажёра";
inline constexpr const char* kSpokenInhale = "Вдох";
inline constexpr const char* kSpokenExhale = "Выдох";
inline constexpr const char* kSpokenRelax = "Расслабление живота";
inline constexpr const char* kSpokenPrepressure = "Поджатие живота";
inline constexpr const char* kSpokenLeft = "осталось %d с";
inline constexpr const char* kSpokenStartsIn = "старт через %d с";
inline constexpr const char* kSpokenBreathAct = "%d с из %d с";
inline constexpr const char* kAutoIncreaseMinutesName = "Авто прирост ПДА, мин";
inline constexpr const char* kAutoPauseMinutesName = "Авто пауза, мин";
inline constexpr const char* kDelayedStartSecondsName = "Отсрочка старта, сек";
inline constexpr const char* kStageName = "Текущий участок ДА";

// A diary that cannot be written: the file, then the reason.
inline constexpr const char* kDiaryNotWritten =
    "Дневник %s не записывается: %s. Строки не потеряны: программа хранит их и допишет, когда запись "
    "станет возможна.";
inline constexpr const char* kNoSpace = "нет места на диске";
inline constexpr const char* kNoPermission = "нет прав на запись";
inline constexpr const char* kFolderGone = "папки нет";
inline constexpr const char* kWriteFailed = "ошибка записи";
inline constexpr const char* kDiaryWrittenAgain =
    "Дневник %s снова записывается: сохранённые строки дописаны.";
// At the close, with diary lines still unwritten.
inline constexpr const char* kDiaryLinesUnwritten =
    "Не все строки дневника записаны в %s. Выберите файл, чтобы сохранить их, иначе они будут потеряны.";
inline constexpr const char* kKeptLinesFilter = "Дневник (*.log)|*.log";
// At the next start, for diary lines a signal or the session's end left
// unwritten: the diary, then the file that holds them.
inline constexpr const char* kDiaryLinesSavedApart =
    "Строки дневника %s не удалось записать, когда программа была завершена в прошлый раз. Они сохранены в "
    "файле %s.";
// On standard error, when even that file could not be written: the diary, then its lines.
inline constexpr const char* kDiaryLinesLost = "Vendaro: строки дневника %s не записаны никуда:\n%s";

}  // namespace vendaro::texts

namespace vendaro::texts {

// The diary window.
inline constexpr const char* kDiaryCaption = "Дневник тренировок";
inline constexpr const char* kDiaryEntriesTab = "Записи";
inline constexpr const char* kDiaryProgressTab = "Прогресс";
inline constexpr const char* kDiaryRangeLabel = "Период:";
inline constexpr const char* kDiaryRanges[] = {"7 дней", "30 дней", "90 дней", "Год", "Всё время"};
inline constexpr const char* kDiarySaveCsv = "Сохранить в CSV…";
inline constexpr const char* kDiaryFind = "Найти:";
inline constexpr const char* kDiaryTextName = "Текст дневника";
inline constexpr const char* kDiaryFindClear = "Очистить";
// The charts in a sentence each, for a screen reader.
inline constexpr const char* kNoTrainingsSummary = "За этот период тренировок нет";
inline constexpr const char* kPdaChartSummary =
    "Тренировок: %d, наибольшая ПДА от %d до %d с, в последней тренировке %d с";
inline constexpr const char* kDaysChartSummary =
    "Дней с тренировками: %d, всего %d мин, больше всего за день %d мин";
inline constexpr const char* kWeeksChartSummary =
    "Недель с тренировками: %d, всего %d мин, больше всего за неделю %d мин";
inline constexpr const char* kPdaChartTitle = "Наибольшая ПДА тренировки, с";
inline constexpr const char* kMinutesChartTitle = "Минут тренировки в день";
inline constexpr const char* kMinutesPerWeekChartTitle = "Минут тренировки в неделю";
inline constexpr const char* kCsvFilter = "Таблица CSV (*.csv)|*.csv";
inline constexpr const char* kHelpNotFound = "Справка не найдена";

}  // namespace vendaro::texts

namespace vendaro::texts {

// The reminder and the command line's options for it.
inline constexpr const char* kReminderOpen = "Открыть тренировку";
inline constexpr const char* kReminderNumber = "Тренировка %d из %d";
inline constexpr const char* kNoNotificationService =
    "Напоминание не показано: на шине сеанса нет службы уведомлений (org.freedesktop.Notifications).";
inline constexpr const char* kRemindOptionHelp =
    "Только проверить план тренировок в папке и, если тренировка не сделана, напомнить о ней; окно не "
    "открывается.";
inline constexpr const char* kTodayOptionHelp = "Открыть программу с сегодняшней тренировкой плана из папки.";
inline constexpr const char* kFolderValue = "папка";

}  // namespace vendaro::texts

namespace vendaro::texts {

// The plan beside the diary in the diary window and its CSV.
inline constexpr const char* kCsvPlannedPda = "ПДА по плану, с";
inline constexpr const char* kPlanLineName = "План тренировок";
inline constexpr const char* kPlanChartSummary = " ПДА по плану — от %d до %d с.";
inline constexpr const char* kPlanDaysTrained = "План: дней с тренировкой %d из %d запланированных; ";
inline constexpr const char* kPlanGoalReached = "цель %d с достигнута";
inline constexpr const char* kPlanGoalDate = "цель %d с — к %02u.%02u.%04d при темпе последних четырёх недель";
inline constexpr const char* kPlanGoalNoPace = "цель %d с при темпе последних четырёх недель не достигается";

}  // namespace vendaro::texts

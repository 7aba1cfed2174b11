// The training diary read back: the reader on written and damaged files, the
// same reader on the diary of trainings run through the real core, and the
// progress figures and spreadsheet text made from what it read.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>

#include "session.h"
#include "store/cp1251.h"
#include "store/diary_csv.h"
#include "store/diary_progress.h"
#include "store/diary_reader.h"
#include "test_dir.h"

namespace vendaro {
namespace {

using namespace std::string_literals;
using std::chrono::year_month_day;

// "?" stands for a time that did not read, so the tables can tell unknown from 00:00:00.
std::string Clock(const std::optional<std::chrono::seconds>& t) {
    if (!t) return "?";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", static_cast<int>(t->count() / 3600),
                  static_cast<int>(t->count() / 60 % 60), static_cast<int>(t->count() % 60));
    return buf;
}

std::string Date(const std::optional<year_month_day>& d) {
    if (!d) return "?";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(d->year()),
                  static_cast<unsigned>(d->month()), static_cast<unsigned>(d->day()));
    return buf;
}

// Prints a field when it has a value and leaves it out when not, so unknown and zero stay apart:
// "pre=0" is a zero that was read, a missing "pre" is unknown. The expected strings below depend
// on the order of the calls here.
std::string Describe(const DiaryParameters& p) {
    std::ostringstream out;
    const auto num = [&](const char* name, const std::optional<int>& v) {
        if (v) out << ' ' << name << '=' << *v;
    };
    const auto flag = [&](const char* name, const std::optional<bool>& v) {
        if (v) out << ' ' << name << '=' << (*v ? "on" : "off");
    };
    num("pda", p.pdaS);
    num("inhale", p.inhaleMs);
    num("pre", p.prepressureMs);
    flag("inc", p.autoIncrease);
    num("incMin", p.autoIncreaseMin);
    flag("autoPause", p.autoPause);
    num("pauseMin", p.autoPauseMinutes);
    flag("interval", p.interval);
    num("with", p.withTrainerMin);
    num("without", p.withoutTrainerMin);
    num("cycles", p.cycles);
    num("len", p.lengthMin);
    // Each entry brings its own leading space, so no fields give "{ }" and one gives "{ pda=13 }".
    return "{" + out.str() + " }";
}

// A moment after the start: its time, with "+Nd" past midnight.
std::string At(const DiaryTime& t, const DiaryTime& start) {
    std::string s = Clock(t.timeOfDay);
    // Two unknown dates compare equal, so a training without a date prints its moments as bare
    // times.
    if (t.date != start.date) {
        if (!t.date || !start.date) return s + " date " + Date(t.date);
        // Counted through sys_days, so the step over a year's end is one day: 31.12.2026 to
        // 01.01.2027 gives "+1d".
        s += " +" +
             std::to_string((std::chrono::sys_days{*t.date} - std::chrono::sys_days{*start.date}).count()) +
             "d";
    }
    return s;
}

// One line per training with every field the reader fills, for readable tables.
std::string Describe(const DiaryTraining& t) {
    // Indexed by the number of the correction's kind, so the names must stand in the order of
    // DiaryCorrectionKind; a new kind needs a name here or the lookup runs past the end.
    static const char* kinds[] = {"pda", "length", "inhale", "prepressure", "options"};
    std::ostringstream out;
    out << Date(t.start.date) << ' ' << Clock(t.start.timeOfDay) << ' ' << Describe(t.parameters);
    // Pauses and resumes are printed first and corrections after them, so the line is not in time
    // order: a correction at 00:00:03 can stand behind a pause of 23:59:00.
    for (const auto& p : t.pauses) out << (p.resume ? " resume " : " pause ") << At(p.at, t.start);
    for (const auto& c : t.corrections)
        out << ' ' << kinds[static_cast<int>(c.kind)] << ' ' << At(c.at, t.start) << ' '
            << Describe(c.values);
    if (t.finished) {
        out << " end " << At(t.end, t.start) << " actual=";
        out << (t.actualSeconds ? std::to_string(*t.actualSeconds) : "?");
    } else {
        out << " unfinished";
    }
    out << " max=" << (t.highestPdaS ? std::to_string(*t.highestPdaS) : "?");
    return out.str();
}

}  // namespace

// What a failed comparison of trainings shows.
void PrintTo(const DiaryTraining& t, std::ostream* os) { *os << Describe(t); }

namespace {

std::vector<std::string> Describe(const std::vector<DiaryTraining>& v) {
    std::vector<std::string> out;
    for (const auto& t : v) out.push_back(Describe(t));
    return out;
}

// The start block the program writes with its design values.
std::vector<std::string> StartBlock(const std::string& date, const std::string& time) {
    // Typed out as literals, so this text does not follow when the writer's wording changes. It
    // must match kDesignStart, which is what Describe() makes of the parameters read from it.
    return {
        "******************** " + date + " ********************",
        time + " Начало тренировки",
        "         Заданы параметры:",
        "         ПДА = 12 с",
        "         Вдох = 2.0 с",
        "         Поджатие живота = 2.0 с",
        "         Авто увеличение ПДА выкл.",
        "         Авто пауза выкл.",
        "         Интервальная тренировка: Выкл",
        "         Время тренировки = 12 мин",
    };
}

const std::string kRule = "****************************************************";
const std::string kDesignStart = "{ pda=12 inhale=2000 pre=2000 inc=off autoPause=off interval=off len=12 }";

// Puts the line end after the last line too, which is why the case without one cuts two bytes off
// again. Joined as UTF-8 and converted once at the end; CR and LF are the same bytes in both.
std::string Lines(std::vector<std::string> lines, const std::string& end = "\r\n") {
    std::string text;
    for (const auto& l : lines) text += l + end;
    return toCp1251(text);
}

// Takes the left side by value, so the shared blocks stay unchanged when chained. An operator
// cannot take a bare braced list on its right, so the callers name the vector type.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A whole training: start block, a pause and a resume, each kind of
// correction, the end.
const std::vector<std::string> kFullTraining =
    StartBlock("14.12.2026", "10:00:00") + std::vector<std::string>{
                                               "10:00:03 Пауза",
                                               "10:00:07 Продолжение тренировки",
                                               "10:01:00 Корректировка ПДА",
                                               "         ПДА = 13",
                                               "10:02:00 Корректировка времени тренировки",
                                               "         Время тренировки = 15 мин",
                                               "10:02:10 Корректировка продолжительности вдоха",
                                               "         Вдох = 2.1",
                                               "10:02:20 Корректировка продолжительности поджатия",
                                               "         Поджатие = 0.0",
                                               "10:03:00 Корректировка настроек",
                                               "         Авто пауза вкл., через каждые 5 мин",
                                               "10:04:00 Корректировка настроек",
                                               "         Интервальная тренировка вкл.",
                                               "         Дыхание с тренажером  5 м",
                                               "         Дыхание без тренажера 2 м",
                                               "         Количество циклов     3",
                                               "         Время тренировки = 19 мин",
                                               "10:05:00 Корректировка ПДА",
                                               "         ПДА = 12",
                                               "10:06:00 Окончание тренировки",
                                               "         Фактическое время тренировки 00:05:56",
                                               kRule,
                                           };
// Traced from the lines above: 00:05:56 is 5 * 60 + 56 = 356 s, an inhale of 2.1 s is 2100 ms, and
// max stays 13 although the last correction goes back to 12. It uses kDesignStart while it is
// initialised, so it must be defined after it in this file.
const std::string kFullTrainingRead =
    "2026-12-14 10:00:00 " + kDesignStart +
    " pause 10:00:03 resume 10:00:07"
    " pda 10:01:00 { pda=13 } length 10:02:00 { len=15 } inhale 10:02:10 { inhale=2100 }"
    " prepressure 10:02:20 { pre=0 } options 10:03:00 { autoPause=on pauseMin=5 }"
    " options 10:04:00 { interval=on with=5 without=2 cycles=3 len=19 } pda 10:05:00 { pda=12 }"
    " end 10:06:00 actual=356 max=13";

const std::vector<std::string> kShortTraining =
    StartBlock("15.12.2026", "08:30:00") +
    std::vector<std::string>{"08:42:00 Окончание тренировки",
                             "         Фактическое время тренировки 00:12:00", kRule};
const std::string kShortRead = "2026-12-15 08:30:00 " + kDesignStart + " end 08:42:00 actual=720 max=12";

struct ReaderCase {
    const char* name;
    // Raw file bytes, already CP1251 and with their line ends. They may hold NULs, so a string
    // literal with one needs the s suffix to keep its full length.
    std::string bytes;
    std::vector<std::string> trainings;
};

void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

class DiaryReader : public ::testing::TestWithParam<ReaderCase> {};

// Damage must neither stop the reader nor spill over: a number that does not read leaves its field
// unknown, a time that does not read keeps its pause with "?", and lines outside a training are
// dropped. "ПДА = 99" before a start and "ПДА = 40" after an end therefore appear nowhere.
TEST_P(DiaryReader, ReadsWhatItCanAndSkipsTheRest) {
    const ReaderCase& c = GetParam();
    EXPECT_EQ(Describe(ReadDiary(c.bytes)), c.trainings) << c.name;
}

// A clock that goes back means the next day. From 23:59:50 on 31.12. the resume at 00:00:03 is
// +1d, 23:59:00 stays in that day, and the end at 00:01:00 is +2d; 24:01:10 is 86400 + 70 = 86470
// s. A banner dates one start: a second start under it has "?" for its date. The row names hold
// spaces and commas, which GoogleTest does not allow in a test name, hence "case" and the index.
INSTANTIATE_TEST_SUITE_P(
    Files, DiaryReader,
    ::testing::Values(
        ReaderCase{"empty file", "", {}},
        ReaderCase{"two trainings as written",
                   Lines(kFullTraining + kShortTraining),
                   {kFullTrainingRead, kShortRead}},
        ReaderCase{"LF only", Lines(kFullTraining + kShortTraining, "\n"), {kFullTrainingRead, kShortRead}},
        ReaderCase{
            "CR only, the last line without an end",
            Lines(kFullTraining, "\r") + Lines(kShortTraining).substr(0, Lines(kShortTraining).size() - 2),
            {kFullTrainingRead, kShortRead}},
        ReaderCase{"program killed: a block without an end, then a new block",
                   Lines(StartBlock("14.12.2026", "10:00:00") + std::vector<std::string>{"10:00:03 Пауза"} +
                         kShortTraining),
                   {"2026-12-14 10:00:00 " + kDesignStart + " pause 10:00:03 unfinished max=12", kShortRead}},
        ReaderCase{"killed between the end line and the rule, then a new block",
                   Lines(StartBlock("14.12.2026", "10:00:00") +
                         std::vector<std::string>{"10:00:09 Окончание тренировки"} + kShortTraining),
                   {"2026-12-14 10:00:00 " + kDesignStart + " end 10:00:09 actual=? max=12", kShortRead}},
        ReaderCase{"killed with no line after the start block",
                   Lines(StartBlock("14.12.2026", "10:00:00")),
                   {"2026-12-14 10:00:00 " + kDesignStart + " unfinished max=12"}},
        ReaderCase{
            "a banner counts for one start only",
            Lines(StartBlock("14.12.2026", "10:00:00") +
                  std::vector<std::string>{"10:00:03 Пауза", "11:00:00 Начало тренировки",
                                           "         ПДА = 20 с", "11:01:00 Окончание тренировки", kRule}),
            {"2026-12-14 10:00:00 " + kDesignStart + " pause 10:00:03 unfinished max=12",
             "? 11:00:00 { pda=20 } end 11:01:00 actual=? max=20"}},
        ReaderCase{"across midnight the dates go on from the banner",
                   Lines(StartBlock("31.12.2026", "23:59:50") +
                         std::vector<std::string>{"23:59:58 Пауза", "00:00:03 Продолжение тренировки",
                                                  "00:00:03 Корректировка ПДА", "         ПДА = 14",
                                                  "23:59:00 Пауза",  // a second midnight: a day-long training
                                                  "00:01:00 Окончание тренировки",
                                                  "         Фактическое время тренировки 24:01:10", kRule}),
                   {"2026-12-31 23:59:50 " + kDesignStart +
                    " pause 23:59:58 resume 00:00:03 +1d pause 23:59:00 +1d pda 00:00:03 +1d { pda=14 }"
                    " end 00:01:00 +2d actual=86470 max=14"}},
        ReaderCase{
            "hand-edited spacing, comma decimals, units left out",
            Lines({"*****  14.12.2026  *****", "  10:00:00    Начало   тренировки", "ПДА=12с", "\tВдох = 2,5",
                   "Поджатие живота =3.25 с", "Авто увеличение ПДА вкл.,через каждые 3мин", "Авто пауза вкл.",
                   "Интервальная тренировка:Выкл", "Время тренировки = 12", "10:00:05Пауза",
                   "10:00:06 Окончание тренировки", "Фактическое время тренировки 0:0:6",
                   "**************************************"}),
            {"2026-12-14 10:00:00 { pda=12 inhale=2500 pre=3250 inc=on incMin=3 autoPause=on interval=off "
             "len=12 } pause 10:00:05 end 10:00:06 actual=6 max=12"}},
        ReaderCase{
            "numbers that do not read leave their field unknown",
            Lines({"******************** 14.12.2026 ********************", "10:00:00 Начало тренировки",
                   "         ПДА = 1x с", "         Вдох = 2.0.0 с", "         Поджатие живота = 2.0 с",
                   "         Авто пауза вкл., через каждые пять мин",
                   "         Время тренировки = 99999999999 мин", "10:0x:00 Пауза",
                   "25:00:00 Продолжение тренировки", "10:00:09 Корректировка ПДА", "         ПДА = -3",
                   "10:00:10 Окончание тренировки", "         Фактическое время тренировки 00:61:00", kRule}),
            {"2026-12-14 10:00:00 { pre=2000 autoPause=on } pause ? resume ? pda 10:00:09 { }"
             " end 10:00:10 actual=? max=?"}},
        ReaderCase{"dates the calendar has not are unknown, the times stay",
                   Lines({"******************** 31.02.2026 ********************",
                          "08:30:00 Начало тренировки", "08:31:00 Окончание тренировки", kRule,
                          "******************** 1.2.26 ********************", "08:30:00 Начало тренировки"}),
                   {"? 08:30:00 { } end 08:31:00 actual=? max=?", "? 08:30:00 { } unfinished max=?"}},
        ReaderCase{"program log and foreign lines pasted in, a closing rule without a training",
                   Lines(std::vector<std::string>{
                             kRule, "", "Какая-то заметка", "   ",
                             "******************** 13.12.2026 ********************",
                             "09:00:00 Загрузка программы", "09:00:01 Загрузка файла",
                             "         /home/user/Иван/Иван.pda", "09:00:02 Создание пользователя \"Пауза\"",
                             "09:05:00 Закрытие программы", kRule, "10:00:00 Пауза", "         ПДА = 99"} +
                         kFullTraining +
                         std::vector<std::string>{"10:07:00 Пауза", "         ПДА = 99", "Заметка: Пауза"} +
                         kShortTraining),
                   {kFullTrainingRead, kShortRead}},
        ReaderCase{"bytes that are no text between and after the trainings",
                   Lines(kFullTraining) + "\x98\x00\xFF\x81\r\n\x01\x02 \x98\x98\n"s + Lines(kShortTraining) +
                       "\xFF\xFE\x00\x98*\r\r\n\x7F"s,
                   {kFullTrainingRead, kShortRead}},
        ReaderCase{"lines of a training after its end belong to nothing",
                   Lines(std::vector<std::string>(kShortTraining.begin(), kShortTraining.end() - 1)) +
                       Lines({"08:43:00 Пауза", "08:44:00 Корректировка ПДА", "         ПДА = 40", kRule}),
                   {kShortRead}},
        ReaderCase{"hours of the actual time past two digits",
                   Lines(StartBlock("14.12.2026", "10:00:00") +
                         std::vector<std::string>{"10:00:01 Окончание тренировки",
                                                  "         Фактическое время тренировки 100:00:01", kRule}),
                   {"2026-12-14 10:00:00 " + kDesignStart + " end 10:00:01 actual=360001 max=12"}}),
    [](const ::testing::TestParamInfo<ReaderCase>& info) { return "case" + std::to_string(info.index); });

// Lets a caller name the fields a correction holds and leaves the others empty, which is what the
// reader must give for lines it did not see.
template <class Set>
DiaryParameters Values(Set set) {
    DiaryParameters p;
    set(p);
    return p;
}

// Trainings run through the real core on the fake clock, read back from the
// diary it wrote: every start parameter, pause, resume and correction, with
// its date and time, comes back as it was done.
class DiaryRoundTrip : public ::testing::Test {
  protected:
    // The fake wall clock's date and time, which go into the next day past midnight.
    DiaryTime Now() {
        const LocalDateTime& w = s.svc.wall;
        return {year_month_day{std::chrono::year{w.year}, std::chrono::month{static_cast<unsigned>(w.month)},
                               std::chrono::day{static_cast<unsigned>(w.day)}},
                std::chrono::seconds{w.hour * 3600 + w.minute * 60 + w.second}};
    }
    // Starts a training and gives what its start block should hold.
    DiaryTraining Start() {
        DiaryTraining t;
        MainWindow& m = s.m();
        OptionsDialog& o = s.o();
        // The program starts first and the expectation is read from it afterwards, so the
        // parameters are those in force once the training has begun. The test does not move the
        // fake clock in between, so Now() gives the time of the start line.
        m.startOrResume();
        t.start = Now();
        // Filled by position, in the order of DiaryParameters. The diary gives the ПДА in whole
        // seconds and the length in minutes, hence the divisions; inhale and prepressure stay in
        // milliseconds. A period is empty while its option is off.
        t.parameters = {
            m.trainingView().parameters.pdaMs / 1000,
            m.trainingView().parameters.inhaleMs,
            m.trainingView().parameters.prepressureMs,
            o.options().autoIncrease,
            o.options().autoIncrease ? std::optional<int>(o.options().autoIncreaseMinutes) : std::nullopt,
            o.options().autoPause,
            o.options().autoPause ? std::optional<int>(o.options().autoPauseMinutes) : std::nullopt,
            o.options().intervalTraining,
            std::nullopt,
            std::nullopt,
            std::nullopt,
            m.trainingView().parameters.trainingLengthMs / 60000};
        if (o.options().intervalTraining) {
            t.parameters.withTrainerMin = o.options().withTrainerMinutes;
            t.parameters.withoutTrainerMin = o.options().withoutTrainerMinutes;
            t.parameters.cycles = o.options().cycles;
        }
        t.highestPdaS = m.trainingView().parameters.pdaMs / 1000;
        return t;
    }
    void Pause(DiaryTraining& t) {
        s.m().pause();
        t.pauses.push_back({Now(), false});
    }
    void Resume(DiaryTraining& t) {
        s.m().startOrResume();
        t.pauses.push_back({Now(), true});
    }
    void Stop(DiaryTraining& t) {
        // Read before the training ends, while the view still shows the running one, and cut to
        // whole seconds, the unit of the diary's actual time.
        t.actualSeconds = s.m().trainingView().elapsedMs / 1000;
        s.m().endTraining();
        t.finished = true;
        t.end = Now();
    }
    std::vector<DiaryTraining> Read() {
        // Binary, so CR LF reaches the reader as written. The application is still open here, so
        // the test also needs the lines to be on disk before the program closes.
        std::ifstream f(s.dir.path / kDiaryFile, std::ios::binary);
        return ReadDiary(std::string{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()});
    }

    static constexpr const char* kDiaryFile = "pda.log";
    test::Session s;
};

TEST_F(DiaryRoundTrip, ThreeTrainingsComeBackAsTheyWereDone) {
    MainWindow& m = s.m();
    OptionsDialog& o = s.o();

    // A morning training with the automatic increase every minute.
    o.autoIncreaseSpinner.setPosition(1);
    // The period is set before the box is ticked and the training started, so the start block
    // already carries 1 minute and the increase falls inside this short run.
    o.commitAutoIncreasePeriod();
    o.autoIncreaseBox.setChecked(true);
    DiaryTraining first = Start();
    s.run(20'000);
    Pause(first);
    // Moves the clock without ticks of the timer; the resume is then stamped five seconds after
    // the pause.
    s.svc.advance(5'000);
    Resume(first);
    s.run(10'000);
    m.handleKey(vk::kAdd);
    first.corrections.push_back({Now(), DiaryCorrectionKind::pda, Values([](auto& p) { p.pdaS = 13; })});
    o.autoPauseBox.setChecked(true);
    first.corrections.push_back({Now(), DiaryCorrectionKind::options, Values([](auto& p) {
                                     p.autoPause = true;
                                     p.autoPauseMinutes = 5;
                                 })});
    // Stops on the tick that raised the ПДА, so Now() on the next line gives the time of that
    // automatic correction. ASSERT, because without the increase the records below would describe
    // something that did not happen.
    ASSERT_TRUE(s.runUntil([&] { return m.trainingView().parameters.pdaMs == 14'000; }, 70'000));
    first.corrections.push_back({Now(), DiaryCorrectionKind::pda, Values([](auto& p) { p.pdaS = 14; })});
    first.highestPdaS = 14;
    s.run(2'000);
    Stop(first);

    // The next day, late: the training runs past midnight.
    o.autoIncreaseBox.setChecked(false);
    o.autoPauseBox.setChecked(false);
    // Half a minute before midnight. Twenty seconds of running put the inhale correction at
    // 23:59:50 on the 15th, twenty more the prepressure correction at 00:00:10 on the 16th, so the
    // reader has to carry the date on from the banner.
    s.svc.wall = {2026, 12, 15, 23, 59, 30};
    DiaryTraining second = Start();
    s.run(20'000);
    m.inhaleBar.setPosition(25);
    second.corrections.push_back(
        {Now(), DiaryCorrectionKind::inhale, Values([](auto& p) { p.inhaleMs = 2500; })});
    s.run(20'000);
    m.prepressureBar.setPosition(30);
    second.corrections.push_back(
        {Now(), DiaryCorrectionKind::prepressure, Values([](auto& p) { p.prepressureMs = 3000; })});
    o.intervalTrainingBox.setChecked(true);
    second.corrections.push_back({Now(), DiaryCorrectionKind::options, Values([&](auto& p) {
                                      p.interval = true;
                                      p.withTrainerMin = 5;
                                      p.withoutTrainerMin = 2;
                                      p.cycles = 3;
                                      // An interval training sets its own length: three stages of
                                      // 5 minutes with two of 2 minutes between them make 19.
                                      p.lengthMin = m.trainingView().parameters.trainingLengthMs / 60000;
                                  })});
    s.run(3'000);
    Pause(second);
    s.svc.advance(60'000);
    Resume(second);
    s.run(4'000);
    Stop(second);

    // Killed during a training: it stays unfinished.
    o.intervalTrainingBox.setChecked(false);
    s.svc.wall = {2026, 12, 17, 7, 0, 0};
    DiaryTraining third = Start();
    s.run(5'000);
    Pause(third);

    const std::vector<DiaryTraining> expected{first, second, third};
    // The diary is read once, after the third training was left open. The comparison covers whole
    // structs, so an extra correction or a shifted second fails too.
    const std::vector<DiaryTraining> read = Read();
    EXPECT_EQ(read, expected);
}

year_month_day Ymd(int y, unsigned m, unsigned d) {
    return year_month_day{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
}

// A training as the reader gives it, with what the progress looks at.
DiaryTraining Trained(std::optional<year_month_day> date, int hour, std::optional<std::int64_t> actual,
                      int pda) {
    DiaryTraining t;
    t.start = {date, std::chrono::seconds{hour * 3600}};
    t.parameters.pdaS = pda;
    t.highestPdaS = pda;
    // A missing actual time marks the training as unfinished; the one argument sets both fields.
    t.finished = actual.has_value();
    t.actualSeconds = actual;
    return t;
}

// Three weeks around "today", 20.12.2026, with one day of two trainings, an
// unfinished training, a run of days cut by the week's start, trainings a
// year back, one without a date and one dated in the future.
const year_month_day kToday = Ymd(2026, 12, 20);
// A training that slipped into a wrong range would show in the totals: the one without a date has
// a ПДА of 50 and the one of 1026 has 60, both above the 40 that "all" expects.
const std::vector<DiaryTraining> kHistory{
    Trained(Ymd(2025, 12, 20), 9, 45, 40),   // a year and a day back: only in "all"
    Trained(Ymd(2025, 12, 21), 9, 30, 9),    // the year's first day
    Trained(Ymd(2026, 12, 1), 10, 600, 12),  // in the month, not the week
    Trained(Ymd(2026, 12, 13), 10, 100, 12),
    Trained(Ymd(2026, 12, 14), 10, 720, 12),
    Trained(Ymd(2026, 12, 14), 19, 300, 15),
    Trained(Ymd(2026, 12, 15), 8, 900, 13),
    Trained(Ymd(2026, 12, 16), 8, std::nullopt, 20),  // unfinished
    Trained(Ymd(2026, 12, 18), 8, 60, 11),
    Trained(Ymd(2026, 12, 19), 8, 120, 14),
    Trained(std::nullopt, 8, 500, 50),       // no date: nowhere
    Trained(Ymd(2026, 12, 25), 8, 500, 16),  // the clock was wrong: only in "all"
    Trained(Ymd(1026, 12, 19), 8, 500, 60),  // a typing slip: nowhere
};

// The totals hold, in order, trainings, seconds, the longest training, the highest ПДА, the
// longest and the current run of days. For the week, five trainings give 720 + 300 + 900 + 60 +
// 120 = 2100 s; the unfinished one of the 16th is the sixth and brings the 20.
TEST(DiaryProgress, TotalsAndStreaksOfEachRange) {
    const struct {
        ProgressRange range;
        year_month_day first, last;
        ProgressTotals totals;
    } rows[] = {
        {ProgressRange::week, Ymd(2026, 12, 14), kToday, {6, 2100, 900, 20, 3, 2}},
        {ProgressRange::month, Ymd(2026, 11, 21), kToday, {8, 2800, 900, 20, 4, 2}},
        {ProgressRange::quarter, Ymd(2026, 9, 22), kToday, {8, 2800, 900, 20, 4, 2}},
        {ProgressRange::year, Ymd(2025, 12, 21), kToday, {9, 2830, 900, 20, 4, 2}},
        {ProgressRange::all, Ymd(2025, 12, 20), Ymd(2026, 12, 25), {11, 3375, 900, 40, 4, 2}},
    };
    for (const auto& r : rows) {
        const DiaryProgress p = Progress(kHistory, r.range, kToday);
        EXPECT_EQ(p.firstDay, r.first) << RangeDays(r.range);
        EXPECT_EQ(p.lastDay, r.last) << RangeDays(r.range);
        // Both ends count, and a day without training has its entry too, so the size is the
        // distance plus one: 7 for the week.
        EXPECT_EQ(p.days.size(),
                  static_cast<std::size_t>(
                      (std::chrono::sys_days{r.last} - std::chrono::sys_days{r.first}).count() + 1));
        EXPECT_EQ(p.points.size(), static_cast<std::size_t>(r.totals.trainings));
        EXPECT_EQ(p.totals, r.totals) << RangeDays(r.range);
    }
}

TEST(DiaryProgress, TheWeekDayByDayAndItsPoints) {
    const DiaryProgress p = Progress(kHistory, ProgressRange::week, kToday);
    // The two trainings of the 14th add up to 720 + 300 = 1020 s. A day without one stays in the
    // list with zeros, so a position in the list is a fixed distance from the first day.
    EXPECT_EQ(p.days, (std::vector<ProgressDay>{
                          {Ymd(2026, 12, 14), 2, 1020},
                          {Ymd(2026, 12, 15), 1, 900},
                          {Ymd(2026, 12, 16), 1, 0},  // unfinished: a training without time
                          {Ymd(2026, 12, 17), 0, 0},
                          {Ymd(2026, 12, 18), 1, 60},
                          {Ymd(2026, 12, 19), 1, 120},
                          {kToday, 0, 0},
                      }));
    EXPECT_EQ(p.points, (std::vector<ProgressPoint>{
                            {Ymd(2026, 12, 14), std::chrono::seconds{10 * 3600}, 12},
                            {Ymd(2026, 12, 14), std::chrono::seconds{19 * 3600}, 15},
                            {Ymd(2026, 12, 15), std::chrono::seconds{8 * 3600}, 13},
                            {Ymd(2026, 12, 16), std::chrono::seconds{8 * 3600}, 20},
                            {Ymd(2026, 12, 18), std::chrono::seconds{8 * 3600}, 11},
                            {Ymd(2026, 12, 19), std::chrono::seconds{8 * 3600}, 14},
                        }));
}

// A day still running does not break the run: on the 20th, without a training yet, the 18th and
// 19th count. On the 21st yesterday is empty as well, and the run is 0. Trainings dated after the
// given day are not counted, as the row for the 17th shows.
TEST(DiaryProgress, TheCurrentStreakEndsTodayOrYesterday) {
    const struct {
        year_month_day today;
        int current;
    } rows[] = {
        {Ymd(2026, 12, 19), 2},  // ends today
        {kToday, 2},             // nothing yet today: ends yesterday
        {Ymd(2026, 12, 21), 0},  // broken
        {Ymd(2026, 12, 17), 4},  // 13 to 16
    };
    for (const auto& r : rows)
        EXPECT_EQ(Progress(kHistory, ProgressRange::month, r.today).totals.currentStreakDays, r.current)
            << static_cast<unsigned>(r.today.day());
    // The run from the 13th to the 16th is whole in the week up to the 19th;
    // the week up to the 20th starts on the 14th and cuts it to three days.
    EXPECT_EQ(Progress(kHistory, ProgressRange::week, Ymd(2026, 12, 19)).totals.longestStreakDays, 4);
    EXPECT_EQ(Progress(kHistory, ProgressRange::week, kToday).totals.longestStreakDays, 3);
}

TEST(DiaryProgress, AnEmptyDiary) {
    // With no training to set its ends, "all" shrinks to today alone, so the list still has one
    // day.
    const DiaryProgress all = Progress({}, ProgressRange::all, kToday);
    EXPECT_EQ(all.firstDay, kToday);
    EXPECT_EQ(all.days, (std::vector<ProgressDay>{{kToday, 0, 0}}));
    EXPECT_EQ(all.totals, ProgressTotals{});
    const DiaryProgress week = Progress({}, ProgressRange::week, Ymd(2027, 1, 3));
    EXPECT_EQ(week.firstDay, Ymd(2026, 12, 28)) << "across the year's end";
    EXPECT_EQ(week.days.size(), 7u);
    EXPECT_EQ(week.totals, ProgressTotals{});
}

// The progress from `first` to `last` with the given seconds trained on some days.
DiaryProgress ProgressOver(year_month_day first, year_month_day last,
                           const std::vector<std::pair<year_month_day, std::int64_t>>& trained) {
    // Sets the span and the days alone; the points and totals stay at their defaults, so the bars
    // tested with it must come from the days.
    DiaryProgress p;
    p.firstDay = first;
    p.lastDay = last;
    for (std::chrono::sys_days d{first}; d <= std::chrono::sys_days{last}; d += std::chrono::days{1}) {
        ProgressDay day{year_month_day{d}, 0, 0};
        // The entry is replaced and not added to, so a date given twice keeps the last seconds.
        for (const auto& [date, seconds] : trained)
            if (date == day.date) day = {date, 1, seconds};
        p.days.push_back(day);
    }
    return p;
}

// The rows sit on both sides of the change from days to weeks: 366 days still give 366 bars, 371
// give 53 bars of seven days. Weeks count from the first day, not from Monday: with 11.12.2025 as
// the first day, bar 52 covers 10.12. to 16.12.2026 and bar 53 the 17th to the 20th, (180 + 30) /
// 60 = 3.5 minutes.
TEST(DiaryProgress, MinutesChartBarsByDayOrByWeek) {
    const struct {
        const char* what;
        year_month_day first, last;
        std::vector<std::pair<year_month_day, std::int64_t>> trained;
        int daysPerBar;
        std::size_t bars;
        std::vector<std::pair<std::size_t, double>> minutesAt;  // bars with training
    } rows[] = {
        {"a week, day by day",
         Ymd(2026, 12, 14),
         kToday,
         {{Ymd(2026, 12, 14), 600}, {Ymd(2026, 12, 19), 90}, {kToday, 30}},
         1,
         7,
         {{0, 10.0}, {5, 1.5}, {6, 0.5}}},
        {"366 days are still day by day",
         Ymd(2025, 12, 20),
         kToday,
         {{Ymd(2025, 12, 20), 60}, {kToday, 120}},
         1,
         366,
         {{0, 1.0}, {365, 2.0}}},
        {"53 whole weeks",
         Ymd(2025, 12, 15),
         kToday,
         {{Ymd(2025, 12, 15), 60}, {Ymd(2025, 12, 21), 120}, {Ymd(2025, 12, 22), 300}, {kToday, 600}},
         7,
         53,
         {{0, 3.0}, {1, 5.0}, {52, 10.0}}},
        // 375 days: 53 weeks and the 4 days up to today in a bar of their own.
        {"today in a part week",
         Ymd(2025, 12, 11),
         kToday,
         {{Ymd(2025, 12, 11), 60}, {Ymd(2026, 12, 16), 240}, {Ymd(2026, 12, 17), 180}, {kToday, 30}},
         7,
         54,
         {{0, 1.0}, {52, 4.0}, {53, 3.5}}},
    };
    for (const auto& r : rows) {
        const MinutesBars bars = MinutesPerBar(ProgressOver(r.first, r.last, r.trained));
        EXPECT_EQ(bars.daysPerBar, r.daysPerBar) << r.what;
        // Bars without training must be there with 0.0. The comparison is exact, which works
        // because the listed minutes, such as 1.5 and 3.5, have exact binary values.
        std::vector<double> expected(r.bars, 0.0);
        for (const auto& [bar, minutes] : r.minutesAt) expected.at(bar) = minutes;
        EXPECT_EQ(bars.minutes, expected) << r.what;
    }
}

TEST(DiaryCsv, HeaderAndOneRowPerTraining) {
    DiaryTraining full = Trained(Ymd(2026, 3, 5), 7, 356, 12);
    full.start.timeOfDay = std::chrono::seconds{7 * 3600 + 8 * 60 + 9};
    full.end = {Ymd(2026, 3, 5), std::chrono::seconds{7 * 3600 + 14 * 60 + 5}};
    // Differs from the 12 at the start, so the two ПДА columns cannot be swapped unnoticed.
    full.highestPdaS = 14;
    DiaryParameters& p = full.parameters;
    p.inhaleMs = 2000;
    p.prepressureMs = 2250;
    p.autoIncrease = true;
    p.autoIncreaseMin = 5;
    p.autoPause = false;
    p.interval = true;
    p.withTrainerMin = 5;
    p.withoutTrainerMin = 2;
    p.cycles = 3;
    p.lengthMin = 19;
    // Two pauses and two resumes; the row expects 2, so resumes are not counted.
    full.pauses = {{{}, false}, {{}, true}, {{}, false}, {{}, true}};
    // Much of this training is unknown. Unknown gives an empty field, while interval = false gives
    // "выкл.", so the two stay apart in the spreadsheet; a prepressure of 0 gives "0.0" and not an
    // empty field.
    DiaryTraining unfinished = Trained(std::nullopt, 23, std::nullopt, 7);
    unfinished.parameters.interval = false;
    unfinished.parameters.inhaleMs = 1000;
    unfinished.parameters.prepressureMs = 0;
    unfinished.pauses = {{{}, false}};
    // Milliseconds come out as seconds with at least one decimal: 2000 gives 2.0, 2250 gives 2.25.
    // A field with a comma is quoted, such as the header "ПДА, с" and the interval text.
    EXPECT_EQ(DiaryCsv({full, unfinished}),
              "Дата,Начало,Окончание,\"ПДА, с\",\"Наибольшая ПДА, с\",\"Вдох, с\",\"Поджатие, с\","
              "\"Время тренировки, мин\",\"Фактическое время, с\",\"Авто увеличение ПДА, мин\","
              "\"Авто пауза, мин\",Интервальная тренировка,Число пауз,Завершена\n"
              "2026-03-05,07:08:09,07:14:05,12,14,2.0,2.25,19,356,5,выкл.,"
              "\"с тренажером 5 мин, без тренажера 2 мин, циклов 3\",2,да\n"
              ",23:00:00,,7,7,1.0,0.0,,,,,выкл.,1,нет\n");
    EXPECT_EQ(DiaryCsv({}).find('\n'), DiaryCsv({}).size() - 1) << "the header alone";
}

// A comma, a quote, CR or LF makes a field quoted, and quotes inside are doubled, so a lone quote
// becomes four: two around it and two for itself.
TEST(DiaryCsv, FieldsQuotedWhereTheyMustBe) {
    const struct {
        const char* text;
        const char* field;
    } rows[] = {
        {"", ""},
        {"plain", "plain"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""},
        {"\"", "\"\"\"\""},
    };
    for (const auto& r : rows) EXPECT_EQ(CsvField(r.text), r.field) << r.text;
}

TEST(DiaryCsv, SavedWholeOrNotAtAll) {
    test::TempDir dir;
    const std::string path = dir.dir() + "дневник.csv";
    ASSERT_TRUE(SaveDiaryCsv(path, "a,b\n1,2\n"));
    // The second text is shorter, so a save that wrote over the old file without cutting it would
    // leave a tail behind.
    ASSERT_TRUE(SaveDiaryCsv(path, "x\n"));
    std::ifstream f(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()), "x\n");
    // A missing folder is a failure told by the result; the folder is not made.
    EXPECT_FALSE(SaveDiaryCsv(dir.dir() + "missing/d.csv", "x\n"));
    EXPECT_FALSE(std::filesystem::exists(dir.path / "missing"));
}

TEST(DiaryText, DecodedWithLineFeeds) {
    // A CR LF pair is one line end, and a lone CR or LF is one too, so "\r\r\n" gives two. A NUL
    // is kept, which needs the length given for both strings, as a plain literal would end at it.
    const struct {
        std::string bytes;
        std::string text;
    } rows[] = {
        {"", ""},
        {"\xCF\xE0\xF3\xE7\xE0\r\n", "Пауза\n"},
        {"a\r\nb\nc\rd", "a\nb\nc\nd"},
        {"\r\n\r\n", "\n\n"},
        {"\r\r\n", "\n\n"},
        {"\xA8\xB8 \x98 \xB9", "Ёё \xEF\xBF\xBD №"},  // 0x98 is no character of the code page
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& r : rows) EXPECT_EQ(DiaryText(r.bytes), r.text) << r.bytes;
}

TEST(Cp1251, EveryByteDecodesAndEncodesBack) {
    // int and not unsigned char: an unsigned char is below 256 at any value, and the loop would
    // not end.
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        // This is the program's fromCp1251 and not the one of the same name in test::, which turns
        // 0x80 to 0xBF into '#' and so could not come back to the same byte.
        const std::string utf8 = fromCp1251(byte);
        // The one byte without a character becomes U+FFFD, so it has no way back and is left out
        // of the round trip.
        if (b == 0x98) {
            EXPECT_EQ(utf8, "\xEF\xBF\xBD");
        } else {
            EXPECT_EQ(toCp1251(utf8), byte) << b;
        }
    }
    // The ends of the two letter ranges, capital and small, since a round trip alone would also
    // pass with both directions shifted the same way.
    EXPECT_EQ(fromCp1251("\xC0\xDF\xE0\xFF"), "АЯая");
}

}  // namespace
}  // namespace vendaro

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
#include "store/diary_reader.h"

namespace vendaro {
namespace {

using namespace std::string_literals;
using std::chrono::year_month_day;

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
    num("pauseMin", p.autoPauseMin);
    flag("interval", p.interval);
    num("with", p.withTrainerMin);
    num("without", p.withoutTrainerMin);
    num("cycles", p.cycles);
    num("len", p.lengthMin);
    return "{" + out.str() + " }";
}

// A moment after the start: its time, with "+Nd" past midnight.
std::string At(const DiaryTime& t, const DiaryTime& start) {
    std::string s = Clock(t.timeOfDay);
    if (t.date != start.date) {
        if (!t.date || !start.date) return s + " date " + Date(t.date);
        s += " +" +
             std::to_string((std::chrono::sys_days{*t.date} - std::chrono::sys_days{*start.date}).count()) +
             "d";
    }
    return s;
}

// One line per training with every field the reader fills, for readable tables.
std::string Describe(const DiaryTraining& t) {
    static const char* kinds[] = {"pda", "length", "inhale", "prepressure", "options"};
    std::ostringstream out;
    out << Date(t.start.date) << ' ' << Clock(t.start.timeOfDay) << ' ' << Describe(t.parameters);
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

std::string Lines(std::vector<std::string> lines, const std::string& end = "\r\n") {
    std::string text;
    for (const auto& l : lines) text += l + end;
    return toCp1251(text);
}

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
    std::string bytes;
    std::vector<std::string> trainings;
};

void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

class DiaryReader : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(DiaryReader, ReadsWhatItCanAndSkipsTheRest) {
    const ReaderCase& c = GetParam();
    EXPECT_EQ(Describe(ReadDiary(c.bytes)), c.trainings) << c.name;
}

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
    DiaryTime Now(int daysLater = 0) {
        const LocalDateTime& w = s.svc.wall;
        const year_month_day date{std::chrono::year{w.year},
                                  std::chrono::month{static_cast<unsigned>(w.month)},
                                  std::chrono::day{static_cast<unsigned>(w.day)}};
        return {year_month_day{std::chrono::sys_days{date} + std::chrono::days{daysLater}},
                std::chrono::seconds{w.hour * 3600 + w.minute * 60 + w.second}};
    }
    // Starts a training and gives what its start block should hold.
    DiaryTraining Start() {
        DiaryTraining t;
        TfmMain& m = s.m();
        TfmOptions& o = s.o();
        m.bbStartClick();
        t.start = Now();
        t.parameters = {m.timePDA / 1000,
                        m.timeInhalation,
                        m.timePrepressure,
                        o.flAutoInc,
                        o.flAutoInc ? std::optional<int>(o.autoIncMin) : std::nullopt,
                        o.flAutoPause,
                        o.flAutoPause ? std::optional<int>(o.autoPauseMin) : std::nullopt,
                        o.flStepsTraining,
                        std::nullopt,
                        std::nullopt,
                        std::nullopt,
                        m.timeTraining / 60000};
        if (o.flStepsTraining) {
            t.parameters.withTrainerMin = o.stepTimeMin;
            t.parameters.withoutTrainerMin = o.stepPauseMin;
            t.parameters.cycles = o.stepNum;
        }
        t.highestPdaS = m.timePDA / 1000;
        return t;
    }
    void Pause(DiaryTraining& t, int daysLater = 0) {
        s.m().bbPauseClick();
        t.pauses.push_back({Now(daysLater), false});
    }
    void Resume(DiaryTraining& t, int daysLater = 0) {
        s.m().bbStartClick();
        t.pauses.push_back({Now(daysLater), true});
    }
    void Stop(DiaryTraining& t, int daysLater = 0) {
        t.actualSeconds = s.m().timeCurrent / 1000;
        s.m().bbStopClick();
        t.finished = true;
        t.end = Now(daysLater);
    }
    std::vector<DiaryTraining> Read() {
        std::ifstream f(s.dir.path / kDiaryFile, std::ios::binary);
        return ReadDiary(std::string{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()});
    }

    static constexpr const char* kDiaryFile = "pda.log";
    test::Session s;
};

TEST_F(DiaryRoundTrip, ThreeTrainingsComeBackAsTheyWereDone) {
    TfmMain& m = s.m();
    TfmOptions& o = s.o();

    // A morning training with the automatic increase every minute.
    o.udAutoIncPDA.setPosition(1);
    o.udAutoIncPDAMouseUp();
    o.cbAutoIncPDA.setChecked(true);
    DiaryTraining first = Start();
    s.run(20'000);
    Pause(first);
    s.svc.advance(5'000);
    Resume(first);
    s.run(10'000);
    m.FormKeyDown(vk::kAdd);
    first.corrections.push_back({Now(), DiaryCorrectionKind::pda, Values([](auto& p) { p.pdaS = 13; })});
    o.cbAutoPause.setChecked(true);
    first.corrections.push_back({Now(), DiaryCorrectionKind::options, Values([](auto& p) {
                                     p.autoPause = true;
                                     p.autoPauseMin = 5;
                                 })});
    ASSERT_TRUE(s.runUntil([&] { return m.timePDA == 14'000; }, 70'000));
    first.corrections.push_back({Now(), DiaryCorrectionKind::pda, Values([](auto& p) { p.pdaS = 14; })});
    first.highestPdaS = 14;
    s.run(2'000);
    Stop(first);

    // The next day, late: the training runs past midnight.
    o.cbAutoIncPDA.setChecked(false);
    o.cbAutoPause.setChecked(false);
    s.svc.wall = {2026, 12, 15, 23, 59, 30};
    DiaryTraining second = Start();
    s.run(20'000);
    m.tbBreath.setPosition(25);
    second.corrections.push_back(
        {Now(), DiaryCorrectionKind::inhale, Values([](auto& p) { p.inhaleMs = 2500; })});
    s.run(20'000);
    m.tbPrepressure.setPosition(30);
    second.corrections.push_back(
        {Now(1), DiaryCorrectionKind::prepressure, Values([](auto& p) { p.prepressureMs = 3000; })});
    o.cbStepsTraining.setChecked(true);
    second.corrections.push_back({Now(1), DiaryCorrectionKind::options, Values([&](auto& p) {
                                      p.interval = true;
                                      p.withTrainerMin = 5;
                                      p.withoutTrainerMin = 2;
                                      p.cycles = 3;
                                      p.lengthMin = m.timeTraining / 60000;
                                  })});
    s.run(3'000);
    Pause(second, 1);
    s.svc.advance(60'000);
    Resume(second, 1);
    s.run(4'000);
    Stop(second, 1);

    // Killed during a training: it stays unfinished.
    o.cbStepsTraining.setChecked(false);
    s.svc.wall = {2026, 12, 17, 7, 0, 0};
    DiaryTraining third = Start();
    s.run(5'000);
    Pause(third);

    const std::vector<DiaryTraining> expected{first, second, third};
    const std::vector<DiaryTraining> read = Read();
    EXPECT_EQ(read, expected);
}

TEST(DiaryText, DecodedWithLineFeeds) {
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
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::string utf8 = fromCp1251(byte);
        if (b == 0x98) {
            EXPECT_EQ(utf8, "\xEF\xBF\xBD");
        } else {
            EXPECT_EQ(toCp1251(utf8), byte) << b;
        }
    }
    EXPECT_EQ(fromCp1251("\xC0\xDF\xE0\xFF"), "АЯая");
}

}  // namespace
}  // namespace vendaro

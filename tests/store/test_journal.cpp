#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "store/cp1251.h"
#include "store/diary_reader.h"
#include "store/journal.h"
#include "test_dir.h"

namespace vendaro {
namespace {

std::string readBytes(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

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

TEST(ClockTexts, TwoDigitFieldsAndFourDigitYear) {
    const LocalDateTime t{2026, 3, 5, 7, 8, 9};
    EXPECT_EQ(TimeText(t), "07:08:09");
    EXPECT_EQ(DateText(t), "05.03.2026");
    EXPECT_EQ(DateBanner(DateText(t)), "******************** 05.03.2026 ********************");
}

TEST(Fixed1, OneDecimalWithAPoint) {
    EXPECT_EQ(Fixed1(2000), "2.0");
    EXPECT_EQ(Fixed1(0), "0.0");
    EXPECT_EQ(Fixed1(1300), "1.3");
    EXPECT_EQ(Fixed1(12500), "12.5");
}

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

TEST(WriteLog, AppendsWindows1251LinesWithCrLf) {
    test::TempDir dir;
    const auto path = dir.path / "pda.log";
    WriteLog(path.string(), "10:00:00 Пауза");
    WriteLog(path.string(), "         Путь /tmp/é/中");
    EXPECT_EQ(readBytes(path),
              "10:00:00 \xCF\xE0\xF3\xE7\xE0\r\n"
              "         \xCF\xF3\xF2\xFC /tmp/?/?\r\n");
}

// A diary cut in the middle of a line (a power cut, a full disk) keeps the cut
// line as it is; the next line starts on a line of its own, so the next
// training's banner and its date read whole.
TEST(WriteLog, AJournalCutMidLineGetsItsLineEndFirst) {
    const struct {
        const char* before;
        const char* after;
    } rows[] = {
        {"", "10:00:00 \xCF\xE0\xF3\xE7\xE0\r\n"},
        {"\xC0\xE2\xF2", "\xC0\xE2\xF2\r\n10:00:00 \xCF\xE0\xF3\xE7\xE0\r\n"},
        {"x\r", "x\r\n10:00:00 \xCF\xE0\xF3\xE7\xE0\r\n"},  // cut between CR and LF
        {"x\r\n", "x\r\n10:00:00 \xCF\xE0\xF3\xE7\xE0\r\n"},
        {"x\n", "x\n10:00:00 \xCF\xE0\xF3\xE7\xE0\r\n"},
    };
    test::TempDir dir;
    const auto path = dir.path / "pda.log";
    for (const auto& r : rows) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << r.before;
        WriteLog(path.string(), "10:00:00 Пауза");
        EXPECT_EQ(readBytes(path), r.after) << r.before;
    }

    // The training after the cut line is read whole, with its date.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << toCp1251(
        "******************** 14.12.2026 ********************\r\n23:00:00 Начало тренировки\r\n"
        "         Заданы параметры:\r\n23:00:05 Авт");
    WriteLog(path.string(), DateBanner("15.12.2026"));
    WriteLog(path.string(), "09:00:00 Начало тренировки");
    WriteLog(path.string(), "         ПДА = 12 с");
    const std::vector<DiaryTraining> trainings = ReadDiary(readBytes(path));
    ASSERT_EQ(trainings.size(), 2u);
    using namespace std::chrono;
    EXPECT_EQ(trainings[1].start.date, year_month_day(year(2026), month(12), day(15)));
    EXPECT_EQ(trainings[1].parameters.pdaS, 12);
}

TEST(WriteLog, AMissingFolderLosesTheLineSilently) {
    test::TempDir dir;
    const auto path = dir.path / "gone" / "pda.log";
    WriteLog(path.string(), "10:00:00 Пауза");
    EXPECT_FALSE(std::filesystem::exists(path));
    WriteLog("", "nothing");  // an empty path does nothing
}

}  // namespace
}  // namespace vendaro

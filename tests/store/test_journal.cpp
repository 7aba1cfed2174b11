#include <gtest/gtest.h>

#include "store/cp1251.h"
#include "store/journal.h"

namespace vendaro {
namespace {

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

}  // namespace
}  // namespace vendaro

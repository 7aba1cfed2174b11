// The settings file: its reader and writer as pure functions, loading and
// saving through the main window, and the File menu.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "session.h"
#include "store/settings_file.h"

namespace vendaro {
namespace {

namespace fs = std::filesystem;
using test::Session;

// Binary mode keeps CR LF pairs as they are, which the exact comparisons rely on. A file that
// cannot be opened gives an empty string rather than an error, so a comparison of two missing
// files would pass.
std::string readBytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before the next line of a test reads or loads it. Existing content is replaced. The folder has
// to exist, since a failed open is not reported here.
void writeBytes(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// The 28 lines the window's defaults give, one string a line.
std::vector<std::string> defaultLines() {
    // The order here is the file format: the tests replace values by line number. 3 is ПДА, 5 the
    // length, 7 portioned exhale, 9 inhale, 11 prepressure, 13 the view marks, 15 the scheme, 16
    // to 22 the colours, and 24 to 28 the options. A line added in the middle shifts the numbers
    // used below.
    return {";Vendaro initialization file",
            "[timePDA]",
            "12",
            "[timeTraining]",
            "12",
            "[flSteps]",
            "0",
            "[timeInhalation]",
            "2.0",
            "[timePrepressure]",
            "2.0",
            "[view]",
            "111",
            "[colors]",
            "2",
            "ff7d7d",
            "78c878",
            "7d7dff",
            "800080",
            "ffffff",
            "0",
            "c0c0c0",
            "[options]",
            "5 0",
            "5 0",
            "1",
            "5 0",
            "5 2 0 3"};
}

// Lines joined with CR LF; `lineNo` counts from 1 as in the file.
std::string join(const std::vector<std::string>& lines, const char* end = "\r\n") {
    // The last line gets its end too, so 28 lines give 28 line ends, as the writer is expected to
    // produce. An entry may itself hold a line end, which makes one entry two lines of the file.
    std::string out;
    for (const auto& l : lines) out += l + end;
    return out;
}
// Takes the list by value, so calls can be nested to change several lines and the caller's list
// stays as it was. A line number of 0 or one past the end throws from `at` instead of testing an
// unchanged file.
std::vector<std::string> with(std::vector<std::string> lines, std::size_t lineNo, const std::string& text) {
    lines.at(lineNo - 1) = text;
    return lines;
}
// Cuts a file short after line `n`. An `n` above the number of lines would pad the list with empty
// lines instead.
std::vector<std::string> firstLines(std::vector<std::string> lines, std::size_t n) {
    lines.resize(n);
    return lines;
}

// Restores the working folder, which the file dialogs move.
struct KeepWorkingFolder {
    // The folder is recorded when the object is made and put back when it goes out of scope, also
    // when an ASSERT leaves the test early. Create it before the first dialog runs.
    fs::path saved = fs::current_path();
    ~KeepWorkingFolder() { fs::current_path(saved); }
};

// After a load, the five parameters are what their controls show, and the
// breath act has no segment of negative length.
void ExpectParametersFollowControls(MainWindow& m) {
    // The controls and the parameters use different units: the bars count tenths of a second, the
    // ПДА spinner seconds and the length spinner minutes. A bar at 25 thus stands for 2500 ms.
    EXPECT_EQ(m.trainingView().parameters.inhaleMs, m.inhaleBar.position() * 100);
    EXPECT_EQ(m.trainingView().parameters.prepressureMs, m.prepressureBar.position() * 100);
    EXPECT_EQ(m.trainingView().parameters.pdaMs, m.pdaSpinner.position() * 1000);
    // In interval training the length comes from the plan and need not be whole minutes. The case
    // below with 1,148,000 ms shows 19 on the spinner, which would be 1,140,000 ms, so the
    // equality is asked for only outside that mode.
    if (!m.options().intervalTraining) {
        EXPECT_EQ(m.trainingView().parameters.trainingLengthMs, m.trainingLengthSpinner.position() * 60000);
    }
    EXPECT_EQ(m.trainingView().parameters.portionedExhale, m.portionedExhaleBox.checked());
    EXPECT_EQ(m.pdaEdit.text(), std::to_string(m.pdaSpinner.position()));
    for (const auto& s : m.trainingView().segments) EXPECT_GE(s.duration, 0);
}

// ---------------------------------------------------------------- writer

TEST(SettingsWriter, DefaultsGiveExactlyTheTwentyEightLines) {
    // Everything but the colours is left at the defaults of SettingsFields, so this test pins
    // those defaults along with the layout. The colours have to be given to match the list;
    // 0x000000 comes out as a single "0".
    SettingsFields f;
    f.userColors = {0xFF7D7D, 0x78C878, 0x7D7DFF, 0x800080, 0xFFFFFF, 0x000000, 0xC0C0C0};
    EXPECT_EQ(WriteSettings(f), join(defaultLines()));
}

// The same text as in the test above, but the values now travel from the window's own controls and
// options through saveSettings to the disk. If the defaults of the window and of SettingsFields
// drift apart, one of the two tests fails.
TEST(SettingsWriter, TheWindowWritesItsDefaults) {
    Session s;
    const auto path = s.dir.path / "a.pda";
    s.m().saveSettings(path.string());
    EXPECT_EQ(readBytes(path), join(defaultLines()));
    EXPECT_EQ(s.m().userFolder(), s.dir.dir());
    EXPECT_TRUE(s.svc.callsStartingWith("message").empty());
}

TEST(SettingsWriter, EveryValueInItsPlace) {
    SettingsFields f;
    // Fields hold milliseconds while the file holds larger units: 14,400,000 ms is written as
    // 14400 seconds, 1440 × 60000 ms as 1440 minutes, and 1300 ms as "1.3" with one decimal.
    f.pdaMs = 14400000;
    f.trainingLengthMs = 1440 * 60000;
    f.portionedExhale = true;
    f.inhaleMs = 1300;
    f.prepressureMs = 0;
    // The three flags become adjacent digits in array order, without blanks: true, false, true
    // gives "101".
    f.view = {true, false, true};
    f.scheme = 3;
    // Colours are written in lower-case hexadecimal without leading zeros, so 0x10 becomes "10"
    // and 0x1 becomes "1". The short values would reveal padding to six digits.
    f.userColors = {0x1, 0xABCDEF, 0x10, 0x0, 0xFFFFFF, 0xFF, 0xC0C0C0};
    f.autoPauseMinutes = 100;
    f.autoPause = true;
    f.autoIncreaseMinutes = 1;
    f.autoIncrease = true;
    f.sounds = false;
    f.delayedStartSeconds = 15;
    f.delayedStart = true;
    // These four fields share the last line, with the flag between the second period and the cycle
    // count: 30, 10, on and 10 cycles give "30 10 1 10". Swapping flag and count would still look
    // like a valid line.
    f.withTrainerMinutes = 30;
    f.withoutTrainerMinutes = 10;
    f.intervalTraining = true;
    f.cycles = 10;
    EXPECT_EQ(WriteSettings(f), join({";Vendaro initialization file",
                                      "[timePDA]",
                                      "14400",
                                      "[timeTraining]",
                                      "1440",
                                      "[flSteps]",
                                      "1",
                                      "[timeInhalation]",
                                      "1.3",
                                      "[timePrepressure]",
                                      "0.0",
                                      "[view]",
                                      "101",
                                      "[colors]",
                                      "3",
                                      "1",
                                      "abcdef",
                                      "10",
                                      "0",
                                      "ffffff",
                                      "ff",
                                      "c0c0c0",
                                      "[options]",
                                      "100 1",
                                      "1 1",
                                      "0",
                                      "15 1",
                                      "30 10 1 10"}));
}

// ---------------------------------------------------------------- reader

TEST(SettingsReader, WhatTheWriterWritesReadsBack) {
    // Inhale and prepressure are not set here, so the 2000 ms expected for them further down are
    // the defaults making the same trip through the text.
    SettingsFields f;
    f.pdaMs = 20000;
    f.trainingLengthMs = 30 * 60000;
    f.portionedExhale = true;
    f.view = {false, true, false};
    f.scheme = 0;
    f.userColors = {0xFF7D7D, 0x78C878, 0x7D7DFF, 0x800080, 0xFFFFFF, 0x000000, 0xC0C0C0};
    f.autoPauseMinutes = 7;
    f.autoPause = true;
    f.delayedStartSeconds = 3;
    f.cycles = 4;
    f.intervalTraining = true;
    const SettingsValues v = ReadSettings(WriteSettings(f));
    // The values read are optionals. Comparing one with a plain number fails when it is empty, so
    // these lines check both that the value was found and what it is.
    EXPECT_EQ(v.pdaMs, 20000);
    EXPECT_EQ(v.trainingLengthMs, 1800000);
    EXPECT_EQ(v.portionedExhale, true);
    EXPECT_EQ(v.inhaleMs, 2000);
    EXPECT_EQ(v.prepressureMs, 2000);
    EXPECT_EQ(v.view, (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(v.scheme, 0);
    for (std::size_t i = 0; i < f.userColors.size(); ++i) EXPECT_EQ(v.userColors[i], f.userColors[i]) << i;
    // The groups are dereferenced below, which is undefined for an empty optional, so the test has
    // to stop here if one is missing.
    ASSERT_TRUE(v.autoPause && v.autoInc && v.waitStart && v.steps);
    EXPECT_EQ(v.autoPause->minutes, 7);
    EXPECT_TRUE(v.autoPause->on);
    EXPECT_FALSE(v.autoInc->on);
    EXPECT_EQ(v.sounds, true);
    EXPECT_EQ(v.waitStart->seconds, 3);
    EXPECT_EQ(v.steps->num, 4);
    EXPECT_TRUE(v.steps->on);
}

TEST(SettingsReader, EveryTenthOfASecondReadsBackExactly) {
    for (int tenths = 0; tenths <= 40; ++tenths) {
        SettingsFields f;
        // The loop runs from 0.0 to 4.0 s, but inhale follows it only from 1.0 to 3.0 s and is
        // 2000 ms elsewhere: at 5 tenths, prepressure is 500 and inhale 2000. Most tenths have no
        // exact binary form, so a conversion that cut instead of rounding could come back a
        // millisecond short.
        f.inhaleMs = tenths >= 10 && tenths <= 30 ? tenths * 100 : 2000;
        f.prepressureMs = tenths * 100;
        const SettingsValues v = ReadSettings(WriteSettings(f));
        EXPECT_EQ(v.inhaleMs, f.inhaleMs) << tenths;
        EXPECT_EQ(v.prepressureMs, f.prepressureMs) << tenths;
    }
}

TEST(SettingsReader, NumberSyntax) {
    // The upper limit lies between the two long numbers: 536870 s is 536,870,000 ms, just under a
    // quarter of 2,147,483,647, while 536871 s is 536,871,000 ms and passes it. An unusable number
    // has to give an empty value, not a clamped one.
    const struct {
        const char* pda;
        std::optional<std::int32_t> ms;
    } rows[] = {
        {"012", 10000},                                           // octal after a leading 0
        {"0x14", 20000},                                          // hexadecimal after 0x
        {"0X1e", 30000},                                          //
        {"+15", 15000},                                           //
        {"   \t 9", 9000},                                        // blanks before a number are skipped
        {"7abc", 7000},                                           // the number ends where its digits end
        {"0", std::nullopt},                                      // a breath act of no length
        {"-5", std::nullopt},     {"99999999999", std::nullopt},  // too large for the field
        {"536871", std::nullopt},  // beyond a quarter of the 32-bit range in ms
        {"536870", 536870000},    {"abc", std::nullopt},         {"-", std::nullopt},
    };
    for (const auto& r : rows) {
        const SettingsValues v = ReadSettings(join(with(defaultLines(), 3, r.pda)));
        EXPECT_EQ(v.pdaMs, r.ms) << r.pda;
    }
}

TEST(SettingsReader, DecimalsWithFractionAndExponent) {
    // The result is rounded to whole milliseconds: 1.2345 s is 1234.5 ms and gives 1235. "-1.5" is
    // read as it stands, since the range of a control is not the reader's concern. In "2e" the
    // number ends before the exponent without digits, and a comma is no decimal point. 1e300 is a
    // number, but its milliseconds do not fit the field.
    const struct {
        const char* text;
        std::optional<std::int32_t> ms;
    } rows[] = {
        {"2.5", 2500},         {"2", 2000},
        {".5", 500},           {"5.", 5000},
        {"25e-1", 2500},       {"0.25e1", 2500},
        {"1.2345", 1235},      {"-1.5", -1500},
        {"2e", 2000},          {"1e300", std::nullopt},
        {"nan", std::nullopt}, {"inf", std::nullopt},
        {",5", std::nullopt},
    };
    for (const auto& r : rows) {
        const SettingsValues v = ReadSettings(join(with(defaultLines(), 9, r.text)));
        EXPECT_EQ(v.inhaleMs, r.ms) << r.text;
    }
}

TEST(SettingsReader, ANumberTooLargeIsConsumedSoTheNextLinesStayInPlace) {
    const SettingsValues v = ReadSettings(join(with(with(defaultLines(), 3, "99999999999"), 5, "30")));
    EXPECT_FALSE(v.pdaMs);
    EXPECT_EQ(v.trainingLengthMs, 30 * 60000);
    EXPECT_EQ(v.portionedExhale, false);
    EXPECT_EQ(v.scheme, 2);
}

TEST(SettingsReader, AnUnparsableValueShiftsTheValuesAfterIt) {
    // "abc" stays unread: the next skip takes it as the header, the length's
    // header fails as a value, and each later value lands one field late.
    auto lines = with(with(with(defaultLines(), 3, "abc"), 5, "30"), 7, "1");
    lines = with(with(lines, 9, "2.5"), 11, "1.5");
    const SettingsValues v = ReadSettings(join(lines));
    EXPECT_FALSE(v.pdaMs);
    EXPECT_FALSE(v.trainingLengthMs);
    EXPECT_EQ(v.portionedExhale, true);  // "30"
    EXPECT_EQ(v.inhaleMs, 1000);         // "1"
    EXPECT_EQ(v.prepressureMs, 2500);    // "2.5"
    EXPECT_FALSE(v.view);                // "1.5": the second digit fails
    // The failed view leaves ".5" for the next skip to take, so the scheme finds "[view]" where
    // its number should be.
    EXPECT_FALSE(v.scheme);
}

TEST(SettingsReader, ALineSkipTakesAtMostNinetyNineCharacters) {
    // 98 characters and the line end (CR LF reads as one line feed) fit one
    // skip; 99 leave the line feed for the next skip, which then ends one
    // line early.
    const SettingsValues fits = ReadSettings(join(with(defaultLines(), 1, std::string(98, ';'))));
    EXPECT_EQ(fits.pdaMs, 12000);
    // The last value of the file is checked too, since a shift anywhere before it would keep the
    // cycle count from being read as 3.
    EXPECT_EQ(fits.steps->num, 3);
    const SettingsValues shifted = ReadSettings(join(with(defaultLines(), 1, std::string(99, ';'))));
    // The second skip is used up by the leftover line feed, so ПДА meets "[timePDA]" and fails.
    // The skip after that takes this header, and the length reads the "12" meant for ПДА.
    EXPECT_FALSE(shifted.pdaMs);
    EXPECT_EQ(shifted.trainingLengthMs, 12 * 60000);  // ПДА's line, one late
    // This header has 122 characters. One skip takes 99 of them, the number is then sought in the
    // remaining 23 and fails, and the next skip takes that rest with its line end. From there on
    // the values are one field late, as with the long first line.
    const SettingsValues longHeader =
        ReadSettings(join(with(defaultLines(), 2, "[" + std::string(120, 'x') + "]")));
    EXPECT_FALSE(longHeader.pdaMs);
    EXPECT_EQ(longHeader.trainingLengthMs, 12 * 60000);
}

TEST(SettingsReader, LineFeedsAloneAndCarriageReturnsAloneReadLikeCrLf) {
    // The changed values sit at the beginning and at the very end of the file, so a line end
    // counted twice or not at all somewhere between them would show in the last group.
    auto lines = with(with(with(defaultLines(), 3, "20"), 5, "30"), 28, "7 3 1 2");
    const SettingsValues crlf = ReadSettings(join(lines));
    for (const char* end : {"\n", "\r"}) {
        SCOPED_TRACE(end[0] == '\n' ? "LF" : "CR");
        const SettingsValues v = ReadSettings(join(lines, end));
        EXPECT_EQ(v.pdaMs, 20000);
        // Comparing with the CR LF result as well as with 20000 ties the three line ends to each
        // other, not just to the expected number.
        EXPECT_EQ(v.pdaMs, crlf.pdaMs);
        EXPECT_EQ(v.trainingLengthMs, 30 * 60000);
        EXPECT_EQ(v.view, crlf.view);
        EXPECT_EQ(v.userColors, crlf.userColors);
        ASSERT_TRUE(v.steps);
        EXPECT_EQ(v.steps->timeMin, 7);
        EXPECT_EQ(v.steps->num, 2);
    }
    // Each CR not followed by LF ends a line of its own, so a CR before a
    // CR LF leaves an empty line, which a skip takes for the section name
    // and the value after it is then read as the next one.
    const SettingsValues mixed = ReadSettings(join(with(lines, 1, ";comment\r"), "\r\n"));
    // The two opening skips take ";comment" and the empty line, so ПДА is sought in "[timePDA]"
    // and fails. The length then receives the "20", giving 1,200,000 ms.
    EXPECT_FALSE(mixed.pdaMs);
    EXPECT_EQ(mixed.trainingLengthMs, 20 * 60000);
}

// A grouped line of the file with its text, and whether the group is taken.
struct GroupRow {
    // Counted from 1 and limited to the lines that hold a group: 13, 24, 25, 27 and 28.
    std::size_t line;
    const char* text;
    bool present;
};

// `cut` ends the file after the line under test, since the last value of a
// group would otherwise be sought on the following lines.
void ExpectGroups(std::initializer_list<GroupRow> rows, bool cut) {
    for (const auto& r : rows) {
        auto lines = with(defaultLines(), r.line, r.text);
        if (cut) lines = firstLines(lines, r.line);
        const SettingsValues v = ReadSettings(join(lines));
        // Picks the group belonging to the changed line. Any number other than 13, 24, 25 and 27
        // ends at `steps`, so a new kind of row needs its own branch here, or it would be judged
        // by the wrong group.
        const bool present = r.line == 13   ? v.view.has_value()
                             : r.line == 24 ? v.autoPause.has_value()
                             : r.line == 25 ? v.autoInc.has_value()
                             : r.line == 27 ? v.waitStart.has_value()
                                            : v.steps.has_value();
        EXPECT_EQ(present, r.present) << r.line << ": " << r.text;
    }
}

TEST(SettingsReader, GroupsAreTakenOnlyWhole) {
    // A group with one part missing or unreadable is dropped as a whole, so no half-set option
    // reaches the window. Blanks and line ends between the parts do not matter: "1 0" followed by
    // "1" on the next line is a full set of view marks. Such a row is one list entry, so the cut
    // leaves both of its lines in.
    ExpectGroups(
        {
            {13, "111", true},
            {13, "1 0\n1", true},
            {13, "11", false},
            {13, "1x1", false},
            {24, "5", false},
            {24, "5 x", false},
            {24, "5\n1", true},
            {25, "5 0", true},
            {27, "5", false},
            {28, "5 2 0", false},
            {28, "5 2 0 3", true},
            {28, "5 2 0 x", false},
        },
        true);
}

TEST(SettingsReader, OptionValuesThatWouldOverflowOrStopTheClockAreUnreadable) {
    // The limit for a period lies between two rows: 8947 minutes are 536,820,000 ms and are taken,
    // 8948 minutes are 536,880,000 ms and are not. For the plan, ten cycles of 900 minutes alone
    // make 9000 minutes, while ten of 800 make 8000; both rows have one cycle in the file, so the
    // reader has to look ahead to the larger count. These files stay whole because each row has
    // all its values on its own line.
    ExpectGroups(
        {
            {24, "500 1", true},           // outside the spinner, kept
            {24, "0 1", false},            // a period of no minutes
            {24, "-3 1", false},           //
            {24, "99999999 1", false},     // minutes × 60000 overflow
            {25, "8947 1", true},          //
            {25, "8948 1", false},         //
            {24, "5 99999999999", false},  // a flag too large for its field
            {27, "0 1", true},             // seconds, not a period: kept
            {27, "3000000 1", false},      // × 1000 overflows
            {28, "5 2 0 0", false},        // no cycles
            {28, "0 2 1 3", false},        //
            {28, "5 0 1 3", false},        //
            {28, "100 10 1 10", true},     //
            {28, "30000 10 1 10", false},  // the plan's length overflows
            {28, "5 2 1 1000", false},     //
            {28, "800 10 1 1", true},      // fits even with 10 cycles set later
            {28, "900 10 1 1", false},     // 10 cycles set later would not fit
        },
        false);
}

TEST(SettingsReader, ColoursAreThirtyTwoBitHexadecimal) {
    // The limit is eight hexadecimal digits: nine are refused, not cut to the lower eight. A minus
    // sign is accepted and wraps around, so "-1" gives 0xFFFFFFFF.
    const struct {
        const char* text;
        std::optional<Color> color;
    } rows[] = {
        {"ff7d7d", 0xFF7D7D},        {"0xC0C0C0", 0xC0C0C0}, {"FFFFFFFF", 0xFFFFFFFF},
        {"1ffffffff", std::nullopt}, {"-1", 0xFFFFFFFF},     {"g", std::nullopt},
    };
    for (const auto& r : rows) {
        const SettingsValues v = ReadSettings(join(with(defaultLines(), 16, r.text)));
        EXPECT_EQ(v.userColors[0], r.color) << r.text;
        // The last colour shows whether the values after the changed one are still in place. It is
        // asked for only when the first colour was readable, as an unread text such as "g" moves
        // the following values.
        if (r.color) {
            EXPECT_EQ(v.userColors[6], 0xC0C0C0u) << r.text;
        }
    }
}

TEST(SettingsReader, AnyBytesGiveAResult) {
    // Empty input is the shortest case: the reader returns with its values absent and does not
    // fail.
    EXPECT_FALSE(ReadSettings("").pdaMs);
    EXPECT_FALSE(ReadSettings("").steps);
    // A fixed seed gives the same 200 inputs on each run, so a failure can be repeated. Their
    // lengths go from 0 to 599 bytes.
    std::mt19937 random(7);
    for (int n = 0; n < 200; ++n) {
        std::string bytes(static_cast<std::size_t>(random() % 600), '\0');
        for (char& b : bytes) b = static_cast<char>(random() % 256);
        // Numbers and line ends are frequent enough to reach the later lines.
        for (std::size_t i = 0; i < bytes.size(); i += 1 + random() % 8)
            bytes[i] = "0123456789 \n\r-x."[random() % 16];
        const SettingsValues v = ReadSettings(bytes);
        // What random bytes contain is not known in advance, so the test asks only for rules that
        // hold for any value that was accepted: a ПДА above zero here, and below it a plan whose
        // length can be computed without overflow.
        if (v.pdaMs) {
            EXPECT_GT(*v.pdaMs, 0);
        }
        if (v.steps) {
            EXPECT_TRUE(IntervalPlanFits(v.steps->timeMin, v.steps->pauseMin, v.steps->num));
        }
    }
}

// ---------------------------------------------------------------- loading

struct FileCase {
    // One file and what it should do to a window: `before` prepares the fresh session, `content`
    // is then written and loaded, and `check` looks at the result. The content is a std::string,
    // so it may hold zero bytes.
    const char* name;
    std::string content;
    std::function<void(Session&)> before;
    std::function<void(Session&)> check;
};

std::string binaryFile() {
    // Seeded with a constant, so the 4096 bytes are the same on each run. Its case has no check of
    // its own; the common checks after each load are what it has to pass.
    std::mt19937 random(2026);
    std::string bytes(4096, '\0');
    for (char& b : bytes) b = static_cast<char>(random() % 256);
    return bytes;
}

TEST(LoadSettings, EachFileLoadsAsItShould) {
    // For cases that start from the window's defaults, or whose content has no particular value to
    // expect.
    const auto nothing = [](Session&) {};
    const std::vector<FileCase> cases = {
        {"short after line 11",
         join(firstLines(with(with(with(with(with(defaultLines(), 3, "20"), 5, "30"), 7, "1"), 9, "2.5"), 11, "1.5"),
                         11)),
         [](Session& s) {
             s.m().setScaleShown(false);  // the scale hidden before: the view marks stay
             s.m().chooseDreamScheme();
         },
         [](Session& s) {
             MainWindow& m = s.m();
             EXPECT_EQ(m.trainingView().parameters.pdaMs, 20000);
             EXPECT_EQ(m.trainingView().parameters.trainingLengthMs, 1800000);
             EXPECT_TRUE(m.trainingView().parameters.portionedExhale);
             EXPECT_EQ(m.trainingView().parameters.inhaleMs, 2500);
             EXPECT_EQ(m.trainingView().parameters.prepressureMs, 1500);
             // The file ends before its view, scheme and options lines. What it does not state has
             // to stay as it was, so the hidden scale and the dream scheme chosen beforehand
             // survive, and the automatic pause keeps its default of 5 minutes.
             EXPECT_FALSE(m.scaleItem.checked());
             EXPECT_FALSE(m.scalePicture.visible);
             EXPECT_TRUE(m.schemeDreamItem.checked());
             EXPECT_EQ(s.o().options().autoPauseMinutes, 5);
         }},
        {"other section names", join(with(with(with(defaultLines(), 2, "[x]"), 12, "[something else]"), 3, "20")),
         nothing, [](Session& s) { EXPECT_EQ(s.m().trainingView().parameters.pdaMs, 20000); }},
        {"octal ПДА", join(with(defaultLines(), 3, "012")), nothing,
         [](Session& s) {
             EXPECT_EQ(s.m().trainingView().parameters.pdaMs, 10000);
             EXPECT_EQ(s.m().pdaEdit.text(), "10");
         }},
        {"hexadecimal ПДА", join(with(defaultLines(), 3, "0x14")), nothing,
         [](Session& s) { EXPECT_EQ(s.m().pdaSpinner.position(), 20); }},
        {"scheme 7", join(with(defaultLines(), 15, "7")), [](Session& s) { s.m().chooseGentleScheme(); },
         [](Session& s) {
             // An unknown scheme number selects the standard scheme; it does not leave the current
             // one. The gentle scheme is chosen first so that the two outcomes can be told apart.
             EXPECT_TRUE(s.m().schemeStandardItem.checked());
             EXPECT_FALSE(s.m().schemeGentleItem.checked());
             EXPECT_EQ(s.m().colors()[kExhaleSlot], 0xFF7D7Du);
         }},
        {"scheme 3 with seven colours",
         join(with(with(with(defaultLines(), 15, "3"), 16, "010203"), 22, "0a0b0c")), nothing,
         [](Session& s) {
             // Scheme 3 means the user's own colours. The changed lines are the first and the last
             // of the seven, so their slots show that the whole list was assigned in order, and
             // the final comparison shows that it is also the list in use.
             MainWindow& m = s.m();
             EXPECT_TRUE(m.userColorsMenu.checked());
             EXPECT_FALSE(m.schemeStandardItem.checked());
             EXPECT_EQ(m.userColors()[kExhaleSlot], 0x010203u);
             EXPECT_EQ(m.userColors()[kAxesSlot], 0x0A0B0Cu);
             EXPECT_EQ(m.colors(), m.userColors());
         }},
        {"view 000", join(with(defaultLines(), 13, "000")), nothing,
         [](Session& s) {
             // With all three hidden, the stage's menu item stays enabled while those of the scale
             // and the histogram do not. Loading has to leave the menu in that state as well, not
             // just the marks and pictures.
             MainWindow& m = s.m();
             for (MenuItem* i : {&m.scaleItem, &m.stageItem, &m.histogramItem}) EXPECT_FALSE(i->checked()) << i->name();
             EXPECT_FALSE(m.scalePicture.visible);
             EXPECT_FALSE(m.stagePicture.visible);
             EXPECT_FALSE(m.histogramPicture.visible);
             EXPECT_FALSE(m.scaleItem.enabled);
             EXPECT_FALSE(m.histogramItem.enabled);
             EXPECT_TRUE(m.stageItem.enabled);
         }},
        {"unparsable ПДА shifts the later values",
         join(with(with(with(with(with(defaultLines(), 3, "abc"), 5, "30"), 7, "1"), 9, "2.5"), 11, "1.5")), nothing,
         [](Session& s) {
             // The window's side of the shift tested on the reader above: ПДА and length were not
             // read and keep their defaults, while "30", "1" and "2.5" arrive in the wrong fields
             // and go through the same rules as a user's input.
             MainWindow& m = s.m();
             EXPECT_EQ(m.trainingView().parameters.pdaMs, 12000);
             EXPECT_EQ(m.trainingView().parameters.trainingLengthMs, 720000);
             // "30" asks for portioned exhale, which ПДА 12 s refuses.
             EXPECT_FALSE(m.trainingView().parameters.portionedExhale);
             EXPECT_EQ(s.svc.callsStartingWith("message"),
                       std::vector<std::string>{"message Сообщение: Недостаточное время ПДА!\n         Увеличьте ПДА!"});
             EXPECT_EQ(m.trainingView().parameters.inhaleMs, 1000);
             EXPECT_EQ(m.trainingView().parameters.prepressureMs, 2500);
         }},
        {"header over 99 characters", join(with(with(defaultLines(), 2, "[" + std::string(120, 'x') + "]"), 3, "20")),
         nothing,
         [](Session& s) {
             // ПДА keeps its default because its value could not be read, and the "20" written for
             // it becomes the length, in minutes.
             EXPECT_EQ(s.m().trainingView().parameters.pdaMs, 12000);
             EXPECT_EQ(s.m().trainingView().parameters.trainingLengthMs, 20 * 60000);
         }},
        {"LF line ends", join(with(with(defaultLines(), 3, "20"), 26, "0"), "\n"), nothing,
         [](Session& s) {
             EXPECT_EQ(s.m().trainingView().parameters.pdaMs, 20000);
             EXPECT_FALSE(s.o().options().sounds);
         }},
        {"empty file", "", nothing,
         [](Session& s) {
             // No value is present, so the window stays at its defaults with the scale shown. The
             // checks after the loop body show that even this file becomes the current one.
             EXPECT_EQ(s.m().trainingView().parameters.pdaMs, 12000);
             EXPECT_TRUE(s.m().scaleItem.checked());
             EXPECT_TRUE(s.m().scalePicture.visible);
         }},
        {"binary file", binaryFile(), nothing, nothing},
        {"huge numbers",
         join(with(with(with(with(with(defaultLines(), 3, "99999999999"), 5, "99999999999"), 9, "1e300"), 24,
                        "99999999999 1"),
                   28, "30000 10 1 10")),
         nothing,
         [](Session& s) {
             EXPECT_EQ(s.m().trainingView().parameters.pdaMs, 12000);
             EXPECT_EQ(s.m().trainingView().parameters.trainingLengthMs, 720000);
             EXPECT_EQ(s.m().trainingView().parameters.inhaleMs, 2000);
             EXPECT_EQ(s.o().options().autoPauseMinutes, 5);
             EXPECT_FALSE(s.o().options().autoPause);
             EXPECT_FALSE(s.o().options().intervalTraining);
             EXPECT_EQ(s.o().options().sounds, true);  // line 26, still in its place
         }},
        {"zero-minute periods", join(with(with(with(defaultLines(), 5, "0"), 25, "0 1"), 28, "5 2 1 0")), nothing,
         [](Session& s) {
             EXPECT_EQ(s.m().trainingView().parameters.trainingLengthMs, 720000);
             EXPECT_FALSE(s.o().options().autoIncrease);
             EXPECT_FALSE(s.o().options().intervalTraining);
         }},
        {"option values outside their spinners are kept", join(with(with(defaultLines(), 24, "500 1"), 27, "40 1")),
         nothing,
         [](Session& s) {
             // The option and its control differ on purpose here: the option keeps the 500 minutes
             // of the file, while the spinner and its edit stop at their maximum of 100. Copying
             // the spinner back after a load would lose the file's value.
             EXPECT_EQ(s.o().options().autoPauseMinutes, 500);
             EXPECT_TRUE(s.o().options().autoPause);
             EXPECT_EQ(s.o().autoPauseSpinner.position(), 100);
             EXPECT_EQ(s.o().autoPauseEdit.text(), "100");
             EXPECT_EQ(s.o().options().delayedStartSeconds, 40);
         }},
        {"parameters outside their controls", join(with(with(with(defaultLines(), 3, "7"), 9, "9.9"), 11, "0.55")),
         [](Session& s) { s.m().inhaleBar.setPosition(30); },
         [](Session& s) {
             // 9.9 s lies beyond the bar, which stops at 30, that is 3.0 s. The parameter has to
             // be taken from the control even when the bar does not move; otherwise 9900 ms would
             // remain, which the bar cannot show.
             MainWindow& m = s.m();
             // The bar already stood at 3.0 s, so no change event ran.
             EXPECT_EQ(m.trainingView().parameters.inhaleMs, 3000);
             EXPECT_EQ(m.trainingView().parameters.prepressureMs, 0);  // 0.5 s snaps to off
             EXPECT_EQ(m.trainingView().parameters.pdaMs, 7000);
         }},
        {"ПДА and length beyond their spinners", join(with(with(defaultLines(), 3, "20000"), 5, "5000")),
         [](Session& s) {
             // Both controls are brought to their maximum first, so the load of 20000 seconds and
             // 5000 minutes moves neither. The parameters still have to become what the controls
             // show: 14,400,000 ms and 1440 minutes.
             s.m().pdaSpinner.setPosition(14400);
             s.m().stepPda(SpinArrow::up);
             s.m().trainingLengthSpinner.setPosition(1440);
             s.m().stepTrainingLength(SpinArrow::up);
         },
         [](Session& s) {
             EXPECT_EQ(s.m().trainingView().parameters.pdaMs, 14400000);
             EXPECT_EQ(s.m().trainingView().parameters.trainingLengthMs, 1440 * 60000);
         }},
        {"lines ended by CR alone", join(with(with(defaultLines(), 3, "20"), 28, "6 2 1 4"), "\r"), nothing,
         [](Session& s) {
             EXPECT_EQ(s.m().trainingView().parameters.pdaMs, 20000);
             EXPECT_EQ(s.m().pdaEdit.text(), "20");
             EXPECT_TRUE(s.o().options().intervalTraining);
             EXPECT_EQ(s.o().options().cycles, 4);
         }},
        {"ПДА below 7 s", join(with(defaultLines(), 3, "3")), nothing,
         [](Session& s) {
             // The 3 s in the file are readable, but the control begins at 7, and the parameter
             // and the edit follow the control.
             EXPECT_EQ(s.m().trainingView().parameters.pdaMs, 7000);
             EXPECT_EQ(s.m().pdaEdit.text(), "7");
         }},
        {"interval training on", join(with(with(defaultLines(), 3, "14"), 28, "5 2 1 3")), nothing,
         [](Session& s) {
             // 1,148,000 ms is 82 times the ПДА of 14 s and no whole number of minutes. The
             // spinner shows the 19 whole minutes in it and is disabled, as the plan now sets the
             // length.
             EXPECT_TRUE(s.o().options().intervalTraining);
             EXPECT_TRUE(s.o().intervalTrainingBox.checked());
             EXPECT_EQ(s.m().trainingView().parameters.trainingLengthMs, 1148000);
             EXPECT_EQ(s.m().trainingLengthSpinner.position(), 19);
             EXPECT_FALSE(s.m().trainingLengthSpinner.enabled);
         }},
    };

    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, so that nothing loaded by one file can satisfy the checks of
        // the next.
        Session s;
        c.before(s);
        // A folder other than the session's own, so the check of userFolder() below fails if the
        // load does not move it.
        const auto folder = s.dir.path / "files";
        fs::create_directories(folder);
        const auto path = folder / "case.pda";
        writeBytes(path, c.content);
        s.m().loadSettings(path.string());
        c.check(s);
        // Runs for all the cases, the binary one included: no content may leave a parameter that
        // differs from its control or a segment of negative length.
        ExpectParametersFollowControls(s.m());
        // Whatever the content, the file is established.
        EXPECT_TRUE(s.m().settingsFileCurrent());
        EXPECT_EQ(s.m().settingsPath(), path.string());
        EXPECT_EQ(s.m().caption, "Vendaro - case.pda");
        EXPECT_EQ(s.m().userFolder(), folder.string() + "/");
    }
}

TEST(LoadSettings, WhatIsSavedLoadsBackInAnotherWindow) {
    Session a;
    MainWindow& m = a.m();
    // Setting the position and then calling the step handler stands for one click on the arrow.
    // The handler takes over the position it finds and does not add to it, so the result is 16 s,
    // not 17. ПДА is raised before portioned exhale is ticked, because the default of 12 s would
    // refuse that.
    m.pdaSpinner.setPosition(16);
    m.stepPda(SpinArrow::up);
    m.portionedExhaleBox.setChecked(true);
    m.inhaleBar.setPosition(13);
    m.prepressureBar.setPosition(0);
    m.setHistogramShown(false);
    // The answer has to be queued before the dialog is asked for. Picking a colour also switches
    // to the user's own colours, which the second window has to show after loading.
    a.svc.colorAnswers.push_back(0x123456);
    m.pickInhaleColor();
    a.o().autoIncreaseBox.setChecked(true);
    const auto path = a.dir.path / "round.pda";
    m.saveSettings(path.string());

    Session b;
    b.m().loadSettings(path.string());
    EXPECT_EQ(b.m().trainingView().parameters.pdaMs, 16000);
    EXPECT_TRUE(b.m().trainingView().parameters.portionedExhale);
    EXPECT_EQ(b.m().trainingView().parameters.inhaleMs, 1300);
    EXPECT_EQ(b.m().trainingView().parameters.prepressureMs, 0);
    EXPECT_FALSE(b.m().histogramItem.checked());
    EXPECT_TRUE(b.m().userColorsMenu.checked());
    EXPECT_EQ(b.m().colors()[kInhaleSlot], 0x123456u);
    EXPECT_TRUE(b.o().options().autoIncrease);
    const auto again = b.dir.path / "again.pda";
    b.m().saveSettings(again.string());
    // The second window saves what it loaded, and the bytes must match the first file. This covers
    // values without a check of their own above: one lost on the way would be saved differently.
    EXPECT_EQ(readBytes(again), readBytes(path));
}

TEST(LoadSettings, AFileThatCannotBeReadChangesNothing) {
    Session s;
    // Three ways to fail: no path at all, a file that does not exist, and a folder in place of a
    // file.
    for (const std::string& path : {std::string(), s.dir.dir() + "missing.pda", s.dir.dir()}) {
        s.m().loadSettings(path);
        // Nothing of the path may stick after a failure: no current file, no name in the caption,
        // no stored path. A later Save would otherwise go to a file that was not loaded.
        EXPECT_FALSE(s.m().settingsFileCurrent()) << path;
        EXPECT_EQ(s.m().caption, "Vendaro");
        EXPECT_EQ(s.m().settingsPath(), "");
    }
    EXPECT_EQ(s.svc.callsStartingWith("message"),
              std::vector<std::string>(3, "message Ошибка: Не могу открыть файл на чтение!"));
    // A failed load shows its message but leaves no entry in the program log; the entry belongs to
    // files that could be read.
    EXPECT_EQ(s.programLog().size(), 2u) << "only the start-up lines";
}

TEST(LoadSettings, TheProgramLogNamesTheFileAndTheDiaryMovesOnlyAtTheEnd) {
    Session s;
    MainWindow& m = s.m();
    const auto folder = s.dir.path / "anna";
    fs::create_directories(folder);
    writeBytes(folder / "anna.pda", join(with(defaultLines(), 9, "2.5")));
    // A training has to be running for a changed parameter to be recorded. After 2000 ms its clock
    // stands at 10:00:02, the time expected in the lines below.
    m.startOrResume();
    s.run(2000);
    m.loadSettings((folder / "anna.pda").string());
    const auto log = s.programLog();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "10:00:02 Загрузка файла");
    EXPECT_EQ(log.back(), "         " + (folder / "anna.pda").string());
    // The correction made while loading is written where the diary was.
    const auto diary = s.diary();
    EXPECT_EQ(
        std::vector<std::string>(diary.end() - 2, diary.end()),
        (std::vector<std::string>{"10:00:02 Корректировка продолжительности вдоха", "         Вдох = 2.5"}));
    m.endTraining();
    // The new folder takes effect after the load, so the end of this training is the first line in
    // the diary there, without a date line before it.
    EXPECT_EQ(test::readJournal(folder / "pda.log").front(), "10:00:02 Окончание тренировки");
}

// A file loaded during a training changes the breath act the diary states:
// every parameter it changes is recorded as its control's own change would
// be, and one it leaves as it was is not.
TEST(LoadSettings, DuringATrainingEveryParameterItChangesIsInTheDiary) {
    const struct {
        // `lines` holds line numbers, counted from 1, with their new values; `recorded` is what
        // the load adds to the diary, two entries for each changed parameter in the order ПДА,
        // length, inhale. The last case replaces nothing, so the file equals the values in force
        // and the diary must not grow.
        const char* what;
        std::vector<std::pair<std::size_t, const char*>> lines;
        std::vector<std::string> recorded;
    } cases[] = {
        {"ПДА, length and inhale",
         {{3, "20"}, {5, "3"}, {9, "2.5"}},
         {"10:00:02 Корректировка ПДА", "         ПДА = 20", "10:00:02 Корректировка времени тренировки",
          "         Время тренировки = 3 мин", "10:00:02 Корректировка продолжительности вдоха",
          "         Вдох = 2.5"}},
        {"the length alone",
         {{5, "30"}},
         {"10:00:02 Корректировка времени тренировки", "         Время тренировки = 30 мин"}},
        {"the values in force", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Session s;
        MainWindow& m = s.m();
        std::vector<std::string> file = defaultLines();
        for (const auto& [index, value] : c.lines) file = with(file, index, value);
        writeBytes(s.dir.path / "a.pda", join(file));
        m.startOrResume();
        s.run(2000);
        // The diary already holds the start of the training. Its length before the load marks
        // where the comparison begins, so just the added lines are compared.
        const std::size_t before = s.diary().size();
        m.loadSettings((s.dir.path / "a.pda").string());
        const auto diary = s.diary();
        EXPECT_EQ(std::vector<std::string>(diary.begin() + static_cast<std::ptrdiff_t>(before), diary.end()),
                  c.recorded);
    }
}

// ---------------------------------------------------------------- saving

TEST(SaveSettings, AFailedSaveLeavesTheOldFileAndShowsTheMessage) {
    Session s;
    MainWindow& m = s.m();
    const auto good = s.dir.path / "good.pda";
    m.saveSettings(good.string());
    const std::string before = readBytes(good);
    // ПДА is changed after the good save, so the failing saves would write other bytes than those
    // in good.pda. Equal content at the end therefore means the file was not touched.
    m.pdaSpinner.setPosition(30);
    m.stepPda(SpinArrow::up);

    const auto target = s.dir.path / "adir.pda";
    // A folder with something in it stands where the file should go, so the new file cannot take
    // that name. The other two paths fail through a missing folder and through having no name.
    fs::create_directories(target / "inside");
    for (const std::string& path :
         {(s.dir.path / "no such folder" / "x.pda").string(), target.string(), std::string()}) {
        SCOPED_TRACE(path);
        // Calls pile up in the service, so they are cleared for each path; exactly one message has
        // to come from each attempt.
        s.svc.calls.clear();
        m.saveSettings(path);
        EXPECT_EQ(s.svc.callsStartingWith("message"),
                  std::vector<std::string>{"message Ошибка: Не могу открыть файл на запись!"});
        // The folder still is that of the last successful save. Moving it on a failure would send
        // the diary to a place that may not exist.
        EXPECT_EQ(m.userFolder(), s.dir.dir());
    }
    EXPECT_EQ(readBytes(good), before);
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    // No temporary file is left behind.
    std::size_t entries = 0;
    // Counts everything in the folder, so a leftover under any name is noticed, whatever a
    // temporary file is called.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(s.dir.path)) ++entries;
    EXPECT_EQ(entries, 3u) << "Vendaro.log, good.pda, adir.pda";
}

TEST(SaveSettings, ReplacingAFileKeepsItsPermissionsAndLeavesNoTemporaryFile) {
    test::TempDir dir;
    const auto path = dir.path / "s.pda";
    writeBytes(path, "old content that is longer than the new one, to show the file is replaced whole\n");
    // Read and write for the owner and read for the group differ from what a new file gets under
    // the common umask of 022. The replacing file therefore has to take over the rights of the old
    // one to pass.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    AtomicFile f;
    // `open` prepares the write and `commit` puts the content in place. As the old content is
    // longer than "new", writing over it without shortening the file would leave a tail.
    ASSERT_TRUE(f.open(path.string()));
    ASSERT_TRUE(f.commit("new"));
    EXPECT_EQ(readBytes(path), "new");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

TEST(SaveSettings, AFileWithTheLongestNameTheFileSystemTakesIsWrittenToo) {
    // The limit counts bytes, not letters: "a" and 125 letters of two bytes make 251, and ".pda"
    // brings it to 255. The single "a" is there because 251 is odd.
    std::string cyrillic = "a";
    for (int i = 0; i < 125; ++i) cyrillic += "ж";
    for (const std::string& name : {std::string(251, 'x') + ".pda", cyrillic + ".pda"}) {
        ASSERT_EQ(name.size(), 255u);
        test::TempDir dir;
        AtomicFile f;
        // A temporary name made by adding a suffix to the target's would be longer than the file
        // system takes, so `open` has to succeed without one.
        ASSERT_TRUE(f.open((dir.path / name).string()));
        ASSERT_TRUE(f.commit("new"));
        EXPECT_EQ(readBytes(dir.path / name), "new");
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
    }
    // And the longest path: 4095 bytes with its folders.
    test::TempDir dir;
    fs::path deep = dir.path;
    // Folders of at most 200 bytes, leaving 99 to 250 bytes for the name.
    for (std::size_t room = 4095 - deep.string().size(); room > 250; room = 4095 - deep.string().size())
        deep /= std::string(std::min<std::size_t>(200, room - 100), 'd');
    fs::create_directories(deep);
    // Takes off one byte for the separator and four for ".pda". With 99 bytes left that makes 94
    // letters, and the whole path comes to 4095, one below the usual Linux limit of 4096, which
    // counts the closing zero.
    const fs::path path = deep / (std::string(4095 - deep.string().size() - 1 - 4, 'x') + ".pda");
    ASSERT_EQ(path.string().size(), 4095u);
    AtomicFile f;
    ASSERT_TRUE(f.open(path.string()));
    ASSERT_TRUE(f.commit("new"));
    EXPECT_EQ(readBytes(path), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(deep), fs::directory_iterator()), 1);
}

TEST(SaveSettings, AWriteThatFailsAfterOpeningKeepsTheTargetAndRemovesTheTemporaryFile) {
    test::TempDir dir;
    const auto path = dir.path / "s.pda";
    AtomicFile f;
    ASSERT_TRUE(f.open(path.string()));
    // Something takes the name meanwhile; the rename over it fails.
    fs::create_directories(path / "kept");
    // The failure shows up only at this step, as `open` had succeeded. `commit` must report it,
    // leave what now stands at the path alone, and remove its own temporary file while the object
    // still exists, as the count of one entry shows.
    EXPECT_FALSE(f.commit("new"));
    EXPECT_TRUE(fs::is_directory(path / "kept"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
    // An uncommitted file is discarded with its object.
    {
        // The inner scope ends the object's life without a commit. Its destructor has to clear up,
        // and the target name must not appear, since `open` alone creates nothing under it.
        AtomicFile g;
        ASSERT_TRUE(g.open((dir.path / "t.pda").string()));
    }
    EXPECT_FALSE(fs::exists(dir.path / "t.pda"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

TEST(SaveSettings, TheProgramLogAndTheDiaryFollowTheSavedFile) {
    Session s;
    MainWindow& m = s.m();
    const auto folder = s.dir.path / "other";
    fs::create_directories(folder);
    // Saving into another folder moves the diary at once, while the entries for the start and the
    // save are still found in the session's program log.
    m.saveSettings((folder / "x.pda").string());
    EXPECT_EQ(s.programLog(),
              (std::vector<std::string>{"******************** 14.12.2026 ********************",
                                        "10:00:00 Загрузка программы", "10:00:00 Сохранение файла",
                                        "         " + (folder / "x.pda").string()}));
    m.startOrResume();
    EXPECT_TRUE(s.diary().empty());
    // Index 1, because a line comes before the start of the training when a diary begins with it.
    // The session's own folder gets no diary at all.
    EXPECT_EQ(test::readJournal(folder / "pda.log").at(1), "10:00:00 Начало тренировки");
}

// ---------------------------------------------------------------- File menu

TEST(FileMenu, SaveAsksForANameUntilAFileIsEstablished) {
    KeepWorkingFolder keep;
    Session s;
    MainWindow& m = s.m();
    const auto folder = s.dir.path / "sub";
    fs::create_directories(folder);
    // The dialogs take these answers in order, one for each time a name is asked for, so the
    // second Save must reach b.pda.
    s.svc.fileAnswers = {(folder / "a.pda").string(), (folder / "b.pda").string()};
    m.saveItem.onClick();
    EXPECT_EQ(s.svc.callsStartingWith("save dialog").size(), 1u);
    EXPECT_TRUE(fs::exists(folder / "a.pda"));
    EXPECT_EQ(m.caption, "Vendaro - a.pda");
    EXPECT_EQ(m.settingsPath(), (folder / "a.pda").string());
    EXPECT_FALSE(m.settingsFileCurrent()) << "Save As establishes no file";
    EXPECT_TRUE(fs::equivalent(fs::current_path(), folder)) << "the working folder follows the chosen file";
    m.inhaleBar.setPosition(25);
    EXPECT_EQ(m.caption, "Vendaro - a.pda") << "no modified marker without an established file";

    // The path of a.pda is known by now, but a known path is not enough: without an established
    // file, Save has to open the dialog once more.
    m.saveItem.onClick();  // asks again
    EXPECT_EQ(s.svc.callsStartingWith("save dialog").size(), 2u);
    EXPECT_EQ(m.settingsPath(), (folder / "b.pda").string());

    // Once a file is read, Save writes to it without asking.
    m.loadSettings((folder / "a.pda").string());
    m.inhaleBar.setPosition(26);
    EXPECT_EQ(m.caption, "Vendaro - a.pda*");
    m.saveItem.onClick();
    EXPECT_EQ(s.svc.callsStartingWith("save dialog").size(), 2u);
    EXPECT_EQ(m.caption, "Vendaro - a.pda");
    // Reads the file back to show that the change went into a.pda: 26 tenths are 2600 ms.
    EXPECT_EQ(ReadSettings(readBytes(folder / "a.pda")).inhaleMs, 2600);
}

TEST(FileMenu, SaveSetsFlagAndCaptionEvenWhenWritingFails) {
    Session s;
    MainWindow& m = s.m();
    // Makes a file current without reading it. Its folder does not exist, so the save that follows
    // is bound to fail.
    m.establishSettingsFile(s.dir.dir() + "gone/x.pda");
    // Set by hand to look like a changed file, so the removal of the asterisk can be seen.
    m.caption = "Vendaro - x.pda*";
    m.saveSettingsFile();
    EXPECT_EQ(s.svc.callsStartingWith("message"),
              std::vector<std::string>{"message Ошибка: Не могу открыть файл на запись!"});
    // The asterisk goes even though nothing was written; the message is what tells the user of the
    // failure.
    EXPECT_EQ(m.caption, "Vendaro - x.pda");
    EXPECT_TRUE(m.settingsFileCurrent());

    s.svc.fileAnswers = {s.dir.dir() + "gone/y.pda"};
    // Save As behaves alike: the chosen name becomes the path and the caption although the folder
    // is missing.
    m.saveSettingsAs();
    EXPECT_EQ(m.settingsPath(), s.dir.dir() + "gone/y.pda");
    EXPECT_EQ(m.caption, "Vendaro - y.pda");
}

TEST(FileMenu, OpenLoadsTheChosenFileAndCancelDoesNothing) {
    KeepWorkingFolder keep;
    Session s;
    MainWindow& m = s.m();
    const auto folder = s.dir.path / "files";
    fs::create_directories(folder);
    writeBytes(folder / "f.pda", join(with(defaultLines(), 3, "25")));
    // No answer is queued yet, which the dialog service treats as a cancel. Settings and caption
    // must stay as they were.
    m.openItem.onClick();  // cancelled
    EXPECT_EQ(m.trainingView().parameters.pdaMs, 12000);
    EXPECT_EQ(m.caption, "Vendaro");
    s.svc.fileAnswers = {(folder / "f.pda").string()};
    m.openItem.onClick();
    // The cancelled dialog counts as well, so two calls show that both clicks really asked for a
    // file.
    EXPECT_EQ(s.svc.callsStartingWith("open dialog").size(), 2u);
    EXPECT_EQ(m.trainingView().parameters.pdaMs, 25000);
    EXPECT_EQ(m.caption, "Vendaro - f.pda");
    // Opening moves the process's working folder to that of the chosen file, as saving does, which
    // is why this test restores it at the end.
    EXPECT_TRUE(fs::equivalent(fs::current_path(), folder));
}

}  // namespace
}  // namespace vendaro

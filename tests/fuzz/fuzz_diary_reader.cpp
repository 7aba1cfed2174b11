// A diary is whatever bytes lie in "pda.log": written by the program, edited
// by hand, cut short, or not text at all. Whatever they are, every training
// read is sane; a closing rule between two pieces keeps each piece's
// trainings as they read alone, so garbage before or after a diary costs none
// of its trainings; line ends and blanks do not change what is read; the
// progress and the table made of it add up; the text shown is valid UTF-8.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "store/diary_csv.h"
#include "store/diary_progress.h"
#include "store/diary_reader.h"

namespace {

using namespace vendaro;
using std::chrono::sys_days;

constexpr std::int64_t kMostActualSeconds = std::int64_t{999'999} * 3600 + 59 * 60 + 59;

void CheckTime(const DiaryTime& t, const DiaryTime& start) {
    if (t.date) FUZZ_CHECK(t.date->ok());
    if (t.timeOfDay) FUZZ_CHECK(t.timeOfDay->count() >= 0 && t.timeOfDay->count() < 86'400);
    // Later moments are dated from the start's day on, when it is known.
    FUZZ_CHECK(t.date.has_value() == start.date.has_value());
    if (t.date && start.date) FUZZ_CHECK(sys_days{*t.date} >= sys_days{*start.date});
}

void CheckParameters(const DiaryParameters& p) {
    for (const auto& v : {p.pdaS, p.inhaleMs, p.prepressureMs, p.autoIncreaseMin, p.autoPauseMinutes,
                          p.withTrainerMin, p.withoutTrainerMin, p.cycles, p.lengthMin})
        if (v) FUZZ_CHECK(*v >= 0);
    // Minutes come only with the option on.
    if (p.autoIncreaseMin) FUZZ_CHECK(p.autoIncrease == true);
    if (p.autoPauseMinutes) FUZZ_CHECK(p.autoPause == true);
}

void CheckSane(const std::vector<DiaryTraining>& trainings) {
    for (const DiaryTraining& t : trainings) {
        CheckTime(t.start, t.start);
        CheckParameters(t.parameters);
        std::optional<int> highest = t.parameters.pdaS;
        for (const DiaryPauseEvent& e : t.pauses) CheckTime(e.at, t.start);
        for (const DiaryCorrection& c : t.corrections) {
            CheckTime(c.at, t.start);
            CheckParameters(c.values);
            if (c.values.pdaS && (!highest || *c.values.pdaS > *highest)) highest = c.values.pdaS;
        }
        FUZZ_CHECK(t.highestPdaS == highest);
        if (t.finished) {
            CheckTime(t.end, t.start);
        } else {
            FUZZ_CHECK(t.end == DiaryTime{});
            FUZZ_CHECK(!t.actualSeconds);
        }
        if (t.actualSeconds) FUZZ_CHECK(*t.actualSeconds >= 0 && *t.actualSeconds <= kMostActualSeconds);
    }
}

void CheckProgress(const std::vector<DiaryTraining>& trainings) {
    std::chrono::year_month_day today{std::chrono::year{2026}, std::chrono::month{12}, std::chrono::day{14}};
    if (!trainings.empty() && trainings.back().start.date) today = *trainings.back().start.date;
    for (const ProgressRange range : {ProgressRange::week, ProgressRange::year, ProgressRange::all}) {
        const DiaryProgress p = Progress(trainings, range, today);
        FUZZ_CHECK(sys_days{p.firstDay} <= sys_days{today} && sys_days{today} <= sys_days{p.lastDay});
        FUZZ_CHECK(p.days.size() ==
                   static_cast<std::size_t>((sys_days{p.lastDay} - sys_days{p.firstDay}).count() + 1));
        if (range != ProgressRange::all)
            FUZZ_CHECK(p.days.size() == static_cast<std::size_t>(RangeDays(range)));
        int count = 0;
        std::int64_t seconds = 0;
        for (const ProgressDay& d : p.days) {
            count += d.trainings;
            seconds += d.seconds;
        }
        FUZZ_CHECK(count == p.totals.trainings);
        FUZZ_CHECK(static_cast<std::size_t>(count) == p.points.size());
        FUZZ_CHECK(seconds == p.totals.totalSeconds);
        FUZZ_CHECK(p.totals.longestSeconds <= p.totals.totalSeconds);
        FUZZ_CHECK(p.totals.currentStreakDays <= p.totals.longestStreakDays);
        FUZZ_CHECK(static_cast<std::size_t>(p.totals.longestStreakDays) <= p.days.size());
    }
}

void CheckText(std::string_view bytes) {
    const std::string text = DiaryText(bytes);
    std::size_t lineEnds = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
            ++lineEnds;
    }
    std::size_t feeds = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = fuzz::DecodeUtf8(text, i);
        FUZZ_CHECK(c.has_value());
        FUZZ_CHECK(c->value != '\r');
        feeds += c->value == '\n';
        i += c->length;
    }
    FUZZ_CHECK(feeds == lineEnds);
}

std::string Without(std::string_view s, std::string_view drop) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s.substr(i, drop.size()) == drop) {
            i += drop.size() - 1;
            continue;
        }
        out += s[i];
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::AsText(data, size);
    const std::vector<DiaryTraining> all = ReadDiary(bytes);
    CheckSane(all);
    CheckText(bytes);
    CheckProgress(all);

    // A closing rule between two pieces: each reads as it does alone.
    const std::size_t cut = size == 0 ? 0 : data[0] * size / 256;
    const std::string_view before = bytes.substr(0, cut), after = bytes.substr(cut);
    std::vector<DiaryTraining> pieces = ReadDiary(before);
    const std::vector<DiaryTraining> second = ReadDiary(after);
    pieces.insert(pieces.end(), second.begin(), second.end());
    const std::string joined = std::string(before) +
                               "\r\n****************************************************\r\n" +
                               std::string(after);
    FUZZ_CHECK(ReadDiary(joined) == pieces);

    // Line ends and blanks are the hand's, not the reader's.
    std::string lf(bytes);
    for (std::size_t p = lf.find("\r\n"); p != std::string::npos; p = lf.find("\r\n", p)) lf.erase(p, 1);
    FUZZ_CHECK(ReadDiary(lf) == all);
    FUZZ_CHECK(ReadDiary(Without(bytes, " ")) == all);

    // The table has its header and a line for each training.
    const std::string csv = DiaryCsv(all);
    std::size_t rows = 0;
    for (const char c : csv) rows += c == '\n';
    FUZZ_CHECK(rows == all.size() + 1);
    return 0;
}

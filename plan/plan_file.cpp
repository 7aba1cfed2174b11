#include "plan/plan_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <functional>
#include <map>
#include <span>
#include <vector>

#include "plan/texts.h"
#include "store/journal.h"
#include "store/settings_file.h"

namespace vendaro {

namespace {

constexpr int kPlanVersion = 1;
constexpr int kTenthMs = 100;
constexpr const char* kHeader =
    "# План тренировок Vendaro. Каждая строка: имя = значение; строки с # не читаются.\n";

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        const std::size_t from = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > from) words.push_back(s.substr(from, i - from));
    }
    return words;
}

// A decimal number of digits only, within [least, most].
std::optional<int> Number(std::string_view s, int least, int most) {
    if (s.empty() || s.size() > 9) return std::nullopt;
    int value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < least || value > most) return std::nullopt;
    return value;
}

std::optional<bool> Flag(std::string_view s) {
    if (s == "0") return false;
    if (s == "1") return true;
    return std::nullopt;
}

// Seconds with at most one decimal, as milliseconds.
std::optional<int> Tenths(std::string_view s) {
    const std::size_t point = s.find('.');
    const auto whole = Number(s.substr(0, point), 0, 99);
    if (!whole) return std::nullopt;
    if (point == std::string_view::npos) return *whole * 1000;
    const auto tenth = s.size() == point + 2 ? Number(s.substr(point + 1), 0, 9) : std::nullopt;
    if (!tenth) return std::nullopt;
    return *whole * 1000 + *tenth * kTenthMs;
}

std::optional<std::chrono::year_month_day> Date(std::string_view s) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
    const auto y = Number(s.substr(0, 4), 1000, 9999);
    const auto m = Number(s.substr(5, 2), 1, 12);
    const auto d = Number(s.substr(8, 2), 1, 31);
    if (!y || !m || !d) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{*y},
                                           std::chrono::month{static_cast<unsigned>(*m)},
                                           std::chrono::day{static_cast<unsigned>(*d)}};
    if (!date.ok()) return std::nullopt;
    return date;
}

bool IsUtf8(std::string_view s) {
    std::size_t i = 0;
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    while (i < s.size()) {
        const unsigned char lead = at(i);
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (lead < 0x80)
            length = 1;
        else if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (i + length > s.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char b = at(i + k);
            if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF)) return false;
        }
        i += length;
    }
    return true;
}

std::string DateText(std::chrono::year_month_day d) {
    return format("%04d-%02u-%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                  static_cast<unsigned>(d.day()));
}

// The words of a value not yet read.
using WordsLeft = std::span<const std::string_view>;

std::optional<std::string_view> NextWord(WordsLeft& words) {
    if (words.empty()) return std::nullopt;
    const std::string_view word = words.front();
    words = words.subspan(1);
    return word;
}

// The kinds of value a name's value is made of. Each reads its words off the
// front of those left, giving nothing for words it does not take, and writes
// its value as the reader takes it.
struct Count {
    int least;
    int most;
    constexpr Count(int least_, int most_) : least(least_), most(most_) {}
    constexpr explicit Count(OptionRange range) : Count(range.least, range.most) {}
    std::optional<int> read(WordsLeft& words) const {
        const auto word = NextWord(words);
        return word ? Number(*word, least, most) : std::nullopt;
    }
    std::string write(int n) const { return std::to_string(n); }
};

struct OnOff {
    std::optional<bool> read(WordsLeft& words) const {
        const auto word = NextWord(words);
        return word ? Flag(*word) : std::nullopt;
    }
    std::string write(bool on) const { return on ? "1" : "0"; }
};

// Seconds with one decimal, in milliseconds within [leastMs, mostMs], or 0
// where that means off.
struct Seconds {
    int leastMs;
    int mostMs;
    bool offAtZero = false;
    std::optional<int> read(WordsLeft& words) const {
        const auto word = NextWord(words);
        const auto ms = word ? Tenths(*word) : std::nullopt;
        if (!ms || (offAtZero && *ms == 0)) return ms;
        if (*ms < leastMs || *ms > mostMs) return std::nullopt;
        return ms;
    }
    std::string write(int ms) const { return Fixed1(ms); }
};

struct Day {
    std::optional<std::chrono::year_month_day> read(WordsLeft& words) const {
        const auto word = NextWord(words);
        return word ? Date(*word) : std::nullopt;
    }
    std::string write(std::chrono::year_month_day day) const { return DateText(day); }
};

struct StepRuleWord {
    std::optional<StepRule> read(WordsLeft& words) const {
        const auto word = NextWord(words);
        if (word == "training") return StepRule::wholeTraining;
        if (word == "days") return StepRule::trainingDays;
        return std::nullopt;
    }
    std::string write(StepRule rule) const { return rule == StepRule::wholeTraining ? "training" : "days"; }
};

// The days of the week, Monday first, as one word of a digit each.
struct WeekdayDigits {
    using Weekdays = std::array<bool, kDaysPerWeek>;
    std::optional<Weekdays> read(WordsLeft& words) const {
        const auto word = NextWord(words);
        if (!word || word->size() != static_cast<std::size_t>(kDaysPerWeek)) return std::nullopt;
        Weekdays days{};
        for (int i = 0; i < kDaysPerWeek; ++i) {
            const auto on = Flag(word->substr(i, 1));
            if (!on) return std::nullopt;
            days[i] = *on;
        }
        return days;
    }
    std::string write(const Weekdays& days) const {
        std::string digits;
        for (bool on : days) digits += on ? '1' : '0';
        return digits;
    }
};

// The hours of the day's trainings: every word left, one to the most a day.
struct Hours {
    std::optional<std::vector<int>> read(WordsLeft& words) const {
        if (words.empty() || words.size() > static_cast<std::size_t>(kMostTrainingsPerDay))
            return std::nullopt;
        std::vector<int> hours;
        while (!words.empty()) {
            const auto hour = Count{0, 23}.read(words);
            if (!hour) return std::nullopt;
            hours.push_back(*hour);
        }
        return hours;
    }
    std::string write(const std::vector<int>& hours) const {
        std::string text;
        for (int h : hours) text += (text.empty() ? "" : " ") + std::to_string(h);
        return text;
    }
};

// A part of a value that is one member of the plan, of one kind.
template <class T, class Kind>
struct MemberPart {
    T TrainingPlan::*member;
    Kind kind;
    bool read(WordsLeft& words, TrainingPlan& plan) const {
        auto value = kind.read(words);
        if (value) plan.*member = std::move(*value);
        return value.has_value();
    }
    std::string write(const TrainingPlan& plan) const { return kind.write(plan.*member); }
};

template <class T, class Kind>
MemberPart<T, Kind> Member(T TrainingPlan::*member, Kind kind) {
    return {member, kind};
}

constexpr int kAnyVersion = 1'000'000;

// The file's version, no member of the plan: written as this program's, read
// to be refused when it is no version; a newer one is refused before any line
// is read.
struct VersionPart {
    bool read(WordsLeft& words, TrainingPlan&) const {
        return Count{1, kPlanVersion}.read(words).has_value();
    }
    std::string write(const TrainingPlan&) const { return std::to_string(kPlanVersion); }
};

// One name of the file and its value: how the value's words are read onto a
// plan (false when they are not taken, and the line is then refused as a bad
// value) and how the value is written from a plan. Its default is what
// TrainingPlan{} holds: the reader reads onto a TrainingPlan{}, so a name the
// file leaves out (a file of an older version lacks the names added since)
// keeps it.
struct PlanField {
    std::string_view name;
    std::function<bool(WordsLeft, TrainingPlan&)> read;
    std::function<std::string(const TrainingPlan&)> write;
};

// A name whose value is its parts' words in order, a space between them.
template <class... Parts>
PlanField Field(std::string_view name, Parts... parts) {
    return {name,
            [=](WordsLeft words, TrainingPlan& plan) {
                return (parts.read(words, plan) && ...) && words.empty();
            },
            [=](const TrainingPlan& plan) {
                std::string value;
                bool first = true;
                ((value += (first ? "" : " ") + parts.write(plan), first = false), ...);
                return value;
            }};
}

// Every name of the file, in the order the writer writes them: a new name is
// one row here.
const std::vector<PlanField>& Fields() {
    using P = TrainingPlan;
    using L = PlanLimits;
    static const std::vector<PlanField> fields{
        Field("version", VersionPart{}),
        Field("began", Member(&P::began, Day{})),
        Field("start_pda", Member(&P::startPdaS, Count{kShortestPdaS, kLongestPdaS})),
        Field("goal_pda", Member(&P::goalPdaS, Count{kShortestPdaS, kLongestPdaS})),
        Field("step", Member(&P::stepS, Count{1, kLongestStepS})),
        Field("step_rule", Member(&P::stepRule, StepRuleWord{})),
        Field("days_per_step", Member(&P::daysPerStep, Count{1, kMostDaysPerStep})),
        Field("hours", Member(&P::hours, Hours{})),
        Field("weekdays", Member(&P::weekdays, WeekdayDigits{})),
        Field("length", Member(&P::lengthMinutes, Count{kShortestTrainingMinutes, kLongestTrainingMinutes})),
        Field("inhale",
              Member(&P::inhaleMs, Seconds{.leastMs = L::leastInhaleMs, .mostMs = L::mostInhaleMs})),
        Field("prepressure", Member(&P::prepressureMs, Seconds{.leastMs = L::leastPrepressureMs,
                                                               .mostMs = L::mostPrepressureMs,
                                                               .offAtZero = true})),
        Field("portioned_exhale", Member(&P::portionedExhale, OnOff{})),
        Field("delayed_start", Member(&P::delayedStart, OnOff{}),
              Member(&P::delayedStartSeconds, Count{kDelayedStartSecondsRange})),
        Field("auto_pause", Member(&P::autoPause, OnOff{}),
              Member(&P::autoPauseMinutes, Count{kAutoPauseMinutesRange})),
        Field("auto_increase", Member(&P::autoIncrease, OnOff{}),
              Member(&P::autoIncreaseMinutes, Count{kAutoIncreaseMinutesRange})),
        Field("interval", Member(&P::intervalTraining, OnOff{}),
              Member(&P::withTrainerMinutes, Count{kWithTrainerMinutesRange}),
              Member(&P::withoutTrainerMinutes, Count{kWithoutTrainerMinutesRange}),
              Member(&P::cycles, Count{kCyclesRange})),
        Field("reminders", Member(&P::reminders, OnOff{})),
    };
    return fields;
}

// A piece of a line for a message: not so long that it drowns the message.
std::string Quoted(std::string_view line) {
    constexpr std::size_t kShown = 40;
    if (line.size() <= kShown) return std::string(line);
    std::size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    return std::string(line.substr(0, cut)) + "…";
}

PlanReading Refused(PlanProblem::Kind kind, int line = 0, std::string_view quote = {}) {
    PlanProblem problem{kind, line, quote.empty() ? std::string() : Quoted(quote)};
    return PlanReading{std::nullopt, std::move(problem)};
}

struct Line {
    int number;
    std::string_view name;
    std::string_view value;
};

// The version a "version" line gives, when it is a number.
std::optional<int> VersionOf(const std::vector<Line>& lines) {
    for (const Line& l : lines) {
        const std::vector<std::string_view> w = Words(l.value);
        if (l.name == "version" && w.size() == 1) return Number(w[0], 0, kAnyVersion);
    }
    return std::nullopt;
}

// The plan's values that must agree with each other, each refused at the
// line that set it (or the one that set the other, when it was left out).
std::optional<PlanReading> Disagreement(const TrainingPlan& plan,
                                        const std::map<std::string_view, Line>& seen) {
    const auto lineOf = [&](std::string_view name) { return seen.count(name) ? seen.at(name).number : 0; };
    if (plan.goalPdaS < plan.startPdaS) {
        const int line = seen.count("goal_pda") ? lineOf("goal_pda") : lineOf("start_pda");
        PlanReading refused = Refused(PlanProblem::Kind::goalBelowStart, line);
        refused.problem.goalS = plan.goalPdaS;
        refused.problem.startS = plan.startPdaS;
        return refused;
    }
    if (std::adjacent_find(plan.hours.begin(), plan.hours.end(), [](int a, int b) { return a >= b; }) !=
        plan.hours.end())
        return Refused(PlanProblem::Kind::hoursOutOfOrder, lineOf("hours"), seen.at("hours").value);
    if (std::find(plan.weekdays.begin(), plan.weekdays.end(), true) == plan.weekdays.end())
        return Refused(PlanProblem::Kind::noWeekday, lineOf("weekdays"));
    if (!PlanIsValid(plan)) return Refused(PlanProblem::Kind::inconsistent);
    return std::nullopt;
}

}  // namespace

std::string WritePlan(const TrainingPlan& plan) {
    std::string text = kHeader;
    for (const PlanField& field : Fields())
        text += std::string(field.name) + " = " + field.write(plan) + "\n";
    return text;
}

PlanReading ReadPlan(std::string_view bytes) {
    if (bytes.size() > kLongestPlanFile) return Refused(PlanProblem::Kind::tooLarge);
    if (!IsUtf8(bytes)) return Refused(PlanProblem::Kind::notText);
    std::vector<Line> lines;
    std::optional<PlanReading> notUnderstood;
    int number = 0;
    std::size_t from = 0;
    while (from < bytes.size()) {
        std::size_t end = bytes.find('\n', from);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view line = Trimmed(bytes.substr(from, end - from));
        from = end + 1;
        ++number;
        if (line.empty() || line.front() == '#') continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            if (!notUnderstood) notUnderstood = Refused(PlanProblem::Kind::badLine, number, line);
            continue;
        }
        lines.push_back({number, Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1))});
    }
    // A newer version may write what this one does not understand.
    if (const auto version = VersionOf(lines); version && *version > kPlanVersion) {
        PlanReading newer = Refused(PlanProblem::Kind::newerVersion);
        newer.problem.version = *version;
        newer.problem.newest = kPlanVersion;
        newer.damaged = false;
        return newer;
    }
    if (notUnderstood) return *notUnderstood;
    if (lines.empty()) return Refused(PlanProblem::Kind::noLines);
    // Each name the file leaves out keeps its default.
    TrainingPlan plan;
    std::map<std::string_view, Line> seen;
    for (const Line& l : lines) {
        const auto field = std::find_if(Fields().begin(), Fields().end(),
                                        [&](const PlanField& f) { return f.name == l.name; });
        if (field == Fields().end()) return Refused(PlanProblem::Kind::unknownName, l.number, l.name);
        if (seen.count(l.name)) return Refused(PlanProblem::Kind::repeatedName, l.number, l.name);
        seen.emplace(l.name, l);
        const std::vector<std::string_view> words = Words(l.value);
        if (!field->read(words, plan)) return Refused(PlanProblem::Kind::badValue, l.number, l.value);
    }
    if (auto refused = Disagreement(plan, seen)) return *refused;
    return PlanReading{plan, {}};
}

namespace {

// The plan file's bytes, one past the longest plan at most; the reason when
// they cannot be had. Nothing there yet gives no bytes
// and no reason.
struct FileBytes {
    std::optional<std::string> bytes;
    PlanProblem::Kind reason = PlanProblem::Kind::none;
};

FileBytes ReadPlanBytes(const std::string& path) {
    // Without blocking, so a pipe is refused below rather than waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return {std::nullopt, errno == EACCES || errno == EPERM ? PlanProblem::Kind::noPermission
                                                                : PlanProblem::Kind::readError};
    }
    FileBytes file;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        file.reason = PlanProblem::Kind::readError;
    } else if (!S_ISREG(st.st_mode)) {
        file.reason = PlanProblem::Kind::notRegularFile;
    } else if (static_cast<std::uintmax_t>(st.st_size) > kLongestPlanFile) {
        file.reason = PlanProblem::Kind::tooLarge;
    } else {
        std::string bytes(kLongestPlanFile + 1, '\0');
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) file.reason = PlanProblem::Kind::readError;
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        // A file that grew while it was read.
        if (file.reason == PlanProblem::Kind::none && done > kLongestPlanFile)
            file.reason = PlanProblem::Kind::tooLarge;
        bytes.resize(done);
        if (file.reason == PlanProblem::Kind::none) file.bytes = std::move(bytes);
    }
    ::close(fd);
    return file;
}

}  // namespace

PlanFile LoadPlanFile(const std::string& folder) {
    PlanFile file;
    file.path = folder + kPlanFileName;
    const FileBytes read = ReadPlanBytes(file.path);
    if (read.reason != PlanProblem::Kind::none) {
        file.state = PlanFile::State::refused;
        file.problem.kind = read.reason;
        return file;
    }
    if (!read.bytes) return file;
    PlanReading reading = ReadPlan(*read.bytes);
    if (reading.plan) {
        file.state = PlanFile::State::read;
        file.plan = *reading.plan;
    } else {
        file.state = PlanFile::State::refused;
        file.damaged = reading.damaged;
        file.problem = std::move(reading.problem);
    }
    return file;
}

bool SavePlanFile(const std::string& folder, const TrainingPlan& plan) {
    AtomicFile file;
    return file.open(folder + kPlanFileName) && file.commit(WritePlan(plan));
}

}  // namespace vendaro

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

std::string Tenths(int ms) { return Fixed1(ms); }

std::string DateText(std::chrono::year_month_day d) {
    return format("%04d-%02u-%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                  static_cast<unsigned>(d.day()));
}

// Each name with the reader of its value; a reader returns false on a value
// it does not take.
using ValueReader = std::function<bool(const std::vector<std::string_view>&, TrainingPlan&)>;

bool One(const std::vector<std::string_view>& w, int least, int most, int& into) {
    if (w.size() != 1) return false;
    const auto n = Number(w[0], least, most);
    if (n) into = *n;
    return n.has_value();
}

bool OneFlag(const std::vector<std::string_view>& w, bool& into) {
    if (w.size() != 1) return false;
    const auto f = Flag(w[0]);
    if (f) into = *f;
    return f.has_value();
}

// An option: on or off, and its number.
bool Switched(const std::vector<std::string_view>& w, OptionRange range, bool& on, int& number) {
    if (w.size() != 2) return false;
    const auto f = Flag(w[0]);
    const auto n = Number(w[1], range.least, range.most);
    if (!f || !n) return false;
    on = *f;
    number = *n;
    return true;
}

constexpr int kAnyVersion = 1'000'000;

const std::map<std::string_view, ValueReader>& Readers() {
    using W = std::vector<std::string_view>;
    static const std::map<std::string_view, ValueReader> readers{
        // A newer version is refused before any line is read.
        {"version",
         [](const W& w, TrainingPlan&) {
             int v = 0;
             return One(w, 1, kPlanVersion, v);
         }},
        {"began",
         [](const W& w, TrainingPlan& p) {
             const auto d = w.size() == 1 ? Date(w[0]) : std::nullopt;
             if (d) p.began = *d;
             return d.has_value();
         }},
        {"start_pda",
         [](const W& w, TrainingPlan& p) { return One(w, kShortestPdaS, kLongestPdaS, p.startPdaS); }},
        {"goal_pda",
         [](const W& w, TrainingPlan& p) { return One(w, kShortestPdaS, kLongestPdaS, p.goalPdaS); }},
        {"step", [](const W& w, TrainingPlan& p) { return One(w, 1, kLongestStepS, p.stepS); }},
        {"step_rule",
         [](const W& w, TrainingPlan& p) {
             if (w.size() != 1 || (w[0] != "training" && w[0] != "days")) return false;
             p.stepRule = w[0] == "training" ? StepRule::wholeTraining : StepRule::trainingDays;
             return true;
         }},
        {"days_per_step",
         [](const W& w, TrainingPlan& p) { return One(w, 1, kMostDaysPerStep, p.daysPerStep); }},
        {"hours",
         [](const W& w, TrainingPlan& p) {
             if (w.empty() || w.size() > static_cast<std::size_t>(kMostTrainingsPerDay)) return false;
             p.hours.clear();
             for (std::string_view h : w) {
                 const auto n = Number(h, 0, 23);
                 if (!n) return false;
                 p.hours.push_back(*n);
             }
             return true;
         }},
        {"weekdays",
         [](const W& w, TrainingPlan& p) {
             if (w.size() != 1 || w[0].size() != static_cast<std::size_t>(kDaysPerWeek)) return false;
             for (int i = 0; i < kDaysPerWeek; ++i) {
                 const auto f = Flag(w[0].substr(i, 1));
                 if (!f) return false;
                 p.weekdays[i] = *f;
             }
             return true;
         }},
        {"length",
         [](const W& w, TrainingPlan& p) {
             return One(w, kShortestTrainingMinutes, kLongestTrainingMinutes, p.lengthMinutes);
         }},
        {"inhale",
         [](const W& w, TrainingPlan& p) {
             const auto t = w.size() == 1 ? Tenths(w[0]) : std::nullopt;
             if (!t || *t < PlanLimits::leastInhaleMs || *t > PlanLimits::mostInhaleMs) return false;
             p.inhaleMs = *t;
             return true;
         }},
        {"prepressure",
         [](const W& w, TrainingPlan& p) {
             const auto t = w.size() == 1 ? Tenths(w[0]) : std::nullopt;
             if (!t ||
                 (*t != 0 && (*t < PlanLimits::leastPrepressureMs || *t > PlanLimits::mostPrepressureMs)))
                 return false;
             p.prepressureMs = *t;
             return true;
         }},
        {"portioned_exhale", [](const W& w, TrainingPlan& p) { return OneFlag(w, p.portionedExhale); }},
        {"delayed_start",
         [](const W& w, TrainingPlan& p) {
             return Switched(w, kDelayedStartSecondsRange, p.delayedStart, p.delayedStartSeconds);
         }},
        {"auto_pause",
         [](const W& w, TrainingPlan& p) {
             return Switched(w, kAutoPauseMinutesRange, p.autoPause, p.autoPauseMinutes);
         }},
        {"auto_increase",
         [](const W& w, TrainingPlan& p) {
             return Switched(w, kAutoIncreaseMinutesRange, p.autoIncrease, p.autoIncreaseMinutes);
         }},
        {"interval",
         [](const W& w, TrainingPlan& p) {
             if (w.size() != 4) return false;
             const auto on = Flag(w[0]);
             const auto with = Number(w[1], kWithTrainerMinutesRange.least, kWithTrainerMinutesRange.most);
             const auto without =
                 Number(w[2], kWithoutTrainerMinutesRange.least, kWithoutTrainerMinutesRange.most);
             const auto cycles = Number(w[3], kCyclesRange.least, kCyclesRange.most);
             if (!on || !with || !without || !cycles) return false;
             p.intervalTraining = *on;
             p.withTrainerMinutes = *with;
             p.withoutTrainerMinutes = *without;
             p.cycles = *cycles;
             return true;
         }},
        {"reminders", [](const W& w, TrainingPlan& p) { return OneFlag(w, p.reminders); }},
    };
    return readers;
}

// A piece of a line for a message: not so long that it drowns the message.
std::string Quoted(std::string_view line) {
    constexpr std::size_t kShown = 40;
    if (line.size() <= kShown) return std::string(line);
    std::size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    return std::string(line.substr(0, cut)) + "…";
}

PlanReading Refused(std::string problem) { return PlanReading{std::nullopt, std::move(problem)}; }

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
        return Refused(format(texts::kPlanGoalBelowStart, line, plan.goalPdaS, plan.startPdaS));
    }
    if (std::adjacent_find(plan.hours.begin(), plan.hours.end(), [](int a, int b) { return a >= b; }) !=
        plan.hours.end())
        return Refused(
            format(texts::kPlanHoursOutOfOrder, lineOf("hours"), Quoted(seen.at("hours").value).c_str()));
    if (std::find(plan.weekdays.begin(), plan.weekdays.end(), true) == plan.weekdays.end())
        return Refused(format(texts::kPlanNoWeekday, lineOf("weekdays")));
    if (!PlanIsValid(plan)) return Refused(texts::kPlanInconsistent);
    return std::nullopt;
}

}  // namespace

std::string WritePlan(const TrainingPlan& p) {
    std::string hours;
    for (int h : p.hours) hours += (hours.empty() ? "" : " ") + std::to_string(h);
    std::string weekdays;
    for (bool d : p.weekdays) weekdays += d ? '1' : '0';
    const auto flag = [](bool on) { return on ? "1" : "0"; };
    std::string s = kHeader;
    const auto line = [&](const char* name, const std::string& value) {
        s += std::string(name) + " = " + value + "\n";
    };
    line("version", std::to_string(kPlanVersion));
    line("began", DateText(p.began));
    line("start_pda", std::to_string(p.startPdaS));
    line("goal_pda", std::to_string(p.goalPdaS));
    line("step", std::to_string(p.stepS));
    line("step_rule", p.stepRule == StepRule::wholeTraining ? "training" : "days");
    line("days_per_step", std::to_string(p.daysPerStep));
    line("hours", hours);
    line("weekdays", weekdays);
    line("length", std::to_string(p.lengthMinutes));
    line("inhale", Tenths(p.inhaleMs));
    line("prepressure", Tenths(p.prepressureMs));
    line("portioned_exhale", flag(p.portionedExhale));
    line("delayed_start", std::string(flag(p.delayedStart)) + " " + std::to_string(p.delayedStartSeconds));
    line("auto_pause", std::string(flag(p.autoPause)) + " " + std::to_string(p.autoPauseMinutes));
    line("auto_increase", std::string(flag(p.autoIncrease)) + " " + std::to_string(p.autoIncreaseMinutes));
    line("interval", std::string(flag(p.intervalTraining)) + " " + std::to_string(p.withTrainerMinutes) +
                         " " + std::to_string(p.withoutTrainerMinutes) + " " + std::to_string(p.cycles));
    line("reminders", flag(p.reminders));
    return s;
}

PlanReading ReadPlan(std::string_view bytes) {
    if (bytes.size() > kLongestPlanFile) return Refused(texts::kPlanTooLarge);
    if (!IsUtf8(bytes)) return Refused(texts::kPlanNotText);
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
            if (!notUnderstood)
                notUnderstood = Refused(format(texts::kPlanBadLine, number, Quoted(line).c_str()));
            continue;
        }
        lines.push_back({number, Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1))});
    }
    // A newer version may write what this one does not understand.
    if (const auto version = VersionOf(lines); version && *version > kPlanVersion) {
        PlanReading newer = Refused(format(texts::kPlanNewerVersion, *version, kPlanVersion));
        newer.damaged = false;
        return newer;
    }
    if (notUnderstood) return *notUnderstood;
    if (lines.empty()) return Refused(texts::kPlanNoLines);
    TrainingPlan plan;
    std::map<std::string_view, Line> seen;
    for (const Line& l : lines) {
        const auto reader = Readers().find(l.name);
        if (reader == Readers().end())
            return Refused(format(texts::kPlanUnknownKey, l.number, Quoted(l.name).c_str()));
        if (seen.count(l.name))
            return Refused(format(texts::kPlanRepeatedKey, l.number, Quoted(l.name).c_str()));
        seen.emplace(l.name, l);
        if (!reader->second(Words(l.value), plan))
            return Refused(format(texts::kPlanBadValue, l.number, Quoted(l.value).c_str()));
    }
    if (auto refused = Disagreement(plan, seen)) return *refused;
    return PlanReading{plan, {}};
}

namespace {

// The plan file's bytes, one past the longest plan at most; the reason, a
// marked text, when they cannot be had. Nothing there yet gives no bytes
// and no reason.
struct FileBytes {
    std::optional<std::string> bytes;
    const char* reason = nullptr;
};

FileBytes ReadPlanBytes(const std::string& path) {
    // Without blocking, so a pipe is refused below rather than waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return {std::nullopt,
                errno == EACCES || errno == EPERM ? texts::kPlanNoPermission : texts::kPlanReadFailed};
    }
    FileBytes file;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        file.reason = texts::kPlanReadFailed;
    } else if (!S_ISREG(st.st_mode)) {
        file.reason = texts::kPlanNotRegular;
    } else if (static_cast<std::uintmax_t>(st.st_size) > kLongestPlanFile) {
        file.reason = texts::kPlanTooLarge;
    } else {
        std::string bytes(kLongestPlanFile + 1, '\0');
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) file.reason = texts::kPlanReadFailed;
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        // A file that grew while it was read.
        if (!file.reason && done > kLongestPlanFile) file.reason = texts::kPlanTooLarge;
        bytes.resize(done);
        if (!file.reason) file.bytes = std::move(bytes);
    }
    ::close(fd);
    return file;
}

}  // namespace

PlanFile LoadPlanFile(const std::string& folder) {
    PlanFile file;
    const std::string path = folder + kPlanFileName;
    const FileBytes read = ReadPlanBytes(path);
    if (read.reason) {
        file.state = PlanFile::State::refused;
        file.message = format(texts::kPlanNotRead, path.c_str(), read.reason);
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
        file.message = format(reading.damaged ? texts::kPlanRefused : texts::kPlanNotRead, path.c_str(),
                              reading.problem.c_str());
    }
    return file;
}

bool SavePlanFile(const std::string& folder, const TrainingPlan& plan) {
    AtomicFile file;
    return file.open(folder + kPlanFileName) && file.commit(WritePlan(plan));
}

}  // namespace vendaro

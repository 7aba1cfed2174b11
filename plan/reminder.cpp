/*
 * Decides whether a plan's training should be reminded of now, and builds the systemd timer and
 * service text that run this check. A check goes from DueReminder, which weighs the plan against
 * the diary, to ReminderToShow, which uses the stamp of the last reminder to keep late checks from
 * repeating it. ReminderFolderProblem tests beforehand that the plan can be read. On the unit
 * side, the folder is escaped into a unit name, and the program and folder are quoted into the
 * service's command line. Folders are joined to file names directly, so they must end in a
 * separator. Nothing here writes a file or keeps state between calls.
 */
#include "plan/reminder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "plan/plan_file.h"
#include "plan/texts.h"
#include "store/journal.h"
#include "store/regular_file.h"

namespace vendaro {

namespace {

// systemd's names of the days of the week, Monday first.
constexpr const char* kUnitWeekdays[kDaysPerWeek] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr const char* kUnitPrefix = "vendaro-reminder@";
// The longest name of a unit systemd takes, its suffix included.
constexpr std::size_t kLongestUnitName = 255;
// ".service" is longer than ".timer", so a name that leaves room for it fits both units.
constexpr std::size_t kLongestSuffix = sizeof(".service") - 1;

// A path as systemd-escape --path writes it: without its leading, trailing
// and doubled "/", each "/" a "-", and every byte but letters, digits, ":",
// "_" and a "." not in front as "\xNN".
std::optional<std::string> EscapedPath(const std::string& path) {
    // A relative path has no single folder behind it, so it gets no name. ".." is refused below
    // too, since dropping it as text could name another folder.
    if (path.empty() || path.front() != '/') return std::nullopt;
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (at <= path.size()) {
        // With no "/" left, find gives npos and min turns it into the size, so the last part ends
        // there and the next `at` ends the loop.
        const std::size_t end = std::min(path.find('/', at), path.size());
        const std::string part = path.substr(at, end - at);
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") parts.push_back(part);
        at = end + 1;
    }
    if (parts.empty()) return "-";
    std::string s;
    for (const std::string& part : parts) {
        if (!s.empty()) s += '-';
        for (unsigned char c : part) {
            // A "-" within a folder's name is escaped, since a bare one stands for "/":
            // "/home/a-b/.c/" gives "home-a\x2db-.c". The dot stays because it isn't the first
            // character of the whole result.
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                               c == ':' || c == '_' || (c == '.' && !s.empty());
            if (plain) {
                s += static_cast<char>(c);
            } else {
                char hex[5];
                std::snprintf(hex, sizeof hex, "\\x%02x", c);
                s += hex;
            }
        }
    }
    return s;
}

// Reads at most six digits, so `n` cannot overflow, and moves `at` past them; -1 when there are
// none. A seventh digit stays unread, and where a separator is expected the caller refuses it.
int DigitsAt(const std::string& s, std::size_t& at) {
    int n = 0;
    const std::size_t from = at;
    while (at < s.size() && s[at] >= '0' && s[at] <= '9' && at - from < 6) n = n * 10 + (s[at++] - '0');
    return at == from ? -1 : n;
}

}  // namespace

std::string ReminderText(const TodaysTraining& t) {
    return format(texts::kReminder, t.pdaS, t.lengthMinutes());
}

std::optional<TodaysTraining> DueReminder(const TrainingPlan& plan,
                                          const std::vector<DiaryTraining>& trainings,
                                          std::chrono::year_month_day today, int hour) {
    if (!plan.reminders) return std::nullopt;
    // Hours come are weighed against trainings earned. With hours 8 and 18, at 19 two have come:
    // after one earned training `number` is 2 and it is due, after two it is 3 and nothing is.
    const auto come = std::count_if(plan.hours.begin(), plan.hours.end(), [&](int h) { return h <= hour; });
    if (come == 0) return std::nullopt;
    const TodaysTraining t = TodaysTrainingOf(plan, trainings, today);
    // `number` is one past the trainings earned today.
    if (!t.trainingDay || t.done || t.number > come) return std::nullopt;
    return t;
}

std::optional<TodaysTraining> ReminderToShow(const TrainingPlan& plan,
                                             const std::vector<DiaryTraining>& trainings,
                                             std::chrono::year_month_day today, int hour, int minute,
                                             const std::optional<RemindedTraining>& last) {
    const std::optional<TodaysTraining> due = DueReminder(plan, trainings, today, hour);
    if (!due) return std::nullopt;
    // An on-time check speaks even of a training already reminded of. With hours 8 and 18 and
    // nothing trained, 18:04 reminds of training 1 again, while 18:05 counts as late and stays
    // silent if `last` is today's training 1.
    const bool onTime =
        minute < kOnTimeMinutes && std::find(plan.hours.begin(), plan.hours.end(), hour) != plan.hours.end();
    if (!onTime && last == RemindedTraining{today, due->number}) return std::nullopt;
    return due;
}

std::string ReminderStampText(const RemindedTraining& r) {
    return format("%04d-%02u-%02u %d\n", static_cast<int>(r.date.year()),
                  static_cast<unsigned>(r.date.month()), static_cast<unsigned>(r.date.day()), r.number);
}

// Each separator is checked for the end of the text before it is read, so a cut or empty stamp
// gives nullopt. `n < 1` covers both a missing number (-1) and zero, and date.ok() refuses days
// such as 30 February.
std::optional<RemindedTraining> ReadReminderStamp(const std::string& text) {
    std::size_t at = 0;
    const int y = DigitsAt(text, at);
    if (y < 0 || at >= text.size() || text[at++] != '-') return std::nullopt;
    const int m = DigitsAt(text, at);
    if (m < 0 || at >= text.size() || text[at++] != '-') return std::nullopt;
    const int d = DigitsAt(text, at);
    if (d < 0 || at >= text.size() || text[at++] != ' ') return std::nullopt;
    const int n = DigitsAt(text, at);
    const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(m)},
                                           std::chrono::day{static_cast<unsigned>(d)}};
    if (n < 1 || !date.ok()) return std::nullopt;
    return RemindedTraining{date, n};
}

std::optional<ReminderProblem> ReminderFolderProblem(const std::string& folder) {
    using Kind = ReminderProblem::Kind;
    std::string shown = folder;
    if (shown.size() > 1 && shown.back() == '/') shown.pop_back();
    struct stat st {};
    // Without its separator, so that a file is found as a file.
    if (::stat(shown.c_str(), &st) != 0) {
        // ENOTDIR means that a piece of the path above the folder is itself no folder, so the
        // folder can't exist either.
        if (errno == ENOENT || errno == ENOTDIR) return ReminderProblem{Kind::noFolder, shown, {}};
        return ReminderProblem{Kind::folderUnreadable, shown, std::strerror(errno)};
    }
    if (!S_ISDIR(st.st_mode)) return ReminderProblem{Kind::notAFolder, shown, {}};
    const std::string plan = folder + kPlanFileName;
    if (::stat(plan.c_str(), &st) != 0) {
        if (errno == ENOENT) return ReminderProblem{Kind::noPlan, shown, {}};
        return ReminderProblem{Kind::planUnreadable, plan, std::strerror(errno)};
    }
    if (!S_ISREG(st.st_mode)) return ReminderProblem{Kind::planNotRegular, plan, {}};
    // Opened without waiting, should it have become a FIFO since.
    const int fd = ::open(plan.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return ReminderProblem{Kind::planUnreadable, plan, std::strerror(errno)};
    char byte;
    // Opening alone doesn't prove that reading works, so one byte is tried. An empty file gives 0
    // and counts as readable; its content is not judged here.
    const bool readable = ::read(fd, &byte, 1) >= 0;
    // Kept before close, which may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (!readable) return ReminderProblem{Kind::planUnreadable, plan, std::strerror(error)};
    return std::nullopt;
}

std::optional<std::string> ReminderUnitName(const std::string& folder) {
    const std::optional<std::string> escaped = EscapedPath(folder);
    if (!escaped) return std::nullopt;
    const std::string name = kUnitPrefix + *escaped;
    // The prefix takes 17 bytes and the suffix 8, which leaves 230 for the escaped folder. An
    // escaped byte counts as four, so a path in non-Latin letters reaches the limit much sooner.
    if (name.size() + kLongestSuffix > kLongestUnitName) return std::nullopt;
    return name;
}

std::string TimerOf(const std::string& unitName) { return unitName + ".timer"; }
std::string ServiceOf(const std::string& unitName) { return unitName + ".service"; }

// Only the beginning is compared, so timers and services of every folder match.
bool IsReminderUnit(const std::string& fileName) { return fileName.rfind(kUnitPrefix, 0) == 0; }

std::string ReminderTimerUnit(const TrainingPlan& plan) {
    std::string days;
    for (int d = 0; d < kDaysPerWeek; ++d)
        if (plan.weekdays[d]) days += std::string(days.empty() ? "" : ",") + kUnitWeekdays[d];
    std::string s = "[Unit]\nDescription=" + std::string(texts::kReminderTimerDescription) + "\n\n[Timer]\n";
    // Several OnCalendar lines add up, one for each hour: Monday and Wednesday at 8 give
    // "OnCalendar=Mon,Wed *-*-* 08:00:00".
    for (int h : plan.hours) s += format("OnCalendar=%s *-*-* %02d:00:00\n", days.c_str(), h);
    // The one minute of allowed delay must stay below kOnTimeMinutes, or a normal run would be
    // taken for a late one. Persistent makes systemd run a missed check later, the case
    // ReminderToShow quiets by the stamp.
    s += "AccuracySec=1min\nPersistent=true\n\n[Install]\nWantedBy=timers.target\n";
    return s;
}

std::string ReminderServiceUnit(const std::string& program, const std::string& folder) {
    return "[Unit]\nDescription=" + std::string(texts::kReminderServiceDescription) +
           "\n\n[Service]\nType=exec\nExecStart=" + UnitExecutable(program) + " --" + kRemindOption + " " +
           UnitArgument(folder) + "\n";
}

// "%" and "$" are doubled because systemd would otherwise expand them, and a raw line break would
// end the ExecStart line. For example, 5%"a becomes "5%%\"a".
std::string UnitArgument(const std::string& argument) {
    std::string s = "\"";
    for (char c : argument) {
        if (c == '"' || c == '\\') s += '\\';
        if (c == '%') s += '%';
        if (c == '$') s += '$';
        if (c == '\n') {
            s += "\\n";
            continue;
        }
        s += c;
    }
    return s + "\"";
}

// Quotes and backslashes pass through unescaped, so call this only for a program for which
// UnitExecutableProblem gives nullopt.
std::string UnitExecutable(const std::string& program) {
    std::string s = "\"";
    for (char c : program) {
        if (c == '%') s += '%';
        s += c;
    }
    return s + "\"";
}

// Reports the first bad character only. The bytes are taken as unsigned, since with a signed char
// the UTF-8 bytes above 0x7f would be negative and pass for control characters.
std::optional<ReminderProblem> UnitExecutableProblem(const std::string& program) {
    for (unsigned char c : program) {
        if (c == '"' || c == '\'' || c == '\\')
            return ReminderProblem{ReminderProblem::Kind::notFromHere, program,
                                   std::string(1, static_cast<char>(c))};
        if (c < ' ' || c == 0x7f) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", c);
            return ReminderProblem{ReminderProblem::Kind::notFromHere, program, code};
        }
    }
    return std::nullopt;
}

std::vector<DiaryTraining> ReadDiaryIn(const std::string& folder) {
    return ReadDiary(ReadRegularFile(folder + kDiaryName));
}

std::optional<RemindedTraining> ReadReminderStampIn(const std::string& folder) {
    return ReadReminderStamp(ReadRegularFile(folder + kReminderStampName));
}

}  // namespace vendaro

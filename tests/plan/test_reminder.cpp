// The reminder: when one is due and what it says, once only at a late check,
// what keeps it from checking a folder, the scheduler's units it is written
// as (one pair a folder), which the service manager's own checker passes, and
// the switch that writes, enables and removes them without waiting for the
// manager.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>

#include "app/plan_reminders.h"
#include "fake_services.h"
#include "plan/plan_file.h"
#include "plan/reminder.h"
#include "store/cp1251.h"
#include "store/journal.h"
#include "store/journal_lines.h"
#include "test_dir.h"

namespace vendaro {
namespace {

using namespace std::chrono;

// The plan that most tests here start from. The expected timer text and the numbers in the due and
// late cases are worked out from these hours and days, so a change here must be carried over to
// them.
TrainingPlan TwiceOnWeekdays() {
    TrainingPlan p;
    p.began = year{2027} / January / 1;
    p.startPdaS = 34;
    p.goalPdaS = 60;
    // The order of the hours gives a training its number: 8 o'clock is training 1, 19 o'clock is
    // training 2.
    p.hours = {8, 19};
    // The week starts on Monday, so the two false entries are Saturday and Sunday; the timer's
    // "Mon,Tue,Wed,Thu,Fri" follows from this.
    p.weekdays = {true, true, true, true, true, false, false};
    p.reminders = true;
    return p;
}

// A training of 20 minutes on Tuesday 5 January 2027, whole or stopped after 10.
std::string WholeTraining(unsigned pdaS, const char* start, const char* end,
                          int actualMs = 20 * 60000 + 3000) {
    // Nothing here compares the end time with actualMs, so a caller must keep them in step:
    // 08:05:00 to 08:25:03 goes with the default 20 min 3 s, and the stopped training passes
    // 08:15:00 with 10 * 60000.
    std::string s;
    // The planned length stays at 20 minutes in a stopped training too, so the end time and the
    // actual time are all that tell it from a whole one.
    for (const std::string& line :
         {DateBanner("05.01.2027"), format(lines::kTrainingStart, start), std::string(lines::kParametersSet),
          format(lines::kStartPDA, pdaS), format(lines::kLength, 20u), format(lines::kTrainingEnd, end),
          lines::ActualTime(actualMs), std::string(kClosingRule)})
        s += line + "\r\n";
    // The lines are put together in UTF-8 and converted once at the end, because the diary's bytes
    // are CP1251 with CR LF line ends.
    return toCp1251(s);
}

TEST(Reminder, SaysTheDaysPdaAndLength) {
    TodaysTraining t;
    t.pdaS = 34;
    // The length is held in milliseconds and shown in minutes: 1200000 ms becomes "20 мин".
    t.parameters.trainingLengthMs = 20 * 60000;
    EXPECT_EQ(ReminderText(t), "Пора тренироваться: ПДА 34 с, 20 мин");
}

// Filled by position in the table below. The last field has a default, so that only the rows with
// a stopped morning need to name it; it has no effect when trainingsDone is 0.
struct DueCase {
    const char* story;
    int trainingsDone;  // trainings that day, the morning's first
    int day;            // of January 2027; the 5th is a Tuesday
    int hour;
    bool remindersOn;
    std::optional<int> number;    // the training reminded of, or none
    bool morningStopped = false;  // the morning's training stopped after 10 minutes
};

// Each row builds a diary for one day and asks which training is due at the given hour. The number
// expected is the first training not yet done whole, provided that enough of the plan's hours have
// come.
TEST(Reminder, IsDueAtAnHourWhoseTrainingIsNotDone) {
    const std::string morning = WholeTraining(34, "08:05:00", "08:25:03");
    const std::string evening = WholeTraining(35, "19:05:00", "19:25:03");
    const std::string stoppedMorning = WholeTraining(34, "08:05:00", "08:15:00", 10 * 60000);
    // A stopped training does not count as done. In the last row two hours have passed by 21 and
    // one whole training is in the diary, so number 2 is still due; with both whole, nothing is.
    const std::vector<DueCase> cases{
        {"before the first hour: none", 0, 5, 7, true, std::nullopt},
        {"the first hour, nothing done: the first", 0, 5, 8, true, 1},
        {"later in the morning, nothing done: the first", 0, 5, 12, true, 1},
        {"the morning's done: none until the evening", 1, 5, 12, true, std::nullopt},
        {"the evening, the morning's done: the second", 1, 5, 19, true, 2},
        {"the evening, both done: none", 2, 5, 21, true, std::nullopt},
        {"a rest day: none", 0, 9, 8, true, std::nullopt},
        {"reminders off: none", 0, 5, 8, false, std::nullopt},
        {"the morning's stopped: at noon the first again", 1, 5, 12, true, 1, true},
        {"the morning's stopped, the evening's whole: the second still due", 2, 5, 21, true, 2, true},
    };
    for (const DueCase& c : cases) {
        TrainingPlan p = TwiceOnWeekdays();
        p.reminders = c.remindersOn;
        // The diary is a plain joining of trainings in time order, the morning's first; with none
        // done it is an empty text.
        const std::string diary = (c.trainingsDone > 0 ? (c.morningStopped ? stoppedMorning : morning) : "") +
                                  (c.trainingsDone > 1 ? evening : "");
        // Only the day varies, and day 9 is a Saturday, which gives the rest-day row.
        const auto due = DueReminder(p, ReadDiary(diary), year{2027} / January / c.day, c.hour);
        // Both sides are optionals, so one comparison catches a missing reminder, an unwanted one
        // and a wrong number. It does not stop the loop, and the story tells which row failed.
        EXPECT_EQ(due ? std::optional<int>(due->number) : std::nullopt, c.number) << c.story;
    }
}

// One check at hour:minute on Tuesday 5 January 2027; `last` is what the stamp would hold, with
// nullopt for no reminder yet.
struct LateCase {
    const char* story;
    int hour;
    int minute;
    std::optional<RemindedTraining> last;
    std::optional<int> number;  // the training reminded of, or none
};

TEST(Reminder, ALateCheckRemindsOnlyOfATrainingNotYetRemindedOf) {
    const auto tuesday = year{2027} / January / 5;
    const auto monday = year{2027} / January / 4;
    // Minutes 0 and 1 count as the hour's own check, which reminds even when the stamp names the
    // same training. Minutes 30 and 40 are late, and there the same date and number together
    // silence the reminder; yesterday's number 1 does not silence today's.
    const std::vector<LateCase> cases{
        {"the hour's own check: the first", 8, 0, std::nullopt, 1},
        {"the hour's own check, reminded already: again, as every hour does", 8, 1,
         RemindedTraining{tuesday, 1}, 1},
        {"the evening's own check after the morning's reminder: the first again", 19, 0,
         RemindedTraining{tuesday, 1}, 1},
        {"late, none reminded: the first, caught up", 9, 30, std::nullopt, 1},
        {"late, the first reminded already: none", 9, 30, RemindedTraining{tuesday, 1}, std::nullopt},
        {"late in the hour itself, reminded already: none", 8, 40, RemindedTraining{tuesday, 1},
         std::nullopt},
        {"late, reminded yesterday: today's first", 9, 30, RemindedTraining{monday, 1}, 1},
        {"late, before the first hour: none", 7, 30, std::nullopt, std::nullopt},
    };
    for (const LateCase& c : cases) {
        // The empty diary means that no training is done, so the first one stays due all day, even
        // at 19:00.
        const auto shown = ReminderToShow(TwiceOnWeekdays(), {}, tuesday, c.hour, c.minute, c.last);
        EXPECT_EQ(shown ? std::optional<int>(shown->number) : std::nullopt, c.number) << c.story;
    }
    // Late, the morning's done and reminded of: the second, not yet reminded of.
    const auto shown = ReminderToShow(TwiceOnWeekdays(), ReadDiary(WholeTraining(34, "08:05:00", "08:25:03")),
                                      tuesday, 20, 30, RemindedTraining{tuesday, 1});
    // A fatal check, because the next line reads through the optional.
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->number, 2);
}

// The stamp is one line, the date and the training's number, and must read back to an equal value.
TEST(Reminder, TheStampKeepsTheTrainingRemindedOf) {
    const RemindedTraining r{year{2027} / January / 5, 2};
    EXPECT_EQ(ReminderStampText(r), "2027-01-05 2\n");
    EXPECT_EQ(ReadReminderStamp(ReminderStampText(r)), r);
    // Each text breaks one part: nothing at all, no number, a thirteenth month, number 0, a letter
    // in the year. A damaged stamp thus reads as no stamp, and a late check then reminds rather
    // than stays silent.
    for (const char* text : {"", "2027-01-05", "2027-13-05 1\n", "2027-01-05 0\n", "x027-01-05 1\n"})
        EXPECT_EQ(ReadReminderStamp(text), std::nullopt) << text;
}

// One folder is made for each thing that can stand in the way, beside one with a good plan, which
// must give no problem.
TEST(ReminderFolder, WhatKeepsTheCheckFromAFolderIsSaid) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path / "plan");
    // The stream is a temporary, closed at the end of the statement, so the plan is fully on disk
    // before the check reads it.
    std::ofstream(dir.dir() + "plan/plan.txt") << WritePlan(TwiceOnWeekdays());
    std::filesystem::create_directories(dir.path / "empty");
    std::ofstream(dir.dir() + "file") << "x";
    std::filesystem::create_directories(dir.path / "fifo");
    ASSERT_EQ(::mkfifo((dir.dir() + "fifo/plan.txt").c_str(), 0600), 0);
    // Here plan.txt is itself a folder. It exists, so it must be told apart from a missing plan,
    // just as the pipe above must.
    std::filesystem::create_directories(dir.path / "folder/plan.txt");
    using K = ReminderProblem::Kind;
    // The folders are passed with a slash at the end, but a problem with the folder itself is
    // expected to name it without one: "gone/" gives ".../gone".
    const std::string d = dir.dir();
    struct Case {
        const char* folder;
        std::optional<ReminderProblem> problem;
    };
    for (const Case& c :
         std::vector<Case>{{"plan/", std::nullopt},
                           {"gone/", ReminderProblem{K::noFolder, d + "gone", {}}},
                           {"file/", ReminderProblem{K::notAFolder, d + "file", {}}},
                           {"empty/", ReminderProblem{K::noPlan, d + "empty", {}}},
                           {"fifo/", ReminderProblem{K::planNotRegular, d + "fifo/plan.txt", {}}},
                           {"folder/", ReminderProblem{K::planNotRegular, d + "folder/plan.txt", {}}}}) {
        const auto problem = ReminderFolderProblem(d + c.folder);
        EXPECT_EQ(problem.has_value(), c.problem.has_value()) << c.folder;
        // The contents are compared only when both optionals hold a value; a mismatch in presence
        // has already been reported above.
        if (problem && c.problem) {
            EXPECT_EQ(problem->kind, c.problem->kind) << c.folder;
            EXPECT_EQ(problem->path, c.problem->path) << c.folder;
        }
    }
}

// The diary is read for the plan's line, its dialog and the reminder: a pipe
// by its name is not waited on (the window would freeze at its start), nor a
// device read for ever; neither holds a training.
TEST(ReminderFolder, ADiaryThatIsNoFileIsNeitherWaitedOnNorReadForEver) {
    test::TempDir dir;
    struct Case {
        const char* name;
        // Puts something other than a regular file at the diary's path; the folder around it must
        // exist by then.
        std::function<void(const std::string& diary)> make;
    };
    // Numbers the folders "1/", "2/", so that each case has a diary path of its own.
    int made = 0;
    for (const Case& c : std::vector<Case>{
             {"a pipe nobody writes", [](const std::string& d) { ASSERT_EQ(::mkfifo(d.c_str(), 0600), 0); }},
             {"a link to /dev/zero",
              [](const std::string& d) { std::filesystem::create_symlink("/dev/zero", d); }},
         }) {
        const std::string folder = dir.dir() + std::to_string(++made) + "/";
        std::filesystem::create_directories(folder);
        const std::string diary = folder + kDiaryName;
        c.make(diary);
        // The read runs on another thread so that a blocked open fails the test after 10 seconds
        // instead of hanging it. The folder is captured by value, so the thread does not depend on
        // the loop's variables.
        auto read = std::async(std::launch::async, [folder] { return ReadDiaryIn(folder).size(); });
        if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << c.name << ": the diary's reader is still waiting after 10 s";
            // A writer that comes and goes lets the waiting reader end.
            const int fd = ::open(diary.c_str(), O_WRONLY | O_NONBLOCK);
            // Opening a pipe for writing with O_NONBLOCK fails when nobody has it open for
            // reading, so there may be no descriptor to close.
            if (fd >= 0) ::close(fd);
        }
        // Waits for the reader to end and takes its result, so no thread outlives its case.
        EXPECT_EQ(read.get(), 0u) << c.name;
    }
    // A diary that is a file is read as ever.
    std::ofstream(dir.dir() + kDiaryName, std::ios::binary) << WholeTraining(34, "08:05:00", "08:25:03");
    // The counterpart of the cases above: a reader that turned everything away would pass those
    // but fail here.
    EXPECT_EQ(ReadDiaryIn(dir.dir()).size(), 1u);
}

// The stamp of the training reminded of, read at every check: a pipe by its
// name would hold the check for ever, and the scheduler starts no other while
// it runs.
TEST(ReminderFolder, AStampThatIsNoFileIsNotWaitedOn) {
    test::TempDir dir;
    const RemindedTraining r{year{2027} / January / 5, 2};
    std::ofstream(dir.dir() + kReminderStampName, std::ios::binary) << ReminderStampText(r);
    // A regular stamp is read first, which shows that the nullopt expected from the pipe below is
    // not simply the answer to everything.
    EXPECT_EQ(ReadReminderStampIn(dir.dir()), r);
    std::filesystem::create_directories(dir.path / "pipe");
    const std::string stamp = dir.dir() + "pipe/" + kReminderStampName;
    ASSERT_EQ(::mkfifo(stamp.c_str(), 0600), 0);
    // Capturing dir by reference holds because dir is declared before the future and get() below
    // waits for the thread, so the folder outlives the read.
    auto read = std::async(std::launch::async, [&dir] { return ReadReminderStampIn(dir.dir() + "pipe/"); });
    if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "the stamp's reader is still waiting after 10 s";
        const int fd = ::open(stamp.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    EXPECT_EQ(read.get(), std::nullopt);
}

// Under root the mode stops nothing: run as nobody in its own ctest entry.
TEST(ReminderFolder, APlanThatCannotBeReadIsSaid) {
    // Mode 0 does not stop root from reading, so the problem expected below would not arise.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    test::TempDir dir;
    std::ofstream(dir.dir() + "plan.txt") << WritePlan(TwiceOnWeekdays());
    ::chmod((dir.dir() + "plan.txt").c_str(), 0);
    const auto problem = ReminderFolderProblem(dir.dir());
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->kind, ReminderProblem::Kind::planUnreadable);
    EXPECT_EQ(problem->path, dir.dir() + "plan.txt");
    // The reason carries the system's own words for the refusal, so the user can be told why and
    // not only which file.
    EXPECT_EQ(problem->reason, std::strerror(EACCES));
}

TEST(ReminderUnits, TheTimerFiresAtThePlansHoursOnItsDaysAndCatchesUp) {
    // The whole text is compared, blank lines and order included. The two hours give two
    // OnCalendar lines with the same days, and Persistent=true makes systemd run a missed check
    // once the timer is active again, which is where late checks come from.
    EXPECT_EQ(ReminderTimerUnit(TwiceOnWeekdays()),
              "[Unit]\nDescription=Vendaro: напоминание о тренировке по плану\n\n[Timer]\n"
              "OnCalendar=Mon,Tue,Wed,Thu,Fri *-*-* 08:00:00\nOnCalendar=Mon,Tue,Wed,Thu,Fri *-*-* 19:00:00\n"
              "AccuracySec=1min\nPersistent=true\n\n[Install]\nWantedBy=timers.target\n");
}

TEST(ReminderUnits, TheServiceQuotesItsArguments) {
    // Two layers of escaping meet here: a backslash goes before a quote or a backslash, while "%"
    // and "$" are doubled, since systemd would otherwise expand them as specifiers and variables.
    EXPECT_EQ(UnitArgument("/home/a b/\"x\"\\100%$HOME"), "\"/home/a b/\\\"x\\\"\\\\100%%$$HOME\"");
    // systemd takes "$" in the program's path as it stands.
    EXPECT_EQ(UnitExecutable("/opt/V $HOME 100%/vendaro"), "\"/opt/V $HOME 100%%/vendaro\"");
    EXPECT_EQ(ReminderServiceUnit("/opt/vendaro/vendaro", "/home/anna/.local/share/Vendaro/Анна/"),
              "[Unit]\nDescription=Vendaro: проверка плана тренировок и напоминание\n\n[Service]\nType=exec\n"
              "ExecStart=\"/opt/vendaro/vendaro\" --remind \"/home/anna/.local/share/Vendaro/Анна/\"\n");
}

// What a shell command prints, without its last line end.
std::string Output(const std::string& command) {
    // Empty when the command cannot be started or prints nothing. Only what goes to standard
    // output is caught, and just one line end is dropped.
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[512];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        ::pclose(p);
    }
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

// A word for the shell, in single quotes.
std::string ShellWord(const std::string& s) {
    std::string w = "'";
    // A single quote cannot stand inside single quotes, so the word is closed, an escaped quote
    // added and the word opened again: a'b becomes 'a'\''b'.
    for (char c : s) w += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return w + "'";
}

// Folders with every character that a unit's name or command line must escape.
const std::vector<std::string> kAwkwardFolders{"/home/anna/.local/share/Vendaro/Анна/",
                                               "/home/a b/V $HOME 100%/",
                                               "/home/q\"uote/",
                                               "/home/back\\slash/",
                                               "/home/apo'st/x-y/.hidden",
                                               "/home//doubled///"};

TEST(ReminderUnits, AreNamedAfterTheFolderAsSystemdEscapesAPath) {
    EXPECT_EQ(ReminderUnitName("/home/anna/.local/share/Vendaro/Анна/"),
              "vendaro-reminder@home-anna-.local-share-Vendaro-\\xd0\\x90\\xd0\\xbd\\xd0\\xbd\\xd0\\xb0");
    // A slash turns into "-", so a real "-" must be escaped as \x2d or two different folders could
    // share one name; a space becomes \x20.
    EXPECT_EQ(ReminderUnitName("/home/a b/x-y/"), "vendaro-reminder@home-a\\x20b-x\\x2dy");
    // No name is given for a path that does not start at the root, and callers must be ready for
    // nullopt.
    EXPECT_EQ(ReminderUnitName("relative/"), std::nullopt);
    EXPECT_EQ(ReminderUnitName("/home/" + std::string(300, 'x') + "/"), std::nullopt) << "too long a name";
    EXPECT_NE(ReminderUnitName("/home/anna/"), ReminderUnitName("/home/boris/"));
    // The fixed names above are checked on every machine; only the comparison with systemd's own
    // tool below depends on its being installed.
    if (std::system("command -v systemd-escape >/dev/null 2>&1") != 0) GTEST_SKIP() << "no systemd-escape";
    for (const std::string& folder : kAwkwardFolders)
        EXPECT_EQ(ReminderUnitName(folder),
                  "vendaro-reminder@" + Output("systemd-escape --path " + ShellWord(folder)))
            << folder;
}

// The service manager's own checker, on the units of `unitName` in `units`; its status.
int Verify(const std::string& units, const std::string& unitName) {
    // Unit names contain backslashes, as in \xd0, and the folder may hold anything, so both paths
    // are quoted for the shell. Zero means that the checker accepted the pair.
    const std::string command = "systemd-analyze verify " + ShellWord(units + TimerOf(unitName)) + " " +
                                ShellWord(units + ServiceOf(unitName)) + " >/dev/null 2>&1";
    return std::system(command.c_str());
}

TEST(ReminderUnits, PassTheServiceManagersCheckerOrAreRefusedWithAReason) {
    if (std::system("command -v systemd-analyze >/dev/null 2>&1") != 0) GTEST_SKIP() << "no systemd-analyze";
    test::TempDir dir;
    const std::string units = dir.dir() + "units/";
    std::filesystem::create_directories(units);
    // The program in folders of every awkward character, checking a folder of every one.
    for (const char* programFolder :
         {"plain", "a b", "V $HOME 100%", "${HOME}", "q\"uote", "back\\slash", "apo'st", "Анна"}) {
        const std::string program = dir.dir() + programFolder + "/vendaro";
        std::filesystem::create_directories(dir.path / programFolder);
        // The checker refuses a program that is not there, so a real executable has to stand at
        // each path.
        std::filesystem::copy_file("/bin/true", program);
        for (const std::string& folder : kAwkwardFolders) {
            // The name depends on the folder alone, so the same six names come round again for
            // each program folder.
            const std::string name = *ReminderUnitName(folder);
            std::ofstream(units + TimerOf(name)) << ReminderTimerUnit(TwiceOnWeekdays());
            std::ofstream(units + ServiceOf(name)) << ReminderServiceUnit(program, folder);
            const auto problem = UnitExecutableProblem(program);
            // Checked both ways: a path said to be unusable must really be refused by systemd, and
            // one said to be usable must pass. The rule can then be neither too strict nor too lax
            // for these characters.
            if (problem)
                EXPECT_NE(Verify(units, name), 0) << program << " is said not to run: " << problem->reason;
            else
                EXPECT_EQ(Verify(units, name), 0) << program << " checking " << folder;
            std::filesystem::remove(units + TimerOf(name));
            std::filesystem::remove(units + ServiceOf(name));
        }
    }
    EXPECT_FALSE(UnitExecutableProblem(dir.dir() + "V $HOME 100%/vendaro"));
    // With value_or a missing problem shows up as an empty reason and a failed comparison, not as
    // an exception.
    EXPECT_EQ(UnitExecutableProblem(dir.dir() + "q\"uote/vendaro").value_or(ReminderProblem{}).reason, "\"");
    // The tab is reported as the visible text \x09, since a raw tab in a message could not be
    // seen.
    EXPECT_EQ(UnitExecutableProblem(dir.dir() + "tab\there/vendaro").value_or(ReminderProblem{}).reason,
              "\\x09");
    // The checker does refuse a program that is not there.
    const std::string name = *ReminderUnitName("/tmp/");
    // Without this a checker that passed everything would go unnoticed in the rows expecting
    // success.
    std::ofstream(units + TimerOf(name)) << ReminderTimerUnit(TwiceOnWeekdays());
    std::ofstream(units + ServiceOf(name)) << ReminderServiceUnit(dir.dir() + "none/vendaro", "/tmp/");
    EXPECT_NE(Verify(units, name), 0);
}

// Switches and keeps the result; nullopt until the manager's answers come.
struct Switching {
    explicit Switching(test::FakeServices& svc) : switcher(svc) {}
    void operator()(const TrainingPlan& plan, const std::string& folder) {
        // The reset must come before the call, because some switches are answered inside switchFor
        // itself and a later reset would wipe that answer.
        result.reset();
        // The callback writes through `this`, so the object must stay where it is until the answer
        // has come.
        switcher.switchFor(plan, folder, [this](ReminderSwitch r) { result = r; });
    }
    ReminderSwitcher switcher;
    std::optional<ReminderSwitch> result;
};

struct SwitchFixture {
    // The folder of units is only named here, not created; the tests that expect nothing to be
    // written rely on its absence.
    SwitchFixture() : svc(dir.dir()), switching(svc) { svc.unitDir = dir.dir() + "config/systemd/user/"; }
    std::string unit(const std::string& folder, bool timer) const {
        const std::string name = *ReminderUnitName(folder);
        return svc.unitDir + (timer ? TimerOf(name) : ServiceOf(name));
    }
    // What `systemctl enable` would link.
    void link(const std::string& folder) {
        // The faked manager records an enable without linking anything, so a test that asks onFor
        // about an enabled timer calls this first. A second call for the same folder would throw,
        // as the link is already there.
        std::filesystem::create_directories(svc.unitDir + "timers.target.wants");
        std::filesystem::create_symlink(
            unit(folder, true), svc.unitDir + "timers.target.wants/" + TimerOf(*ReminderUnitName(folder)));
    }
    // The order of these three matters: the services are built from the folder's path and the
    // switcher from the services, and they are destroyed the other way round.
    test::TempDir dir;
    test::FakeServices svc;
    Switching switching;
};

const std::string kAnna = "/data/Анна/";
const std::string kBoris = "/data/Борис/";

TEST(ReminderSwitch, OnWritesChecksReloadsAndEnablesTheFoldersOwnTimerOffUndoesIt) {
    SwitchFixture f;
    TrainingPlan plan = TwiceOnWeekdays();
    const std::string timer = TimerOf(*ReminderUnitName(kAnna));
    f.switching(plan, kAnna);
    // Until finishPrograms plays the manager's answers, the switch is still under way and has told
    // nothing.
    EXPECT_EQ(f.switching.result, std::nullopt) << "nothing waits for the manager";
    f.svc.finishPrograms();
    ASSERT_EQ(f.switching.result, ReminderSwitch::on);
    EXPECT_EQ(test::FileBytes(f.unit(kAnna, true)), ReminderTimerUnit(plan));
    EXPECT_EQ(test::FileBytes(f.unit(kAnna, false)), ReminderServiceUnit(f.dir.dir() + "vendaro", kAnna));
    // The order is part of what is tested: first whether a manager answers at all, then the check
    // of the written pair, then the reload that makes the manager see it, and only then the
    // enabling.
    EXPECT_EQ(f.svc.callsStartingWith("run"),
              (std::vector<std::string>{
                  "run systemctl --user show-environment",
                  "run systemd-analyze verify " + f.unit(kAnna, true) + " " + f.unit(kAnna, false),
                  "run systemctl --user daemon-reload", "run systemctl --user enable --now " + timer}));
    f.link(kAnna);
    EXPECT_TRUE(f.switching.switcher.onFor(kAnna));
    // Forgets the calls made while switching on, so that the list compared below holds those of
    // switching off alone.
    f.svc.calls.clear();
    plan.reminders = false;
    f.switching(plan, kAnna);
    // These checks come before finishPrograms on purpose: the files and the link go at once,
    // whatever the manager does later.
    EXPECT_FALSE(std::filesystem::exists(f.unit(kAnna, true)));
    EXPECT_FALSE(std::filesystem::exists(f.unit(kAnna, false)));
    // symlink_status looks at the link itself. A plain exists would follow it to the removed timer
    // and report a link left dangling as gone.
    EXPECT_FALSE(std::filesystem::exists(
        std::filesystem::symlink_status(f.svc.unitDir + "timers.target.wants/" + timer)));
    f.svc.finishPrograms();
    EXPECT_EQ(f.switching.result, ReminderSwitch::off);
    EXPECT_FALSE(f.switching.switcher.onFor(kAnna));
    // No disable is run, since the link has already been removed by hand; the timer is stopped and
    // the manager told to read its units anew.
    EXPECT_EQ(f.svc.callsStartingWith("run"),
              (std::vector<std::string>{"run systemctl --user stop " + timer,
                                        "run systemctl --user daemon-reload"}));
}

TEST(ReminderSwitch, EachUserSwitchesOnlyTheirOwn) {
    SwitchFixture f;
    TrainingPlan anna = TwiceOnWeekdays();
    TrainingPlan boris = TwiceOnWeekdays();
    // A different hour makes the two timers' texts differ, so a mix-up between the folders would
    // show in the comparisons below.
    boris.hours = {7};
    for (const auto& [plan, folder] : {std::pair{anna, kAnna}, std::pair{boris, kBoris}}) {
        f.switching(plan, folder);
        f.svc.finishPrograms();
        ASSERT_EQ(f.switching.result, ReminderSwitch::on) << folder;
        f.link(folder);
    }
    EXPECT_EQ(test::FileBytes(f.unit(kAnna, true)), ReminderTimerUnit(anna));
    EXPECT_EQ(test::FileBytes(f.unit(kBoris, true)), ReminderTimerUnit(boris));
    EXPECT_NE(test::FileBytes(f.unit(kBoris, false)).find("Борис"), std::string::npos);
    EXPECT_NE(test::FileBytes(f.unit(kAnna, false)).find("Анна"), std::string::npos);
    anna.reminders = false;
    f.switching(anna, kAnna);
    f.svc.finishPrograms();
    EXPECT_FALSE(f.switching.switcher.onFor(kAnna));
    EXPECT_TRUE(f.switching.switcher.onFor(kBoris)) << "Анна's switch leaves Борис's reminders on";
    // The text is compared again after Анна's switch, to show that the other pair is not only
    // present but unchanged.
    EXPECT_EQ(test::FileBytes(f.unit(kBoris, true)), ReminderTimerUnit(boris));
}

TEST(ReminderSwitch, TheSharedPairOfEarlierVersionsGivesWayOnlyForItsOwnFolder) {
    SwitchFixture f;
    std::filesystem::create_directories(f.svc.unitDir);
    // Writes the pair under its one common name; the service's argument is the only thing that
    // tells whose it is. The program given is not the one the switcher writes, so a match must not
    // depend on it.
    const auto shared = [&](const std::string& folder) {
        std::ofstream(f.svc.unitDir + "vendaro-reminder.timer") << ReminderTimerUnit(TwiceOnWeekdays());
        std::ofstream(f.svc.unitDir + "vendaro-reminder.service")
            << ReminderServiceUnit("/opt/vendaro", folder);
    };
    shared(kBoris);
    f.switching(TwiceOnWeekdays(), kAnna);
    f.svc.finishPrograms();
    EXPECT_TRUE(std::filesystem::exists(f.svc.unitDir + "vendaro-reminder.service")) << "Борис's stays";
    // The same files now name Анна's folder, so her next switch removes both.
    shared(kAnna);
    f.switching(TwiceOnWeekdays(), kAnna);
    f.svc.finishPrograms();
    EXPECT_FALSE(std::filesystem::exists(f.svc.unitDir + "vendaro-reminder.service"));
    EXPECT_FALSE(std::filesystem::exists(f.svc.unitDir + "vendaro-reminder.timer"));
}

TEST(ReminderSwitch, OffRemovesTheFilesAtOnceThoughTheManagerDoesNotAnswer) {
    SwitchFixture f;
    TrainingPlan plan = TwiceOnWeekdays();
    f.switching(plan, kAnna);
    f.svc.finishPrograms();
    f.link(kAnna);
    // From here systemctl gives no answer, while switching on above still went through.
    f.svc.hangingPrograms = {"systemctl"};
    plan.reminders = false;
    f.switching(plan, kAnna);
    EXPECT_FALSE(std::filesystem::exists(f.unit(kAnna, true)));
    EXPECT_FALSE(std::filesystem::exists(f.unit(kAnna, false)));
    EXPECT_FALSE(f.switching.switcher.onFor(kAnna));
    // The files are gone, yet the result is held back: whether the manager has stopped the timer
    // is still open.
    EXPECT_EQ(f.switching.result, std::nullopt);
    f.svc.finishPrograms(true);
    // A result of its own, apart from `off`: the reminders are removed on disk, but the manager
    // has not confirmed it.
    EXPECT_EQ(f.switching.result, ReminderSwitch::offUnanswered);
}

TEST(ReminderSwitch, WithoutAServiceManagerNothingIsWritten) {
    SwitchFixture f;
    // Both a negative and a positive status of the first command count as no scheduler. The second
    // pass can use the same fixture because the first leaves nothing behind.
    for (int status : {-1, 1}) {
        f.svc.programStatus["systemctl"] = status;
        f.switching(TwiceOnWeekdays(), kAnna);
        f.svc.finishPrograms();
        EXPECT_EQ(f.switching.result, ReminderSwitch::noScheduler);
        EXPECT_FALSE(std::filesystem::exists(f.svc.unitDir));
    }
}

TEST(ReminderSwitch, UnitsTheCheckerOrTheManagerRefusesAreAFailureAndRemoved) {
    // One refusal for each step after the probe. The keys with arguments fail a single command, so
    // the systemctl calls before it still succeed and the pair has been written by then.
    for (const std::string& refused :
         std::vector<std::string>{"systemd-analyze", "systemctl --user daemon-reload",
                                  "systemctl --user enable --now " + TimerOf(*ReminderUnitName(kAnna))}) {
        // A new fixture for each refusal, so that neither files nor statuses carry over.
        SwitchFixture f;
        f.svc.programStatus[refused] = 1;
        f.switching(TwiceOnWeekdays(), kAnna);
        f.svc.finishPrograms();
        EXPECT_EQ(f.switching.result, ReminderSwitch::failed) << refused;
        EXPECT_FALSE(std::filesystem::exists(f.unit(kAnna, true))) << refused;
        EXPECT_FALSE(std::filesystem::exists(f.unit(kAnna, false))) << refused;
    }
}

TEST(ReminderSwitch, AProgramTheManagerCannotRunOrAFolderTooLongIsSaidAndNothingRun) {
    test::TempDir dir;
    // The program's path is built from this folder, so it contains a double quote, which a unit
    // cannot run.
    test::FakeServices svc(dir.dir() + "q\"uote/");
    svc.unitDir = dir.dir() + "units/";
    Switching switching(svc);
    switching(TwiceOnWeekdays(), kAnna);
    // There is no finishPrograms here: the answer comes within the call, before any command is
    // started.
    EXPECT_EQ(switching.result, ReminderSwitch::notFromHere);
    test::FakeServices plain(dir.dir());
    // Both switchers share one folder of units, so the last check covers the two of them.
    plain.unitDir = svc.unitDir;
    Switching other(plain);
    other(TwiceOnWeekdays(), "/data/" + std::string(300, 'x') + "/");
    EXPECT_EQ(other.result, ReminderSwitch::folderTooLong);
    EXPECT_EQ(svc.callsStartingWith("run").size() + plain.callsStartingWith("run").size(), 0u);
    EXPECT_FALSE(std::filesystem::exists(svc.unitDir));
}

TEST(ReminderSwitch, ALaterSwitchOverridesOneStillUnderWay) {
    SwitchFixture f;
    TrainingPlan plan = TwiceOnWeekdays();
    // A list rather than the fixture's single result, since that would hide a first callback that
    // was also called.
    std::vector<ReminderSwitch> told;
    f.switching.switcher.switchFor(plan, kAnna, [&](ReminderSwitch r) { told.push_back(r); });
    plan.reminders = false;
    f.switching.switcher.switchFor(plan, kAnna, [&](ReminderSwitch r) { told.push_back(r); });
    f.svc.finishPrograms();
    // Only the later switch is told. The first callback is dropped, not called with some result of
    // its own.
    EXPECT_EQ(told, std::vector<ReminderSwitch>{ReminderSwitch::off});
    EXPECT_FALSE(std::filesystem::exists(f.unit(kAnna, true)));
    // Answers still due to the first switch must not carry it on to enabling, or the timer would
    // come back after being switched off.
    EXPECT_TRUE(f.svc.callsStartingWith("run systemctl --user enable").empty());
}

}  // namespace
}  // namespace vendaro

// The plan's file: what the writer writes reads back the same, a name left
// out takes its default, a damaged file or one that cannot be read is refused
// with the reason and left as it was, and the ready plans are plans.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "plan/plan_file.h"
#include "plan/texts.h"
#include "store/journal.h"
#include "test_dir.h"

namespace vendaro {

// A problem as a failed assertion shows it.
std::ostream& operator<<(std::ostream& out, const PlanProblem& p) {
    // gtest finds this operator through the namespace of PlanProblem, so it has to stand in
    // vendaro itself and not in the unnamed namespace below. The kind is a scoped enum, which has
    // no printing of its own, so it shows as its number.
    return out << "{kind " << static_cast<int>(p.kind) << ", line " << p.line << ", \"" << p.quote
               << "\", goal " << p.goalS << ", start " << p.startS << ", version " << p.version << " of "
               << p.newest << "}";
}

namespace {

using namespace std::chrono;

// A valid plan that several tests share. The damage cases look for pieces of its written text,
// such as "step = 2" and "hours = 7 13 21", and everything_set.txt holds its bytes, so a value
// changed here has to change there too.
TrainingPlan EverythingSet() {
    TrainingPlan p;
    p.began = year{2027} / January / 3;
    p.startPdaS = 15;
    p.goalPdaS = 60;
    p.stepS = 2;
    p.stepRule = StepRule::trainingDays;
    p.daysPerStep = 4;
    p.hours = {7, 13, 21};
    p.weekdays = {true, false, true, false, true, false, true};
    p.lengthMinutes = 35;
    // Written in seconds with one decimal, as "inhale = 1.5".
    p.inhaleMs = 1500;
    p.prepressureMs = 0;
    p.portionedExhale = true;
    p.delayedStart = true;
    p.delayedStartSeconds = 9;
    p.autoPause = true;
    p.autoPauseMinutes = 11;
    p.autoIncrease = true;
    p.autoIncreaseMinutes = 7;
    // The switch and the three numbers after it share one line of the file, "interval = 1 6 3 4":
    // on, minutes with the trainer, minutes without it, cycles.
    p.intervalTraining = true;
    p.withTrainerMinutes = 6;
    p.withoutTrainerMinutes = 3;
    p.cycles = 4;
    p.reminders = true;
    return p;
}

TEST(PlanFile, WhatIsWrittenReadsBackTheSame) {
    std::vector<TrainingPlan> plans{EverythingSet(), TrainingPlan{}};
    for (const ReadyPlan& r : ReadyPlans()) plans.push_back(r.plan);
    for (const TrainingPlan& p : plans) {
        // Checked first, so that a plan breaking the rules is reported as such and not as a fault
        // of the reader. The ASSERT after it keeps an empty optional from being dereferenced.
        ASSERT_TRUE(PlanIsValid(p)) << WritePlan(p);
        const PlanReading back = ReadPlan(WritePlan(p));
        ASSERT_TRUE(back.plan) << back.problem << "\n" << WritePlan(p);
        EXPECT_EQ(*back.plan, p) << WritePlan(p);
    }
}

// The files this program wrote before stay the files it writes: each ready
// plan's, and one with every value away from its default.
TEST(PlanFile, WritesTheSameBytesAsTheFilesWrittenBefore) {
    std::vector<std::pair<const char*, TrainingPlan>> plans{{"everything_set.txt", EverythingSet()}};
    const char* readyFiles[] = {"gentle.txt", "calm.txt", "twice_a_day.txt", "interval.txt"};
    // Files and ready plans are paired by position alone. The sizes must agree before the loop
    // indexes both, and a ready plan moved in the list needs its file name moved here as well.
    ASSERT_EQ(ReadyPlans().size(), std::size(readyFiles));
    for (std::size_t i = 0; i < std::size(readyFiles); ++i)
        plans.emplace_back(readyFiles[i], ReadyPlans()[i].plan);
    for (const auto& [file, plan] : plans) {
        const std::string before = test::FileBytes(std::string(VENDARO_WRITTEN_PLANS_DIR "/") + file);
        ASSERT_FALSE(before.empty()) << file;
        EXPECT_EQ(WritePlan(plan), before) << file;
        // Reads the stored bytes rather than the text just written, so the reader is still tested
        // against the old file when the writer's output has changed.
        const PlanReading back = ReadPlan(before);
        ASSERT_TRUE(back.plan) << file << ": " << back.problem;
        EXPECT_EQ(*back.plan, plan) << file;
    }
}

// The names in the first column of the help's table of the plan file, in
// both languages: a name the writer writes and the help leaves out, or one
// the help tells of and the file no longer has, fails.
std::set<std::string> NamesTheHelpTellsOf(const std::string& page) {
    const std::string html = test::FileBytes(std::string(VENDARO_HELP_DIR "/") + page);
    const std::size_t from = html.find("id=\"planfile\"");
    // When the id is not in the page, `from` is npos, the search from there finds nothing either,
    // and the loop does not run. The empty set returned then fails the comparison with the written
    // names.
    const std::size_t to = html.find("</table>", from);
    std::set<std::string> names;
    for (std::size_t row = html.find("<tr><td>", from); row < to; row = html.find("<tr><td>", row + 1)) {
        // 8 is the length of "<tr><td>". The cell runs from just past it to the closing tag, whose
        // position less `row` and those 8 gives the length to take.
        std::string cell = html.substr(row + 8, html.find("</td>", row) - row - 8);
        for (const char* tag : {"<code>", "</code>"})
            for (std::size_t at; (at = cell.find(tag)) != std::string::npos;)
                cell.erase(at, std::strlen(tag));
        // One cell may tell of several names, parted by a comma and a blank. For "a, b" the first
        // turn takes "a" and moves `start` to 3; the second finds no comma, takes the rest, "b",
        // and the npos left in `comma` ends the loop.
        for (std::size_t start = 0, comma = 0; comma != std::string::npos; start = comma + 2) {
            comma = cell.find(", ", start);
            names.insert(cell.substr(start, comma - start));
        }
    }
    return names;
}

TEST(PlanFile, TheHelpTellsOfEveryNameTheFileHas) {
    std::set<std::string> written;
    const std::string text = WritePlan(TrainingPlan{});
    // Begins at the first line end and so skips the opening line, which is a comment and has no
    // name. `line` is the line end before each name, and the loop stops when it reaches the last
    // character, so the text has to end with a line end.
    for (std::size_t line = text.find('\n'); line + 1 < text.size(); line = text.find('\n', line + 1))
        written.insert(text.substr(line + 1, text.find(" = ", line) - line - 1));
    // Shows that the splitting above worked, by one name near the top of the file and the one on
    // its last line, before the pages are held against it.
    ASSERT_TRUE(written.count("version") && written.count("reminders")) << text;
    for (const char* page : {"help.htm", "help_en.htm"})
        EXPECT_EQ(NamesTheHelpTellsOf(page), written) << page;
}

TEST(PlanFile, TakesAnyOrderLineEndsBlanksAndComments) {
    std::string text = WritePlan(EverythingSet());
    // Last line first, CR LF ends, blanks around the sign and a comment in Russian.
    const std::size_t last = text.rfind("reminders");
    // The last line moves to the top, and the substr drops it from the end; left in both places it
    // would be refused as a repeated name. Its value 1 is the one EverythingSet has, so the plan
    // read must be the same.
    text = "  reminders=1  \n# заметка\n\n" + text.substr(0, last);
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const PlanReading back = ReadPlan(crlf);
    ASSERT_TRUE(back.plan) << back.problem;
    EXPECT_EQ(*back.plan, EverythingSet());
}

// A case is a small replacement in the text of a valid plan, so the refusal can come only from
// that piece.
struct Damage {
    const char* story;
    const char* from;  // a piece of the written file...
    const char* to;    // ...replaced by this
    // Filled in order: kind, line, quoted text, then the goal and the start in seconds. What a
    // case leaves out keeps its default and is compared too.
    PlanProblem problem;
};

TEST(PlanFile, RefusesADamagedFileSayingWhy) {
    using K = PlanProblem::Kind;
    const std::vector<Damage> cases{
        {"a line without a sign", "step = 2\n", "step 2\n", {K::badLine, 6, "step 2"}},
        {"an unknown name", "step = 2\n", "stride = 2\n", {K::unknownName, 6, "stride"}},
        {"a name twice", "step = 2\n", "step = 2\nstep = 3\n", {K::repeatedName, 7, "step"}},
        {"a file cut short",
         "interval = 1 6 3 4\nreminders = 1\n",
         "interval = 1 6",
         {K::badValue, 18, "1 6"}},
        {"a ПДА below the shortest", "start_pda = 15", "start_pda = 6", {K::badValue, 4, "6"}},
        {"a negative step", "step = 2", "step = -2", {K::badValue, 6, "-2"}},
        {"two steps", "step = 2", "step = 2 3", {K::badValue, 6, "2 3"}},
        {"a number with letters", "length = 35", "length = 35m", {K::badValue, 11, "35m"}},
        {"a day that does not exist", "2027-01-03", "2027-02-30", {K::badValue, 3, "2027-02-30"}},
        {"four trainings a day", "hours = 7 13 21", "hours = 7 9 13 21", {K::badValue, 9, "7 9 13 21"}},
        {"hours out of order", "hours = 7 13 21", "hours = 18  8", {K::hoursOutOfOrder, 9, "18  8"}},
        {"an hour twice", "hours = 7 13 21", "hours = 7 7", {K::hoursOutOfOrder, 9, "7 7"}},
        {"the goal below the start", "goal_pda = 60", "goal_pda = 10", {K::goalBelowStart, 5, "", 10, 15}},
        {"the start above a goal left out",
         "start_pda = 15\ngoal_pda = 60",
         "start_pda = 40",
         {K::goalBelowStart, 4, "", 30, 40}},
        {"no training day", "weekdays = 1010101", "weekdays = 0000000", {K::noWeekday, 10}},
        {"an inhale past its limit", "inhale = 1.5", "inhale = 3.5", {K::badValue, 12, "3.5"}},
        {"hundredths of a second", "inhale = 1.5", "inhale = 1.55", {K::badValue, 12, "1.55"}},
        {"a version before the first", "version = 1", "version = 0", {K::badValue, 2, "0"}},
        {"no name at all", "", "", {K::noLines}},
        {"bytes that are no UTF-8", "# ", "#\xff ", {K::notText}},
    };
    const std::string written = WritePlan(EverythingSet());
    for (const Damage& d : cases) {
        // An empty `from` stands for the whole file but its first line.
        std::string text = *d.from ? written : written.substr(0, written.find('\n') + 1);
        // For the empty `from` this finds position 0, and the replacement puts nothing in place of
        // nothing, so the text stays the comment line alone.
        const std::size_t at = text.find(d.from);
        ASSERT_NE(at, std::string::npos) << d.story;
        text.replace(at, std::string(d.from).size(), d.to);
        const PlanReading r = ReadPlan(text);
        EXPECT_FALSE(r.plan) << d.story;
        EXPECT_EQ(r.problem, d.problem) << d.story;
        EXPECT_TRUE(r.damaged) << d.story;
    }
    // One byte past the limit. The text is a single comment and would otherwise be refused for
    // having no names, so this also shows that the size is judged first.
    EXPECT_EQ(ReadPlan(std::string(kLongestPlanFile + 1, '#')).problem, PlanProblem{K::tooLarge});
    EXPECT_EQ(ReadPlan("").problem, PlanProblem{K::noLines});
    // A long line is quoted shortened, never cut inside a letter.
    const std::string longValue = "start_pda = " + std::string(31, '1') + "ёёёёё" + std::string(20, '2');
    // The 31 digits and four letters of two bytes each make 39 bytes; the fifth letter would take
    // bytes 40 and 41, so a cut after 40 bytes would split it. The value is also longer than the
    // quote, which the ellipsis marks.
    EXPECT_EQ(ReadPlan(longValue).problem, (PlanProblem{K::badValue, 1, std::string(31, '1') + "ёёёё…"}));
}

// A file written before a name was added to the plan reads with that name's
// default; so does a file a person wrote with only the names they care for.
TEST(PlanFile, ANameLeftOutTakesItsDefault) {
    using Default = std::function<void(TrainingPlan&)>;
    const TrainingPlan d;
    // Each entry pairs a name in the file with the change that puts back all the values its line
    // carries. A name added to the file needs an entry here to be covered. The version has no
    // value in the plan, so leaving it out changes nothing.
    const std::vector<std::pair<const char*, Default>> names{
        {"version", [](TrainingPlan&) {}},
        {"began", [&](TrainingPlan& p) { p.began = d.began; }},
        {"start_pda", [&](TrainingPlan& p) { p.startPdaS = d.startPdaS; }},
        {"goal_pda", [&](TrainingPlan& p) { p.goalPdaS = d.goalPdaS; }},
        {"step", [&](TrainingPlan& p) { p.stepS = d.stepS; }},
        {"step_rule", [&](TrainingPlan& p) { p.stepRule = d.stepRule; }},
        {"days_per_step", [&](TrainingPlan& p) { p.daysPerStep = d.daysPerStep; }},
        {"hours", [&](TrainingPlan& p) { p.hours = d.hours; }},
        {"weekdays", [&](TrainingPlan& p) { p.weekdays = d.weekdays; }},
        {"length", [&](TrainingPlan& p) { p.lengthMinutes = d.lengthMinutes; }},
        {"inhale", [&](TrainingPlan& p) { p.inhaleMs = d.inhaleMs; }},
        {"prepressure", [&](TrainingPlan& p) { p.prepressureMs = d.prepressureMs; }},
        {"portioned_exhale", [&](TrainingPlan& p) { p.portionedExhale = d.portionedExhale; }},
        {"delayed_start",
         [&](TrainingPlan& p) {
             // The line holds the switch and the seconds together, so both go back to their
             // defaults when it is missing.
             p.delayedStart = d.delayedStart;
             p.delayedStartSeconds = d.delayedStartSeconds;
         }},
        {"auto_pause",
         [&](TrainingPlan& p) {
             p.autoPause = d.autoPause;
             p.autoPauseMinutes = d.autoPauseMinutes;
         }},
        {"auto_increase",
         [&](TrainingPlan& p) {
             p.autoIncrease = d.autoIncrease;
             p.autoIncreaseMinutes = d.autoIncreaseMinutes;
         }},
        {"interval",
         [&](TrainingPlan& p) {
             p.intervalTraining = d.intervalTraining;
             p.withTrainerMinutes = d.withTrainerMinutes;
             p.withoutTrainerMinutes = d.withoutTrainerMinutes;
             p.cycles = d.cycles;
         }},
        {"reminders", [&](TrainingPlan& p) { p.reminders = d.reminders; }},
    };
    const std::string written = WritePlan(EverythingSet());
    for (const auto& [name, setDefault] : names) {
        // The line end in front matters: without it "step = " would also match inside
        // "days_per_step = ".
        const std::size_t at = written.find("\n" + std::string(name) + " = ");
        ASSERT_NE(at, std::string::npos) << name;
        std::string text = written;
        // `at` is the line end before the name. With line ends at 10 and 20 this erases 10
        // characters from 11 on, the name's line and its own line end, and the neighbours stay
        // whole.
        text.erase(at + 1, text.find('\n', at + 1) - at);
        // The plan has to stay valid with any one line gone. With a start of 15 and a goal of 60
        // it does: the default goal of 30 is still above 15, and the default start is below 60.
        TrainingPlan want = EverythingSet();
        setDefault(want);
        const PlanReading r = ReadPlan(text);
        ASSERT_TRUE(r.plan) << name << " left out: " << r.problem;
        EXPECT_EQ(*r.plan, want) << name << " left out";
    }
    // Neither the opening comment nor a version is needed for a file to be read.
    const PlanReading few = ReadPlan("start_pda = 20\ngoal_pda = 25\n");
    ASSERT_TRUE(few.plan) << few.problem;
    TrainingPlan want;
    want.startPdaS = 20;
    want.goalPdaS = 25;
    EXPECT_EQ(*few.plan, want);
}

// A file of a newer version is not this version's to read: it is refused as
// not damaged, saying which versions, whatever names the newer one added.
TEST(PlanFile, AFileOfANewerVersionIsRefusedSayingSo) {
    for (const char* text : {"version = 2\nstart_pda = 20\n", "start_pda = 20\nbreaths = 3\nversion = 7\n",
                             "rhythm 4/4\nversion=2\n"}) {
        // The version may come last, after a name this version does not know, or after a line
        // without a sign. Each of those would be damage in a file of this version, so the newer
        // version has to be found before the other lines are judged.
        const PlanReading r = ReadPlan(text);
        EXPECT_FALSE(r.plan) << text;
        EXPECT_FALSE(r.damaged) << text;
        // Only the second text begins with an "s", and it is the one that asks for version 7.
        const int version = text[0] == 's' ? 7 : 2;
        // The line and the quote stay at their defaults, so the comparison also requires that no
        // single line is blamed.
        PlanProblem newer{PlanProblem::Kind::newerVersion};
        newer.version = version;
        newer.newest = 1;
        EXPECT_EQ(r.problem, newer) << text;
    }
}

TEST(PlanFile, SavedWholeAndLoadedFromItsFolder) {
    test::TempDir dir;
    // A folder without a plan is a state of its own and not a refusal.
    EXPECT_EQ(LoadPlanFile(dir.dir()).state, PlanFile::State::none);
    ASSERT_TRUE(SavePlanFile(dir.dir(), EverythingSet()));
    const PlanFile loaded = LoadPlanFile(dir.dir());
    ASSERT_EQ(loaded.state, PlanFile::State::read);
    EXPECT_EQ(loaded.plan, EverythingSet());
    // Saved over, nothing else is left in the folder.
    ASSERT_TRUE(SavePlanFile(dir.dir(), TrainingPlan{}));
    EXPECT_EQ(LoadPlanFile(dir.dir()).plan, TrainingPlan{});
    // Counts the entries of the folder: the plan alone, with no temporary file beside it.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(dir.path), std::filesystem::directory_iterator()),
        1);
    // A missing folder is not made; the save reports failure.
    EXPECT_FALSE(SavePlanFile(dir.dir() + "no-such-folder/", TrainingPlan{}));
}

TEST(PlanFile, ADamagedFileIsRefusedAndLeftUntouched) {
    test::TempDir dir;
    // The cut at 100 bytes takes no notice of lines, so which problem is found depends on where it
    // falls. The test asks only that there is one.
    const std::string damaged = WritePlan(EverythingSet()).substr(0, 100);
    { std::ofstream(dir.dir() + kPlanFileName, std::ios::binary) << damaged; }
    const PlanFile loaded = LoadPlanFile(dir.dir());
    EXPECT_EQ(loaded.state, PlanFile::State::refused);
    EXPECT_TRUE(loaded.damaged);
    EXPECT_EQ(loaded.path, dir.dir() + kPlanFileName);
    EXPECT_NE(loaded.problem.kind, PlanProblem::Kind::none) << loaded.problem;
    EXPECT_EQ(test::FileBytes(dir.dir() + kPlanFileName), damaged);
}

// What lies under the plan's name but cannot be read is said, with the reason,
// and never waited on; the file stays as it is.
TEST(PlanFile, AFileThatCannotBeReadIsRefusedSayingWhy) {
    // `make` is given the full path of the plan and puts something there that must not be taken
    // for one.
    struct Unreadable {
        const char* story;
        std::function<void(const std::string&)> make;
        PlanProblem::Kind reason;
    };
    // Reading the device would not end, and opening a pipe for reading waits for a writer, so a
    // loader that tried either would hang here instead of failing. The kind of file has to be
    // looked at first.
    const std::vector<Unreadable> cases{
        {"a link to an endless device",
         [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
         PlanProblem::Kind::notRegularFile},
        {"a pipe nobody writes", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         PlanProblem::Kind::notRegularFile},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); },
         PlanProblem::Kind::notRegularFile},
        {"a file too long for a plan",
         [](const std::string& p) {
             // The text begins as a valid plan, and the comment signs alone fill the limit, so
             // only the length can be the reason.
             std::ofstream(p, std::ios::binary)
                 << WritePlan(TrainingPlan{}) << std::string(kLongestPlanFile, '#');
         },
         PlanProblem::Kind::tooLarge},
    };
    for (const Unreadable& c : cases) {
        // Each case takes the same file name, so each needs a folder of its own.
        test::TempDir dir;
        const std::string path = dir.dir() + kPlanFileName;
        c.make(path);
        const PlanFile loaded = LoadPlanFile(dir.dir());
        EXPECT_EQ(loaded.state, PlanFile::State::refused) << c.story;
        // Not damaged, because nothing was learned of what the file holds.
        EXPECT_FALSE(loaded.damaged) << c.story;
        EXPECT_EQ(loaded.path, path) << c.story;
        EXPECT_EQ(loaded.problem, PlanProblem{c.reason}) << c.story;
        // symlink_status looks at the link itself. Plain exists would follow it to the device and
        // could not tell whether the entry in the folder is still there.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path))) << c.story;
    }
}

// Run as root, file modes stop nothing: the suite runs this once more as "nobody".
TEST(PlanFile, AFileWithoutReadPermissionIsRefusedSayingWhy) {
    // The mode set below does not keep root out, so the load would succeed and the test would fail
    // for no fault of the loader.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    test::TempDir dir;
    const std::string path = dir.dir() + kPlanFileName;
    ASSERT_TRUE(SavePlanFile(dir.dir(), EverythingSet()));
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    const PlanFile loaded = LoadPlanFile(dir.dir());
    EXPECT_EQ(loaded.state, PlanFile::State::refused);
    EXPECT_EQ(loaded.problem, PlanProblem{PlanProblem::Kind::noPermission});
    ::chmod(path.c_str(), 0600);
    // The bytes can be compared only once the mode is given back.
    EXPECT_EQ(test::FileBytes(path), WritePlan(EverythingSet()));
}

TEST(PlanFile, AFileOfANewerVersionIsNotReadAndLeftAsItIs) {
    test::TempDir dir;
    const std::string newer = "version = 2\nstart_pda = 20\nbreaths = 3\n";
    { std::ofstream(dir.dir() + kPlanFileName, std::ios::binary) << newer; }
    const PlanFile loaded = LoadPlanFile(dir.dir());
    EXPECT_EQ(loaded.state, PlanFile::State::refused);
    EXPECT_FALSE(loaded.damaged);
    // Kind and version are compared without the rest of the problem, since the test is about the
    // file being kept.
    EXPECT_EQ(loaded.problem.kind, PlanProblem::Kind::newerVersion);
    EXPECT_EQ(loaded.problem.version, 2);
    EXPECT_EQ(test::FileBytes(dir.dir() + kPlanFileName), newer);
}

// A save the file system stops half-way (a full disk, a limit on a file's
// size) leaves the plan as it was.
TEST(PlanFile, ASaveThatCannotBeWrittenWholeLeavesThePreviousFile) {
    test::TempDir dir;
    const std::string path = dir.dir() + kPlanFileName;
    ASSERT_TRUE(SavePlanFile(dir.dir(), TrainingPlan{}));
    const std::string before = test::FileBytes(path);
    rlimit was{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
    // Writing past the size limit raises SIGXFSZ, which by default ends the process. With the
    // signal ignored the write fails with an error, and that is what SavePlanFile has to handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = was;
    // Only the soft limit is lowered. The hard one stays as it was, so an ordinary user can raise
    // the soft limit again afterwards.
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and judged later. The limit holds for the whole process, and an ASSERT
    // failing here would leave the test with it still in force.
    const bool saved = SavePlanFile(dir.dir(), EverythingSet());
    ::setrlimit(RLIMIT_FSIZE, &was);
    // Put back after the limit, so the signal's default action is not in force while files are
    // still held to 100 bytes.
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    EXPECT_EQ(test::FileBytes(path), before);
    // The old plan must also still load, not just be there byte for byte.
    EXPECT_EQ(LoadPlanFile(dir.dir()).plan, TrainingPlan{});
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(dir.path), std::filesystem::directory_iterator()),
        1)
        << "no piece of the new file is left";
}

TEST(PlanFile, TheDefaultIsTheGentlePlanBeginningToday) {
    // The day is handed in and not taken from a clock, so the result does not depend on when the
    // test runs.
    const year_month_day today = year{2027} / March / 8;
    const TrainingPlan p = DefaultPlan(today);
    EXPECT_EQ(p.began, today);
    // The order of the ready plans matters: the gentle one has to stay first. The std::string
    // makes this a comparison of the text.
    EXPECT_EQ(ReadyPlans().front().name, std::string(texts::kGentlePlan));
    EXPECT_EQ(p.stepS, 1);
    EXPECT_EQ(p.trainingsPerDay(), 1);
    EXPECT_FALSE(p.reminders) << "nothing is started at login unless switched on";
}

}  // namespace
}  // namespace vendaro

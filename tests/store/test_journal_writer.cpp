#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "store/cp1251.h"
#include "store/journal_writer.h"
#include "test_dir.h"

namespace vendaro {
namespace {

// Files in memory whose disk fills up, whose folder goes, or whose rights are
// taken away, on the test's word.
class FakeJournalFiles : public JournalFiles {
  public:
    struct Disk {
        std::map<std::string, std::string> files;
        std::set<std::string> folders{"/diary"};
        std::set<std::string> denied;  // paths that may not be opened
        std::int64_t freeBytes = -1;   // -1: no end
        // Each sync: the path and the file's bytes at that moment.
        std::vector<std::pair<std::string, std::string>> synced;
    };
    explicit FakeJournalFiles(Disk& disk) : disk_(disk) {}

    Opened open(const std::string& path) override {
        if (!disk_.folders.count(std::filesystem::path(path).parent_path().string())) return {-1, ENOENT};
        if (disk_.denied.count(path)) return {-1, EACCES};
        disk_.files[path];
        handles_.push_back(path);
        return {static_cast<int>(handles_.size()) - 1, 0};
    }
    std::int64_t size(int h) override { return static_cast<std::int64_t>(file(h).size()); }
    int byteAt(int h, std::int64_t offset) override {
        return static_cast<unsigned char>(file(h).at(static_cast<std::size_t>(offset)));
    }
    Written append(int h, std::string_view bytes) override {
        std::int64_t n = static_cast<std::int64_t>(bytes.size());
        if (disk_.freeBytes >= 0 && disk_.freeBytes < n) n = disk_.freeBytes;
        file(h).append(bytes.substr(0, static_cast<std::size_t>(n)));
        if (disk_.freeBytes >= 0) disk_.freeBytes -= n;
        return {n, n < static_cast<std::int64_t>(bytes.size()) ? ENOSPC : 0};
    }
    int truncate(int h, std::int64_t size) override {
        const std::int64_t cut = static_cast<std::int64_t>(file(h).size()) - size;
        file(h).resize(static_cast<std::size_t>(size));
        if (disk_.freeBytes >= 0) disk_.freeBytes += cut;
        return 0;
    }
    int sync(int h) override {
        disk_.synced.push_back({handles_.at(static_cast<std::size_t>(h)), file(h)});
        return 0;
    }
    void close(int) override {}

  private:
    std::string& file(int h) { return disk_.files[handles_.at(static_cast<std::size_t>(h))]; }
    Disk& disk_;
    std::vector<std::string> handles_;
};

const std::string kDiary = "/diary/pda.log";

// A training as its window writes it: lines, and the diary put on the disk
// at the pause and after the end block.
struct Line {
    std::string text;
};
struct OnDisk {};
using Step = std::variant<Line, OnDisk>;
const std::vector<Step> kTraining = {
    Line{"******************** 15.12.2026 ********************"},
    Line{"10:00:00 Начало тренировки"},
    Line{"         Заданы параметры:"},
    Line{"         ПДА = 12 с"},
    Line{"10:01:00 Пауза"},
    OnDisk{},
    Line{"10:02:00 Продолжение тренировки"},
    Line{"10:03:00 Корректировка ПДА"},
    Line{"         ПДА = 13"},
    Line{"10:05:00 Окончание тренировки"},
    Line{"         Фактическое время тренировки 00:04:00"},
    Line{"****************************************************"},
    OnDisk{},
};

void Take(JournalWriter& writer, const Step& step) {
    if (const auto* line = std::get_if<Line>(&step))
        writer.write(kDiary, line->text);
    else
        writer.putOnDisk(kDiary);
}

std::string Whole(const std::vector<Step>& steps) {
    std::string bytes;
    for (const Step& s : steps)
        if (const auto* line = std::get_if<Line>(&s)) bytes += toCp1251(line->text) + "\r\n";
    return bytes;
}

TEST(JournalWriter, WritesTheTrainingWholeAndPutsItOnTheDiskAtThePauseAndTheEnd) {
    FakeJournalFiles::Disk disk;
    JournalWriter writer(std::make_unique<FakeJournalFiles>(disk));
    for (const Step& s : kTraining) Take(writer, s);
    EXPECT_EQ(disk.files[kDiary], Whole(kTraining));
    ASSERT_EQ(disk.synced.size(), 2u);
    EXPECT_EQ(disk.synced[0].second, Whole({kTraining.begin(), kTraining.begin() + 5})) << "at the pause";
    EXPECT_EQ(disk.synced[1].second, Whole(kTraining)) << "after the end block";
    EXPECT_TRUE(writer.takeNotices().empty());
    EXPECT_FALSE(writer.keepsLines());
}

// Each failure lasts from one step to another, then the disk recovers. The
// diary then holds the same bytes as with no failure; meanwhile the file holds
// whole lines only; the user is told once that it fails and once that it has
// caught up.
TEST(JournalWriter, AFailureLosesNoLineAndIsToldOnceWhenItStartsAndOnceWhenItIsOver) {
    enum class Fault { noSpace, denied, folderGone, halfALine };
    const struct Row {
        const char* name;
        Fault fault;
        std::size_t from, to;  // the fault holds for steps from .. to-1
        int error;
    } rows[] = {
        {"no space at the first line", Fault::noSpace, 0, 3, ENOSPC},
        {"no space mid-training, over the pause", Fault::noSpace, 3, 8, ENOSPC},
        {"no space at the end block", Fault::noSpace, 9, 11, ENOSPC},
        {"no space until the last put on the disk", Fault::noSpace, 9, 12, ENOSPC},
        {"permission denied", Fault::denied, 2, 7, EACCES},
        {"folder removed", Fault::folderGone, 4, 10, ENOENT},
        {"a short write", Fault::halfALine, 6, 9, ENOSPC},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        FakeJournalFiles::Disk disk;
        JournalWriter writer(std::make_unique<FakeJournalFiles>(disk));
        std::vector<JournalNotice> notices;
        for (std::size_t i = 0; i < kTraining.size(); ++i) {
            if (i == r.from) {
                if (r.fault == Fault::noSpace) disk.freeBytes = 0;
                if (r.fault == Fault::halfALine) disk.freeBytes = 7;
                if (r.fault == Fault::denied) disk.denied.insert(kDiary);
                if (r.fault == Fault::folderGone) disk.folders.clear();
            }
            if (i == r.to) {
                disk.freeBytes = -1;
                disk.denied.clear();
                disk.folders.insert("/diary");
            }
            Take(writer, kTraining[i]);
            const std::string& now = disk.files[kDiary];
            EXPECT_TRUE(now.empty() || now.ends_with("\r\n")) << "after step " << i << ": half a line";
            for (const JournalNotice& n : writer.takeNotices()) notices.push_back(n);
        }
        EXPECT_EQ(disk.files[kDiary], Whole(kTraining));
        EXPECT_EQ(notices, (std::vector<JournalNotice>{{JournalNotice::Kind::failing, kDiary, r.error},
                                                       {JournalNotice::Kind::caughtUp, kDiary, 0}}));
        EXPECT_FALSE(writer.keepsLines());
        ASSERT_FALSE(disk.synced.empty());
        EXPECT_EQ(disk.synced.back().second, Whole(kTraining))
            << "the whole training is on the disk at its end";
    }
}

// Lines kept while the disk is full can be had as the diary would have got
// them (to be saved elsewhere at exit), and a later retry writes them.
TEST(JournalWriter, KeptLinesAreThereToSaveElsewhereAndARetryWritesThem) {
    FakeJournalFiles::Disk disk;
    JournalWriter writer(std::make_unique<FakeJournalFiles>(disk));
    writer.write(kDiary, "10:00:00 Начало тренировки");
    disk.freeBytes = 0;
    writer.write(kDiary, "10:01:00 Пауза");
    writer.write("/diary/Vendaro.log", "10:01:00 Закрытие программы");
    EXPECT_TRUE(writer.keepsLines());
    EXPECT_EQ(writer.keptBytes(), (std::map<std::string, std::string>{
                                      {kDiary, toCp1251("10:01:00 Пауза") + "\r\n"},
                                      {"/diary/Vendaro.log", toCp1251("10:01:00 Закрытие программы\r\n")}}));
    disk.freeBytes = -1;
    writer.retry();
    EXPECT_FALSE(writer.keepsLines());
    EXPECT_EQ(disk.files[kDiary], toCp1251("10:00:00 Начало тренировки\r\n10:01:00 Пауза\r\n"));

    disk.freeBytes = 0;
    writer.write(kDiary, "10:02:00 Продолжение тренировки");
    writer.forgetKeptLines();
    EXPECT_FALSE(writer.keepsLines());
}

// Memory stays bounded while a disk stays full: past the limit a file's new
// lines are counted as lost instead of kept.
TEST(JournalWriter, KeepsNoMoreThanItsLimit) {
    FakeJournalFiles::Disk disk;
    disk.freeBytes = 0;
    JournalWriter writer(std::make_unique<FakeJournalFiles>(disk));
    const std::string line(64 * 1024 - 2, 'x');
    const std::size_t fit = JournalWriter::kKeptBytesPerFile / (line.size() + 2);
    for (std::size_t i = 0; i < fit + 3; ++i) writer.write(kDiary, line);
    EXPECT_EQ(writer.lostLines(), 3u);
    EXPECT_EQ(writer.keptBytes()[kDiary].size(), fit * (line.size() + 2));
}

std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST(JournalWriterOnDisk, AppendsWindows1251LinesWithCrLf) {
    test::TempDir dir;
    const auto path = dir.path / "pda.log";
    JournalWriter writer(MakeRealJournalFiles());
    writer.write(path.string(), "10:00:00 Пауза");
    writer.write(path.string(), "         Путь /tmp/é/中");
    writer.putOnDisk(path.string());
    EXPECT_EQ(ReadBytes(path),
              "10:00:00 \xCF\xE0\xF3\xE7\xE0\r\n"
              "         \xCF\xF3\xF2\xFC /tmp/?/?\r\n");
    writer.write("", "nothing");  // an empty path writes nothing
    EXPECT_FALSE(writer.keepsLines());
}

// A diary cut in the middle of a line (a power cut, a full disk) keeps the cut
// line as it is; the next line starts on a line of its own.
TEST(JournalWriterOnDisk, AJournalCutMidLineGetsItsLineEndFirst) {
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
        JournalWriter writer(MakeRealJournalFiles());
        writer.write(path.string(), "10:00:00 Пауза");
        EXPECT_EQ(ReadBytes(path), r.after) << r.before;
    }
}

// A folder removed while the program runs: the line waits in memory and goes
// to the file once the folder is back.
TEST(JournalWriterOnDisk, AMissingFolderKeepsTheLineUntilItIsBack) {
    test::TempDir dir;
    const auto path = dir.path / "gone" / "pda.log";
    JournalWriter writer(MakeRealJournalFiles());
    writer.write(path.string(), "10:00:00 Пауза");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(writer.takeNotices(),
              (std::vector<JournalNotice>{{JournalNotice::Kind::failing, path.string(), ENOENT}}));
    std::filesystem::create_directory(dir.path / "gone");
    writer.write(path.string(), "10:01:00 Продолжение тренировки");
    EXPECT_EQ(ReadBytes(path), toCp1251("10:00:00 Пауза\r\n10:01:00 Продолжение тренировки\r\n"));
    EXPECT_EQ(writer.takeNotices(),
              (std::vector<JournalNotice>{{JournalNotice::Kind::caughtUp, path.string(), 0}}));
}

}  // namespace
}  // namespace vendaro

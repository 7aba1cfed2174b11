// Diary lines left unwritten at an unattended close: a file of their own in
// the user's data folder, named after the diary and the time, and a list of
// the files the next start has to tell of, each told once.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "store/unwritten_diary_lines.h"
#include "test_dir.h"

namespace vendaro {
namespace {

namespace fs = std::filesystem;

using test::FileBytes;

constexpr LocalDateTime kEvening{2027, 1, 2, 22, 15, 3};
// "22:15:03 Пауза" as the diary has it: Windows-1251 with CR LF.
const std::string kPauseLine = "22:15:03 \xcf\xe0\xf3\xe7\xe0\r\n";

TEST(UnwrittenDiaryLines, TheNameSaysWhoseDiaryAndWhen) {
    EXPECT_EQ(UnwrittenLinesFileName("/home/p/.local/share/Vendaro/anna/pda.log", kEvening),
              "anna-pda-unwritten-2027-01-02-22-15-03.log");
    EXPECT_EQ(UnwrittenLinesFileName("/opt/vendaro/pda.log", {2026, 12, 4, 9, 5, 0}),
              "vendaro-pda-unwritten-2026-12-04-09-05-00.log");
    EXPECT_EQ(UnwrittenLinesFileName("pda.log", kEvening), "pda-unwritten-2027-01-02-22-15-03.log");
}

// The folder is made, the bytes are the diary's own, and the next start hears
// of the file once.
TEST(UnwrittenDiaryLines, SavedWithTheDiarysBytesAndToldOfOnce) {
    test::TempDir home;
    const std::string own = home.dir() + "share/Vendaro/";
    const std::string diary = home.dir() + "anna/pda.log";
    const std::string saved = SaveUnwrittenDiaryLines(own, diary, kPauseLine, kEvening);
    EXPECT_EQ(saved, own + "anna-pda-unwritten-2027-01-02-22-15-03.log");
    EXPECT_EQ(FileBytes(saved), kPauseLine);

    EXPECT_EQ(TakeUntoldDiaryLines(own), (std::vector<SavedDiaryLines>{{diary, saved}}));
    EXPECT_TRUE(TakeUntoldDiaryLines(own).empty()) << "told twice";
    EXPECT_EQ(FileBytes(saved), kPauseLine) << "the file stays where the user was told it is";
}

// Two closes in one second, or a file of that name already there: a new name,
// the old file untouched; both are told of, oldest first.
TEST(UnwrittenDiaryLines, AnExistingFileIsNeverTouched) {
    test::TempDir own;
    const std::string diary = "/home/p/anna/pda.log";
    const std::string first = SaveUnwrittenDiaryLines(own.dir(), diary, kPauseLine, kEvening);
    const std::string second = SaveUnwrittenDiaryLines(own.dir(), diary, "second\r\n", kEvening);
    EXPECT_EQ(second, own.dir() + "anna-pda-unwritten-2027-01-02-22-15-03-2.log");
    EXPECT_EQ(FileBytes(first), kPauseLine);
    EXPECT_EQ(FileBytes(second), "second\r\n");
    EXPECT_EQ(TakeUntoldDiaryLines(own.dir()),
              (std::vector<SavedDiaryLines>{{diary, first}, {diary, second}}));
}

TEST(UnwrittenDiaryLines, AFileRemovedBeforeTheNextStartIsNotToldOf) {
    test::TempDir own;
    const std::string gone = SaveUnwrittenDiaryLines(own.dir(), "/a/pda.log", kPauseLine, kEvening);
    const std::string kept = SaveUnwrittenDiaryLines(own.dir(), "/b/pda.log", kPauseLine, kEvening);
    fs::remove(gone);
    EXPECT_EQ(TakeUntoldDiaryLines(own.dir()), (std::vector<SavedDiaryLines>{{"/b/pda.log", kept}}));
}

// A folder that cannot be made gives no path; nothing is listed for the next start.
TEST(UnwrittenDiaryLines, AFolderThatCannotBeMadeGivesNoPath) {
    test::TempDir scratch;
    std::ofstream(scratch.path / "Vendaro") << "a file";
    const std::string own = scratch.dir() + "Vendaro/";
    EXPECT_EQ(SaveUnwrittenDiaryLines(own, "/a/pda.log", kPauseLine, kEvening), "");
    EXPECT_TRUE(TakeUntoldDiaryLines(own).empty());
    EXPECT_TRUE(TakeUntoldDiaryLines(scratch.dir() + "missing/").empty());
}

// Whatever lies in the list, the start reads it without harm and empties it.
TEST(UnwrittenDiaryLines, AListOfAnyBytesIsReadWithoutHarm) {
    const std::string lists[] = {"", std::string("half\0", 5), "no zero at all",
                                 std::string("\xff\xfe\0/nowhere/x.log\0", 17)};
    for (const std::string& list : lists) {
        test::TempDir own;
        std::ofstream(own.path / "pda-unwritten.untold", std::ios::binary) << list;
        EXPECT_TRUE(TakeUntoldDiaryLines(own.dir()).empty());
        EXPECT_FALSE(fs::exists(own.path / "pda-unwritten.untold"));
    }
}

// A user's name may be as long as the file system takes (251 bytes beside
// ".pda"); the file of that user's lines is named after it all the same.
TEST(UnwrittenDiaryLines, TheLongestUserNameStillGivesAFile) {
    for (const std::string& user : {std::string(251, 'L'), [] {
                                        std::string cyrillic;
                                        for (int i = 0; i < 125; ++i) cyrillic += "\xd0\x96";  // Ж
                                        return cyrillic;
                                    }()}) {
        test::TempDir home;
        const std::string diary = home.dir() + user + "/pda.log";
        const std::string saved = SaveUnwrittenDiaryLines(home.dir() + "own/", diary, kPauseLine, kEvening);
        ASSERT_FALSE(saved.empty()) << user.size() << " bytes";
        EXPECT_EQ(FileBytes(saved), kPauseLine);
        EXPECT_EQ(TakeUntoldDiaryLines(home.dir() + "own/"), (std::vector<SavedDiaryLines>{{diary, saved}}));
    }
}

// A pipe by the list's name would hold the start up, waiting for a writer.
TEST(UnwrittenDiaryLines, AListThatIsNoFileIsPassedOver) {
    test::TempDir own;
    ASSERT_EQ(::mkfifo((own.path / "pda-unwritten.untold").c_str(), 0600), 0);
    EXPECT_TRUE(TakeUntoldDiaryLines(own.dir()).empty());
}

}  // namespace
}  // namespace vendaro

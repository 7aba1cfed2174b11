#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "session.h"
#include "store/journal.h"

namespace vendaro {
namespace {

namespace fs = std::filesystem;
using test::readJournal;
using test::Session;

// The diary of user "anna", in a folder of her own that the tests take away.
fs::path AnnasFolder(Session& s) {
    const fs::path folder = s.dir.path / "anna";
    fs::create_directory(folder);
    s.m().writeDiaryIn(folder.string() + "/");
    return folder;
}

// A user's diary whose folder is moved away while the training runs: the lines
// wait, a line at the window's foot says so (not a box in the middle of the
// breath), and once the folder is back the diary reads as if nothing had
// happened, and the line says so too.
TEST(DiaryFailures, ARemovedFolderLosesNoLineAndTheWindowSaysSoOnce) {
    Session s;
    const fs::path folder = AnnasFolder(s);
    s.m().startOrResume();
    s.run(2000);
    const fs::path away = s.dir.path / "anna-away";
    fs::rename(folder, away);
    s.m().pause();
    EXPECT_TRUE(s.m().journalNoticeLabel.visible);
    EXPECT_NE(s.m().journalNoticeLabel.caption.find("anna/pda.log не записывается: папки нет"),
              std::string::npos)
        << s.m().journalNoticeLabel.caption;
    EXPECT_TRUE(s.svc.callsStartingWith("message").empty()) << "no box";
    s.m().startOrResume();
    s.run(1000);
    fs::rename(away, folder);
    s.m().endTraining();
    EXPECT_NE(s.m().journalNoticeLabel.caption.find("anna/pda.log снова записывается"), std::string::npos)
        << s.m().journalNoticeLabel.caption;
    // The events in order, each once, the start block whole before them.
    const std::vector<std::string> diary = readJournal(folder / "pda.log");
    std::vector<std::string> events;
    for (const std::string& line : diary)
        if (line.size() > 9 && line[2] == ':') events.push_back(line.substr(9));
    EXPECT_EQ(events, (std::vector<std::string>{"Начало тренировки", "Пауза", "Продолжение тренировки",
                                                "Окончание тренировки"}));
    ASSERT_EQ(diary.size(), 15u);
    EXPECT_EQ(diary[9], "         Время тренировки = 12 мин");
    EXPECT_EQ(diary.back(), "****************************************************");
    // The next training starts with the line gone.
    s.m().startOrResume();
    EXPECT_FALSE(s.m().journalNoticeLabel.visible);
}

// Closing the window with diary lines still unwritten: the program says so and
// saves them, the same bytes the diary would have got, to a file the user picks.
TEST(DiaryFailures, AtTheCloseUnwrittenLinesGoToAFileTheUserPicks) {
    for (const bool answered : {true, false}) {
        Session s;
        const fs::path folder = AnnasFolder(s);
        fs::remove_all(folder);
        s.m().startOrResume();
        s.run(1000);
        const fs::path saved = s.dir.path / "saved.log";
        s.svc.fileAnswers = {answered ? saved.string() : std::string()};
        s.m().closeWindow();
        const auto messages = s.svc.callsStartingWith("message");
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("Не все строки дневника записаны в " + folder.string() + "/pda.log"),
                  std::string::npos)
            << messages[0];
        EXPECT_EQ(s.svc.callsStartingWith("save dialog").size(), 1u);
        if (!answered) {
            EXPECT_FALSE(fs::exists(saved));
            continue;
        }
        const std::vector<std::string> lines = readJournal(saved);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_NE(lines[1].find("Начало тренировки"), std::string::npos);
        EXPECT_NE(lines[lines.size() - 3].find("Окончание тренировки"), std::string::npos);
        EXPECT_EQ(lines.back(), "****************************************************");
    }
}

// A signal or the session's end leaves nobody to answer: no question, the
// program ends as it would.
TEST(DiaryFailures, ClosingUnattendedAsksNothing) {
    Session s;
    const fs::path folder = AnnasFolder(s);
    s.m().startOrResume();
    fs::remove_all(folder);
    s.m().closeWithoutQuestions();
    s.m().closeWindow();
    EXPECT_TRUE(s.svc.callsStartingWith("message").empty());
    EXPECT_TRUE(s.svc.callsStartingWith("save dialog").empty());
    EXPECT_EQ(s.programLog().back(), "****************************************************");
}

// The files in `folder` whose names hold `part`.
std::vector<fs::path> FilesNamedWith(const fs::path& folder, const std::string& part) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().filename().string().find(part) != std::string::npos) found.push_back(e.path());
    return found;
}

// Ended by a signal with the diary's folder gone: the training's lines go to
// a file of their own in the user's data folder, the diary's bytes, named for
// the diary and the time; the next start says where, once, from the event
// loop; the start after that says nothing.
TEST(DiaryFailures, ClosingUnattendedPutsTheUnwrittenLinesInTheDataFolderAndTheNextStartSaysWhere) {
    Session s;
    const fs::path own = s.dir.path / "home" / "Vendaro";
    s.svc.ownDataDir = own.string() + "/";
    const fs::path folder = AnnasFolder(s);
    s.m().startOrResume();
    s.run(2000);
    fs::remove_all(folder);
    s.m().pause();
    s.svc.advance(1000);
    const std::string at = format("%04d-%02d-%02d-%02d-%02d-%02d", s.svc.wall.year, s.svc.wall.month,
                                  s.svc.wall.day, s.svc.wall.hour, s.svc.wall.minute, s.svc.wall.second);
    s.m().closeWithoutQuestions();
    s.m().closeWindow();
    EXPECT_TRUE(s.m().lostDiaryLines().empty());

    const fs::path saved = own / ("anna-pda-unwritten-" + at + ".log");
    ASSERT_TRUE(fs::exists(saved)) << "nothing like it in " << own;
    EXPECT_EQ(FilesNamedWith(own, "unwritten-").size(), 1u);
    // The pause and the end block as the diary would have got them, after the
    // lines the removed diary had taken.
    const std::string bytes = test::FileBytes(saved);
    EXPECT_EQ(bytes.substr(0, 16), "10:00:02 \xcf\xe0\xf3\xe7\xe0\r\n") << "Пауза in Windows-1251";
    EXPECT_EQ(readJournal(saved),
              (std::vector<std::string>{"10:00:02 Пауза", "10:00:03 Окончание тренировки",
                                        "         Фактическое время тренировки 00:00:02", kClosingRule}));
    EXPECT_FALSE(fs::exists(folder)) << "the diary's folder is not made again";

    s.app.reset();
    s.svc.calls.clear();
    s.app = std::make_unique<Application>(s.svc);
    EXPECT_TRUE(s.svc.callsStartingWith("message").empty()) << "not from inside the start";
    s.svc.openQueuedBoxes();
    EXPECT_EQ(
        s.svc.callsStartingWith("message"),
        std::vector<std::string>{"message Сообщение: Строки дневника " + (folder / "pda.log").string() +
                                 " не удалось записать, когда программа была завершена в прошлый раз. Они "
                                 "сохранены в файле " +
                                 saved.string() + "."});

    s.app.reset();
    s.svc.calls.clear();
    s.app = std::make_unique<Application>(s.svc);
    s.svc.openQueuedBoxes();
    EXPECT_TRUE(s.svc.callsStartingWith("message").empty()) << "told twice";
    EXPECT_TRUE(fs::exists(saved));
}

// Where no file takes them either, the lines are handed on to be said on
// standard error, nothing is promised at the next start.
TEST(DiaryFailures, ClosingUnattendedWithNowhereToWriteHandsTheLinesOn) {
    Session s;
    std::ofstream(s.dir.path / "home") << "a file where the data folder would be";
    s.svc.ownDataDir = (s.dir.path / "home" / "Vendaro").string() + "/";
    const fs::path folder = AnnasFolder(s);
    s.m().startOrResume();
    fs::remove_all(folder);
    s.m().closeWithoutQuestions();
    s.m().closeWindow();
    const std::string& lost = s.m().lostDiaryLines();
    EXPECT_NE(lost.find("строки дневника " + (folder / "pda.log").string() + " не записаны никуда"),
              std::string::npos)
        << lost;
    EXPECT_NE(lost.find("Окончание тренировки\r\n"), std::string::npos) << lost;
    EXPECT_NE(lost.find(kClosingRule), std::string::npos) << lost;
}

}  // namespace
}  // namespace vendaro

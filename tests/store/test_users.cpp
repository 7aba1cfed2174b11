// Users: the name filter, the folders, the Users menu and the user dialog,
// as sessions on the fake clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "session.h"
#include "store/settings_file.h"
#include "store/users.h"

namespace vendaro {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk, so the result can be compared with what
// WriteSettings returns. A file that cannot be opened reads as an empty string, so a test that
// needs the file asserts first that it exists.
std::string readBytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The lines that end a training, as the diary receives them.
std::vector<std::string> endBlock(const std::string& time, const std::string& duration) {
    // Only the first line carries a time; the second starts with nine blanks, the width of
    // "10:00:05 ", so the text lines up under it.
    return {time + " Окончание тренировки", "         Фактическое время тренировки " + duration,
            "****************************************************"};
}

// The whole line must match, time included; a part of a line does not count.
bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A user here is nothing but a folder on disk, so tests write folders first and then call restart,
// which builds a new Application that finds them. The same svc and dir serve both programs, so the
// clock and the recorded calls carry on. Take the MainWindow reference after restart, as the tests
// do, because the old Application is replaced.
struct UserSession : test::Session {
    // A user as the program leaves one: its folder and its settings file.
    void addUser(const std::string& name, std::int32_t pdaSec = 12) {
        // The settings hold milliseconds: 20 s is stored as 20000, the number the tests later read
        // back from the training's parameters.
        SettingsFields f;
        f.pdaMs = pdaSec * 1000;
        fs::create_directories(dir.path / name);
        // The stream is a temporary, so the file is closed and complete at the end of this
        // statement, before a restart can read it.
        std::ofstream(dir.path / name / (name + ".pda"), std::ios::binary) << WriteSettings(f);
    }
    // The program started again with the folders as they are now.
    void restart() { app = std::make_unique<Application>(svc); }
    // Two users, Анна with ПДА 20 s and Boris with 30 s, offered at start-up.
    void startWithTwoUsers() {
        // The two values differ from each other and from the default of 12 s, so pdaMs shows whose
        // settings were loaded.
        addUser("Анна", 20);
        addUser("Boris", 30);
        restart();
    }
    UserDialog& dlg() { return app->userDialog(); }
    // Each user's diary lies in that user's own folder, apart from the one diary() reads, so a
    // test can tell which of them received a line.
    std::vector<std::string> diaryOf(const std::string& user) {
        return test::readJournal(dir.path / user / "pda.log");
    }
    // Chooses the row of `name` in the dialog.
    void selectRow(const std::string& name) {
        const auto& rows = dlg().userList.rows();
        const auto it = std::find(rows.begin(), rows.end(), name);
        // A failed ASSERT leaves only this helper, not the test that called it. It also keeps the
        // end iterator from being turned into a row number.
        ASSERT_NE(it, rows.end()) << name;
        // This only moves the selection; the test must still press the button or Enter, or
        // double-click, to act on it.
        dlg().userList.setSelectedRow(static_cast<std::size_t>(it - rows.begin()));
    }
};

TEST(FilterUserName, KeepsOnlyTheAllowedCharacters) {
    // The name becomes a folder and a file name, so dots and slashes must go: "../etc/passwd"
    // keeps just its letters. A broken sequence costs only the bytes that belong to it. In E2 D0
    // 90 the byte D0 cannot continue E2, so E2 alone is dropped and D0 90 is still read as one
    // letter.
    const struct {
        const char* input;
        const char* name;
    } rows[] = {
        {"Иван Петров!", "Иван Петров"},
        {"Пётр", "Птр"},             // ё is not among the letters
        {"Ёжик", "жик"},             // nor Ё
        {"АЯая", "АЯая"},            // the ends of the range
        {" a_b-C 9 ", " a_b-C 9 "},  // blanks stay where they stand
        {"../etc/passwd", "etcpasswd"},
        {"Zoë 中文", "Zo "},
        {"\xD0", ""},           // a sequence cut short
        {"\xD0\x41", "A"},      // a lead byte without its continuation
        {"\xE2\xD0\x90", "А"},  // a broken sequence before a letter
        {"\x80\xBF", ""},
        {"!!!", ""},
        {"", ""},
    };
    for (const auto& r : rows) EXPECT_EQ(FilterUserName(r.input), r.name) << r.input;
}

TEST(Users, StartUpOffersTheUsersOnlyWhenThereAreAny) {
    UserSession s;
    EXPECT_FALSE(s.dlg().visible);
    EXPECT_EQ(s.dlg().caption, "Пользователи");

    s.addUser("Анна");
    s.addUser("Boris");
    // None of these four entries may be offered: a user needs both a folder and, inside it, a
    // regular file with the folder's name and the ending .pda.
    fs::create_directories(s.dir.path / "sounds");             // a folder that is no user
    fs::create_directories(s.dir.path / "Vera");               // its settings file is gone
    fs::create_directories(s.dir.path / "Gleb" / "Gleb.pda");  // a folder, not a file
    std::ofstream(s.dir.path / "Dima.pda") << "not in a folder";
    s.restart();

    EXPECT_TRUE(s.dlg().visible);
    EXPECT_EQ(s.dlg().mode(), UserDialog::Mode::choose);
    EXPECT_EQ(s.dlg().confirmButton.caption, "OK");
    // The users in the order the listing gives them, not sorted.
    std::vector<std::string> listed;
    // The order of directory_iterator is unspecified, so the expected rows come from walking the
    // same folder again rather than from a fixed list.
    for (const auto& e : fs::directory_iterator(s.dir.path)) {
        const std::string n = e.path().filename().string();
        if (n == "Анна" || n == "Boris") listed.push_back(n);
    }
    EXPECT_EQ(s.dlg().userList.rows(), listed);
    // The first row is already selected, so confirming at once acts on the first user listed.
    EXPECT_EQ(s.dlg().userList.selectedRow(), 0u);
    // Centred over the main window.
    EXPECT_EQ(s.dlg().left, s.m().left + (545 - 318) / 2);
    // The offsets are whole pixels: 227 / 2 gives 113 across and 436 / 2 gives 218 down.
    EXPECT_EQ(s.dlg().top, s.m().top + (646 - 210) / 2);
}

TEST(Users, WithNoUsersTheListHasOneEmptyRowAndTheButtonOnlyHides) {
    UserSession s;
    s.m().deleteUserItem.onClick();
    EXPECT_TRUE(s.dlg().visible);
    EXPECT_EQ(s.dlg().confirmButton.caption, "Удалить");
    // An empty list is shown as one row with an empty name, and the button must not take that row
    // for a user.
    EXPECT_EQ(s.dlg().userList.rows(), std::vector<std::string>{""});
    s.dlg().confirmButton.onClick();
    EXPECT_FALSE(s.dlg().visible);
    // The log still has just the two lines that the creation test below skips with begin() + 2, so
    // no deletion was recorded.
    EXPECT_EQ(s.programLog().size(), 2u);
}

TEST(Users, CreatingAUserMakesItsFolderAndSettingsFile) {
    UserSession s;
    MainWindow& m = s.m();
    // The answer must be queued before the click, because the name is asked for inside onClick.
    s.svc.inputAnswers = {"Иван Петров!"};
    m.createUserItem.onClick();
    EXPECT_EQ(s.svc.callsStartingWith("input"), std::vector<std::string>{"input Создание пользователя: Имя"});
    const fs::path file = s.dir.path / "Иван Петров" / "Иван Петров.pda";
    ASSERT_TRUE(fs::is_regular_file(file));
    // The new user starts with the settings in force.
    SettingsFields defaults;
    // The colours come from the window and the other fields from a default SettingsFields; the
    // whole file is then compared byte for byte.
    defaults.userColors = m.userColors();
    EXPECT_EQ(readBytes(file), WriteSettings(defaults));
    EXPECT_EQ(m.caption, "Vendaro - Иван Петров.pda");
    EXPECT_TRUE(m.settingsFileCurrent());
    EXPECT_EQ(m.userName(), "Иван Петров");
    EXPECT_EQ(m.settingsPath(), file.string());
    EXPECT_EQ(m.userFolder(), (s.dir.path / "Иван Петров").string() + "/");
    const auto log = s.programLog();
    // Both iterators come from the one copy in log. The path line has no time of its own, since it
    // belongs to the save entry above it.
    EXPECT_EQ(std::vector<std::string>(log.begin() + 2, log.end()),
              (std::vector<std::string>{"10:00:00 Создание пользователя \"Иван Петров\"",
                                        "10:00:00 Сохранение файла", "         " + file.string()}));

    // The second name loses its ё, so folder, file and caption all use the filtered form. The
    // count of two shows that the first user stays.
    s.svc.inputAnswers = {"Пётр"};
    m.createUserItem.onClick();
    EXPECT_TRUE(fs::is_regular_file(s.dir.path / "Птр" / "Птр.pda"));
    EXPECT_EQ(m.caption, "Vendaro - Птр.pda");
    EXPECT_EQ(ListUsers(s.dir.dir()).size(), 2u);
}

TEST(Users, ACancelledCreateOrANameWithNothingAllowedResumesTheTraining) {
    // Both answers end as an empty name, "" at once and "!!!" after filtering. Each gets a session
    // of its own so that diary and messages start afresh.
    for (const char* answer : {"", "!!!"}) {
        SCOPED_TRACE(answer);
        UserSession s;
        MainWindow& m = s.m();
        m.startOrResume();
        s.run(3000);
        s.svc.inputAnswers = {answer};
        m.createUserItem.onClick();
        EXPECT_TRUE(m.training().started());
        EXPECT_FALSE(m.training().paused());
        EXPECT_TRUE(m.trainingTimer.enabled);
        const auto d = s.diary();
        // Opening the name prompt pauses the training and giving up resumes it, both at three
        // seconds because the clock stands still meanwhile.
        EXPECT_EQ(std::vector<std::string>(d.end() - 2, d.end()),
                  (std::vector<std::string>{"10:00:03 Пауза", "10:00:03 Продолжение тренировки"}));
        EXPECT_EQ(m.userName(), "");
        EXPECT_EQ(m.caption, "Vendaro");
        // An empty name joined to the folder and ".pda" would give exactly this path.
        EXPECT_FALSE(fs::exists(s.dir.path / ".pda"));
        EXPECT_EQ(s.programLog().size(), 2u);
        EXPECT_EQ(s.svc.callsStartingWith("message Сообщение: В имени нет допустимых символов").size(),
                  std::string(answer).empty() ? 0u : 1u)
            << "a refused name is said to be refused; a cancel is not";
    }
}

TEST(Users, AnExistingNameIsRefusedAndARunningTrainingStaysPaused) {
    UserSession s;
    s.addUser("Анна", 20);
    s.restart();
    MainWindow& m = s.m();
    // Start-up offers Анна because she exists. Hiding the dialog directly chooses nobody, so the
    // training runs with no current user.
    s.dlg().visible = false;
    const std::string before = readBytes(s.dir.path / "Анна" / "Анна.pda");
    m.startOrResume();
    s.run(3000);
    s.svc.inputAnswers = {"Анна"};
    m.createUserItem.onClick();
    EXPECT_EQ(s.svc.callsStartingWith("message"),
              std::vector<std::string>{"message Сообщение: Пользователь с таким\nименем уже существует"});
    // Unlike a cancelled prompt, a name already taken leaves the training paused, and the user has
    // to resume it.
    EXPECT_TRUE(m.training().started());
    EXPECT_TRUE(m.training().paused());
    EXPECT_EQ(s.diary().back(), "10:00:03 Пауза");
    EXPECT_EQ(m.userName(), "");
    EXPECT_EQ(m.caption, "Vendaro");
    EXPECT_EQ(readBytes(s.dir.path / "Анна" / "Анна.pda"), before);
}

TEST(Users, CreatingAUserDuringATrainingEndsItInTheNewUsersDiary) {
    UserSession s;
    MainWindow& m = s.m();
    m.startOrResume();
    s.run(5000);
    s.svc.inputAnswers = {"Ира"};
    m.createUserItem.onClick();
    EXPECT_FALSE(m.training().started());
    // The pause is written before the name is known, so it stays in the common diary. The closing
    // lines come after the switch and go to the new folder.
    EXPECT_EQ(s.diary().back(), "10:00:05 Пауза");
    EXPECT_EQ(s.diaryOf("Ира"), endBlock("10:00:05", "00:00:05"));
}

TEST(Users, ChoosingAUserDuringATrainingEndsItInTheChosenUsersDiary) {
    UserSession s;
    s.startWithTwoUsers();
    MainWindow& m = s.m();
    s.dlg().visible = false;
    m.startOrResume();
    s.run(5000);
    m.changeUserItem.onClick();
    EXPECT_TRUE(m.training().paused());
    EXPECT_TRUE(s.dlg().visible);
    EXPECT_EQ(s.dlg().confirmButton.caption, "OK");
    s.selectRow("Анна");
    // Two seconds pass with the dialog open. The training therefore ends at 10:00:07 but lasts
    // 00:00:05, as paused time is not counted.
    s.svc.advance(2000);
    s.dlg().confirmButton.onClick();

    EXPECT_FALSE(s.dlg().visible);
    EXPECT_EQ(m.training().parameters().pdaMs, 20000) << "the user's settings are in force";
    EXPECT_FALSE(m.training().started());
    EXPECT_EQ(m.userName(), "Анна");
    EXPECT_TRUE(m.settingsFileCurrent());
    EXPECT_EQ(m.caption, "Vendaro - Анна.pda");
    EXPECT_EQ(s.diary().back(), "10:00:05 Пауза");
    EXPECT_EQ(s.diaryOf("Анна"), endBlock("10:00:07", "00:00:05"));
    EXPECT_TRUE(contains(s.programLog(), "10:00:07 Загрузка файла"));
}

TEST(Users, EnterAndDoubleClickChooseLikeTheButton) {
    UserSession s;
    s.startWithTwoUsers();
    s.selectRow("Boris");
    s.dlg().userList.onKeyDown(vk::kReturn);
    EXPECT_EQ(s.m().training().parameters().pdaMs, 30000);
    EXPECT_FALSE(s.dlg().visible);
    // The first choice closed the dialog, so the menu has to open it again for the double-click.
    s.m().changeUserItem.onClick();
    s.selectRow("Анна");
    s.dlg().userList.onDblClick();
    EXPECT_EQ(s.m().training().parameters().pdaMs, 20000);
    EXPECT_EQ(s.m().userName(), "Анна");
}

TEST(Users, AChosenUserWhoseFileCannotBeReadIsStillCurrent) {
    UserSession s;
    MainWindow& m = s.m();
    fs::create_directories(s.dir.path / "Vera");
    // A folder without its settings file is not listed, so the user is selected directly. Name and
    // settings path change even though the read fails, while caption and user folder keep their
    // old values.
    m.selectUser("Vera");
    EXPECT_EQ(s.svc.callsStartingWith("message"),
              std::vector<std::string>{"message Ошибка: Не могу открыть файл на чтение!"});
    EXPECT_EQ(m.userName(), "Vera");
    EXPECT_EQ(m.settingsPath(), s.dir.dir() + "Vera/Vera.pda");
    EXPECT_TRUE(m.settingsFileCurrent());
    EXPECT_EQ(m.caption, "Vendaro");
    EXPECT_EQ(m.userFolder(), s.dir.dir());
}

TEST(Users, DeletingTheCurrentUser) {
    UserSession s;
    s.startWithTwoUsers();
    MainWindow& m = s.m();
    s.selectRow("Анна");
    s.dlg().confirmButton.onClick();
    EXPECT_EQ(m.userFolder(), (s.dir.path / "Анна").string() + "/");
    // A file of its own keeps Boris's folder, no longer a user.
    std::ofstream(s.dir.path / "Boris" / "notes.txt") << "mine";
    // This file does not save the folder: it goes together with Анна's, whereas notes.txt keeps
    // Boris's.
    std::ofstream(s.dir.path / "Анна" / "Анна.log") << "old";

    m.deleteUserItem.onClick();
    EXPECT_EQ(s.dlg().confirmButton.caption, "Удалить");
    EXPECT_EQ(s.dlg().mode(), UserDialog::Mode::remove);
    s.selectRow("Анна");
    // Enter does what the button does in the current mode, which here is deleting.
    s.dlg().userList.onKeyDown(vk::kReturn);
    EXPECT_FALSE(fs::exists(s.dir.path / "Анна"));
    EXPECT_EQ(m.caption, "Vendaro");
    EXPECT_EQ(m.userName(), "");
    EXPECT_EQ(m.userFolder(), s.dir.dir());
    EXPECT_TRUE(m.settingsFileCurrent()) << "the settings in force stay";
    EXPECT_EQ(s.programLog().back(), "10:00:00 Удаление пользователя \"Анна\"");
    // The dialog stays open for further deletions.
    EXPECT_TRUE(s.dlg().visible);
    EXPECT_EQ(s.dlg().userList.rows(), std::vector<std::string>{"Boris"});

    // Deleting a user that is not current leaves caption, folder and file.
    const std::string fileBefore = m.settingsPath();
    // No row is picked first: after the refresh Boris is the only one and is already selected.
    s.dlg().confirmButton.onClick();
    EXPECT_TRUE(fs::exists(s.dir.path / "Boris" / "notes.txt"));
    // Boris's folder remains, but without its .pda file it no longer counts as a user.
    EXPECT_TRUE(ListUsers(s.dir.dir()).empty());
    EXPECT_EQ(m.settingsPath(), fileBefore);
    EXPECT_EQ(m.userFolder(), s.dir.dir());
    EXPECT_EQ(s.dlg().userList.rows(), std::vector<std::string>{""});

    // Diary lines go beside the executable again; Save aims at the deleted path.
    s.dlg().visible = false;
    m.startOrResume();
    EXPECT_EQ(s.diary().at(1), "10:00:00 Начало тренировки");
    m.endTraining();
    m.saveItem.onClick();
    // Opening a file for writing does not create missing folders, and Анна's folder is gone, so
    // the save fails. The caption still takes the name from the path.
    EXPECT_EQ(s.svc.callsStartingWith("message"),
              std::vector<std::string>{"message Ошибка: Не могу открыть файл на запись!"});
    EXPECT_EQ(m.caption, "Vendaro - Анна.pda");
}

TEST(Users, EscapeLeavesTheTrainingPausedAndTheCloseBoxResumesIt) {
    UserSession s;
    s.addUser("Анна");
    s.restart();
    MainWindow& m = s.m();
    s.dlg().visible = false;
    m.startOrResume();
    s.run(2000);
    m.changeUserItem.onClick();
    // Escape only hides the dialog, while onClose below also resumes a paused training.
    s.dlg().userList.onKeyDown(vk::kEscape);
    EXPECT_FALSE(s.dlg().visible);
    EXPECT_TRUE(m.training().paused());
    EXPECT_EQ(s.diary().back(), "10:00:02 Пауза");

    s.svc.advance(1000);
    m.changeUserItem.onClick();  // already paused: nothing more in the diary
    EXPECT_EQ(s.diary().back(), "10:00:02 Пауза");
    s.dlg().onClose();
    EXPECT_FALSE(s.dlg().visible);
    EXPECT_FALSE(m.training().paused());
    EXPECT_TRUE(m.trainingTimer.enabled);
    EXPECT_EQ(s.diary().back(), "10:00:03 Продолжение тренировки");

    // The close box with no paused training resumes nothing.
    m.endTraining();
    m.changeUserItem.onClick();
    // The count is taken after endTraining has written its lines, so only a line added by the
    // close box could change it.
    const auto lines = s.diary().size();
    s.dlg().onClose();
    EXPECT_FALSE(m.training().started());
    EXPECT_EQ(s.diary().size(), lines);
}

}  // namespace
}  // namespace vendaro

// Users: the name filter, the folders, the Users menu and the user dialog,
// as sessions on the fake clock.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "session.h"
#include "store/settings_file.h"
#include "store/users.h"

namespace vendaro {
namespace {

namespace fs = std::filesystem;

// Reads in binary mode, so the bytes compare exactly with what WriteSettings returns. A file that
// can't be opened gives an empty string, not an error, so check that the file exists first where
// that difference matters.
std::string readBytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The lines that end a training, as the diary receives them.
std::vector<std::string> endBlock(const std::string& time, const std::string& duration) {
    return {time + " Окончание тренировки", "         Фактическое время тренировки " + duration,
            "****************************************************"};
}

// Matches a whole line, time stamp included; a line that merely contains the text doesn't count.
bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Adds users on disk and shortcuts through the user dialog to the base session. The data folder
// outlasts the Application: a test lays out user folders first, then calls restart() so that
// start-up finds them. The helpers that return void may use ASSERT_ macros; a failed one leaves
// only the helper, and the calling test runs on with the failure recorded.
struct UserSession : test::Session {
    // A user as the program leaves one: its folder and its settings file.
    void addUser(const std::string& name, std::int32_t pdaSec = 12) {
        // Every field but the ПДА keeps its default, so a test can tell whose settings are in
        // force by pdaMs alone: addUser("Анна", 20) gives 20000.
        SettingsFields f;
        f.pdaMs = pdaSec * 1000;
        fs::create_directories(dir.path / name);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // on disk before a restart() reads it.
        std::ofstream(dir.path / name / (name + ".pda"), std::ios::binary) << WriteSettings(f);
    }
    // The program started again with the folders as they are now.
    void restart() { app = std::make_unique<Application>(svc); }
    // Two users, Анна with ПДА 20 s and Boris with 30 s, offered at start-up.
    void startWithTwoUsers() {
        // The two ПДА values differ from each other, so loading the wrong user's file shows up as
        // 30000 where 20000 is expected.
        addUser("Анна", 20);
        addUser("Boris", 30);
        restart();
    }
    // Looked up through app on each call, because restart() replaces the Application; a reference
    // kept from before it would belong to the old one.
    UserDialog& dlg() { return app->userDialog(); }
    // Анна made current by choosing her, the dialog put away.
    void startAsAnna() {
        // Goes through the dialog's own button rather than selectUser, so the dialog is hidden as
        // it would be for a real choice and the tests that follow start with it out of the way.
        startWithTwoUsers();
        selectRow("Анна");
        dlg().confirmButton.onClick();
        ASSERT_EQ(m().caption, "Vendaro - Анна.pda");
    }
    // What a failed user command must leave as it was.
    struct CurrentUser {
        // The initializer in current() fills these by position. The four strings would accept each
        // other's values without a compile error, so the order here and there must stay the same.
        std::string caption, settingsPath, diaryFolder, userName;
        bool settingsFileCurrent;
        bool operator==(const CurrentUser&) const = default;
    };
    // Takes copies, so a snapshot made before a command keeps the old values while the window
    // changes. The defaulted comparison covers every field, including one added later.
    CurrentUser current() {
        return {m().caption, m().settingsPath(), m().userFolder(), m().userName(), m().settingsFileCurrent()};
    }
    // Every path in the data folder, its files and folders at any depth.
    std::vector<std::string> everything() {
        // Sorted because directory iteration has no fixed order. Two results compare which paths
        // exist, not what the files hold: a diary that gains a line still compares equal, while a
        // stray folder or temporary file doesn't.
        std::vector<std::string> paths;
        for (const auto& e : fs::recursive_directory_iterator(dir.path)) paths.push_back(e.path().string());
        std::sort(paths.begin(), paths.end());
        return paths;
    }
    std::vector<std::string> diaryOf(const std::string& user) {
        return test::readJournal(dir.path / user / "pda.log");
    }
    // Chooses the row of `name` in the dialog.
    void selectRow(const std::string& name) {
        const auto& rows = dlg().userList.rows();
        const auto it = std::find(rows.begin(), rows.end(), name);
        // Stops before the subtraction below could turn end() into an index one past the last row.
        // Should a name be listed twice, the first row is taken.
        ASSERT_NE(it, rows.end()) << name;
        dlg().userList.setSelectedRow(static_cast<std::size_t>(it - rows.begin()));
    }
};

TEST(FilterUserName, KeepsOnlyTheAllowedCharacters) {
    // The filter works on UTF-8 characters, not single bytes. In "Zoë 中文" the ë and both
    // ideographs go and the blank between them stays, giving "Zo ". In "\xE2\xD0\x90" the E2
    // announces three bytes but no continuation follows, so only it is dropped and D0 90 is still
    // read as the letter А. Dots and slashes go too, which turns "../etc/passwd" into a plain name
    // without path separators.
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
    // The input is printed on failure because several rows share the expected empty name.
    for (const auto& r : rows) EXPECT_EQ(FilterUserName(r.input), r.name) << r.input;
}

TEST(UserOfFolder, AUsersFolderLiesDirectlyInTheDataFolder) {
    // Slashes at the end of either path, single or doubled, make no difference, and the name comes
    // back without them. A shared beginning isn't enough: "/data/anna" begins "/data/annaX/" as
    // text, but the next character is X and not a slash, so there is no user. A folder two levels
    // down, such as "/data/anna/2027/", gives none either.
    const struct {
        const char* dataFolder;
        const char* folder;
        std::optional<std::string> user;
    } rows[] = {
        {"/data/", "/data/anna/", "anna"},
        {"/data", "/data/anna", "anna"},
        {"/data/", "/data/anna", "anna"},
        {"/data", "/data/anna/", "anna"},
        {"/data/", "/data/anna//", "anna"},
        {"/data//", "//data//anna", "anna"},
        {"/data/", "/data/Анна Петровна/", "Анна Петровна"},
        {"/", "/anna/", "anna"},
        // The data folder itself, and folders beside or within a user's.
        {"/data/", "/data/", std::nullopt},
        {"/data", "/data//", std::nullopt},
        {"/data/anna", "/data/annaX/", std::nullopt},
        {"/data/anna", "/data/annaX/bob", std::nullopt},
        {"/data", "/data2/anna/", std::nullopt},
        {"/data/", "/dat/", std::nullopt},
        {"/data/", "/data/anna/2027/", std::nullopt},
        {"/data/", "/other/anna/", std::nullopt},
        {"/data/", "/", std::nullopt},
    };
    for (const auto& r : rows)
        EXPECT_EQ(UserOfFolder(r.dataFolder, r.folder), r.user) << r.dataFolder << " " << r.folder;
}

TEST(UserNameFits, TheSettingsFileNameAndEveryPathFitTheFileSystem) {
    const test::TempDir dir;
    const std::string folder = dir.dir();
    // Builds names whose byte count is twice their letter count, since ж takes two bytes in UTF-8.
    // The limit is in bytes: 125 letters are 250 bytes, 254 with ".pda", and fit; 126 are 252,
    // which makes 256, and don't. One Latin letter before the 125 reaches 255 exactly.
    const auto cyrillic = [](std::size_t letters) {
        std::string name;
        for (std::size_t i = 0; i < letters; ++i) name += "ж";
        return name;
    };
    // The settings file is the name and ".pda", so its name holds 255 bytes
    // when the user's name holds 251.
    const struct {
        std::string name;
        bool fits;
    } rows[] = {
        {"a", true},
        {std::string(251, 'L'), true},
        {std::string(252, 'L'), false},
        {std::string(255, 'L'), false},
        {std::string(256, 'L'), false},
        {std::string(300, 'L'), false},
        {cyrillic(125), true},  // two bytes a letter
        {cyrillic(126), false},
        {cyrillic(127), false},
        {cyrillic(128), false},
        {cyrillic(200), false},
        {"L" + cyrillic(125), true},
        {"LL" + cyrillic(125), false},
        {std::string(125, ' ') + "L" + std::string(125, ' '), true},  // blanks count too
    };
    for (const auto& r : rows) EXPECT_EQ(UserNameFits(folder, r.name), r.fits) << r.name.size() << " bytes";

    // A data folder deep enough leaves room for short names only: the whole
    // path of the settings file within 4095 bytes.
    std::string deep = folder;
    while (deep.size() < 3900) deep += std::string(99, 'd') + "/";
    const std::size_t room = 4095 - deep.size();  // for name + "/" + name + ".pda"
    // The name stands twice in the path, with five more bytes for "/" and ".pda", so n fits while
    // 2n + 5 <= room. With 96 bytes of room, n is 45 (95 bytes) and 46 would need 97.
    EXPECT_TRUE(UserNameFits(deep, std::string((room - 5) / 2, 'n')));
    EXPECT_FALSE(UserNameFits(deep, std::string((room - 5) / 2 + 1, 'n')));
}

TEST(Users, StartUpOffersTheUsersOnlyWhenThereAreAny) {
    UserSession s;
    // A new session has no user folders, so the first start offers nothing. The folders made below
    // are seen only after restart(), as the offer belongs to start-up.
    EXPECT_FALSE(s.dlg().visible);
    EXPECT_EQ(s.dlg().caption, "Пользователи");

    s.addUser("Анна");
    s.addUser("Boris");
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
    // Reads the unchanged folder a second time, on which the same order is expected as the program
    // got. A fixed order written here would depend on the file system.
    for (const auto& e : fs::directory_iterator(s.dir.path)) {
        const std::string n = e.path().filename().string();
        if (n == "Анна" || n == "Boris") listed.push_back(n);
    }
    EXPECT_EQ(s.dlg().userList.rows(), listed);
    EXPECT_EQ(s.dlg().userList.selectedRow(), 0u);
    // Centred over the main window.
    EXPECT_EQ(s.dlg().left, s.m().left + (545 - 318) / 2);
    EXPECT_EQ(s.dlg().top, s.m().top + (646 - 210) / 2);
}

TEST(Users, WithNoUsersTheListHasOneEmptyRowAndTheButtonOnlyHides) {
    UserSession s;
    s.m().deleteUserItem.onClick();
    EXPECT_TRUE(s.dlg().visible);
    EXPECT_EQ(s.dlg().confirmButton.caption, "Удалить");
    EXPECT_EQ(s.dlg().userList.rows(), std::vector<std::string>{""});
    // With only the empty row to act on, the button in its delete role must not run a deletion,
    // which would add a line to the program log. The two lines counted below are those a session
    // has from its start.
    s.dlg().confirmButton.onClick();
    EXPECT_FALSE(s.dlg().visible);
    EXPECT_EQ(s.programLog().size(), 2u);
}

TEST(Users, CreatingAUserMakesItsFolderAndSettingsFile) {
    UserSession s;
    MainWindow& m = s.m();
    s.svc.inputAnswers = {"Иван Петров!"};
    m.createUserItem.onClick();
    EXPECT_EQ(s.svc.callsStartingWith("input"), std::vector<std::string>{"input Создание пользователя: Имя"});
    const fs::path file = s.dir.path / "Иван Петров" / "Иван Петров.pda";
    ASSERT_TRUE(fs::is_regular_file(file));
    // The new user starts with the settings in force.
    SettingsFields defaults;
    defaults.userColors = m.userColors();
    EXPECT_EQ(readBytes(file), WriteSettings(defaults));
    EXPECT_EQ(m.caption, "Vendaro - Иван Петров.pda");
    EXPECT_TRUE(m.settingsFileCurrent());
    EXPECT_EQ(m.userName(), "Иван Петров");
    EXPECT_EQ(m.settingsPath(), file.string());
    EXPECT_EQ(m.userFolder(), (s.dir.path / "Иван Петров").string() + "/");
    const auto log = s.programLog();
    // Skips the two lines already in the log at start-up. The creation is logged before the saving
    // of the file, whose path stands on a line of its own.
    EXPECT_EQ(std::vector<std::string>(log.begin() + 2, log.end()),
              (std::vector<std::string>{"10:00:00 Создание пользователя \"Иван Петров\"",
                                        "10:00:00 Сохранение файла", "         " + file.string()}));

    // A second create while the first user is current must switch to the new one and leave the
    // first on disk. ё is filtered out, so folder, file and caption all carry "Птр".
    s.svc.inputAnswers = {"Пётр"};
    m.createUserItem.onClick();
    EXPECT_TRUE(fs::is_regular_file(s.dir.path / "Птр" / "Птр.pda"));
    EXPECT_EQ(m.caption, "Vendaro - Птр.pda");
    EXPECT_EQ(ListUsers(s.dir.dir()).size(), 2u);
}

TEST(Users, ACancelledCreateOrANameWithNothingAllowedResumesTheTraining) {
    // The empty answer stands for a cancelled prompt; "!!!" is an answer that the filter empties.
    // Both take the training back up, and only the message tells them apart.
    for (const char* answer : {"", "!!!"}) {
        SCOPED_TRACE(answer);
        UserSession s;
        MainWindow& m = s.m();
        m.startOrResume();
        s.run(3000);
        s.svc.inputAnswers = {answer};
        m.createUserItem.onClick();
        EXPECT_TRUE(m.trainingView().started());
        EXPECT_FALSE(m.trainingView().paused());
        EXPECT_TRUE(m.trainingTimer.enabled);
        const auto d = s.diary();
        // The command pauses before it asks and resumes once the answer is no use. Both lines
        // carry 10:00:03 because the fake clock doesn't move during the prompt.
        EXPECT_EQ(std::vector<std::string>(d.end() - 2, d.end()),
                  (std::vector<std::string>{"10:00:03 Пауза", "10:00:03 Продолжение тренировки"}));
        EXPECT_EQ(m.userName(), "");
        EXPECT_EQ(m.caption, "Vendaro");
        // An empty name let through would put its settings file here, as ".pda" directly in the
        // data folder.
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
    // Puts the start-up offer away without running one of the dialog's handlers, so no user is
    // chosen and nothing else is set off.
    s.dlg().visible = false;
    const std::string before = readBytes(s.dir.path / "Анна" / "Анна.pda");
    m.startOrResume();
    s.run(3000);
    s.svc.inputAnswers = {"Анна"};
    m.createUserItem.onClick();
    EXPECT_EQ(s.svc.callsStartingWith("message"),
              std::vector<std::string>{"message Сообщение: Пользователь с таким\nименем уже существует"});
    EXPECT_TRUE(m.trainingView().started());
    // Unlike a cancelled create, a refused one doesn't resume: the pause made before the prompt
    // stays, and no line follows it in the diary.
    EXPECT_TRUE(m.trainingView().paused());
    EXPECT_EQ(s.diary().back(), "10:00:03 Пауза");
    EXPECT_EQ(m.userName(), "");
    EXPECT_EQ(m.caption, "Vendaro");
    EXPECT_EQ(readBytes(s.dir.path / "Анна" / "Анна.pda"), before);
}

TEST(Users, TheLongestNamesTheFileSystemTakesMakeAUser) {
    std::string cyrillic;
    for (int i = 0; i < 125; ++i) cyrillic += "я";
    // 251 Latin letters are 251 bytes and 125 Cyrillic ones 250; with ".pda" the file names come
    // to 255 and 254. At 255 a temporary file named by adding a suffix would no longer fit, so
    // writing the settings has to manage without one.
    for (const std::string& name : {std::string(251, 'L'), cyrillic}) {
        UserSession s;
        MainWindow& m = s.m();
        s.svc.inputAnswers = {name};
        m.createUserItem.onClick();
        EXPECT_TRUE(s.svc.callsStartingWith("message").empty());
        EXPECT_TRUE(fs::is_regular_file(s.dir.path / name / (name + ".pda")));
        EXPECT_EQ(m.caption, "Vendaro - " + name + ".pda");
        EXPECT_EQ(ListUsers(s.dir.dir()), std::vector<std::string>{name});
        // No temporary file is left beside it.
        EXPECT_EQ(std::distance(fs::directory_iterator(s.dir.path / name), fs::directory_iterator()), 1);
    }
}

TEST(Users, ANameTooLongForTheFileSystemIsRefusedBeforeAnythingChanges) {
    std::string cyrillic;
    for (int i = 0; i < 200; ++i) cyrillic += "Л";
    // The Cyrillic name is 400 bytes long. With "!!" added it is the same name once filtered, so
    // the length has to be judged on a name that was already filtered or is too long either way.
    for (const std::string& input :
         {std::string(252, 'L'), std::string(300, 'L'), cyrillic, cyrillic + "!!"}) {
        SCOPED_TRACE(input.size());
        UserSession s;
        s.startAsAnna();
        MainWindow& m = s.m();
        m.startOrResume();
        s.run(3000);
        const auto before = s.current();
        // Taken with the training running, so Анна's diary file already exists. The Пауза line
        // added by the command changes its content but not this list of paths.
        const auto onDisk = s.everything();
        const auto logLines = s.programLog().size();
        s.svc.calls.clear();
        s.svc.inputAnswers = {input};
        m.createUserItem.onClick();
        EXPECT_EQ(
            s.svc.callsStartingWith("message"),
            std::vector<std::string>{"message Сообщение: Слишком длинное имя пользователя!\nСократите имя!"});
        EXPECT_TRUE(s.current() == before) << m.caption;
        EXPECT_EQ(s.everything(), onDisk);
        EXPECT_EQ(s.programLog().size(), logLines) << "no user was created";
        // A refused create leaves a training paused, as for an existing name.
        EXPECT_TRUE(m.trainingView().paused());
        EXPECT_EQ(s.diaryOf("Анна").back(), "10:00:03 Пауза");
        // Анна is still the current user: deleting her says so.
        m.endTraining();
        // Only the deletion of the current user resets caption and folder. This shows that the
        // program still holds Анна as current, which an unchanged caption alone wouldn't prove.
        // The training is ended first, so the deletion starts with none open.
        m.deleteUser("Анна");
        EXPECT_EQ(m.caption, "Vendaro");
        EXPECT_EQ(m.userFolder(), s.dir.dir());
    }
}

TEST(Users, ACreateThatCannotWriteTheSettingsFileLeavesTheCurrentUser) {
    const struct {
        const char* what;
        // Receives the data folder and puts an obstacle in it. In the first row the folder can't
        // be made because a file has its name; in the second the folder exists, but a directory
        // can't be opened for writing as the settings file.
        std::function<void(const fs::path&)> block;
    } rows[] = {
        {"a file where the folder would be", [](const fs::path& d) { std::ofstream(d / "Ира") << "mine"; }},
        {"a folder where the settings file would be",
         [](const fs::path& d) { fs::create_directories(d / "Ира" / "Ира.pda"); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        UserSession s;
        s.startAsAnna();
        MainWindow& m = s.m();
        // Runs before both snapshots, so the obstacle is part of the expected state. It must still
        // be there afterwards, with nothing added beside it.
        r.block(s.dir.path);
        const auto before = s.current();
        const auto onDisk = s.everything();
        s.svc.calls.clear();
        s.svc.inputAnswers = {"Ира"};
        m.createUserItem.onClick();
        EXPECT_EQ(s.svc.callsStartingWith("message"),
                  std::vector<std::string>{"message Ошибка: Не могу открыть файл на запись!"});
        EXPECT_TRUE(s.current() == before) << m.caption;
        EXPECT_EQ(s.everything(), onDisk);
        EXPECT_EQ(ListUsers(s.dir.dir()).size(), 2u);
    }
}

TEST(Users, ARefusedOrCancelledCreateLeavesTheCurrentUserCurrent) {
    // A cancel, a name the filter empties and a name already taken: three ways out of the command
    // before anything is created.
    for (const char* answer : {"", "!!!", "Boris"}) {
        SCOPED_TRACE(answer);
        UserSession s;
        s.startAsAnna();
        MainWindow& m = s.m();
        const auto before = s.current();
        s.svc.inputAnswers = {answer};
        m.createUserItem.onClick();
        EXPECT_TRUE(s.current() == before) << m.caption;
        // Deleting Анна afterwards still takes her caption and diary away.
        m.deleteUser("Анна");
        EXPECT_EQ(m.caption, "Vendaro");
        EXPECT_EQ(m.userFolder(), s.dir.dir());
    }
}

TEST(Users, CreatingAUserDuringATrainingEndsItInTheNewUsersDiary) {
    UserSession s;
    MainWindow& m = s.m();
    m.startOrResume();
    s.run(5000);
    s.svc.inputAnswers = {"Ира"};
    m.createUserItem.onClick();
    EXPECT_FALSE(m.trainingView().started());
    // The pause is written while the data folder's diary is still current. The end block comes
    // after the switch, so the new diary consists of exactly those three lines.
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
    EXPECT_TRUE(m.trainingView().paused());
    EXPECT_TRUE(s.dlg().visible);
    EXPECT_EQ(s.dlg().confirmButton.caption, "OK");
    s.selectRow("Анна");
    // Moves the clock without running the training, which is paused. That is why the end block
    // carries 10:00:07 but a duration of 00:00:05.
    s.svc.advance(2000);
    s.dlg().confirmButton.onClick();

    EXPECT_FALSE(s.dlg().visible);
    EXPECT_EQ(m.trainingView().parameters.pdaMs, 20000) << "the user's settings are in force";
    EXPECT_FALSE(m.trainingView().started());
    EXPECT_EQ(m.userName(), "Анна");
    EXPECT_TRUE(m.settingsFileCurrent());
    EXPECT_EQ(m.caption, "Vendaro - Анна.pda");
    // Her settings change the paused training's ПДА before it ends: the
    // correction is where the training was recorded until then.
    const auto d = s.diary();
    // Guards end() - 3 below, which would point before the start of a shorter diary.
    ASSERT_GE(d.size(), 3u);
    EXPECT_EQ(
        std::vector<std::string>(d.end() - 3, d.end()),
        (std::vector<std::string>{"10:00:05 Пауза", "10:00:07 Корректировка ПДА", "         ПДА = 20"}));
    EXPECT_EQ(s.diaryOf("Анна"), endBlock("10:00:07", "00:00:05"));
    EXPECT_TRUE(contains(s.programLog(), "10:00:07 Загрузка файла"));
}

TEST(Users, EnterAndDoubleClickChooseLikeTheButton) {
    UserSession s;
    s.startWithTwoUsers();
    // Boris first, then Анна: each choice has to change the ПДА, 30000 and then 20000, so neither
    // check can pass on a value left by the other.
    s.selectRow("Boris");
    s.dlg().userList.onKeyDown(vk::kReturn);
    EXPECT_EQ(s.m().trainingView().parameters.pdaMs, 30000);
    EXPECT_FALSE(s.dlg().visible);
    s.m().changeUserItem.onClick();
    s.selectRow("Анна");
    s.dlg().userList.onDblClick();
    EXPECT_EQ(s.m().trainingView().parameters.pdaMs, 20000);
    EXPECT_EQ(s.m().userName(), "Анна");
}

TEST(Users, AChosenUserWhoseFileCannotBeReadLeavesTheCurrentOne) {
    // With no user yet, and with Анна current.
    for (bool anna : {false, true}) {
        SCOPED_TRACE(anna ? "Анна current" : "no user");
        UserSession s;
        if (anna) s.startAsAnna();
        MainWindow& m = s.m();
        // A folder without a settings file is no user and isn't listed, so selectUser is called
        // directly below to reach the failed read.
        fs::create_directories(s.dir.path / "Vera");
        // Also gives the diary folder to look in at the end: Анна's when she is current, otherwise
        // the data folder itself.
        const auto before = s.current();
        s.svc.calls.clear();
        m.startOrResume();
        m.selectUser("Vera");
        EXPECT_EQ(s.svc.callsStartingWith("message"),
                  std::vector<std::string>{"message Ошибка: Не могу открыть файл на чтение!"});
        EXPECT_TRUE(s.current() == before) << m.caption << " " << m.settingsPath();
        EXPECT_EQ(m.settingsPath(), anna ? s.dir.dir() + "Анна/Анна.pda" : "");
        // The training still ends, in the diary that was current.
        EXPECT_FALSE(m.trainingView().started());
        EXPECT_EQ(test::readJournal(fs::path(before.diaryFolder) / "pda.log").back(),
                  "****************************************************");
    }
}

TEST(Users, ADeleteThatCannotRemoveTheSettingsFileLeavesTheCurrentUser) {
    // Root may remove files whatever the folder's mode says, so the deletion would succeed and the
    // test would prove nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "file modes do not stop the administrator";
    UserSession s;
    s.startAsAnna();
    MainWindow& m = s.m();
    const auto before = s.current();
    // Removing a file needs write permission on the folder that holds it, not on the file, so the
    // mode is taken from the folder.
    fs::permissions(s.dir.path / "Анна", fs::perms::owner_write, fs::perm_options::remove);
    m.deleteUser("Анна");
    // Given back before the checks, so that the folder can be removed again whatever they find.
    fs::permissions(s.dir.path / "Анна", fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(IsUser(s.dir.dir(), "Анна"));
    EXPECT_TRUE(s.current() == before) << m.caption;
    EXPECT_EQ(s.dlg().userList.rows().size(), 2u) << "still listed";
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
    // A file with the user's own name is deleted along with the settings file, which lets the
    // folder go as well. In Boris's folder notes.txt isn't among the files removed, so that folder
    // stays.
    std::ofstream(s.dir.path / "Анна" / "Анна.log") << "old";

    m.deleteUserItem.onClick();
    EXPECT_EQ(s.dlg().confirmButton.caption, "Удалить");
    EXPECT_EQ(s.dlg().mode(), UserDialog::Mode::remove);
    s.selectRow("Анна");
    // The same key that chooses a user in choose mode deletes one in remove mode; the mode
    // decides, not the key.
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
    // No row is selected by hand here: after the first deletion Boris is the only row left, and
    // the button acts on him.
    s.dlg().confirmButton.onClick();
    EXPECT_TRUE(fs::exists(s.dir.path / "Boris" / "notes.txt"));
    EXPECT_TRUE(ListUsers(s.dir.dir()).empty());
    EXPECT_EQ(m.settingsPath(), fileBefore);
    EXPECT_EQ(m.userFolder(), s.dir.dir());
    EXPECT_EQ(s.dlg().userList.rows(), std::vector<std::string>{""});

    // Diary lines go beside the executable again; Save aims at the deleted path.
    s.dlg().visible = false;
    m.startOrResume();
    EXPECT_EQ(s.diary().at(1), "10:00:00 Начало тренировки");
    m.endTraining();
    // Deleting Анна left her settings path in place, but her folder is gone, so the file can't be
    // opened for writing. The list below covers the whole test, so this is also its only message.
    m.saveItem.onClick();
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
    // Escape hides the dialog and does nothing to the training, in contrast to onClose() further
    // down.
    s.dlg().userList.onKeyDown(vk::kEscape);
    EXPECT_FALSE(s.dlg().visible);
    EXPECT_TRUE(m.trainingView().paused());
    EXPECT_EQ(s.diary().back(), "10:00:02 Пауза");

    // Moves the clock to 10:00:03, so a second Пауза line or a resume would carry a time different
    // from the first pause.
    s.svc.advance(1000);
    m.changeUserItem.onClick();  // already paused: nothing more in the diary
    EXPECT_EQ(s.diary().back(), "10:00:02 Пауза");
    s.dlg().onClose();
    EXPECT_FALSE(s.dlg().visible);
    EXPECT_FALSE(m.trainingView().paused());
    EXPECT_TRUE(m.trainingTimer.enabled);
    EXPECT_EQ(s.diary().back(), "10:00:03 Продолжение тренировки");

    // The close box with no paused training resumes nothing.
    m.endTraining();
    m.changeUserItem.onClick();
    // Counted after the menu command, so the comparison covers only what the close box does.
    const auto lines = s.diary().size();
    s.dlg().onClose();
    EXPECT_FALSE(m.trainingView().started());
    EXPECT_EQ(s.diary().size(), lines);
}

// The countdown is part of a started training: each Users command pauses it
// there too, and the resume that follows counts down anew from the start.
TEST(Users, EachUsersCommandPausesATrainingInItsCountdown) {
    const struct {
        const char* command;
        // A pointer to member, not to an object: each row runs on a fresh session, and the item is
        // looked up in that session's window by m.*c.item.
        MenuItem MainWindow::*item;
    } commands[] = {{"Сменить", &MainWindow::changeUserItem},
                    {"Удалить", &MainWindow::deleteUserItem},
                    {"Создать, cancelled", &MainWindow::createUserItem}};
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        UserSession s;
        MainWindow& m = s.m();
        s.o().delayedStartBox.setChecked(true);
        // A countdown of three seconds, of which one passes before the command, so the pause falls
        // inside it.
        s.o().delayedStartSpinner.setPosition(3);
        s.o().delayedStartSpinner.release();
        m.startOrResume();
        ASSERT_TRUE(m.trainingView().countingDown());
        s.run(1000);
        (m.*c.item).onClick();
        // The cancelled create resumes at once; the dialog's close box does
        // for the other two.
        if (s.dlg().visible) {
            EXPECT_TRUE(m.trainingView().paused());
            EXPECT_FALSE(m.trainingTimer.enabled) << "the countdown stands still behind the dialog";
            EXPECT_EQ(s.diary().back(), "10:00:01 Пауза");
            s.svc.advance(4000);
            s.dlg().onClose();
        }
        const auto d = s.diary();
        ASSERT_GE(d.size(), 2u);
        EXPECT_EQ(d[d.size() - 2], "10:00:01 Пауза");
        // The time is left out of the match because it differs: the cancelled create resumes at
        // 10:00:01, the other two at 10:00:05, after the four seconds behind the dialog.
        EXPECT_NE(d.back().find(" Продолжение тренировки"), std::string::npos) << d.back();
        EXPECT_TRUE(m.trainingView().countingDown());
        // Taking up the old countdown would leave 2000.
        EXPECT_EQ(m.trainingView().countdownLeftMs, 3000) << "a full countdown after the resume";
    }
}

}  // namespace
}  // namespace vendaro

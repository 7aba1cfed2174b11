#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <utility>

#include "app/system_clock.h"
#include "session.h"

namespace vendaro {
namespace {

using test::Session;

TEST(Startup, TrainingStateTakesTheDesignValues) {
    Session s;
    MainWindow& m = s.m();
    EXPECT_EQ(m.trainingView().parameters.pdaMs, 12000);
    EXPECT_EQ(m.trainingView().parameters.inhaleMs, 2000);
    EXPECT_EQ(m.trainingView().parameters.prepressureMs, 2000);
    EXPECT_EQ(m.trainingView().parameters.trainingLengthMs, 720000);
    EXPECT_EQ(m.trainingView().elapsedMs, 0);
    EXPECT_EQ(m.trainingView().actElapsedMs, 0);
    EXPECT_FALSE(m.trainingView().started());
    EXPECT_EQ(m.trainingView().segments.size(), 3u);
    EXPECT_EQ(m.programFolder(), s.dir.dir());
    EXPECT_EQ(m.userFolder(), m.programFolder());
    EXPECT_EQ(m.programLogPath(), m.programFolder() + "Vendaro.log");
    EXPECT_EQ(m.caption, "Vendaro");
    EXPECT_EQ(m.width, 545);
    EXPECT_EQ(m.height, 646);
    // Idle buttons with Start focused; the timer waits for Start.
    EXPECT_TRUE(m.startButton.enabled);
    EXPECT_FALSE(m.pauseButton.enabled);
    EXPECT_FALSE(m.stopButton.enabled);
    EXPECT_EQ(m.activeControl(), &m.startButton);
    EXPECT_FALSE(m.trainingTimer.enabled);
    EXPECT_EQ(m.trainingTimer.interval, 40);
    // Bitmaps with the sizes of their panels, recorded as the layout memory.
    EXPECT_EQ(m.design().scaleBitmapHeight, 539);
    EXPECT_EQ(m.design().stageBitmapHeight, 539);
    EXPECT_EQ(m.design().histogramBitmapWidth, 372);
    EXPECT_EQ(m.design().histogramBitmapHeight, 266);
    EXPECT_EQ(m.design().scalePictureLeft, 383);
    EXPECT_EQ(m.design().windowWidth, 545);
    // "Стандарт" in use and copied to the user scheme.
    EXPECT_EQ(m.colors()[kExhaleSlot], 0xFF7D7Du);
    EXPECT_EQ(m.userColors(), m.colors());
    EXPECT_TRUE(m.schemeStandardItem.checked());
}

TEST(Startup, ScreenSaverIsKeptAwayOnceAndTheFirstRedrawIsSilent) {
    Session s;
    EXPECT_EQ(s.svc.callsStartingWith("keep screen saver away").size(), 1u);
    EXPECT_TRUE(s.svc.callsStartingWith("play").empty());
    EXPECT_EQ(s.m().trainingTimeCaptionLabel.caption, "Время тренировки:");
    EXPECT_EQ(s.m().trainingTimeLabel.caption, "00:00:00");
}

TEST(Startup, ProgramLogOpensWithBannerAndClosesWithRule) {
    Session s;
    EXPECT_EQ(s.programLog(), (std::vector<std::string>{
                                  "******************** 14.12.2026 ********************",
                                  "10:00:00 Загрузка программы",
                              }));
    // 5000 ms on the fake clock turns the 10:00:00 of loading into the 10:00:05 of the closing
    // line.
    s.svc.advance(5000);
    s.m().closeWindow();
    EXPECT_EQ(s.programLog(), (std::vector<std::string>{
                                  "******************** 14.12.2026 ********************",
                                  "10:00:00 Загрузка программы",
                                  "10:00:05 Закрытие программы",
                                  "****************************************************",
                              }));
    // Nothing was trained, so no diary.
    EXPECT_TRUE(s.diary().empty());
}

TEST(Startup, ClosingDuringATrainingEndsItFirst) {
    Session s;
    s.m().startOrResume();
    s.run(2000);
    s.m().closeWindow();
    const auto d = s.diary();
    // An assertion that stops the test, because size() is unsigned and d.size() - 3 would wrap
    // round on a shorter diary.
    ASSERT_GE(d.size(), 3u);
    EXPECT_EQ(d[d.size() - 3], "10:00:02 Окончание тренировки");
    EXPECT_EQ(d.back(), "****************************************************");
    EXPECT_EQ(s.programLog().back(), "****************************************************");
}

// An installed program whose folder its user cannot write: the services give
// a data folder of the user's own.
TEST(Startup, WhatTheProgramWritesGoesToTheDataFolderAndWhatItReadsStaysBesideTheExecutable) {
    namespace fs = std::filesystem;
    test::TempDir exe, data;
    fs::create_directories(exe.path / "sounds");
    for (const char* n : {"inh", "exh", "psh", "pre"})
        std::ofstream(exe.path / "sounds" / (std::string(n) + ".wav"));
    // A user beside the executable is not one of this program's users any more.
    for (const auto& [folder, name] : {std::pair{exe.path, "boris"}, std::pair{data.path, "anna"}}) {
        fs::create_directories(folder / name);
        std::ofstream(folder / name / (std::string(name) + ".pda"));
    }
    test::FakeServices svc(exe.dir(), data.dir());
    Application app(svc);
    MainWindow& m = app.mainWindow();

    EXPECT_EQ(m.programFolder(), exe.dir());
    EXPECT_EQ(m.usersFolder(), data.dir());
    EXPECT_EQ(m.userFolder(), data.dir());
    EXPECT_EQ(m.programLogPath(), data.dir() + "Vendaro.log");
    // The users offered at start-up are those of the data folder.
    EXPECT_TRUE(app.userDialog().visible);
    EXPECT_EQ(app.userDialog().userList.rows(), std::vector<std::string>{"anna"});
    app.userDialog().visible = false;

    m.startOrResume();
    for (int t = 0; t < 50; ++t) {
        svc.advance(MainWindow::kTimerIntervalMs);
        m.trainingTimer.onTimer();
    }
    m.endTraining();
    // The cues come from beside the executable.
    EXPECT_EQ(svc.callsStartingWith("play").front(), "play inh.wav");
    const auto diary = test::readJournal(data.path / "pda.log");
    ASSERT_FALSE(diary.empty());
    EXPECT_EQ(diary[1], "10:00:00 Начало тренировки");
    EXPECT_EQ(diary.back(), "****************************************************");

    m.showDiary();
    EXPECT_TRUE(app.diaryWindow().visible);
    EXPECT_EQ(app.diaryWindow().path(), data.dir() + "pda.log");
    EXPECT_EQ(app.diaryWindow().trainings().size(), 1u);
    app.diaryWindow().hide();
    // The help page is beside the executable; with no page there, it says so.
    m.openHelp();
    EXPECT_EQ(svc.calls.back(), "message Сообщение: Справка не найдена");
    // Nor is a pipe by its name a page: showing it would wait for a writer.
    fs::create_directories(exe.path / "help");
    ASSERT_EQ(::mkfifo((exe.path / "help" / "help.htm").c_str(), 0600), 0);
    m.openHelp();
    EXPECT_EQ(svc.calls.back(), "message Сообщение: Справка не найдена");
    fs::remove(exe.path / "help" / "help.htm");
    std::ofstream(exe.path / "help" / "help.htm") << "<html></html>";
    // The program shows the page itself, whatever the desktop's opener would do.
    m.openHelp();
    EXPECT_EQ(svc.calls.back(), "show page " + exe.dir() + "help/help.htm");

    svc.inputAnswers = {"vera"};
    m.createUser();
    EXPECT_TRUE(fs::is_regular_file(data.path / "vera" / "vera.pda"));
    EXPECT_EQ(m.userFolder(), data.dir() + "vera/");

    m.closeWindow();
    EXPECT_EQ(test::readJournal(data.path / "Vendaro.log").back(),
              "****************************************************");
    // Nothing was written beside the executable.
    std::vector<std::string> besideExe;
    for (const auto& e : fs::directory_iterator(exe.path)) besideExe.push_back(e.path().filename().string());
    std::sort(besideExe.begin(), besideExe.end());
    EXPECT_EQ(besideExe, (std::vector<std::string>{"boris", "help", "sounds"}));
}

TEST(SystemClock, FoldsIntoOneDay) {
    EXPECT_EQ(foldClock(0), 0);
    EXPECT_EQ(foldClock(86'399'999), 86'399'999);
    EXPECT_EQ(foldClock(86'400'000), 0);
    // Whole days drop out: 259,201,234 ms is three days of 86,400,000 ms plus 1234 ms.
    EXPECT_EQ(foldClock(3LL * 86'400'000 + 1234), 1234);
    // This reads the real clock, so only the range can be checked: zero up to, but not including,
    // one day.
    const std::int32_t now = readBootClock();
    EXPECT_GE(now, 0);
    EXPECT_LT(now, 86'400'000);
}

}  // namespace
}  // namespace vendaro

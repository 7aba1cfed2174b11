#include <gtest/gtest.h>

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
    TfmMain& m = s.m();
    EXPECT_EQ(m.timePDA, 12000);
    EXPECT_EQ(m.timeInhalation, 2000);
    EXPECT_EQ(m.timePrepressure, 2000);
    EXPECT_EQ(m.timeTraining, 720000);
    EXPECT_EQ(m.timeExhStep, 6000);
    EXPECT_EQ(m.timeExhPause, 1000);
    EXPECT_EQ(m.timePDAMin, 15000);
    EXPECT_EQ(m.timeCurrent, 0);
    EXPECT_EQ(m.timeInPDA, 0);
    EXPECT_FALSE(m.flStarted);
    EXPECT_TRUE(m.flFirstTick);
    EXPECT_EQ(m.segCount, 3u);
    EXPECT_EQ(m.exeDir, s.dir.dir());
    EXPECT_EQ(m.userDir, m.exeDir);
    EXPECT_EQ(m.logFileName, m.exeDir + "Vendaro.log");
    EXPECT_EQ(m.caption, "Vendaro");
    EXPECT_EQ(m.width, 545);
    EXPECT_EQ(m.height, 646);
    // Idle buttons with Start focused; the timer waits for Start.
    EXPECT_TRUE(m.bbStart.enabled);
    EXPECT_FALSE(m.bbPause.enabled);
    EXPECT_FALSE(m.bbStop.enabled);
    EXPECT_EQ(m.activeControl(), &m.bbStart);
    EXPECT_FALSE(m.Vendaro.enabled);
    EXPECT_EQ(m.Vendaro.interval, 40);
    // Bitmaps with the sizes of their panels, recorded as the layout memory.
    EXPECT_EQ(m.initBmPDAHeight, 539);
    EXPECT_EQ(m.initBmStagePDAHeight, 539);
    EXPECT_EQ(m.initBmGistogramWidth, 372);
    EXPECT_EQ(m.initBmGistogramHeight, 266);
    EXPECT_EQ(m.initImPDALeft, 383);
    EXPECT_EQ(m.initFormWidth, 545);
    // "Стандарт" in use and copied to the user scheme.
    EXPECT_EQ(m.colors[csExhale], 0xFF7D7Du);
    EXPECT_EQ(m.userColors, m.colors);
    EXPECT_TRUE(m.miClConr.checked());
}

TEST(Startup, ScreenSaverIsKeptAwayOnceAndTheFirstRedrawIsSilent) {
    Session s;
    EXPECT_EQ(s.svc.callsStartingWith("keep screen saver away").size(), 1u);
    EXPECT_TRUE(s.svc.callsStartingWith("play").empty());
    EXPECT_EQ(s.m().lbTime.caption, "Время тренировки:");
    EXPECT_EQ(s.m().lbTimeTrainCur.caption, "00:00:00");
    EXPECT_TRUE(s.m().AppMessage(0x0112, 0xF140));
    EXPECT_FALSE(s.m().AppMessage(0x0112, 0xF060));
}

TEST(Startup, ProgramLogOpensWithBannerAndClosesWithRule) {
    Session s;
    EXPECT_EQ(s.programLog(), (std::vector<std::string>{
                                  "******************** 14.12.2026 ********************",
                                  "10:00:00 Загрузка программы",
                              }));
    s.svc.advance(5000);
    s.m().FormClose();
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
    s.m().bbStartClick();
    s.run(2000);
    s.m().FormClose();
    const auto d = s.diary();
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
    TfmMain& m = app.main();

    EXPECT_EQ(m.exeDir, exe.dir());
    EXPECT_EQ(m.dataDir, data.dir());
    EXPECT_EQ(m.userDir, data.dir());
    EXPECT_EQ(m.logFileName, data.dir() + "Vendaro.log");
    // The users offered at start-up are those of the data folder.
    EXPECT_TRUE(app.changeUser().visible);
    EXPECT_EQ(app.changeUser().StringGrid.rows(), std::vector<std::string>{"anna"});
    app.changeUser().visible = false;

    m.bbStartClick();
    for (int t = 0; t < 50; ++t) {
        svc.advance(TfmMain::kTimerIntervalMs);
        m.Vendaro.onTimer();
    }
    m.bbStopClick();
    // The cues come from beside the executable.
    EXPECT_EQ(svc.callsStartingWith("play").front(), "play inh.wav");
    const auto diary = test::readJournal(data.path / "pda.log");
    ASSERT_FALSE(diary.empty());
    EXPECT_EQ(diary[1], "10:00:00 Начало тренировки");
    EXPECT_EQ(diary.back(), "****************************************************");

    m.miLogClick();
    EXPECT_TRUE(app.diaryWindow().visible);
    EXPECT_EQ(app.diaryWindow().path(), data.dir() + "pda.log");
    EXPECT_EQ(app.diaryWindow().trainings().size(), 1u);
    app.diaryWindow().hide();
    // The help page is beside the executable; with no page there, it says so.
    m.miOpenHelpClick();
    EXPECT_EQ(svc.calls.back(), "message Сообщение: Справка не найдена");
    fs::create_directories(exe.path / "help");
    std::ofstream(exe.path / "help" / "help.htm") << "<html></html>";
    m.miOpenHelpClick();
    EXPECT_EQ(svc.calls.back(), "open document " + exe.dir() + "help/help.htm maximized");
    // A desktop with no browser: the program shows the page itself.
    svc.desktopOpensDocuments = false;
    m.miOpenHelpClick();
    EXPECT_EQ(svc.calls.back(), "show page " + exe.dir() + "help/help.htm");

    svc.inputAnswers = {"vera"};
    m.miUserCreateClick();
    EXPECT_TRUE(fs::is_regular_file(data.path / "vera" / "vera.pda"));
    EXPECT_EQ(m.userDir, data.dir() + "vera/");

    m.FormClose();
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
    EXPECT_EQ(foldClock(3LL * 86'400'000 + 1234), 1234);
    const std::int32_t now = readBootClock();
    EXPECT_GE(now, 0);
    EXPECT_LT(now, 86'400'000);
}

}  // namespace
}  // namespace vendaro

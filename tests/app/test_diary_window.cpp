// The diary window's model on the fake services: what it shows of a diary
// over several days, the range chosen, the CSV saved, and a training that ends
// while it is open.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/diary_window.h"
#include "plan/plan_file.h"
#include "session.h"
#include "store/cp1251.h"

namespace vendaro {
namespace {

using test::Session;

// One finished training as the program writes it: `pda` at the start, a
// correction to `raisedPda` when given, `seconds` of actual time.
std::string Block(const char* date, const char* start, int pda, int seconds, int raisedPda = 0) {
    std::ostringstream o;
    o << "******************** " << date << " ********************\r\n"
      << start << " Начало тренировки\r\n"
      << "         Заданы параметры:\r\n"
      << "         ПДА = " << pda << " с\r\n"
      << "         Вдох = 2.0 с\r\n"
      << "         Поджатие живота = 2.0 с\r\n"
      << "         Авто увеличение ПДА выкл.\r\n"
      << "         Авто пауза выкл.\r\n"
      << "         Интервальная тренировка: Выкл\r\n"
      << "         Время тренировки = 12 мин\r\n";
    if (raisedPda) o << start << " Корректировка ПДА\r\n         ПДА = " << raisedPda << "\r\n";
    char actual[16];
    std::snprintf(actual, sizeof actual, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    o << "23:59:00 Окончание тренировки\r\n"
      << "         Фактическое время тренировки " << actual << "\r\n"
      << "****************************************************\r\n";
    return o.str();
}

class DiaryWindowTest : public ::testing::Test {
  protected:
    DiaryWindowTest() {
        // The fake's today is 14.12.2026. Two trainings on the 13th, one on
        // the 12th and one on the 1st: the week holds three, the month four.
        std::ofstream(s.dir.path / "pda.log", std::ios::binary) << toCp1251(
            Block("01.12.2026", "08:00:00", 12, 600) + Block("12.12.2026", "06:00:00", 14, 720, 16) +
            Block("13.12.2026", "07:00:00", 16, 900) + Block("13.12.2026", "18:00:00", 17, 300));
    }
    DiaryWindow& d() { return s.app->diaryWindow(); }
    Session s;
};

TEST_F(DiaryWindowTest, ShowsTheTextAndChartsTheRangeChosen) {
    s.m().diaryItem.onClick();
    ASSERT_TRUE(d().visible);
    EXPECT_EQ(d().caption, "Дневник тренировок");
    EXPECT_NE(d().entriesText.text().find("Начало тренировки\n"), std::string::npos)
        << "decoded, LF line ends";
    EXPECT_EQ(d().entriesText.text().find('\r'), std::string::npos);

    // 30 days to 14.12: day 0 is 15.11; 01.12 is day 16.
    EXPECT_EQ(d().rangeChoice.selected(), DiaryWindow::kDefaultRange);
    ASSERT_EQ(d().pdaChart.points.size(), 4u);
    const std::vector<Chart::Point> pda{
        {16 + 8.0 / 24, 12}, {27 + 6.0 / 24, 16}, {28 + 7.0 / 24, 16}, {28.75, 17}};
    for (std::size_t i = 0; i < pda.size(); ++i) {
        EXPECT_NEAR(d().pdaChart.points[i].x, pda[i].x, 1e-9) << i;
        EXPECT_EQ(d().pdaChart.points[i].y, pda[i].y) << i;
    }
    EXPECT_EQ(d().pdaChart.xMax, 30);
    EXPECT_EQ(d().minutesChart.points, (std::vector<Chart::Point>{{16, 10}, {27, 12}, {28, 20}}));
    EXPECT_EQ(
        d().totalsLabel.caption,
        "Тренировок: 4   Всего: 00:42:00   Самая долгая: 00:15:00   Наибольшая ПДА: 17 с   Дней подряд: 2");
    ASSERT_FALSE(d().minutesChart.xMarks.empty());
    EXPECT_EQ(d().minutesChart.xMarks.front().text, "15.11");
    // Each chart in a sentence, for a screen reader.
    EXPECT_EQ(d().pdaChart.accessibleValue,
              "Тренировок: 4, наибольшая ПДА от 12 до 17 с, в последней тренировке 17 с");
    EXPECT_EQ(d().minutesChart.accessibleValue,
              "Дней с тренировками: 3, всего 42 мин, больше всего за день 20 мин");

    // The week leaves out the 1st.
    const auto revision = d().pdaChart.revision;
    d().rangeChoice.setSelected(0);
    EXPECT_GT(d().pdaChart.revision, revision);
    EXPECT_EQ(d().pdaChart.points.size(), 3u);
    EXPECT_EQ(d().minutesChart.points, (std::vector<Chart::Point>{{4, 12}, {5, 20}}));
    EXPECT_EQ(d().totalsLabel.caption.rfind("Тренировок: 3   Всего: 00:32:00", 0), 0u)
        << "\n"
        << d().totalsLabel.caption;
}

TEST_F(DiaryWindowTest, ATrainingThatEndsWhileItIsOpenAppears) {
    s.m().diaryItem.onClick();
    ASSERT_EQ(d().trainings().size(), 4u);
    ASSERT_TRUE(d().followTimer.enabled);
    s.m().startOrResume();
    s.run(5000);
    s.m().endTraining();
    // The file's time of writing may not change within its clock's grain;
    // its size does.
    d().followTimer.onTimer();
    ASSERT_EQ(d().trainings().size(), 5u);
    EXPECT_TRUE(d().trainings().back().finished);
    EXPECT_EQ(d().pdaChart.points.size(), 5u);
    EXPECT_NE(d().entriesText.text().rfind("Фактическое время тренировки 00:00:05"), std::string::npos);

    // Hidden, it stops following.
    d().onClose();
    EXPECT_FALSE(d().visible);
    EXPECT_FALSE(d().followTimer.enabled);
}

TEST_F(DiaryWindowTest, SavesTheTrainingsAsCsvOrSaysItCannot) {
    s.m().diaryItem.onClick();
    const std::string target = s.dir.dir() + "trainings.csv";
    s.svc.fileAnswers = {target};
    d().saveCsvButton.onClick();
    EXPECT_EQ(s.svc.calls.back(), "save dialog");
    std::ifstream in(target);
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) ++rows;
    EXPECT_EQ(rows, 1 + 4) << "a header and a row per training";

    // A folder that cannot be written: the error, and nothing left behind.
    s.svc.fileAnswers = {s.dir.dir() + "missing/trainings.csv"};
    d().saveCsvButton.onClick();
    EXPECT_EQ(s.svc.calls.back(), "message Ошибка: Не могу открыть файл на запись!");
    EXPECT_FALSE(std::filesystem::exists(s.dir.path / "missing"));
}

}  // namespace
}  // namespace vendaro

namespace vendaro {
namespace {

// A plan begun on the 1st, from 12 s to 30 s, a step for each whole 12-minute
// training: the 12th's whole training raised by hand to 16 s earns 17 s, the
// 13th's trainings below it and stopped earn nothing.
TrainingPlan BesideTheDiary() {
    TrainingPlan p;
    p.began = std::chrono::year{2026} / std::chrono::December / 1;
    p.startPdaS = 12;
    p.goalPdaS = 30;
    p.lengthMinutes = 12;
    return p;
}

TEST_F(DiaryWindowTest, SaysTheDaysTrainedAgainstThePlanAndWhenTheGoalComes) {
    s.m().diaryItem.onClick();
    EXPECT_FALSE(d().planLabel.visible) << "no plan, no line";
    ASSERT_TRUE(SavePlanFile(s.dir.dir(), BesideTheDiary()));
    s.m().diaryItem.onClick();
    EXPECT_TRUE(d().planLabel.visible);
    // Fourteen days planned since the 1st, three trained; five seconds gained in
    // those fourteen days leave thirteen, which take 37 more.
    EXPECT_EQ(d().planLabel.caption,
              "План: дней с тренировкой 3 из 14 запланированных; цель 30 с — к 20.01.2027 при темпе последних "
              "четырёх недель");
    // The planned ПДА along each day of the plan beside the trainings: 12 s
    // until the 12th's whole training, 17 s from the 13th.
    ASSERT_EQ(d().pdaChart.guidePoints.size(), 2u * 14);
    EXPECT_EQ(d().pdaChart.guidePoints.front(), (Chart::Point{16, 12}));
    EXPECT_EQ(d().pdaChart.guidePoints[2 * 11], (Chart::Point{27, 12}));
    EXPECT_EQ(d().pdaChart.guidePoints[2 * 12], (Chart::Point{28, 17}));
    EXPECT_EQ(d().pdaChart.guidePoints.back(), (Chart::Point{30, 17}));
    EXPECT_NE(d().pdaChart.accessibleValue.find("ПДА по плану — от 12 до 17 с."), std::string::npos)
        << d().pdaChart.accessibleValue;
    d().rangeChoice.setSelected(0);
    EXPECT_EQ(d().planLabel.caption.rfind("План: дней с тренировкой 2 из 7 запланированных; ", 0), 0u)
        << "the week from the 8th: " << d().planLabel.caption;
}

TEST_F(DiaryWindowTest, TheCsvGainsThePlannedPdaOfEachTrainingsDay) {
    ASSERT_TRUE(SavePlanFile(s.dir.dir(), BesideTheDiary()));
    s.m().diaryItem.onClick();
    const std::string target = s.dir.dir() + "trainings.csv";
    s.svc.fileAnswers = {target};
    d().saveCsvButton.onClick();
    std::ifstream in(target);
    std::string header;
    std::getline(in, header);
    EXPECT_TRUE(header.ends_with(",\"ПДА по плану, с\"")) << header;
    std::vector<std::string> ends;
    for (std::string line; std::getline(in, line);) ends.push_back(line.substr(line.rfind(',') + 1));
    EXPECT_EQ(ends, (std::vector<std::string>{"12", "12", "17", "17"}));
}

}  // namespace
}  // namespace vendaro

// The files the program writes and reads while the user waits: a settings
// file loaded and saved through the main window (the redraw that follows a
// load on the recording canvas), the pure reader and writer alone, one line
// appended to the diary, and a ten-year diary read back for its window. The
// files lie in the temporary folder (TMPDIR), so saving includes the sync to
// that disk.

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>

#include "base/services.h"
#include "plan/todays_training.h"
#include "session.h"
#include "store/cp1251.h"
#include "store/diary_progress.h"
#include "store/diary_reader.h"
#include "store/journal.h"
#include "store/journal_lines.h"
#include "store/journal_writer.h"
#include "store/settings_file.h"
#include "ten_year_diary.h"

namespace vendaro {
namespace {

// A file with every field away from its default, so that a load changes them all.
SettingsFields SampleFields() {
    SettingsFields f;
    f.pdaMs = 45000;
    f.trainingLengthMs = 1'800'000;
    f.portionedExhale = true;
    f.inhaleMs = 2500;
    f.prepressureMs = 3000;
    f.view = {true, false, true};
    f.scheme = 1;
    f.autoPause = true;
    f.autoPauseMinutes = 7;
    f.delayedStart = true;
    f.delayedStartSeconds = 10;
    return f;
}

void ClearRecords(MainWindow& m) {
    for (auto* bm : {m.scaleBitmap().get(), m.stageBitmap().get(), m.histogramBitmap().get()})
        static_cast<RecordingCanvas*>(bm)->records.clear();
}

void BM_LoadSettings(benchmark::State& state) {
    test::Session s;
    const std::string path = s.dir.dir() + "user.pda";
    std::ofstream(path, std::ios::binary) << WriteSettings(SampleFields());
    for (auto _ : state) {
        s.m().loadSettings(path);
        ClearRecords(s.m());
    }
}
BENCHMARK(BM_LoadSettings)->Unit(benchmark::kMicrosecond);

void BM_SaveSettings(benchmark::State& state) {
    test::Session s;
    const std::string path = s.dir.dir() + "user.pda";
    for (auto _ : state) s.m().saveSettings(path);
}
BENCHMARK(BM_SaveSettings)->Unit(benchmark::kMicrosecond);

void BM_ReadSettings(benchmark::State& state) {
    const std::string bytes = WriteSettings(SampleFields());
    for (auto _ : state) benchmark::DoNotOptimize(ReadSettings(bytes));
}
BENCHMARK(BM_ReadSettings)->Unit(benchmark::kMicrosecond);

void BM_WriteSettings(benchmark::State& state) {
    const SettingsFields fields = SampleFields();
    for (auto _ : state) benchmark::DoNotOptimize(WriteSettings(fields));
}
BENCHMARK(BM_WriteSettings)->Unit(benchmark::kMicrosecond);

// The writer's text put in place whole, as saveSettings does it.
void BM_WriteSettingsFile(benchmark::State& state) {
    test::TempDir dir;
    const std::string path = dir.dir() + "user.pda";
    const SettingsFields fields = SampleFields();
    for (auto _ : state) {
        AtomicFile file;
        if (!file.open(path) || !file.commit(WriteSettings(fields))) state.SkipWithError("cannot write");
    }
}
BENCHMARK(BM_WriteSettingsFile)->Unit(benchmark::kMicrosecond);

void BM_WriteLog(benchmark::State& state) {
    test::TempDir dir;
    const std::string path = dir.dir() + kDiaryName;
    const std::string line = TimeText(LocalDateTime{2026, 12, 14, 10, 0, 0}) + " Начало тренировки";
    JournalWriter journals(MakeRealJournalFiles());
    for (auto _ : state) journals.write(path, line);
}
BENCHMARK(BM_WriteLog)->Unit(benchmark::kMicrosecond);

void BM_ReadDiary(benchmark::State& state) {
    const std::string bytes = TenYearDiary();
    for (auto _ : state) {
        const auto trainings = ReadDiary(bytes);
        if (trainings.size() != kDiaryDays) state.SkipWithError("the diary did not read whole");
        benchmark::DoNotOptimize(trainings.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
    state.counters["diary_MB"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(BM_ReadDiary)->Unit(benchmark::kMillisecond);

void BM_DiaryProgressAll(benchmark::State& state) {
    const auto trainings = ReadDiary(TenYearDiary());
    const std::chrono::year_month_day today{std::chrono::year{2026}, std::chrono::January,
                                            std::chrono::day{1}};
    for (auto _ : state) benchmark::DoNotOptimize(Progress(trainings, ProgressRange::all, today).totals);
}
BENCHMARK(BM_DiaryProgressAll)->Unit(benchmark::kMillisecond);

// Today's training of a plan begun with the diary, over its ten years: what
// the main window's plan line and the reminder work out.
// A plan begun on the diary's first day whose goal lies past all ten years'
// ПДА, so that every training moves it; today is the day after the diary.
struct PlanOverTenYears {
    std::vector<DiaryTraining> trainings = ReadDiary(TenYearDiary());
    TrainingPlan plan = [] {
        TrainingPlan p = DefaultPlan(std::chrono::year_month_day{DiaryFirstDay()});
        p.goalPdaS = 120;
        return p;
    }();
    std::chrono::year_month_day today{DiaryFirstDay() + std::chrono::days{kDiaryDays}};
};

void BM_TodaysTraining(benchmark::State& state) {
    const PlanOverTenYears p;
    for (auto _ : state) benchmark::DoNotOptimize(TodaysTrainingOf(p.plan, p.trainings, p.today).pdaS);
}
BENCHMARK(BM_TodaysTraining)->Unit(benchmark::kMillisecond);

// The plan beside the diary over the whole ten years, as the diary window's chart shows it.
void BM_PlanCourseAll(benchmark::State& state) {
    const PlanOverTenYears p;
    for (auto _ : state)
        benchmark::DoNotOptimize(FollowPlan(p.plan, p.trainings, p.plan.began, p.today).days.size());
}
BENCHMARK(BM_PlanCourseAll)->Unit(benchmark::kMillisecond);

// The same diary decoded for the text view.
void BM_DiaryText(benchmark::State& state) {
    const std::string bytes = TenYearDiary();
    for (auto _ : state) benchmark::DoNotOptimize(DiaryText(bytes).size());
}
BENCHMARK(BM_DiaryText)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vendaro

BENCHMARK_MAIN();

// The files the program writes and reads while the user waits: a settings
// file loaded and saved through the main window (the redraw that follows a
// load on the recording canvas), the pure reader and writer alone, one line
// appended to the diary, and a ten-year diary read back for its window. The files lie in the temporary folder
// (TMPDIR), so saving includes the sync to that disk.

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>

#include "app/services.h"
#include "session.h"
#include "store/cp1251.h"
#include "store/diary_progress.h"
#include "store/diary_reader.h"
#include "store/journal.h"
#include "store/journal_lines.h"
#include "store/settings_file.h"

namespace vendaro {
namespace {

// A file with every field away from its default, so that a load changes them all.
SettingsFields SampleFields() {
    SettingsFields f;
    f.timePDA = 45000;
    f.timeTraining = 1'800'000;
    f.flSteps = true;
    f.timeInhalation = 2500;
    f.timePrepressure = 3000;
    f.view = {true, false, true};
    f.scheme = 1;
    f.flAutoPause = true;
    f.autoPauseMin = 7;
    f.flWaitStart = true;
    f.waitStartSec = 10;
    return f;
}

void ClearRecords(TfmMain& m) {
    for (auto* bm : {m.bmPDA.get(), m.bmStagePDA.get(), m.bmGistogram.get()})
        static_cast<RecordingCanvas*>(bm)->records.clear();
}

void BM_LoadSettings(benchmark::State& state) {
    test::Session s;
    const std::string path = s.dir.dir() + "user.pda";
    std::ofstream(path, std::ios::binary) << WriteSettings(SampleFields());
    for (auto _ : state) {
        s.m().LoadSettings(path);
        ClearRecords(s.m());
    }
}
BENCHMARK(BM_LoadSettings)->Unit(benchmark::kMicrosecond);

void BM_SaveSettings(benchmark::State& state) {
    test::Session s;
    const std::string path = s.dir.dir() + "user.pda";
    for (auto _ : state) s.m().SaveSettings(path);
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

// The writer's text put in place whole, as SaveSettings does it.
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
    const std::string line = TimeStr(LocalDateTime{2026, 12, 14, 10, 0, 0}) + " Начало тренировки";
    for (auto _ : state) WriteLog(path, line);
}
BENCHMARK(BM_WriteLog)->Unit(benchmark::kMicrosecond);

// Ten years of daily trainings as the program writes them: the start block, a
// pause and its resume, a ПДА changed by hand and twice by the automatic
// increase, an option change, the end. About 2.7 MB.
constexpr int kDiaryDays = 3650;

std::string TenYearDiary() {
    using namespace std::chrono;
    std::string text;
    const sys_days first{year{2016} / January / 1};
    const auto add = [&](const std::string& line) { text += line + "\r\n"; };
    for (int d = 0; d < kDiaryDays; ++d) {
        const year_month_day date{first + days{d}};
        LocalDateTime t{static_cast<int>(date.year()),
                        static_cast<int>(static_cast<unsigned>(date.month())),
                        static_cast<int>(static_cast<unsigned>(date.day())),
                        7,
                        30,
                        0};
        const auto at = [&](int minute, int second) {
            t.minute = minute;
            t.second = second;
            return TimeStr(t);
        };
        const int pda = 12 + d / 100;
        add(DateBanner(DateStr(t)));
        add(format(lines::kTrainingStart, at(30, 0).c_str()));
        add(lines::kParametersSet);
        add(format(lines::kStartPDA, static_cast<unsigned>(pda)));
        add(lines::StartInhale(2000));
        add(lines::StartPrepressure(2000));
        add(lines::AutoInc(true, 5));
        add(lines::AutoPause(false, 5));
        add(lines::kStartIntervalOff);
        add(format(lines::kLength, 20u));
        add(format(lines::kPause, at(35, 12).c_str()));
        add(format(lines::kResume, at(36, 40).c_str()));
        add(format(lines::kCorrectPDA, at(38, 5).c_str()));
        add(format(lines::kPDA, pda + 1));
        add(format(lines::kCorrectPDA, at(41, 40).c_str()));
        add(format(lines::kPDA, pda + 2));
        add(format(lines::kCorrectOptions, at(44, 2).c_str()));
        add(lines::AutoPause(true, 7));
        add(format(lines::kCorrectPDA, at(46, 40).c_str()));
        add(format(lines::kPDA, pda + 3));
        add(format(lines::kTrainingEnd, at(51, 40).c_str()));
        add(lines::ActualTime(20 * 60000 + 4000));
        add(kClosingRule);
    }
    return toCp1251(text);
}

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

// The same diary decoded for the text view.
void BM_DiaryText(benchmark::State& state) {
    const std::string bytes = TenYearDiary();
    for (auto _ : state) benchmark::DoNotOptimize(DiaryText(bytes).size());
}
BENCHMARK(BM_DiaryText)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vendaro

BENCHMARK_MAIN();

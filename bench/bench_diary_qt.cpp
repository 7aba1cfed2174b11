// The diary window opened on ten years of daily trainings, as the user waits
// for it: the main window on the fake services offscreen, the diary file in
// its folder, then
//   open_ms      the menu item clicked and the events handled until the
//                window is shown and painted (the text tab: the diary read,
//                its text laid out, the 30-day charts built);
//   progress_ms  the "Прогресс" tab chosen with the whole range, painted (both
//                charts built again over ten years and drawn).
// Each iteration opens the window in a new main window, as the program's
// first open does. Goal: open and progress together under 200 ms. The
// process's peak resident memory (VmHWM) is reported as it stands after the
// runs; the program's own is measured by bench/run_diary_program.sh.

#include <benchmark/benchmark.h>
#include <time.h>

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/qt/diary_window_qt.h"
#include "app/qt/main_window_qt.h"
#include "painted_services.h"
#include "store/journal.h"
#include "ten_year_diary.h"
#include "test_dir.h"

namespace vendaro {
namespace {

double Seconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

// A field of /proc/self/status in kB, as MB.
double StatusMB(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string key;
    double kb = 0;
    while (in >> key) {
        if (key == field) {
            in >> kb;
            return kb / 1024.0;
        }
        in.ignore(1 << 12, '\n');
    }
    return 0.0;
}

// Handles events until `done` holds, at most a few seconds.
template <class Done>
bool ProcessUntil(Done done) {
    for (int i = 0; i < 1000 && !done(); ++i) QApplication::processEvents();
    return done();
}

void BM_OpenDiaryWindow(benchmark::State& state) {
    test::TempDir dir;
    std::ofstream(dir.dir() + kDiaryName, std::ios::binary) << TenYearDiary();
    // The day after the last training, so the default 30 days hold trainings.
    const std::chrono::year_month_day today{DiaryFirstDay() + std::chrono::days{kDiaryDays}};

    std::vector<double> open, progress, openCpu, progressCpu;
    for (auto _ : state) {
        state.PauseTiming();
        test::PaintedServices svc(dir.dir());
        svc.wall = {static_cast<int>(today.year()),
                    static_cast<int>(static_cast<unsigned>(today.month())),
                    static_cast<int>(static_cast<unsigned>(today.day())),
                    10,
                    0,
                    0};
        auto w = std::make_unique<MainWindowQt>(svc);
        w->show();
        ProcessUntil([&] { return w->isVisible(); });
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        DiaryWindowQt& diary = w->diaryWindow();
        auto* tabs = diary.findChild<QTabWidget*>(QStringLiteral("diaryTabs"));
        auto* range = diary.findChild<QComboBox*>(QStringLiteral("rangeChoice"));
        if (!tabs || !range) {
            state.SkipWithError("the diary window has no tabs or range choice");
            break;
        }
        state.ResumeTiming();

        double wall0 = Seconds(CLOCK_MONOTONIC), cpu0 = Seconds(CLOCK_THREAD_CPUTIME_ID);
        w->bindings().run([&] { w->app().mainWindow().showDiary(); });
        const bool shown = ProcessUntil([&] { return diary.isVisible(); });
        benchmark::DoNotOptimize(diary.grab());
        open.push_back(Seconds(CLOCK_MONOTONIC) - wall0);
        openCpu.push_back(Seconds(CLOCK_THREAD_CPUTIME_ID) - cpu0);

        wall0 = Seconds(CLOCK_MONOTONIC);
        cpu0 = Seconds(CLOCK_THREAD_CPUTIME_ID);
        tabs->setCurrentIndex(1);
        range->setCurrentIndex(4);
        QApplication::processEvents();
        benchmark::DoNotOptimize(diary.grab());
        progress.push_back(Seconds(CLOCK_MONOTONIC) - wall0);
        progressCpu.push_back(Seconds(CLOCK_THREAD_CPUTIME_ID) - cpu0);

        state.PauseTiming();
        if (!shown) state.SkipWithError("the diary window was not shown");
        if (w->app().diaryWindow().rangeChoice.selected() != 4)
            state.SkipWithError("the range choice did not reach the window");
        w.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["open_ms"] = Median(open) * 1e3;
    state.counters["open_cpu_ms"] = Median(openCpu) * 1e3;
    state.counters["progress_ms"] = Median(progress) * 1e3;
    state.counters["progress_cpu_ms"] = Median(progressCpu) * 1e3;
    state.counters["VmHWM_MB"] = StatusMB("VmHWM:");
}
BENCHMARK(BM_OpenDiaryWindow)->Unit(benchmark::kMillisecond)->Iterations(7);

}  // namespace
}  // namespace vendaro

// `bench_diary_qt --write-diary FILE` only writes the diary, for measuring
// the program itself on it (bench/run_diary_program.sh).
int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--write-diary") {
        std::ofstream out(argv[2], std::ios::binary);
        out << vendaro::TenYearDiary();
        return out ? 0 : 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

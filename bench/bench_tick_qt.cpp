// One timer tick as the program runs it, with the panels painted by the real
// QPainter canvas (the bitmaps the real services give), offscreen:
//   BM_Tick       the core's tick: clock step, segment list, the full redraw,
//                 painted into the images as the window takes them;
//   BM_WindowTick the same tick in the whole main window: the widgets brought in
//                 line after it and the panels' changed parts painted.
// The window is at its design size, at 1920 × 1080 and at 3840 × 2160; the
// clock is stepped by hand, 40 ms a tick. Goals: the median tick under 1 ms at
// the design size and under 8 ms at 3840 × 2160, of a 40 ms budget.

#include <benchmark/benchmark.h>
#include <time.h>

#include <QApplication>
#include <QMenuBar>
#include <QPaintEvent>
#include <algorithm>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/qt/main_window_qt.h"
#include "display/qt/qt_canvas.h"
#include "painted_services.h"
#include "test_dir.h"

namespace vendaro {
namespace {

// Outer window height for each benchmarked width.
int HeightFor(int width) {
    switch (width) {
        case 1920: return 1080;
        case 3840: return 2160;
        default: return MainWindow::kDesignHeight;
    }
}

double Seconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Each tick's wall and CPU time, reported as medians and the worst beside the
// library's means.
class TickTimes {
  public:
    void begin() {
        wall0_ = Seconds(CLOCK_MONOTONIC);
        cpu0_ = Seconds(CLOCK_THREAD_CPUTIME_ID);
    }
    void end() {
        wall_.push_back(Seconds(CLOCK_MONOTONIC) - wall0_);
        cpu_.push_back(Seconds(CLOCK_THREAD_CPUTIME_ID) - cpu0_);
    }
    void report(benchmark::State& state) {
        state.counters["median_ms"] = Median(wall_) * 1e3;
        state.counters["cpu_median_ms"] = Median(cpu_) * 1e3;
        state.counters["max_ms"] = wall_.empty() ? 0.0 : *std::max_element(wall_.begin(), wall_.end()) * 1e3;
    }

  private:
    static double Median(std::vector<double> v) {
        if (v.empty()) return 0.0;
        auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
        std::nth_element(v.begin(), mid, v.end());
        return *mid;
    }
    double wall0_ = 0.0;
    double cpu0_ = 0.0;
    std::vector<double> wall_;
    std::vector<double> cpu_;
};

// ПДА in seconds; from 15 s on the exhale is portioned, so the panels hold
// the most segments a breath act of that length can have.
void SetUpTraining(MainWindow& m, int pdaSeconds) {
    m.pdaEdit.setText(std::to_string(pdaSeconds));
    if (pdaSeconds >= 15) m.portionedExhaleBox.setChecked(true);
    m.startOrResume();
}

void BM_Tick(benchmark::State& state) {
    test::TempDir dir;
    test::PaintedServices svc(dir.dir());
    Application app(svc);
    MainWindow& m = app.mainWindow();
    m.width = static_cast<int>(state.range(1));
    m.height = HeightFor(m.width);
    m.fitToWindowSize();
    SetUpTraining(m, static_cast<int>(state.range(0)));
    TickTimes times;
    for (auto _ : state) {
        times.begin();
        svc.advance(MainWindow::kTimerIntervalMs);
        m.trainingTimer.onTimer();
        // The canvas paints when its picture is handed over, as the window
        // takes it after every tick.
        for (auto* bm : {m.scaleBitmap().get(), m.stageBitmap().get(), m.histogramBitmap().get()})
            static_cast<QtCanvas*>(bm)->takeChanged();
        times.end();
        // A training that came to its end starts again.
        if (!m.trainingView().started()) m.startOrResume();
    }
    times.report(state);
}

// Counts the paint events of the three panels and the pixels they cover.
class PaintCounter : public QObject {
  public:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++paints;
            for (const QRect& r : static_cast<QPaintEvent*>(e)->region())
                pixels += static_cast<double>(r.width()) * r.height();
        }
        return false;
    }
    double paints = 0;
    double pixels = 0;
};

void BM_WindowTick(benchmark::State& state) {
    test::TempDir dir;
    test::PaintedServices svc(dir.dir());
    MainWindowQt w(svc);
    MainWindow& m = w.app().mainWindow();
    const int width = static_cast<int>(state.range(1));
    // The client area below the menu bar: the form's size less the frame.
    const int menu = w.menuBar()->sizeHint().height();
    w.resize(width - MainWindow::kFrameWidth, HeightFor(width) - MainWindow::kFrameHeight + menu);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    if (m.width != width) state.SkipWithError("the window did not take the size asked for");
    w.bindings().run([&] { SetUpTraining(m, static_cast<int>(state.range(0))); });
    QApplication::processEvents();

    PaintCounter counter;
    for (const char* name : {"scalePicture", "stagePicture", "histogramPicture"})
        if (QWidget* v = w.findChild<QWidget*>(QString::fromLatin1(name))) v->installEventFilter(&counter);
    TickTimes times;
    for (auto _ : state) {
        times.begin();
        svc.advance(MainWindow::kTimerIntervalMs);
        w.bindings().run([&] { m.trainingTimer.onTimer(); });
        // The repaint the event loop would do next; posted events only, so
        // the window's own timer does not tick in between.
        QCoreApplication::sendPostedEvents();
        times.end();
        if (!m.trainingView().started()) w.bindings().run([&] { m.startOrResume(); });
    }
    times.report(state);
    const auto ticks = static_cast<double>(state.iterations());
    state.counters["panel_paints_per_tick"] = counter.paints / ticks;
    state.counters["painted_px_per_tick"] = counter.pixels / ticks;
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"pda_s", "width"});
    for (int pda : {12, 600, 14400})
        for (int width : {MainWindow::kDesignWidth, 1920, 3840}) b->Args({pda, width});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Tick)->Apply(Sizes);
BENCHMARK(BM_WindowTick)->Apply(Sizes);

}  // namespace
}  // namespace vendaro

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

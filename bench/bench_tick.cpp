// One timer tick (clock step, segment list, full redraw of the three panels)
// must cost far less than the 40 ms between ticks: the goal is under 1 ms on
// the recording canvas, so the Qt canvas has the rest of the budget.

#include <benchmark/benchmark.h>

#include "session.h"

namespace {

void BM_TimerTick(benchmark::State& state) {
    vendaro::test::Session s;
    vendaro::MainWindow& m = s.m();
    m.pdaEdit.setText(std::to_string(state.range(0)));
    if (state.range(0) >= 15) m.portionedExhaleBox.setChecked(true);
    m.startOrResume();
    for (auto _ : state) {
        s.svc.advance(40);
        m.trainingTimer.onTimer();
        for (auto* bm : {m.scaleBitmap().get(), m.stageBitmap().get(), m.histogramBitmap().get()})
            static_cast<vendaro::RecordingCanvas*>(bm)->records.clear();
        if (!m.trainingView().started()) m.startOrResume();
    }
}
BENCHMARK(BM_TimerTick)->Arg(12)->Arg(600)->Arg(14400);

}  // namespace

BENCHMARK_MAIN();

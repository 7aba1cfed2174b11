// Cue onset: the time from the instant a cue is due (the start of its segment,
// which the training plans a few ticks ahead) to the cue's first sample
// played at the audio server, and whether the looped exhale plays without a
// gap; with `plan`, every cue's onset against its planned instant, counted
// from the training's first cue. Run through bench/run_cue.sh, which gives it a
// private PulseAudio server with a null sink in the cues' own format.
//
// The main window runs a training on the real services (boot clock, the
// program's CuePlayer, QPainter bitmaps), offscreen. Meanwhile this process
// records the sink's monitor with libpulse in 2 ms fragments. Each recorded
// chunk is placed on CLOCK_MONOTONIC through the moment it arrives and the
// stream's interpolated time at that moment; a cue is found in the recording
// as the first place from which the samples are those of its file. Before
// the training, clicks written at the times the playback latency predicts
// check that placement.
//
// The first cue of the first training is the first the player ever plays;
// after the training come trainings of a few seconds, each after a silence
// long enough for a sound server to let an idle stream or sink fall asleep,
// and their first cues are reported apart as well.
//
//   bench_cue [seconds of training, default 90] [trainings after a silence, default 3]

#include <pulse/pulseaudio.h>
#include <time.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/qt/main_window_qt.h"
#include "app/qt/qt_services.h"
#include "app/system_clock.h"
#include "app/virtual_keys.h"
#include "display/qt/cue_player.h"
#include "display/wav_file.h"
#include "test_dir.h"

#ifndef VENDARO_SOUNDS_DIR
#error "VENDARO_SOUNDS_DIR names the folder of the cue files"
#endif

namespace vendaro {
namespace {

constexpr double kRate = kCueSampleRate;
// Loud enough to stand out of digital silence, far below any cue's peak.
constexpr int kThreshold = 200;
// Samples that must agree with the file from a cue's first loud sample on.
constexpr std::size_t kMatchLength = 64;
// A recorded sample may differ from the file by this much and still be it.
constexpr int kTolerance = 2;
// The silence before each of the later trainings, and how long they run.
constexpr int kSilenceMs = 12'000;
constexpr int kShortTrainingMs = 3'000;

double Now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double Median(std::vector<double> v) {
    if (v.empty()) return NAN;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

const pa_sample_spec kSpec{PA_SAMPLE_S16LE, kCueSampleRate, 1};

// One libpulse connection on its own thread, for the monitor recording and
// the check clicks.
class Pulse {
  public:
    ~Pulse() {
        if (loop_) pa_threaded_mainloop_stop(loop_);
        if (context_) {
            pa_context_disconnect(context_);
            pa_context_unref(context_);
        }
        if (loop_) pa_threaded_mainloop_free(loop_);
    }

    bool connect() {
        loop_ = pa_threaded_mainloop_new();
        context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "vendaro-bench-cue");
        pa_context_set_state_callback(context_, &Pulse::signal, loop_);
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) return false;
        pa_threaded_mainloop_lock(loop_);
        pa_threaded_mainloop_start(loop_);
        pa_context_state_t state;
        while ((state = pa_context_get_state(context_)) != PA_CONTEXT_READY && PA_CONTEXT_IS_GOOD(state))
            pa_threaded_mainloop_wait(loop_);
        pa_threaded_mainloop_unlock(loop_);
        return state == PA_CONTEXT_READY;
    }

    // Connects a stream and waits until it is ready or has failed.
    template <class Connect>
    bool open(pa_stream* s, Connect connect) {
        pa_stream_set_state_callback(s, &Pulse::signal, loop_);
        if (connect() < 0) return false;
        pa_stream_state_t state;
        while ((state = pa_stream_get_state(s)) != PA_STREAM_READY && PA_STREAM_IS_GOOD(state))
            pa_threaded_mainloop_wait(loop_);
        return state == PA_STREAM_READY;
    }

    pa_threaded_mainloop* loop() { return loop_; }
    pa_context* context() { return context_; }

  private:
    static void signal(pa_context*, void* loop) {
        pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
    }
    static void signal(pa_stream*, void* loop) {
        pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
    }

    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
};

class Lock {
  public:
    explicit Lock(Pulse& p) : loop_(p.loop()) { pa_threaded_mainloop_lock(loop_); }
    ~Lock() { pa_threaded_mainloop_unlock(loop_); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

  private:
    pa_threaded_mainloop* loop_;
};

// One stream of the connection, in the cues' format, closed with its owner.
class PulseStream {
  public:
    explicit PulseStream(Pulse& pulse) : pulse_(pulse) {}
    ~PulseStream() { close(); }
    PulseStream(const PulseStream&) = delete;
    PulseStream& operator=(const PulseStream&) = delete;

    // Creates the stream, lets `connect` set its callbacks and connect it, and
    // waits until it is ready.
    template <class Connect>
    bool open(const char* name, Connect connect) {
        Lock lock(pulse_);
        stream_ = pa_stream_new(pulse_.context(), name, &kSpec, nullptr);
        return pulse_.open(stream_, [&] { return connect(stream_); });
    }
    void close() {
        if (!stream_) return;
        Lock lock(pulse_);
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
        stream_ = nullptr;
    }

  private:
    Pulse& pulse_;
    pa_stream* stream_ = nullptr;
};

// Every buffer size left to the server.
pa_buffer_attr ServerChosenBuffer() {
    pa_buffer_attr attr;
    attr.maxlength = attr.tlength = attr.prebuf = attr.minreq = attr.fragsize =
        static_cast<std::uint32_t>(-1);
    return attr;
}

constexpr pa_stream_flags_t kTimingFlags = static_cast<pa_stream_flags_t>(
    PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_ADJUST_LATENCY);

// The default sink's monitor, recorded whole. Sample i of the recording was
// played at offset + i / rate on CLOCK_MONOTONIC; the offset is taken at every
// chunk's arrival, as that moment less the stream's time then.
class MonitorRecorder {
  public:
    explicit MonitorRecorder(Pulse& pulse) : stream_(pulse) {}

    // In fragments of `fragmentUs`; the sink renders no further ahead than
    // that.
    bool start(pa_usec_t fragmentUs = 2000) {
        samples_.reserve(static_cast<std::size_t>(kRate * 600));
        return stream_.open("monitor", [this, fragmentUs](pa_stream* s) {
            pa_buffer_attr attr = ServerChosenBuffer();
            attr.maxlength = static_cast<std::uint32_t>(pa_usec_to_bytes(4'000'000, &kSpec));
            attr.fragsize = static_cast<std::uint32_t>(pa_usec_to_bytes(fragmentUs, &kSpec));
            pa_stream_set_read_callback(s, &MonitorRecorder::onRead, this);
            return pa_stream_connect_record(s, "@DEFAULT_MONITOR@", &attr, kTimingFlags);
        });
    }
    void stop() { stream_.close(); }

    // Valid once stopped.
    const std::vector<std::int16_t>& samples() const { return samples_; }

    // The offset near moment t: the median of those taken within half a
    // second of it. The sink's clock counts whole samples of a block in whole
    // microseconds, so its rate is a little off the nominal one and the
    // offset drifts by a fraction of a millisecond a second.
    double offsetNear(double t) const {
        std::vector<double> near;
        for (const Mark& m : marks_)
            if (std::abs(m.at - t) <= 0.5) near.push_back(m.offset);
        if (near.empty())
            for (const Mark& m : marks_) near.push_back(m.offset);
        return Median(near);
    }
    double timeOf(double index, double near) const { return offsetNear(near) + index / kRate; }
    double indexAt(double t) const { return (t - offsetNear(t)) * kRate; }

    // How fast the offset drifts, in milliseconds a second: the slope of a
    // straight line through the offsets after the first second.
    double driftMsPerS() const {
        if (marks_.empty()) return NAN;
        double n = 0, st = 0, so = 0, stt = 0, sto = 0;
        for (const Mark& m : marks_) {
            const double t = m.at - marks_.front().at;
            if (t < 1.0) continue;
            n += 1;
            st += t;
            so += m.offset;
            stt += t * t;
            sto += t * m.offset;
        }
        const double d = n * stt - st * st;
        return d > 0 ? (n * sto - st * so) / d * 1e3 : NAN;
    }
    std::size_t chunks() const { return marks_.size(); }

  private:
    struct Mark {
        double at;
        double offset;
    };

    static void onRead(pa_stream* s, std::size_t, void* self) {
        static_cast<MonitorRecorder*>(self)->read(s);
    }

    void read(pa_stream* s) {
        while (pa_stream_readable_size(s) > 0) {
            const void* data = nullptr;
            std::size_t bytes = 0;
            if (pa_stream_peek(s, &data, &bytes) < 0 || bytes == 0) break;
            const std::size_t n = bytes / sizeof(std::int16_t);
            // A hole keeps its place in the recording as silence.
            if (data)
                samples_.insert(samples_.end(), static_cast<const std::int16_t*>(data),
                                static_cast<const std::int16_t*>(data) + n);
            else
                samples_.insert(samples_.end(), n, 0);
            pa_stream_drop(s);
        }
        pa_usec_t streamTime = 0;
        if (pa_stream_get_time(s, &streamTime) == 0) {
            const double t = Now();
            marks_.push_back({t, t - static_cast<double>(streamTime) * 1e-6});
        }
    }

    std::vector<std::int16_t> samples_;
    std::vector<Mark> marks_;
    PulseStream stream_;  // closed first: it feeds the rest
};

// Silence with a short click now and then, each click's play time predicted
// from the playback latency at the moment it is written.
class ClickPlayer {
  public:
    static constexpr int kClicks = 12;
    static constexpr double kIntervalS = 0.25;
    static constexpr std::int16_t kClickLevel = 20000;
    static constexpr int kClickSamples = 4;

    explicit ClickPlayer(Pulse& pulse) : stream_(pulse) {}

    bool start() {
        return stream_.open("clicks", [this](pa_stream* s) {
            pa_buffer_attr attr = ServerChosenBuffer();
            attr.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(20'000, &kSpec));
            pa_stream_set_write_callback(s, &ClickPlayer::onWrite, this);
            return pa_stream_connect_playback(s, nullptr, &attr, kTimingFlags, nullptr, nullptr);
        });
    }
    void stop() { stream_.close(); }

    // Valid once stopped.
    const std::vector<double>& predicted() const { return predicted_; }

  private:
    static void onWrite(pa_stream* s, std::size_t bytes, void* self) {
        static_cast<ClickPlayer*>(self)->write(s, bytes);
    }

    void write(pa_stream* s, std::size_t bytes) {
        std::vector<std::int16_t> buffer(bytes / sizeof(std::int16_t), 0);
        pa_usec_t latency = 0;
        int negative = 0;
        if (predicted_.size() < kClicks && buffer.size() >= kClickSamples &&
            pa_stream_get_latency(s, &latency, &negative) == 0 && !negative) {
            const double t = Now();
            if (t >= next_) {
                std::fill_n(buffer.begin(), kClickSamples, kClickLevel);
                predicted_.push_back(t + static_cast<double>(latency) * 1e-6);
                next_ = t + kIntervalS;
            }
        }
        pa_stream_write(s, buffer.data(), buffer.size() * sizeof(std::int16_t), nullptr, 0, PA_SEEK_RELATIVE);
    }

    std::vector<double> predicted_;
    double next_ = 0.0;
    PulseStream stream_;
};

// The real services with the cue files of the source tree and the journals in
// a folder of their own, no dialogs and no screen saver, noting every cue with
// the tick it was played from.
class CueServices : public QtServices {
  public:
    struct Cue {
        double tick;  // when the tick began, CLOCK_MONOTONIC seconds
        double due;   // the instant the cue is due, CLOCK_MONOTONIC seconds
        double call;  // when the display asked for the cue
        std::string path;
        bool loop;
        int underrunsBefore;  // the output's count when the cue was asked for
    };

    explicit CueServices(std::string programFolder) : exeDir_(std::move(programFolder)) {}

    void playSound(const std::string& path, bool loop, std::int32_t dueMs) override {
        const double due = static_cast<double>(monotonicMicrosecondsAt(dueMs)) * 1e-6;
        if (inTick) cues.push_back({tickStart, due, Now(), path, loop, cuePlayer().underruns()});
        QtServices::playSound(path, loop, dueMs);
    }
    void messageBox(const std::string&, const std::string&) override {}
    void keepScreenSaverAway() override {}
    std::string executableDir() override { return exeDir_; }
    std::string dataFolder() override { return exeDir_; }

    double tickStart = 0.0;
    bool inTick = false;
    std::vector<Cue> cues;
    // The index in `cues` of the first cue of each training.
    std::vector<std::size_t> firstCues;
    // When each training was stopped.
    std::vector<double> stops;

  private:
    std::string exeDir_;
};

// Marks the start of every tick of the main window's timer, before the core
// sees it.
class TickWatch : public QObject {
  public:
    explicit TickWatch(CueServices& svc) : svc_(svc) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Timer) {
            const double now = Now();
            if (lastTick_ > 0.0) longestInterval = std::max(longestInterval, now - lastTick_);
            lastTick_ = now;
            svc_.tickStart = now;
            svc_.inTick = true;
        }
        return false;
    }

    // A stopped training has no ticks: the wait for the next is not counted.
    void restart() { lastTick_ = 0.0; }

    // The longest time between two ticks of a training: how long the event
    // loop was held up.
    double longestInterval = 0.0;

  private:
    CueServices& svc_;
    double lastTick_ = 0.0;
};

struct Found {
    bool found = false;
    std::size_t index = 0;  // of the cue's first sample in the recording
};

// The first place at or after `from`, before `to`, where the recording holds
// the cue's first loud samples at their place in the file.
Found FindCue(const std::vector<std::int16_t>& rec, const CueSamples& cue, std::size_t from, std::size_t to) {
    std::size_t k0 = 0;
    while (k0 < cue.size() && std::abs(cue[k0]) < kThreshold) ++k0;
    if (k0 >= cue.size()) return {};
    const std::size_t n = std::min(kMatchLength, cue.size() - k0);
    to = std::min(to, rec.size() >= n ? rec.size() - n : 0);
    for (std::size_t i = from + k0; i < to; ++i) {
        if (std::abs(rec[i]) < kThreshold) continue;
        bool same = true;
        for (std::size_t j = 0; j < n && same; ++j) same = std::abs(rec[i + j] - cue[k0 + j]) <= kTolerance;
        if (same) return {true, i - k0};
    }
    return {};
}

// Samples from `start` on that follow the looped cue, up to `end` at most.
std::size_t LoopRun(const std::vector<std::int16_t>& rec, const CueSamples& cue, std::size_t start,
                    std::size_t end) {
    std::size_t j = 0;
    end = std::min(end, rec.size());
    while (start + j < end && std::abs(rec[start + j] - cue[j % cue.size()]) <= kTolerance) ++j;
    return j;
}

// Where a loop that broke off at `at` (samples after `start`) goes on: how
// many samples later the recording again holds what should have come at `at`;
// nullopt when it does not go on within a second.
std::optional<std::size_t> LoopResumes(const std::vector<std::int16_t>& rec, const CueSamples& cue,
                                       std::size_t start, std::size_t at) {
    const std::size_t from = start + at;
    for (std::size_t d = 1; d < static_cast<std::size_t>(kRate) && from + d + kMatchLength < rec.size();
         ++d) {
        bool same = true, loud = false;
        for (std::size_t k = 0; k < kMatchLength && same; ++k) {
            const int want = cue[(at + k) % cue.size()];
            same = std::abs(rec[from + d + k] - want) <= kTolerance;
            loud = loud || std::abs(want) >= kThreshold;
        }
        if (same && loud) return d;
    }
    return std::nullopt;
}

std::string Name(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Reaches the sound server and starts recording its default sink's monitor;
// says why not.
bool ConnectAndRecord(Pulse& pulse, MonitorRecorder& recorder, pa_usec_t fragmentUs = 2000) {
    if (!pulse.connect()) {
        std::fprintf(stderr, "no sound server: run bench/run_cue.sh, which starts one\n");
        return false;
    }
    if (!recorder.start(fragmentUs)) {
        std::fprintf(stderr, "cannot record the default sink's monitor\n");
        return false;
    }
    return true;
}

int Run(int seconds, int silences) {
    Pulse pulse;
    MonitorRecorder recorder(pulse);
    if (!ConnectAndRecord(pulse, recorder)) return 1;

    // The check of the placement: clicks on silence.
    std::vector<double> clickTimes;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    {
        ClickPlayer clicks(pulse);
        if (!clicks.start()) {
            std::fprintf(stderr, "cannot play the check clicks\n");
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(
            static_cast<int>((ClickPlayer::kClicks + 2) * ClickPlayer::kIntervalS * 1000)));
        clicks.stop();
        clickTimes = clicks.predicted();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }

    // The training: ПДА 15 s with portioned exhale, inhale and prepressure
    // 1.0 s, so every kind of cue comes often: inhale 1 s, exhale 6 s,
    // relaxation 1 s, exhale 6 s, prepressure 1 s.
    test::TempDir dir;
    std::filesystem::create_directory_symlink(VENDARO_SOUNDS_DIR, dir.path / "sounds");
    CueServices svc(dir.dir());
    MainWindowQt window(svc);
    MainWindow& m = window.app().mainWindow();
    window.bindings().run([&] {
        m.inhaleBar.setPosition(10);
        m.prepressureBar.setPosition(10);
        m.pdaEdit.setText("15");
        m.portionedExhaleBox.setChecked(true);
    });
    auto* timer = window.findChild<QTimer*>(QStringLiteral("trainingTimer"));
    TickWatch watch(svc);
    timer->installEventFilter(&watch);
    // Connected after the binding's own: runs once the tick is over.
    QObject::connect(timer, &QTimer::timeout, timer, [&svc] { svc.inTick = false; });
    std::printf("segments of the breath act:");
    for (std::uint32_t i = 0; i < m.trainingView().segments.size(); ++i)
        std::printf(" %s %.1f s",
                    m.trainingView().segments[i].kind == kInhaleSegment   ? "inhale"
                    : m.trainingView().segments[i].kind == kExhaleSegment ? "exhale"
                    : m.trainingView().segments[i].kind == kRelaxSegment  ? "relax"
                                                                          : "prepressure",
                    m.trainingView().segments[i].duration / 1000.0);
    std::printf("\n");

    // A cue the start itself plays counts from the click.
    const auto start = [&] {
        svc.firstCues.push_back(svc.cues.size());
        watch.restart();
        svc.tickStart = Now();
        svc.inTick = true;
        window.bindings().run([&] { m.startOrResume(); });
        svc.inTick = false;
    };
    const auto stop = [&] {
        svc.stops.push_back(Now());
        window.bindings().run([&] { m.endTraining(); });
    };
    int at = 1000;
    QTimer::singleShot(at, &window, start);
    at += seconds * 1000;
    QTimer::singleShot(at, &window, stop);
    for (int i = 0; i < silences; ++i) {
        at += kSilenceMs;
        QTimer::singleShot(at, &window, start);
        at += kShortTrainingMs;
        QTimer::singleShot(at, &window, stop);
    }
    QTimer::singleShot(at + 500, qApp, &QCoreApplication::quit);
    QApplication::exec();
    recorder.stop();

    const std::vector<std::int16_t>& rec = recorder.samples();
    std::printf("recorded %.1f s of the monitor in %zu chunks; the sink's clock drifts %+.3f ms a second\n",
                static_cast<double>(rec.size()) / kRate, recorder.chunks(), recorder.driftMsPerS());

    // Clicks: where they were heard against where the latency said.
    std::vector<double> errors;
    for (double p : clickTimes) {
        const double from = std::max(0.0, recorder.indexAt(p) - 0.010 * kRate);
        for (auto i = static_cast<std::size_t>(from); i < rec.size() && i < from + 0.1 * kRate; ++i)
            if (rec[i] >= ClickPlayer::kClickLevel / 2) {
                errors.push_back((recorder.timeOf(static_cast<double>(i), p) - p) * 1e3);
                break;
            }
    }
    double worst = 0.0;
    for (double e : errors) worst = std::max(worst, std::abs(e));
    std::printf("check clicks: %zu of %zu found; heard minus predicted: median %+.3f ms, worst %.3f ms\n",
                errors.size(), clickTimes.size(), Median(errors), worst);

    // Cues.
    std::map<std::string, CueSamples> files;
    std::vector<double> onsets;
    std::vector<double> calls;
    std::vector<double> cuts;
    std::vector<std::optional<double>> onsetOf(svc.cues.size());
    int missing = 0, gaps = 0, loops = 0;
    double seams = 0.0;
    for (std::size_t n = 0; n < svc.cues.size(); ++n) {
        const CueServices::Cue& c = svc.cues[n];
        auto it = files.find(c.path);
        if (it == files.end()) it = files.emplace(c.path, ReadCueWav(c.path).value_or(CueSamples{})).first;
        const CueSamples& samples = it->second;
        const double at = recorder.indexAt(c.due);
        const auto from = static_cast<std::size_t>(std::max(0.0, at - 0.002 * kRate));
        const Found f = FindCue(rec, samples, from, from + static_cast<std::size_t>(kRate));
        if (!f.found) {
            ++missing;
            std::printf("  %-8s not found in the recording\n", Name(c.path).c_str());
            continue;
        }
        const double onset = (recorder.timeOf(static_cast<double>(f.index), c.due) - c.due) * 1e3;
        onsets.push_back(onset);
        onsetOf[n] = onset;
        calls.push_back((c.call - c.tick) * 1e3);
        std::printf("  %-8s onset %7.2f ms after its instant", Name(c.path).c_str(), onset);
        if (n + 1 < svc.cues.size() && svc.cues[n + 1].underrunsBefore > c.underrunsBefore)
            std::printf(", the output ran dry %d times", svc.cues[n + 1].underrunsBefore - c.underrunsBefore);
        // What cuts a loop: the next cue's tick or the training's stop.
        double cutAt = n + 1 < svc.cues.size() ? svc.cues[n + 1].due : INFINITY;
        for (double s : svc.stops)
            if (s > c.due) cutAt = std::min(cutAt, s);
        if (c.loop && std::isfinite(cutAt)) {
            // The loop plays on, sample for sample, until the tick that cuts it.
            const auto end = static_cast<std::size_t>(recorder.indexAt(cutAt));
            const std::size_t run = LoopRun(rec, samples, f.index, end);
            ++loops;
            seams += std::floor(static_cast<double>(run) / static_cast<double>(samples.size()));
            if (f.index + run < end) {
                ++gaps;
                std::printf(", loop broken %.1f ms after its start", static_cast<double>(run) / kRate * 1e3);
                if (const auto d = LoopResumes(rec, samples, f.index, run))
                    std::printf(" by a gap of %.1f ms", static_cast<double>(*d) / kRate * 1e3);
                else
                    std::printf(", not resumed");
            } else {
                // Past the tick that cuts it the loop plays on only until the
                // stop reaches the server.
                const std::size_t all = LoopRun(rec, samples, f.index, rec.size());
                const double cut = (recorder.timeOf(static_cast<double>(f.index + all), c.due) - cutAt) * 1e3;
                cuts.push_back(cut);
                std::printf(", looped without a gap for %.2f s, silent %.2f ms after the next cue's instant",
                            static_cast<double>(run) / kRate, cut);
            }
        }
        std::printf("\n");
    }
    double most = 0.0;
    for (double o : onsets) most = std::max(most, o);
    std::printf(
        "cue onset after its instant: median %.2f ms, worst %.2f ms over %zu cues (%d not found); "
        "tick start to the cue's request: median %.3f ms\n",
        Median(onsets), most, onsets.size(), missing, Median(calls));
    // The first cues: a fresh player's, and those after a silence.
    const auto show = [&](std::size_t n) {
        if (n >= svc.cues.size()) return std::string("none played");
        char text[64];
        if (onsetOf[n])
            std::snprintf(text, sizeof text, "%.2f ms", *onsetOf[n]);
        else
            std::snprintf(text, sizeof text, "not found");
        return Name(svc.cues[n].path) + " " + text;
    };
    if (!svc.firstCues.empty())
        std::printf("first cue after the player started: %s\n", show(svc.firstCues.front()).c_str());
    std::vector<double> afterSilence;
    std::string each;
    for (std::size_t i = 1; i < svc.firstCues.size(); ++i) {
        const std::size_t n = svc.firstCues[i];
        if (n < svc.cues.size() && onsetOf[n]) afterSilence.push_back(*onsetOf[n]);
        each += (each.empty() ? "" : ", ") + show(n);
    }
    if (svc.firstCues.size() > 1) {
        double latest = 0.0;
        for (double o : afterSilence) latest = std::max(latest, o);
        std::printf(
            "first cue after %d s of silence: median %.2f ms, worst %.2f ms over %zu trainings (%s)\n",
            kSilenceMs / 1000, Median(afterSilence), latest, svc.firstCues.size() - 1, each.c_str());
    }
    std::printf("the longest time between two ticks: %.1f ms (the timer's interval is %d ms)\n",
                watch.longestInterval * 1e3, MainWindow::kTimerIntervalMs);
    std::printf(
        "exhale loop: %d loops, %.0f seams crossed, %d with a gap; cut off a median %.2f ms after the next "
        "tick\n",
        loops, seams, gaps, Median(cuts));
    std::printf("the audio output reported running dry %d times\n", svc.cuePlayer().underruns());
    return missing == 0 && gaps == 0 && errors.size() == clickTimes.size() ? 0 : 2;
}

// --- cues against their plan ---

// One training of the plan benchmark: the breath act, and whether it starts
// with the countdown or is paused and resumed on the way.
struct PlanCase {
    const char* name;
    int pdaS;
    int inhaleTenths;
    int prepressureTenths;
    bool portioned;
    bool countdown;
    bool pauseAndResume;
};

// A cue the plan has at `atMs` after the first cue of its stretch.
struct PlannedCue {
    std::string file;
    std::int32_t atMs;
};

const char* SegmentFile(std::uint8_t kind) {
    switch (kind) {
        case kInhaleSegment: return "inh.wav";
        case kExhaleSegment: return "exh.wav";
        case kRelaxSegment: return "psh.wav";
        default: return "pre.wav";
    }
}

// The cues of `lengthMs` of training as the breath act has them: each
// segment's start in each act, after the countdown's five numbers a second
// apart when there is one.
std::vector<PlannedCue> PlanOf(std::span<const BreathSegment> act, std::int32_t pdaMs, bool countdown,
                               std::int32_t lengthMs) {
    std::vector<PlannedCue> plan;
    std::int32_t offset = 0;
    if (countdown) {
        for (int n = 5; n >= 1; --n) plan.push_back({std::to_string(n) + ".wav", (5 - n) * 1000});
        offset = 5000;
    }
    for (std::int32_t actStart = 0; offset + actStart < lengthMs; actStart += pdaMs) {
        std::int32_t segmentStart = 0;
        for (const BreathSegment& s : act) {
            if (offset + actStart + segmentStart >= lengthMs) break;
            plan.push_back({SegmentFile(s.kind), offset + actStart + segmentStart});
            segmentStart = s.tEnd;
        }
    }
    return plan;
}

// The cue files of the source tree, each read once; a file that cannot be
// read is empty.
class CueFiles {
  public:
    const CueSamples& operator()(const std::string& name) {
        auto it = files_.find(name);
        if (it == files_.end())
            it = files_
                     .emplace(name,
                              ReadCueWav(std::string(VENDARO_SOUNDS_DIR) + "/" + name).value_or(CueSamples{}))
                     .first;
        return it->second;
    }

  private:
    std::map<std::string, CueSamples> files_;
};

// Where each planned cue was heard against the plan, counted from the first:
// ms off the plan for every cue after the first; NAN for one not found.
std::vector<double> OffThePlan(const std::vector<std::int16_t>& rec, const MonitorRecorder& recorder,
                               CueFiles& samplesOf, const std::vector<PlannedCue>& plan, double pressedAt,
                               double& firstOnsetMs, double& firstInhaleMs) {
    std::vector<double> off;
    firstOnsetMs = NAN;
    firstInhaleMs = NAN;
    if (plan.empty()) return off;
    const auto pressed = static_cast<std::size_t>(std::max(0.0, recorder.indexAt(pressedAt) - 0.005 * kRate));
    const Found first =
        FindCue(rec, samplesOf(plan[0].file), pressed, pressed + static_cast<std::size_t>(kRate));
    if (!first.found) return std::vector<double>(plan.size() - 1, NAN);
    firstOnsetMs = (recorder.timeOf(static_cast<double>(first.index), pressedAt) - pressedAt) * 1e3;
    double previous = static_cast<double>(first.index);
    for (std::size_t j = 1; j < plan.size(); ++j) {
        const double expected = static_cast<double>(first.index) + plan[j].atMs * kRate / 1000.0;
        // A cue comes a tick late at the most, and never before the one before it.
        const auto from = static_cast<std::size_t>(std::max(previous + 1, expected - 0.050 * kRate));
        const Found f =
            FindCue(rec, samplesOf(plan[j].file), from, static_cast<std::size_t>(expected + 0.100 * kRate));
        if (!f.found) {
            off.push_back(NAN);
            continue;
        }
        const double heardMs =
            (static_cast<double>(f.index) - static_cast<double>(first.index)) / kRate * 1e3;
        off.push_back(heardMs - plan[j].atMs);
        if (j == 1 && plan[0].file == "inh.wav") firstInhaleMs = heardMs;
        previous = static_cast<double>(f.index);
    }
    return off;
}

int RunPlan(int seconds) {
    Pulse pulse;
    MonitorRecorder recorder(pulse);
    if (!ConnectAndRecord(pulse, recorder)) return 1;
    const PlanCase cases[] = {
        {"ПДА 12 s, inhale 2.0 s, prepressure 2.0 s (default)", 12, 20, 20, false, false, false},
        {"ПДА 12 s, inhale 1.3 s", 12, 13, 20, false, false, false},
        {"ПДА 12 s, inhale 2.3 s", 12, 23, 20, false, false, false},
        {"ПДА 17 s, inhale 1.3 s, portioned exhale", 17, 13, 20, true, false, false},
        {"ПДА 12 s after a 5 s countdown", 12, 20, 20, false, true, false},
        {"ПДА 12 s, inhale 1.3 s, paused at 20 s for 3 s", 12, 13, 20, false, false, true},
    };
    test::TempDir dir;
    std::filesystem::create_directory_symlink(VENDARO_SOUNDS_DIR, dir.path / "sounds");
    CueServices svc(dir.dir());
    MainWindowQt window(svc);
    MainWindow& m = window.app().mainWindow();
    const auto run = [&](const std::function<void()>& f) { window.bindings().run(f); };

    struct Stretch {
        std::size_t caseIndex;
        std::vector<PlannedCue> plan;
        double pressedAt = 0.0;
    };
    std::vector<Stretch> stretches;
    int at = 1000;
    const int lengthMs = seconds * 1000;
    for (std::size_t c = 0; c < std::size(cases); ++c) {
        const PlanCase& k = cases[c];
        QTimer::singleShot(at, &window, [&, c] {
            const PlanCase& k = cases[c];
            run([&] {
                m.pdaEdit.setText(std::to_string(k.pdaS));
                m.inhaleBar.setPosition(k.inhaleTenths);
                m.prepressureBar.setPosition(k.prepressureTenths);
                m.portionedExhaleBox.setChecked(k.portioned);
                window.app().optionsDialog().delayedStartBox.setChecked(k.countdown);
            });
            const std::int32_t pdaMs = k.pdaS * 1000;
            const std::int32_t firstPartMs = k.pauseAndResume ? 20'000 : lengthMs;
            stretches.push_back(
                {c, PlanOf(m.trainingView().segments, pdaMs, k.countdown, firstPartMs), Now()});
            run([&] { m.startOrResume(); });
        });
        if (k.pauseAndResume) {
            QTimer::singleShot(at + 20'000, &window, [&] { run([&] { m.pause(); }); });
            QTimer::singleShot(at + 23'000, &window, [&, c] {
                stretches.push_back(
                    {c, PlanOf(m.trainingView().segments, cases[c].pdaS * 1000, false, lengthMs - 23'000),
                     Now()});
                run([&] { m.startOrResume(); });
            });
        }
        at += lengthMs + (k.countdown ? 5000 : 0);
        QTimer::singleShot(at, &window, [&] { run([&] { m.endTraining(); }); });
        at += 2000;
    }
    QTimer::singleShot(at, qApp, &QCoreApplication::quit);
    QApplication::exec();
    recorder.stop();

    const std::vector<std::int16_t>& rec = recorder.samples();
    CueFiles files;
    int missing = 0;
    std::printf("every cue's onset against its plan, counted from the first cue (ms)\n");
    for (std::size_t i = 0; i < stretches.size(); ++i) {
        const Stretch& s = stretches[i];
        double firstOnsetMs = NAN, firstInhaleMs = NAN;
        const std::vector<double> off =
            OffThePlan(rec, recorder, files, s.plan, s.pressedAt, firstOnsetMs, firstInhaleMs);
        std::vector<double> size;
        int lost = 0;
        for (double o : off) {
            if (std::isnan(o))
                ++lost;
            else
                size.push_back(std::abs(o));
        }
        missing += lost;
        const bool resumed = i > 0 && stretches[i - 1].caseIndex == s.caseIndex;
        double worst = 0.0;
        for (double o : size) worst = std::max(worst, o);
        std::printf("%s%s: median %.2f, worst %.2f over %zu cues%s", cases[s.caseIndex].name,
                    resumed ? ", after the resume" : "", Median(size), worst, size.size(),
                    lost ? (", " + std::to_string(lost) + " not found").c_str() : "");
        std::printf("; first cue %.2f ms after the press", firstOnsetMs);
        if (!std::isnan(firstInhaleMs)) std::printf("; first inhale %.3f s", firstInhaleMs / 1000.0);
        std::printf("\n");
    }
    std::printf("the audio output reported running dry %d times\n", svc.cuePlayer().underruns());
    return missing == 0 ? 0 : 2;
}

// --- cues after a silence ---

// The cue player alone, as the training drives it: after a stop, a first cue at once, then
// nothing for `gapMs` (an interval stage without the trainer), then the
// countdown's five numbers a second apart and an inhale, each handed out
// `kAheadMs` ahead of its instant. Every cue after the first is compared with
// its plan, counted from the first; the recording is placed on the clock
// near each cue, so the sink's drift over a minute does not count. The
// recording is taken in 50 ms fragments, so the sink, like a desktop's,
// renders as far ahead as the player's stream lets it (50 ms), not the 2 ms
// the other parts force on it.
int RunSilences(int repeats) {
    Pulse pulse;
    MonitorRecorder recorder(pulse);
    if (!ConnectAndRecord(pulse, recorder, 50'000)) return 1;
    CuePlayer player;
    player.prepare();
    for (int i = 0; i < 100 && !player.ready(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!player.ready()) {
        std::fprintf(stderr, "the cue player's stream did not open\n");
        return 1;
    }
    constexpr std::int64_t kAheadMs = 160;
    // Past the first cue's end: the player's run is over after 10 s without a
    // sound, so 10.5 s starts a new run; 5 s stays in the first. The first
    // cue after the silence is handed out ahead, as the training's ticks do,
    // or at its instant, as one a press begins.
    struct Silence {
        int gapMs;
        bool firstAtOnce;
    };
    const Silence silences[] = {
        {60'000, false}, {60'000, true}, {10'500, false}, {10'500, true}, {5'000, false}};
    const std::string sounds = VENDARO_SOUNDS_DIR;
    CueFiles samplesOf;
    struct Case {
        int gapMs;
        std::vector<PlannedCue> plan;
        std::int64_t firstAt;  // µs, CLOCK_MONOTONIC
        bool firstAtOnce = false;
    };
    std::vector<Case> cases;
    const auto sleepUntil = [](std::int64_t us) {
        const std::int64_t now = CuePlayer::nowMicroseconds();
        if (us > now) std::this_thread::sleep_for(std::chrono::microseconds(us - now));
    };
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    for (int r = 0; r < repeats; ++r)
        for (const auto [gapMs, firstAtOnce] : silences) {
            // Each case is a training of its own, begun after a stop.
            player.stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            Case c{gapMs, {{"inh.wav", 0}}, CuePlayer::nowMicroseconds()};
            const std::int32_t later = 2000 + gapMs;  // the inhale lasts 2 s
            for (int n = 5; n >= 1; --n)
                c.plan.push_back({std::to_string(n) + ".wav", later + (5 - n) * 1000});
            c.plan.push_back({"inh.wav", later + 5000});
            c.firstAtOnce = firstAtOnce;
            for (const PlannedCue& p : c.plan) {
                const std::int64_t at = c.firstAt + std::int64_t{p.atMs} * 1000;
                if (p.atMs > 0) sleepUntil(at - (firstAtOnce && p.atMs == later ? 0 : kAheadMs * 1000));
                player.play(sounds + "/" + p.file, false, at);
            }
            cases.push_back(std::move(c));
            sleepUntil(cases.back().firstAt + std::int64_t{cases.back().plan.back().atMs + 2500} * 1000);
        }
    recorder.stop();
    const std::vector<std::int16_t>& rec = recorder.samples();
    std::printf("every cue after a silence against its plan, counted from the first cue before it (ms)\n");
    std::vector<double> all;
    int missing = 0;
    for (const Case& c : cases) {
        const double firstDue = static_cast<double>(c.firstAt) * 1e-6;
        const auto from = static_cast<std::size_t>(std::max(0.0, recorder.indexAt(firstDue) - 0.005 * kRate));
        const Found first =
            FindCue(rec, samplesOf(c.plan[0].file), from, from + static_cast<std::size_t>(kRate));
        std::printf("%5.1f s of silence, the next cue handed out %s:", c.gapMs / 1000.0,
                    c.firstAtOnce ? "at its instant" : "ahead");
        if (!first.found) {
            std::printf(" the first cue not found\n");
            missing += static_cast<int>(c.plan.size());
            continue;
        }
        const double firstHeard = recorder.timeOf(static_cast<double>(first.index), firstDue);
        for (std::size_t j = 1; j < c.plan.size(); ++j) {
            const double due = firstDue + c.plan[j].atMs * 1e-3;
            const double expected = recorder.indexAt(due) + (firstHeard - firstDue) * kRate;
            const auto lo = static_cast<std::size_t>(std::max(0.0, expected - 0.050 * kRate));
            const Found f =
                FindCue(rec, samplesOf(c.plan[j].file), lo, lo + static_cast<std::size_t>(0.25 * kRate));
            if (!f.found) {
                std::printf(" %s lost", c.plan[j].file.c_str());
                ++missing;
                continue;
            }
            const double off =
                ((recorder.timeOf(static_cast<double>(f.index), due) - firstHeard) - c.plan[j].atMs * 1e-3) *
                1e3;
            all.push_back(std::abs(off));
            std::printf(" %+.2f", off);
        }
        std::printf("\n");
    }
    double worst = 0.0;
    for (double o : all) worst = std::max(worst, o);
    std::printf(
        "cues after a silence off their plan: median %.2f ms, worst %.2f ms over %zu cues (%d lost)\n",
        Median(all), worst, all.size(), missing);
    std::printf("the audio output reported running dry %d times\n", player.underruns());
    return missing == 0 ? 0 : 2;
}

// A change made shortly before a boundary whose cue it moves or removes: the
// cue the training handed out ahead must not be heard, and what the new
// parameters plan must be, once, on its instant. Each case runs a training
// from the press, makes its change `lead` ms before the boundary as the user's
// key or control would, and stops a second and a half after it (or as long
// as the case says).
struct ChangeCase {
    const char* name;
    int pdaS = 12;
    int inhaleTenths = 20;
    bool portioned = false;
    bool interval = false;  // one minute with the trainer, one without, two cycles
    std::int32_t boundaryMs = 0;
    std::function<void(MainWindowQt&)> change;
    // Heard within a second of the boundary, ms after the press; -1 for at
    // once, between the change and the boundary.
    std::vector<PlannedCue> heard;
    // Not heard, at ms after the press.
    std::vector<PlannedCue> stale;
    // How long after the boundary the training is stopped.
    std::int32_t stopsAfterMs = 1500;
};

int RunChanges(const std::string& only) {
    Pulse pulse;
    MonitorRecorder recorder(pulse);
    if (!ConnectAndRecord(pulse, recorder)) return 1;
    const auto on = [](MainWindowQt& w, const std::function<void(MainWindow&)>& f) {
        w.bindings().run([&] { f(w.app().mainWindow()); });
    };
    const std::vector<ChangeCase> cases = {
        {"ПДА 12 -> 13 s (keypad +), the prepressure moves",
         12,
         20,
         false,
         false,
         10'000,
         [&](MainWindowQt& w) { on(w, [](MainWindow& m) { m.handleKey(vk::kAdd); }); },
         {{"pre.wav", 11'000}},
         {{"pre.wav", 10'000}}},
        {"inhale 2.0 -> 2.5 s, the exhale moves",
         12,
         20,
         false,
         false,
         14'000,
         [&](MainWindowQt& w) { on(w, [](MainWindow& m) { m.inhaleBar.setPosition(25); }); },
         {{"exh.wav", 14'500}},
         {{"exh.wav", 14'000}}},
        {"inhale 2.5 -> 2.0 s, the exhale is due at once",
         12,
         25,
         false,
         false,
         14'500,
         [&](MainWindowQt& w) { on(w, [](MainWindow& m) { m.inhaleBar.setPosition(20); }); },
         {{"exh.wav", -1}},
         {{"exh.wav", 14'500}}},
        {"prepressure 2.0 s -> off, the prepressure goes",
         12,
         20,
         false,
         false,
         22'000,
         [&](MainWindowQt& w) { on(w, [](MainWindow& m) { m.prepressureBar.setPosition(0); }); },
         {},
         {{"pre.wav", 22'000}}},
        {"portioned exhale off (ПДА 20 s), the relaxation goes",
         20,
         20,
         true,
         false,
         28'000,
         [&](MainWindowQt& w) { on(w, [](MainWindow& m) { m.portionedExhaleBox.setChecked(false); }); },
         {},
         {{"psh.wav", 28'000}}},
        {"length 12 -> 1 min, the training ends with the act",
         12,
         20,
         false,
         false,
         60'000,
         [&](MainWindowQt& w) {
             on(w, [](MainWindow& m) {
                 m.trainingLengthSpinner.setPosition(1);
                 m.stepTrainingLength(SpinArrow::down);
                 m.commitTrainingLength();
             });
         },
         {},
         {{"inh.wav", 60'000}}},
        {"sounds off and on again, the cues after it on the plan of the first",
         12,
         20,
         false,
         false,
         10'000,
         [&](MainWindowQt& w) {
             w.bindings().run([&] {
                 OptionsDialog& o = w.app().optionsDialog();
                 o.soundsBox.setChecked(false);
                 o.soundsBox.setChecked(true);
             });
         },
         {{"pre.wav", 10'000}, {"inh.wav", 12'000}, {"exh.wav", 14'000}},
         {},
         4'500},
        {"interval training off in the countdown to the trainer, the numbers go",
         12,
         20,
         false,
         true,
         116'000,
         [&](MainWindowQt& w) {
             w.bindings().run([&] { w.app().optionsDialog().intervalTrainingBox.setChecked(false); });
         },
         {{"inh.wav", -1}},
         {{"4.wav", 116'000}, {"3.wav", 117'000}}},
    };
    constexpr std::int32_t kLeads[] = {20, 60, 120};
    test::TempDir dir;
    std::filesystem::create_directory_symlink(VENDARO_SOUNDS_DIR, dir.path / "sounds");
    CueServices svc(dir.dir());
    MainWindowQt window(svc);
    MainWindow& m = window.app().mainWindow();
    OptionsDialog& options = window.app().optionsDialog();

    struct Run {
        const ChangeCase* k;
        std::int32_t leadMs;
        double pressedAt = 0.0;
        double changedAt = 0.0;
    };
    std::vector<Run> runs;
    for (const ChangeCase& k : cases)
        if (std::string(k.name).find(only) != std::string::npos)
            for (const std::int32_t lead : kLeads) runs.push_back({&k, lead});
    // One run after another: each sets its parameters, presses Start, makes
    // its change and stops; the next begins two seconds later.
    std::function<void(std::size_t)> begin = [&](std::size_t i) {
        if (i == runs.size()) {
            QTimer::singleShot(500, qApp, &QCoreApplication::quit);
            return;
        }
        Run& r = runs[i];
        window.bindings().run([&] {
            m.pdaEdit.setText(std::to_string(r.k->pdaS));
            m.inhaleBar.setPosition(r.k->inhaleTenths);
            m.prepressureBar.setPosition(20);
            m.trainingLengthSpinner.setPosition(12);
            m.portionedExhaleBox.setChecked(r.k->portioned);
            options.withTrainerSpinner.setPosition(1);
            options.commitWithTrainerMinutes();
            options.withoutTrainerSpinner.setPosition(1);
            options.commitWithoutTrainerMinutes();
            options.cyclesSpinner.setPosition(2);
            options.commitCycles();
            options.intervalTrainingBox.setChecked(r.k->interval);
        });
        r.pressedAt = Now();
        window.bindings().run([&] { m.startOrResume(); });
        QTimer::singleShot(r.k->boundaryMs - r.leadMs, Qt::PreciseTimer, &window, [&, i] {
            runs[i].changedAt = Now();
            runs[i].k->change(window);
        });
        QTimer::singleShot(r.k->boundaryMs + r.k->stopsAfterMs, Qt::PreciseTimer, &window, [&, i] {
            window.bindings().run([&] {
                if (m.trainingView().started()) m.endTraining();
            });
            QTimer::singleShot(2000, &window, [&, i] { begin(i + 1); });
        });
    };
    QTimer::singleShot(1000, &window, [&] { begin(0); });
    QApplication::exec();
    recorder.stop();

    const std::vector<std::int16_t>& rec = recorder.samples();
    CueFiles samplesOf;
    const auto samplesIn = [](double ms) { return ms * kRate / 1000.0; };
    int faults = 0;
    std::printf("a change made shortly before a boundary: the cues heard within a second of it\n");
    for (const Run& r : runs) {
        const auto pressed =
            static_cast<std::size_t>(std::max(0.0, recorder.indexAt(r.pressedAt) - samplesIn(5)));
        const Found first =
            FindCue(rec, samplesOf("inh.wav"), pressed, pressed + static_cast<std::size_t>(kRate));
        std::printf("%s, %d ms before: ", r.k->name, r.leadMs);
        if (!first.found) {
            std::printf("the first inhale was not heard\n");
            ++faults;
            continue;
        }
        const auto at = [&](double ms) { return static_cast<double>(first.index) + samplesIn(ms); };
        // The change on the time line of the recording, which counts from the
        // first inhale's onset, not from the press.
        const double firstOnsetMs =
            (recorder.timeOf(static_cast<double>(first.index), r.pressedAt) - r.pressedAt) * 1e3;
        const double changeMs = (r.changedAt - r.pressedAt) * 1e3 - firstOnsetMs;
        std::string said;
        // Where the cues the change plans were heard: a stale one is another.
        std::vector<std::size_t> heardAt;
        for (const PlannedCue& c : r.k->heard) {
            const double from = c.atMs < 0 ? at(changeMs) : at(c.atMs - 50);
            const double to = c.atMs < 0 ? at(r.k->boundaryMs + 100) : at(c.atMs + 100);
            const Found f =
                FindCue(rec, samplesOf(c.file), static_cast<std::size_t>(from), static_cast<std::size_t>(to));
            char text[128];
            if (!f.found) {
                std::snprintf(text, sizeof text, "%s not heard; ", c.file.c_str());
                ++faults;
            } else {
                const double heardMs =
                    (static_cast<double>(f.index) - static_cast<double>(first.index)) / kRate * 1e3;
                if (c.atMs < 0)
                    std::snprintf(text, sizeof text, "%s %.1f ms after the change; ", c.file.c_str(),
                                  heardMs - changeMs);
                else
                    std::snprintf(text, sizeof text, "%s %+.2f ms off its plan; ", c.file.c_str(),
                                  heardMs - c.atMs);
                // Heard once: not again before the next second.
                const Found again =
                    FindCue(rec, samplesOf(c.file), f.index + 1,
                            static_cast<std::size_t>(static_cast<double>(f.index) + samplesIn(900)));
                if (again.found && c.file != "exh.wav") {
                    char twice[64];
                    std::snprintf(
                        twice, sizeof twice, "heard again %.1f ms later; ",
                        (static_cast<double>(again.index) - static_cast<double>(f.index)) / kRate * 1e3);
                    std::strncat(text, twice, sizeof text - std::strlen(text) - 1);
                    ++faults;
                }
                heardAt.push_back(f.index);
            }
            said += text;
        }
        int staleHeard = 0;
        for (const PlannedCue& c : r.k->stale) {
            const Found f = FindCue(rec, samplesOf(c.file), static_cast<std::size_t>(at(c.atMs - 30)),
                                    static_cast<std::size_t>(at(c.atMs + 60)));
            const bool planned = f.found && std::any_of(heardAt.begin(), heardAt.end(),
                                                        [&](std::size_t h) { return h == f.index; });
            if (f.found && !planned) {
                said += "stale " + c.file + " at " + std::to_string(c.atMs) + " heard; ";
                ++staleHeard;
            }
        }
        faults += staleHeard;
        if (staleHeard == 0) said += "no stale cue";
        std::printf("%s\n", said.c_str());
    }
    std::printf("the audio output reported running dry %d times\n", svc.cuePlayer().underruns());
    return faults == 0 ? 0 : 2;
}

}  // namespace
}  // namespace vendaro

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // bench_cue plan [seconds]: every cue against its plan.
    // bench_cue changes [part of a case's name]: changes made shortly before
    // a boundary, cue by cue.
    if (argc > 1 && std::string(argv[1]) == "changes") return vendaro::RunChanges(argc > 2 ? argv[2] : "");
    if (argc > 1 && std::string(argv[1]) == "plan") {
        const int seconds = argc > 2 ? std::atoi(argv[2]) : 60;
        return vendaro::RunPlan(seconds > 0 ? seconds : 60);
    }
    // bench_cue silences [repeats]: the cues after a silence, each case once a repeat.
    if (argc > 1 && std::string(argv[1]) == "silences")
        return vendaro::RunSilences(std::max(1, argc > 2 ? std::atoi(argv[2]) : 1));
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 90;
    const int silences = argc > 2 ? std::atoi(argv[2]) : 3;
    return vendaro::Run(seconds > 0 ? seconds : 90, std::max(silences, 0));
}

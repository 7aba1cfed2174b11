// The cue player against a real sound server: what it plays is recorded from
// the sink's monitor and compared sample for sample with the cue files. The
// server is a private PulseAudio with a null sink in the cues' own format,
// started by cue_player.sh, which names it in VENDARO_TEST_PULSE_SERVER;
// without it those tests are skipped. The player without any sound server is
// tested here as well.

#include <gtest/gtest.h>
#include <pulse/pulseaudio.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/qt/main_window_qt.h"
#include "app/qt/qt_services.h"
#include "display/qt/cue_player.h"
#include "display/wav_file.h"
#include "stderr_capture.h"
#include "test_dir.h"

namespace vendaro {
namespace {

using namespace std::chrono_literals;

const pa_sample_spec kSpec{PA_SAMPLE_S16LE, kCueSampleRate, kCueChannels};
constexpr std::size_t kRate = kCueSampleRate;
// Samples that must agree for a cue to be found at a place.
constexpr std::size_t kMatch = 32;

// Noise without a single silent sample, different for every seed, so any
// stretch of a cue is found in one place only and silence is never a cue.
CueSamples Noise(std::size_t n, std::uint32_t seed) {
    CueSamples s(n);
    std::uint32_t x = seed * 2654435761u + 1;
    for (auto& v : s) {
        x = x * 1664525u + 1013904223u;
        const int magnitude = 1000 + static_cast<int>((x >> 8) % 15000);
        v = static_cast<std::int16_t>((x >> 31) ? magnitude : -magnitude);
    }
    return s;
}

void WriteWav(const std::string& path, const CueSamples& s) {
    const auto bytes = static_cast<std::uint32_t>(s.size() * 2);
    std::string h;
    const auto put = [&h](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) h += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    h += "RIFF";
    put(36 + bytes, 4);
    h += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // plain PCM
    put(kCueChannels, 2);
    put(kCueSampleRate, 4);
    put(kCueSampleRate * 2, 4);
    put(2, 2);
    put(16, 2);
    h += "data";
    put(bytes, 4);
    std::ofstream f(path, std::ios::binary);
    f << h;
    f.write(reinterpret_cast<const char*>(s.data()), bytes);
}

// The default sink's monitor, recorded whole on a connection of its own.
class MonitorRecorder {
  public:
    ~MonitorRecorder() {
        if (loop_) pa_threaded_mainloop_stop(loop_);
        if (stream_) pa_stream_unref(stream_);
        if (context_) {
            pa_context_disconnect(context_);
            pa_context_unref(context_);
        }
        if (loop_) pa_threaded_mainloop_free(loop_);
    }

    // In fragments of `fragmentMs`; the sink renders no further ahead than
    // that.
    bool start(int fragmentMs = 10) {
        loop_ = pa_threaded_mainloop_new();
        context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "test-recorder");
        pa_context_set_state_callback(context_, &MonitorRecorder::signal, loop_);
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) return false;
        pa_threaded_mainloop_lock(loop_);
        pa_threaded_mainloop_start(loop_);
        pa_context_state_t cs;
        while ((cs = pa_context_get_state(context_)) != PA_CONTEXT_READY && PA_CONTEXT_IS_GOOD(cs))
            pa_threaded_mainloop_wait(loop_);
        bool ok = cs == PA_CONTEXT_READY;
        if (ok) {
            stream_ = pa_stream_new(context_, "monitor", &kSpec, nullptr);
            pa_stream_set_state_callback(stream_, &MonitorRecorder::signalStream, loop_);
            pa_stream_set_read_callback(stream_, &MonitorRecorder::onRead, this);
            pa_buffer_attr attr;
            attr.tlength = attr.prebuf = attr.minreq = static_cast<std::uint32_t>(-1);
            attr.maxlength = static_cast<std::uint32_t>(pa_usec_to_bytes(4'000'000, &kSpec));
            attr.fragsize = static_cast<std::uint32_t>(pa_usec_to_bytes(fragmentMs * 1000, &kSpec));
            ok = pa_stream_connect_record(stream_, "@DEFAULT_MONITOR@", &attr, PA_STREAM_ADJUST_LATENCY) == 0;
            pa_stream_state_t ss;
            while (ok && (ss = pa_stream_get_state(stream_)) != PA_STREAM_READY && PA_STREAM_IS_GOOD(ss))
                pa_threaded_mainloop_wait(loop_);
            ok = ok && pa_stream_get_state(stream_) == PA_STREAM_READY;
        }
        pa_threaded_mainloop_unlock(loop_);
        return ok;
    }

    // Everything recorded so far.
    CueSamples samples() {
        pa_threaded_mainloop_lock(loop_);
        CueSamples copy = samples_;
        pa_threaded_mainloop_unlock(loop_);
        return copy;
    }

  private:
    static void signal(pa_context*, void* loop) {
        pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
    }
    static void signalStream(pa_stream*, void* loop) {
        pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
    }
    static void onRead(pa_stream* s, std::size_t, void* self) {
        auto* r = static_cast<MonitorRecorder*>(self);
        const void* data = nullptr;
        std::size_t bytes = 0;
        while (pa_stream_peek(s, &data, &bytes) == 0 && bytes > 0) {
            const std::size_t n = bytes / 2;
            if (data)
                r->samples_.insert(r->samples_.end(), static_cast<const std::int16_t*>(data),
                                   static_cast<const std::int16_t*>(data) + n);
            else
                r->samples_.insert(r->samples_.end(), n, 0);
            pa_stream_drop(s);
        }
    }

    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    CueSamples samples_;
};

// Where the recording holds the samples of `cue` from `at` on, searching from
// `from`.
std::optional<std::size_t> Find(const CueSamples& rec, const CueSamples& cue, std::size_t at = 0,
                                std::size_t from = 0) {
    for (std::size_t i = from; i + kMatch <= rec.size(); ++i)
        if (std::equal(cue.begin() + static_cast<std::ptrdiff_t>(at),
                       cue.begin() + static_cast<std::ptrdiff_t>(at + kMatch),
                       rec.begin() + static_cast<std::ptrdiff_t>(i)))
            return i;
    return std::nullopt;
}

// How many samples from `start` on follow `cue` (looped), up to `end`.
std::size_t Follows(const CueSamples& rec, const CueSamples& cue, std::size_t start,
                    std::size_t end = SIZE_MAX) {
    std::size_t j = 0;
    end = std::min(end, rec.size());
    while (start + j < end && rec[start + j] == cue[j % cue.size()]) ++j;
    return j;
}

bool Silent(const CueSamples& rec, std::size_t from, std::size_t to = SIZE_MAX) {
    to = std::min(to, rec.size());
    return std::all_of(rec.begin() + static_cast<std::ptrdiff_t>(std::min(from, to)),
                       rec.begin() + static_cast<std::ptrdiff_t>(to), [](std::int16_t v) { return v == 0; });
}

class CuePlayerOnServer : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* server = std::getenv("VENDARO_TEST_PULSE_SERVER");
        if (!server) GTEST_SKIP() << "no sound server: run through cue_player.sh";
        setenv("PULSE_SERVER", server, 1);
        ASSERT_TRUE(recorder.start(recordFragmentMs));
        WriteWav(dir.dir() + "long.wav", longCue);
        WriteWav(dir.dir() + "short.wav", shortCue);
        WriteWav(dir.dir() + "loop.wav", loopCue);
        player.prepare();
        // The program opens its stream when its window is shown, long before
        // the first cue; so do the tests before theirs.
        for (int i = 0; i < 100 && !player.ready(); ++i) std::this_thread::sleep_for(50ms);
        ASSERT_TRUE(player.ready()) << "the stream did not open";
    }

    std::string path(const char* name) const { return dir.dir() + name; }

    int recordFragmentMs = 10;

    test::TempDir dir;
    MonitorRecorder recorder;
    CuePlayer player;
    const CueSamples longCue = Noise(2 * kRate, 1);   // 2 s
    const CueSamples shortCue = Noise(kRate / 4, 2);  // 250 ms
    // Not a divisor of any buffer size the server may grant, so the seams fall
    // anywhere in the writes.
    const CueSamples loopCue = Noise(kRate / 7 + 13, 3);
};

TEST_F(CuePlayerOnServer, ACuePlaysItsSamplesOnceThenSilence) {
    player.play(path("short.wav"), false);
    std::this_thread::sleep_for(1500ms);
    const CueSamples rec = recorder.samples();
    const auto at = Find(rec, shortCue);
    ASSERT_TRUE(at) << "the cue was not heard";
    EXPECT_EQ(Follows(rec, shortCue, *at, *at + shortCue.size()), shortCue.size())
        << "the cue was not played whole";
    EXPECT_TRUE(Silent(rec, *at + shortCue.size())) << "something played after the cue";

    // The same cue again, after its stream went idle.
    player.play(path("short.wav"), false);
    std::this_thread::sleep_for(1000ms);
    const CueSamples again = recorder.samples();
    const auto second = Find(again, shortCue, 0, *at + shortCue.size());
    ASSERT_TRUE(second) << "the second cue was not heard";
    EXPECT_EQ(Follows(again, shortCue, *second, *second + shortCue.size()), shortCue.size());
    EXPECT_TRUE(Silent(again, *second + shortCue.size()));
}

TEST_F(CuePlayerOnServer, ANewCueCutsTheOneInProgress) {
    // The first cue is heard for about as long as it had before the second was
    // asked for; what was buffered ahead of it (about 120 ms) is not heard. A
    // machine too busy to pass the cut on within 60 ms gets two more tries; a
    // player that lets the buffer play out fails every time.
    for (int attempt = 0;; ++attempt) {
        const std::size_t from = recorder.samples().size();
        player.play(path("long.wav"), false);
        const auto asked = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(500ms);
        player.play(path("short.wav"), false);
        const double between =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
        std::this_thread::sleep_for(1000ms);
        const CueSamples rec = recorder.samples();
        const auto longAt = Find(rec, longCue, 0, from);
        ASSERT_TRUE(longAt) << "the first cue was not heard";
        const auto shortAt = Find(rec, shortCue, 0, *longAt);
        ASSERT_TRUE(shortAt) << "the second cue was not heard";
        const std::size_t played = Follows(rec, longCue, *longAt);
        const double late = static_cast<double>(played) / kRate - between;
        if (late > 0.060 && attempt < 2) continue;
        EXPECT_LE(late, 0.060) << "the first cue went on after the second was asked for";
        // The first cue plays without a gap until it is cut; the second follows
        // at once, or after the few milliseconds the server had already mixed.
        EXPECT_TRUE(Silent(rec, *longAt + played, *shortAt))
            << "the first cue broke off before the second came";
        EXPECT_EQ(Follows(rec, shortCue, *shortAt, *shortAt + shortCue.size()), shortCue.size());
        // Nothing of the first cue comes back after the second.
        EXPECT_TRUE(Silent(rec, *shortAt + shortCue.size()));
        break;
    }
}

TEST_F(CuePlayerOnServer, StopSilencesALoopAndTheNextCuePlaysWhole) {
    player.play(path("loop.wav"), true);
    std::this_thread::sleep_for(500ms);
    player.stop();
    std::this_thread::sleep_for(500ms);
    const std::size_t stoppedBy = recorder.samples().size();
    std::this_thread::sleep_for(500ms);
    CueSamples rec = recorder.samples();
    const auto at = Find(rec, loopCue);
    ASSERT_TRUE(at) << "the loop was not heard";
    EXPECT_TRUE(Silent(rec, stoppedBy)) << "the loop plays on after the stop";

    player.play(path("short.wav"), false);
    std::this_thread::sleep_for(1000ms);
    rec = recorder.samples();
    const auto shortAt = Find(rec, shortCue, 0, stoppedBy);
    ASSERT_TRUE(shortAt) << "no cue after the stop";
    EXPECT_EQ(Follows(rec, shortCue, *shortAt, *shortAt + shortCue.size()), shortCue.size());
    EXPECT_TRUE(Silent(rec, *shortAt + shortCue.size()));
}

TEST_F(CuePlayerOnServer, TheLoopRepeatsSampleExactlyUntilTheNextCue) {
    // A gap the player itself reports (the machine too busy to refill the
    // buffer in time) is no seam fault: the loop is then played again, at most
    // twice. A player that fills the buffer wrongly fails every time.
    for (int attempt = 0;; ++attempt) {
        const int underrunsBefore = player.underruns();
        const std::size_t from = recorder.samples().size();
        player.play(path("loop.wav"), true);
        std::this_thread::sleep_for(2500ms);
        player.play(path("short.wav"), false);
        std::this_thread::sleep_for(1000ms);
        const CueSamples rec = recorder.samples();
        const auto at = Find(rec, loopCue, 0, from);
        ASSERT_TRUE(at) << "the loop was not heard";
        const auto shortAt = Find(rec, shortCue, 0, *at);
        ASSERT_TRUE(shortAt) << "the cue after the loop was not heard";
        const std::size_t run = Follows(rec, loopCue, *at);
        // Silence may stand between the cut loop and the next cue, no more
        // of the loop.
        const bool seamless = Silent(rec, *at + run, *shortAt);
        if (!seamless && player.underruns() > underrunsBefore && attempt < 2) continue;
        EXPECT_TRUE(seamless) << "the loop broke off after " << run << " samples";
        EXPECT_GE(run, 10 * loopCue.size()) << "too few loops";
        EXPECT_EQ(Follows(rec, shortCue, *shortAt, *shortAt + shortCue.size()), shortCue.size());
        break;
    }
}

TEST_F(CuePlayerOnServer, AFileThatCannotBePlayedCutsTheCueAndPlaysNothing) {
    { std::ofstream(path("bad.wav")) << "not a sound"; }
    player.play(path("loop.wav"), true);
    std::this_thread::sleep_for(500ms);
    player.play(path("bad.wav"), false);
    std::this_thread::sleep_for(500ms);
    const std::size_t cutBy = recorder.samples().size();
    std::this_thread::sleep_for(500ms);
    const CueSamples rec = recorder.samples();
    ASSERT_TRUE(Find(rec, loopCue));
    EXPECT_TRUE(Silent(rec, cutBy));
}

// The instant `ms` after `from`, on the player's clock.
std::int64_t After(std::int64_t from, int ms) { return from + std::int64_t{ms} * 1000; }

// How far, in samples, the recording puts `sample` from where the plan says.
long OffPlan(std::size_t sample, std::size_t firstSample, int plannedMs) {
    const auto planned =
        static_cast<long>(firstSample) + static_cast<long>(plannedMs) * static_cast<long>(kRate) / 1000;
    return static_cast<long>(sample) - planned;
}

TEST_F(CuePlayerOnServer, CuesQueuedAheadSoundAtTheirInstants) {
    // A loop at once; a cue asked for 1.3 s ahead, which the player writes
    // when its buffer reaches it; one asked for 300 ms ahead once that has
    // played, which overwrites what the buffer holds. Each sounds at its
    // instant, counted from the first cue, to the millisecond; the loop runs
    // whole until the first of them.
    const std::int64_t t0 = CuePlayer::nowMicroseconds();
    player.play(path("loop.wav"), true, t0);
    player.play(path("short.wav"), false, After(t0, 1300));
    std::this_thread::sleep_for(1700ms);
    player.play(path("long.wav"), false, After(t0, 2000));
    std::this_thread::sleep_for(2500ms);
    const CueSamples rec = recorder.samples();
    const auto loopAt = Find(rec, loopCue);
    ASSERT_TRUE(loopAt) << "the loop was not heard";
    const auto shortAt = Find(rec, shortCue, 0, *loopAt);
    const auto longAt = Find(rec, longCue, 0, *loopAt);
    ASSERT_TRUE(shortAt && longAt) << "a cue queued ahead was not heard";
    constexpr long kMillisecond = kRate / 1000;
    EXPECT_LE(std::abs(OffPlan(*shortAt, *loopAt, 1300)), kMillisecond);
    EXPECT_LE(std::abs(OffPlan(*longAt, *loopAt, 2000)), kMillisecond);
    EXPECT_EQ(Follows(rec, loopCue, *loopAt), *shortAt - *loopAt)
        << "the loop did not run up to the next cue";
    EXPECT_EQ(Follows(rec, shortCue, *shortAt, *shortAt + shortCue.size()), shortCue.size());
    EXPECT_TRUE(Silent(rec, *shortAt + shortCue.size(), *longAt));
    EXPECT_EQ(Follows(rec, longCue, *longAt, *longAt + longCue.size()), longCue.size());
    EXPECT_TRUE(Silent(rec, *longAt + longCue.size()));
}

TEST_F(CuePlayerOnServer, AStopSilencesTheCuesStillToCome) {
    const std::int64_t t0 = CuePlayer::nowMicroseconds();
    player.play(path("loop.wav"), true, t0);
    player.play(path("short.wav"), false, After(t0, 400));  // inside the buffer written
    player.play(path("long.wav"), false, After(t0, 900));   // beyond it
    std::this_thread::sleep_for(200ms);
    player.stop();
    std::this_thread::sleep_for(1500ms);
    CueSamples rec = recorder.samples();
    ASSERT_TRUE(Find(rec, loopCue)) << "the loop was not heard";
    EXPECT_FALSE(Find(rec, shortCue)) << "a cue queued before the stop was heard";
    EXPECT_FALSE(Find(rec, longCue)) << "a cue queued before the stop was heard";

    // The next cue starts a run of its own and plays whole.
    const std::size_t from = rec.size();
    player.play(path("short.wav"), false, CuePlayer::nowMicroseconds());
    std::this_thread::sleep_for(1000ms);
    rec = recorder.samples();
    const auto at = Find(rec, shortCue, 0, from);
    ASSERT_TRUE(at) << "no cue after the stop";
    EXPECT_EQ(Follows(rec, shortCue, *at, *at + shortCue.size()), shortCue.size());
}

// A sink the server has suspended does not read: the player, waiting for it
// to begin the run, asks for the timing now and then, not in a loop that
// keeps libpulse's thread and the server busy for as long as the sink sleeps.
TEST_F(CuePlayerOnServer, ASuspendedSinkIsNotAskedForItsTimingWithoutPause) {
    ASSERT_EQ(std::system("pactl suspend-sink bench 1"), 0);
    player.stop();
    const int before = player.timingAsked();
    player.play(path("short.wav"), false, CuePlayer::nowMicroseconds());
    std::this_thread::sleep_for(1000ms);
    const int asked = player.timingAsked() - before;
    EXPECT_EQ(std::system("pactl suspend-sink bench 0"), 0);
    EXPECT_LE(asked, CuePlayer::kQuickTimingAsks + 2 * 1000 / CuePlayer::kTimingRetryMs)
        << "timing asked for " << asked << " times in a second";
}

// A sink that renders as far ahead as the player's stream lets it (50 ms),
// as a desktop's does, not the 10 ms a quick recording forces on it: a stream
// that starts again is then heard up to that much after it is uncorked.
class CuePlayerOnALatentSink : public CuePlayerOnServer {
  protected:
    CuePlayerOnALatentSink() { recordFragmentMs = 100; }
};

TEST_F(CuePlayerOnServer, TheFirstCueIsHeardFromItsFirstSample) {
    // The first cue of a player, as the training's start asks for it: due the
    // moment it is asked for. A server that starts the stream a little after
    // its first sample does not do so every time, so several players are
    // looked at, each with a recording of its own; each must be heard with
    // the cue's first 50 ms whole.
    constexpr int kPlayers = 6;
    constexpr std::size_t kHead = kRate / 20;
    for (int run = 0; run < kPlayers; ++run) {
        MonitorRecorder own;
        ASSERT_TRUE(own.start(2));
        CuePlayer fresh;
        fresh.prepare();
        for (int i = 0; i < 100 && !fresh.ready(); ++i) std::this_thread::sleep_for(10ms);
        ASSERT_TRUE(fresh.ready()) << "the stream did not open";
        std::this_thread::sleep_for(300ms);
        fresh.play(path("short.wav"), false, CuePlayer::nowMicroseconds());
        std::this_thread::sleep_for(600ms);
        const CueSamples rec = own.samples();
        // Found by its samples after the head, where the head belongs.
        const auto after = Find(rec, shortCue, kHead, kHead);
        ASSERT_TRUE(after) << "player " << run << ": the cue was not heard";
        const std::size_t head = *after - kHead;
        std::size_t lost = 0;
        while (lost < kHead && rec[head + lost] != shortCue[lost]) ++lost;
        EXPECT_EQ(Follows(rec, shortCue, head, head + kHead), kHead)
            << "player " << run << ": the cue's first " << lost * 1000.0 / kRate << " ms were not heard";
    }
}

TEST_F(CuePlayerOnALatentSink, CuesAfterTheRunEndedKeepTheirDistanceFromTheFirst) {
    // A cue, then twice nothing for longer than a run lasts without a sound
    // (an interval stage without the trainer) followed by two cues handed out
    // ahead as the training does: each is heard as far from the first as the
    // plan says, to the millisecond, though the stream stopped and started
    // again. A stream started again at a random point of the sink's 50 ms
    // would put both runs that far off.
    player.stop();
    std::this_thread::sleep_for(300ms);
    constexpr int kAheadMs = 160;
    constexpr int kSilenceMs = 250 + CuePlayer::kRunEndsAfterMs + 700;
    struct Planned {
        const CueSamples* cue;
        const char* file;
        int atMs;
    };
    const Planned plan[] = {{&shortCue, "short.wav", 0},
                            {&loopCue, "loop.wav", kSilenceMs},
                            {&shortCue, "short.wav", kSilenceMs + 1000},
                            {&loopCue, "loop.wav", 2 * kSilenceMs + 1000},
                            {&shortCue, "short.wav", 2 * kSilenceMs + 2000}};
    const std::int64_t t0 = CuePlayer::nowMicroseconds();
    for (const Planned& p : plan) {
        std::this_thread::sleep_for(std::chrono::microseconds(
            std::max<std::int64_t>(0, After(t0, p.atMs - kAheadMs) - CuePlayer::nowMicroseconds())));
        player.play(path(p.file), false, After(t0, p.atMs));
    }
    std::this_thread::sleep_for(1000ms);
    const CueSamples rec = recorder.samples();
    const auto firstAt = Find(rec, shortCue);
    ASSERT_TRUE(firstAt) << "the first cue was not heard";
    constexpr long kMillisecond = kRate / 1000;
    std::size_t previous = *firstAt;
    for (std::size_t i = 1; i < std::size(plan); ++i) {
        const auto at = Find(rec, *plan[i].cue, 0, previous + 1);
        ASSERT_TRUE(at) << "cue " << i << " was not heard";
        const long off = OffPlan(*at, *firstAt, plan[i].atMs);
        EXPECT_LE(std::abs(off), kMillisecond)
            << "cue " << i << ", " << (i % 2 ? "the first " : "the second ") << "after a silence, came "
            << off * 1000.0 / kRate << " ms off its plan";
        previous = *at;
    }
}

// The real services in a folder of their own, whose cue files are noise.
class TrainingServices : public QtServices {
  public:
    explicit TrainingServices(std::string folder) : folder_(std::move(folder)) {}
    void messageBox(const std::string&, const std::string&) override {}
    void queueMessageBox(const std::string&, const std::string&) override {}
    void keepScreenSaverAway() override {}
    std::string executableDir() override { return folder_; }
    std::string dataFolder() override { return folder_; }
    std::string ownDataFolder() override { return folder_; }

  private:
    std::string folder_;
};

// Runs the window's event loop, its training's timer included, for `ms`.
void RunEventsFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// A training of the main window on the program's own services, heard at the
// sink: ПДА 7 s, inhale 2 s, prepressure 2 s, so the inhale at 0, the exhale
// at 2 s, the prepressure at 5 s and the next inhale at 7 s.
class TrainingOnServer : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* server = std::getenv("VENDARO_TEST_PULSE_SERVER");
        if (!server) GTEST_SKIP() << "no sound server: run through cue_player.sh";
        setenv("PULSE_SERVER", server, 1);
        ASSERT_TRUE(recorder.start());
        std::filesystem::create_directory(dir.path / "sounds");
        WriteWav(dir.dir() + "sounds/inh.wav", inhale);
        WriteWav(dir.dir() + "sounds/exh.wav", exhale);
        WriteWav(dir.dir() + "sounds/pre.wav", prepressure);
        window.emplace(services);
        services.firstFrameShown();
        for (int i = 0; i < 100 && !services.cuePlayer().ready(); ++i) RunEventsFor(50);
        ASSERT_TRUE(services.cuePlayer().ready()) << "the stream did not open";
        run([](MainWindow& m) {
            m.pdaEdit.setText("7");
            m.inhaleBar.setPosition(20);
            m.prepressureBar.setPosition(20);
        });
    }
    void TearDown() override {
        if (window) run([](MainWindow& m) { m.endTraining(); });
    }

    void run(const std::function<void(MainWindow&)>& f) {
        window->bindings().run([&] { f(window->app().mainWindow()); });
    }
    void switchSounds(bool on) {
        window->bindings().run([&] { window->app().optionsDialog().soundsBox.setChecked(on); });
    }

    MonitorRecorder recorder;
    test::TempDir dir;
    TrainingServices services{dir.dir()};
    std::optional<MainWindowQt> window;
    const CueSamples inhale = Noise(kRate, 11);           // 1 s
    const CueSamples exhale = Noise(kRate / 2 + 7, 12);   // looped
    const CueSamples prepressure = Noise(kRate / 2, 13);  // 500 ms
};

TEST_F(TrainingOnServer, CuesAfterTheSoundsAreSwitchedOnAgainKeepThePlanOfTheFirst) {
    // The sounds off during the inhale, on again before the exhale: every
    // cue after it is heard as far from the training's first as the plan
    // says, to the millisecond, as if the sounds had never been off. Once
    // off and on at once, once after a silence of its own.
    struct Case {
        const char* name;
        int offAtMs;
        int onAtMs;
    };
    for (const Case c : {Case{"off and on at once", 1000, 1000}, Case{"off for 600 ms", 800, 1400}}) {
        SCOPED_TRACE(c.name);
        const std::size_t from = recorder.samples().size();
        run([](MainWindow& m) { m.startOrResume(); });
        RunEventsFor(c.offAtMs);
        switchSounds(false);
        RunEventsFor(c.onAtMs - c.offAtMs);
        switchSounds(true);
        RunEventsFor(5500 - c.onAtMs);
        run([](MainWindow& m) { m.endTraining(); });
        RunEventsFor(300);
        const CueSamples rec = recorder.samples();
        const auto first = Find(rec, inhale, 0, from);
        ASSERT_TRUE(first) << "the training's first inhale was not heard";
        const auto exhaleAt = Find(rec, exhale, 0, *first);
        const auto prepressureAt = Find(rec, prepressure, 0, *first);
        ASSERT_TRUE(exhaleAt && prepressureAt) << "a cue after the sounds came on again was not heard";
        constexpr long kMillisecond = kRate / 1000;
        // The inhale sounds until the switch and not after it.
        const std::size_t offAt = *first + static_cast<std::size_t>(c.offAtMs - 100) * kRate / 1000;
        EXPECT_EQ(Follows(rec, inhale, *first, offAt), offAt - *first)
            << "the inhale was cut before the switch";
        const std::size_t silentFrom = *first + static_cast<std::size_t>(c.offAtMs + 60) * kRate / 1000;
        EXPECT_TRUE(Silent(rec, silentFrom, *exhaleAt)) << "the inhale sounded on after the switch";
        const long exhaleOff = OffPlan(*exhaleAt, *first, 2000);
        const long prepressureOff = OffPlan(*prepressureAt, *first, 5000);
        EXPECT_LE(std::abs(exhaleOff), kMillisecond)
            << "the exhale came " << exhaleOff * 1000.0 / kRate << " ms off its plan";
        EXPECT_LE(std::abs(prepressureOff), kMillisecond)
            << "the prepressure came " << prepressureOff * 1000.0 / kRate << " ms off its plan";
        RunEventsFor(1000);
    }
}

TEST_F(CuePlayerOnServer, ASoundServerThatRestartsMidTrainingIsReachedAgain) {
    const char* restart = std::getenv("VENDARO_TEST_PULSE_RESTART");
    if (!restart) GTEST_SKIP() << "no way to restart the server: run through cue_player.sh";
    player.play(path("loop.wav"), true);
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(Find(recorder.samples(), loopCue));
    ASSERT_EQ(std::system(restart), 0) << "the server did not restart";
    // The player asks again for a server that went away at most once a second.
    std::this_thread::sleep_for(std::chrono::milliseconds(CuePlayer::kRetryMs + 200));
    MonitorRecorder after;
    ASSERT_TRUE(after.start());
    // The first cue after the restart reaches the server and plays at once;
    // the next, queued ahead, at its instant.
    player.play(path("short.wav"), false);
    std::this_thread::sleep_for(500ms);
    const std::int64_t t1 = CuePlayer::nowMicroseconds();
    player.play(path("long.wav"), false, After(t1, 300));
    std::this_thread::sleep_for(2800ms);
    const CueSamples rec = after.samples();
    const auto shortAt = Find(rec, shortCue);
    ASSERT_TRUE(shortAt) << "the first cue after the restart was not heard";
    EXPECT_EQ(Follows(rec, shortCue, *shortAt, *shortAt + shortCue.size()), shortCue.size());
    const auto longAt = Find(rec, longCue, 0, *shortAt);
    ASSERT_TRUE(longAt) << "the cue queued after the restart was not heard";
    EXPECT_EQ(Follows(rec, longCue, *longAt, *longAt + longCue.size()), longCue.size());
    EXPECT_FALSE(Find(rec, loopCue)) << "the loop from before the restart came back";
}

// A cue laid out a little ahead of the present, inside what the sink has
// taken, as the training does when a changed parameter moves its cues: one
// withdrawn at once is never heard and the loop under it goes on without a
// seam; one laid out again later is heard once, at its new instant; one laid
// out alone is heard at its instant. The sink here takes about 10 ms ahead
// (the recording's fragment), less than the player's stream asks for.
struct NearCue {
    int aheadMs;
    bool withdrawn;
    int laidAgainAfterMs;  // 0: not laid out again
};

class ACueNearThePresent : public CuePlayerOnServer, public ::testing::WithParamInterface<NearCue> {};

TEST_P(ACueNearThePresent, IsWithdrawnOrLaidOutWhereTheEarHearsIt) {
    const NearCue& c = GetParam();
    player.stop();
    std::this_thread::sleep_for(300ms);
    const std::size_t from = recorder.samples().size();
    const std::int64_t t0 = CuePlayer::nowMicroseconds();
    player.play(path("loop.wav"), true, t0);
    std::this_thread::sleep_for(1500ms);
    const std::int64_t now = CuePlayer::nowMicroseconds();
    std::int64_t at = After(now, c.aheadMs);
    player.play(path("short.wav"), false, at);
    if (c.withdrawn) player.withdraw(now);
    if (c.laidAgainAfterMs > 0) {
        at = After(at, c.laidAgainAfterMs);
        player.play(path("short.wav"), false, at);
    }
    std::this_thread::sleep_for(1500ms);
    const CueSamples rec = recorder.samples();
    const auto loopAt = Find(rec, loopCue, 0, from);
    ASSERT_TRUE(loopAt) << "the loop was not heard";
    const std::size_t loopRun = Follows(rec, loopCue, *loopAt);
    const auto shortAt = Find(rec, shortCue, 0, *loopAt);
    if (c.withdrawn && c.laidAgainAfterMs == 0) {
        EXPECT_FALSE(shortAt) << "the withdrawn cue was heard";
        EXPECT_GE(loopRun, static_cast<std::size_t>((at - t0 + 500'000) * static_cast<std::int64_t>(kRate) /
                                                    1'000'000))
            << "the loop broke off after " << loopRun * 1000.0 / kRate << " ms";
        return;
    }
    ASSERT_TRUE(shortAt) << "the cue was not heard";
    const auto planned = static_cast<long>(*loopAt) +
                         static_cast<long>((at - t0) * static_cast<std::int64_t>(kRate) / 1'000'000);
    EXPECT_LE(std::abs(static_cast<long>(*shortAt) - planned), static_cast<long>(kRate / 1000))
        << "the cue came " << (static_cast<long>(*shortAt) - planned) * 1000.0 / kRate
        << " ms off its instant";
    EXPECT_EQ(loopRun, *shortAt - *loopAt) << "the loop did not run up to the cue";
    EXPECT_FALSE(Find(rec, shortCue, 0, *shortAt + 1)) << "the cue was heard twice";
}

INSTANTIATE_TEST_SUITE_P(Player, ACueNearThePresent,
                         ::testing::Values(NearCue{20, true, 0}, NearCue{60, true, 0}, NearCue{120, true, 0},
                                           NearCue{20, true, 500}, NearCue{60, true, 500},
                                           NearCue{120, true, 500}, NearCue{20, false, 0},
                                           NearCue{60, false, 0}),
                         [](const ::testing::TestParamInfo<NearCue>& info) {
                             const NearCue& c = info.param;
                             return std::to_string(c.aheadMs) + "msAhead" +
                                    (!c.withdrawn              ? std::string("LaidOut")
                                     : c.laidAgainAfterMs == 0 ? std::string("Withdrawn")
                                                               : std::string("WithdrawnAndLaidOutLater"));
                         });

// A cue asked for while the stream is still being opened waits for it; a stop
// or a withdrawal that comes before the stream is ready reaches it there.
enum class BeforeReady { kNothing, kStop, kWithdraw };

class CueAskedForBeforeTheStreamIsReady : public CuePlayerOnServer,
                                          public ::testing::WithParamInterface<BeforeReady> {};

TEST_P(CueAskedForBeforeTheStreamIsReady, IsHeardUnlessStoppedOrWithdrawn) {
    CuePlayer fresh;
    const std::size_t from = recorder.samples().size();
    const std::int64_t now = CuePlayer::nowMicroseconds();
    // The stream is opened at the first cue; the cue is due shortly after.
    fresh.play(path("short.wav"), false, After(now, 300));
    ASSERT_FALSE(fresh.ready()) << "the stream opened at once: nothing waited";
    if (GetParam() == BeforeReady::kStop) fresh.stop();
    if (GetParam() == BeforeReady::kWithdraw) fresh.withdraw(now);
    for (int i = 0; i < 100 && !fresh.ready(); ++i) std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(fresh.ready()) << "the stream did not open";
    std::this_thread::sleep_for(800ms);
    const bool heard = Find(recorder.samples(), shortCue, 0, from).has_value();
    if (GetParam() == BeforeReady::kNothing)
        EXPECT_TRUE(heard) << "the cue that waited for the stream was not heard";
    else
        EXPECT_FALSE(heard) << "the cue was heard after it was "
                            << (GetParam() == BeforeReady::kStop ? "stopped" : "withdrawn");
}

INSTANTIATE_TEST_SUITE_P(Player, CueAskedForBeforeTheStreamIsReady,
                         ::testing::Values(BeforeReady::kNothing, BeforeReady::kStop, BeforeReady::kWithdraw),
                         [](const ::testing::TestParamInfo<BeforeReady>& info) {
                             return info.param == BeforeReady::kNothing ? std::string("Alone")
                                    : info.param == BeforeReady::kStop  ? std::string("ThenStopped")
                                                                        : std::string("ThenWithdrawn");
                         });

TEST(CuePlayerWithoutServer, PlaysNothingSaysNothingAndReachesTheServerOnceItIsThere) {
    test::TempDir dir;
    const CueSamples cue = Noise(kRate / 4, 4);
    WriteWav(dir.dir() + "cue.wav", cue);
    const char* server = std::getenv("VENDARO_TEST_PULSE_SERVER");
    setenv("PULSE_SERVER", ("unix:" + dir.dir() + "no-such-server").c_str(), 1);

    CuePlayer player;
    test::StderrCapture err;
    player.prepare();
    player.play(dir.dir() + "cue.wav", true);
    player.play(dir.dir() + "cue.wav", false);
    player.stop();
    EXPECT_EQ(err.restore(), "");
    EXPECT_EQ(player.underruns(), 0);
    if (!server) return;

    // A server that comes later is reached at a cue, not more than once a
    // second: the cue right away is lost, one a second later plays.
    setenv("PULSE_SERVER", server, 1);
    MonitorRecorder recorder;
    ASSERT_TRUE(recorder.start());
    player.play(dir.dir() + "cue.wav", false);
    std::this_thread::sleep_for(std::chrono::milliseconds(CuePlayer::kRetryMs + 200));
    const std::size_t before = recorder.samples().size();
    EXPECT_FALSE(Find(recorder.samples(), cue)) << "the server was asked again within a second";
    player.play(dir.dir() + "cue.wav", false);
    std::this_thread::sleep_for(1000ms);
    const CueSamples rec = recorder.samples();
    const auto at = Find(rec, cue, 0, before);
    ASSERT_TRUE(at) << "the cue after the server came was not heard";
    EXPECT_EQ(Follows(rec, cue, *at, *at + cue.size()), cue.size());
}

}  // namespace
}  // namespace vendaro

int main(int argc, char** argv) {
    // The main window's training runs offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

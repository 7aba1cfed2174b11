#pragma once
// Plays the sound cues through one PulseAudio stream, each from the instant it
// is due: the training plans its cues a tick or two ahead, and the player lays
// them out on the stream's samples, so a cue sounds exactly as far from the
// one before it as the plan says, whatever the timer's tick or the server's
// block size. The looped exhale repeats without a seam until the next cue's
// instant, and a stop silences at once, cues still to come included.
//
// A run of cues starts with the first cue after a silence: the stream is
// uncorked with a short lead of silence at its head (a server may start it a
// little after its first sample), and the first cue after it. Once the sink
// reads the run, the server's timing says when the run's sample 0 is heard,
// and the run is placed on the clock from there. Every cue is heard the same
// time after its instant: the first cue after a stop sets that delay (it can
// come no sooner than the stream plays), and the runs after a silence keep
// it, so their cues stay on the plan of the first; what such a run had laid
// out on a guessed start is moved to its place. Every later cue of the run
// goes to the sample its instant falls on; past cues of a stalled machine go
// to the earliest sample still to be played. A silence asked for (the sounds
// switched off during a training) silences the run but keeps it, so the
// cues after it are laid on the same samples. A stop, or a long silence,
// ends the run and corks the stream, so an idle program keeps neither the
// server nor the sink busy.
//
// A cue laid out or withdrawn near the present rewrites the samples from its
// own on, as near as the sink lets a write reach: beyond what the sink has
// taken ahead, or, on a sink that takes back what is written over (which each
// run tries by writing the same samples over), the few milliseconds a write
// takes to reach the server.
//
// The stream is opened once, ahead of the first cue, and kept open. PipeWire's
// PulseAudio server serves it as well. Without a sound server nothing plays
// and nothing complains; a server that goes away is reached again at a later
// cue.
//
// libpulse is loaded when the player first reaches for the server, not when
// the program starts; without it the player is as without a server.

#include <QElapsedTimer>
#include <QObject>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "display/wav_file.h"

struct pa_threaded_mainloop;
struct pa_context;
struct pa_stream;
struct pa_operation;
struct pa_mainloop_api;
struct pa_time_event;
struct timeval;
struct pa_timing_info;

namespace vendaro {

struct PulseLibrary;

class CuePlayer : public QObject {
    Q_OBJECT
  public:
    // An instant long past: the cue plays at once.
    static constexpr std::int64_t kAtOnce = std::numeric_limits<std::int64_t>::min();

    explicit CuePlayer(QObject* parent = nullptr);
    ~CuePlayer() override;

    // Reaches for the sound server and opens the stream ahead of the first cue,
    // without waiting for either; call it once the first window is on screen.
    void prepare();
    // Plays the cue in the WAV file at `path` from the CLOCK_MONOTONIC instant
    // `atMicroseconds` on, replacing from then any cue in progress. A file that
    // cannot be read or is not in the cue format is silence from its instant.
    void play(const std::string& path, bool loop, std::int64_t atMicroseconds = kAtOnce);
    // Silences at once, a looping cue and the cues still to come included.
    // The next cue starts afresh, as soon as the stream plays.
    void stop();
    // Silences at once, as near the present as a write reaches, while the
    // cues go on later: those asked for after it are heard as long after
    // their instants as the ones before it, so they stay on the plan of the
    // first.
    void silence();
    // Withdraws the cues due after the CLOCK_MONOTONIC instant
    // `fromMicroseconds` that have not begun to sound: the cue before them
    // plays on as if they had never been asked for.
    void withdraw(std::int64_t fromMicroseconds);
    // Whether the stream to the sound server is open and takes cues.
    bool ready();
    // How often the output ran dry during a run of cues.
    int underruns() const { return underruns_.load(std::memory_order_relaxed); }
    // How often the player has asked the server for its timing.
    int timingAsked() const { return timingAsked_.load(std::memory_order_relaxed); }
    // While the sink has not begun to read a run, its timing is asked again
    // this often once the first answers have not found it reading: a
    // suspended sink may not read for long.
    static constexpr int kTimingRetryMs = 10;
    static constexpr int kQuickTimingAsks = 2000;

    // CLOCK_MONOTONIC in µs, the clock of `play`'s instants.
    static std::int64_t nowMicroseconds();

    // Asked of the sound server for the stream: the buffer, kept full ahead
    // of the run's present sample, and how much of it must have played before
    // the server asks for more. With the buffer asked to adjust the latency,
    // the server gives the sink about half of what the buffer holds beyond two
    // requests (here 50 ms, less when another client wants less). A cue
    // planned later than the buffer's end is written when the buffer reaches
    // it; one planned inside it overwrites the samples there, so the buffer's
    // size costs no delay, and a large request wakes libpulse's thread only
    // about twice a second.
    static constexpr int kBufferMs = 1000;
    static constexpr int kRequestMs = 450;
    // A run with nothing more to sound for this long ends.
    static constexpr int kRunEndsAfterMs = 10'000;
    // A missing sound server is asked for again at most this often.
    static constexpr int kRetryMs = 1000;
    // The silence each run begins with, before its first cue.
    static constexpr int kLeadMs = 5;

  private:
    bool openOutput();
    void closeOutput();
    // Lets go of a request whose outcome nobody waits for.
    void forget(pa_operation* request) const;
    std::shared_ptr<const CueSamples> cue(const std::string& path);

    // In libpulse's thread, or with its lock held.
    void lay(std::shared_ptr<const CueSamples> samples, bool loop, std::int64_t atMicroseconds);
    void startRun(std::shared_ptr<const CueSamples> samples, bool loop, std::int64_t atMicroseconds);
    void endRun();
    // The run's sample heard at a CLOCK_MONOTONIC instant.
    std::int64_t sampleAt(std::int64_t microseconds) const;
    // The run's sample for a cue due at a CLOCK_MONOTONIC instant.
    std::int64_t cueSampleAt(std::int64_t microseconds) const;
    // The earliest sample a write still reaches before the sink takes it.
    std::int64_t firstWritable() const;
    void askTiming();
    void onTiming(pa_stream* stream);
    // Places the run on the clock from the server's timing once the sink has
    // begun to read it; false until then.
    bool anchor(const pa_timing_info& timing);
    // Writes the run's samples [from, to) at their place in the stream.
    bool write(std::int64_t from, std::int64_t to);
    void fillAhead();
    void onContextState();
    void onStreamState();
    void onWritable();

    static void contextStateCallback(pa_context* context, void* self);
    static void streamStateCallback(pa_stream* stream, void* self);
    static void writeCallback(pa_stream* stream, std::size_t bytes, void* self);
    static void underflowCallback(pa_stream* stream, void* self);
    static void timingCallback(pa_stream* stream, int success, void* self);
    static void timingRetryCallback(pa_mainloop_api* api, pa_time_event* event, const struct timeval* when,
                                    void* self);

    // Each file is read once; a null entry marks one that cannot be played.
    // The GUI thread's alone.
    std::unordered_map<std::string, std::shared_ptr<const CueSamples>> cues_;
    QElapsedTimer lastOpenAttempt_;
    // libpulse's functions, from the first attempt to open the stream on;
    // null while libpulse is not loaded.
    const PulseLibrary* pulse_ = nullptr;

    // Set up and torn down by the GUI thread while libpulse's thread is not
    // running; the rest of the state below is guarded by the loop's lock.
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;

    bool ready_ = false;   // the stream can take samples
    bool broken_ = false;  // the server refused or went away: connect afresh
    // Cues asked for before the stream was ready, laid out once it is.
    struct Waiting {
        std::shared_ptr<const CueSamples> samples;
        bool loop = false;
        std::int64_t atMicroseconds = kAtOnce;
    };
    std::vector<Waiting> waiting_;

    // The run of cues under way, if any.
    bool running_ = false;
    // The instant the run's sample 0 is heard: guessed when the run starts,
    // then taken from the server's timing once the sink reads the stream.
    std::int64_t runStartMicroseconds_ = 0;
    bool anchored_ = false;
    std::int64_t uncorkedAtMicroseconds_ = 0;
    // How long the last run took from the uncork to its first sample heard:
    // the guess for the next.
    std::int64_t startDelayMicroseconds_ = 0;
    // How much later than its instant every cue is heard. The first cue after
    // a stop sets it (it cannot come before the stream plays); the runs after
    // a silence keep it, so their cues stay on the plan of the first.
    std::optional<std::int64_t> delayMicroseconds_;
    bool runSetsDelay_ = false;
    // Whether the sink plays again what it had taken when it is written
    // over (PulseAudio's rewind): then a write reaches as near as the leeway
    // from the present. Tried at every run's start until it does, over a few
    // timing answers, against the read index before the try.
    bool sinkRewinds_ = false;
    static constexpr int kProbeAnswers = 3;
    int probeAnswers_ = 0;
    std::int64_t probeReadIndex_ = 0;
    // Timing answers still to come, and how many of them were asked for
    // before the run began.
    int timingRequests_ = 0;
    int timingRepliesBeforeRun_ = 0;
    std::int64_t written_ = 0;  // the run's samples written so far
    // How far ahead of the present the sink takes samples: on a sink that
    // does not rewind, nothing is written nearer than that. The whole buffer
    // until the server says, then what the stream asked for, then, while a
    // run plays, what the sink really takes.
    std::int64_t sinkAheadSamples_ = std::int64_t{kBufferMs} * kCueSampleRate / 1000;
    std::int64_t runSinkAheadSamples_ = 0;  // the most the run's answers said
    CueTimeline timeline_;
    CueSamples scratch_;
    std::atomic<int> underruns_ = 0;  // counted in libpulse's thread
    std::atomic<int> timingAsked_ = 0;
    // The timer that asks for the timing again, while one is set, and how
    // many answers came before the sink began to read the run.
    pa_time_event* timingRetry_ = nullptr;
    int unanchoredAnswers_ = 0;
};

}  // namespace vendaro

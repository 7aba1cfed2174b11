#include "display/qt/cue_player.h"

#include <dlfcn.h>
#include <pulse/pulseaudio.h>
#include <sys/time.h>
#include <time.h>

#include <QByteArray>
#include <QCoreApplication>
#include <algorithm>
#include <optional>

// The libpulse functions the player calls.
#define VENDARO_PULSE_FUNCTIONS(X)   \
    X(context_connect)               \
    X(context_disconnect)            \
    X(context_get_state)             \
    X(context_new)                   \
    X(context_set_state_callback)    \
    X(context_unref)                 \
    X(operation_unref)               \
    X(stream_connect_playback)       \
    X(stream_cork)                   \
    X(stream_disconnect)             \
    X(stream_flush)                  \
    X(stream_get_state)              \
    X(stream_get_timing_info)        \
    X(stream_new)                    \
    X(stream_set_state_callback)     \
    X(stream_set_underflow_callback) \
    X(stream_set_write_callback)     \
    X(stream_unref)                  \
    X(stream_update_timing_info)     \
    X(stream_write)                  \
    X(threaded_mainloop_free)        \
    X(threaded_mainloop_get_api)     \
    X(threaded_mainloop_lock)        \
    X(threaded_mainloop_new)         \
    X(threaded_mainloop_start)       \
    X(threaded_mainloop_stop)        \
    X(threaded_mainloop_unlock)      \
    X(usec_to_bytes)

namespace vendaro {

// libpulse's functions, found in the library at run time. The program links
// no libpulse, so its start does not wait for the library and the sound
// libraries under it to be loaded; the player loads it when it first reaches
// for the sound server, once the first window is on screen. Each pointer has
// the type of the function's declaration in libpulse's headers, so every call
// is checked against them as a linked call would be.
struct PulseLibrary {
#define VENDARO_PULSE_POINTER(name) decltype(&pa_##name) name = nullptr;
    VENDARO_PULSE_FUNCTIONS(VENDARO_PULSE_POINTER)
#undef VENDARO_PULSE_POINTER
};

namespace {

constexpr std::size_t kBytesPerSample = kCueBitsPerSample / 8;
const pa_sample_spec kCueSpec{PA_SAMPLE_S16LE, kCueSampleRate, kCueChannels};
constexpr std::int64_t SamplesIn(std::int64_t ms) { return ms * kCueSampleRate / 1000; }
// Beyond what the sink takes ahead of the run's present sample, what a write
// may take to reach the server: a cue due too soon, or past, goes this far
// after that, never into samples the sink has taken.
constexpr std::int64_t kLeewaySamples = SamplesIn(5);
// The silence a run begins with: the server may start the stream a little
// after its first sample, and that sample is then lost, so the first cue
// comes after it.
constexpr std::int64_t kLeadSamples = SamplesIn(CuePlayer::kLeadMs);
// A first cue due this long ago, or less, stands for its own instant.
constexpr std::int64_t kLateMicroseconds = 20'000;

// CLOCK_MONOTONIC in µs at the CLOCK_REALTIME instant `realtime`, the clock
// of the server's timing stamps.
std::int64_t MonotonicAt(const timeval& realtime) {
    timespec mono{}, real{};
    clock_gettime(CLOCK_MONOTONIC, &mono);
    clock_gettime(CLOCK_REALTIME, &real);
    const std::int64_t monoNow = static_cast<std::int64_t>(mono.tv_sec) * 1'000'000 + mono.tv_nsec / 1000;
    const std::int64_t realNow = static_cast<std::int64_t>(real.tv_sec) * 1'000'000 + real.tv_nsec / 1000;
    const std::int64_t stamp = static_cast<std::int64_t>(realtime.tv_sec) * 1'000'000 + realtime.tv_usec;
    return monoNow - (realNow - stamp);
}

std::optional<PulseLibrary> OpenPulseLibrary() {
    void* handle = dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle) return std::nullopt;
    PulseLibrary library;
#define VENDARO_PULSE_RESOLVE(name)                                                      \
    library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, "pa_" #name)); \
    if (!library.name) {                                                                 \
        dlclose(handle);                                                                 \
        return std::nullopt;                                                             \
    }
    VENDARO_PULSE_FUNCTIONS(VENDARO_PULSE_RESOLVE)
#undef VENDARO_PULSE_RESOLVE
    // Never unloaded: a player may open its stream afresh at any later cue.
    return library;
}

// The process's libpulse, loaded at the first call; null when it cannot be
// loaded or lacks a function the player calls, and then the player plays
// nothing, as without a sound server. Unlike a server, which a desktop may
// start later, a library missing at the first cue stays missing for the
// session, so it is looked for once.
const PulseLibrary* LoadedPulseLibrary() {
    static const std::optional<PulseLibrary> library = OpenPulseLibrary();
    return library ? &*library : nullptr;
}

// Holds libpulse's lock, under which its thread runs every callback.
class LoopLock {
  public:
    LoopLock(const PulseLibrary& pulse, pa_threaded_mainloop* loop) : pulse_(pulse), loop_(loop) {
        pulse_.threaded_mainloop_lock(loop_);
    }
    ~LoopLock() { pulse_.threaded_mainloop_unlock(loop_); }
    LoopLock(const LoopLock&) = delete;
    LoopLock& operator=(const LoopLock&) = delete;

  private:
    const PulseLibrary& pulse_;
    pa_threaded_mainloop* loop_;
};

QByteArray ClientName() {
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QByteArrayLiteral("Vendaro") : name.toUtf8();
}

}  // namespace

CuePlayer::CuePlayer(QObject* parent) : QObject(parent) {}

CuePlayer::~CuePlayer() { closeOutput(); }

std::int64_t CuePlayer::nowMicroseconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000 + ts.tv_nsec / 1000;
}

void CuePlayer::prepare() { openOutput(); }

bool CuePlayer::openOutput() {
    if (loop_) {
        bool broken = false;
        {
            LoopLock lock(*pulse_, loop_);
            broken = broken_;
        }
        if (!broken) return true;
        if (lastOpenAttempt_.elapsed() < kRetryMs) return false;
        closeOutput();
    }
    if (lastOpenAttempt_.isValid() && lastOpenAttempt_.elapsed() < kRetryMs) return false;
    lastOpenAttempt_.start();
    // Loaded at the first attempt, once the first window is on screen.
    pulse_ = LoadedPulseLibrary();
    if (!pulse_) return false;
    loop_ = pulse_->threaded_mainloop_new();
    if (!loop_) return false;
    context_ = pulse_->context_new(pulse_->threaded_mainloop_get_api(loop_), ClientName().constData());
    if (!context_) {
        closeOutput();
        return false;
    }
    pulse_->context_set_state_callback(context_, &CuePlayer::contextStateCallback, this);
    // Without a server the connection fails at once; the stream is opened from
    // libpulse's thread once the server has answered, so nothing here waits.
    // A desktop starts its own sound server: the program never spawns one.
    if (pulse_->context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
        pulse_->threaded_mainloop_start(loop_) < 0) {
        closeOutput();
        return false;
    }
    return true;
}

void CuePlayer::closeOutput() {
    if (!loop_) return;
    // With libpulse's thread ended, nothing else touches the state.
    pulse_->threaded_mainloop_stop(loop_);
    if (stream_) {
        pulse_->stream_set_state_callback(stream_, nullptr, nullptr);
        pulse_->stream_set_write_callback(stream_, nullptr, nullptr);
        pulse_->stream_set_underflow_callback(stream_, nullptr, nullptr);
        pulse_->stream_disconnect(stream_);
        pulse_->stream_unref(stream_);
        stream_ = nullptr;
    }
    if (context_) {
        pulse_->context_set_state_callback(context_, nullptr, nullptr);
        pulse_->context_disconnect(context_);
        pulse_->context_unref(context_);
        context_ = nullptr;
    }
    // The loop frees its timers with it.
    pulse_->threaded_mainloop_free(loop_);
    timingRetry_ = nullptr;
    loop_ = nullptr;
    ready_ = false;
    broken_ = false;
    waiting_.clear();
    running_ = false;
    timeline_ = CueTimeline();
    delayMicroseconds_.reset();
    sinkRewinds_ = false;
    probeAnswers_ = 0;
    timingRequests_ = 0;
    timingRepliesBeforeRun_ = 0;
}

void CuePlayer::forget(pa_operation* request) const {
    if (request) pulse_->operation_unref(request);
}

std::shared_ptr<const CueSamples> CuePlayer::cue(const std::string& path) {
    const auto known = cues_.find(path);
    if (known != cues_.end()) return known->second;
    std::shared_ptr<const CueSamples> samples;
    if (auto read = ReadCueWav(path)) samples = std::make_shared<const CueSamples>(std::move(*read));
    cues_.emplace(path, samples);
    return samples;
}

void CuePlayer::play(const std::string& path, bool loop, std::int64_t atMicroseconds) {
    std::shared_ptr<const CueSamples> samples = cue(path);
    if (!openOutput()) return;
    LoopLock lock(*pulse_, loop_);
    if (!ready_) {
        // A cue asked for while the stream is still being opened plays once it is.
        waiting_.push_back({std::move(samples), loop, atMicroseconds});
        return;
    }
    lay(std::move(samples), loop, atMicroseconds);
}

void CuePlayer::stop() {
    if (!loop_) return;
    LoopLock lock(*pulse_, loop_);
    waiting_.clear();
    if (ready_ && running_) endRun();
    // The next cue starts afresh: its delay is the stream's start.
    delayMicroseconds_.reset();
}

void CuePlayer::silence() {
    if (!loop_) return;
    LoopLock lock(*pulse_, loop_);
    waiting_.clear();
    if (!ready_ || !running_) return;
    // The run plays on in silence from as near the present as a write
    // reaches, so the next cues are laid on its samples, each at its
    // distance from the cues before; a long silence ends it, and the run
    // after keeps the delay.
    const std::int64_t from = firstWritable();
    timeline_.forgetFrom(from);
    timeline_.add(nullptr, false, from);
    if (from < written_) write(from, written_);
}

void CuePlayer::withdraw(std::int64_t fromMicroseconds) {
    if (!loop_) return;
    LoopLock lock(*pulse_, loop_);
    std::erase_if(waiting_, [fromMicroseconds](const Waiting& w) {
        return w.atMicroseconds != kAtOnce && w.atMicroseconds > fromMicroseconds;
    });
    if (!ready_ || !running_) return;
    // What the sink has taken plays as it was written.
    // Only the samples that change are written again: the sink takes back
    // what it had read of them, and nothing before.
    // A cue laid at once a moment ago, at the sample the sink takes next,
    // was asked for before the instant and stays.
    const std::int64_t changed =
        std::max(timeline_.forgetFrom(cueSampleAt(fromMicroseconds) + 1), firstWritable());
    if (changed < written_) write(changed, written_);
}

bool CuePlayer::ready() {
    if (!loop_) return false;
    LoopLock lock(*pulse_, loop_);
    return ready_;
}

std::int64_t CuePlayer::sampleAt(std::int64_t microseconds) const {
    return (microseconds - runStartMicroseconds_) * kCueSampleRate / 1'000'000;
}

std::int64_t CuePlayer::cueSampleAt(std::int64_t microseconds) const {
    if (microseconds == kAtOnce) return std::numeric_limits<std::int64_t>::min() / 2;
    return sampleAt(microseconds + delayMicroseconds_.value_or(0));
}

std::int64_t CuePlayer::firstWritable() const {
    return sampleAt(nowMicroseconds()) + (sinkRewinds_ ? 0 : sinkAheadSamples_) + kLeewaySamples;
}

void CuePlayer::askTiming() {
    ++timingRequests_;
    timingAsked_.fetch_add(1, std::memory_order_relaxed);
    forget(pulse_->stream_update_timing_info(stream_, &CuePlayer::timingCallback, this));
}

void CuePlayer::lay(std::shared_ptr<const CueSamples> samples, bool loop, std::int64_t atMicroseconds) {
    if (!running_) {
        // Silence needs no run.
        if (samples && !samples->empty()) startRun(std::move(samples), loop, atMicroseconds);
        return;
    }
    const std::int64_t present = sampleAt(nowMicroseconds());
    const std::int64_t start = std::max(cueSampleAt(atMicroseconds), firstWritable());
    timeline_.forgetBefore(std::min(start, present));
    timeline_.add(std::move(samples), loop, start);
    // Samples already written from the cue's instant on are written again.
    if (start < written_) write(start, written_);
    fillAhead();
}

void CuePlayer::startRun(std::shared_ptr<const CueSamples> samples, bool loop, std::int64_t atMicroseconds) {
    const std::int64_t now = nowMicroseconds();
    // Where the run's sample 0 will be heard, as long as it took the last
    // time; the server's timing says where it is once the stream plays.
    runStartMicroseconds_ = now + startDelayMicroseconds_;
    anchored_ = false;
    unanchoredAnswers_ = 0;
    runSinkAheadSamples_ = 0;
    timingRepliesBeforeRun_ = timingRequests_;
    runSetsDelay_ = !delayMicroseconds_;
    if (runSetsDelay_) {
        // The first cue after a stop comes as soon as the lead is over. One
        // due a moment ago (the clock reads whole milliseconds, and the press
        // that asked for it took its time) stands for its instant, so the
        // cues after it keep their distance from it; one due later waits in
        // silence at the run's head.
        const std::int64_t due = atMicroseconds <= now && atMicroseconds >= now - kLateMicroseconds
                                     ? atMicroseconds
                                     : std::max(atMicroseconds, now);
        const std::int64_t leadEnds = runStartMicroseconds_ + kLeadSamples * 1'000'000 / kCueSampleRate;
        delayMicroseconds_ = std::max<std::int64_t>(0, leadEnds - due);
    }
    written_ = 0;
    timeline_ = CueTimeline();
    timeline_.add(std::move(samples), loop, std::max(kLeadSamples, cueSampleAt(atMicroseconds)));
    running_ = true;
    // The run's sample 0 goes where the stream plays next; the rest follow it.
    const std::int64_t first = SamplesIn(kBufferMs);
    scratch_.resize(static_cast<std::size_t>(first));
    timeline_.render(0, scratch_);
    if (pulse_->stream_write(stream_, scratch_.data(), scratch_.size() * kBytesPerSample, nullptr, 0,
                             PA_SEEK_RELATIVE_ON_READ) == 0)
        written_ = first;
    forget(pulse_->stream_cork(stream_, 0, nullptr, nullptr));
    uncorkedAtMicroseconds_ = now;
    // The sink's latency changes as other programs come and go, and the
    // answer places the run on the clock.
    askTiming();
}

bool CuePlayer::anchor(const pa_timing_info& timing) {
    if (!timing.playing || timing.write_index_corrupt || timing.read_index_corrupt) return false;
    // The run's sample 0 in the stream's own count, and the first the sink
    // has not read yet, which it plays sink_usec after the stamp.
    const std::int64_t base = timing.write_index / static_cast<std::int64_t>(kBytesPerSample) - written_;
    const std::int64_t next = timing.read_index / static_cast<std::int64_t>(kBytesPerSample) - base;
    if (next <= 0 || next > written_) return false;
    const std::int64_t heardFrom = MonotonicAt(timing.timestamp) +
                                   static_cast<std::int64_t>(timing.sink_usec) -
                                   next * 1'000'000 / kCueSampleRate;
    const std::int64_t later = heardFrom - runStartMicroseconds_;
    runStartMicroseconds_ = heardFrom;
    startDelayMicroseconds_ = heardFrom - uncorkedAtMicroseconds_;
    anchored_ = true;
    if (!sinkRewinds_) {
        // Whether the sink takes back what it has read when it is written
        // again: the same samples, written over from the present on, leave
        // nothing changed but the read index, which then steps back.
        const std::int64_t from = std::max<std::int64_t>(0, sampleAt(nowMicroseconds()) + kLeewaySamples);
        if (from < written_ && write(from, written_)) {
            probeReadIndex_ = timing.read_index;
            probeAnswers_ = kProbeAnswers;
            askTiming();
        }
    }
    // The run that set the delay keeps its cues where they are, each at its
    // distance from the first, which the sink has taken by now.
    if (runSetsDelay_ && *delayMicroseconds_ + later >= 0) {
        *delayMicroseconds_ += later;
        return true;
    }
    // The others put the cues the sink has not taken on their instants.
    const std::int64_t by = -later * kCueSampleRate / 1'000'000;
    if (by == 0) return true;
    const std::int64_t from = std::max<std::int64_t>(0, firstWritable());
    timeline_.moveFrom(from, by);
    if (from < written_) write(from, written_);
    return true;
}

void CuePlayer::endRun() {
    running_ = false;
    timeline_ = CueTimeline();
    forget(pulse_->stream_cork(stream_, 1, nullptr, nullptr));
    forget(pulse_->stream_flush(stream_, nullptr, nullptr));
}

bool CuePlayer::write(std::int64_t from, std::int64_t to) {
    scratch_.resize(static_cast<std::size_t>(to - from));
    timeline_.render(from, scratch_);
    // Relative to the stream's write index, which stands at the run's sample
    // written_: back over samples written before, or on from there.
    const auto offset =
        static_cast<std::int64_t>((from - written_) * static_cast<std::int64_t>(kBytesPerSample));
    if (pulse_->stream_write(stream_, scratch_.data(), scratch_.size() * kBytesPerSample, nullptr, offset,
                             PA_SEEK_RELATIVE) != 0)
        return false;
    written_ = std::max(written_, to);
    return true;
}

void CuePlayer::fillAhead() {
    const std::int64_t until = sampleAt(nowMicroseconds()) + SamplesIn(kBufferMs);
    if (written_ < until) write(written_, until);
}

void CuePlayer::onContextState() {
    switch (pulse_->context_get_state(context_)) {
        case PA_CONTEXT_READY: {
            stream_ = pulse_->stream_new(context_, ClientName().constData(), &kCueSpec, nullptr);
            if (!stream_) {
                broken_ = true;
                return;
            }
            pulse_->stream_set_state_callback(stream_, &CuePlayer::streamStateCallback, this);
            pulse_->stream_set_write_callback(stream_, &CuePlayer::writeCallback, this);
            pulse_->stream_set_underflow_callback(stream_, &CuePlayer::underflowCallback, this);
            pa_buffer_attr attr;
            attr.maxlength = attr.fragsize = static_cast<std::uint32_t>(-1);
            // The stream plays on through a gap in the samples, so every
            // sample keeps its instant.
            attr.prebuf = 0;
            attr.minreq =
                static_cast<std::uint32_t>(pulse_->usec_to_bytes(kRequestMs * PA_USEC_PER_MSEC, &kCueSpec));
            attr.tlength =
                static_cast<std::uint32_t>(pulse_->usec_to_bytes(kBufferMs * PA_USEC_PER_MSEC, &kCueSpec));
            const auto flags =
                static_cast<pa_stream_flags_t>(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY);
            if (pulse_->stream_connect_playback(stream_, nullptr, &attr, flags, nullptr, nullptr) < 0)
                broken_ = true;
            return;
        }
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            broken_ = true;
            ready_ = false;
            running_ = false;
            return;
        default: return;
    }
}

void CuePlayer::onStreamState() {
    switch (pulse_->stream_get_state(stream_)) {
        case PA_STREAM_READY:
            ready_ = true;
            askTiming();
            for (Waiting& w : waiting_) lay(std::move(w.samples), w.loop, w.atMicroseconds);
            waiting_.clear();
            return;
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED:
            broken_ = true;
            ready_ = false;
            running_ = false;
            return;
        default: return;
    }
}

void CuePlayer::onWritable() {
    if (!ready_ || !running_) return;
    const std::int64_t until = timeline_.soundsUntil();
    const std::int64_t present = sampleAt(nowMicroseconds());
    if (until != std::numeric_limits<std::int64_t>::max() && present > until + SamplesIn(kRunEndsAfterMs)) {
        endRun();
        return;
    }
    fillAhead();
}

void CuePlayer::contextStateCallback(pa_context*, void* self) {
    static_cast<CuePlayer*>(self)->onContextState();
}

void CuePlayer::streamStateCallback(pa_stream*, void* self) {
    static_cast<CuePlayer*>(self)->onStreamState();
}

void CuePlayer::writeCallback(pa_stream*, std::size_t, void* self) {
    static_cast<CuePlayer*>(self)->onWritable();
}

void CuePlayer::timingCallback(pa_stream* stream, int success, void* self) {
    static_cast<CuePlayer*>(self)->onTiming(success ? stream : nullptr);
}

void CuePlayer::onTiming(pa_stream* stream) {
    if (timingRequests_ > 0) --timingRequests_;
    // An answer asked for before the run began tells nothing of it.
    const bool earlier = timingRepliesBeforeRun_ > 0;
    if (earlier) --timingRepliesBeforeRun_;
    const pa_timing_info* timing = stream ? pulse_->stream_get_timing_info(stream) : nullptr;
    if (timing && !running_ && timing->configured_sink_usec > 0)
        sinkAheadSamples_ =
            static_cast<std::int64_t>(timing->configured_sink_usec) * kCueSampleRate / 1'000'000;
    // While the stream plays, what the sink has really taken: less than the
    // stream asked for when another client, or the sink itself, wants less.
    // The most of the run's answers, since it shrinks between the sink's
    // reads.
    if (timing && running_ && timing->playing) {
        const std::int64_t taken = static_cast<std::int64_t>(timing->sink_usec) * kCueSampleRate / 1'000'000;
        runSinkAheadSamples_ = std::max(runSinkAheadSamples_, taken);
        sinkAheadSamples_ = runSinkAheadSamples_;
    }
    // Until the sink has begun to read the run, ask again: at once for the
    // first answers (a sink begins well within them, and the run is placed
    // the sooner), then a little later each time (a suspended sink may not
    // begin for long).
    if (!earlier && running_ && !anchored_ && !(timing && anchor(*timing)) &&
        ++unanchoredAnswers_ <= kQuickTimingAsks) {
        askTiming();
    } else if (!earlier && running_ && !anchored_ && !timingRetry_) {
        pa_mainloop_api* api = pulse_->threaded_mainloop_get_api(loop_);
        timeval when{};
        gettimeofday(&when, nullptr);
        const long usec = when.tv_usec + kTimingRetryMs * 1000L;
        when.tv_sec += usec / 1'000'000;
        when.tv_usec = usec % 1'000'000;
        timingRetry_ = api->time_new(api, &when, &CuePlayer::timingRetryCallback, this);
    }
    if (!earlier && probeAnswers_ > 0 && timing && !timing->read_index_corrupt) {
        if (timing->read_index < probeReadIndex_) {
            sinkRewinds_ = true;
            probeAnswers_ = 0;
        } else if (--probeAnswers_ > 0) {
            // The sink may take the rewind after it has answered.
            askTiming();
        }
    }
}

void CuePlayer::timingRetryCallback(pa_mainloop_api* api, pa_time_event* event, const struct timeval*,
                                    void* self) {
    auto* player = static_cast<CuePlayer*>(self);
    api->time_free(event);
    player->timingRetry_ = nullptr;
    if (player->ready_ && player->running_ && !player->anchored_) player->askTiming();
}

void CuePlayer::underflowCallback(pa_stream*, void* self) {
    auto* player = static_cast<CuePlayer*>(self);
    if (player->running_) player->underruns_.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace vendaro

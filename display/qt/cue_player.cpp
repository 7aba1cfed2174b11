#include "display/qt/cue_player.h"

#include <pulse/pulseaudio.h>

#include <QByteArray>
#include <QCoreApplication>

namespace vendaro {

namespace {

constexpr std::size_t kBytesPerSample = kCueBitsPerSample / 8;
const pa_sample_spec kCueSpec{PA_SAMPLE_S16LE, kCueSampleRate, kCueChannels};

// Holds libpulse's lock, under which its thread runs every callback.
class LoopLock {
  public:
    explicit LoopLock(pa_threaded_mainloop* loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
    ~LoopLock() { pa_threaded_mainloop_unlock(loop_); }
    LoopLock(const LoopLock&) = delete;
    LoopLock& operator=(const LoopLock&) = delete;

  private:
    pa_threaded_mainloop* loop_;
};

// Requests whose outcome nobody waits for.
void Forget(pa_operation* op) {
    if (op) pa_operation_unref(op);
}

QByteArray ClientName() {
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QByteArrayLiteral("Vendaro") : name.toUtf8();
}

}  // namespace

CuePlayer::CuePlayer(QObject* parent) : QObject(parent) {}

CuePlayer::~CuePlayer() { closeOutput(); }

void CuePlayer::prepare() { openOutput(); }

bool CuePlayer::openOutput() {
    if (loop_) {
        bool broken = false;
        {
            LoopLock lock(loop_);
            broken = broken_;
        }
        if (!broken) return true;
        if (lastOpenAttempt_.elapsed() < kRetryMs) return false;
        closeOutput();
    }
    if (lastOpenAttempt_.isValid() && lastOpenAttempt_.elapsed() < kRetryMs) return false;
    lastOpenAttempt_.start();
    loop_ = pa_threaded_mainloop_new();
    if (!loop_) return false;
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), ClientName().constData());
    if (!context_) {
        closeOutput();
        return false;
    }
    pa_context_set_state_callback(context_, &CuePlayer::contextStateCallback, this);
    // Without a server the connection fails at once; the stream is opened from
    // libpulse's thread once the server has answered, so nothing here waits.
    // A desktop starts its own sound server: the program never spawns one.
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
        pa_threaded_mainloop_start(loop_) < 0) {
        closeOutput();
        return false;
    }
    return true;
}

void CuePlayer::closeOutput() {
    if (!loop_) return;
    // With libpulse's thread ended, nothing else touches the state.
    pa_threaded_mainloop_stop(loop_);
    cancelDrain();
    if (stream_) {
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_set_write_callback(stream_, nullptr, nullptr);
        pa_stream_set_underflow_callback(stream_, nullptr, nullptr);
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
        stream_ = nullptr;
    }
    if (context_) {
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        context_ = nullptr;
    }
    pa_threaded_mainloop_free(loop_);
    loop_ = nullptr;
    feed_ = CueFeed();
    ready_ = false;
    broken_ = false;
    corked_ = true;
}

std::shared_ptr<const CueSamples> CuePlayer::cue(const std::string& path) {
    const auto known = cues_.find(path);
    if (known != cues_.end()) return known->second;
    std::shared_ptr<const CueSamples> samples;
    if (auto read = ReadCueWav(path)) samples = std::make_shared<const CueSamples>(std::move(*read));
    cues_.emplace(path, samples);
    return samples;
}

void CuePlayer::play(const std::string& path, bool loop) {
    std::shared_ptr<const CueSamples> samples = cue(path);
    if (!openOutput()) return;
    LoopLock lock(loop_);
    feed_ = CueFeed(std::move(samples), loop);
    // A cue asked for while the stream is still being opened starts once it is.
    if (ready_) startCue();
}

void CuePlayer::stop() {
    if (!loop_) return;
    LoopLock lock(loop_);
    feed_ = CueFeed();
    if (!ready_) return;
    cancelDrain();
    if (!corked_) Forget(pa_stream_cork(stream_, 1, nullptr, nullptr));
    corked_ = true;
    Forget(pa_stream_flush(stream_, nullptr, nullptr));
}

void CuePlayer::startCue() {
    // The cue in progress ends here, even when the new one has nothing to play.
    cancelDrain();
    Forget(pa_stream_flush(stream_, nullptr, nullptr));
    if (feed_.finished()) {
        if (!corked_) Forget(pa_stream_cork(stream_, 1, nullptr, nullptr));
        corked_ = true;
        return;
    }
    // The server asks for what the flush emptied only after a round trip; the
    // whole buffer goes at once instead, so the cue starts without waiting.
    pourFeed(bufferBytes_);
    if (corked_) Forget(pa_stream_cork(stream_, 0, nullptr, nullptr));
    corked_ = false;
    // A cue shorter than the buffer would wait for the buffer to fill.
    Forget(pa_stream_trigger(stream_, nullptr, nullptr));
}

void CuePlayer::pourFeed(std::size_t bytes) {
    if (feed_.finished()) return;
    feed_.pour(bytes / kBytesPerSample, [this](std::span<const std::int16_t> s) -> std::size_t {
        return pa_stream_write(stream_, s.data(), s.size_bytes(), nullptr, 0, PA_SEEK_RELATIVE) == 0
                   ? s.size()
                   : 0;
    });
    // Once a one-shot is handed over whole, its end corks the stream, so an
    // idle program keeps neither the server nor the sink busy.
    if (feed_.finished() && !drain_) drain_ = pa_stream_drain(stream_, &CuePlayer::drainCallback, this);
}

void CuePlayer::cancelDrain() {
    if (!drain_) return;
    pa_operation_cancel(drain_);
    pa_operation_unref(drain_);
    drain_ = nullptr;
}

void CuePlayer::onContextState() {
    switch (pa_context_get_state(context_)) {
        case PA_CONTEXT_READY: {
            stream_ = pa_stream_new(context_, ClientName().constData(), &kCueSpec, nullptr);
            if (!stream_) {
                broken_ = true;
                return;
            }
            pa_stream_set_state_callback(stream_, &CuePlayer::streamStateCallback, this);
            pa_stream_set_write_callback(stream_, &CuePlayer::writeCallback, this);
            pa_stream_set_underflow_callback(stream_, &CuePlayer::underflowCallback, this);
            pa_buffer_attr attr;
            attr.maxlength = attr.prebuf = attr.fragsize = static_cast<std::uint32_t>(-1);
            attr.minreq =
                static_cast<std::uint32_t>(pa_usec_to_bytes(kRequestMs * PA_USEC_PER_MSEC, &kCueSpec));
            attr.tlength =
                static_cast<std::uint32_t>(pa_usec_to_bytes(kBufferMs * PA_USEC_PER_MSEC, &kCueSpec));
            const auto flags =
                static_cast<pa_stream_flags_t>(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY);
            if (pa_stream_connect_playback(stream_, nullptr, &attr, flags, nullptr, nullptr) < 0)
                broken_ = true;
            return;
        }
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            broken_ = true;
            ready_ = false;
            return;
        default: return;
    }
}

void CuePlayer::onStreamState() {
    switch (pa_stream_get_state(stream_)) {
        case PA_STREAM_READY: {
            const pa_buffer_attr* granted = pa_stream_get_buffer_attr(stream_);
            bufferBytes_ =
                granted ? granted->tlength : pa_usec_to_bytes(kBufferMs * PA_USEC_PER_MSEC, &kCueSpec);
            ready_ = true;
            if (!feed_.finished()) startCue();
            return;
        }
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED:
            broken_ = true;
            ready_ = false;
            return;
        default: return;
    }
}

void CuePlayer::onWritable() {
    if (ready_ && !corked_) pourFeed(pa_stream_writable_size(stream_));
}

void CuePlayer::onDrained() {
    // A drain cancelled by a later cue or a stop never calls back.
    if (!drain_) return;
    pa_operation_unref(drain_);
    drain_ = nullptr;
    if (!ready_ || !feed_.finished() || corked_) return;
    Forget(pa_stream_cork(stream_, 1, nullptr, nullptr));
    corked_ = true;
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

void CuePlayer::underflowCallback(pa_stream*, void* self) {
    auto* player = static_cast<CuePlayer*>(self);
    if (!player->feed_.finished()) player->underruns_.fetch_add(1, std::memory_order_relaxed);
}

void CuePlayer::drainCallback(pa_stream*, int, void* self) { static_cast<CuePlayer*>(self)->onDrained(); }

}  // namespace vendaro

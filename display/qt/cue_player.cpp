#include "display/qt/cue_player.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

namespace vendaro {

namespace {

constexpr qsizetype kBytesPerSample = kCueBitsPerSample / 8;
constexpr qsizetype kBufferBytes = kCueSampleRate * CuePlayer::kBufferMs / 1000 * kBytesPerSample;

QAudioFormat CueFormat() {
    QAudioFormat f;
    f.setSampleRate(kCueSampleRate);
    f.setChannelCount(kCueChannels);
    f.setSampleFormat(QAudioFormat::Int16);
    return f;
}

}  // namespace

CuePlayer::CuePlayer(QObject* parent) : QObject(parent) {
    topUpTimer_.setTimerType(Qt::PreciseTimer);
    topUpTimer_.setInterval(kTopUpMs);
    connect(&topUpTimer_, &QTimer::timeout, this, &CuePlayer::topUp);
}

CuePlayer::~CuePlayer() { stop(); }

void CuePlayer::prepare() { openOutput(); }

bool CuePlayer::openOutput() {
    if (sink_) return true;
    if (lastOpenAttempt_.isValid() && lastOpenAttempt_.elapsed() < kRetryMs) return false;
    lastOpenAttempt_.start();
    // Without a sound server there is no output at all.
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return false;
    sink_ = std::make_unique<QAudioSink>(device, CueFormat());
    connect(sink_.get(), &QAudioSink::stateChanged, this, &CuePlayer::closeStreamWhenPlayedOut);
    return true;
}

void CuePlayer::closeOutput() {
    out_ = nullptr;
    sink_.reset();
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
    topUpTimer_.stop();
    feed_ = CueFeed(cue(path), loop);
    if (!openOutput()) return;
    // The new cue cuts the one in progress, even when it has nothing to play.
    sink_->stop();
    out_ = nullptr;
    if (feed_.finished()) return;
    // The sink reports the size granted last time; ask for the full size again.
    sink_->setBufferSize(kBufferBytes);
    out_ = sink_->start();
    if (!out_) {
        // The sound server is gone: reach for it again at a later cue.
        closeOutput();
        lastOpenAttempt_.start();
        return;
    }
    topUp();
}

void CuePlayer::stop() {
    topUpTimer_.stop();
    feed_ = CueFeed();
    if (sink_) sink_->stop();
    out_ = nullptr;
}

void CuePlayer::closeStreamWhenPlayedOut() {
    // The news may come late, from the sound server's thread: look at the sink
    // as it is now. An open stream keeps the sink and the server busy between
    // cues, so a one-shot that has played out closes it.
    if (out_ && !feed_.finished() && sink_->state() == QAudio::IdleState &&
        sink_->error() == QAudio::UnderrunError)
        ++underruns_;
    if (out_ && feed_.finished() && sink_->state() == QAudio::IdleState) {
        sink_->stop();
        out_ = nullptr;
    }
}

void CuePlayer::topUp() {
    if (out_) {
        const auto room = static_cast<std::size_t>(sink_->bytesFree() / kBytesPerSample);
        feed_.pour(room, [this](std::span<const std::int16_t> s) -> std::size_t {
            // The sink takes whole samples only: the sound server writes frames.
            const qint64 written =
                out_->write(reinterpret_cast<const char*>(s.data()), static_cast<qint64>(s.size_bytes()));
            return written > 0 ? static_cast<std::size_t>(written / kBytesPerSample) : 0;
        });
    }
    // Between cues nothing is written and nothing wakes up.
    if (!out_ || feed_.finished())
        topUpTimer_.stop();
    else if (!topUpTimer_.isActive())
        topUpTimer_.start();
}

}  // namespace vendaro

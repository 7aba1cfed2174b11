#pragma once
// Plays the sound cues through one audio output in push mode: a cue reaches
// the sound server within a few milliseconds, the looped exhale repeats without
// a seam, and a new cue cuts the one in progress. Which cue plays when is the
// display's decision.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <memory>
#include <string>
#include <unordered_map>

#include "display/wav_file.h"

class QAudioSink;
class QIODevice;

namespace vendaro {

class CuePlayer : public QObject {
    Q_OBJECT
  public:
    explicit CuePlayer(QObject* parent = nullptr);
    ~CuePlayer() override;

    // Opens the audio output ahead of the first cue; call it once the first
    // window is on screen, since reaching the sound server can take a while.
    void prepare();
    // Plays the cue in the WAV file at `path`, replacing any cue in progress. A
    // file that cannot be read or is not in the cue format plays nothing.
    void play(const std::string& path, bool loop);
    // Silences at once, a looping cue included.
    void stop();
    // How often the output ran dry while a cue had more to play.
    int underruns() const { return underruns_; }

    // Asked of the sound server per cue. PulseAudio grants about three quarters
    // of it; the top-up keeps the granted part filled. A new cue flushes what
    // is buffered, so the size costs no delay, and a large buffer topped up
    // seldom keeps the looped exhale from running dry while waking the program
    // less often: with 40 ms asked and a top-up every 5 ms, a server that takes
    // its audio in large blocks ran the loop dry now and then.
    static constexpr int kBufferMs = 160;
    static constexpr int kTopUpMs = 40;
    // A missing sound server is asked for again at most this often.
    static constexpr int kRetryMs = 1000;

  private:
    bool openOutput();
    void closeOutput();
    void topUp();
    void closeStreamWhenPlayedOut();
    std::shared_ptr<const CueSamples> cue(const std::string& path);

    // Each file is read once; a null entry marks one that cannot be played.
    std::unordered_map<std::string, std::shared_ptr<const CueSamples>> cues_;
    std::unique_ptr<QAudioSink> sink_;
    QIODevice* out_ = nullptr;  // owned by sink_, valid from start() to stop()
    QTimer topUpTimer_;
    CueFeed feed_;
    QElapsedTimer lastOpenAttempt_;
    int underruns_ = 0;
};

}  // namespace vendaro

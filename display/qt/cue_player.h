#pragma once
// Plays the sound cues through one PulseAudio stream: a cue reaches the sound
// server within a few milliseconds, the looped exhale repeats without a seam,
// and a new cue cuts the one in progress. Which cue plays when is the
// display's decision.
//
// The stream is opened once, ahead of the first cue, and kept open, corked
// between cues; libpulse's own thread keeps it filled, so the GUI thread only
// hands over the start of each cue. PipeWire's PulseAudio server serves it as
// well. Without a sound server nothing plays and nothing complains.

#include <QElapsedTimer>
#include <QObject>
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include "display/wav_file.h"

struct pa_threaded_mainloop;
struct pa_context;
struct pa_stream;
struct pa_operation;

namespace vendaro {

class CuePlayer : public QObject {
    Q_OBJECT
  public:
    explicit CuePlayer(QObject* parent = nullptr);
    ~CuePlayer() override;

    // Reaches for the sound server and opens the stream ahead of the first cue,
    // without waiting for either; call it once the first window is on screen.
    void prepare();
    // Plays the cue in the WAV file at `path`, replacing any cue in progress. A
    // file that cannot be read or is not in the cue format plays nothing.
    void play(const std::string& path, bool loop);
    // Silences at once, a looping cue included.
    void stop();
    // How often the output ran dry while a cue had more to play.
    int underruns() const { return underruns_.load(std::memory_order_relaxed); }

    // Asked of the sound server for the stream: the buffer, and how much of it
    // must have played before the server asks for more. A new cue flushes
    // what is buffered, so the size costs no delay. With the buffer asked to
    // adjust the latency, the server gives the sink about half of what the
    // buffer holds beyond two requests (here 50 ms, which the flush cannot
    // take back); the rest keeps the looped exhale from running dry on a busy
    // machine, and a large request wakes libpulse's thread only about twice
    // a second.
    static constexpr int kBufferMs = 1000;
    static constexpr int kRequestMs = 450;
    // A missing sound server is asked for again at most this often.
    static constexpr int kRetryMs = 1000;

  private:
    bool openOutput();
    void closeOutput();
    std::shared_ptr<const CueSamples> cue(const std::string& path);

    // In libpulse's thread, or with its lock held.
    void startCue();
    void pourFeed(std::size_t bytes);
    void cancelDrain();
    void onContextState();
    void onStreamState();
    void onWritable();
    void onDrained();

    static void contextStateCallback(pa_context* context, void* self);
    static void streamStateCallback(pa_stream* stream, void* self);
    static void writeCallback(pa_stream* stream, std::size_t bytes, void* self);
    static void underflowCallback(pa_stream* stream, void* self);
    static void drainCallback(pa_stream* stream, int success, void* self);

    // Each file is read once; a null entry marks one that cannot be played.
    // The GUI thread's alone.
    std::unordered_map<std::string, std::shared_ptr<const CueSamples>> cues_;
    QElapsedTimer lastOpenAttempt_;

    // Set up and torn down by the GUI thread while libpulse's thread is not
    // running; the rest of the state below is guarded by the loop's lock.
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;

    CueFeed feed_;
    bool ready_ = false;   // the stream can take samples
    bool broken_ = false;  // the server refused or went away: connect afresh
    bool corked_ = true;
    std::size_t bufferBytes_ = 0;     // the stream's buffer as granted
    pa_operation* drain_ = nullptr;   // a one-shot's end, waited for to cork
    std::atomic<int> underruns_ = 0;  // counted in libpulse's thread
};

}  // namespace vendaro

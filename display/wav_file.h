#pragma once
// Sound cues in memory: reading a cue file, and the order in which its samples
// go to an audio output, once or looped. Talking to the audio device is left
// to the platform layer; deciding when a cue plays is the display's job.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vendaro {

// The one format of every cue: plain 16-bit PCM, mono, 22050 Hz.
inline constexpr int kCueSampleRate = 22050;
inline constexpr int kCueChannels = 1;
inline constexpr int kCueBitsPerSample = 16;

using CueSamples = std::vector<std::int16_t>;

// The samples of a WAV file of the cue format, given its bytes; nullopt for
// anything else (another format, a damaged header, no data chunk).
std::optional<CueSamples> ParseCueWav(std::string_view bytes);
// The same for a file; nullopt also for a file that cannot be read.
std::optional<CueSamples> ReadCueWav(const std::string& path);

// The cues of one stretch of output laid out on its samples, counted from the
// stretch's first: each cue plays from its sample until it ends or the next
// cue begins; a looping cue runs on from its last sample to its first, so the
// loop repeats sample-exactly until then. Between cues, silence.
class CueTimeline {
  public:
    // Lays the cue out from sample `start` on. A cue that cannot be played
    // (null or empty) is silence from there; a cue laid out at the same
    // sample as an earlier one replaces it.
    void add(std::shared_ptr<const CueSamples> samples, bool loop, std::int64_t start);
    // The samples from `from` on, as many as `out` holds.
    void render(std::int64_t from, std::span<std::int16_t> out) const;
    // The sample after the last that sounds; INT64_MAX while a loop is last.
    std::int64_t soundsUntil() const;
    // Forgets the cues that no longer sound from sample `from` on.
    void forgetBefore(std::int64_t from);
    // Forgets the cues laid out from sample `from` on; returns the sample the
    // first of them began at, INT64_MAX when there was none.
    std::int64_t forgetFrom(std::int64_t from);
    // Moves the cues laid out from sample `from` on by `by` samples, none of
    // them before `from`.
    void moveFrom(std::int64_t from, std::int64_t by);
    bool empty() const { return cues_.empty(); }

  private:
    struct Placed {
        std::shared_ptr<const CueSamples> samples;
        bool loop = false;
        std::int64_t start = 0;
    };
    std::vector<Placed> cues_;  // in the order of their starts
};

}  // namespace vendaro

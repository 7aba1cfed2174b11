#pragma once
// Sound cues in memory: reading a cue file, and the order in which its samples
// go to an audio output, once or looped. Talking to the audio device is left
// to the platform layer; deciding when a cue plays is the display's job.

#include <cstddef>
#include <cstdint>
#include <functional>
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

// The position in one cue: which samples go to the output next. A looping cue
// runs on from its last sample to its first, so the loop repeats sample-exactly;
// a one-shot cue is finished once its last sample is handed over.
class CueFeed {
  public:
    // Takes the samples offered and returns how many it took, from the front.
    using Take = std::function<std::size_t(std::span<const std::int16_t>)>;

    // Silent: finished from the start.
    CueFeed() = default;
    CueFeed(std::shared_ptr<const CueSamples> samples, bool loop);

    // Offers the samples that come next, at most `room` of them, to `take`
    // until it takes less than offered; returns how many it took.
    std::size_t pour(std::size_t room, const Take& take);
    bool finished() const;

  private:
    std::shared_ptr<const CueSamples> samples_;
    std::size_t pos_ = 0;
    bool loop_ = false;
};

}  // namespace vendaro

/*
 * Decodes cue files into 16-bit samples and lays such samples out on a timeline that is rendered
 * piece by piece. ReadCueWav loads a whole file for ParseCueWav, which walks its chunks and
 * accepts a single format. CueTimeline keeps its cues sorted by start; add and moveFrom preserve
 * that order, and rendering and forgetting rely on it.
 */
#include "display/wav_file.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace vendaro {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::size_t kChunkHeader = 8;
constexpr std::size_t kFmtSize = 16;

// Builds the value from the highest byte down: the bytes 0x22 0x56 give 0x5622, which is 22050.
// The caller makes sure that `n` bytes, at most 4, lie from `at` on.
std::uint32_t ReadLe(std::string_view b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

bool IsCueFormat(std::string_view fmt) {
    if (fmt.size() < kFmtSize) return false;
    const auto field = [&](std::size_t at, int n) { return ReadLe(fmt, at, n); };
    // One mono 16-bit sample takes 2 bytes, so the byte rate must read 44100; content past the
    // first 16 bytes is ignored.
    constexpr std::uint32_t kBytesPerFrame = kCueChannels * kCueBitsPerSample / 8;
    return field(0, 2) == kFormatPcm && field(2, 2) == kCueChannels && field(4, 4) == kCueSampleRate &&
           field(8, 4) == kCueSampleRate * kBytesPerFrame && field(12, 2) == kBytesPerFrame &&
           field(14, 2) == kCueBitsPerSample;
}

}  // namespace

std::optional<CueSamples> ParseCueWav(std::string_view b) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return std::nullopt;
    bool formatSeen = false;
    std::size_t at = 12;
    while (at + kChunkHeader <= b.size()) {
        const std::string_view id = b.substr(at, 4);
        const std::size_t len = ReadLe(b, at + 4, 4);
        const std::size_t body = at + kChunkHeader;
        // A data chunk cut short by the end of the file keeps what is there.
        const std::string_view content = b.substr(body, std::min(len, b.size() - body));
        if (id == "fmt ") {
            if (!IsCueFormat(content)) return std::nullopt;
            formatSeen = true;
        } else if (id == "data") {
            if (!formatSeen) return std::nullopt;
            // An odd last byte is dropped: 5 bytes give 2 samples.
            CueSamples samples(content.size() / 2);
            for (std::size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<std::int16_t>(ReadLe(content, 2 * i, 2));
            return samples;
        }
        // Chunks are padded to an even length.
        if (len > b.size() - body) break;
        // A 5-byte chunk at 12 has its body at 20 and the next header at 26. The check above ends
        // the walk at a chunk longer than the bytes left.
        at = body + len + (len & 1);
    }
    return std::nullopt;
}

std::optional<CueSamples> ReadCueWav(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return std::nullopt;
    std::ifstream f(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // read() reports a read error in the stream state instead of throwing.
    if (!f.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    return ParseCueWav(bytes);
}

void CueTimeline::add(std::shared_ptr<const CueSamples> samples, bool loop, std::int64_t start) {
    auto at = std::upper_bound(cues_.begin(), cues_.end(), start,
                               [](std::int64_t s, const Placed& p) { return s < p.start; });
    // The search lands after any cue with the same start, so the one to replace sits just before.
    if (at != cues_.begin() && std::prev(at)->start == start) at = cues_.erase(std::prev(at));
    cues_.insert(at, Placed{std::move(samples), loop, start});
}

void CueTimeline::render(std::int64_t from, std::span<std::int16_t> out) const {
    std::fill(out.begin(), out.end(), std::int16_t{0});
    const std::int64_t to = from + static_cast<std::int64_t>(out.size());
    for (std::size_t i = 0; i < cues_.size(); ++i) {
        const Placed& cue = cues_[i];
        if (!cue.samples || cue.samples->empty()) continue;
        const auto length = static_cast<std::int64_t>(cue.samples->size());
        // The next cue cuts this one even when it is silent; of two with equal starts the earlier
        // gets an empty span.
        std::int64_t end = i + 1 < cues_.size() ? cues_[i + 1].start : to;
        if (!cue.loop) end = std::min(end, cue.start + length);
        end = std::min(end, to);
        // The position counts from the cue's start, so a loop stays in phase across calls: 3
        // samples begun at 10 go on at 14 with index 1.
        for (std::int64_t p = std::max(from, cue.start); p < end; ++p)
            out[static_cast<std::size_t>(p - from)] =
                (*cue.samples)[static_cast<std::size_t>((p - cue.start) % length)];
    }
}

std::int64_t CueTimeline::soundsUntil() const {
    if (cues_.empty()) return 0;
    const Placed& last = cues_.back();
    if (!last.samples || last.samples->empty()) return last.start;
    if (last.loop) return INT64_MAX;
    return last.start + static_cast<std::int64_t>(last.samples->size());
}

void CueTimeline::forgetBefore(std::int64_t from) {
    // A cue followed by one that has begun by `from` is over.
    std::size_t over = 0;
    while (over + 1 < cues_.size() && cues_[over + 1].start <= from) ++over;
    // With starts 0, 100 and 200 and `from` 100, only the first goes; the cue begun last stays, as
    // it may still sound.
    cues_.erase(cues_.begin(), cues_.begin() + static_cast<std::ptrdiff_t>(over));
}

std::int64_t CueTimeline::forgetFrom(std::int64_t from) {
    const auto first =
        std::find_if(cues_.begin(), cues_.end(), [from](const Placed& p) { return p.start >= from; });
    const std::int64_t start = first == cues_.end() ? INT64_MAX : first->start;
    cues_.erase(first, cues_.end());
    return start;
}

void CueTimeline::moveFrom(std::int64_t from, std::int64_t by) {
    // One shift and one floor for all keep the starts in order, though several cues may land on
    // `from` together.
    for (Placed& p : cues_)
        if (p.start >= from) p.start = std::max(from, p.start + by);
}

}  // namespace vendaro

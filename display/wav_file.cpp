#include "display/wav_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace vendaro {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::size_t kChunkHeader = 8;
constexpr std::size_t kFmtSize = 16;

std::uint32_t ReadLe(std::string_view b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

bool IsCueFormat(std::string_view fmt) {
    if (fmt.size() < kFmtSize) return false;
    const auto field = [&](std::size_t at, int n) { return ReadLe(fmt, at, n); };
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
            CueSamples samples(content.size() / 2);
            for (std::size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<std::int16_t>(ReadLe(content, 2 * i, 2));
            return samples;
        }
        // Chunks are padded to an even length.
        if (len > b.size() - body) break;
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

CueFeed::CueFeed(std::shared_ptr<const CueSamples> samples, bool loop)
    : samples_(std::move(samples)), loop_(loop) {}

bool CueFeed::finished() const {
    return !samples_ || samples_->empty() || (!loop_ && pos_ == samples_->size());
}

std::size_t CueFeed::pour(std::size_t room, const Take& take) {
    std::size_t given = 0;
    while (given < room && !finished()) {
        if (pos_ == samples_->size()) pos_ = 0;  // only a looping cue gets here
        const std::size_t offered = std::min(room - given, samples_->size() - pos_);
        const std::size_t taken = std::min(take({samples_->data() + pos_, offered}), offered);
        pos_ += taken;
        given += taken;
        if (taken < offered) break;
    }
    return given;
}

}  // namespace vendaro

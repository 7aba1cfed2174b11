// The cue files beside the program: plain 16-bit PCM mono WAV that Qt 6.4
// plays, and every one-shot cue ending in silence so its end is not cut off.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Reads n bytes as a little-endian number, starting from the last byte: 22 56 (hex) gives 0x5622 =
// 22050. The result holds up to 4 bytes, and the caller must make sure that at + n lies within the
// string.
std::uint32_t le(const std::string& b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

TEST(SoundFiles, PlainPcmMonoWithSilentTails) {
    for (const char* name : {"inh", "exh", "psh", "pre", "1", "2", "3", "4", "5"}) {
        SCOPED_TRACE(name);
        std::ifstream f(std::string(VENDARO_SOUNDS_DIR) + "/" + name + ".wav", std::ios::binary);
        ASSERT_TRUE(f) << "missing";
        const std::string b{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
        // Also guards the reads at fixed offsets below, the furthest of which ends at byte 35.
        ASSERT_GT(b.size(), 44u);
        EXPECT_EQ(b.substr(0, 4), "RIFF");
        EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(le(b, 20, 2), 1u) << "format tag: plain PCM";
        EXPECT_EQ(le(b, 22, 2), 1u) << "mono";
        EXPECT_EQ(le(b, 34, 2), 16u) << "16-bit";
        const std::uint32_t rate = le(b, 24, 4);
        // Find the data chunk.
        std::size_t at = 12;
        std::size_t dataAt = 0, dataLen = 0;
        // The 8 bytes are a chunk's id and length; without this bound le() could read past the end
        // of the file.
        while (at + 8 <= b.size()) {
            const std::uint32_t len = le(b, at + 4, 4);
            if (b.compare(at, 4, "data") == 0) {
                dataAt = at + 8;
                dataLen = len;
                break;
            }
            // Chunks start at even offsets, so an odd length is followed by a pad byte it does not
            // count: length 3 moves on by 8 + 3 + 1 = 12.
            at += 8 + len + (len & 1);
        }
        // 0 can stand for "not found" because the search starts at 12, so data found begins at 20
        // or later.
        ASSERT_NE(dataAt, 0u);
        ASSERT_LE(dataAt + dataLen, b.size());
        EXPECT_LT(b.size(), 200'000u) << "small";
        const std::size_t samples = dataLen / 2;
        if (std::strcmp(name, "exh") == 0) continue;  // it loops: no silent tail
        const std::size_t tail = rate / 4;            // 250 ms
        // The sizes are unsigned: with fewer samples than the tail, samples - tail would wrap to a
        // huge index.
        ASSERT_GT(samples, tail);
        bool silent = true;
        for (std::size_t i = samples - tail; i < samples; ++i)
            silent = silent && le(b, dataAt + 2 * i, 2) == 0;
        EXPECT_TRUE(silent) << "the last 250 ms must be silence";
    }
}

}  // namespace

// Cue files read into memory, and the order in which a cue's samples reach the
// audio output: a loop that wraps without a lost or doubled sample, a one-shot
// that ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "display/wav_file.h"
#include "test_dir.h"

namespace vendaro {
namespace {

std::string Le(std::uint32_t v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

std::string Chunk(const std::string& id, const std::string& body) {
    std::string c = id + Le(static_cast<std::uint32_t>(body.size()), 4) + body;
    if (body.size() % 2) c += '\0';
    return c;
}

struct Fmt {
    std::uint32_t tag = 1, channels = 1, rate = 22050, bits = 16;
    std::string bytes() const {
        const std::uint32_t align = channels * bits / 8;
        return Le(tag, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * align, 4) + Le(align, 2) + Le(bits, 2);
    }
};

std::string Samples(const std::vector<std::int16_t>& s) {
    std::string b;
    for (std::int16_t v : s) b += Le(static_cast<std::uint16_t>(v), 2);
    return b;
}

std::string Riff(const std::string& chunks) {
    return "RIFF" + Le(static_cast<std::uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

const std::vector<std::int16_t> kSome{0, 1, -1, 32767, -32768, 1234};

TEST(CueWav, ReadsTheSamplesOfTheCueFormat) {
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::int16_t> samples;
    };
    const std::string data = Chunk("data", Samples(kSome));
    const Case cases[] = {
        {"plain", Riff(Chunk("fmt ", Fmt{}.bytes()) + data), kSome},
        {"an odd chunk before the data, padded",
         Riff(Chunk("fmt ", Fmt{}.bytes()) + Chunk("LIST", "abc") + data), kSome},
        {"a longer format chunk", Riff(Chunk("fmt ", Fmt{}.bytes() + Le(0, 2)) + data), kSome},
        {"data cut short by the end of the file, half a sample dropped",
         Riff(Chunk("fmt ", Fmt{}.bytes()))
             .append("data")
             .append(Le(100, 4))
             .append(Samples({7, 8}))
             .append("\x01"),
         {7, 8}},
        {"no samples", Riff(Chunk("fmt ", Fmt{}.bytes()) + Chunk("data", "")), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto s = ParseCueWav(c.file);
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(*s, c.samples);
    }
}

TEST(CueWav, RefusesEverythingElse) {
    const std::string data = Chunk("data", Samples(kSome));
    const auto withFmt = [&](Fmt f) { return Riff(Chunk("fmt ", f.bytes()) + data); };
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"empty", ""},
        {"not RIFF", "RIFX" + withFmt({}).substr(4)},
        {"not WAVE", withFmt({}).replace(8, 4, "AVI ")},
        {"floating point", withFmt({.tag = 3, .bits = 32})},
        {"stereo", withFmt({.channels = 2})},
        {"44100 Hz", withFmt({.rate = 44100})},
        {"8-bit", withFmt({.bits = 8})},
        {"short format chunk", Riff(Chunk("fmt ", Fmt{}.bytes().substr(0, 14)) + data)},
        {"data before the format", Riff(data + Chunk("fmt ", Fmt{}.bytes()))},
        {"no format chunk", Riff(data)},
        {"no data chunk", Riff(Chunk("fmt ", Fmt{}.bytes()))},
        {"a chunk running past the end",
         Riff(Chunk("fmt ", Fmt{}.bytes())).append("LIST").append(Le(1000, 4))},
    };
    for (const auto& c : cases) EXPECT_FALSE(ParseCueWav(c.file).has_value()) << c.what;
}

TEST(CueWav, EveryCueBesideTheProgramIsRead) {
    for (const char* name : {"inh", "exh", "psh", "pre", "1", "2", "3", "4", "5"}) {
        const auto s = ReadCueWav(std::string(VENDARO_SOUNDS_DIR) + "/" + name + ".wav");
        ASSERT_TRUE(s.has_value()) << name;
        EXPECT_GT(s->size(), static_cast<std::size_t>(kCueSampleRate / 10)) << name;
    }
    // The exhale loops once every 2 s.
    EXPECT_EQ(ReadCueWav(std::string(VENDARO_SOUNDS_DIR) + "/exh.wav")->size(), 2u * kCueSampleRate);
}

TEST(CueWav, MissingOrUnreadableFileGivesNothing) {
    test::TempDir dir;
    EXPECT_FALSE(ReadCueWav(dir.dir() + "none.wav").has_value());
    EXPECT_FALSE(ReadCueWav(dir.path.string()).has_value());  // a folder
}

// Pours a cue into an output that takes at most `perCall` samples at a time,
// `room` at most per round, until `total` samples have gone out or it ends.
std::vector<std::int16_t> Play(CueFeed& feed, std::size_t room, std::size_t perCall, std::size_t total) {
    std::vector<std::int16_t> out;
    const CueFeed::Take take = [&](std::span<const std::int16_t> s) {
        const std::size_t n = std::min(s.size(), perCall);
        out.insert(out.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
        return n;
    };
    while (out.size() < total && !feed.finished()) {
        const std::size_t before = out.size();
        const std::size_t poured = feed.pour(std::min(room, total - out.size()), take);
        EXPECT_EQ(poured, out.size() - before);
        EXPECT_LE(out.size() - before, room);
    }
    return out;
}

std::shared_ptr<const CueSamples> Ramp(std::size_t n) {
    auto s = std::make_shared<CueSamples>(n);
    std::iota(s->begin(), s->end(), std::int16_t{1});
    return s;
}

struct Rounds {
    std::size_t room, perCall;
};
// Rounds smaller and larger than the cue, and outputs that take less than offered.
const Rounds kRounds[] = {{1, 1}, {7, 7}, {99, 99}, {100, 100}, {101, 101}, {250, 250}, {64, 5}, {333, 40}};

TEST(CueFeed, LoopRepeatsSampleExactly) {
    const auto cue = Ramp(100);
    for (const Rounds& r : kRounds) {
        SCOPED_TRACE(testing::Message() << "room " << r.room << ", per call " << r.perCall);
        CueFeed feed(cue, true);
        const std::vector<std::int16_t> out = Play(feed, r.room, r.perCall, 1050);
        ASSERT_EQ(out.size(), 1050u);
        for (std::size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], (*cue)[i % 100]) << "at " << i;
        EXPECT_FALSE(feed.finished());
    }
}

TEST(CueFeed, OneShotEndsAfterItsLastSample) {
    const auto cue = Ramp(100);
    for (const Rounds& r : kRounds) {
        SCOPED_TRACE(testing::Message() << "room " << r.room << ", per call " << r.perCall);
        CueFeed feed(cue, false);
        EXPECT_EQ(Play(feed, r.room, r.perCall, 1000), *cue);
        EXPECT_TRUE(feed.finished());
        EXPECT_EQ(feed.pour(10,
                            [](auto) -> std::size_t {
                                ADD_FAILURE() << "offered after the end";
                                return 0;
                            }),
                  0u);
    }
}

TEST(CueFeed, FullOutputTakesNothingAndLosesNothing) {
    CueFeed feed(Ramp(10), false);
    EXPECT_EQ(feed.pour(5, [](auto) { return std::size_t{0}; }), 0u);
    EXPECT_EQ(Play(feed, 4, 4, 100), *Ramp(10));
}

TEST(CueFeed, EmptyOrNoCueIsFinishedAtOnce) {
    for (bool loop : {false, true}) {
        CueFeed empty(std::make_shared<CueSamples>(), loop);
        EXPECT_TRUE(empty.finished());
        EXPECT_EQ(empty.pour(10, [](auto s) { return s.size(); }), 0u);
    }
    EXPECT_TRUE(CueFeed().finished());
}

}  // namespace
}  // namespace vendaro

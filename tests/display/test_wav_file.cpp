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

// Writes the low n bytes of v, lowest first: Le(22050, 2) gives 22 56 (hex), Le(100, 4) gives 64
// 00 00 00.
std::string Le(std::uint32_t v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

// The length field holds the body without its pad byte: "abc" is written with length 3 but takes
// up 8 + 3 + 1 = 12 bytes. A reader that forgets the pad loses its place at the next chunk.
std::string Chunk(const std::string& id, const std::string& body) {
    std::string c = id + Le(static_cast<std::uint32_t>(body.size()), 4) + body;
    if (body.size() % 2) c += '\0';
    return c;
}

// The defaults describe the accepted format, so a test names just the fields it wants wrong. Block
// size and byte rate are derived and stay consistent: 1 * 16 / 8 = 2 bytes and 22050 * 2 = 44100
// bytes a second. bytes() gives the 16-byte format body.
struct Fmt {
    std::uint32_t tag = 1, channels = 1, rate = 22050, bits = 16;
    std::string bytes() const {
        const std::uint32_t align = channels * bits / 8;
        return Le(tag, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * align, 4) + Le(align, 2) + Le(bits, 2);
    }
};

// Negative samples go through uint16_t to their two's complement bytes: -1 becomes FF FF, -32768
// becomes 00 80.
std::string Samples(const std::vector<std::int16_t>& s) {
    std::string b;
    for (std::int16_t v : s) b += Le(static_cast<std::uint16_t>(v), 2);
    return b;
}

// The length counts "WAVE" and the chunks but not the 8 bytes before them. Tests that append to
// the result leave it too small, so the reader cannot take it as the end of the data.
std::string Riff(const std::string& chunks) {
    return "RIFF" + Le(static_cast<std::uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

// Both ends of the 16-bit range and both signs, to catch a wrong byte order or a lost sign.
const std::vector<std::int16_t> kSome{0, 1, -1, 32767, -32768, 1234};

TEST(CueWav, ReadsTheSamplesOfTheCueFormat) {
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::int16_t> samples;
    };
    const std::string data = Chunk("data", Samples(kSome));
    // In the cut-short case the chunk claims 100 bytes but holds 5: two whole samples, which are
    // kept, and one odd byte, which is dropped.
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
        // With an empty data chunk the result is an empty vector, which is not the same as the
        // nullopt of a refused file.
        EXPECT_EQ(*s, c.samples);
    }
}

TEST(CueWav, RefusesEverythingElse) {
    const std::string data = Chunk("data", Samples(kSome));
    // Everything around the format chunk is valid, so a refusal can only come from the field that
    // was changed.
    const auto withFmt = [&](Fmt f) { return Riff(Chunk("fmt ", f.bytes()) + data); };
    // Just the data chunk may be cut short: the LIST chunk claiming 1000 bytes that are not there
    // is refused. The 14-byte format chunk ends before the bits field, and data ahead of the
    // format is refused although both chunks are well formed.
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
        // More than a tenth of a second of sound, so a file that parses but is nearly empty fails
        // as well.
        EXPECT_GT(s->size(), static_cast<std::size_t>(kCueSampleRate / 10)) << name;
    }
    // The exhale loops once every 2 s.
    EXPECT_EQ(ReadCueWav(std::string(VENDARO_SOUNDS_DIR) + "/exh.wav")->size(), 2u * kCueSampleRate);
}

TEST(CueWav, MissingOrUnreadableFileGivesNothing) {
    test::TempDir dir;
    EXPECT_FALSE(ReadCueWav(dir.dir() + "none.wav").has_value());
    // On some systems a folder can be opened as a stream and fails only when read, so this tests a
    // different path from the missing file.
    EXPECT_FALSE(ReadCueWav(dir.path.string()).has_value());  // a folder
}

// Consecutive values tell a sample's place in its cue, so a lost or doubled one shows up at once.
// The default start of 1 keeps the ramp apart from silence, which is 0.
std::shared_ptr<const CueSamples> Ramp(std::size_t n, std::int16_t first = 1) {
    auto s = std::make_shared<CueSamples>(n);
    std::iota(s->begin(), s->end(), first);
    return s;
}

// The timeline's samples [from, from + n), rendered in pieces of `piece`.
CueSamples Render(const CueTimeline& t, std::int64_t from, std::size_t n, std::size_t piece) {
    // 7777 occurs in none of the ramps and is not silence, so a sample that render() leaves
    // unwritten is noticed.
    CueSamples out(n, 7777);
    for (std::size_t done = 0; done < n; done += piece) {
        // The last piece may be shorter: 500 samples in pieces of 7 make 71 full ones and one of
        // 3.
        const std::size_t size = std::min(piece, n - done);
        t.render(from + static_cast<std::int64_t>(done), std::span<std::int16_t>(out.data() + done, size));
    }
    return out;
}

// What a sample must be: the cue begun last by `p`, if it still sounds.
struct Expected {
    // A null cue stands for one that cannot be played: it still cuts off the cue before it and
    // gives silence from here on.
    std::int64_t start;
    std::shared_ptr<const CueSamples> cue;
    bool loop;
};
// A plain model to check the timeline against, one sample at a time. The plan must be sorted by
// start, because the last entry begun by p wins. The loop of 17 begun at 90 gives offset 17 % 17 =
// 0 at p = 107, its first sample again.
std::int16_t SampleAt(const std::vector<Expected>& plan, std::int64_t p) {
    const Expected* last = nullptr;
    for (const Expected& e : plan)
        if (e.start <= p) last = &e;
    if (!last || !last->cue || last->cue->empty()) return 0;
    const auto offset = static_cast<std::size_t>(p - last->start);
    if (!last->loop && offset >= last->cue->size()) return 0;
    return (*last->cue)[offset % last->cue->size()];
}

TEST(CueTimeline, EachCuePlaysFromItsSampleUntilItEndsOrTheNextBegins) {
    // A one-shot with silence after it, a loop cut by a one-shot mid-loop, a
    // cue that cannot be played (silence from its sample), a loop running on;
    // laid out out of order, as late plans may come.
    const auto shortCue = Ramp(30, 100);
    // The three ramps cover 100 to 129, 1000 to 1016 and 2000 to 2049; they do not overlap, so a
    // wrong value also tells which cue it came from. At 171 the loop is cut at offset 81 % 17 =
    // 13, away from its seam.
    const auto loop = Ramp(17, 1000);
    const auto cut = Ramp(50, 2000);
    const std::vector<Expected> plan = {{10, shortCue, false}, {90, loop, true},      {171, cut, false},
                                        {240, loop, true},     {300, nullptr, false}, {333, loop, true}};
    CueTimeline t;
    for (std::size_t i : {1u, 0u, 3u, 2u, 5u, 4u}) t.add(plan[i].cue, plan[i].loop, plan[i].start);
    // Any piece size gives the same samples: the seams of the loop fall
    // anywhere in the pieces.
    for (std::size_t piece : {1u, 7u, 16u, 17u, 64u, 500u}) {
        SCOPED_TRACE(testing::Message() << "pieces of " << piece);
        const CueSamples out = Render(t, 0, 500, piece);
        for (std::int64_t p = 0; p < 500; ++p)
            ASSERT_EQ(out[static_cast<std::size_t>(p)], SampleAt(plan, p)) << "at " << p;
    }
    EXPECT_EQ(t.soundsUntil(), INT64_MAX) << "a loop is last";
}

// The loop must be gone for good: after the one-shot's 8 samples there is silence from 5 + 8 = 13,
// not the loop coming back. soundsUntil() is that first silent sample.
TEST(CueTimeline, ACueAtTheSameSampleReplacesTheOneThere) {
    CueTimeline t;
    t.add(Ramp(20, 1), true, 5);
    t.add(Ramp(8, 500), false, 5);
    const CueSamples out = Render(t, 0, 30, 30);
    for (std::int64_t p = 0; p < 30; ++p)
        EXPECT_EQ(out[static_cast<std::size_t>(p)], SampleAt({{5, Ramp(8, 500), false}}, p)) << p;
    EXPECT_EQ(t.soundsUntil(), 13);
}

TEST(CueTimeline, ForgettingWhatIsOverChangesNothingAhead) {
    CueTimeline t;
    t.add(Ramp(40, 1), true, 0);
    t.add(Ramp(10, 300), false, 100);
    t.add(Ramp(40, 600), true, 200);
    const CueSamples before = Render(t, 150, 200, 200);
    t.forgetBefore(150);
    EXPECT_EQ(Render(t, 150, 200, 200), before);
    // The loop begun at 200 still sounds at 250 and must survive along with its start: it goes on
    // at offset 50 % 40 = 10, not from its first sample.
    t.forgetBefore(250);
    EXPECT_EQ(Render(t, 250, 100, 100), CueSamples(before.begin() + 100, before.end()));
    // With nothing planned, render() must still fill the buffer with zeros.
    CueTimeline empty;
    EXPECT_EQ(empty.soundsUntil(), 0);
    EXPECT_EQ(Render(empty, 0, 10, 10), CueSamples(10, 0));
}

TEST(CueTimeline, WithdrawingAndMovingTouchOnlyTheCuesFromTheirSampleOn) {
    // A loop under way, two cues to come: withdrawing from sample 150 says
    // where the first withdrawn cue began and leaves the loop running on;
    // moving from sample 120 shifts the cues there, none before 120.
    const auto loop = Ramp(17, 1000);
    const auto a = Ramp(10, 300);
    const auto b = Ramp(10, 600);
    CueTimeline t;
    t.add(loop, true, 0);
    t.add(a, false, 130);
    t.add(b, false, 200);
    CueTimeline moved = t;
    EXPECT_EQ(t.forgetFrom(150), 200);
    for (std::int64_t p = 0; p < 300; ++p)
        ASSERT_EQ(Render(t, p, 1, 1)[0], SampleAt({{0, loop, true}, {130, a, false}}, p)) << p;
    EXPECT_EQ(t.forgetFrom(400), INT64_MAX) << "nothing laid out there";

    moved.moveFrom(120, -15);
    for (std::int64_t p = 0; p < 300; ++p)
        ASSERT_EQ(Render(moved, p, 1, 1)[0], SampleAt({{0, loop, true}, {120, a, false}, {185, b, false}}, p))
            << p;
}

}  // namespace
}  // namespace vendaro

// The cue player where libpulse cannot be had. ctest runs this with
// LD_LIBRARY_PATH at a folder whose libpulse.so.0 the player finds before the
// system's: a file that is no library, or a library lacking most of libpulse's
// functions whose few functions end the process. The player plays nothing,
// says nothing, and never calls into what it found.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "display/qt/cue_player.h"
#include "stderr_capture.h"

namespace vendaro {
namespace {

// Whether the libpulse.so.0 this process finds is one the player could use.
bool UsableLibpulseFound() {
    void* library = dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    const bool usable = dlsym(library, "pa_stream_write") != nullptr;
    dlclose(library);
    return usable;
}

TEST(CuePlayerWithoutLibpulse, PlaysNothingSaysNothingAndNeverCallsIntoWhatItFound) {
    ASSERT_FALSE(UsableLibpulseFound())
        << "the system's libpulse is found: run through ctest, which puts another in its place";
    const std::string cue = std::string(VENDARO_SOUNDS_DIR) + "/inh.wav";

    CuePlayer player;
    test::StderrCapture err;
    player.prepare();
    player.play(cue, true);
    player.play(cue, false, CuePlayer::nowMicroseconds() + 100'000);
    EXPECT_FALSE(player.ready());
    player.stop();
    // Past the time after which a missing sound server is asked for again.
    std::this_thread::sleep_for(std::chrono::milliseconds(CuePlayer::kRetryMs + 100));
    player.play(cue, false);
    EXPECT_FALSE(player.ready());
    player.stop();
    EXPECT_EQ(err.restore(), "");
    EXPECT_EQ(player.underruns(), 0);
}

}  // namespace
}  // namespace vendaro

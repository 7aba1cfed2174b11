#pragma once
// The settings file ".pda": 28 lines read and written strictly by position.
// The reader turns the bytes of a file into the values it obtained; the
// writer turns values into the 28 lines. Neither touches a window: applying
// and gathering the values is the main window's loadSettings and saveSettings.

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/color.h"

namespace vendaro {

inline constexpr const char* kSettingsExtension = "pda";
inline constexpr const char* kSettingsFilter = "*.pda";

// Every time a file can set is kept within a quarter of the 32-bit range (about
// six days), so the sums the clock forms from them (training time plus a
// period, an interval plan plus a breath act) cannot overflow either.
inline constexpr std::int64_t kMaxFileMs = INT32_MAX / 4;

// View marks of line 13, in file order.
enum ViewMark : std::size_t { vmScale = 0, vmStage = 1, vmHistogram = 2 };

// Everything a settings file holds, in the units of the fields.
struct SettingsFields {
    std::int32_t pdaMs = 12000;
    std::int32_t trainingLengthMs = 720000;
    bool portionedExhale = false;
    std::int32_t inhaleMs = 2000;
    std::int32_t prepressureMs = 2000;
    std::array<bool, 3> view{true, true, true};
    int scheme = 2;
    ColorSlots userColors{};
    int autoPauseMinutes = 5;
    bool autoPause = false;
    int autoIncreaseMinutes = 5;
    bool autoIncrease = false;
    bool sounds = true;
    int delayedStartSeconds = 5;
    bool delayedStart = false;
    int withTrainerMinutes = 5;
    int withoutTrainerMinutes = 2;
    bool intervalTraining = false;
    int cycles = 3;
};

// What the reader obtained: a value is absent when the file ended before it,
// when its text does not parse, or when it does not fit its field (too large,
// or a period of zero or less). A group line is present only when whole.
struct SettingsValues {
    struct Period {
        int minutes;
        bool on;
    };
    struct WaitStart {
        int seconds;
        bool on;
    };
    struct Steps {
        int timeMin;
        int pauseMin;
        bool on;
        int num;
    };

    std::optional<std::int32_t> pdaMs;
    std::optional<std::int32_t> trainingLengthMs;
    std::optional<bool> portionedExhale;
    std::optional<std::int32_t> inhaleMs;
    std::optional<std::int32_t> prepressureMs;
    std::optional<std::array<bool, 3>> view;
    std::optional<int> scheme;
    std::array<std::optional<Color>, kColorSlots> userColors;
    std::optional<Period> autoPause;
    std::optional<Period> autoInc;
    std::optional<bool> sounds;
    std::optional<WaitStart> waitStart;
    std::optional<Steps> steps;
};

// Reads the 28 lines of a settings file. Total: any bytes give a result.
SettingsValues ReadSettings(std::string_view bytes);

// The 28 lines, each ended by CR LF.
std::string WriteSettings(const SettingsFields& fields);

// Whether an interval plan stays within kMaxFileMs whatever the options
// dialog's spinners later make of it.
bool IntervalPlanFits(std::int64_t timeMin, std::int64_t pauseMin, std::int64_t num);

// The first `limit` bytes of a regular file; nullopt when it cannot be read.
std::optional<std::string> ReadFileHead(const std::string& path, std::size_t limit);

// A file replaced whole or not at all. The bytes go to a temporary file in the
// target's folder, which is flushed, synced, closed and only then renamed over
// the target; a failure at any point leaves the target as it was.
class AtomicFile {
  public:
    AtomicFile() = default;
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file; false when the target cannot be written (no
    // such folder, a directory, a file without write permission).
    bool open(const std::string& path);
    // Writes the bytes and puts the file in place; false if any step failed.
    bool commit(std::string_view bytes);

  private:
    void discard();

    std::string target_;
    std::string temp_;
    int fd_ = -1;
};

// The folder part of a path with its trailing separator ("" for a bare name),
// and the name without its folder.
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

// The longest name, in bytes, an entry of `folder` may have on its file
// system, and the longest path the system takes (without its closing zero).
std::size_t LongestNameIn(const std::string& folder);
inline constexpr std::size_t kLongestPath = PATH_MAX - 1;

}  // namespace vendaro

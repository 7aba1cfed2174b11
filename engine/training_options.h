#pragma once
// The options of a training: automatic ПДА increase, automatic pause, delayed
// start, interval training and sounds. The training keeps the one copy; the
// main window and the options dialog read it there, and a change reaches it
// as a changed copy handed to the training's command.

namespace vendaro {

struct Options {
    bool autoIncrease = false;
    int autoIncreaseMinutes = 5;
    bool autoPause = false;
    int autoPauseMinutes = 5;
    bool delayedStart = false;
    int delayedStartSeconds = 5;
    bool intervalTraining = false;
    int withTrainerMinutes = 5;
    int withoutTrainerMinutes = 2;
    int cycles = 3;
    bool sounds = true;
};

// The values the options dialog offers for each option's number; a settings
// file may hold more, and the dialog's spinners then stop at these.
struct OptionRange {
    int least;
    int most;
};
inline constexpr OptionRange kAutoIncreaseMinutesRange{1, 100};
inline constexpr OptionRange kAutoPauseMinutesRange{1, 100};
inline constexpr OptionRange kDelayedStartSecondsRange{1, 15};
inline constexpr OptionRange kWithTrainerMinutesRange{1, 30};
inline constexpr OptionRange kWithoutTrainerMinutesRange{1, 10};
inline constexpr OptionRange kCyclesRange{1, 10};

// Which option the options dialog has just changed.
enum class OptionChange {
    autoIncreaseOnOff = 1,
    autoIncreasePeriod = 2,
    autoPauseOnOff = 3,
    autoPausePeriod = 4,
    soundsOnOff = 5,
    delayedStartOnOff = 6,
    delayedStartSeconds = 7,
    intervalTrainingOnOff = 8,
    withTrainerMinutes = 9,
    withoutTrainerMinutes = 10,
    cycles = 11,
};

}  // namespace vendaro

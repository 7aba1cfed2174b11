#pragma once
// The one shared record of the training: breath-act parameters in ms, the clock
// of the running training, schedules, life-cycle flags, the segment list, the
// three off-screen bitmaps, the design-time layout, colours, paths and the user.
// The main window derives from it; every subsystem reaches the fields directly.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/color.h"
#include "engine/breath_segment.h"

namespace vendaro {

class Canvas;

inline constexpr int kColorSlots = 7;
using ColorSlots = std::array<Color, kColorSlots>;

// Colour slots, in storage order.
enum ColorSlot : int {
    csExhale = 0,
    csInhale = 1,
    csPrepressure = 2,
    csRelax = 3,
    csBackground = 4,
    csFont = 5,
    csAxes = 6,
};

// Scheme numbers as saved in a settings file.
enum SchemeNumber : int { schGentle = 0, schDream = 1, schStandard = 2, schUser = 3 };

struct TrainingState {
    TrainingState();
    ~TrainingState();

    // Breath-act parameters and clock (ms).
    std::int32_t timeCurrent = 0;
    std::int32_t timeInPDA = 0;
    std::int32_t timeInhalation = 2000;
    std::int32_t timeExhStep = 6000;
    std::int32_t timePrepressure = 2000;
    std::int32_t timeTraining = 720000;
    std::int32_t timePDA = 12000;
    std::int32_t timeExhPause = 1000;
    std::int32_t timePDAMin = 15000;
    std::int32_t timeNextAutoPause = 0;
    std::int32_t timeNextAutoInc = 0;
    std::int32_t timeStartAt = 0;
    std::int32_t timeNextSwitch = 0;
    std::int32_t timeStageEnd = 0;

    // Flags and small fields.
    bool flSteps = false;
    bool flStarted = false;
    bool flPaused = false;
    bool flFirstTick = true;
    bool flRestartCue = true;
    bool flWithoutTrainer = false;
    std::uint8_t prevStepsTraining = 0;
    bool flRealignSwitch = false;
    bool flStepsChanged = false;
    std::uint32_t segCurrent = 0;

    // Paths and file state.
    std::string exeDir;
    std::string userDir;
    std::string logFileName;
    std::string fileName;
    bool flFileLoaded = false;

    // Segment list of the breath act.
    std::uint32_t segCount = 0;
    std::uint32_t segAlloc = 0;
    SegmentList segments;

    // Off-screen bitmaps of the three picture panels.
    std::unique_ptr<Canvas> bmGistogram;
    std::unique_ptr<Canvas> bmPDA;
    std::unique_ptr<Canvas> bmStagePDA;

    // Design-time layout, recorded once by the constructor.
    std::int32_t initLbPDALeft = 0;
    std::int32_t initImPDALeft = 0;
    std::int32_t initLbStagePDA1Left = 0;
    std::int32_t initLbStagePDA2Left = 0;
    std::int32_t initImStagePDALeft = 0;
    std::int32_t initBmPDAHeight = 0;
    std::int32_t initBmStagePDAHeight = 0;
    std::int32_t initBmGistogramWidth = 0;
    std::int32_t initBmGistogramHeight = 0;
    std::int32_t initFormWidth = 0;
    std::int32_t initFormHeight = 0;

    // Colours in use and the user scheme.
    ColorSlots colors{};
    ColorSlots userColors{};

    std::string userName;
};

// The main window's base caption.
inline constexpr const char* appCaption = "Vendaro";

}  // namespace vendaro

#pragma once
// The training's own record: the breath act's parameters in ms, the clock of
// the running training, its schedules and life-cycle flags, and the segment
// list. The main window owns one.

#include <cstdint>

#include "engine/breath_segment.h"

namespace vendaro {

struct TrainingState {
    // Breath-act parameters and clock (ms).
    std::int32_t elapsedMs = 0;
    std::int32_t breathActElapsedMs = 0;
    std::int32_t inhaleMs = 2000;
    std::int32_t exhalePortionMs = 6000;
    std::int32_t prepressureMs = 2000;
    std::int32_t trainingLengthMs = 720000;
    std::int32_t pdaMs = 12000;
    std::int32_t relaxMs = 1000;
    std::int32_t minPortionedPdaMs = 15000;
    std::int32_t nextAutoPauseMs = 0;
    std::int32_t nextAutoIncreaseMs = 0;
    std::int32_t startAtMs = 0;
    std::int32_t nextStageSwitchMs = 0;
    std::int32_t stageEndMs = 0;

    // Flags and small fields.
    bool portionedExhale = false;
    bool started = false;
    bool paused = false;
    bool firstTick = true;
    bool restartCue = true;
    bool withoutTrainer = false;
    std::uint8_t previousIntervalStage = 0;
    bool realignSwitch = false;
    bool intervalChanged = false;
    std::uint32_t currentSegment = 0;

    // Segment list of the breath act.
    std::uint32_t segmentCount = 0;
    SegmentList segments;
};

}  // namespace vendaro

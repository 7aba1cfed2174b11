#pragma once
// The training diary's lines for what happened in a training: the start
// block, pauses and resumes, corrections, and the end block.

#include <string>
#include <vector>

#include "engine/training.h"

namespace vendaro {

// The lines `event` adds to the diary (none for a cue). `timeText` stamps
// the event; `dateText` heads a start block. The parameters and options are
// those in force once the event has happened.
std::vector<std::string> DiaryLines(const TrainingEvent& event, const BreathActParameters& parameters,
                                    const Options& options, const std::string& timeText,
                                    const std::string& dateText);

}  // namespace vendaro

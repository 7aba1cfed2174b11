#pragma once
// The plan's file: plain UTF-8 text, one "name = value" a line, lines
// beginning with "#" and blank lines not read. The writer always writes every
// name once; the reader takes the names in any order and any line end, gives
// a name left out its default (a file of an older version lacks the names
// added since), and refuses the whole file, saying why and naming the line,
// when a line is not understood, a name is unknown or repeated, or a value
// lies outside its limits or disagrees with another. A file of a newer version
// than this program's is refused whole, as not this program's to read. A file
// it refuses is never changed by it.

#include <optional>
#include <string>
#include <string_view>

#include "plan/training_plan.h"

namespace vendaro {

inline constexpr const char* kPlanFileName = "plan.txt";
// A file longer than this is no plan.
inline constexpr std::size_t kLongestPlanFile = 64 * 1024;

std::string WritePlan(const TrainingPlan& plan);

struct PlanReading {
    std::optional<TrainingPlan> plan;  // nullopt when refused
    std::string problem;               // why it was refused
    bool damaged = true;               // when refused: false for a file of a newer version
};
PlanReading ReadPlan(std::string_view bytes);

// The plan file in `folder` (ending in a separator), as the program finds it.
// What lies under its name and cannot be read (no regular file, no permission,
// too long, a newer version) is refused as a damaged file is, and said so;
// a pipe is never waited on.
struct PlanFile {
    enum class State { none, read, refused };
    State state = State::none;
    TrainingPlan plan;     // with State::read
    std::string message;   // with State::refused: the whole message for the person
    bool damaged = false;  // with State::refused: read, and no plan; otherwise not read at all
};
PlanFile LoadPlanFile(const std::string& folder);
// Replaces the plan file in `folder` whole or not at all; false when it could not.
bool SavePlanFile(const std::string& folder, const TrainingPlan& plan);

}  // namespace vendaro

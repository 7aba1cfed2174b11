#pragma once
// The plan's file: plain UTF-8 text, one "name = value" a line, lines
// beginning with "#" and blank lines not read. The writer always writes every
// name once; the reader takes the names in any order and any line end, and
// refuses the whole file, saying why, when a line is not understood, a name is
// unknown, repeated or missing, or a value lies outside its limits. A file it
// refuses is never changed by it.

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
};
PlanReading ReadPlan(std::string_view bytes);

// The plan file in `folder` (ending in a separator), as the program finds it.
struct PlanFile {
    enum class State { none, read, refused };
    State state = State::none;
    TrainingPlan plan;    // with State::read
    std::string message;  // with State::refused: the whole message for the person
};
PlanFile LoadPlanFile(const std::string& folder);
// Replaces the plan file in `folder` whole or not at all; false when it could not.
bool SavePlanFile(const std::string& folder, const TrainingPlan& plan);

}  // namespace vendaro

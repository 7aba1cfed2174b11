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

// Why a plan file is refused, as a value: the Qt layer words it. `line` is
// the line's number where a line is at fault, `quote` that line's piece as
// the person wrote it (shortened), never translated.
struct PlanProblem {
    enum class Kind {
        none,
        tooLarge,         // longer than any plan
        notText,          // not UTF-8
        noLines,          // not one "name = value" line
        badLine,          // a line with no "=": line, quote (the line)
        unknownName,      // line, quote (the name)
        repeatedName,     // line, quote (the name)
        badValue,         // line, quote (the value)
        goalBelowStart,   // line, goalS, startS
        hoursOutOfOrder,  // line, quote (the hours)
        noWeekday,        // line
        inconsistent,     // the values disagree in another way
        newerVersion,     // version, newest (the newest this program reads)
        notRegularFile,   // a folder, a pipe, a device under the plan's name
        noPermission,
        readError,
    };
    Kind kind = Kind::none;
    int line = 0;
    std::string quote{};
    int goalS = 0;
    int startS = 0;
    int version = 0;
    int newest = 0;
    friend bool operator==(const PlanProblem&, const PlanProblem&) = default;
};

struct PlanReading {
    std::optional<TrainingPlan> plan;  // nullopt when refused
    PlanProblem problem;               // why it was refused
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
    std::string path;      // the file's
    PlanProblem problem;   // with State::refused: why
    bool damaged = false;  // with State::refused: read, and no plan; otherwise not read at all
};
PlanFile LoadPlanFile(const std::string& folder);
// Replaces the plan file in `folder` whole or not at all; false when it could not.
bool SavePlanFile(const std::string& folder, const TrainingPlan& plan);

}  // namespace vendaro

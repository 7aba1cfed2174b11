#pragma once
// The training: its breath act's parameters, its phase, its clock, its
// interval plan, the automatic pause and increase, and its cues. It is driven
// by one command for each thing that happens, each taking the clock reading
// (ms of the day, wrapping at midnight) and returning what happened as
// events, in the order it happened, cues with the instants they are due; the
// training never calls out. What the picture needs is one read-only view. The
// main window presents the events: buttons, sounds, the diary and messages.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/auto_steps.h"
#include "engine/breath_segment.h"
#include "engine/cue_planner.h"
#include "engine/interval_plan.h"
#include "engine/training_clock.h"
#include "engine/training_options.h"

namespace vendaro {

// The ПДА's range (s) and the length of a training's range (min).
inline constexpr int kShortestPdaS = 7;
inline constexpr int kLongestPdaS = 14400;
inline constexpr int kShortestTrainingMinutes = 1;
inline constexpr int kLongestTrainingMinutes = 1440;

// The unit a parameter's control counts in: the ПДА in seconds, the inhale
// and the prepressure in tenths of a second, the training's length in minutes.
struct ParameterUnit {
    std::int32_t ms;
    constexpr std::int32_t toMs(int position) const { return position * ms; }
    constexpr int toPosition(std::int32_t valueMs) const { return valueMs / ms; }
};
inline constexpr ParameterUnit kPdaUnit{1000};
inline constexpr ParameterUnit kInhaleUnit{100};
inline constexpr ParameterUnit kPrepressureUnit{100};
inline constexpr ParameterUnit kLengthUnit{60000};

// The range of each parameter, in its unit.
struct ParameterRange {
    int least;
    int most;
};
inline constexpr ParameterRange kPdaRange{kShortestPdaS, kLongestPdaS};
inline constexpr ParameterRange kLengthRange{kShortestTrainingMinutes, kLongestTrainingMinutes};
inline constexpr ParameterRange kInhaleRange{10, 30};
inline constexpr ParameterRange kPrepressureRange{0, 40};
// A prepressure below this (tenths of a second) is none at all.
inline constexpr int kShortestPrepressure = 10;

// The prepressure kept when `askedMs` is asked of it, coming from `fromMs`:
// off, or the shortest to the longest. A value between off and the shortest
// is not kept: a move up into it (from off, or a thumb dragged up) takes the
// shortest, so that a step of a control always leaves off; a move down into
// it is off, and so is such a value that comes from no move at all (`fromMs`
// equal to it: a file's).
std::int32_t KeptPrepressureMs(std::int32_t askedMs, std::int32_t fromMs);

// The breath act and the training's length, all in ms.
struct BreathActParameters {
    std::int32_t pdaMs = 12000;
    std::int32_t inhaleMs = 2000;
    std::int32_t prepressureMs = 2000;
    bool portionedExhale = false;
    std::int32_t trainingLengthMs = 720000;
    friend bool operator==(const BreathActParameters&, const BreathActParameters&) = default;
};

// The parameters a control moves one at a time.
enum class Parameter : std::uint8_t { pda, trainingLength, inhale, prepressure };

enum class TrainingPhase : std::uint8_t { idle, countingDown, running, paused };

// What happened at a command: one payload for each kind, with the numbers
// it brings.
struct TrainingEvent {
    struct Started {};  // a new training: its start block
    struct Resumed {};  // after a pause
    struct Paused {};   // by hand: silence
    // The automatic pause: silence, and the user is told.
    struct AutomaticPause {};
    // Its length reached: silence, the end block, and the user is told.
    struct Finished {
        std::int32_t trainedMs;
    };
    // Ended before its length: silence and the end block.
    struct Stopped {
        std::int32_t trainedMs;
    };
    // An interval stage without the trainer begins, where it does in the
    // training's time: silence.
    struct WithoutTrainerStage {
        std::int32_t atTrainingMs;
    };
    // The trainer again, its first inhale cued ahead.
    struct WithTrainerStage {
        std::int32_t atTrainingMs;
    };
    // The automatic increase: the new ПДА.
    struct PdaRaised {
        std::int32_t pdaMs;
    };
    struct PdaCorrected {
        std::int32_t pdaMs;
    };
    struct LengthCorrected {
        std::int32_t lengthMs;
    };
    struct InhaleCorrected {
        std::int32_t inhaleMs;
    };
    struct PrepressureCorrected {
        std::int32_t prepressureMs;
    };
    // An option changed during the training.
    struct OptionCorrected {
        OptionChange option;
    };
    struct CueDue {
        Cue cue;
    };
    // The cues handed out ahead and due after the reading no longer stand: a
    // change moved or removed them.
    struct CuesWithdrawn {
        std::int32_t afterReadingMs;
    };
    // The sounds were switched off: silence.
    struct SoundsOff {};
    // The ПДА is too short for portions: the exhale is whole.
    struct PortionedExhaleOff {
        std::int32_t pdaMs;
    };
    // Portions asked for with a ПДА too short for them: the user is told.
    struct PortionedExhaleRefused {};
    // The interval plan set the training's length.
    struct LengthSetByPlan {
        std::int32_t lengthMs;
    };

    using What = std::variant<Started, Resumed, Paused, AutomaticPause, Finished, Stopped,
                              WithoutTrainerStage, WithTrainerStage, PdaRaised, PdaCorrected, LengthCorrected,
                              InhaleCorrected, PrepressureCorrected, OptionCorrected, CueDue, CuesWithdrawn,
                              SoundsOff, PortionedExhaleOff, PortionedExhaleRefused, LengthSetByPlan>;
    What what;

    // Each payload is an event of its kind, so it converts implicitly:
    // events.push_back(TrainingEvent::PdaRaised{pdaMs}).
    template <class Payload, class = std::enable_if_t<std::is_constructible_v<What, Payload>>>
    TrainingEvent(Payload payload) : what(std::move(payload)) {}

    template <class Payload>
    bool is() const {
        return std::holds_alternative<Payload>(what);
    }
    template <class... Payloads>
    bool isOneOf() const {
        return (is<Payloads>() || ...);
    }
    // The payload when the event is of its kind, none otherwise.
    template <class Payload>
    const Payload* as() const {
        return std::get_if<Payload>(&what);
    }
    // Whatever plays stops here, a cue handed out ahead included.
    bool silences() const {
        return isOneOf<Paused, AutomaticPause, Finished, Stopped, WithoutTrainerStage, SoundsOff>();
    }
    // Only the sounds are silenced, the training goes on: the cues after the
    // silence keep the timing of those before it.
    bool silencesOnlyTheSounds() const { return is<SoundsOff>(); }
};

using TrainingEvents = std::vector<TrainingEvent>;

// What the picture shows of the training at the last command.
struct TrainingView {
    TrainingPhase phase = TrainingPhase::idle;
    IntervalStage stage = IntervalStage::none;
    std::int32_t elapsedMs = 0;
    // Time into the breath act under way (0 without the trainer).
    std::int32_t actElapsedMs = 0;
    // Until the start, while counting down.
    std::int32_t countdownLeftMs = 0;
    // Until the interval plan's next switch of stage.
    std::int32_t stageLeftMs = 0;
    BreathActParameters parameters;
    std::span<const BreathSegment> segments;
    std::uint32_t currentSegment = 0;
    // The training's length follows the interval plan, not its control.
    bool lengthSetByPlan = false;

    bool started() const { return phase != TrainingPhase::idle; }
    bool paused() const { return phase == TrainingPhase::paused; }
    bool countingDown() const { return phase == TrainingPhase::countingDown; }
    bool withoutTrainer() const { return stage == IntervalStage::withoutTrainer; }
    bool pauseAvailable() const { return phase == TrainingPhase::running; }
};

class Training {
  public:
    Training();

    // Start, or resume a paused training (a countdown first when the options
    // delay the start; none when resuming without the trainer). A new
    // training starts from the parameters in force, its cues planned at the
    // press.
    TrainingEvents startOrResume(std::int32_t nowMs);
    TrainingEvents pause(std::int32_t nowMs);
    // Before the person is asked something that may end the training (who
    // trains next): a training under way, its countdown included, is paused,
    // and its resume counts down anew; an idle or paused one is left alone.
    TrainingEvents pauseIfUnderWay(std::int32_t nowMs);
    // Stop: the training ends before its length and is idle again.
    TrainingEvents stop(std::int32_t nowMs);
    // The timer: the training follows the time since the previous reading,
    // and the cues the next ticks meet are handed out with their instants.
    TrainingEvents tick(std::int32_t nowMs);
    // A control moving (a spinner's arrow): the training takes the value at
    // once, with no diary and no re-plan of its stage.
    TrainingEvents moveParameter(std::int32_t nowMs, Parameter which, std::int32_t valueMs);
    // A value set for good (a spinner released, a key, a track bar): the
    // breath act's values taken as a move first where they differ, then
    // recorded while a training is started and, for the ПДА and the length,
    // the stage re-planned for it. The prepressure is kept as
    // KeptPrepressureMs keeps it, moving from `fromMs` (where its control
    // was before; the value in force when not given).
    TrainingEvents commitParameter(std::int32_t nowMs, Parameter which, std::int32_t valueMs,
                                   std::optional<std::int32_t> fromMs = std::nullopt);
    TrainingEvents setPortionedExhale(std::int32_t nowMs, bool portioned);
    // An option changed in the options dialog; `options` are those now in force.
    TrainingEvents changeOption(std::int32_t nowMs, OptionChange change, const Options& options);
    // The parameters and options a settings file brings, taken as the
    // controls would take them one by one: while a training is started each
    // parameter that changed is recorded, and a new ПДА or length re-plans
    // its stage; the clock goes on.
    TrainingEvents takeSettings(std::int32_t nowMs, const BreathActParameters& parameters,
                                const Options& options);

    TrainingView view() const;
    const Options& options() const { return options_; }

    // How many ticks the cue plan looks ahead: a sound server takes a cue
    // some tens of milliseconds before it sounds, and a tick that comes late
    // still finds its cues handed out.
    static constexpr int kPlannedTicks = 4;

  private:
    // The breath act in force and where the training stands in it: all that
    // moves with the clock. The look-ahead of cues steps a copy of it.
    struct State {
        BreathActParameters parameters;
        // Shared with the copies the look-ahead steps; a change builds a new list.
        std::shared_ptr<const SegmentList> segments;
        // The shortest ПДA that holds an inhale and two exhale portions, for
        // the inhale set at the last reset.
        std::int32_t shortestPortionedPdaMs = 15000;
        TrainingPhase phase = TrainingPhase::idle;
        TrainingClock clock;
        IntervalPlan plan;
        AutoSteps autoSteps;
        CuesSaid said;
        std::int32_t elapsedMs = 0;
        std::int32_t breathActElapsedMs = 0;
        std::uint32_t currentSegment = 0;

        void rebuildSegments();
    };
    // What a command does to a state as the clock moves (training.cpp).
    class Course;
    Course course(TrainingEvents& events);

    std::int32_t valueOf(Parameter which) const;
    // A change re-plans the stage with a step of its own.
    void recordAndReplan(std::int32_t nowMs, const TrainingEvent& correction, TrainingEvents& events);
    // The cue plan and the picture follow the training: the cues ahead are
    // handed out before the picture follows the clock, so that a change that
    // moved a cue withdraws it before the cue it makes due now is given.
    void follow(std::int32_t nowMs, TrainingEvents& events);
    void planCues(std::int32_t nowMs, TrainingEvents& events);
    // The cues the ticks after `nowMs` meet, on a copy of the state.
    std::vector<Cue> cuesAhead(std::int32_t nowMs) const;
    bool withoutTrainer() const { return state_.plan.withoutTrainer(); }
    bool started() const { return state_.phase != TrainingPhase::idle; }

    Options options_;
    State state_;
    // The cues handed out ahead of their ticks.
    CuePlanner handedOut_;
};

}  // namespace vendaro

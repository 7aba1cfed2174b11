#pragma once
// The training: its breath act's parameters, its clock, its phase and
// interval stage, the automatic pause and increase, and the cues. Every
// command takes the clock reading (ms of the day, wrapping at midnight) and the
// options in force, and returns what happened as events, in the order it
// happened; the training never calls out. The main window presents the events:
// buttons, sounds, the diary and messages.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/breath_segment.h"
#include "engine/training_options.h"

namespace vendaro {

// The timer's period: the first tick after a start or resume counts this much.
inline constexpr std::int32_t kTickMs = 40;
// The clock wraps to 0 after a day.
inline constexpr std::int32_t kDayMs = 86'400'000;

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

// The breath act and the training's length, all in ms.
struct BreathActParameters {
    std::int32_t pdaMs = 12000;
    std::int32_t inhaleMs = 2000;
    std::int32_t prepressureMs = 2000;
    bool portionedExhale = false;
    std::int32_t trainingLengthMs = 720000;
    friend bool operator==(const BreathActParameters&, const BreathActParameters&) = default;
};

enum class TrainingPhase : std::uint8_t { idle, countingDown, running, paused };

// Where an interval training stands; `none` while interval training was off
// at the last tick (or no tick has planned a stage yet).
enum class IntervalStage : std::uint8_t { none, withTrainer, withoutTrainer };

// The sounds a training cues.
enum class CueSound : std::uint8_t { inhale, exhale, relax, prepressure, one, two, three, four, five };

struct Cue {
    CueSound sound = CueSound::inhale;
    bool loop = false;  // the exhale loops until the next cue or a silence
    std::int32_t dueMs = 0;
    friend bool operator==(const Cue&, const Cue&) = default;
};

// The spoken countdown before a start or before the return to the trainer:
// each number from five to one once, as the time left passes it. It remembers
// the last number from one countdown to the next.
class CountdownCues {
  public:
    // The number to say now that `leftMs` is left, if any.
    std::optional<CueSound> follow(std::int32_t leftMs);

  private:
    int number_ = 0;
    int lastNumber_ = 0;
};

struct TrainingEvent {
    enum class Kind : std::uint8_t {
        started,               // a new training: its start block
        resumed,               // after a pause
        paused,                // by hand: silence
        automaticPause,        // the automatic pause: silence, and the user is told
        finished,              // its length reached: silence, the end block, and the user is told
        stopped,               // ended before its length: silence and the end block
        withoutTrainerStage,   // an interval stage without the trainer begins (valueMs: where, in
                               // the training's time): silence
        withTrainerStage,      // the trainer again (valueMs: where), its first inhale cued ahead
        pdaRaised,             // the automatic increase; valueMs is the new ПДА
        pdaCorrected,          // valueMs is the ПДА set
        lengthCorrected,       // valueMs is the length set
        inhaleCorrected,       // valueMs is the inhale set
        prepressureCorrected,  // valueMs is the prepressure set
        optionCorrected,       // `option` changed during the training
        cue,                   // `cue` is due
        cuesWithdrawn,         // the cues handed out ahead and due after the reading valueMs no
                               // longer stand: a change moved or removed them
    };
    Kind kind = Kind::started;
    std::int32_t valueMs = 0;  // for the end: the time trained
    OptionChange option = OptionChange::soundsOnOff;
    Cue cue{};
    // Whatever plays stops here, a cue handed out ahead included.
    bool silences() const {
        return kind == Kind::paused || kind == Kind::automaticPause || kind == Kind::finished ||
               kind == Kind::stopped || kind == Kind::withoutTrainerStage;
    }
    friend bool operator==(const TrainingEvent&, const TrainingEvent&) = default;
};

using TrainingEvents = std::vector<TrainingEvent>;

class Training {
  public:
    Training();

    // --- commands ---
    // Start, or resume a paused training (a countdown first when the options
    // delay the start; none when resuming without the trainer).
    TrainingEvents startOrResume(std::int32_t nowMs, const Options& options);
    TrainingEvents pause(std::int32_t nowMs, const Options& options);
    // Stop: the training returns to idle (the parameters stay until reset).
    TrainingEvents stop(std::int32_t nowMs, const Options& options);
    // The timer: counts the time since the previous reading and follows it.
    TrainingEvents tick(std::int32_t nowMs, const Options& options);
    // The parameters after Stop, or at start-up: the clock back to zero.
    void reset(const BreathActParameters& parameters);

    // Live changes of a parameter (while a control moves): no diary, no re-plan.
    void setPda(std::int32_t pdaMs);
    void setTrainingLength(std::int32_t lengthMs);
    void setInhale(std::int32_t inhaleMs);
    void setPrepressure(std::int32_t prepressureMs);
    // False (and the exhale stays whole) when the ПДА is too short for portions.
    bool setPortionedExhale(bool portioned);
    // All five at once, as a settings file brings them; the clock goes on.
    void setParameters(const BreathActParameters& parameters);
    // A parameter set for good: recorded while a training is started, and
    // the interval stage re-planned for it.
    TrainingEvents commitPda(std::int32_t nowMs, std::int32_t pdaMs, const Options& options);
    TrainingEvents commitTrainingLength(std::int32_t nowMs, std::int32_t lengthMs, const Options& options);
    TrainingEvents commitInhale(std::int32_t inhaleMs);
    TrainingEvents commitPrepressure(std::int32_t prepressureMs);
    // An option changed in the options dialog.
    TrainingEvents changeOption(std::int32_t nowMs, OptionChange change, const Options& options);

    // Follows the clock for the picture: the segment under way and the cues
    // whose instant has come by `nowMs` (none when sounds are off, though the
    // training still notes what it would have cued). A cue already handed out
    // ahead by planCues is not given again.
    TrainingEvents followForDisplay(std::int32_t nowMs, bool soundsOn);
    // The cues the next ticks will meet, each with the instant it is due, so
    // that the player can sound each at its instant rather than at the tick
    // that finds it: the training is followed ahead on a copy, tick by tick.
    // Each cue is handed out once. None while paused or idle, or when the
    // ticks ahead end, pause or leave the trainer first (those silence).
    // A change since the last plan that moved or removed a cue handed out
    // and still to come withdraws it, with the cues after it, before the
    // cues the training now plans are handed out.
    TrainingEvents planCues(std::int32_t nowMs, const Options& options);
    // How many ticks planCues looks ahead: a sound server takes a cue some
    // tens of milliseconds before it sounds, and a tick that comes late still
    // finds its cues handed out.
    static constexpr int kPlannedTicks = 4;

    // --- state ---
    TrainingPhase phase() const;
    bool started() const { return phase_ != Phase::idle; }
    bool paused() const { return phase_ == Phase::paused; }
    // A countdown runs until the start it delays (whatever the phase).
    bool countingDown() const { return readingMs_ < startAtMs_; }
    std::int32_t countdownLeftMs() const { return startAtMs_ - readingMs_; }
    IntervalStage stage() const { return stage_; }
    bool withoutTrainer() const { return stage_ == IntervalStage::withoutTrainer; }
    const BreathActParameters& parameters() const { return parameters_; }
    std::int32_t elapsedMs() const { return elapsedMs_; }
    // Time into the breath act under way (0 without the trainer).
    std::int32_t breathActElapsedMs() const { return breathActElapsedMs_; }
    std::int32_t nextStageSwitchMs() const { return nextStageSwitchMs_; }
    std::int32_t shortestPortionedPdaMs() const { return shortestPortionedPdaMs_; }
    std::int32_t exhalePortionMs() const { return exhalePortionMs_; }
    std::int32_t relaxMs() const { return relaxMs_; }
    // The clock's bookkeeping, for the tests.
    std::int32_t lastTickReadingMs() const { return lastTickReadingMs_; }
    std::int32_t startAtMs() const { return startAtMs_; }
    std::int32_t nextAutoPauseMs() const { return nextAutoPauseMs_; }
    std::int32_t nextAutoIncreaseMs() const { return nextAutoIncreaseMs_; }
    bool realignPending() const { return realignStageEnd_; }
    bool firstTickAhead() const { return firstTickAhead_; }
    const SegmentList& segments() const { return segments_; }
    std::uint32_t currentSegment() const { return currentSegment_; }

  private:
    enum class Phase : std::uint8_t { idle, running, paused };

    // The clock's part of a tick: the time counted since the last reading.
    std::int32_t measure(std::int32_t nowMs);
    // Everything a tick does once it has counted `elapsedMs`.
    void advance(std::int32_t elapsedMs, const Options& options, TrainingEvents& events);
    void followIntervalPlan(std::int32_t elapsedMs, bool actDone, const Options& options,
                            TrainingEvents& events);
    void endTraining(const Options& options, TrainingEvent::Kind kind, TrainingEvents& events);
    void pauseHere(std::int32_t nowMs, const Options& options, TrainingEvents& events);
    TrainingEvents recordAndRealign(std::int32_t nowMs, const TrainingEvent& correction,
                                    const Options& options);
    // A change of parameter or option re-plans the stage with a tick of its own.
    TrainingEvents replan(std::int32_t nowMs, const Options& options, TrainingEvents events);
    void rebuildSegments();
    void cueCountdown(std::int32_t leftMs, TrainingEvents& events);
    // Adds the cue unless it has been handed out ahead already.
    void cue(const Cue& cue, TrainingEvents& events);
    bool handedOutAlready(const Cue& cue) const;
    // The cues the ticks after `nowMs` meet, on a copy of the training.
    std::vector<Cue> cuesAhead(std::int32_t nowMs, const Options& options) const;
    // Withdraws the handed-out cues still to come from the first that the
    // cues ahead no longer hold.
    void withdrawMovedCues(std::int32_t nowMs, const std::vector<Cue>& ahead, TrainingEvents& events);
    // The instant the act's segment `index` began, by the reading `nowMs`.
    std::int32_t segmentStartInstant(std::uint32_t index, std::int32_t nowMs) const;
    CountdownCues countdown_;

    BreathActParameters parameters_;
    std::int32_t exhalePortionMs_ = 6000;
    std::int32_t relaxMs_ = 1000;
    // The shortest ПДA that holds an inhale and two exhale portions, for the
    // inhale set at the last reset.
    std::int32_t shortestPortionedPdaMs_ = 15000;
    SegmentList segments_;

    Phase phase_ = Phase::idle;
    IntervalStage stage_ = IntervalStage::none;

    // The clock.
    std::int32_t readingMs_ = 0;          // the last reading a command had
    std::int32_t lastTickReadingMs_ = 0;  // the reading the next tick counts from
    bool firstTickAhead_ = true;          // the next tick is the first after a start or resume
    std::int32_t startAtMs_ = 0;          // a countdown runs until this reading
    std::int32_t elapsedMs_ = 0;
    std::int32_t breathActElapsedMs_ = 0;

    // The automatic pause and increase, each due at a time of the training.
    std::int32_t nextAutoPauseMs_ = 0;
    std::int32_t nextAutoIncreaseMs_ = 0;
    bool autoPauseWasOn_ = false;
    bool autoIncreaseWasOn_ = false;

    // The interval stage: where its time is up, and where it switches (at the
    // end of a breath act with the trainer).
    std::int32_t stageEndMs_ = 0;
    std::int32_t nextStageSwitchMs_ = 0;
    bool realignStageEnd_ = false;      // a parameter changed: the stage ends with the new breath act
    bool stageLengthsChanged_ = false;  // an option changed: a shorter stage applies now

    // What the cues last followed.
    std::uint32_t currentSegment_ = 0;
    std::uint32_t lastCuedSegment_ = 0;
    bool cuesFollowedOnce_ = false;
    bool restartCue_ = true;
    // Cues planCues handed out whose tick has not come yet; forgotten when the
    // window silences (a pause, the end, the stage without the trainer).
    std::vector<Cue> handedOut_;
    bool lookingAhead_ = false;  // this is planCues' copy
    // The first cue after a start or resume is due at the press, where the
    // plan was made; the first tick counts one interval from wherever the
    // timer's start puts it. The cues after it are due this much earlier than
    // the training's clock says, so they keep their distance from the first.
    std::int32_t pressPlanReadingMs_ = 0;
    bool pressPlanned_ = false;
    std::int32_t cueShiftMs_ = 0;
};

}  // namespace vendaro

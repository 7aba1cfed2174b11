#include "engine/training.h"

#include <algorithm>

#include "engine/interval_stages.h"

namespace vendaro {

namespace {

using E = TrainingEvent;

// An exhale portion, and the belly's relaxation between two.
constexpr std::int32_t kExhalePortionMs = 6000;
constexpr std::int32_t kRelaxMs = 1000;

CueSound SegmentCue(std::uint8_t kind) {
    switch (kind) {
        case kInhaleSegment: return CueSound::inhale;
        case kExhaleSegment: return CueSound::exhale;
        case kRelaxSegment: return CueSound::relax;
        default: return CueSound::prepressure;
    }
}

int Clamped(int position, ParameterRange range) { return std::clamp(position, range.least, range.most); }

// Whether an option's change during a training is recorded: sounds and the
// delayed start are not; a period only while its option is on, the interval
// plan only while interval training is.
bool Recorded(OptionChange change, const Options& options) {
    switch (change) {
        case OptionChange::autoIncreaseOnOff:
        case OptionChange::autoPauseOnOff:
        case OptionChange::intervalTrainingOnOff: return true;
        case OptionChange::autoIncreasePeriod: return options.autoIncrease;
        case OptionChange::autoPausePeriod: return options.autoPause;
        case OptionChange::withTrainerMinutes:
        case OptionChange::withoutTrainerMinutes:
        case OptionChange::cycles: return options.intervalTraining;
        default: return false;
    }
}

}  // namespace

std::int32_t KeptPrepressureMs(std::int32_t askedMs, std::int32_t fromMs) {
    const std::int32_t shortestMs = kPrepressureUnit.toMs(kShortestPrepressure);
    if (askedMs <= 0 || askedMs >= shortestMs) return askedMs;
    return askedMs > fromMs ? shortestMs : 0;
}

void Training::State::rebuildSegments() {
    segments = std::make_shared<const SegmentList>(
        BuildSegments(parameters.pdaMs, parameters.inhaleMs, parameters.prepressureMs,
                      parameters.portionedExhale, kExhalePortionMs, kRelaxMs));
}

// What a command does to the training's state as the clock moves: the time
// counted, the stages, the automatic steps, pauses and the end, and the cues
// of the segments entered, each said in `events`. The training's commands
// run it on its own state; the look-ahead of cues runs it on a copy with no
// cues handed out, so that every cue the copy meets is said.
class Training::Course {
  public:
    Course(State& state, const Options& options, CuePlanner* handedOut, TrainingEvents& events)
        : state_(state), options_(options), handedOut_(handedOut), events_(events) {}

    void setParameter(Parameter which, std::int32_t valueMs);
    // A move of a control; a breath act too short for portions makes the
    // exhale whole.
    void takeMove(Parameter which, std::int32_t valueMs);
    // The interval plan sets the training's length while it is on.
    void followIntervalLength();
    // The parameters in force become a new training's: the clock back to zero.
    void reset();
    // A start or resume at `nowMs`, counting down `countdownMs` first when
    // it is positive.
    void start(std::int32_t nowMs, std::int32_t countdownMs);
    // The tick's step: the time counted and everything that follows from it,
    // without the cue plan.
    void step(std::int32_t nowMs);
    // The stage is re-planned with a step of no time.
    void replan(std::int32_t nowMs, IntervalPlan::Replan what);
    // A training under way pauses, and `told` says so.
    void pause(std::int32_t nowMs, const TrainingEvent& told);
    // The training is idle again, ready for the next with the parameters in
    // force; `Ended` (Finished or Stopped) tells the time trained.
    template <class Ended>
    void end();
    // The segment under way and the cues whose instant has come by `nowMs`.
    void followSegments(std::int32_t nowMs);

  private:
    // What fell due in a step of the training's time.
    struct Due {
        bool ended = false;  // its length reached at the end of a breath act
        std::optional<IntervalPlan::Switch> stageSwitch;
        AutoSteps::Due steps;
    };
    // The time counted: the counters, the interval plan and the automatic
    // steps follow it.
    Due advance(TrainingClock::Span span);
    // Says and does what fell due; returns whether the ПДА was raised.
    bool takeDue(const Due& due);
    // The one place a countdown ends: when the clock passes its end.
    void followCountdown();
    void cueCountdown(std::int32_t leftMs);
    // Adds the cue unless it has been handed out ahead already.
    void cue(const Cue& cue);
    // What plays stops: nothing handed out is still to come.
    void silence() {
        if (handedOut_) handedOut_->silence();
    }
    // The instant the act's segment `index` began, by the reading `nowMs`.
    std::int32_t segmentStartInstant(std::uint32_t index, std::int32_t nowMs) const;
    bool withoutTrainer() const { return state_.plan.withoutTrainer(); }
    bool started() const { return state_.phase != TrainingPhase::idle; }
    bool underWay() const {
        return state_.phase == TrainingPhase::running || state_.phase == TrainingPhase::countingDown;
    }

    State& state_;
    const Options& options_;
    CuePlanner* handedOut_;  // none in a look-ahead
    TrainingEvents& events_;
};

Training::Course Training::course(TrainingEvents& events) {
    return Course(state_, options_, &handedOut_, events);
}

Training::Training() { state_.rebuildSegments(); }

TrainingView Training::view() const {
    TrainingView v;
    v.phase = state_.phase;
    v.stage = state_.plan.stage();
    v.elapsedMs = state_.elapsedMs;
    v.actElapsedMs = withoutTrainer() ? 0 : state_.breathActElapsedMs;
    v.countdownLeftMs = state_.clock.countdownLeftMs();
    v.stageLeftMs = state_.plan.nextSwitchMs() - state_.elapsedMs;
    v.parameters = state_.parameters;
    v.segments = *state_.segments;
    v.currentSegment = state_.currentSegment;
    v.lengthSetByPlan = options_.intervalTraining;
    return v;
}

// --- parameters ---

void Training::Course::reset() {
    followIntervalLength();
    state_.plan.reset();
    state_.currentSegment = 0;
    state_.elapsedMs = 0;
    state_.breathActElapsedMs = 0;
    state_.shortestPortionedPdaMs = 2 * kExhalePortionMs + state_.parameters.inhaleMs + kRelaxMs;
    state_.rebuildSegments();
}

void Training::Course::followIntervalLength() {
    if (!options_.intervalTraining) return;
    const std::int32_t lengthMs =
        IntervalTrainingLengthMs(options_.withTrainerMinutes, options_.withoutTrainerMinutes, options_.cycles,
                                 state_.parameters.pdaMs);
    if (lengthMs == state_.parameters.trainingLengthMs) return;
    state_.parameters.trainingLengthMs = lengthMs;
    events_.push_back(E::LengthSetByPlan{lengthMs});
}

std::int32_t Training::valueOf(Parameter which) const {
    const BreathActParameters& p = state_.parameters;
    switch (which) {
        case Parameter::pda: return p.pdaMs;
        case Parameter::trainingLength: return p.trainingLengthMs;
        case Parameter::inhale: return p.inhaleMs;
        case Parameter::prepressure: return p.prepressureMs;
    }
    return 0;
}

void Training::Course::setParameter(Parameter which, std::int32_t valueMs) {
    BreathActParameters& p = state_.parameters;
    switch (which) {
        case Parameter::pda: p.pdaMs = valueMs; break;
        case Parameter::trainingLength: p.trainingLengthMs = valueMs; return;
        case Parameter::inhale: p.inhaleMs = valueMs; break;
        case Parameter::prepressure: p.prepressureMs = valueMs; break;
    }
    state_.rebuildSegments();
}

void Training::Course::takeMove(Parameter which, std::int32_t valueMs) {
    setParameter(which, valueMs);
    BreathActParameters& p = state_.parameters;
    if (which == Parameter::pda && p.portionedExhale && p.pdaMs < state_.shortestPortionedPdaMs) {
        p.portionedExhale = false;
        state_.rebuildSegments();
        events_.push_back(E::PortionedExhaleOff{p.pdaMs});
    }
}

TrainingEvents Training::moveParameter(std::int32_t nowMs, Parameter which, std::int32_t valueMs) {
    TrainingEvents events;
    course(events).takeMove(which, valueMs);
    follow(nowMs, events);
    return events;
}

TrainingEvents Training::commitParameter(std::int32_t nowMs, Parameter which, std::int32_t valueMs,
                                         std::optional<std::int32_t> fromMs) {
    TrainingEvents events;
    if (which == Parameter::prepressure)
        valueMs = KeptPrepressureMs(valueMs, fromMs.value_or(state_.parameters.prepressureMs));
    // The length's control is released or stepped by a key only; the others
    // move with the commit, and the picture follows them at once.
    const bool moved = which != Parameter::trainingLength && valueMs != valueOf(which);
    if (moved) {
        course(events).takeMove(which, valueMs);
        follow(nowMs, events);
    } else {
        course(events).setParameter(which, valueMs);
    }
    // A change of the breath act or of the length moves the end of the stage
    // with the trainer to the end of a breath act as it now is.
    switch (which) {
        case Parameter::pda: recordAndReplan(nowMs, E::PdaCorrected{valueMs}, events); break;
        case Parameter::trainingLength: recordAndReplan(nowMs, E::LengthCorrected{valueMs}, events); break;
        case Parameter::inhale:
            if (started()) events.push_back(E::InhaleCorrected{valueMs});
            break;
        case Parameter::prepressure:
            if (started()) events.push_back(E::PrepressureCorrected{valueMs});
            break;
    }
    return events;
}

void Training::recordAndReplan(std::int32_t nowMs, const TrainingEvent& correction, TrainingEvents& events) {
    if (!started()) return;
    events.push_back(correction);
    // Without the trainer there is no breath act to realign to.
    if (withoutTrainer()) return;
    course(events).replan(nowMs, IntervalPlan::Replan::stageEnd);
}

void Training::Course::replan(std::int32_t nowMs, IntervalPlan::Replan what) {
    state_.plan.replan(what);
    step(nowMs);
}

TrainingEvents Training::setPortionedExhale(std::int32_t nowMs, bool portioned) {
    // Told, and nothing changes: the follow would come after the user's answer.
    if (portioned && state_.parameters.pdaMs < state_.shortestPortionedPdaMs)
        return {E::PortionedExhaleRefused{}};
    TrainingEvents events;
    state_.parameters.portionedExhale = portioned;
    state_.rebuildSegments();
    follow(nowMs, events);
    return events;
}

TrainingEvents Training::changeOption(std::int32_t nowMs, OptionChange change, const Options& options) {
    state_.autoSteps.optionsChanged(options_, options, state_.elapsedMs);
    options_ = options;
    TrainingEvents events;
    // Sounds off silence what was handed out; on again, it is planned anew.
    if (change == OptionChange::soundsOnOff && !options_.sounds) {
        handedOut_.silence();
        events.push_back(E::SoundsOff{});
    }
    course(events).followIntervalLength();
    if (started() && !withoutTrainer())
        course(events).replan(nowMs, IntervalPlan::Replan::stageEndAndLengths);
    if (started() && Recorded(change, options_)) events.push_back(E::OptionCorrected{change});
    // The cues the change moved are withdrawn at once, not at the next tick.
    follow(nowMs, events);
    return events;
}

TrainingEvents Training::takeSettings(std::int32_t nowMs, const BreathActParameters& read,
                                      const Options& options) {
    state_.autoSteps.optionsChanged(options_, options, state_.elapsedMs);
    options_ = options;
    TrainingEvents events;
    BreathActParameters& p = state_.parameters;
    const BreathActParameters before = p;
    // Each value as its control holds it: in its range and its unit.
    const auto held = [](ParameterUnit unit, std::int32_t ms, ParameterRange range) {
        return unit.toMs(Clamped(unit.toPosition(ms), range));
    };
    p.pdaMs = held(kPdaUnit, read.pdaMs, kPdaRange);
    p.trainingLengthMs = held(kLengthUnit, read.trainingLengthMs, kLengthRange);
    p.inhaleMs = held(kInhaleUnit, read.inhaleMs, kInhaleRange);
    const std::int32_t prepressureMs = held(kPrepressureUnit, read.prepressureMs, kPrepressureRange);
    // A file's value is no move of the control: below the shortest it is off.
    p.prepressureMs = KeptPrepressureMs(prepressureMs, prepressureMs);
    const bool refused = read.portionedExhale && p.pdaMs < state_.shortestPortionedPdaMs;
    p.portionedExhale = read.portionedExhale && !refused;
    state_.rebuildSegments();
    course(events).followIntervalLength();
    // Every parameter that changed is recorded as its control's own change
    // would be, so that the diary states the breath act paced from here on;
    // the prepressure's control moved whenever its position did, though it
    // snapped back to off.
    if (started()) {
        if (p.pdaMs != before.pdaMs) events.push_back(E::PdaCorrected{p.pdaMs});
        if (p.trainingLengthMs != before.trainingLengthMs)
            events.push_back(E::LengthCorrected{p.trainingLengthMs});
        if (p.inhaleMs != before.inhaleMs) events.push_back(E::InhaleCorrected{p.inhaleMs});
        if (prepressureMs != before.prepressureMs) events.push_back(E::PrepressureCorrected{p.prepressureMs});
        // A new ПДА or length re-plans the stage, as their controls' commits do.
        const bool actOrLengthChanged =
            p.pdaMs != before.pdaMs || p.trainingLengthMs != before.trainingLengthMs;
        if (actOrLengthChanged && !withoutTrainer())
            course(events).replan(nowMs, IntervalPlan::Replan::stageEnd);
    }
    follow(nowMs, events);
    if (refused) events.push_back(E::PortionedExhaleRefused{});
    return events;
}

// --- start, pause, stop ---

TrainingEvents Training::startOrResume(std::int32_t nowMs) {
    TrainingEvents events;
    const std::int32_t countdownMs = options_.delayedStart ? options_.delayedStartSeconds * 1000 : 0;
    if (state_.phase == TrainingPhase::idle) {
        course(events).reset();
        events.push_back(E::Started{});
        course(events).start(nowMs, countdownMs);
    } else if (state_.phase == TrainingPhase::paused) {
        events.push_back(E::Resumed{});
        // A resume without the trainer has no countdown.
        course(events).start(nowMs, withoutTrainer() ? 0 : countdownMs);
    } else {
        return events;
    }
    // The first cue is due at the press itself, not at the first tick.
    planCues(nowMs, events);
    return events;
}

void Training::Course::start(std::int32_t nowMs, std::int32_t countdownMs) {
    state_.clock.start(nowMs, countdownMs);
    // Counting down until the clock passes the countdown's end, at once
    // when there is none.
    state_.phase = TrainingPhase::countingDown;
    followCountdown();
}

void Training::Course::followCountdown() {
    if (state_.phase == TrainingPhase::countingDown && !state_.clock.countingDown())
        state_.phase = TrainingPhase::running;
}

TrainingEvents Training::pause(std::int32_t nowMs) {
    TrainingEvents events;
    course(events).pause(nowMs, E::Paused{});
    return events;
}

TrainingEvents Training::pauseIfUnderWay(std::int32_t nowMs) {
    if (state_.phase != TrainingPhase::running && state_.phase != TrainingPhase::countingDown) return {};
    return pause(nowMs);
}

void Training::Course::pause(std::int32_t nowMs, const TrainingEvent& told) {
    if (underWay()) {
        events_.push_back(told);
        state_.phase = TrainingPhase::paused;
    }
    // The breath act starts again with the inhale after the resume.
    state_.breathActElapsedMs = 0;
    silence();
    followSegments(nowMs);
    state_.clock.halt();
    state_.said.restart();
}

TrainingEvents Training::stop(std::int32_t nowMs) {
    state_.clock.read(nowMs);
    TrainingEvents events;
    course(events).end<E::Stopped>();
    follow(nowMs, events);
    return events;
}

template <class Ended>
void Training::Course::end() {
    if (started()) {
        state_.plan.endWithTrainer();
        state_.clock.halt();
        state_.said.restart();
        events_.push_back(Ended{state_.elapsedMs});
    }
    silence();
    state_.phase = TrainingPhase::idle;
    // A stopped training has no countdown: left set, the time label would keep
    // showing the countdown in red while idle.
    state_.clock.endCountdown();
    followSegments(state_.clock.readingMs());
    state_.autoSteps.trainingEnded(options_);
    reset();
}

// --- the clock ---

TrainingEvents Training::tick(std::int32_t nowMs) {
    TrainingEvents events;
    course(events).step(nowMs);
    follow(nowMs, events);
    return events;
}

void Training::Course::step(std::int32_t nowMs) {
    const TrainingClock::Span span = state_.clock.measure(nowMs, underWay());
    followCountdown();
    // Counting down: the training stands still.
    if (state_.clock.countingDown()) return;
    // The automatic increase changed the breath act: the stage follows it at
    // once, with a step of no time.
    if (takeDue(advance(span)) && !withoutTrainer()) {
        state_.plan.replan(IntervalPlan::Replan::stageEnd);
        state_.clock.measure(nowMs, state_.phase == TrainingPhase::running);
        takeDue(advance({}));
    }
}

Training::Course::Due Training::Course::advance(TrainingClock::Span span) {
    BreathActParameters& p = state_.parameters;
    bool lengthsChanged = false;
    if (options_.intervalTraining &&
        ((span.first && state_.plan.stage() == IntervalStage::withTrainer) || state_.plan.replanPending()))
        lengthsChanged =
            state_.plan.realign(state_.elapsedMs, state_.breathActElapsedMs, p.trainingLengthMs, p.pdaMs);

    state_.elapsedMs += span.ms;
    if (withoutTrainer())
        state_.breathActElapsedMs = 0;
    else
        state_.breathActElapsedMs += span.ms;
    bool actDone = false;
    if (state_.breathActElapsedMs >= p.pdaMs) {
        state_.breathActElapsedMs -= p.pdaMs;
        actDone = true;
    }

    Due due;
    // The training ends at the first end of a breath act at or after its length.
    if (state_.elapsedMs >= p.trainingLengthMs && (actDone || withoutTrainer())) {
        due.ended = true;
        return due;
    }
    if (options_.intervalTraining) {
        const IntervalPlan::Time time{state_.elapsedMs, state_.breathActElapsedMs, span.ms,
                                      p.trainingLengthMs, p.pdaMs};
        due.stageSwitch = state_.plan.follow(time, actDone, lengthsChanged, options_);
        // The breath act starts anew with the trainer where the stage without
        // it ended.
        if (due.stageSwitch && due.stageSwitch->stage == IntervalStage::withTrainer)
            state_.breathActElapsedMs = state_.elapsedMs - due.stageSwitch->atMs;
    } else {
        state_.plan.leave();
    }
    due.steps = state_.autoSteps.follow(state_.elapsedMs, actDone, options_);
    return due;
}

bool Training::Course::takeDue(const Due& due) {
    if (due.ended) {
        end<E::Finished>();
        return false;
    }
    if (due.stageSwitch && due.stageSwitch->stage == IntervalStage::withoutTrainer) {
        silence();
        events_.push_back(E::WithoutTrainerStage{due.stageSwitch->atMs});
    } else if (due.stageSwitch) {
        events_.push_back(E::WithTrainerStage{due.stageSwitch->atMs});
    }
    if (due.steps.pause) {
        followSegments(state_.clock.readingMs());
        pause(state_.clock.readingMs(), E::AutomaticPause{});
    }
    // The increase does not wait for the end of the breath act.
    if (due.steps.increase) {
        const int pdaS = std::min(kPdaUnit.toPosition(state_.parameters.pdaMs) + 1, kLongestPdaS);
        setParameter(Parameter::pda, kPdaUnit.toMs(pdaS));
        events_.push_back(E::PdaRaised{state_.parameters.pdaMs});
    }
    return due.steps.increase;
}

// --- cues ---

void Training::follow(std::int32_t nowMs, TrainingEvents& events) {
    planCues(nowMs, events);
    course(events).followSegments(nowMs);
}

void Training::Course::followSegments(std::int32_t nowMs) {
    state_.clock.read(nowMs);
    followCountdown();
    const bool soundsOn = options_.sounds;
    if (state_.phase == TrainingPhase::countingDown) {
        state_.said.restart();
        if (soundsOn) cueCountdown(state_.clock.countdownLeftMs());
    } else if (withoutTrainer()) {
        state_.said.restart();
        state_.currentSegment = 0;
        // The last five seconds before the return to the trainer are counted.
        if (soundsOn) cueCountdown(state_.plan.nextSwitchMs() - state_.elapsedMs);
    }

    const SegmentList& segments = *state_.segments;
    const auto count = static_cast<std::uint32_t>(segments.size());
    // Current segment: the first that ends after the time into the act.
    if (state_.phase != TrainingPhase::countingDown && !withoutTrainer()) {
        for (std::uint32_t i = 0; i < count; ++i) {
            if (segments[i].tEnd > state_.breathActElapsedMs) {
                state_.currentSegment = i;
                break;
            }
        }
    }
    // A breath act shortened below the time already spent in it leaves no
    // segment after it until the next tick wraps: keep the last one.
    if (count > 0 && state_.currentSegment >= count) state_.currentSegment = count - 1;

    // A segment's cue sounds once, when it is entered.
    const std::uint32_t current = state_.currentSegment;
    if (state_.phase != TrainingPhase::running) {
        state_.said.restart();
    } else if (!withoutTrainer() && state_.said.enters(current) && soundsOn && current < count) {
        const std::uint8_t kind = segments[current].kind;
        cue({SegmentCue(kind), kind == kExhaleSegment, segmentStartInstant(current, nowMs)});
    }
}

void Training::Course::cueCountdown(std::int32_t leftMs) {
    if (const std::optional<CueSound> number = state_.said.countdown().follow(leftMs)) {
        // Each number is due as the time left passes its whole second.
        const int second = static_cast<int>(*number) - static_cast<int>(CueSound::one) + 1;
        const TrainingClock& clock = state_.clock;
        cue({*number, false,
             OnTheClock(std::int64_t{clock.readingMs()} + leftMs - second * 1000 - clock.cueShiftMs())});
    }
}

std::int32_t Training::Course::segmentStartInstant(std::uint32_t index, std::int32_t nowMs) const {
    const std::int32_t startMs = index == 0 ? 0 : (*state_.segments)[index - 1].tEnd;
    // A segment that has not begun by the act's time (the act was shortened
    // below it) is cued now.
    if (startMs > state_.breathActElapsedMs) return nowMs;
    return OnTheClock(std::int64_t{nowMs} - (state_.breathActElapsedMs - startMs) -
                      state_.clock.cueShiftMs());
}

void Training::Course::cue(const Cue& cue) {
    if (handedOut_ && handedOut_->handedOut(cue)) return;
    events_.push_back(E::CueDue{cue});
}

std::vector<Cue> Training::cuesAhead(std::int32_t nowMs) const {
    std::vector<Cue> cues;
    State ahead = state_;
    TrainingEvents met;
    // Nothing is handed out on the copy: every cue it meets is reported,
    // handed out before or not.
    Course course(ahead, options_, nullptr, met);
    for (int k = 1; k <= kPlannedTicks; ++k) {
        const std::int32_t at = OnTheClock(std::int64_t{nowMs} + k * kTickMs);
        met.clear();
        course.step(at);
        course.followSegments(at);
        if (std::any_of(met.begin(), met.end(), [](const TrainingEvent& e) { return e.silences(); })) break;
        // A cue already due when the copy meets it (a segment entered again
        // because the act grew) plays at once, which only the tick that
        // really gets there can do at the right moment.
        for (const TrainingEvent& e : met)
            if (const auto* due = e.as<E::CueDue>(); due && Between(nowMs, due->cue.dueMs) >= 0)
                cues.push_back(due->cue);
    }
    return cues;
}

void Training::planCues(std::int32_t nowMs, TrainingEvents& events) {
    handedOut_.forgetPast(nowMs);
    if ((state_.phase != TrainingPhase::running && state_.phase != TrainingPhase::countingDown) ||
        !options_.sounds)
        return;
    state_.clock.notePressPlan(nowMs);
    const std::vector<Cue> ahead = cuesAhead(nowMs);
    if (const std::optional<std::int32_t> fromMs = handedOut_.withdrawMoved(nowMs, ahead))
        events.push_back(E::CuesWithdrawn{*fromMs});
    for (const Cue& c : handedOut_.handOut(ahead)) events.push_back(E::CueDue{c});
}

}  // namespace vendaro

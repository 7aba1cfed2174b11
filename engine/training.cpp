#include "engine/training.h"

#include <algorithm>

#include "engine/interval_stages.h"

namespace vendaro {

namespace {

CueSound SegmentCue(std::uint8_t kind) {
    switch (kind) {
        case kInhaleSegment: return CueSound::inhale;
        case kExhaleSegment: return CueSound::exhale;
        case kRelaxSegment: return CueSound::relax;
        default: return CueSound::prepressure;
    }
}

using E = TrainingEvent;

int Clamped(int position, ParameterRange range) { return std::clamp(position, range.least, range.most); }

}  // namespace

std::int32_t KeptPrepressureMs(std::int32_t askedMs, std::int32_t fromMs) {
    const std::int32_t shortestMs = kPrepressureUnit.toMs(kShortestPrepressure);
    if (askedMs <= 0 || askedMs >= shortestMs) return askedMs;
    return askedMs > fromMs ? shortestMs : 0;
}

Training::Training() { rebuildSegments(); }

void Training::rebuildSegments() {
    segments_ = BuildSegments(parameters_.pdaMs, parameters_.inhaleMs, parameters_.prepressureMs,
                              parameters_.portionedExhale, exhalePortionMs_, relaxMs_);
}

TrainingView Training::view() const {
    TrainingView v;
    v.phase = phase_;
    v.stage = plan_.stage();
    v.elapsedMs = elapsedMs_;
    v.actElapsedMs = withoutTrainer() ? 0 : breathActElapsedMs_;
    v.countdownLeftMs = clock_.countdownLeftMs();
    v.stageLeftMs = plan_.nextSwitchMs() - elapsedMs_;
    v.parameters = parameters_;
    v.segments = segments_;
    v.currentSegment = currentSegment_;
    v.lengthSetByPlan = options_.intervalTraining;
    return v;
}

// --- parameters ---

void Training::reset(TrainingEvents& events) {
    followIntervalLength(events);
    plan_.reset();
    currentSegment_ = 0;
    elapsedMs_ = 0;
    breathActElapsedMs_ = 0;
    shortestPortionedPdaMs_ = 2 * exhalePortionMs_ + parameters_.inhaleMs + relaxMs_;
    rebuildSegments();
}

void Training::followIntervalLength(TrainingEvents& events) {
    if (!options_.intervalTraining) return;
    const std::int32_t lengthMs = IntervalTrainingLengthMs(
        options_.withTrainerMinutes, options_.withoutTrainerMinutes, options_.cycles, parameters_.pdaMs);
    if (lengthMs == parameters_.trainingLengthMs) return;
    parameters_.trainingLengthMs = lengthMs;
    events.push_back(E::LengthSetByPlan{lengthMs});
}

std::int32_t Training::valueOf(Parameter which) const {
    switch (which) {
        case Parameter::pda: return parameters_.pdaMs;
        case Parameter::trainingLength: return parameters_.trainingLengthMs;
        case Parameter::inhale: return parameters_.inhaleMs;
        case Parameter::prepressure: return parameters_.prepressureMs;
    }
    return 0;
}

void Training::setParameter(Parameter which, std::int32_t valueMs) {
    switch (which) {
        case Parameter::pda: parameters_.pdaMs = valueMs; break;
        case Parameter::trainingLength: parameters_.trainingLengthMs = valueMs; return;
        case Parameter::inhale: parameters_.inhaleMs = valueMs; break;
        case Parameter::prepressure: parameters_.prepressureMs = valueMs; break;
    }
    rebuildSegments();
}

// A breath act too short for portions makes the exhale whole.
void Training::takeMove(Parameter which, std::int32_t valueMs, TrainingEvents& events) {
    setParameter(which, valueMs);
    if (which == Parameter::pda && parameters_.portionedExhale &&
        parameters_.pdaMs < shortestPortionedPdaMs_) {
        parameters_.portionedExhale = false;
        rebuildSegments();
        events.push_back(E::PortionedExhaleOff{parameters_.pdaMs});
    }
}

TrainingEvents Training::moveParameter(std::int32_t nowMs, Parameter which, std::int32_t valueMs) {
    TrainingEvents events;
    takeMove(which, valueMs, events);
    follow(nowMs, events);
    return events;
}

TrainingEvents Training::commitParameter(std::int32_t nowMs, Parameter which, std::int32_t valueMs,
                                         std::optional<std::int32_t> fromMs) {
    TrainingEvents events;
    if (which == Parameter::prepressure)
        valueMs = KeptPrepressureMs(valueMs, fromMs.value_or(parameters_.prepressureMs));
    // The length's control is released or stepped by a key only; the others
    // move with the commit, and the picture follows them at once.
    const bool moved = which != Parameter::trainingLength && valueMs != valueOf(which);
    if (moved) {
        takeMove(which, valueMs, events);
        follow(nowMs, events);
    } else {
        setParameter(which, valueMs);
    }
    // A change of the breath act or of the length moves the end of the stage
    // with the trainer to the end of a breath act as it now is.
    switch (which) {
        case Parameter::pda:
            recordAndRealign(nowMs, E::PdaCorrected{valueMs}, IntervalPlan::Replan::stageEnd, events);
            break;
        case Parameter::trainingLength:
            recordAndRealign(nowMs, E::LengthCorrected{valueMs}, IntervalPlan::Replan::stageEnd, events);
            break;
        case Parameter::inhale:
            if (started()) events.push_back(E::InhaleCorrected{valueMs});
            break;
        case Parameter::prepressure:
            if (started()) events.push_back(E::PrepressureCorrected{valueMs});
            break;
    }
    return events;
}

void Training::recordAndRealign(std::int32_t nowMs, const TrainingEvent& correction,
                                IntervalPlan::Replan what, TrainingEvents& events) {
    if (!started()) return;
    events.push_back(correction);
    // Without the trainer there is no breath act to realign to.
    if (withoutTrainer()) return;
    plan_.replan(what);
    step(nowMs, events);
}

TrainingEvents Training::setPortionedExhale(std::int32_t nowMs, bool portioned) {
    // Told, and nothing changes: the follow would come after the user's answer.
    if (portioned && parameters_.pdaMs < shortestPortionedPdaMs_) return {E::PortionedExhaleRefused{}};
    TrainingEvents events;
    parameters_.portionedExhale = portioned;
    rebuildSegments();
    follow(nowMs, events);
    return events;
}

TrainingEvents Training::changeOption(std::int32_t nowMs, OptionChange change, const Options& options) {
    autoSteps_.optionsChanged(options_, options, elapsedMs_);
    options_ = options;
    TrainingEvents events;
    // Sounds off silence what was handed out; on again, it is planned anew.
    if (change == OptionChange::soundsOnOff && !options_.sounds) {
        cues_.silence();
        events.push_back(E::SoundsOff{});
    }
    followIntervalLength(events);
    if (started() && !withoutTrainer()) {
        plan_.replan(IntervalPlan::Replan::stageEndAndLengths);
        step(nowMs, events);
    }
    if (!started()) {
        follow(nowMs, events);
        return events;
    }
    // Sounds and the delayed start are not recorded; a period only while its
    // option is on, the interval plan only while interval training is.
    bool recorded = false;
    switch (change) {
        case OptionChange::autoIncreaseOnOff:
        case OptionChange::autoPauseOnOff:
        case OptionChange::intervalTrainingOnOff: recorded = true; break;
        case OptionChange::autoIncreasePeriod: recorded = options_.autoIncrease; break;
        case OptionChange::autoPausePeriod: recorded = options_.autoPause; break;
        case OptionChange::withTrainerMinutes:
        case OptionChange::withoutTrainerMinutes:
        case OptionChange::cycles: recorded = options_.intervalTraining; break;
        default: break;
    }
    if (recorded) {
        events.push_back(E::OptionCorrected{change});
    }
    // The cues the change moved are withdrawn at once, not at the next tick.
    follow(nowMs, events);
    return events;
}

TrainingEvents Training::takeSettings(std::int32_t nowMs, const BreathActParameters& read,
                                      const Options& options) {
    autoSteps_.optionsChanged(options_, options, elapsedMs_);
    options_ = options;
    TrainingEvents events;
    const BreathActParameters before = parameters_;
    // Each value as its control holds it: in its range and its unit.
    const auto held = [](ParameterUnit unit, std::int32_t ms, ParameterRange range) {
        return unit.toMs(Clamped(unit.toPosition(ms), range));
    };
    parameters_.pdaMs = held(kPdaUnit, read.pdaMs, kPdaRange);
    parameters_.trainingLengthMs = held(kLengthUnit, read.trainingLengthMs, kLengthRange);
    parameters_.inhaleMs = held(kInhaleUnit, read.inhaleMs, kInhaleRange);
    const std::int32_t prepressureMs = held(kPrepressureUnit, read.prepressureMs, kPrepressureRange);
    // A file's value is no move of the control: below the shortest it is off.
    parameters_.prepressureMs = KeptPrepressureMs(prepressureMs, prepressureMs);
    const bool refused = read.portionedExhale && parameters_.pdaMs < shortestPortionedPdaMs_;
    parameters_.portionedExhale = read.portionedExhale && !refused;
    rebuildSegments();
    followIntervalLength(events);
    // Every parameter that changed is recorded as its control's own change
    // would be, so that the diary states the breath act paced from here on;
    // the prepressure's control moved whenever its position did, though it
    // snapped back to off.
    if (started()) {
        const bool actOrLengthChanged =
            parameters_.pdaMs != before.pdaMs || parameters_.trainingLengthMs != before.trainingLengthMs;
        if (parameters_.pdaMs != before.pdaMs) events.push_back(E::PdaCorrected{parameters_.pdaMs});
        if (parameters_.trainingLengthMs != before.trainingLengthMs)
            events.push_back(E::LengthCorrected{parameters_.trainingLengthMs});
        if (parameters_.inhaleMs != before.inhaleMs)
            events.push_back(E::InhaleCorrected{parameters_.inhaleMs});
        if (prepressureMs != before.prepressureMs)
            events.push_back(E::PrepressureCorrected{parameters_.prepressureMs});
        // A new ПДА or length re-plans the stage, as their controls' commits do.
        if (actOrLengthChanged && !withoutTrainer()) {
            plan_.replan(IntervalPlan::Replan::stageEnd);
            step(nowMs, events);
        }
    }
    follow(nowMs, events);
    if (refused) events.push_back(E::PortionedExhaleRefused{});
    return events;
}

// --- start, pause, stop ---

TrainingEvents Training::startOrResume(std::int32_t nowMs) {
    TrainingEvents events;
    const std::int32_t countdownMs = options_.delayedStart ? options_.delayedStartSeconds * 1000 : 0;
    if (phase_ == TrainingPhase::idle) {
        reset(events);
        clock_.start(nowMs, countdownMs);
        events.push_back(E::Started{});
    } else if (phase_ == TrainingPhase::paused) {
        events.push_back(E::Resumed{});
        // A resume without the trainer has no countdown.
        clock_.start(nowMs, withoutTrainer() ? 0 : countdownMs);
    } else {
        return events;
    }
    countDown();
    // The first cue is due at the press itself, not at the first tick.
    planCues(nowMs, events);
    return events;
}

TrainingEvents Training::pause(std::int32_t nowMs) {
    TrainingEvents events;
    pauseHere(nowMs, E::Paused{}, events);
    return events;
}

TrainingEvents Training::pauseIfUnderWay(std::int32_t nowMs) {
    if (phase_ != TrainingPhase::running && phase_ != TrainingPhase::countingDown) return {};
    return pause(nowMs);
}

void Training::pauseHere(std::int32_t nowMs, const TrainingEvent& told, TrainingEvents& events) {
    if (phase_ == TrainingPhase::running || phase_ == TrainingPhase::countingDown) {
        events.push_back(told);
        phase_ = TrainingPhase::paused;
    }
    // The breath act starts again with the inhale after the resume.
    breathActElapsedMs_ = 0;
    cues_.silence();
    followSegments(nowMs, events);
    clock_.halt();
    cues_.restart();
}

TrainingEvents Training::stop(std::int32_t nowMs) {
    clock_.read(nowMs);
    TrainingEvents events;
    endTraining<E::Stopped>(events);
    follow(nowMs, events);
    return events;
}

// The training is idle again, ready for the next with the parameters in force.
template <class Ended>
void Training::endTraining(TrainingEvents& events) {
    if (started()) {
        plan_.endWithTrainer();
        clock_.halt();
        cues_.restart();
        events.push_back(Ended{elapsedMs_});
    }
    cues_.silence();
    phase_ = TrainingPhase::idle;
    // A stopped training has no countdown: left set, the time label would keep
    // showing the countdown in red while idle.
    clock_.endCountdown();
    followSegments(clock_.readingMs(), events);
    autoSteps_.trainingEnded(options_);
    reset(events);
}

// --- the clock ---

TrainingEvents Training::tick(std::int32_t nowMs) {
    TrainingEvents events;
    step(nowMs, events);
    follow(nowMs, events);
    return events;
}

void Training::step(std::int32_t nowMs, TrainingEvents& events) {
    const bool running = phase_ == TrainingPhase::running || phase_ == TrainingPhase::countingDown;
    const TrainingClock::Span span = clock_.measure(nowMs, running);
    followCountdown();
    // Counting down: the training stands still.
    if (clock_.countingDown()) return;
    // The automatic increase changed the breath act: the stage follows it at
    // once, with a step of no time.
    if (takeDue(advance(span), events) && !withoutTrainer()) {
        plan_.replan(IntervalPlan::Replan::stageEnd);
        clock_.measure(nowMs, phase_ == TrainingPhase::running);
        takeDue(advance({}), events);
    }
}

void Training::countDown() {
    phase_ = TrainingPhase::countingDown;
    followCountdown();
}

void Training::followCountdown() {
    if (phase_ == TrainingPhase::countingDown && !clock_.countingDown()) phase_ = TrainingPhase::running;
}

Training::Due Training::advance(TrainingClock::Span span) {
    bool lengthsChanged = false;
    if (options_.intervalTraining &&
        ((span.first && plan_.stage() == IntervalStage::withTrainer) || plan_.replanPending()))
        lengthsChanged =
            plan_.realign(elapsedMs_, breathActElapsedMs_, parameters_.trainingLengthMs, parameters_.pdaMs);

    elapsedMs_ += span.ms;
    if (withoutTrainer())
        breathActElapsedMs_ = 0;
    else
        breathActElapsedMs_ += span.ms;
    bool actDone = false;
    if (breathActElapsedMs_ >= parameters_.pdaMs) {
        breathActElapsedMs_ -= parameters_.pdaMs;
        actDone = true;
    }

    Due due;
    // The training ends at the first end of a breath act at or after its length.
    if (elapsedMs_ >= parameters_.trainingLengthMs && (actDone || withoutTrainer())) {
        due.ended = true;
        return due;
    }
    if (options_.intervalTraining) {
        const IntervalPlan::Time time{elapsedMs_, breathActElapsedMs_, span.ms, parameters_.trainingLengthMs,
                                      parameters_.pdaMs};
        due.stageSwitch = plan_.follow(time, actDone, lengthsChanged, options_);
        // The breath act starts anew with the trainer where the stage without
        // it ended.
        if (due.stageSwitch && due.stageSwitch->stage == IntervalStage::withTrainer)
            breathActElapsedMs_ = elapsedMs_ - due.stageSwitch->atMs;
    } else {
        plan_.leave();
    }
    due.steps = autoSteps_.follow(elapsedMs_, actDone, options_);
    return due;
}

bool Training::takeDue(const Due& due, TrainingEvents& events) {
    if (due.ended) {
        endTraining<E::Finished>(events);
        return false;
    }
    if (due.stageSwitch && due.stageSwitch->stage == IntervalStage::withoutTrainer) {
        cues_.silence();
        events.push_back(E::WithoutTrainerStage{due.stageSwitch->atMs});
    } else if (due.stageSwitch) {
        events.push_back(E::WithTrainerStage{due.stageSwitch->atMs});
    }
    if (due.steps.pause) {
        followSegments(clock_.readingMs(), events);
        pauseHere(clock_.readingMs(), E::AutomaticPause{}, events);
    }
    // The increase does not wait for the end of the breath act.
    if (due.steps.increase) {
        const int pdaS = std::min(kPdaUnit.toPosition(parameters_.pdaMs) + 1, kLongestPdaS);
        setParameter(Parameter::pda, kPdaUnit.toMs(pdaS));
        events.push_back(E::PdaRaised{parameters_.pdaMs});
    }
    return due.steps.increase;
}

// --- cues ---

void Training::follow(std::int32_t nowMs, TrainingEvents& events) {
    planCues(nowMs, events);
    followSegments(nowMs, events);
}

void Training::followSegments(std::int32_t nowMs, TrainingEvents& events) {
    clock_.read(nowMs);
    followCountdown();
    const bool soundsOn = options_.sounds;
    if (phase_ == TrainingPhase::countingDown) {
        cues_.restart();
        if (soundsOn) cueCountdown(clock_.countdownLeftMs(), events);
    } else if (withoutTrainer()) {
        cues_.restart();
        currentSegment_ = 0;
        // The last five seconds before the return to the trainer are counted.
        if (soundsOn) cueCountdown(plan_.nextSwitchMs() - elapsedMs_, events);
    }

    const auto count = static_cast<std::uint32_t>(segments_.size());
    // Current segment: the first that ends after the time into the act.
    if (phase_ != TrainingPhase::countingDown && !withoutTrainer()) {
        for (std::uint32_t i = 0; i < count; ++i) {
            if (segments_[i].tEnd > breathActElapsedMs_) {
                currentSegment_ = i;
                break;
            }
        }
    }
    // A breath act shortened below the time already spent in it leaves no
    // segment after it until the next tick wraps: keep the last one.
    if (count > 0 && currentSegment_ >= count) currentSegment_ = count - 1;

    // A segment's cue sounds once, when it is entered.
    if (phase_ != TrainingPhase::running) {
        cues_.restart();
    } else if (!withoutTrainer() && cues_.enters(currentSegment_) && soundsOn && currentSegment_ < count) {
        const std::uint8_t kind = segments_[currentSegment_].kind;
        cue({SegmentCue(kind), kind == kExhaleSegment, segmentStartInstant(currentSegment_, nowMs)}, events);
    }
}

void Training::cueCountdown(std::int32_t leftMs, TrainingEvents& events) {
    if (const std::optional<CueSound> number = cues_.countdown().follow(leftMs)) {
        // Each number is due as the time left passes its whole second.
        const int second = static_cast<int>(*number) - static_cast<int>(CueSound::one) + 1;
        cue({*number, false,
             OnTheClock(std::int64_t{clock_.readingMs()} + leftMs - second * 1000 - clock_.cueShiftMs())},
            events);
    }
}

std::int32_t Training::segmentStartInstant(std::uint32_t index, std::int32_t nowMs) const {
    const std::int32_t startMs = index == 0 ? 0 : segments_[index - 1].tEnd;
    // A segment that has not begun by the act's time (the act was shortened
    // below it) is cued now.
    if (startMs > breathActElapsedMs_) return nowMs;
    return OnTheClock(std::int64_t{nowMs} - (breathActElapsedMs_ - startMs) - clock_.cueShiftMs());
}

void Training::cue(const Cue& cue, TrainingEvents& events) {
    if (cues_.handedOut(cue)) return;
    events.push_back(E::CueDue{cue});
}

std::vector<Cue> Training::cuesAhead(std::int32_t nowMs) const {
    std::vector<Cue> cues;
    Training ahead = *this;
    // Every cue the copy meets is reported, handed out before or not.
    ahead.cues_.silence();
    for (int k = 1; k <= kPlannedTicks; ++k) {
        const std::int32_t at = OnTheClock(std::int64_t{nowMs} + k * kTickMs);
        TrainingEvents met;
        ahead.step(at, met);
        ahead.followSegments(at, met);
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
    cues_.forgetPast(nowMs);
    if ((phase_ != TrainingPhase::running && phase_ != TrainingPhase::countingDown) || !options_.sounds)
        return;
    clock_.notePressPlan(nowMs);
    const std::vector<Cue> ahead = cuesAhead(nowMs);
    if (const std::optional<std::int32_t> fromMs = cues_.withdrawMoved(nowMs, ahead))
        events.push_back(E::CuesWithdrawn{*fromMs});
    for (const Cue& c : cues_.handOut(ahead)) events.push_back(E::CueDue{c});
}

}  // namespace vendaro

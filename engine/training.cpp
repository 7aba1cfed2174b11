#include "engine/training.h"

#include <algorithm>
#include <cstdlib>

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

// A reading of the clock folded into the day.
std::int32_t OnTheClock(std::int64_t ms) {
    const std::int64_t folded = ms % kDayMs;
    return static_cast<std::int32_t>(folded < 0 ? folded + kDayMs : folded);
}

// From one reading to another, across midnight either way.
std::int32_t Between(std::int32_t fromMs, std::int32_t toMs) {
    std::int32_t d = toMs - fromMs;
    if (d > kDayMs / 2) d -= kDayMs;
    if (d <= -kDayMs / 2) d += kDayMs;
    return d;
}

TrainingEvent Happened(TrainingEvent::Kind kind, std::int32_t valueMs = 0) {
    TrainingEvent e;
    e.kind = kind;
    e.valueMs = valueMs;
    return e;
}

}  // namespace

Training::Training() { rebuildSegments(); }

void Training::rebuildSegments() {
    segments_ = BuildSegments(parameters_.pdaMs, parameters_.inhaleMs, parameters_.prepressureMs,
                              parameters_.portionedExhale, exhalePortionMs_, relaxMs_);
}

TrainingPhase Training::phase() const {
    switch (phase_) {
        case Phase::idle: return TrainingPhase::idle;
        case Phase::paused: return TrainingPhase::paused;
        case Phase::running: break;
    }
    return countingDown() ? TrainingPhase::countingDown : TrainingPhase::running;
}

// --- parameters ---

void Training::reset(const BreathActParameters& parameters) {
    stageLengthsChanged_ = false;
    nextStageSwitchMs_ = 0;
    stageEndMs_ = 0;
    stage_ = IntervalStage::none;
    realignStageEnd_ = false;
    currentSegment_ = 0;
    elapsedMs_ = 0;
    breathActElapsedMs_ = 0;
    parameters_ = parameters;
    shortestPortionedPdaMs_ = 2 * exhalePortionMs_ + parameters_.inhaleMs + relaxMs_;
    rebuildSegments();
}

void Training::setPda(std::int32_t pdaMs) {
    parameters_.pdaMs = pdaMs;
    rebuildSegments();
}

void Training::setTrainingLength(std::int32_t lengthMs) { parameters_.trainingLengthMs = lengthMs; }

void Training::setInhale(std::int32_t inhaleMs) {
    parameters_.inhaleMs = inhaleMs;
    rebuildSegments();
}

void Training::setPrepressure(std::int32_t prepressureMs) {
    parameters_.prepressureMs = prepressureMs;
    rebuildSegments();
}

bool Training::setPortionedExhale(bool portioned) {
    const bool fits = !portioned || parameters_.pdaMs >= shortestPortionedPdaMs_;
    parameters_.portionedExhale = portioned && fits;
    rebuildSegments();
    return fits;
}

void Training::setParameters(const BreathActParameters& parameters) {
    parameters_ = parameters;
    rebuildSegments();
}

TrainingEvents Training::commitPda(std::int32_t nowMs, std::int32_t pdaMs, const Options& options) {
    setPda(pdaMs);
    return recordAndRealign(nowMs, Happened(TrainingEvent::Kind::pdaCorrected, pdaMs), options);
}

TrainingEvents Training::commitTrainingLength(std::int32_t nowMs, std::int32_t lengthMs,
                                              const Options& options) {
    setTrainingLength(lengthMs);
    return recordAndRealign(nowMs, Happened(TrainingEvent::Kind::lengthCorrected, lengthMs), options);
}

// A change of the breath act or of the length moves the end of the stage with
// the trainer to the end of a breath act as it now is (none to move without
// the trainer).
TrainingEvents Training::recordAndRealign(std::int32_t nowMs, const TrainingEvent& correction,
                                          const Options& options) {
    if (!started()) return {};
    if (withoutTrainer()) return {correction};
    realignStageEnd_ = true;
    return replan(nowMs, options, {correction});
}

TrainingEvents Training::commitInhale(std::int32_t inhaleMs) {
    setInhale(inhaleMs);
    if (!started()) return {};
    return {Happened(TrainingEvent::Kind::inhaleCorrected, inhaleMs)};
}

TrainingEvents Training::commitPrepressure(std::int32_t prepressureMs) {
    setPrepressure(prepressureMs);
    if (!started()) return {};
    return {Happened(TrainingEvent::Kind::prepressureCorrected, prepressureMs)};
}

TrainingEvents Training::changeOption(std::int32_t nowMs, OptionChange change, const Options& options) {
    TrainingEvents events;
    // Sounds off silence what was handed out; on again, it is planned anew.
    if (change == OptionChange::soundsOnOff && !options.sounds) handedOut_.clear();
    if (started() && !withoutTrainer()) {
        realignStageEnd_ = true;
        stageLengthsChanged_ = true;
        events = replan(nowMs, options, {});
    }
    if (!started()) return events;
    // Sounds and the delayed start are not recorded; a period only while its
    // option is on, the interval plan only while interval training is.
    bool recorded = false;
    switch (change) {
        case OptionChange::autoIncreaseOnOff:
        case OptionChange::autoPauseOnOff:
        case OptionChange::intervalTrainingOnOff: recorded = true; break;
        case OptionChange::autoIncreasePeriod: recorded = options.autoIncrease; break;
        case OptionChange::autoPausePeriod: recorded = options.autoPause; break;
        case OptionChange::withTrainerMinutes:
        case OptionChange::withoutTrainerMinutes:
        case OptionChange::cycles: recorded = options.intervalTraining; break;
        default: break;
    }
    if (recorded) {
        TrainingEvent e = Happened(TrainingEvent::Kind::optionCorrected);
        e.option = change;
        events.push_back(e);
    }
    return events;
}

TrainingEvents Training::replan(std::int32_t nowMs, const Options& options, TrainingEvents events) {
    TrainingEvents ticked = tick(nowMs, options);
    events.insert(events.end(), ticked.begin(), ticked.end());
    return events;
}

// --- start, pause, stop ---

TrainingEvents Training::startOrResume(std::int32_t nowMs, const Options& options) {
    readingMs_ = nowMs;
    cueShiftMs_ = 0;
    pressPlanned_ = false;
    TrainingEvents events;
    if (phase_ == Phase::idle) {
        phase_ = Phase::running;
        firstTickAhead_ = true;
        if (options.delayedStart) {
            // The clock compares its readings with this one to notice the wrap.
            lastTickReadingMs_ = nowMs;
            startAtMs_ = nowMs + options.delayedStartSeconds * 1000;
        } else {
            startAtMs_ = 0;
        }
        events.push_back(Happened(TrainingEvent::Kind::started));
    } else if (phase_ == Phase::paused) {
        events.push_back(Happened(TrainingEvent::Kind::resumed));
        // A resume without the trainer has no countdown.
        if (options.delayedStart && !withoutTrainer()) {
            lastTickReadingMs_ = nowMs;
            startAtMs_ = nowMs + options.delayedStartSeconds * 1000;
        } else {
            startAtMs_ = 0;
        }
    }
    phase_ = Phase::running;
    return events;
}

TrainingEvents Training::pause(std::int32_t nowMs, const Options& options) {
    TrainingEvents events;
    pauseHere(nowMs, options, events);
    return events;
}

void Training::pauseHere(std::int32_t nowMs, const Options& options, TrainingEvents& events) {
    if (phase_ == Phase::running) {
        events.push_back(Happened(TrainingEvent::Kind::paused));
        phase_ = Phase::paused;
    }
    // The breath act starts again with the inhale after the resume.
    breathActElapsedMs_ = 0;
    handedOut_.clear();
    const TrainingEvents cues = followForDisplay(nowMs, options.sounds);
    events.insert(events.end(), cues.begin(), cues.end());
    firstTickAhead_ = true;
    restartCue_ = true;
}

TrainingEvents Training::stop(std::int32_t nowMs, const Options& options) {
    readingMs_ = nowMs;
    TrainingEvents events;
    endTraining(options, TrainingEvent::Kind::stopped, events);
    return events;
}

void Training::endTraining(const Options& options, TrainingEvent::Kind kind, TrainingEvents& events) {
    if (started()) {
        if (stage_ == IntervalStage::withoutTrainer) stage_ = IntervalStage::withTrainer;
        firstTickAhead_ = true;
        restartCue_ = true;
        events.push_back(Happened(kind, elapsedMs_));
    }
    handedOut_.clear();
    phase_ = Phase::idle;
    // A stopped training has no countdown: left set, the time label would keep
    // showing the countdown in red while idle.
    startAtMs_ = 0;
    followForDisplay(readingMs_, options.sounds);
    nextAutoPauseMs_ = options.autoPauseMinutes * 60000;
    nextAutoIncreaseMs_ = options.autoIncreaseMinutes * 60000;
}

// --- the clock ---

std::int32_t Training::measure(std::int32_t nowMs) {
    std::int32_t elapsed = 0;
    if (phase_ != Phase::running) {
        elapsed = 0;
    } else if (firstTickAhead_) {
        // The first tick after a start or resume counts one interval, whatever
        // really passed. A countdown set just before the wrap may end after it:
        // the reading went back, so the start time goes back a day with it.
        elapsed = kTickMs;
        if (startAtMs_ > 0 && nowMs < lastTickReadingMs_) {
            startAtMs_ -= kDayMs;
            if (startAtMs_ < 0) startAtMs_ = 0;
        }
        // Past a countdown the training begins where the countdown ends, as
        // its last number said, not one interval before the tick.
        if (startAtMs_ > 0) elapsed = std::max(0, nowMs - startAtMs_);
        // The timer started a little after the press's plan was made, so
        // this tick's interval began that much late: the cues after the first
        // are handed out as much earlier. A stalled tick moves none.
        if (startAtMs_ == 0 && pressPlanned_) {
            const std::int32_t late = Between(pressPlanReadingMs_, nowMs - kTickMs);
            cueShiftMs_ = std::abs(late) <= kTickMs ? late : 0;
        }
        pressPlanned_ = false;
    } else {
        elapsed = nowMs - lastTickReadingMs_;
        if (elapsed < 0) {
            elapsed += kDayMs;
            startAtMs_ = 0;
        }
    }
    lastTickReadingMs_ = nowMs;
    return elapsed;
}

TrainingEvents Training::tick(std::int32_t nowMs, const Options& options) {
    readingMs_ = nowMs;
    TrainingEvents events;
    const std::int32_t elapsed = measure(nowMs);
    // Counting down: the training stands still.
    if (countingDown()) return events;
    advance(elapsed, options, events);
    // The automatic increase changed the breath act: the stage follows it at
    // once, with a step of no time.
    if (!events.empty() && events.back().kind == TrainingEvent::Kind::pdaRaised && !withoutTrainer()) {
        realignStageEnd_ = true;
        measure(nowMs);
        advance(0, options, events);
    }
    return events;
}

void Training::advance(std::int32_t elapsed, const Options& options, TrainingEvents& events) {
    if (options.intervalTraining &&
        ((phase_ != Phase::paused && stage_ == IntervalStage::withTrainer && firstTickAhead_) ||
         realignStageEnd_)) {
        realignStageEnd_ = false;
        stageEndMs_ = std::min(stageEndMs_, parameters_.trainingLengthMs);
        nextStageSwitchMs_ = RoundUpToBreathAct(stageEndMs_, stageEndMs_ - elapsedMs_ + breathActElapsedMs_,
                                                parameters_.pdaMs);
    }

    if (firstTickAhead_ && phase_ != Phase::paused) firstTickAhead_ = false;

    elapsedMs_ += elapsed;
    if (withoutTrainer())
        breathActElapsedMs_ = 0;
    else
        breathActElapsedMs_ += elapsed;
    bool actDone = false;
    if (breathActElapsedMs_ >= parameters_.pdaMs) {
        breathActElapsedMs_ -= parameters_.pdaMs;
        actDone = true;
    }

    // The training ends at the first end of a breath act at or after its length.
    if (elapsedMs_ >= parameters_.trainingLengthMs && (actDone || withoutTrainer())) {
        endTraining(options, TrainingEvent::Kind::finished, events);
        return;
    }

    if (options.intervalTraining)
        followIntervalPlan(elapsed, actDone, options, events);
    else
        stage_ = IntervalStage::none;

    if (options.autoPause) {
        const std::int32_t period = options.autoPauseMinutes * 60000;
        if (!autoPauseWasOn_) nextAutoPauseMs_ = elapsedMs_ + period;
        if (elapsedMs_ >= nextAutoPauseMs_ && actDone) {
            nextAutoPauseMs_ = elapsedMs_ + period;
            const TrainingEvents cues = followForDisplay(readingMs_, options.sounds);
            events.insert(events.end(), cues.begin(), cues.end());
            const auto at = events.size();
            pauseHere(readingMs_, options, events);
            if (at < events.size() && events[at].kind == TrainingEvent::Kind::paused)
                events[at].kind = TrainingEvent::Kind::automaticPause;
        }
    }
    autoPauseWasOn_ = options.autoPause;

    if (options.autoIncrease) {
        const std::int32_t period = options.autoIncreaseMinutes * 60000;
        if (!autoIncreaseWasOn_) nextAutoIncreaseMs_ = elapsedMs_ + period;
        // The increase does not wait for the end of the breath act.
        if (elapsedMs_ >= nextAutoIncreaseMs_) {
            nextAutoIncreaseMs_ = elapsedMs_ + period;
            setPda(kPdaUnit.toMs(std::min(kPdaUnit.toPosition(parameters_.pdaMs) + 1, kLongestPdaS)));
            events.push_back(Happened(TrainingEvent::Kind::pdaRaised, parameters_.pdaMs));
        }
    }
    autoIncreaseWasOn_ = options.autoIncrease;
}

void Training::followIntervalPlan(std::int32_t elapsed, bool actDone, const Options& options,
                                  TrainingEvents& events) {
    const std::int32_t withTrainerMs = options.withTrainerMinutes * 60000;
    const std::int32_t withoutTrainerMs = options.withoutTrainerMinutes * 60000;
    const std::int32_t lengthMs = parameters_.trainingLengthMs;
    // Every stage begins and ends on the training's own time line, however
    // late the tick that finds it: a stage with the trainer lasts its time
    // from where it began and ends with the breath act under way then, the
    // acts counted from where the act under way began.
    const auto planWithTrainer = [&](std::int32_t stageStartMs) {
        stageEndMs_ = std::min(stageStartMs + withTrainerMs, lengthMs);
        nextStageSwitchMs_ =
            WithTrainerStageEnd(stageEndMs_, elapsedMs_ - breathActElapsedMs_, lengthMs, parameters_.pdaMs);
    };
    // Where this tick's span began: the training's start at its first tick,
    // the moment of a change for the tick a change runs.
    const std::int32_t spanStartMs = elapsedMs_ - elapsed;
    if (stage_ == IntervalStage::none) {
        planWithTrainer(spanStartMs);
        stage_ = IntervalStage::withTrainer;
    }
    if (stageLengthsChanged_) {
        stageLengthsChanged_ = false;
        // A shorter stage applies now; a longer one from the next stage.
        if (withoutTrainer()) {
            if (withoutTrainerMs < nextStageSwitchMs_ - elapsedMs_) {
                stageEndMs_ = std::min(elapsedMs_ + withoutTrainerMs, lengthMs);
                nextStageSwitchMs_ = stageEndMs_;
            }
        } else if (withTrainerMs < nextStageSwitchMs_ - elapsedMs_) {
            planWithTrainer(spanStartMs);
        }
    }
    // The act that ended in this tick ended here on the time line; the switch
    // may lie a truncated millisecond or a first tick's interval past it.
    const std::int32_t actEndMs = elapsedMs_ - breathActElapsedMs_;
    if (actDone && !withoutTrainer() && actEndMs >= nextStageSwitchMs_ - 2 * kTickMs) {
        stage_ = IntervalStage::withoutTrainer;
        stageEndMs_ = std::min(actEndMs + withoutTrainerMs, lengthMs);
        nextStageSwitchMs_ = stageEndMs_;  // no breath acts without the trainer
        handedOut_.clear();
        events.push_back(Happened(TrainingEvent::Kind::withoutTrainerStage, actEndMs));
    }
    if (elapsedMs_ >= nextStageSwitchMs_ && withoutTrainer()) {
        stage_ = IntervalStage::withTrainer;
        // The breath act starts anew with the trainer where the stage without
        // it ended, as its countdown said, not at the tick that finds it over.
        const std::int32_t stageStartMs = nextStageSwitchMs_;
        breathActElapsedMs_ = elapsedMs_ - stageStartMs;
        planWithTrainer(stageStartMs);
        events.push_back(Happened(TrainingEvent::Kind::withTrainerStage, stageStartMs));
    }
}

// --- cues ---

TrainingEvents Training::followForDisplay(std::int32_t nowMs, bool soundsOn) {
    readingMs_ = nowMs;
    TrainingEvents events;
    const auto notCurrent = [this] { return currentSegment_ == 0 ? 1u : 0u; };
    if (!cuesFollowedOnce_) {
        lastCuedSegment_ = notCurrent();
        cuesFollowedOnce_ = true;
    }
    if (countingDown()) {
        lastCuedSegment_ = currentSegment_;
        restartCue_ = true;
        if (soundsOn) cueCountdown(startAtMs_ - nowMs, events);
    } else if (withoutTrainer()) {
        restartCue_ = true;
        currentSegment_ = 0;
        lastCuedSegment_ = 0;
        // The last five seconds before the return to the trainer are counted.
        if (soundsOn) cueCountdown(nextStageSwitchMs_ - elapsedMs_, events);
    } else if (restartCue_) {
        restartCue_ = false;
        lastCuedSegment_ = notCurrent();
    }

    const auto count = static_cast<std::uint32_t>(segments_.size());
    // Current segment: the first that ends after the time into the act.
    if (!countingDown() && !withoutTrainer()) {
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
    if (phase_ != Phase::running) {
        lastCuedSegment_ = notCurrent();
    } else {
        if (currentSegment_ != lastCuedSegment_ && soundsOn && currentSegment_ < count) {
            const std::uint8_t kind = segments_[currentSegment_].kind;
            cue({SegmentCue(kind), kind == kExhaleSegment, segmentStartInstant(currentSegment_, nowMs)},
                events);
        }
        lastCuedSegment_ = currentSegment_;
    }
    return events;
}

std::optional<CueSound> CountdownCues::follow(std::int32_t leftMs) {
    const std::int32_t m = leftMs < 0 ? -leftMs : leftMs;
    if (m <= 5000 && leftMs - 4000 > 900) number_ = 5;
    if (m <= 4000 && leftMs - 3000 > 900) number_ = 4;
    if (m <= 3000 && leftMs - 2000 > 900) number_ = 3;
    if (m <= 2000 && leftMs - 1000 > 900) number_ = 2;
    if (m <= 1000 && leftMs > 900) number_ = 1;
    std::optional<CueSound> said;
    if (number_ != lastNumber_ && number_ >= 1 && number_ <= 5) {
        static constexpr CueSound kNumbers[] = {CueSound::one, CueSound::two, CueSound::three, CueSound::four,
                                                CueSound::five};
        said = kNumbers[number_ - 1];
    }
    lastNumber_ = number_;
    return said;
}

void Training::cueCountdown(std::int32_t leftMs, TrainingEvents& events) {
    if (const std::optional<CueSound> number = countdown_.follow(leftMs)) {
        // Each number is due as the time left passes its whole second.
        const int second = static_cast<int>(*number) - static_cast<int>(CueSound::one) + 1;
        cue({*number, false, OnTheClock(std::int64_t{readingMs_} + leftMs - second * 1000 - cueShiftMs_)},
            events);
    }
}

std::int32_t Training::segmentStartInstant(std::uint32_t index, std::int32_t nowMs) const {
    const std::int32_t startMs = index == 0 ? 0 : segments_[index - 1].tEnd;
    // A segment that has not begun by the act's time (the act was shortened
    // below it) is cued now.
    if (startMs > breathActElapsedMs_) return nowMs;
    return OnTheClock(std::int64_t{nowMs} - (breathActElapsedMs_ - startMs) - cueShiftMs_);
}

bool Training::handedOutAlready(const Cue& cue) const {
    // The tick that meets a cue handed out ahead finds its instant within a
    // tick or two of the plan's; the same sound comes again a second later at
    // the soonest.
    constexpr std::int32_t kSameCueMs = 250;
    return std::any_of(handedOut_.begin(), handedOut_.end(), [&](const Cue& given) {
        return given.sound == cue.sound && std::abs(Between(given.dueMs, cue.dueMs)) <= kSameCueMs;
    });
}

void Training::cue(const Cue& cue, TrainingEvents& events) {
    if (handedOutAlready(cue)) return;
    TrainingEvent e = Happened(TrainingEvent::Kind::cue);
    e.cue = cue;
    events.push_back(e);
}

std::vector<Cue> Training::cuesAhead(std::int32_t nowMs, const Options& options) const {
    std::vector<Cue> cues;
    Training ahead = *this;
    ahead.lookingAhead_ = true;
    // Every cue the copy meets is reported, handed out before or not.
    ahead.handedOut_.clear();
    for (int k = 1; k <= kPlannedTicks; ++k) {
        const std::int32_t at = OnTheClock(std::int64_t{nowMs} + k * kTickMs);
        TrainingEvents step = ahead.tick(at, options);
        const TrainingEvents shown = ahead.followForDisplay(at, options.sounds);
        step.insert(step.end(), shown.begin(), shown.end());
        if (std::any_of(step.begin(), step.end(), [](const TrainingEvent& e) { return e.silences(); })) break;
        // A cue already due when the copy meets it (a segment entered again
        // because the act grew) plays at once, which only the tick that
        // really gets there can do at the right moment.
        for (const TrainingEvent& e : step)
            if (e.kind == TrainingEvent::Kind::cue && Between(nowMs, e.cue.dueMs) >= 0) cues.push_back(e.cue);
    }
    return cues;
}

namespace {

// The instants of one cue planned twice agree to the millisecond; a cue
// moved by a change is another, though a tick's worth of difference in where
// the plan starts it would not hand it out twice.
bool SameCue(const Cue& a, const Cue& b) {
    constexpr std::int32_t kSameInstantMs = 2;
    return a.sound == b.sound && a.loop == b.loop && std::abs(Between(a.dueMs, b.dueMs)) <= kSameInstantMs;
}

}  // namespace

void Training::withdrawMovedCues(std::int32_t nowMs, const std::vector<Cue>& ahead, TrainingEvents& events) {
    std::optional<std::int32_t> firstMovedMs;
    for (const Cue& given : handedOut_) {
        const std::int32_t leadMs = Between(nowMs, given.dueMs);
        if (leadMs <= 0) continue;  // begun already
        const bool stands =
            std::any_of(ahead.begin(), ahead.end(), [&](const Cue& c) { return SameCue(c, given); });
        if (!stands && (!firstMovedMs || leadMs < Between(nowMs, *firstMovedMs))) firstMovedMs = given.dueMs;
    }
    if (!firstMovedMs) return;
    // The player withdraws every cue due after the reading: the ones after the
    // first moved are handed out again from the new plan.
    const std::int32_t fromMs = OnTheClock(std::int64_t{*firstMovedMs} - 1);
    std::erase_if(handedOut_, [&](const Cue& c) { return Between(fromMs, c.dueMs) > 0; });
    events.push_back(Happened(TrainingEvent::Kind::cuesWithdrawn, fromMs));
}

TrainingEvents Training::planCues(std::int32_t nowMs, const Options& options) {
    TrainingEvents planned;
    // What the ticks have met by now is no longer ahead.
    constexpr std::int32_t kForgetAfterMs = 1000;
    std::erase_if(handedOut_, [nowMs](const Cue& c) { return Between(c.dueMs, nowMs) > kForgetAfterMs; });
    if (lookingAhead_ || phase_ != Phase::running || !options.sounds) return planned;
    if (firstTickAhead_ && startAtMs_ == 0 && !pressPlanned_) {
        pressPlanned_ = true;
        pressPlanReadingMs_ = nowMs;
    }
    const std::vector<Cue> ahead = cuesAhead(nowMs, options);
    withdrawMovedCues(nowMs, ahead, planned);
    for (const Cue& c : ahead) {
        if (handedOutAlready(c)) continue;
        handedOut_.push_back(c);
        TrainingEvent e = Happened(TrainingEvent::Kind::cue);
        e.cue = c;
        planned.push_back(e);
    }
    return planned;
}

}  // namespace vendaro

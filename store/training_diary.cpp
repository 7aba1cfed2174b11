/*
 * Turns one training event into the diary lines it adds, in the order they are to be read, and
 * returns them without writing anything itself. DiaryLines picks a handler by the event's type;
 * small lambdas build the entries that several types share, while the start block and option
 * corrections have helpers of their own. Those two helpers share the interval plan and length
 * lines, so a plan reads the same at the start and after a correction. Corrected values come from
 * the event where it carries them, otherwise from the parameters and options passed in.
 */
#include "store/training_diary.h"

#include <variant>

#include "base/overloaded.h"
#include "store/journal.h"
#include "store/journal_lines.h"

namespace vendaro {

namespace {

// The interval plan, at the start and when it is corrected; the training's
// length follows it.
void AddIntervalPlan(std::vector<std::string>& out, const Options& o) {
    out.push_back(lines::kIntervalOn);
    // The plan's options are already in minutes and go in unconverted, unlike the parameters,
    // which are in milliseconds.
    out.push_back(format(lines::kStepTime, static_cast<unsigned>(o.withTrainerMinutes)));
    out.push_back(format(lines::kStepPause, static_cast<unsigned>(o.withoutTrainerMinutes)));
    out.push_back(format(lines::kStepNum, static_cast<unsigned>(o.cycles)));
}

// Integer division drops a part minute: 720000 ms gives 12, and 90000 ms gives 1.
std::string LengthLine(const BreathActParameters& p) {
    return format(lines::kLength, static_cast<unsigned>(p.trainingLengthMs / 60000));
}

// Appends 13 entries with an interval plan and 10 without: eight fixed ones, then four for the
// plan or one saying it is off, then the length in both cases.
void AddStartBlock(std::vector<std::string>& out, const BreathActParameters& p, const Options& o,
                   const std::string& time, const std::string& date) {
    out.push_back(DateBanner(date));
    out.push_back(format(lines::kTrainingStart, time.c_str()));
    out.push_back(lines::kParametersSet);
    out.push_back(format(lines::kStartPDA, static_cast<unsigned>(p.pdaMs / 1000)));
    out.push_back(lines::StartInhale(p.inhaleMs));
    out.push_back(lines::StartPrepressure(p.prepressureMs));
    out.push_back(lines::AutoInc(o.autoIncrease, o.autoIncreaseMinutes));
    out.push_back(lines::AutoPause(o.autoPause, o.autoPauseMinutes));
    if (o.intervalTraining)
        AddIntervalPlan(out, o);
    else
        out.push_back(lines::kStartIntervalOff);
    out.push_back(LengthLine(p));
}

void AddOptionCorrection(std::vector<std::string>& out, OptionChange change, const BreathActParameters& p,
                         const Options& o, const std::string& time) {
    out.push_back(format(lines::kCorrectOptions, time.c_str()));
    switch (change) {
        // Switching the option and changing its period end in the same line, since it takes both
        // the flag and the minutes.
        case OptionChange::autoIncreaseOnOff:
        case OptionChange::autoIncreasePeriod:
            out.push_back(lines::AutoInc(o.autoIncrease, o.autoIncreaseMinutes));
            return;
        case OptionChange::autoPauseOnOff:
        case OptionChange::autoPausePeriod:
            out.push_back(lines::AutoPause(o.autoPause, o.autoPauseMinutes));
            return;
        // Every other option falls through to the interval lines below, so a new OptionChange
        // value without its own case would be logged as an interval correction.
        default: break;
    }
    if (!o.intervalTraining) {
        // With the plan off the entry ends here, with no length line, unlike the start block.
        out.push_back(lines::kIntervalOff);
        return;
    }
    AddIntervalPlan(out, o);
    out.push_back(LengthLine(p));
}

}  // namespace

std::vector<std::string> DiaryLines(const TrainingEvent& event, const BreathActParameters& p,
                                    const Options& o, const std::string& time, const std::string& date) {
    using E = TrainingEvent;
    std::vector<std::string> out;
    // Points into the caller's string, which outlives this call; the lambdas holding it are not
    // kept beyond it.
    const char* stamp = time.c_str();
    const auto resume = [&] { out.push_back(format(lines::kResume, stamp)); };
    const auto pause = [&] { out.push_back(format(lines::kPause, stamp)); };
    // Finished and stopped trainings both end this way, so the diary does not tell them apart.
    const auto end = [&](std::int32_t trainedMs) {
        out.push_back(format(lines::kTrainingEnd, stamp));
        out.push_back(lines::ActualTime(trainedMs));
        out.push_back(kClosingRule);
    };
    const auto pda = [&](std::int32_t pdaMs) {
        out.push_back(format(lines::kCorrectPDA, stamp));
        out.push_back(format(lines::kPDA, pdaMs / 1000));
    };
    // There is no catch-all handler, so a new event type fails to compile until it is given one
    // here.
    std::visit(Overloaded{
                   [&](const E::Started&) { AddStartBlock(out, p, o, time, date); },
                   [&](const E::Resumed&) { resume(); },
                   [&](const E::WithTrainerStage&) { resume(); },
                   [&](const E::Paused&) { pause(); },
                   [&](const E::AutomaticPause&) { pause(); },
                   [&](const E::WithoutTrainerStage&) { pause(); },
                   [&](const E::Finished& e) { end(e.trainedMs); },
                   [&](const E::Stopped& e) { end(e.trainedMs); },
                   [&](const E::PdaRaised& e) { pda(e.pdaMs); },
                   [&](const E::PdaCorrected& e) { pda(e.pdaMs); },
                   [&](const E::LengthCorrected& e) {
                       out.push_back(format(lines::kCorrectLength, stamp));
                       // The length is taken from the event rather than through LengthLine, which
                       // reads the parameters; the rounding down is the same.
                       out.push_back(format(lines::kLength, static_cast<unsigned>(e.lengthMs / 60000)));
                   },
                   [&](const E::InhaleCorrected& e) {
                       out.push_back(format(lines::kCorrectInhale, stamp));
                       out.push_back(lines::Inhale(e.inhaleMs));
                   },
                   [&](const E::PrepressureCorrected& e) {
                       out.push_back(format(lines::kCorrectPrepressure, stamp));
                       out.push_back(lines::Prepressure(e.prepressureMs));
                   },
                   [&](const E::OptionCorrected& e) { AddOptionCorrection(out, e.option, p, o, time); },
                   // What plays and what the window says leave no line of their own.
                   [](const E::CueDue&) {},
                   [](const E::CuesWithdrawn&) {},
                   [](const E::SoundsOff&) {},
                   [](const E::PortionedExhaleOff&) {},
                   [](const E::PortionedExhaleRefused&) {},
                   [](const E::LengthSetByPlan&) {},
               },
               event.what);
    return out;
}

}  // namespace vendaro

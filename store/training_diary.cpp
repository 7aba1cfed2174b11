#include "store/training_diary.h"

#include "store/journal.h"
#include "store/journal_lines.h"

namespace vendaro {

namespace {

using Kind = TrainingEvent::Kind;

// The interval plan, at the start and when it is corrected; the training's
// length follows it.
void AddIntervalPlan(std::vector<std::string>& out, const Options& o) {
    out.push_back(lines::kIntervalOn);
    out.push_back(format(lines::kStepTime, static_cast<unsigned>(o.withTrainerMinutes)));
    out.push_back(format(lines::kStepPause, static_cast<unsigned>(o.withoutTrainerMinutes)));
    out.push_back(format(lines::kStepNum, static_cast<unsigned>(o.cycles)));
}

std::string LengthLine(const BreathActParameters& p) {
    return format(lines::kLength, static_cast<unsigned>(p.trainingLengthMs / 60000));
}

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
        case OptionChange::autoIncreaseOnOff:
        case OptionChange::autoIncreasePeriod:
            out.push_back(lines::AutoInc(o.autoIncrease, o.autoIncreaseMinutes));
            return;
        case OptionChange::autoPauseOnOff:
        case OptionChange::autoPausePeriod:
            out.push_back(lines::AutoPause(o.autoPause, o.autoPauseMinutes));
            return;
        default: break;
    }
    if (!o.intervalTraining) {
        out.push_back(lines::kIntervalOff);
        return;
    }
    AddIntervalPlan(out, o);
    out.push_back(LengthLine(p));
}

}  // namespace

std::vector<std::string> DiaryLines(const TrainingEvent& event, const BreathActParameters& p,
                                    const Options& o, const std::string& time, const std::string& date) {
    std::vector<std::string> out;
    const char* stamp = time.c_str();
    switch (event.kind) {
        case Kind::started: AddStartBlock(out, p, o, time, date); break;
        case Kind::resumed:
        case Kind::withTrainerStage: out.push_back(format(lines::kResume, stamp)); break;
        case Kind::paused:
        case Kind::automaticPause:
        case Kind::withoutTrainerStage: out.push_back(format(lines::kPause, stamp)); break;
        case Kind::finished:
        case Kind::stopped:
            out.push_back(format(lines::kTrainingEnd, stamp));
            out.push_back(lines::ActualTime(event.valueMs));
            out.push_back(kClosingRule);
            break;
        case Kind::pdaRaised:
        case Kind::pdaCorrected:
            out.push_back(format(lines::kCorrectPDA, stamp));
            out.push_back(format(lines::kPDA, event.valueMs / 1000));
            break;
        case Kind::lengthCorrected:
            out.push_back(format(lines::kCorrectLength, stamp));
            out.push_back(format(lines::kLength, static_cast<unsigned>(event.valueMs / 60000)));
            break;
        case Kind::inhaleCorrected:
            out.push_back(format(lines::kCorrectInhale, stamp));
            out.push_back(lines::Inhale(event.valueMs));
            break;
        case Kind::prepressureCorrected:
            out.push_back(format(lines::kCorrectPrepressure, stamp));
            out.push_back(lines::Prepressure(event.valueMs));
            break;
        case Kind::optionCorrected: AddOptionCorrection(out, event.option, p, o, time); break;
        // What plays and what the window says leave no line of their own.
        case Kind::cue:
        case Kind::cuesWithdrawn:
        case Kind::soundsOff:
        case Kind::portionedExhaleOff:
        case Kind::portionedExhaleRefused:
        case Kind::lengthSetByPlan: break;
    }
    return out;
}

}  // namespace vendaro

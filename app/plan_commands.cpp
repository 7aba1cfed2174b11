// The training plan in the main window: the menu "План" with the plan dialog
// and the plan's training of the day, and the plan line at the foot of the
// client area, which follows the plan file, the diary and the date.

#include <filesystem>
#include <optional>

#include "app/dialog_texts.h"
#include "app/main_window.h"
#include "app/plan_messages.h"
#include "app/texts.h"
#include "plan/reminder.h"
#include "store/journal.h"
#include "store/users.h"

namespace vendaro {

namespace {

// The line's band below the pictures, at the foot of the client area.
constexpr int kPlanLineLeft = 5;
constexpr int kPlanLineHeight = 15;
constexpr int kPlanLineWidth = MainWindow::kDesignWidth - MainWindow::kFrameWidth - 2 * kPlanLineLeft;

std::string Stamp(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return "-";
    const auto written = std::filesystem::last_write_time(path, ec);
    return std::to_string(size) + "@" + std::to_string(written.time_since_epoch().count());
}

std::chrono::year_month_day Today(Services& svc) {
    const LocalDateTime now = svc.localTime();
    return std::chrono::year_month_day{std::chrono::year{now.year},
                                       std::chrono::month{static_cast<unsigned>(now.month)},
                                       std::chrono::day{static_cast<unsigned>(now.day)}};
}

// What changes when the plan, the diary or the folder they are read from
// does, or the day: today's training turns over at midnight.
std::string PlanAndDiaryStamp(const std::string& folder, std::chrono::year_month_day today) {
    return folder + "|" + Stamp(folder + kPlanFileName) + "|" + Stamp(folder + kDiaryName) + "|" +
           std::to_string(static_cast<int>(today.year())) + "-" +
           std::to_string(static_cast<unsigned>(today.month())) + "-" +
           std::to_string(static_cast<unsigned>(today.day()));
}

// The folder with its links and dots resolved, ending in a separator.
std::string CanonicalFolder(const std::string& folder) {
    std::error_code ec;
    std::string path = std::filesystem::weakly_canonical(folder, ec).string();
    if (ec) path = folder;
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

}  // namespace

void MainWindow::bindPlan() {
    planItem.onClick = [this] { showPlanDialog(); };
    todaysTrainingItem.onClick = [this] { setTodaysTraining(); };
    planFollowTimer.onTimer = [this] { followPlan(); };
    planFollowTimer.enabled = true;
    planStatusLabel.visible = false;
    placePlanStatus();
}

void MainWindow::placePlanStatus() {
    const int top = height - kFrameHeight - kPlanLineHeight - 1;
    place(planStatusLabel, kPlanLineLeft, top, kPlanLineWidth, kPlanLineHeight);
    // A window shorter than the design cuts the pictures at its foot and
    // leaves no band for the line: it would cover them.
    planStatusLabel.visible = planLineWanted_ && height >= kDesignHeight;
}

void MainWindow::showPlanDialog() {
    CentreOver(planDialog, *this);
    planDialog.open();
}

void MainWindow::setTodaysTraining() {
    const PlanFile file = LoadPlanFile(userFolder_);
    if (file.state == PlanFile::State::none) {
        svc.messageBox(texts::kNoPlan, texts::kMessageCaption);
        return;
    }
    if (file.state == PlanFile::State::refused) {
        svc.messageBox(RefusedPlanMessage(file), texts::kErrorCaption);
        return;
    }
    const TodaysTraining today = TodaysTrainingOf(file.plan, ReadDiaryIn(userFolder_), Today(svc));
    applyTrainingSettings(today.parameters, PlanOptions(file.plan, options()));
    // Enter then starts it.
    setActiveControl(&startButton);
    refreshPlanStatus();
}

void MainWindow::openWithTodaysTraining(const std::string& folder) {
    const std::string given = CanonicalFolder(folder);
    // A user's folder lies in the data folder and holds the user's settings file.
    const std::optional<std::string> name = UserOfFolder(CanonicalFolder(dataFolder_), given);
    if (name && IsUser(dataFolder_, *name)) selectUser(*name);
    if (CanonicalFolder(userFolder_) != given) writeDiaryIn(given);
    setTodaysTraining();
}

void MainWindow::followPlan() {
    if (PlanAndDiaryStamp(userFolder_, Today(svc)) != planStamp_) refreshPlanStatus();
}

void MainWindow::refreshPlanStatus() {
    const std::chrono::year_month_day day = Today(svc);
    planStamp_ = PlanAndDiaryStamp(userFolder_, day);
    const PlanFile file = LoadPlanFile(userFolder_);
    planLineWanted_ = file.state != PlanFile::State::none;
    placePlanStatus();
    if (file.state == PlanFile::State::refused)
        planStatusLabel.caption = file.damaged ? texts::kPlanLineDamaged : texts::kPlanLineNotRead;
    if (file.state != PlanFile::State::read) return;
    const TodaysTraining today = TodaysTrainingOf(file.plan, ReadDiaryIn(userFolder_), day);
    planStatusLabel.caption = format(texts::kPlanLine, TodayInWords(today).c_str());
}

}  // namespace vendaro

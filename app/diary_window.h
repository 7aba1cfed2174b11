#pragma once
// The diary window "Дневник тренировок": the diary's text as the program wrote
// it, decoded, and the progress it records (the highest ПДА of each training
// and the minutes trained per day over a chosen range, with totals), saved as
// CSV on request; with a plan in the diary's folder, the plan beside them. It follows its diary file while open: a training that ends
// meanwhile appears without reopening. Reading the diary and computing the
// progress are the store's; this window only applies them to its controls.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/controls.h"
#include "base/services.h"
#include "plan/training_plan.h"
#include "store/diary_reader.h"

namespace vendaro {

class DiaryWindow : public Form {
  public:
    static constexpr int kWidth = 780;
    static constexpr int kHeight = 600;
    static constexpr int kFollowIntervalMs = 1000;
    static constexpr std::size_t kDefaultRange = 1;  // 30 days

    // Opens centred over `mainWindow`; `colors` are the main window's colours
    // in use, read at every redraw of the charts.
    DiaryWindow(Services& services, const Form& mainWindow, const ColorSlots& colors);

    // Reads the diary at `path` and shows it, brought to the front.
    void open(const std::string& path);
    // Reads the diary again when its file changed since it was read.
    void followDiary();
    // Redraws the charts and totals for the range chosen.
    void showChosenRange();
    // Asks for a file name and writes the trainings there as CSV, whole or not at all.
    void saveCsv();
    // The close box hides the window and stops following the file.
    void hide();

    const std::string& path() const { return path_; }
    const std::vector<DiaryTraining>& trainings() const { return trainings_; }

    TextView entriesText{"entriesText"};
    Choice rangeChoice;
    Label totalsLabel{"totalsLabel", ""};
    // With a plan beside the diary: the days trained against the days planned
    // in the range, and when the goal is reached at the pace of the last four
    // weeks; hidden without one.
    Label planLabel{"planLabel", ""};
    Chart pdaChart{"pdaChart", Chart::Kind::Line};
    Chart minutesChart{"minutesChart", Chart::Kind::Bars};
    Button saveCsvButton{"saveCsvButton", ""};
    Timer followTimer{"followTimer", kFollowIntervalMs};

  private:
    struct FileStamp {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type written{};
        bool exists = false;
        friend bool operator==(const FileStamp&, const FileStamp&) = default;
    };
    static FileStamp stampOf(const std::string& path);
    void read();

    Services& svc_;
    const Form& main_;
    const ColorSlots& colors_;
    std::string path_;
    FileStamp stamp_;
    std::vector<DiaryTraining> trainings_;
    // The plan in the diary's folder, read with the diary.
    std::optional<TrainingPlan> plan_;
    void showPlanBeside(std::chrono::year_month_day first, std::chrono::year_month_day last,
                        std::chrono::year_month_day today);
};

}  // namespace vendaro

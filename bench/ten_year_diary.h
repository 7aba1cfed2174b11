#pragma once
// Ten years of daily trainings as the program writes them: the start block, a
// pause and its resume, a ПДА changed by hand and twice by the automatic
// increase, an option change, the end. About 2.7 MB, in the diary's own
// encoding (CP1251).

#include <chrono>
#include <string>

#include "base/services.h"
#include "store/cp1251.h"
#include "store/journal.h"
#include "store/journal_lines.h"

namespace vendaro {

inline constexpr int kDiaryDays = 3650;

// The first day trained; the last is kDiaryDays - 1 days after it.
inline std::chrono::sys_days DiaryFirstDay() {
    using namespace std::chrono;
    return sys_days{year{2016} / January / 1};
}

inline std::string TenYearDiary() {
    using namespace std::chrono;
    std::string text;
    const sys_days first = DiaryFirstDay();
    const auto add = [&](const std::string& line) { text += line + "\r\n"; };
    for (int d = 0; d < kDiaryDays; ++d) {
        const year_month_day date{first + days{d}};
        LocalDateTime t{static_cast<int>(date.year()),
                        static_cast<int>(static_cast<unsigned>(date.month())),
                        static_cast<int>(static_cast<unsigned>(date.day())),
                        7,
                        30,
                        0};
        const auto at = [&](int minute, int second) {
            t.minute = minute;
            t.second = second;
            return TimeText(t);
        };
        const int pda = 12 + d / 100;
        add(DateBanner(DateText(t)));
        add(format(lines::kTrainingStart, at(30, 0).c_str()));
        add(lines::kParametersSet);
        add(format(lines::kStartPDA, static_cast<unsigned>(pda)));
        add(lines::StartInhale(2000));
        add(lines::StartPrepressure(2000));
        add(lines::AutoInc(true, 5));
        add(lines::AutoPause(false, 5));
        add(lines::kStartIntervalOff);
        add(format(lines::kLength, 20u));
        add(format(lines::kPause, at(35, 12).c_str()));
        add(format(lines::kResume, at(36, 40).c_str()));
        add(format(lines::kCorrectPDA, at(38, 5).c_str()));
        add(format(lines::kPDA, pda + 1));
        add(format(lines::kCorrectPDA, at(41, 40).c_str()));
        add(format(lines::kPDA, pda + 2));
        add(format(lines::kCorrectOptions, at(44, 2).c_str()));
        add(lines::AutoPause(true, 7));
        add(format(lines::kCorrectPDA, at(46, 40).c_str()));
        add(format(lines::kPDA, pda + 3));
        add(format(lines::kTrainingEnd, at(51, 40).c_str()));
        add(lines::ActualTime(20 * 60000 + 4000));
        add(kClosingRule);
    }
    return toCp1251(text);
}

}  // namespace vendaro

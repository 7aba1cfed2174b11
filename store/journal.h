#pragma once
// The two append-only journals: the program log in the program's data folder
// (beside the executable where it may write there) and the training diary in
// the current user's folder: their names and the texts of their lines.
// Writing them is the journal writer's.

#include <cstdint>
#include <string>

#include "base/services.h"

namespace vendaro {

inline constexpr const char* kDiaryName = "pda.log";
inline constexpr const char* kProgramLogName = "Vendaro.log";
inline constexpr const char* kClosingRule = "****************************************************";

// hh:mm:ss and dd.mm.yyyy of the given local time.
std::string TimeText(const LocalDateTime& t);
std::string DateText(const LocalDateTime& t);

// "******************** dd.mm.yyyy ********************"
std::string DateBanner(const std::string& date);

// Milliseconds as hours:minutes:seconds, at least two digits each.
std::string DurationStr(std::int32_t ms);

// Seconds with one decimal and a point whatever the locale ("%2.1f" of ms × 0.001).
std::string Fixed1(std::int32_t ms);

// printf into a std::string. Only for integers and texts: "%f" would follow the
// locale's decimal separator, use Fixed1.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace vendaro

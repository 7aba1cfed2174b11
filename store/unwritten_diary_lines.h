#pragma once
// Diary lines that could not be written when the program was ended with nobody
// to ask where to put them (a signal, the session's end). They go to a file of
// their own in the user's data folder, the bytes the diary would have got,
// and the next start tells the user where they are, once.

#include <string>
#include <vector>

#include "base/services.h"

namespace vendaro {

// One diary's unwritten lines and the file that holds them now.
struct SavedDiaryLines {
    std::string diaryPath;
    std::string savedPath;
    friend bool operator==(const SavedDiaryLines&, const SavedDiaryLines&) = default;
};

// "anna-pda-unwritten-2027-01-02-22-15-03.log" for the diary in the folder
// "anna" at that time: whose diary, and when.
std::string UnwrittenLinesFileName(const std::string& diaryPath, const LocalDateTime& when);

// Writes `bytes` to a new file of that name in `folder` (made if missing; an
// existing file is never touched, the name gets "-2", "-3"... instead) and
// remembers it for the next start. The file's path, or empty when it could not
// be written whole.
std::string SaveUnwrittenDiaryLines(const std::string& folder, const std::string& diaryPath,
                                    const std::string& bytes, const LocalDateTime& when);

// The files saved in `folder` that the user has not been told of, oldest
// first; each is given once. A file removed meanwhile is left out.
std::vector<SavedDiaryLines> TakeUntoldDiaryLines(const std::string& folder);

}  // namespace vendaro

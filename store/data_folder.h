#pragma once
// Where the program writes its own files (the program log, the diary, the
// users): beside the executable where it may write there, as the program has
// always done, else a folder of the user's own. An installed program's folder
// is not writable by its users, and a journal that cannot be written loses
// every training without a word.

#include <string>

namespace vendaro {

// True when a file can be created (and is removed again) in `folder`. The
// file is really written: mode bits say nothing of a read-only mount, of an
// administrator who may write anywhere, or of a folder that does not exist.
bool CanWriteIn(const std::string& folder);

// `programFolder` when the program can write there, else `userDataDir`, created with
// its parents if missing. Both are given and returned with a trailing "/".
std::string ChooseDataFolder(const std::string& programFolder, const std::string& userDataDir);

}  // namespace vendaro

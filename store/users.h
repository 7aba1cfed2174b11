#pragma once
// Users on disk: a user N is the folder N in the program's data folder (beside
// the executable unless that cannot be written), holding the settings file
// "N/N.pda" (whose presence makes the folder a user) and the diary "N/pda.log".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vendaro {

// The name reduced to the characters a user name may hold: the blank, 0-9,
// A-Z, a-z, Cyrillic А-Я and а-я (not Ё or ё), "_" and "-". Everything else
// is dropped without a word, invalid UTF-8 included.
std::string FilterUserName(std::string_view utf8);

// folder + name + "/" + name + ".pda"; folder ends with a separator.
std::string UserSettingsPath(const std::string& folder, const std::string& name);

// Whether the file system can hold the user's folder and files in `folder`:
// the longest name among them, the settings file's (the name's bytes and
// ".pda"), within the longest name a folder entry may have, and each of the
// user's paths within the longest path.
bool UserNameFits(const std::string& folder, const std::string& name);

// Whether the user's settings file is there, which makes the folder a user.
bool IsUser(const std::string& folder, const std::string& name);

// The user whose folder `folder` is when it lies directly in `dataFolder`,
// compared by their components, however many separators stand between or
// after them; both paths already resolved (links and dots). The data folder
// itself is no user's, nor a folder within a user's. Whether the folder
// holds the user's settings file is not asked.
std::optional<std::string> UserOfFolder(const std::string& dataFolder, const std::string& folder);

// The folders directly in `folder` that hold their settings file, in the
// order the folder listing gives them.
std::vector<std::string> ListUsers(const std::string& folder);

// Removes the user's settings file, diary and "N/N.log", then the folder if
// it is empty by then. Every failure is ignored; true when the folder is no
// longer a user, its settings file gone.
bool RemoveUserFiles(const std::string& folder, const std::string& name);

}  // namespace vendaro

// Users on disk: their names, their folders and settings files.

#include "store/users.h"

#include <algorithm>
#include <filesystem>

#include "store/journal.h"
#include "store/settings_file.h"

namespace vendaro {

namespace fs = std::filesystem;

namespace {

constexpr const char* kUserExtraLog = ".log";

bool AllowedAscii(unsigned char c) {
    return c == ' ' || c == '_' || c == '-' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
           (c >= 'a' && c <= 'z');
}

// Bytes that follow a UTF-8 lead byte in the allowed Cyrillic letters:
// U+0410..U+043F are D0 90..D0 BF, U+0440..U+044F are D1 80..D1 8F.
bool AllowedCyrillic(unsigned char lead, unsigned char next) {
    return (lead == 0xD0 && next >= 0x90 && next <= 0xBF) || (lead == 0xD1 && next >= 0x80 && next <= 0x8F);
}

// The path's names, its root first; no empty one for separators doubled or at the end.
std::vector<std::string> Components(const std::string& path) {
    std::vector<std::string> names;
    for (const std::filesystem::path& part : std::filesystem::path(path).lexically_normal())
        if (!part.empty()) names.push_back(part.string());
    return names;
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

std::string FilterUserName(std::string_view utf8) {
    // Every other character is dropped whole: the bytes of a longer sequence,
    // and stray bytes, never match either test.
    std::string name;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (AllowedAscii(c)) {
            name.push_back(utf8[i]);
        } else if (i + 1 < utf8.size() && AllowedCyrillic(c, static_cast<unsigned char>(utf8[i + 1]))) {
            name.append(utf8.substr(i, 2));
            ++i;
        }
    }
    return name;
}

bool UserNameFits(const std::string& folder, const std::string& name) {
    // The settings file's name is the longest: "N.log" is as long, the folder
    // and "pda.log" no longer.
    if (NameOf(UserSettingsPath(folder, name)).size() > LongestNameIn(folder)) return false;
    const std::string userFolder = folder + name + "/";
    for (const std::string& path :
         {UserSettingsPath(folder, name), userFolder + kDiaryName, userFolder + name + kUserExtraLog})
        if (path.size() > kLongestPath) return false;
    return true;
}

std::string UserSettingsPath(const std::string& folder, const std::string& name) {
    return folder + name + "/" + name + "." + kSettingsExtension;
}

bool IsUser(const std::string& folder, const std::string& name) {
    return IsFile(UserSettingsPath(folder, name));
}

std::optional<std::string> UserOfFolder(const std::string& dataFolder, const std::string& folder) {
    const std::vector<std::string> data = Components(dataFolder);
    const std::vector<std::string> given = Components(folder);
    if (given.size() != data.size() + 1 || !std::equal(data.begin(), data.end(), given.begin()))
        return std::nullopt;
    return given.back();
}

std::vector<std::string> ListUsers(const std::string& folder) {
    std::vector<std::string> users;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (!it->is_directory(typeEc)) continue;
        const std::string name = it->path().filename().string();
        if (IsUser(folder, name)) users.push_back(name);
    }
    return users;
}

bool RemoveUserFiles(const std::string& folder, const std::string& name) {
    const std::string userFolder = folder + name;
    std::error_code ec;
    fs::remove(UserSettingsPath(folder, name), ec);
    fs::remove(userFolder + "/" + kDiaryName, ec);
    fs::remove(userFolder + "/" + name + kUserExtraLog, ec);
    // Only an empty folder goes: other files keep it, no longer a user.
    if (fs::is_directory(userFolder, ec) && fs::is_empty(userFolder, ec)) fs::remove(userFolder, ec);
    return !IsUser(folder, name);
}

}  // namespace vendaro

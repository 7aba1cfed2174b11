#include "store/data_folder.h"

#include <cstdio>
#include <filesystem>
#include <random>

namespace vendaro {

namespace fs = std::filesystem;

namespace {

// Two programs starting together must not take each other's probe for their own.
std::string ProbeName() {
    std::random_device random;
    return ".vendaro-write-probe-" + std::to_string(random()) + std::to_string(random());
}

}  // namespace

bool CanWriteIn(const std::string& folder) {
    if (folder.empty()) return false;
    const fs::path probe = fs::path(folder) / ProbeName();
    // "x": an existing file of that name is never touched.
    std::FILE* f = std::fopen(probe.c_str(), "wbx");
    if (!f) return false;
    const bool written = std::fputc('\n', f) != EOF;
    const bool closed = std::fclose(f) == 0;
    std::error_code ec;
    fs::remove(probe, ec);
    return written && closed;
}

std::string ChooseDataFolder(const std::string& programFolder, const std::string& userDataDir) {
    if (CanWriteIn(programFolder)) return programFolder;
    // A folder that cannot be made shows up as lost lines, as any journal
    // write that fails does.
    std::error_code ec;
    fs::create_directories(userDataDir, ec);
    return userDataDir;
}

}  // namespace vendaro

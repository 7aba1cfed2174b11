#pragma once
// A fresh folder for one test, removed afterwards.

#include <unistd.h>

#include <filesystem>
#include <string>

namespace vendaro::test {

struct TempDir {
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "vendaro-test-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string dir() const { return path.string() + "/"; }
    std::filesystem::path path;
};

}  // namespace vendaro::test

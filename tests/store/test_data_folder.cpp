// The data folder: beside the executable where a file can be written there,
// else the user's own folder, made on first use.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "store/data_folder.h"
#include "test_dir.h"

namespace vendaro {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    return names;
}

TEST(DataFolder, AWritableExecutableFolderIsKeptAndLeftAsItWas) {
    test::TempDir exe, home;
    std::ofstream(exe.path / "Vendaro.log") << "old\r\n";
    const std::string own = home.dir() + "share/Vendaro/";

    EXPECT_TRUE(CanWriteIn(exe.dir()));
    EXPECT_EQ(ChooseDataFolder(exe.dir(), own), exe.dir());
    // The probe is gone and nothing else was touched; no user folder was made.
    EXPECT_EQ(entries(exe.path), std::vector<std::string>{"Vendaro.log"});
    EXPECT_FALSE(fs::exists(home.path / "share"));
}

// Folders no file can be written in, whoever runs the program.
struct Unwritable {
    const char* what;
    std::string (*folder)(const test::TempDir& scratch);
};

const Unwritable kUnwritable[] = {
    {"missing", [](const test::TempDir& d) { return d.dir() + "gone/"; }},
    {"a file, not a folder",
     [](const test::TempDir& d) {
         std::ofstream(d.path / "vendaro") << "ELF";
         return d.dir() + "vendaro/";
     }},
    {"empty", [](const test::TempDir&) { return std::string(); }},
};

TEST(DataFolder, AnUnwritableExecutableFolderGivesTheUsersFolderMadeWithItsParents) {
    for (const Unwritable& c : kUnwritable) {
        SCOPED_TRACE(c.what);
        test::TempDir scratch, home;
        const std::string exe = c.folder(scratch);
        const std::string own = home.dir() + "share/Vendaro/";
        EXPECT_FALSE(CanWriteIn(exe));
        EXPECT_EQ(ChooseDataFolder(exe, own), own);
        EXPECT_TRUE(fs::is_directory(own));
        EXPECT_TRUE(CanWriteIn(own));
        // A second start finds the folder there and takes it again.
        EXPECT_EQ(ChooseDataFolder(exe, own), own);
    }
}

TEST(DataFolder, AFolderWithoutWritePermissionGivesTheUsersFolder) {
    // The administrator may write anywhere; a read-only mount for them is left
    // to the end-to-end test.
    if (::geteuid() == 0) GTEST_SKIP() << "file modes do not stop the administrator";
    test::TempDir exe, home;
    fs::permissions(exe.path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const std::string own = home.dir() + "Vendaro/";
    EXPECT_FALSE(CanWriteIn(exe.dir()));
    EXPECT_EQ(ChooseDataFolder(exe.dir(), own), own);
    fs::permissions(exe.path, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(entries(exe.path).empty());
}

}  // namespace
}  // namespace vendaro

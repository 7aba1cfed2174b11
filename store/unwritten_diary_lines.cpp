#include "store/unwritten_diary_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "store/journal.h"

namespace vendaro {

namespace fs = std::filesystem;

namespace {

// The files not told of yet: the diary's path and the file's, each ended by a
// zero byte, which no path holds.
constexpr const char* kUntoldListName = "pda-unwritten.untold";
// More files of one diary in one second than this are not made.
constexpr int kMostNamesTried = 100;
// The diary's folder's name in the file's name is cut to this many bytes, so
// that the name fits any file system however long the user's name.
constexpr std::size_t kLongestOwnerBytes = 100;
// A list longer than this is not one the program wrote.
constexpr off_t kLongestList = 1 << 20;

// The first `most` bytes of `text`, not cutting a UTF-8 character.
std::string CutAtCharacter(const std::string& text, std::size_t most) {
    if (text.size() <= most) return text;
    std::size_t end = most;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

// The list's bytes; none when it is not a regular file (a pipe by its name
// would hold the start up) or is too long.
std::string ReadList(const fs::path& list) {
    const int fd = ::open(list.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    std::string bytes;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kLongestList) {
        char buf[4096];
        for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR);)
            if (n > 0) bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

// Writes all of `bytes` to `fd` and puts them on the disk.
bool WriteWhole(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (!(n < 0 && errno == EINTR))
            return false;
    }
    return ::fsync(fd) == 0;
}

// The name with "-2", "-3"... before its extension for the later tries.
std::string NumberedName(const std::string& name, int attempt) {
    if (attempt == 1) return name;
    const std::string::size_type dot = name.rfind('.');
    return name.substr(0, dot) + "-" + std::to_string(attempt) + name.substr(dot);
}

// A new file in `folder` holding `bytes`; its path, or empty.
std::string WriteNewFile(const fs::path& folder, const std::string& name, const std::string& bytes) {
    for (int attempt = 1; attempt <= kMostNamesTried; ++attempt) {
        const fs::path path = folder / NumberedName(name, attempt);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return {};
        }
        const bool written = WriteWhole(fd, bytes);
        const bool closed = ::close(fd) == 0;
        if (written && closed) return path.string();
        // Part of the lines in a file would read as all of them.
        std::error_code ec;
        fs::remove(path, ec);
        return {};
    }
    return {};
}

}  // namespace

std::string UnwrittenLinesFileName(const std::string& diaryPath, const LocalDateTime& when) {
    const std::string owner =
        CutAtCharacter(fs::path(diaryPath).parent_path().filename().string(), kLongestOwnerBytes);
    return (owner.empty() ? std::string() : owner + "-") +
           format("pda-unwritten-%04d-%02d-%02d-%02d-%02d-%02d.log", when.year, when.month, when.day,
                  when.hour, when.minute, when.second);
}

std::string SaveUnwrittenDiaryLines(const std::string& folder, const std::string& diaryPath,
                                    const std::string& bytes, const LocalDateTime& when) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string saved = WriteNewFile(folder, UnwrittenLinesFileName(diaryPath, when), bytes);
    if (saved.empty()) return {};
    // Should the list not take it, the file is there all the same; only the
    // next start does not speak of it.
    std::ofstream untold(fs::path(folder) / kUntoldListName, std::ios::binary | std::ios::app);
    untold << diaryPath << '\0' << saved << '\0';
    return saved;
}

std::vector<SavedDiaryLines> TakeUntoldDiaryLines(const std::string& folder) {
    const fs::path list = fs::path(folder) / kUntoldListName;
    std::error_code exists;
    if (!fs::exists(fs::symlink_status(list, exists))) return {};
    const std::string bytes = ReadList(list);
    // Taken away first: told once, even if the telling is cut short.
    std::error_code ec;
    fs::remove(list, ec);
    std::vector<std::string> fields;
    for (std::string::size_type pos = 0, end; (end = bytes.find('\0', pos)) != std::string::npos;
         pos = end + 1)
        fields.push_back(bytes.substr(pos, end - pos));
    std::vector<SavedDiaryLines> saved;
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2)
        if (fs::is_regular_file(fields[i + 1], ec)) saved.push_back({fields[i], fields[i + 1]});
    return saved;
}

}  // namespace vendaro

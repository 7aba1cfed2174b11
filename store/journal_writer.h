#pragma once
// Appends lines to the journals (the training diary, the program log) so that
// none is lost without a word. A line that cannot be written is kept in
// memory, with every later line for the same file, and the kept lines go
// first at the next attempt: once the disk takes them again the file reads as
// if nothing had happened. A line reaches the file whole or not at all. The
// diary is put on the disk at the moments that matter (a pause, the end of a
// training), not after every line. Telling the user is the window's: the
// writer reports when a file starts failing and when it has caught up.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vendaro {

// The file operations the writer needs. The real ones are POSIX calls; the
// tests fake them to fail where they choose. Errors are errno values.
class JournalFiles {
  public:
    virtual ~JournalFiles() = default;
    struct Opened {
        int handle = -1;
        int error = 0;
    };
    struct Written {
        std::int64_t bytes = 0;  // written before an error, maybe part of what was asked
        int error = 0;
    };
    // Opens `path` for appending, creating the file where it is missing.
    virtual Opened open(const std::string& path) = 0;
    // The file's size, or minus the error.
    virtual std::int64_t size(int handle) = 0;
    // The byte at `offset`, or -1 where it cannot be read.
    virtual int byteAt(int handle, std::int64_t offset) = 0;
    // Appends `bytes` at the end of the file.
    virtual Written append(int handle, std::string_view bytes) = 0;
    // Cuts the file back to `size` bytes; 0 or the error.
    virtual int truncate(int handle, std::int64_t size) = 0;
    // Puts what was written on the disk; 0 or the error.
    virtual int sync(int handle) = 0;
    virtual void close(int handle) = 0;
};

// The real file system.
std::unique_ptr<JournalFiles> MakeRealJournalFiles();

// A file that began to fail (with the error of that first failure), or that
// has written all it kept after failing.
struct JournalNotice {
    enum class Kind { failing, caughtUp };
    Kind kind = Kind::failing;
    std::string path;
    int error = 0;
    friend bool operator==(const JournalNotice&, const JournalNotice&) = default;
};

class JournalWriter {
  public:
    // Far more than the few dozen lines a training writes, days of them; past
    // this a file's new lines are not kept, and counted as lost.
    static constexpr std::size_t kKeptBytesPerFile = 16u << 20;

    explicit JournalWriter(std::unique_ptr<JournalFiles> files);

    // Appends `text` (UTF-8) to `path` as one Windows-1251 line with CR LF,
    // after the lines still kept for that file. An empty path writes nothing.
    void write(const std::string& path, const std::string& text);
    // Writes what is kept for `path`, then puts the file on the disk.
    void putOnDisk(const std::string& path);
    // Tries every file with kept lines once more.
    void retry();

    bool keepsLines() const;
    // The kept lines of each file, as the file would have got them.
    std::map<std::string, std::string> keptBytes() const;
    // Lines that found no room in memory either, since the start.
    std::size_t lostLines() const { return lost_; }
    // Forgets the kept lines (saved elsewhere by the user); no notice follows.
    void forgetKeptLines();
    // The notices since the last call, oldest first.
    std::vector<JournalNotice> takeNotices();

  private:
    struct File {
        std::deque<std::string> kept;  // whole lines with their line ends, oldest first
        std::size_t keptBytes = 0;
        bool failing = false;
    };
    // Writes the file's kept lines in order until one fails; true when none is left.
    bool flush(const std::string& path, File& file);
    void failed(const std::string& path, File& file, int error);

    std::unique_ptr<JournalFiles> files_;
    std::map<std::string, File> byPath_;
    std::vector<JournalNotice> notices_;
    std::size_t lost_ = 0;
};

}  // namespace vendaro

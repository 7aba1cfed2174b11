/*
 * Queues each journal line in memory under its path and then tries to empty that queue into the
 * file. Writing, syncing and retrying all go through flush, which opens the file, appends the
 * oldest line first and drops a line from the queue only once it is wholly written. The first
 * failure leaves the rest queued and sets a flag on the file, so a run of failures yields one
 * notice and the next complete flush yields one more. No file stays open between calls.
 */
#include "store/journal_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "store/cp1251.h"

namespace vendaro {

namespace {

class RealJournalFiles : public JournalFiles {
  public:
    Opened open(const std::string& path) override {
        // Read as well, for the last byte; appended to only.
        const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        return fd < 0 ? Opened{-1, errno} : Opened{fd, 0};
    }
    std::int64_t size(int handle) override {
        struct stat s {};
        // Errno values are positive, so a negative result can't be mistaken for a size.
        return ::fstat(handle, &s) == 0 ? static_cast<std::int64_t>(s.st_size) : -errno;
    }
    int byteAt(int handle, std::int64_t offset) override {
        // Unsigned, so that Cyrillic bytes above 127 come back positive and only a failed read
        // gives -1.
        unsigned char c = 0;
        return ::pread(handle, &c, 1, static_cast<off_t>(offset)) == 1 ? c : -1;
    }
    Written append(int handle, std::string_view bytes) override {
        Written w;
        // One write may take only part of the bytes; w.bytes is both the total so far and the
        // offset where the next write resumes.
        while (w.bytes < static_cast<std::int64_t>(bytes.size())) {
            const ssize_t n =
                ::write(handle, bytes.data() + w.bytes, bytes.size() - static_cast<std::size_t>(w.bytes));
            if (n > 0) {
                w.bytes += n;
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else {
                // A write that takes nothing and says nothing is a full disk too.
                w.error = n < 0 ? errno : ENOSPC;
                break;
            }
        }
        return w;
    }
    int truncate(int handle, std::int64_t size) override {
        return ::ftruncate(handle, static_cast<off_t>(size)) == 0 ? 0 : errno;
    }
    int sync(int handle) override { return ::fsync(handle) == 0 ? 0 : errno; }
    void close(int handle) override { ::close(handle); }
};

// Closes the file however the writing ends.
class OpenJournal {
  public:
    OpenJournal(JournalFiles& files, const std::string& path) : files_(files), opened_(files.open(path)) {}
    ~OpenJournal() {
        if (opened_.handle >= 0) files_.close(opened_.handle);
    }
    OpenJournal(const OpenJournal&) = delete;
    OpenJournal& operator=(const OpenJournal&) = delete;
    int handle() const { return opened_.handle; }
    int error() const { return opened_.error; }

  private:
    JournalFiles& files_;
    JournalFiles::Opened opened_;
};

}  // namespace

std::unique_ptr<JournalFiles> MakeRealJournalFiles() { return std::make_unique<RealJournalFiles>(); }

JournalWriter::JournalWriter(std::unique_ptr<JournalFiles> files) : files_(std::move(files)) {}

void JournalWriter::write(const std::string& path, const std::string& text) {
    if (path.empty()) return;
    File& file = byPath_[path];
    std::string line = toCp1251(text) + "\r\n";
    // A line that finds no room is counted and dropped, yet the flush below still runs, since
    // writing the older lines makes room for later ones.
    if (file.keptBytes + line.size() > kKeptBytesPerFile) {
        ++lost_;
    } else {
        // The size must be added before the move, which leaves the line's contents unspecified.
        file.keptBytes += line.size();
        file.kept.push_back(std::move(line));
    }
    flush(path, file);
}

void JournalWriter::putOnDisk(const std::string& path) {
    if (path.empty()) return;
    File& file = byPath_[path];
    // With lines still kept there is no sync. After a full flush the file is opened anew, because
    // flush has closed its own handle; fsync covers the file's data whichever handle wrote it.
    if (!flush(path, file)) return;
    OpenJournal journal(*files_, path);
    if (journal.handle() < 0) return;
    files_->sync(journal.handle());
}

void JournalWriter::retry() {
    for (auto& [path, file] : byPath_)
        if (!file.kept.empty()) flush(path, file);
}

bool JournalWriter::keepsLines() const {
    for (const auto& [path, file] : byPath_)
        if (!file.kept.empty()) return true;
    return false;
}

std::map<std::string, std::string> JournalWriter::keptBytes() const {
    std::map<std::string, std::string> bytes;
    for (const auto& [path, file] : byPath_)
        for (const std::string& line : file.kept) bytes[path] += line;
    return bytes;
}

void JournalWriter::forgetKeptLines() {
    // The failing flag goes too, so a later success is not announced as catching up and a new
    // failure is reported afresh. The count of lost lines stays.
    for (auto& [path, file] : byPath_) file = File{};
}

std::vector<JournalNotice> JournalWriter::takeNotices() { return std::exchange(notices_, {}); }

bool JournalWriter::flush(const std::string& path, File& file) {
    if (file.kept.empty()) return true;
    OpenJournal journal(*files_, path);
    if (journal.handle() < 0) {
        failed(path, file, journal.error());
        return false;
    }
    const int h = journal.handle();
    bool first = true;
    while (!file.kept.empty()) {
        // Taken anew for each line: it is the length to cut back to if this line goes in only
        // partly.
        const std::int64_t before = files_->size(h);
        if (before < 0) {
            failed(path, file, static_cast<int>(-before));
            return false;
        }
        // A copy, so a line end put in front never gets into the kept line, which may have to be
        // tried again on another file ending.
        std::string bytes = file.kept.front();
        // A file cut in the middle of a line (a power cut, a full disk, or a
        // cut-back that failed) gets its line end first: glued onto the cut
        // line, a banner would lose its date.
        if (first && before > 0) {
            const int last = files_->byteAt(h, before - 1);
            // A cut between CR and LF lacks only the LF; any other unfinished ending needs both.
            // An unreadable last byte (-1) adds nothing.
            if (last == '\r')
                bytes.insert(0, "\n");
            else if (last != '\n' && last >= 0)
                bytes.insert(0, "\r\n");
        }
        // Later lines follow one just written whole, so the ending needs checking only once per
        // opening.
        first = false;
        const JournalFiles::Written w = files_->append(h, bytes);
        if (w.error || w.bytes != static_cast<std::int64_t>(bytes.size())) {
            // Whole lines only: what part of the line went in is taken back.
            if (w.bytes > 0) files_->truncate(h, before);
            failed(path, file, w.error ? w.error : ENOSPC);
            return false;
        }
        // Counts the kept line, not bytes, which may be longer by the added line end; it must come
        // before the pop.
        file.keptBytes -= file.kept.front().size();
        file.kept.pop_front();
    }
    if (file.failing) {
        file.failing = false;
        notices_.push_back({JournalNotice::Kind::caughtUp, path, 0});
    }
    return true;
}

void JournalWriter::failed(const std::string& path, File& file, int error) {
    // Later failures stay silent, even with a different error, until a flush empties the queue or
    // the lines are forgotten.
    if (file.failing) return;
    file.failing = true;
    notices_.push_back({JournalNotice::Kind::failing, path, error});
}

}  // namespace vendaro

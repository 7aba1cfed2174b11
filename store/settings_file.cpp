#include "store/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "engine/training_options.h"
#include "store/journal.h"

namespace vendaro {

namespace {

constexpr std::int64_t kMaxFileSeconds = kMaxFileMs / 1000;
constexpr std::int64_t kMaxFileMinutes = kMaxFileMs / 60000;

// The longest line piece one skip takes: a skipped line is read into a
// 100-character buffer.
constexpr std::size_t kLineChunk = 99;

// The options dialog's spinner maxima for the interval plan: the user can
// raise any of the three to its maximum after a file has set the others.
constexpr std::int64_t kStepTimeSpinnerMax = kWithTrainerMinutesRange.most;
constexpr std::int64_t kStepPauseSpinnerMax = kWithoutTrainerMinutesRange.most;
constexpr std::int64_t kStepNumSpinnerMax = kCyclesRange.most;

// The file with every line end as one LF: CR LF, LF and a CR alone each end a
// line, so a file saved with any of them reads the same.
std::string WithLineFeeds(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r') {
            text.push_back(bytes[i]);
            continue;
        }
        text.push_back('\n');
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    }
    return text;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

// One conversion's outcome. A number that does not parse leaves its text
// unread (`matched` false). One that parses but is too large for any field is
// consumed all the same and has no value.
struct Scanned {
    bool matched = false;
    std::optional<std::int64_t> value;
};

struct ScannedReal {
    bool matched = false;
    std::optional<double> value;
};

class Cursor {
  public:
    explicit Cursor(std::string_view text) : text_(text) {}

    // A skipped line: up to and including its line feed, at most 99
    // characters at a time.
    void skipLine() {
        std::size_t taken = 0;
        while (pos_ < text_.size() && taken < kLineChunk) {
            ++taken;
            if (text_[pos_++] == '\n') return;
        }
    }

    void skipBlanks() {
        while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
    }

    // "%i": an optional sign, then hexadecimal after 0x, octal after a leading
    // 0, decimal otherwise; `width` characters at most. Leading blanks are
    // skipped and do not count.
    Scanned integer(std::size_t width = std::numeric_limits<std::size_t>::max()) {
        skipBlanks();
        const std::size_t end = pos_ + std::min(width, text_.size() - pos_);
        std::size_t p = pos_;
        const bool negative = p < end && text_[p] == '-';
        if (p < end && (text_[p] == '-' || text_[p] == '+')) ++p;
        int base = 10;
        if (p < end && text_[p] == '0') {
            base = 8;
            if (p + 2 < end && (text_[p + 1] == 'x' || text_[p + 1] == 'X') &&
                DigitValue(text_[p + 2]) < 16) {
                base = 16;
                p += 2;
            }
        }
        return digits(p, end, base, negative);
    }

    // "%x": an optional sign and an optional 0x, then hexadecimal digits. The
    // value is taken modulo 2^32 when negative, as an unsigned conversion does.
    Scanned hex() {
        skipBlanks();
        const std::size_t end = text_.size();
        std::size_t p = pos_;
        const bool negative = p < end && text_[p] == '-';
        if (p < end && (text_[p] == '-' || text_[p] == '+')) ++p;
        if (p + 2 < end && text_[p] == '0' && (text_[p + 1] == 'x' || text_[p + 1] == 'X') &&
            DigitValue(text_[p + 2]) < 16)
            p += 2;
        Scanned s = digits(p, end, 16, false);
        if (s.value && *s.value > static_cast<std::int64_t>(UINT32_MAX)) s.value.reset();
        if (s.value && negative) s.value = ((std::int64_t{1} << 32) - *s.value) & UINT32_MAX;
        return s;
    }

    // "%f": an optional sign, digits with an optional fraction, and an
    // optional exponent.
    ScannedReal real() {
        skipBlanks();
        const std::size_t start = pos_;
        std::size_t p = pos_;
        const auto isDigit = [&](std::size_t i) {
            return i < text_.size() && text_[i] >= '0' && text_[i] <= '9';
        };
        if (p < text_.size() && (text_[p] == '-' || text_[p] == '+')) ++p;
        std::size_t mantissaDigits = 0;
        while (isDigit(p)) ++p, ++mantissaDigits;
        if (p < text_.size() && text_[p] == '.') {
            ++p;
            while (isDigit(p)) ++p, ++mantissaDigits;
        }
        if (mantissaDigits == 0) return {};
        if (p < text_.size() && (text_[p] == 'e' || text_[p] == 'E')) {
            std::size_t q = p + 1;
            if (q < text_.size() && (text_[q] == '-' || text_[q] == '+')) ++q;
            if (isDigit(q)) {
                while (isDigit(q)) ++q;
                p = q;
            }
        }
        pos_ = p;
        // from_chars takes no plus sign.
        const std::size_t from = start + (text_[start] == '+' ? 1 : 0);
        double x = 0;
        const auto res = std::from_chars(text_.data() + from, text_.data() + p, x);
        ScannedReal r{true, std::nullopt};
        if (res.ec == std::errc() && std::isfinite(x)) r.value = x;
        return r;
    }

  private:
    // The digits of `base` from p; nothing is consumed unless there is one.
    Scanned digits(std::size_t p, std::size_t end, int base, bool negative) {
        const std::size_t first = p;
        std::uint64_t magnitude = 0;
        bool tooLarge = false;
        while (p < end && DigitValue(text_[p]) < base) {
            if (!tooLarge) {
                magnitude = magnitude * static_cast<std::uint64_t>(base) +
                            static_cast<std::uint64_t>(DigitValue(text_[p]));
                tooLarge =
                    magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max() / 16);
            }
            ++p;
        }
        if (p == first) return {};
        pos_ = p;
        Scanned s{true, std::nullopt};
        if (!tooLarge)
            s.value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
        return s;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// A group of conversions read as one scanf call: it stops at the first number
// that does not parse, and only a whole group consumes the blanks after it.
// end() tells whether every number parsed and has a value.
class Group {
  public:
    explicit Group(Cursor& c) : c_(c) {}

    std::optional<std::int64_t> integer(std::size_t width = std::numeric_limits<std::size_t>::max()) {
        return take(running_ ? c_.integer(width) : Scanned{});
    }
    std::optional<std::int64_t> hex() { return take(running_ ? c_.hex() : Scanned{}); }
    std::optional<double> real() {
        if (!running_) return std::nullopt;
        const ScannedReal s = c_.real();
        running_ = s.matched;
        ok_ = ok_ && s.value.has_value();
        return s.value;
    }
    // Ends the group: the blanks and line breaks after a whole group are consumed.
    bool end() {
        if (running_) c_.skipBlanks();
        return running_ && ok_;
    }

  private:
    std::optional<std::int64_t> take(const Scanned& s) {
        running_ = s.matched;
        ok_ = ok_ && s.value.has_value();
        return s.value;
    }

    Cursor& c_;
    bool running_ = true;
    bool ok_ = true;
};

bool InRange(const std::optional<std::int64_t>& v, std::int64_t lo, std::int64_t hi) {
    return v && *v >= lo && *v <= hi;
}

bool FitsInt(const std::optional<std::int64_t>& v) { return InRange(v, INT32_MIN, INT32_MAX); }

// Seconds with a fraction as whole milliseconds, rounded to the nearest.
std::optional<std::int32_t> SecondsToMs(const std::optional<double>& x) {
    if (!x) return std::nullopt;
    const double ms = std::round(*x * 1000.0);
    if (!(std::fabs(ms) <= static_cast<double>(kMaxFileMs))) return std::nullopt;
    return static_cast<std::int32_t>(ms);
}

std::optional<std::int32_t> ReadMs(Cursor& c, std::int64_t maxUnits, std::int32_t msPerUnit) {
    Group g(c);
    const auto n = g.integer();
    if (!g.end() || !InRange(n, 1, maxUnits)) return std::nullopt;
    return static_cast<std::int32_t>(*n * msPerUnit);
}

std::optional<bool> ReadFlag(Cursor& c) {
    Group g(c);
    const auto n = g.integer();
    if (!g.end() || !FitsInt(n)) return std::nullopt;
    return *n != 0;
}

std::optional<std::int32_t> ReadSeconds(Cursor& c) {
    Group g(c);
    const auto x = g.real();
    if (!g.end()) return std::nullopt;
    return SecondsToMs(x);
}

std::optional<SettingsValues::Period> ReadPeriod(Cursor& c) {
    Group g(c);
    const auto minutes = g.integer();
    const auto on = g.integer();
    if (!g.end() || !InRange(minutes, 1, kMaxFileMinutes) || !FitsInt(on)) return std::nullopt;
    return SettingsValues::Period{static_cast<int>(*minutes), *on != 0};
}

constexpr std::string_view kTemporarySuffix = ".XXXXXX";

// The temporary file beside `target`: the target's name and a unique suffix,
// the name shortened (never below one byte, and not inside a UTF-8 character)
// so that the longest name and path the file system takes still get one.
std::string TemporaryNameFor(const std::string& target) {
    const std::string folder = FolderOf(target);
    std::string name = NameOf(target);
    const std::size_t suffix = kTemporarySuffix.size();
    const std::size_t longestName = LongestNameIn(folder);
    std::size_t keep = name.size();
    if (keep + suffix > longestName) keep = longestName > suffix ? longestName - suffix : 0;
    if (folder.size() + keep + suffix > kLongestPath)
        keep = kLongestPath > folder.size() + suffix ? kLongestPath - folder.size() - suffix : 0;
    const auto continuation = [&](std::size_t i) {
        return (static_cast<unsigned char>(name[i]) & 0xC0) == 0x80;
    };
    while (keep > 1 && keep < name.size() && continuation(keep)) --keep;
    if (keep < name.size()) name.resize(std::max<std::size_t>(keep, 1));
    return folder + name + std::string(kTemporarySuffix);
}

}  // namespace

bool IntervalPlanFits(std::int64_t timeMin, std::int64_t pauseMin, std::int64_t num) {
    if (timeMin < 1 || pauseMin < 1 || num < 1) return false;
    if (timeMin > kMaxFileMinutes || pauseMin > kMaxFileMinutes || num > kMaxFileMinutes) return false;
    const std::int64_t t = std::max(timeMin, kStepTimeSpinnerMax);
    const std::int64_t p = std::max(pauseMin, kStepPauseSpinnerMax);
    const std::int64_t n = std::max(num, kStepNumSpinnerMax);
    return t * n + p * (n - 1) <= kMaxFileMinutes;
}

SettingsValues ReadSettings(std::string_view bytes) {
    const std::string text = WithLineFeeds(bytes);
    Cursor c(text);
    SettingsValues v;

    c.skipLine();  // 1 comment
    c.skipLine();  // 2 [timePDA]
    v.pdaMs = ReadMs(c, kMaxFileSeconds, 1000);
    c.skipLine();  // 4 [timeTraining]
    v.trainingLengthMs = ReadMs(c, kMaxFileMinutes, 60000);
    c.skipLine();  // 6 [flSteps]
    v.portionedExhale = ReadFlag(c);
    c.skipLine();  // 8 [timeInhalation]
    v.inhaleMs = ReadSeconds(c);
    c.skipLine();  // 10 [timePrepressure]
    v.prepressureMs = ReadSeconds(c);
    c.skipLine();  // 12 [view]
    {
        Group g(c);
        std::array<std::optional<std::int64_t>, 3> d;
        for (auto& digit : d) digit = g.integer(1);
        if (g.end()) v.view = std::array<bool, 3>{*d[0] != 0, *d[1] != 0, *d[2] != 0};
    }
    c.skipLine();  // 14 [colors]
    {
        Group g(c);
        const auto n = g.integer();
        if (g.end() && FitsInt(n)) v.scheme = static_cast<int>(*n);
    }
    for (auto& color : v.userColors) {
        Group g(c);
        const auto x = g.hex();
        if (g.end()) color = static_cast<Color>(*x);
    }
    c.skipLine();  // 23 [options]
    v.autoPause = ReadPeriod(c);
    v.autoInc = ReadPeriod(c);
    v.sounds = ReadFlag(c);
    {
        Group g(c);
        const auto seconds = g.integer();
        const auto on = g.integer();
        if (g.end() && InRange(seconds, -kMaxFileSeconds, kMaxFileSeconds) && FitsInt(on))
            v.waitStart = SettingsValues::WaitStart{static_cast<int>(*seconds), *on != 0};
    }
    {
        Group g(c);
        const auto timeMin = g.integer();
        const auto pauseMin = g.integer();
        const auto on = g.integer();
        const auto num = g.integer();
        if (g.end() && FitsInt(on) && IntervalPlanFits(*timeMin, *pauseMin, *num))
            v.steps = SettingsValues::Steps{static_cast<int>(*timeMin), static_cast<int>(*pauseMin), *on != 0,
                                            static_cast<int>(*num)};
    }
    return v;
}

std::string WriteSettings(const SettingsFields& f) {
    std::string out;
    const auto line = [&out](const std::string& text) { out += text + "\r\n"; };
    const auto flag = [](bool on) { return on ? 1 : 0; };
    line(";Vendaro initialization file");
    line("[timePDA]");
    line(std::to_string(f.pdaMs / 1000));
    line("[timeTraining]");
    line(std::to_string(f.trainingLengthMs / 60000));
    line("[flSteps]");
    line(std::to_string(flag(f.portionedExhale)));
    line("[timeInhalation]");
    line(Fixed1(f.inhaleMs));
    line("[timePrepressure]");
    line(Fixed1(f.prepressureMs));
    line("[view]");
    line(format("%1i%1i%1i", flag(f.view[vmScale]), flag(f.view[vmStage]), flag(f.view[vmHistogram])));
    line("[colors]");
    line(format("%1i", f.scheme));
    for (Color color : f.userColors) line(format("%x", color));
    line("[options]");
    line(format("%i %i", f.autoPauseMinutes, flag(f.autoPause)));
    line(format("%i %i", f.autoIncreaseMinutes, flag(f.autoIncrease)));
    line(format("%i", flag(f.sounds)));
    line(format("%i %i", f.delayedStartSeconds, flag(f.delayedStart)));
    line(format("%i %i %i %i", f.withTrainerMinutes, f.withoutTrainerMinutes, flag(f.intervalTraining),
                f.cycles));
    return out;
}

std::optional<std::string> ReadFileHead(const std::string& path, std::size_t limit) {
    // Only a regular file: a directory reads nothing and a pipe would wait.
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string bytes(limit, '\0');
    const std::size_t n = std::fread(bytes.data(), 1, limit, f);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    bytes.resize(n);
    return bytes;
}

AtomicFile::~AtomicFile() { discard(); }

void AtomicFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

bool AtomicFile::open(const std::string& path) {
    discard();
    if (path.empty()) return false;
    namespace fs = std::filesystem;
    std::error_code ec;
    target_ = path;
    // A link is followed, so the file it names is replaced, not the link.
    if (fs::is_symlink(target_, ec)) {
        const fs::path resolved = fs::weakly_canonical(target_, ec);
        if (!ec) target_ = resolved.string();
    }
    struct stat st {};
    const bool exists = ::stat(target_.c_str(), &st) == 0;
    if (exists && (S_ISDIR(st.st_mode) || ::access(target_.c_str(), W_OK) != 0)) return false;

    std::string name = TemporaryNameFor(target_);
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return false;
    fd_ = fd;
    temp_ = name;
    // The new file keeps the old one's permissions; a first one gets those a
    // plain create would give.
    mode_t mode = 0;
    if (exists) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd_, mode);
    return true;
}

bool AtomicFile::commit(std::string_view bytes) {
    if (fd_ < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            discard();
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    const bool synced = ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!synced || !closed || std::rename(temp_.c_str(), target_.c_str()) != 0) {
        discard();
        return false;
    }
    temp_.clear();
    // The rename itself reaches the disk with its folder.
    const std::string folder = FolderOf(target_);
    const int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::size_t LongestNameIn(const std::string& folder) {
    const long longest = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
}

std::string NameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace vendaro

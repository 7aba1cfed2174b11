#pragma once
// Services for the tests: a clock stepped by hand, dialogs answered from a
// script, and every call listed in order.

#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/services.h"
#include "display/recording_canvas.h"

namespace vendaro::test {

class FakeServices : public Services {
  public:
    // The program writes beside its "executable" unless given a data folder of its own.
    explicit FakeServices(std::string programFolder, std::string dataFolder = {})
        : exeDir_(std::move(programFolder)), dataDir_(dataFolder.empty() ? exeDir_ : std::move(dataFolder)) {}

    // 10 h × 3600 s × 1000 ms. The wall time below is a separate field that must name the same
    // moment; advance moves both, while assigning one leaves the other behind.
    std::int32_t clock = 36'000'000;  // 10:00:00.000
    LocalDateTime wall{2026, 12, 14, 10, 0, 0};
    std::vector<std::string> calls;
    std::deque<std::string> inputAnswers;
    std::deque<std::string> fileAnswers;
    std::deque<std::optional<Color>> colorAnswers;
    // Called from inside a message box, while it is "open".
    std::function<void(const std::string&)> onMessageBox;

    // Moves the clock on by ms, wrapping like a time of day; the wall clock
    // follows, into the next day past midnight.
    void advance(std::int32_t ms) {
        std::int64_t c = static_cast<std::int64_t>(clock) + ms;
        clock = static_cast<std::int32_t>(c % 86'400'000);
        std::int64_t secs = (static_cast<std::int64_t>(wall.hour) * 3600 + wall.minute * 60 + wall.second) +
                            (wallMsRest_ + ms) / 1000;
        wallMsRest_ = (wallMsRest_ + ms) % 1000;
        using namespace std::chrono;
        const sys_days day = sys_days(year{wall.year} / month{static_cast<unsigned>(wall.month)} /
                                      std::chrono::day{static_cast<unsigned>(wall.day)}) +
                             days{secs / 86400};
        const year_month_day date{day};
        wall.year = static_cast<int>(date.year());
        wall.month = static_cast<int>(static_cast<unsigned>(date.month()));
        wall.day = static_cast<int>(static_cast<unsigned>(date.day()));
        secs %= 86400;
        wall.hour = static_cast<int>(secs / 3600);
        wall.minute = static_cast<int>(secs / 60 % 60);
        wall.second = static_cast<int>(secs % 60);
    }

    // Matches at the start of an entry only, and keeps the order of the calls.
    std::vector<std::string> callsStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }

    std::int32_t readClock() override { return clock; }
    LocalDateTime localTime() override { return wall; }
    void playSound(const std::string& path, bool loop, std::int32_t dueMs) override {
        calls.push_back("play " + std::filesystem::path(path).filename().string() + (loop ? " loop" : ""));
        soundDues.push_back(dueMs);
    }
    // The instant each sound was due, in the order asked.
    std::vector<std::int32_t> soundDues;
    void stopSound() override { calls.push_back("stop sound"); }
    void silenceSounds() override { calls.push_back("silence sounds"); }
    void withdrawSounds(std::int32_t fromMs) override {
        calls.push_back("withdraw sounds");
        withdrawnFrom.push_back(fromMs);
    }
    std::vector<std::int32_t> withdrawnFrom;
    void messageBox(const std::string& text, const std::string& caption) override {
        calls.push_back("message " + caption + ": " + text);
        if (onMessageBox) onMessageBox(text);
    }
    // A queued box opens when the test lets the event loop run (openQueuedBoxes).
    void queueMessageBox(const std::string& text, const std::string& caption) override {
        queuedBoxes_.emplace_back(text, caption);
    }
    void openQueuedBoxes() {
        while (!queuedBoxes_.empty()) {
            const auto [text, caption] = queuedBoxes_.front();
            queuedBoxes_.pop_front();
            messageBox(text, caption);
        }
    }
    std::string inputBox(const std::string& caption, const std::string& prompt,
                         const std::string& def) override {
        calls.push_back("input " + caption + ": " + prompt);
        if (inputAnswers.empty()) return def;
        std::string a = inputAnswers.front();
        inputAnswers.pop_front();
        return a;
    }
    std::string openFileName(const std::string&, const std::string&, const std::string&) override {
        calls.push_back("open dialog");
        return nextFile();
    }
    std::string saveFileName(const std::string&, const std::string&, const std::string&) override {
        calls.push_back("save dialog");
        return nextFile();
    }
    std::optional<Color> chooseColor(Color initial) override {
        char buf[32];
        std::snprintf(buf, sizeof buf, "color dialog %06x", initial);
        calls.push_back(buf);
        if (colorAnswers.empty()) return std::nullopt;
        auto a = colorAnswers.front();
        colorAnswers.pop_front();
        return a;
    }
    void showPage(const std::string& path) override { calls.push_back("show page " + path); }
    void keepScreenSaverAway() override { calls.push_back("keep screen saver away"); }
    std::string chosenLanguage() override { return language; }
    void chooseLanguage(const std::string& code) override {
        language = code;
        calls.push_back("choose language " + code);
    }
    std::string language;
    std::string executableDir() override { return exeDir_; }
    std::string dataFolder() override { return dataDir_; }
    std::string ownDataFolder() override { return ownDataDir.empty() ? dataDir_ : ownDataDir; }
    // The user's own data folder where it differs from the data folder.
    std::string ownDataDir;
    std::string userUnitFolder() override { return unitDir; }
    std::string unitDir = "/nonexistent/systemd/user/";
    // Every program started is a call "run <arguments>"; it ends when the test
    // lets the event loop run (finishPrograms), with its status from
    // programStatus by the whole command line, else by the program's name,
    // else 0. A program named in hangingPrograms (either way) does not end
    // until finishPrograms is told that its time is up, and then with -1.
    void startProgram(const std::vector<std::string>& arguments, std::function<void(int)> ended) override {
        std::string line;
        for (const std::string& a : arguments) line += (line.empty() ? "" : " ") + a;
        calls.push_back("run " + line);
        if (onProgram) onProgram(arguments);
        int status = 0;
        bool hangs = false;
        for (const std::string& key : {line, arguments.empty() ? std::string() : arguments.front()}) {
            if (hangingPrograms.count(key) != 0) hangs = true;
            if (const auto s = programStatus.find(key); s != programStatus.end() && status == 0)
                status = s->second;
        }
        running_.push_back({hangs ? -1 : status, hangs, std::move(ended)});
    }
    // Ends the programs started, and those they start in turn; hanging ones
    // only when `timeUp`. How many ended.
    int finishPrograms(bool timeUp = false) {
        int ended = 0;
        for (bool any = true; any;) {
            any = false;
            for (std::size_t i = 0; i < running_.size(); ++i) {
                if (running_[i].hangs && !timeUp) continue;
                Running r = std::move(running_[i]);
                running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(i));
                r.ended(r.status);
                ++ended;
                any = true;
                break;
            }
        }
        return ended;
    }
    std::size_t programsRunning() const { return running_.size(); }
    std::set<std::string> hangingPrograms;
    // Does at its start what the program would do (link a timer, say).
    std::function<void(const std::vector<std::string>&)> onProgram;
    std::map<std::string, int> programStatus;
    std::unique_ptr<Canvas> createBitmap(int width, int height) override {
        return std::make_unique<RecordingCanvas>(width, height);
    }

  private:
    std::string nextFile() {
        if (fileAnswers.empty()) return {};
        std::string a = fileAnswers.front();
        fileAnswers.pop_front();
        return a;
    }
    struct Running {
        int status;
        bool hangs;
        std::function<void(int)> ended;
    };
    std::vector<Running> running_;
    std::deque<std::pair<std::string, std::string>> queuedBoxes_;
    std::string exeDir_;
    std::string dataDir_;
    std::int64_t wallMsRest_ = 0;
};

}  // namespace vendaro::test

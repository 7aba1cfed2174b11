#pragma once
// A whole program on the fake services: the main window and the options dialog
// in a fresh folder, with helpers to run the timer and read the journals.

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "fake_services.h"
#include "store/cp1251.h"
#include "test_dir.h"

namespace vendaro::test {

// Lines of a journal, converted back from Windows-1251 for readable checks.
std::vector<std::string> readJournal(const std::filesystem::path& path);

struct Session {
    Session() : svc(dir.dir()), app(std::make_unique<Application>(svc)) {}

    MainWindow& m() { return app->mainWindow(); }
    OptionsDialog& o() { return app->optionsDialog(); }

    // One tick of the timer; then the event loop opens the message boxes the
    // tick asked for.
    void tick() {
        m().trainingTimer.onTimer();
        svc.openQueuedBoxes();
    }
    // Lets the timer run for `ms` of real time in 40 ms ticks, as the event loop
    // would; stops early when the timer is switched off.
    void run(std::int64_t ms, int tickMs = MainWindow::kTimerIntervalMs) {
        for (std::int64_t done = 0; done < ms && m().trainingTimer.enabled; done += tickMs) {
            svc.advance(tickMs);
            tick();
        }
    }
    // Runs ticks until `pred` holds (at most `limitMs`); true if it did.
    template <class Pred>
    bool runUntil(Pred pred, std::int64_t limitMs) {
        for (std::int64_t done = 0; done < limitMs && m().trainingTimer.enabled;
             done += MainWindow::kTimerIntervalMs) {
            svc.advance(MainWindow::kTimerIntervalMs);
            tick();
            if (pred()) return true;
        }
        return pred();
    }

    // Puts the nine cue files beside the "executable" (their content does not
    // matter to the core), leaving out those named in `missing`.
    void addSounds(std::initializer_list<const char*> missing = {}) {
        std::filesystem::create_directories(dir.path / "sounds");
        for (const char* n : {"inh", "exh", "psh", "pre", "1", "2", "3", "4", "5"}) {
            bool skip = false;
            for (const char* m : missing) skip = skip || std::string(m) == n;
            if (!skip) std::ofstream(dir.path / "sounds" / (std::string(n) + ".wav")) << "RIFF";
        }
    }
    std::vector<std::string> sounds() const { return svc.callsStartingWith("play"); }

    std::vector<std::string> diary() { return readJournal(dir.path / "pda.log"); }
    std::vector<std::string> programLog() { return readJournal(dir.path / "Vendaro.log"); }

    TempDir dir;
    FakeServices svc;
    std::unique_ptr<Application> app;
};

inline std::string fromCp1251(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c >= 0xC0) {  // А..я
            const unsigned cp = 0x410 + (c - 0xC0);
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += '#';
        }
    }
    return out;
}

inline std::vector<std::string> readJournal(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", pos);
        if (end == std::string::npos) {
            lines.push_back("<no CR LF>" + fromCp1251(bytes.substr(pos)));
            break;
        }
        lines.push_back(fromCp1251(bytes.substr(pos, end - pos)));
        pos = end + 2;
    }
    return lines;
}

}  // namespace vendaro::test

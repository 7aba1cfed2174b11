#pragma once
// Everything the core asks of the outside world goes through this interface:
// the clock, sounds, dialogs, the help page, the screen saver and the program's
// folders. The Qt layer implements it for real; the tests implement it once as
// a recorder.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/color.h"
#include "base/message.h"

namespace vendaro {

class Canvas;

// Local wall-clock date and time, for the journal stamps only.
struct LocalDateTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class Services {
  public:
    virtual ~Services() = default;

    // Milliseconds 0 .. 86,399,999 from a clock that never jumps; it wraps to 0
    // after 86,399,999 like a time of day.
    virtual std::int32_t readClock() = 0;
    // Real local date and time, for TimeStr and DateStr.
    virtual LocalDateTime localTime() = 0;

    // Plays a WAV file asynchronously from the instant the clock reads `dueMs`
    // (at once when that has passed), replacing from then on any sound in
    // progress; a looping sound plays until the next one's instant.
    virtual void playSound(const std::string& path, bool loop, std::int32_t dueMs) = 0;
    // Silences whatever plays at once, a looping sound and the sounds still
    // waiting for their instant included; the next sound starts afresh, as
    // soon as the output plays.
    virtual void stopSound() = 0;
    // Silences as stopSound does while the training goes on: the sounds
    // asked for after it are heard as long after their instants as the ones
    // before it were, so a training's cues keep their distances.
    virtual void silenceSounds() = 0;
    // Withdraws the sounds asked for with an instant after `fromMs` that have
    // not begun: what plays on is what was asked before them (a looping
    // exhale loops on) until the next sound asked for.
    virtual void withdrawSounds(std::int32_t fromMs) = 0;

    // Modal message box with one OK button.
    virtual void messageBox(const std::string& text, const std::string& caption) = 0;
    // The same box saying a message, worded where it is shown; without a
    // toolkit, in the program's own language.
    virtual void messageBox(const Message& text, const std::string& caption) {
        messageBox(RussianText(text), caption);
    }
    // The same box, opened once the handler running now has returned: for
    // what the timer's handler has to tell.
    virtual void queueMessageBox(const std::string& text, const std::string& caption) = 0;
    // Modal input box; cancel gives the default text.
    virtual std::string inputBox(const std::string& caption, const std::string& prompt,
                                 const std::string& defaultText) = 0;
    // File dialogs; an empty result means cancelled.
    virtual std::string openFileName(const std::string& filter, const std::string& defaultExt,
                                     const std::string& initialDir) = 0;
    virtual std::string saveFileName(const std::string& filter, const std::string& defaultExt,
                                     const std::string& initialDir) = 0;
    // Colour chooser opened with `initial`; nullopt means cancelled.
    virtual std::optional<Color> chooseColor(Color initial) = 0;

    // Shows an HTML page in a window of the program's own.
    virtual void showPage(const std::string& path) = 0;
    // The language of the windows as the person chose it, kept for the person
    // outside any settings file: "" for the desktop's, else a language's code
    // ("ru", "en").
    virtual std::string chosenLanguage() = 0;
    // Shows the windows in that language from now on, and keeps the choice.
    virtual void chooseLanguage(const std::string& language) = 0;
    // Keeps the screen saver away for the rest of the program's run.
    virtual void keepScreenSaverAway() = 0;

    // Folder of the running executable, with a trailing separator.
    virtual std::string executableDir() = 0;
    // Folder of the files the program writes (program log, diary, users), with
    // a trailing separator: the executable's folder where the program may write
    // there, else the user's own data folder.
    virtual std::string dataFolder() = 0;
    // The user's own data folder, with a trailing separator, whether or not
    // the program writes its files there; it may not exist yet.
    virtual std::string ownDataFolder() = 0;
    // The folder of the per-user service manager's own unit files
    // ($XDG_CONFIG_HOME/systemd/user/, ~/.config/systemd/user/ without it),
    // with a trailing separator; it may not exist yet.
    virtual std::string userUnitFolder() = 0;
    // Starts a program found on the PATH with its arguments, the first being
    // its name, and returns at once; `ended` is called later from the event
    // loop with its exit status, or -1 when it could not be started or did not
    // end within a few seconds (it is then killed). Nothing waits for it.
    virtual void startProgram(const std::vector<std::string>& arguments,
                              std::function<void(int status)> ended) = 0;
    // A new off-screen bitmap of the given size.
    virtual std::unique_ptr<Canvas> createBitmap(int width, int height) = 0;
};

}  // namespace vendaro

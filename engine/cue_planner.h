#pragma once
// What the training has cued and handed out: the segment last entered and the
// countdown's last number (CuesSaid, which moves with the training's state),
// and the cues handed out ahead of their ticks (CuePlanner), so that each cue
// is given once and a cue a change moved is withdrawn. The training says what
// is due; these parts remember what was said.

#include <cstdint>
#include <optional>
#include <vector>

namespace vendaro {

// The sounds a training cues.
enum class CueSound : std::uint8_t { inhale, exhale, relax, prepressure, one, two, three, four, five };

struct Cue {
    CueSound sound = CueSound::inhale;
    bool loop = false;  // the exhale loops until the next cue or a silence
    std::int32_t dueMs = 0;
    friend bool operator==(const Cue&, const Cue&) = default;
};

// The spoken countdown before a start or before the return to the trainer:
// each number from five to one once, as the time left passes it. It remembers
// the last number from one countdown to the next.
class CountdownCues {
  public:
    // The number to say now that `leftMs` is left, if any.
    std::optional<CueSound> follow(std::int32_t leftMs);

  private:
    int number_ = 0;
    int lastNumber_ = 0;
};

// The segment last cued and the countdown's last number.
class CuesSaid {
  public:
    // Whether `segment` is entered now: its cue sounds once, at its entry.
    bool enters(std::uint32_t segment);
    // The segment entered next is cued, whichever it is: after a pause, a
    // countdown or the stage without the trainer.
    void restart() { lastSegment_.reset(); }
    CountdownCues& countdown() { return countdown_; }

  private:
    std::optional<std::uint32_t> lastSegment_;
    CountdownCues countdown_;
};

class CuePlanner {
  public:
    // Whether `cue` was handed out ahead already: the tick that meets it finds
    // its instant within a tick or two of the plan's.
    bool handedOut(const Cue& cue) const;
    // What plays stops: nothing handed out is still to come.
    void silence() { handedOut_.clear(); }
    // The cues the ticks have met by `nowMs` are no longer ahead.
    void forgetPast(std::int32_t nowMs);
    // The cues handed out still to come that `ahead` no longer holds, from
    // the first of them: the reading after which all are withdrawn, none
    // when every cue still stands.
    std::optional<std::int32_t> withdrawMoved(std::int32_t nowMs, const std::vector<Cue>& ahead);
    // Hands out the cues of `ahead` not handed out yet, and returns them.
    std::vector<Cue> handOut(const std::vector<Cue>& ahead);

  private:
    // Cues handed out whose tick has not come yet.
    std::vector<Cue> handedOut_;
};

}  // namespace vendaro

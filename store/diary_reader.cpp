#include "store/diary_reader.h"

#include <algorithm>
#include <array>

#include "store/cp1251.h"

namespace vendaro {

namespace {

using std::chrono::days;
using std::chrono::seconds;
using std::chrono::sys_days;
using std::chrono::year_month_day;

// Event texts as they follow the time of day, without blanks.
enum class Event {
    start,
    pause,
    resume,
    end,
    correctPda,
    correctLength,
    correctInhale,
    correctPrepressure,
    correctOptions
};

struct EventText {
    std::string_view text;
    Event event;
};
constexpr std::array<EventText, 9> kEvents{{
    {"Началотренировки", Event::start},
    {"Пауза", Event::pause},
    {"Продолжениетренировки", Event::resume},
    {"Окончаниетренировки", Event::end},
    {"КорректировкаПДА", Event::correctPda},
    {"Корректировкавременитренировки", Event::correctLength},
    {"Корректировкапродолжительностивдоха", Event::correctInhale},
    {"Корректировкапродолжительностиподжатия", Event::correctPrepressure},
    {"Корректировканастроек", Event::correctOptions},
}};

// Detail lines without blanks: a fixed text, then a value and its unit when
// the field takes one.
enum class Field {
    none,  // "Заданы параметры:"
    pda,
    inhale,
    prepressure,
    autoIncreaseOn,
    autoIncreaseOff,
    autoPauseOn,
    autoPauseOff,
    intervalOn,
    intervalOff,
    withTrainer,
    withoutTrainer,
    cycles,
    length,
    actualTime,
};

struct DetailText {
    std::string_view text;
    Field field;
    bool hasValue;
    std::string_view unit;  // may be left out
};
constexpr std::array<DetailText, 17> kDetails{{
    {"Заданыпараметры:", Field::none, false, {}},
    {"ПДА=", Field::pda, true, "с"},
    {"Вдох=", Field::inhale, true, "с"},
    {"Поджатиеживота=", Field::prepressure, true, "с"},
    {"Поджатие=", Field::prepressure, true, "с"},
    // "вкл." and its minutes: the minutes part is read apart, so a line
    // without it still switches the option on.
    {"АвтоувеличениеПДАвкл.", Field::autoIncreaseOn, false, {}},
    {"АвтоувеличениеПДАвыкл.", Field::autoIncreaseOff, false, {}},
    {"Автопаузавкл.", Field::autoPauseOn, false, {}},
    {"Автопаузавыкл.", Field::autoPauseOff, false, {}},
    {"Интервальнаятренировкавкл.", Field::intervalOn, false, {}},
    {"Интервальнаятренировка:Выкл", Field::intervalOff, false, {}},
    {"Интервальнаятренировкавыкл.", Field::intervalOff, false, {}},
    {"Дыханиестренажером", Field::withTrainer, true, "м"},
    {"Дыханиебезтренажера", Field::withoutTrainer, true, "м"},
    {"Количествоциклов", Field::cycles, true, {}},
    {"Времятренировки=", Field::length, true, "мин"},
    {"Фактическоевремятренировки", Field::actualTime, true, {}},
}};
constexpr std::string_view kEveryMinutes = ",черезкаждые";
constexpr std::string_view kMinutes = "мин";
constexpr int kMostDaysPassed = 36'525;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits only, at most `maxDigits` of them.
std::optional<std::int64_t> parseDigits(std::string_view s, std::size_t maxDigits) {
    if (s.empty() || s.size() > maxDigits) return std::nullopt;
    std::int64_t v = 0;
    for (const char c : s) {
        if (!isDigit(c)) return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

std::optional<int> parseCount(std::string_view s) {
    const auto v = parseDigits(s, 9);
    if (!v) return std::nullopt;
    return static_cast<int>(*v);
}

// Seconds with up to three decimals, a point or a comma: "2.0" -> 2000 ms.
std::optional<int> parseSecondsAsMs(std::string_view s) {
    const std::size_t sep = s.find_first_of(".,");
    const auto whole = parseDigits(s.substr(0, sep), 6);
    if (!whole) return std::nullopt;
    std::int64_t ms = *whole * 1000;
    if (sep != std::string_view::npos) {
        const std::string_view fraction = s.substr(sep + 1);
        if (fraction.size() > 3) return std::nullopt;
        if (!fraction.empty()) {
            const auto f = parseDigits(fraction, 3);
            if (!f) return std::nullopt;
            std::int64_t scaled = *f;
            for (std::size_t k = fraction.size(); k < 3; ++k) scaled *= 10;
            ms += scaled;
        }
    }
    return static_cast<int>(ms);
}

// "a:b:c" split in three, or false.
bool splitColons(std::string_view s, std::string_view parts[3]) {
    const std::size_t first = s.find(':');
    if (first == std::string_view::npos) return false;
    const std::size_t second = s.find(':', first + 1);
    if (second == std::string_view::npos || s.find(':', second + 1) != std::string_view::npos) return false;
    parts[0] = s.substr(0, first);
    parts[1] = s.substr(first + 1, second - first - 1);
    parts[2] = s.substr(second + 1);
    return true;
}

std::optional<seconds> parseTimeOfDay(std::string_view s) {
    std::string_view parts[3];
    if (!splitColons(s, parts)) return std::nullopt;
    const auto h = parseDigits(parts[0], 2), m = parseDigits(parts[1], 2), sec = parseDigits(parts[2], 2);
    if (!h || !m || !sec || *h > 23 || *m > 59 || *sec > 59) return std::nullopt;
    return seconds{*h * 3600 + *m * 60 + *sec};
}

// Hours (two digits or more; six at most keep every sum of them in range),
// minutes, seconds.
std::optional<std::int64_t> parseDuration(std::string_view s) {
    std::string_view parts[3];
    if (!splitColons(s, parts)) return std::nullopt;
    const auto h = parseDigits(parts[0], 6), m = parseDigits(parts[1], 2), sec = parseDigits(parts[2], 2);
    if (!h || !m || !sec || *m > 59 || *sec > 59) return std::nullopt;
    return *h * 3600 + *m * 60 + *sec;
}

// "dd.mm.yyyy"; a date the calendar does not have is unknown.
std::optional<year_month_day> parseDate(std::string_view s) {
    const std::size_t first = s.find('.');
    if (first == std::string_view::npos) return std::nullopt;
    const std::size_t second = s.find('.', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const auto d = parseDigits(s.substr(0, first), 2);
    const auto m = parseDigits(s.substr(first + 1, second - first - 1), 2);
    const std::string_view yearText = s.substr(second + 1);
    const auto y = yearText.size() == 4 ? parseDigits(yearText, 4) : std::nullopt;
    if (!d || !m || !y) return std::nullopt;
    const year_month_day date{std::chrono::year{static_cast<int>(*y)},
                              std::chrono::month{static_cast<unsigned>(*m)},
                              std::chrono::day{static_cast<unsigned>(*d)}};
    if (!date.ok()) return std::nullopt;
    return date;
}

// The closing rule is 52 asterisks, a banner 20 on each side of the date; a
// hand-edited one may have a few more or less.
constexpr std::size_t kFewestStars = 10;

bool isClosingRule(std::string_view s) {
    return s.size() >= kFewestStars && s.find_first_not_of('*') == std::string_view::npos;
}

bool isBanner(std::string_view s) {
    const std::size_t first = s.find_first_not_of('*');
    const std::size_t last = s.find_last_not_of('*');
    return first != std::string_view::npos && first >= kFewestStars / 2 &&
           s.size() - 1 - last >= kFewestStars / 2;
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// The line without blanks, tabs and no-break spaces.
void compact(std::string_view line, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\v' || c == '\f') continue;
        if (c == '\xC2' && i + 1 < line.size() && line[i + 1] == '\xA0') {
            ++i;
            continue;
        }
        out += c;
    }
}

// What stands before an event text in its place: a time of day, perhaps
// mistyped. Anything with letters of its own is a line of some other kind.
bool looksLikeTimeField(std::string_view s) {
    if (s.size() > 16) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return isDigit(c) || c == ':' || c == '.' || c == ',' || c == ';' || c == '-' ||
               (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

class Reader {
  public:
    void line(std::string_view text) {
        compact(text, compact_);
        const std::string_view s = compact_;
        if (s.empty()) return;
        if (isClosingRule(s) || isBanner(s)) {
            stars(s);
            return;
        }
        for (const EventText& e : kEvents) {
            if (endsWith(s, e.text)) {
                const std::string_view timeField = s.substr(0, s.size() - e.text.size());
                if (looksLikeTimeField(timeField)) {
                    event(e.event, timeField);
                    return;
                }
            }
        }
        for (const DetailText& d : kDetails) {
            if (!startsWith(s, d.text)) continue;
            // Without a value the text is the whole line, but for the
            // minutes that may follow "вкл.".
            std::string_view rest = s.substr(d.text.size());
            const bool on = d.field == Field::autoIncreaseOn || d.field == Field::autoPauseOn;
            if (!d.hasValue && !on && !rest.empty()) continue;
            if (!d.unit.empty() && endsWith(rest, d.unit)) rest.remove_suffix(d.unit.size());
            detail(d.field, rest);
            return;
        }
    }

    std::vector<DiaryTraining> finish() {
        closeTraining();
        return std::move(trainings_);
    }

  private:
    enum class Section { none, startBlock, correction, end };

    // A banner opens the next training's date; a closing rule (nothing but
    // asterisks) ends the training. Either one ends a training left open.
    void stars(std::string_view s) {
        closeTraining();
        const std::size_t first = s.find_first_not_of('*');
        if (first == std::string_view::npos) {
            bannerDate_.reset();
            return;
        }
        const std::size_t last = s.find_last_not_of('*');
        bannerDate_ = parseDate(s.substr(first, last - first + 1));
    }

    DiaryTime stamp(std::string_view timeField) {
        DiaryTime t;
        t.timeOfDay = parseTimeOfDay(timeField);
        if (t.timeOfDay) {
            if (lastTime_ && *t.timeOfDay < *lastTime_) ++daysPassed_;
            lastTime_ = t.timeOfDay;
        }
        // Beyond a century the count is not a training's midnights any more.
        if (startDate_ && daysPassed_ <= kMostDaysPassed)
            t.date = year_month_day{sys_days{*startDate_} + days{daysPassed_}};
        return t;
    }

    void event(Event e, std::string_view timeField) {
        if (e == Event::start) {
            closeTraining();
            open_ = true;
            current_ = DiaryTraining{};
            startDate_ = bannerDate_;
            bannerDate_.reset();
            lastTime_.reset();
            daysPassed_ = 0;
            current_.start = stamp(timeField);
            section_ = Section::startBlock;
            return;
        }
        // After the end only its detail line and the closing rule belong to it.
        if (!open_ || current_.finished) return;
        switch (e) {
            case Event::pause:
            case Event::resume:
                current_.pauses.push_back({stamp(timeField), e == Event::resume});
                section_ = Section::none;
                break;
            case Event::end:
                current_.finished = true;
                current_.end = stamp(timeField);
                section_ = Section::end;
                break;
            default:
                current_.corrections.push_back({stamp(timeField), correctionKind(e), {}});
                section_ = Section::correction;
                break;
        }
    }

    static DiaryCorrectionKind correctionKind(Event e) {
        switch (e) {
            case Event::correctLength: return DiaryCorrectionKind::length;
            case Event::correctInhale: return DiaryCorrectionKind::inhale;
            case Event::correctPrepressure: return DiaryCorrectionKind::prepressure;
            case Event::correctOptions: return DiaryCorrectionKind::options;
            default: return DiaryCorrectionKind::pda;
        }
    }

    void detail(Field field, std::string_view value) {
        if (!open_) return;
        if (section_ == Section::end) {
            if (field == Field::actualTime) current_.actualSeconds = parseDuration(value);
            return;
        }
        DiaryParameters* p = nullptr;
        if (section_ == Section::startBlock) p = &current_.parameters;
        if (section_ == Section::correction) p = &current_.corrections.back().values;
        if (!p) return;
        switch (field) {
            case Field::none:
            case Field::actualTime: break;
            case Field::pda: p->pdaS = parseCount(value); break;
            case Field::inhale: p->inhaleMs = parseSecondsAsMs(value); break;
            case Field::prepressure: p->prepressureMs = parseSecondsAsMs(value); break;
            case Field::autoIncreaseOn:
                p->autoIncrease = true;
                p->autoIncreaseMin = everyMinutes(value);
                break;
            case Field::autoIncreaseOff:
                p->autoIncrease = false;
                p->autoIncreaseMin.reset();
                break;
            case Field::autoPauseOn:
                p->autoPause = true;
                p->autoPauseMinutes = everyMinutes(value);
                break;
            case Field::autoPauseOff:
                p->autoPause = false;
                p->autoPauseMinutes.reset();
                break;
            case Field::intervalOn: p->interval = true; break;
            case Field::intervalOff: p->interval = false; break;
            case Field::withTrainer: p->withTrainerMin = parseCount(value); break;
            case Field::withoutTrainer: p->withoutTrainerMin = parseCount(value); break;
            case Field::cycles: p->cycles = parseCount(value); break;
            case Field::length: p->lengthMin = parseCount(value); break;
        }
    }

    // ",через каждые 5 мин" after "вкл.".
    static std::optional<int> everyMinutes(std::string_view rest) {
        if (!startsWith(rest, kEveryMinutes)) return std::nullopt;
        rest.remove_prefix(kEveryMinutes.size());
        if (endsWith(rest, kMinutes)) rest.remove_suffix(kMinutes.size());
        return parseCount(rest);
    }

    void closeTraining() {
        section_ = Section::none;
        if (!open_) return;
        open_ = false;
        std::optional<int> highest = current_.parameters.pdaS;
        for (const DiaryCorrection& c : current_.corrections)
            if (c.values.pdaS && (!highest || *c.values.pdaS > *highest)) highest = c.values.pdaS;
        current_.highestPdaS = highest;
        trainings_.push_back(std::move(current_));
        current_ = DiaryTraining{};
    }

    std::vector<DiaryTraining> trainings_;
    DiaryTraining current_;
    bool open_ = false;
    Section section_ = Section::none;
    std::optional<year_month_day> bannerDate_;  // of the last banner not yet taken by a start
    std::optional<year_month_day> startDate_;   // of the open training
    std::optional<seconds> lastTime_;           // the latest time of day read in it
    int daysPassed_ = 0;                        // midnights passed since its start
    std::string compact_;
};

// Calls `f` with every line of `text`; LF, CR LF and a lone CR end a line.
template <class F>
void forEachLine(std::string_view text, F f) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = pos;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
        if (end == text.size()) {
            f(text.substr(pos));
            return;
        }
        f(text.substr(pos, end - pos));
        pos = end + 1;
        if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    }
}

}  // namespace

std::vector<DiaryTraining> ReadDiary(std::string_view cp1251Bytes) {
    const std::string text = fromCp1251(cp1251Bytes);
    Reader reader;
    forEachLine(text, [&](std::string_view line) { reader.line(line); });
    return reader.finish();
}

std::string DiaryText(std::string_view cp1251Bytes) {
    const std::string text = fromCp1251(cp1251Bytes);
    std::string out;
    out.reserve(text.size());
    forEachLine(text, [&](std::string_view line) {
        out += line;
        out += '\n';
    });
    // A last line without a line end keeps it that way.
    if (!text.empty() && text.back() != '\n' && text.back() != '\r') out.pop_back();
    return out;
}

}  // namespace vendaro

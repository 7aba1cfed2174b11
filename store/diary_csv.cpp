/*
 * Builds the CSV text of the diary in memory and writes it to disk as a separate step. DiaryCsv
 * writes the header row, then turns each training into a list of strings through the small
 * formatters, which give an empty string for a value the reader left unknown. AppendRow joins
 * those strings into a row and passes each through CsvField, so the formatters need not care about
 * quoting.
 */
#include "store/diary_csv.h"

#include <cstdio>

#include "store/settings_file.h"
#include "store/texts.h"

namespace vendaro {

namespace {

std::string Number(const std::optional<int>& v) { return v ? std::to_string(*v) : std::string(); }

// Milliseconds as seconds with at least one decimal: 2000 -> "2.0", 2250 -> "2.25".
std::string SecondsFromMs(const std::optional<int>& ms) {
    if (!ms) return {};
    std::string out = std::to_string(*ms / 1000) + '.';
    const int rest = *ms % 1000;
    if (rest == 0) return out + '0';
    // Three digits with leading zeros, so 2050 ms has rest 50, becomes "050", is trimmed to "05"
    // and gives "2.05". As rest is not 0 here, the trimming stops before the string is empty.
    std::string fraction{static_cast<char>('0' + rest / 100), static_cast<char>('0' + rest / 10 % 10),
                         static_cast<char>('0' + rest % 10)};
    while (fraction.back() == '0') fraction.pop_back();
    return out + fraction;
}

std::string Date(const DiaryTime& t) {
    if (!t.date) return {};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(t.date->year()),
                  static_cast<unsigned>(t.date->month()), static_cast<unsigned>(t.date->day()));
    return buf;
}

std::string Time(const DiaryTime& t) {
    if (!t.timeOfDay) return {};
    // Seconds since midnight: 3725 gives 01:02:05.
    const auto s = static_cast<int>(t.timeOfDay->count());
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    return buf;
}

// An option's period, "выкл." when it is off, empty when not known.
std::string Period(const std::optional<bool>& on, const std::optional<int>& minutes) {
    // An option that is on but whose minutes were unreadable also gives an empty field, the same
    // as an unknown option.
    if (!on) return {};
    return *on ? Number(minutes) : std::string(texts::kCsvOff);
}

std::string IntervalPlan(const DiaryParameters& p) {
    if (!p.interval) return {};
    if (!*p.interval) return texts::kCsvOff;
    // One unknown number becomes "?" so that the known ones are still shown.
    const auto n = [](const std::optional<int>& v) { return v ? std::to_string(*v) : std::string("?"); };
    char buf[256];
    // The format must take exactly three strings in this order; the temporaries behind c_str()
    // live until the call ends.
    std::snprintf(buf, sizeof buf, texts::kCsvIntervalPlan, n(p.withTrainerMin).c_str(),
                  n(p.withoutTrainerMin).c_str(), n(p.cycles).c_str());
    return buf;
}

void AppendRow(std::string& out, std::initializer_list<std::string> fields) {
    bool first = true;
    for (const std::string& f : fields) {
        // The comma depends on position, not content, so an empty field still holds its column.
        if (!first) out += ',';
        first = false;
        out += CsvField(f);
    }
    out += '\n';
}

}  // namespace

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (const char c : text) {
        // A quote is written twice: a"b becomes "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

std::string DiaryCsv(const std::vector<DiaryTraining>& trainings, const CsvColumn* extra) {
    std::string out;
    bool first = true;
    for (const char* column : texts::kCsvColumns) {
        if (!first) out += ',';
        first = false;
        out += CsvField(column);
    }
    if (extra) out += ',' + CsvField(extra->name);
    out += '\n';
    for (std::size_t row = 0; row < trainings.size(); ++row) {
        const DiaryTraining& t = trainings[row];
        const DiaryParameters& p = t.parameters;
        std::size_t pauses = 0;
        // Resume events share the list with pauses and are not counted.
        for (const DiaryPauseEvent& e : t.pauses) pauses += e.resume ? 0 : 1;
        // The order here must match texts::kCsvColumns, since nothing else ties a value to its
        // heading.
        AppendRow(out, {
                           Date(t.start),
                           Time(t.start),
                           t.finished ? Time(t.end) : std::string(),
                           Number(p.pdaS),
                           Number(t.highestPdaS),
                           SecondsFromMs(p.inhaleMs),
                           SecondsFromMs(p.prepressureMs),
                           Number(p.lengthMin),
                           t.actualSeconds ? std::to_string(*t.actualSeconds) : std::string(),
                           Period(p.autoIncrease, p.autoIncreaseMin),
                           Period(p.autoPause, p.autoPauseMinutes),
                           IntervalPlan(p),
                           std::to_string(pauses),
                           t.finished ? texts::kCsvYes : texts::kCsvNo,
                       });
        if (extra) {
            // AppendRow has already ended the row, so its LF is taken off and put back after the
            // extra cell.
            out.pop_back();
            out += ',' + CsvField(row < extra->cells.size() ? extra->cells[row] : std::string()) + '\n';
        }
    }
    return out;
}

bool SaveDiaryCsv(const std::string& path, std::string_view text) {
    AtomicFile file;
    return file.open(path) && file.commit(text);
}

}  // namespace vendaro

#include "app/qt/shown_text.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <string_view>

#include "app/plan_texts.h"
#include "app/texts.h"
#include "display/qt/translated_text.h"
#include "plan/texts.h"

namespace vendaro {

namespace {

// Marked texts that are formats: each takes numbers (%d) and texts (%s) in
// the order written, and a translation keeps that order. A text that is the
// person's own (a quote of their file, a file's path, a diary's lines) is
// shown as written, never looked up: "Вдох" quoted from a plan file is what
// the person wrote, not the program's word for the inhale.
using Pieces = unsigned;  // bit k set: the k-th "%s" is shown as written
constexpr Pieces kFirstAsWritten = 1u << 0;
constexpr Pieces kSecondAsWritten = 1u << 1;
struct MarkedFormat {
    const char* text;
    Pieces asWritten = 0;
};
constexpr MarkedFormat kMarkedFormats[] = {
    {texts::kSpokenSeconds},
    {texts::kSpokenTenths},
    {texts::kSpokenMinutes},
    {texts::kSpokenLeft},
    {texts::kSpokenStartsIn},
    {texts::kSpokenBreathAct},
    {texts::kDiaryNotWritten, kFirstAsWritten},
    {texts::kDiaryWrittenAgain, kFirstAsWritten},
    {texts::kDiaryLinesUnwritten, kFirstAsWritten},
    {texts::kDiaryLinesSavedApart, kFirstAsWritten | kSecondAsWritten},
    {texts::kDiaryLinesLost, kFirstAsWritten | kSecondAsWritten},
    {texts::kPdaChartSummary},
    {texts::kDaysChartSummary},
    {texts::kWeeksChartSummary},
    {texts::kDiaryTotals},
    {texts::kPlanNotSaved, kFirstAsWritten},
    {texts::kPlanSavedIn, kFirstAsWritten},
    {texts::kPlanNotYetSaved, kFirstAsWritten},
    {texts::kTodayTraining},
    {texts::kTodayDone},
    {texts::kTodayRest},
    {texts::kPlanLine},
    {texts::kReminder},
    {texts::kReminderNumber},
    {texts::kPlanGoalReached},
    {texts::kPlanGoalDate},
    {texts::kPlanGoalNoPace},
    {texts::kDamagedKept, kFirstAsWritten},
    {texts::kNotReadKept, kFirstAsWritten},
    {texts::kPlanChartSummary},
    {texts::kPlanDaysTrained},
};
// Marked texts the core joins, the first before the second; "%s" stands for
// any text. Tried before the formats alone, which would take a joined text
// for a longer piece of their own.
struct JoinedFormat {
    const char* first;
    const char* second;
};
constexpr const char* kAnyText = "%s";
constexpr JoinedFormat kJoinedFormats[] = {
    {texts::kPlanSavedIn, texts::kDamagedKept},
    {texts::kPlanSavedIn, texts::kNotReadKept},
    {texts::kPdaChartSummary, texts::kPlanChartSummary},
    {texts::kPlanDaysTrained, kAnyText},
    {kAnyText, texts::kGoalReachedSuffix},
    {kAnyText, texts::kArrowsSuffix},
};
// A text the core joins to a name's end, and a name and its state ("Текущий
// участок ДА: Вдох"), which is the same in every language; the state is
// shown as a state ("Стоп": Stopped).
constexpr const char* kNameAndState = "%s: %s";
// Texts inside texts: a file's name is no format, the reason after it is.
constexpr int kDeepestPiece = 3;

struct Pattern {
    QRegularExpression source;
    QString shown;
    Pieces asWritten;
    const char* lastPiecePlace;
};

QString AsWritten(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The format as a pattern that takes a whole text apart at its numbers and texts.
QRegularExpression PatternOf(const QString& format) {
    QString pattern = QStringLiteral("^");
    qsizetype from = 0;
    for (qsizetype i = 0; i + 1 < format.size(); ++i) {
        if (format[i] != QLatin1Char('%')) continue;
        const QChar kind = format[i + 1];
        if (kind != QLatin1Char('d') && kind != QLatin1Char('s')) continue;
        pattern += QRegularExpression::escape(format.mid(from, i - from));
        pattern += kind == QLatin1Char('d') ? QStringLiteral("(-?\\d+)") : QStringLiteral("(.*?)");
        from = i + 2;
        ++i;
    }
    pattern += QRegularExpression::escape(format.mid(from)) + QStringLiteral("$");
    return QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption);
}

QString ShownAt(const QString& text, int depth, const char* place);

// The translated format filled with the pieces taken out of the text.
QString Fill(const Pattern& pattern, const QRegularExpressionMatch& match, int depth) {
    const QString& format = pattern.shown;
    QString out;
    int piece = 1;
    int text = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar kind = i + 1 < format.size() ? format[i + 1] : QChar();
        if (format[i] == QLatin1Char('%') && (kind == QLatin1Char('d') || kind == QLatin1Char('s'))) {
            const bool last = piece == match.regularExpression().captureCount();
            const QString taken = match.captured(piece++);
            if (kind == QLatin1Char('s'))
                out += pattern.asWritten & (1u << text++)
                           ? taken
                           : ShownAt(taken, depth + 1, last ? pattern.lastPiecePlace : nullptr);
            else
                out += taken;
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

const std::vector<Pattern>& Patterns() {
    // Made again after each change of language.
    static std::vector<Pattern> patterns;
    static std::uint64_t madeFor = ~std::uint64_t{0};
    if (madeFor != LanguageGeneration()) {
        madeFor = LanguageGeneration();
        patterns.clear();
        for (const TextFormat& f : CoreTextFormats())
            patterns.push_back({PatternOf(AsWritten(f.source)), f.shown, f.asWritten, f.lastPiecePlace});
    }
    return patterns;
}

QString ShownAt(const QString& text, int depth, const char* place) {
    const std::string source = text.toStdString();
    const QString translated = TranslatedText(source, place);
    if (translated != text || depth > kDeepestPiece || text.isEmpty()) return translated;
    for (const Pattern& p : Patterns())
        if (const QRegularExpressionMatch m = p.source.match(text); m.hasMatch()) return Fill(p, m, depth);
    return text;
}

// The pieces of a marked format shown as written, and how many texts it takes.
Pieces AsWrittenIn(const char* format) {
    for (const MarkedFormat& f : kMarkedFormats)
        if (std::string_view(f.text) == format) return f.asWritten;
    return 0;
}
int TextsIn(std::string_view format) {
    int n = 0;
    for (std::size_t at = format.find("%s"); at != std::string_view::npos; at = format.find("%s", at + 2))
        ++n;
    return n;
}

}  // namespace

std::vector<TextFormat> CoreTextFormats() {
    std::vector<TextFormat> formats;
    for (const JoinedFormat& j : kJoinedFormats)
        formats.push_back({std::string(j.first) + j.second,
                           TranslatedText(j.first) + TranslatedText(j.second),
                           AsWrittenIn(j.first) | AsWrittenIn(j.second) << TextsIn(j.first)});
    for (const MarkedFormat& f : kMarkedFormats)
        formats.push_back({f.text, TranslatedText(f.text), f.asWritten});
    formats.push_back({kNameAndState, AsWritten(kNameAndState), 0, kStatePlace});
    return formats;
}

QString Worded(const Message& m) {
    const std::string context(m.context);
    const std::string source(m.source);
    const std::string disambiguation(m.disambiguation);
    QString out = TranslatingTexts()
                      ? QCoreApplication::translate(context.c_str(), source.c_str(),
                                                    disambiguation.empty() ? nullptr : disambiguation.c_str())
                      : AsWritten(source);
    // In one pass, as RussianText does: a "%2" in a path put in is the path's.
    QString worded;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const bool place = out[i] == QLatin1Char('%') && i + 1 < out.size() &&
                           out[i + 1] >= QLatin1Char('1') && out[i + 1] <= QLatin1Char('9');
        const std::size_t n = place ? static_cast<std::size_t>(out[i + 1].unicode() - '1') : m.args.size();
        if (n >= m.args.size()) {
            worded += out[i];
            continue;
        }
        const MessageArg& a = m.args[n];
        worded += a.kind == MessageArg::Kind::number    ? QString::number(a.number)
                  : a.kind == MessageArg::Kind::message ? Worded(a.message.front())
                                                        : AsWritten(a.text);
        ++i;
    }
    return worded;
}

QString Shown(const std::string& text, const char* place) {
    if (!TranslatingTexts()) return AsWritten(text);
    return ShownAt(AsWritten(text), 0, place);
}

}  // namespace vendaro

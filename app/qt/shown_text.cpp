#include "app/qt/shown_text.h"

#include <QRegularExpression>

#include "app/plan_texts.h"
#include "app/texts.h"
#include "display/qt/translated_text.h"
#include "plan/texts.h"

namespace vendaro {

namespace {

// Marked texts that are formats: each takes numbers (%d) and texts (%s) in
// the order written, and a translation keeps that order.
constexpr const char* kMarkedFormats[] = {
    texts::kSpokenSeconds,
    texts::kSpokenTenths,
    texts::kSpokenMinutes,
    texts::kSpokenLeft,
    texts::kSpokenStartsIn,
    texts::kSpokenBreathAct,
    texts::kDiaryNotWritten,
    texts::kDiaryWrittenAgain,
    texts::kDiaryLinesUnwritten,
    texts::kDiaryLinesSavedApart,
    texts::kDiaryLinesLost,
    texts::kPdaChartSummary,
    texts::kDaysChartSummary,
    texts::kWeeksChartSummary,
    texts::kDiaryTotals,
    texts::kPlanNotSaved,
    texts::kPlanSavedIn,
    texts::kPlanNotYetSaved,
    texts::kTodayTraining,
    texts::kTodayDone,
    texts::kTodayRest,
    texts::kPlanLine,
    texts::kPlanRefused,
    texts::kPlanBadLine,
    texts::kPlanUnknownKey,
    texts::kPlanRepeatedKey,
    texts::kPlanBadValue,
    texts::kPlanMissingKey,
    texts::kReminder,
    texts::kReminderNumber,
    texts::kPlanGoalReached,
    texts::kPlanGoalDate,
    texts::kPlanGoalNoPace,
    texts::kDamagedKept,
    texts::kPlanChartSummary,
    texts::kPlanDaysTrained,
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
    {texts::kPlanSavedIn, texts::kDamagedKept}, {texts::kPdaChartSummary, texts::kPlanChartSummary},
    {texts::kPlanDaysTrained, kAnyText},        {kAnyText, texts::kGoalReachedSuffix},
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
QString Fill(const Pattern& p, const QRegularExpressionMatch& match, int depth) {
    const QString& format = p.shown;
    QString out;
    int piece = 1;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar kind = i + 1 < format.size() ? format[i + 1] : QChar();
        if (format[i] == QLatin1Char('%') && (kind == QLatin1Char('d') || kind == QLatin1Char('s'))) {
            const bool last = piece == match.regularExpression().captureCount();
            const QString taken = match.captured(piece++);
            out += kind == QLatin1Char('s') ? ShownAt(taken, depth + 1, last ? p.lastPiecePlace : nullptr)
                                            : taken;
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
            patterns.push_back({PatternOf(AsWritten(f.source)), f.shown, f.lastPiecePlace});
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

}  // namespace

std::vector<TextFormat> CoreTextFormats() {
    std::vector<TextFormat> formats;
    for (const JoinedFormat& j : kJoinedFormats)
        formats.push_back(
            {std::string(j.first) + j.second, TranslatedText(j.first) + TranslatedText(j.second)});
    for (const char* f : kMarkedFormats) formats.push_back({f, TranslatedText(f)});
    formats.push_back({kNameAndState, AsWritten(kNameAndState), kStatePlace});
    return formats;
}

QString Shown(const std::string& text, const char* place) {
    if (!TranslatingTexts()) return AsWritten(text);
    return ShownAt(AsWritten(text), 0, place);
}

}  // namespace vendaro

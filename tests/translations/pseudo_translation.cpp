// Writes a pseudo-translation of a translation file: every text of the
// program as its translation has it (or as written, where it has none),
// its letters accented, in brackets and about 40 % longer, each line of it
// padded; placeholders (%d, %s, %n, %1, %L1) and line breaks kept. Shown in
// the windows, a text outside brackets is one that escaped translation, and
// a padded text that is cut shows a place too small for a longer language.
//
//   pseudo_translation IN.ts OUT.ts

#include <QFile>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cstdio>

namespace {

QChar Accented(QChar c) {
    static const QString plain = QStringLiteral("acdeghijklnorstuyzACDEGHIJKLNORSTUYZ");
    static const QString accented = QStringLiteral("åçďéĝĥîĵķļñöŕšţüýžÅÇĎÉĜĤÎĴĶĻÑÖŔŠŢÜÝŽ");
    const qsizetype at = plain.indexOf(c);
    return at < 0 ? c : accented[at];
}

// The length of the placeholder at `at` of `text`, 0 where there is none.
qsizetype PlaceholderAt(const QString& text, qsizetype at) {
    if (text[at] != QLatin1Char('%') || at + 1 >= text.size()) return 0;
    qsizetype end = at + 1;
    if (text[end] == QLatin1Char('d') || text[end] == QLatin1Char('s') || text[end] == QLatin1Char('n'))
        return 2;
    if (text[end] == QLatin1Char('L')) ++end;
    const qsizetype digits = end;
    while (end < text.size() && text[end].isDigit()) ++end;
    return end > digits ? end - at : 0;
}

// Each line padded by two fifths of its letters, rounded up.
QString Pseudo(const QString& text) {
    QString out = QStringLiteral("[");
    qsizetype letters = 0;
    const auto pad = [&] {
        out += QString((letters * 2 + 4) / 5, QLatin1Char('~'));
        letters = 0;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (const qsizetype n = PlaceholderAt(text, i)) {
            out += text.mid(i, n);
            i += n - 1;
        } else if (text[i] == QLatin1Char('\n')) {
            pad();
            out += text[i];
        } else {
            out += Accented(text[i]);
            ++letters;
        }
    }
    pad();
    return out + QLatin1Char(']');
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s IN.ts OUT.ts\n", argv[0]);
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "%s: cannot read %s or write %s\n", argv[0], argv[1], argv[2]);
        return 1;
    }
    QXmlStreamReader xml(&in);
    QXmlStreamWriter pseudo(&out);
    pseudo.setAutoFormatting(true);
    pseudo.writeStartDocument();
    pseudo.writeDTD(QStringLiteral("<!DOCTYPE TS>"));
    // A message's source, kept until its translation is read.
    QString source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("TS") || name == QLatin1String("context") ||
                name == QLatin1String("message"))
                pseudo.writeEndElement();
            continue;
        }
        if (!xml.isStartElement()) continue;
        const auto name = xml.name();
        if (name == QLatin1String("TS") || name == QLatin1String("context")) {
            pseudo.writeStartElement(name.toString());
            pseudo.writeAttributes(xml.attributes());
        } else if (name == QLatin1String("message")) {
            pseudo.writeStartElement(QStringLiteral("message"));
            pseudo.writeAttributes(xml.attributes());
        } else if (name == QLatin1String("name") || name == QLatin1String("comment") ||
                   name == QLatin1String("extracomment")) {
            pseudo.writeTextElement(name.toString(), xml.readElementText());
        } else if (name == QLatin1String("source")) {
            source = xml.readElementText();
            pseudo.writeTextElement(QStringLiteral("source"), source);
        } else if (name == QLatin1String("translation")) {
            // Plural forms each padded; a text with none, from its translation.
            pseudo.writeStartElement(QStringLiteral("translation"));
            bool forms = false;
            QString text;
            while (xml.readNext() != QXmlStreamReader::EndElement ||
                   xml.name() != QLatin1String("translation")) {
                if (xml.hasError()) break;
                if (xml.isCharacters()) text += xml.text();
                if (xml.isStartElement() && xml.name() == QLatin1String("numerusform")) {
                    forms = true;
                    const QString form = xml.readElementText();
                    pseudo.writeTextElement(QStringLiteral("numerusform"),
                                            Pseudo(form.isEmpty() ? source : form));
                }
            }
            if (!forms) pseudo.writeCharacters(Pseudo(text.trimmed().isEmpty() ? source : text));
            pseudo.writeEndElement();
        }
    }
    pseudo.writeEndDocument();
    if (xml.hasError()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(xml.errorString()));
        return 1;
    }
    return 0;
}

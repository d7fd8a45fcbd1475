#include "core/Betragseingabe.h"

#include <QRegularExpression>

namespace {

// The text with the thousands points of a number at its start taken out:
// groups of three digits after one to three, followed by a "," or two
// groups or more ("1.000,5", "-1.000.000"). A single group with nothing
// after it stays, for a lone point is a decimal point.
QString ohneTausenderpunkte(const QString& text)
{
    static const QRegularExpression tausender(
        QStringLiteral("^[+-]?\\d{1,3}(?:(?:\\.\\d{3})+(?=,)|(?:\\.\\d{3}){2,}(?![\\d.]))"));
    const QRegularExpressionMatch treffer = tausender.match(text);
    if (!treffer.hasMatch())
        return text;
    return treffer.captured().remove(QLatin1Char('.')) + text.mid(treffer.capturedEnd());
}

QString ohneLeerzeichen(QString text)
{
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

} // namespace

namespace Betragseingabe {

bool zahlgueltig(const QString& text)
{
    static const QRegularExpression zahl(QStringLiteral(
        "^\\s*(€\\s*)?[+-]?\\s*(\\d{1,3}(\\.\\d{3})+(,\\d*)?|\\d+([.,]\\d*)?|[.,]\\d+)\\s*(€)?\\s*$"));
    return zahl.match(text).hasMatch();
}

std::optional<Betrag> betragvon(const QString& text)
{
    if (text.trimmed().isEmpty())
        return Betrag();
    if (!zahlgueltig(text))
        return std::nullopt;
    return gelesen(ohneLeerzeichen(QString(text).remove(QChar(0x20AC))));
}

std::optional<Betrag> gelesen(const QString& text)
{
    return Betrag::lesen(ohneTausenderpunkte(text.trimmed()));
}

Betrag betragamanfang(const QString& text)
{
    QString t = ohneTausenderpunkte(ohneLeerzeichen(text));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // Only the first decimal mark counts; what follows a second ends the number.
    qsizetype ende = 0;
    bool punkt = false;
    for (; ende < t.size(); ++ende) {
        const QChar c = t[ende];
        if (c == QLatin1Char('.') && !punkt)
            punkt = true;
        else if (!(c.isDigit() || (ende == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+')))))
            break;
    }
    return Betrag::lesen(t.left(ende)).value_or(Betrag());
}

} // namespace Betragseingabe

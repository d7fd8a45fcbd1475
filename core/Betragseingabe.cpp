#include "core/Betragseingabe.h"

#include <QRegularExpression>

namespace {

// The text with the thousands points of a number at its start taken out:
// groups of three digits after one to three, followed by a "," or two
// groups or more ("1.000,5", "-1.000.000"). A single group with nothing
// after it stays, for a lone point is a decimal point there.
QString ohneTausenderpunkte(const QString& text)
{
    static const QRegularExpression tausender(
        QStringLiteral("^[+-]?\\d{1,3}(?:(?:\\.\\d{3})+(?=,)|(?:\\.\\d{3}){2,}(?![\\d.]))"));
    const QRegularExpressionMatch treffer = tausender.match(text);
    if (!treffer.hasMatch())
        return text;
    return treffer.captured().remove(QLatin1Char('.')) + text.mid(treffer.capturedEnd());
}

} // namespace

namespace Betragseingabe {

std::optional<Betrag> betragvon(const QString& text)
{
    if (text.trimmed().isEmpty())
        return Betrag();
    // Captures: 1 sign; 2 thousands groups and 3 their decimals after a
    // comma; or 4 whole digits and 5 a decimal point's one or two digits;
    // or 6 a number with a decimal comma or none. A first group never
    // starts with 0: "0.500" is no thousand.
    static const QRegularExpression betrag(QStringLiteral(
        "^\\s*(?:€\\s*)?([+-]?)\\s*"
        "(?:([1-9]\\d{0,2}(?:\\.\\d{3})+)(,\\d*)?|(\\d*)\\.(\\d{1,2})|(\\d+,?\\d*|,\\d+))"
        "\\s*(?:€\\s*)?$"));
    const QRegularExpressionMatch teile = betrag.match(text);
    if (!teile.hasMatch())
        return std::nullopt;
    QString zahl = teile.captured(1);
    if (teile.hasCaptured(2))
        zahl += teile.captured(2).remove(QLatin1Char('.')) + teile.captured(3);
    else if (teile.hasCaptured(5))
        zahl += teile.captured(4) + QLatin1Char(',') + teile.captured(5);
    else
        zahl += teile.captured(6);
    return Betrag::lesen(zahl);
}

bool betraggueltig(const QString& text)
{
    return betragvon(text).has_value();
}

Betrag centbetrag(const QString& text)
{
    return betragvon(text).value_or(Betrag()).gerundet(2);
}

QString keinbetrag(const QString& feld)
{
    return QStringLiteral("...") + feld + QStringLiteral(" kein gültiger Betrag ist.");
}

QString feldtext(const QString& text)
{
    const std::optional<Betrag> betrag = betragvon(text);
    return betrag ? betrag->text(2) : text;
}

bool zahlgueltig(const QString& text)
{
    static const QRegularExpression zahl(QStringLiteral(
        "^\\s*(€\\s*)?[+-]?\\s*(\\d{1,3}(\\.\\d{3})+(,\\d*)?|\\d+([.,]\\d*)?|[.,]\\d+)\\s*(€)?\\s*$"));
    return zahl.match(text).hasMatch();
}

std::optional<Betrag> gelesen(const QString& text)
{
    return Betrag::lesen(ohneTausenderpunkte(text.trimmed()));
}

} // namespace Betragseingabe

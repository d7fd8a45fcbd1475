/*
 * Checks and derives the values of a participant row without keeping any state: each function
 * works on its arguments alone. The date tests all run through one parser, so the entry check, the
 * field message and the age agree on what counts as a date. Class limits are read out of the class
 * rows through biathlonklassen, and numbers held as text through zahllesen.
 */
#include "biathlon/Biathletendaten.h"

#include "biathlon/Biathlonklassen.h"
#include "biathlon/Rennzeiten.h"
#include "core/Textprozeduren.h"

#include <QDate>

#include <cmath>

namespace biathletendaten {

QString naechsteStartnummer(const QStringList& startnummern)
{
    // Starting at 0 makes an empty list yield 1. Gaps are not filled: "3" and "7" give 8.
    long groesste = 0;
    for (const QString& nummer : startnummern)
        groesste = qMax(groesste, std::lround(zahllesen(nummer)));
    return QString::number(groesste + 1);
}

namespace {

QDate kalenderdatum(const QString& text)
{
    return QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
}

bool keinDatum(const QString& text)
{
    // An empty text passes, so both dates stay optional; only a filled field can be faulty.
    return !text.isEmpty() && !kalenderdatum(text).isValid();
}

} // namespace

QStringList eingabefehler(const Pruefung& p)
{
    // No check returns early, so the user sees all faults at once.
    QStringList fehler;
    if (p.andereStartnummern.contains(p.startnummer))
        fehler << QStringLiteral("...die Startnummer bereits existiert.");
    if (p.nachname.trimmed().isEmpty() || p.vorname.trimmed().isEmpty() || p.verein.trimmed().isEmpty()
        || !p.klasseGewaehlt)
        fehler << QStringLiteral(
            "...der Nach- und Vorname, Verein/Mannschaft, Wettbewert/Klasse eingegeben werden muß.");
    if (keinDatum(p.geburtsdatum) || keinDatum(p.startdatum))
        fehler << QStringLiteral("...das Geburtsdatum und das Startdatum gültige Daten (TT.MM.JJJJ) sein müssen.");
    // Tested only when both times are present; equal times pass.
    if (!p.startzeit.isEmpty() && !p.zielzeit.isEmpty() && p.startzeit > p.zielzeit)
        fehler << QStringLiteral("...die 'Startzeit' kleiner sein muß als die 'Zielzeit'.");
    if (p.laufzeit.size() > laufzeitfeldbreite || p.gesamtzeit.size() > laufzeitfeldbreite)
        fehler << QStringLiteral("...die Laufzeit und die Gesamtzeit unter 1000 Minuten liegen müssen.");
    return fehler;
}

QString datumsfehler(const QString& feld, const QString& datum)
{
    if (!keinDatum(datum))
        return QString();
    return QStringLiteral("Das ") + feld + u' ' + datum
           + QStringLiteral(" ist kein gültiges Datum. Bitte geben Sie das Datum als TT.MM.JJJJ ein.");
}

QString alterBerechnen(const QString& geburtsdatum, const QString& startdatum, const QString& bezugsdatum)
{
    if (geburtsdatum.isEmpty())
        return QString();
    const QDate geboren = kalenderdatum(geburtsdatum);
    // The reference date steps in only for an empty start date; an invalid one gives no age.
    const QDate start = kalenderdatum(startdatum.isEmpty() ? bezugsdatum : startdatum);
    if (!geboren.isValid() || !start.isValid())
        return QString();
    // Only the years count: born 31.12.2000 and starting 01.01.2020 gives 20.
    return QString::number(start.year() - geboren.year());
}

bool alterAusserhalb(const QString& alter, const QStringList& klassenzeilen, const QString& schluessel)
{
    long von = 0;
    long bis = 0;
    for (const QString& zeile : klassenzeilen)
        if (biathlonklassen::schluesselVon(zeile) == schluessel) {
            von = std::lround(zahllesen(biathlonklassen::zelle(zeile, biathlonklassen::spalteAltervon)));
            bis = std::lround(zahllesen(biathlonklassen::zelle(zeile, biathlonklassen::spalteAlterbis)));
        }
    const float wert = zahllesen(alter);
    // Both limits belong to the range.
    return wert < float(von) || wert > float(bis);
}

QString markenzelle(const std::array<bool, 5>& marken)
{
    QString zelle;
    for (const bool an : marken)
        zelle += an ? u'X' : u'-';
    return zelle;
}

std::array<bool, 5> markenLesen(const QString& zelle)
{
    std::array<bool, 5> marken{};
    // Any character but a dash or white space counts as marked: "X-X" marks the first and third
    // field. Characters past the fifth are ignored.
    for (int i = 0; i < 5 && i < zelle.size(); ++i)
        marken[std::size_t(i)] = zelle[i] != u'-' && !zelle[i].isSpace();
    return marken;
}

} // namespace biathletendaten

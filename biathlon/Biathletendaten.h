#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The rules behind the entry window: the next start number, the checks
// before a participant row is written, the age, and the shooting and
// penalty-loop marks of a row.
namespace biathletendaten {

// 1 plus the largest start number of the rows (each read as a number and
// rounded; no rows or no numbers: 1).
QString naechsteStartnummer(const QStringList& startnummern);

struct Pruefung
{
    QString startnummer;
    QStringList andereStartnummern; // of every row but the one being changed
    QString nachname;
    QString vorname;
    QString verein;
    bool klasseGewaehlt = false;
    QString geburtsdatum;
    QString startdatum;
    QString startzeit;
    QString zielzeit;
    QString laufzeit;   // as the times now compute them
    QString gesamtzeit;
};
inline const QString fehlerueberschrift = QStringLiteral("Die Daten können nicht übernommen werden, weil...");
// The fault lines in the window's order (start number, required fields,
// dates, times); empty when the row may be written. A date that is no
// calendar date would leave an age of an earlier date standing, and a run
// time of 1000 minutes or more does not fit its nine characters ("mmm:ss:hu").
QStringList eingabefehler(const Pruefung& pruefung);

// Why a date field's text is refused where it was typed: the completed
// text is no calendar date ("31.02.2000"). Empty for an empty text and for
// a calendar date. `feld` is the field's caption ("Geburtsdatum").
QString datumsfehler(const QString& feld, const QString& datum);

// The year of the start date (or of the reference date when there is
// none) less the year of birth; the empty text when either date is no
// calendar date or no birth date is given.
QString alterBerechnen(const QString& geburtsdatum, const QString& startdatum, const QString& bezugsdatum);

// Whether an age lies outside the range of the class rows with that key
// (the last such row counts; none: the range 0 to 0).
bool alterAusserhalb(const QString& alter, const QStringList& klassenzeilen, const QString& schluessel);
inline const QString altershinweis = QStringLiteral(
    "Bitte beachten Sie, daß das Alter des Biathleten nicht im Bereich des in der Klasse definierten Alters liegt!");

// The marks of one group of five fields: "X" for a marked field, "-" for
// an empty one, and back (a missing character is an empty field).
QString markenzelle(const std::array<bool, 5>& marken);
std::array<bool, 5> markenLesen(const QString& zelle);

} // namespace biathletendaten

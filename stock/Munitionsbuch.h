#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class Berichtsdatei;

// The ammunition sales book: one sale per row (date, buyer, kind, count,
// price of the whole sale, remark), the year-end closing into an archive
// "*.MUN" and the two reports "Buchungsliste" and "Verkaufsstatistik".
namespace Munitionsbuch {

QString dateiname(); // "F_Munitionsverkauf_ZEB7.ZEB"
inline constexpr int zellen = 6;

struct Eingabe
{
    QString datum, kaeufer, art, anzahl, preis, bemerkung;
};
// The faults of a sale; a price that is no amount ("1.0000,00") is one.
QStringList fehler(const Eingabe& e);
// The stored row: the price as a money field reads it, exactly with two
// decimals ("1.234,50" and "1.234,5" give "1234,50", an empty price "0,00").
QStringList zeile(const Eingabe& e);

// The message that refuses an archive name, or the empty text; an empty
// name is refused without a message (`leer`).
QString archivnamefehler(const QString& name, bool& leer);

// The year-end closing as one step: a note beside the book names the
// archive and the book's content before the archive is written, and goes
// once the book is emptied. Writes the archive whole under its name, then
// the emptied book at once. False after a message when a file could not
// be written: the archive is then taken back and the book keeps every row.
bool jahresabschluss(const QString& archivpfad, const QString& buchpfad, const QVector<QStringList>& zeilen);

// What the next start found of a closing that was cut off (the program
// killed, the disk failing): with its archive whole, the book still as it
// was is emptied (completed); without it, nothing changes (undone). So a
// sale stands in the book or in an archive, never in both.
struct Abschlussnachlauf
{
    QString meldung;   // what to tell the user; empty when no closing was pending
    bool ok = true;    // false: the book could not be emptied, the note stays
};
// Looks at the note in `ordner` (with its trailing "/") and completes or
// undoes its closing. Runs before the book is read.
Abschlussnachlauf abschlussvollenden(const QString& ordner);

// The reports after the page head. `quelle` is the source's name.
void buchungslisteschreiben(Berichtsdatei& d, QVector<QStringList> zeilen, const QString& quelle);
void statistikschreiben(Berichtsdatei& d, QVector<QStringList> zeilen, const QString& quelle);

} // namespace Munitionsbuch

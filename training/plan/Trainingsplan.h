#pragma once

#include <QString>
#include <QStringList>

// The rules of a training plan: periods of a first and a last date with the
// number of compulsory units (PTE) a member is to attend in them. A period
// is one text of three cells joined by TAB, as the plan list and the plan
// file "*.TPL" hold it; the window only shows and edits these texts.
namespace Trainingsplan {

// One period's row text from its three cells as typed.
QString zeile(const QString& von, const QString& bis, const QString& pflicht);

// What keeps a typed period out of the plan: one line per fault, each
// beginning with "...", in the order of the refusal message.
QStringList zeitraumfehler(const QString& von, const QString& bis, const QString& pflicht);
// What keeps the generator from building a plan from "Datum von" and PTE.
QStringList generatorfehler(const QString& von, const QString& pflicht);

// Consecutive seven-day periods from `von` as long as a week ends in the
// year of `von`; nothing when the first week already leaves it.
QStringList wochenplan(const QString& von, const QString& pflicht);
// The twelve calendar months of the year of `von`.
QStringList monatsplan(const QString& von, const QString& pflicht);

// The plan's PTE total: each row's third cell read as a number (no number
// counts 0), added up as a whole number rounded after every addition.
qint32 pflichtsumme(const QStringList& zeilen);

// The plan file: one row a line, no header. A line end at the very end
// starts no row; an empty line inside is an empty row. Written as UTF-8
// behind the byte-order mark (only this program reads it, so every letter
// typed stays); an older file without the mark reads as Windows-1252.
bool lesen(const QString& pfad, QStringList& zeilen);
bool schreiben(const QString& pfad, const QStringList& zeilen, QString* fehler = nullptr);

} // namespace Trainingsplan

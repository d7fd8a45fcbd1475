#pragma once

#include "platform/Betrag.h"

#include <QString>
#include <QStringList>
#include <QVector>

class Berichtsdatei;

// The club's asset register: purchase date, article, purchase value and
// yearly loss of value in percent; the residual value at the reference
// date follows from the days since the purchase, exactly.
namespace Vereinsvermoegen {

QString dateiname(); // "Vereinsvermögen_ZEB7.ZEB"
inline constexpr int zellen = 5;

// The typed value is read as every money field reads it (Betragseingabe);
// the file's cells keep their own reading.
QStringList fehler(const QString& datum, const QString& artikel, const QString& wert);
QStringList zeile(const QString& datum, const QString& artikel, const QString& wert, const QString& prozent);

// The residual of a value after `tage` days at `prozent` a year, rounded
// once to cents (never below 0; above the value for a purchase after the
// reference date).
Betrag restwert(Betrag wert, Betrag prozent, qint64 tage);

struct Summen
{
    Betrag anschaffung;
    Betrag rest;
    Betrag verlustProzent = Betrag::ausCent(10000); // 100 without values
};
// Fills cell 5 of every row with its residual at `stichtag` and gives the
// totals: the sums and the loss of value from the exact residuals, each
// rounded once to two decimals.
Summen berechnen(QVector<QStringList>& zeilen, const QString& stichtag);

// The report after the page head.
void berichtschreiben(Berichtsdatei& d, const QVector<QStringList>& zeilen, const Summen& s);

} // namespace Vereinsvermoegen

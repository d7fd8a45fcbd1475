#pragma once

#include "platform/Betrag.h"

#include <QString>
#include <QStringList>
#include <QVector>

class Berichtsdatei;

// Straight-line depreciation of the club's purchases: the derivation of
// percentage, years, yearly amount and end year from the one the user
// typed, the object check, the object list and the yearly table.
namespace Abschreibung {

QString dateiname(); // "Abschreibungen_ZEB7.ZEB"
inline constexpr int zellen = 7;

// The fields tz(0) to tz(4): price, percentage, years, yearly amount, end year.
struct Werte
{
    QString preis, prozent, jahre, jahresbetrag, ende;
};

// Derives after the user left tz(`feld`) (1 percentage, 2 years, 3 yearly
// amount); a percentage or yearly amount is rounded once to two decimals.
// A value that gives no whole year (a percentage above 100, a yearly amount
// above the price) or more years than the field holds (999) derives nothing,
// leaves a message in `meldung` and puts the other values back to their
// start, which `fehler` refuses to store; so does a price or yearly amount
// that is no amount ("1.0000,00"). A percentage or years of 0 (or none)
// derive nothing either and put the values derived from them back without
// a message, so nothing derived from an earlier value stays beside it; a
// yearly amount of 0 clears only the percentage, which alone follows from
// it, and keeps the years and the end year. Without a price the yearly
// amount derives nothing and changes nothing. Without a valid purchase
// date the end year stays as it is. Price and yearly amount are read as
// every money field reads them (Betragseingabe).
void ableiten(int feld, const QString& kaufdatum, Werte& w, QString& meldung);
// The end year after the purchase date was left; unchanged for an invalid date.
void endjahrsetzen(const QString& kaufdatum, Werte& w);

// The faults that keep an object from the list: besides name, date and
// price, a yearly amount that is no amount, years from 1 to 999 and an end
// year not before the purchase year.
QStringList fehler(const QString& objekt, const QString& kaufdatum, const Werte& w);
// The row's cells, the fields' texts as typed; a price or yearly amount
// that the file's reading would take for another amount ("1.000") stands
// as read, with two decimals ("1000,00").
QStringList zeile(const QString& objekt, const QString& kaufdatum, const Werte& w);

QStringList tabellenfehler(const QString& von, const QString& bis);
// The reports after the page head.
void objektlisteschreiben(Berichtsdatei& d, const QVector<QStringList>& zeilen);
void tabelleschreiben(Berichtsdatei& d, const QVector<QStringList>& zeilen, const QString& von, const QString& bis);

} // namespace Abschreibung

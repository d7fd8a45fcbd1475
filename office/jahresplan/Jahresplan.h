#pragma once

#include "platform/Betrag.h"

#include <QString>
#include <QStringList>
#include <QVector>

class Berichtsdatei;

// The annual plan: dated items with a planned expense and income, kept in
// a plan file "*.JP7" (one row per line, its five cells joined by TAB) and
// listed as "JAHRPLAN.TXT". Amounts are read and summed exactly.
namespace Jahresplan {

inline constexpr int zellen = 5; // date, club or department, kind, expense, income

// The fault lines of an input ("..." each), in the window's order; an
// expense or income that is no amount ("1.0000,00") is one.
QStringList eingabefehler(const QString& datum, const QString& art, const QString& ausgaben = {},
                          const QString& einnahmen = {});

// The row the inputs make: trimmed texts, the amounts with two decimals
// and a decimal comma ("1.234,50 €" gives "1234,50").
QStringList zeile(const QString& datum, const QString& verein, const QString& art, const QString& ausgaben,
                  const QString& einnahmen);

// An amount as the input fields show it: two decimals, decimal comma; read
// as every money field reads it ("1.000" is 1000,00). A text that is no
// amount stays as it is, for the check to refuse.
QString betragstext(const QString& text);

// Whether another row than `ausser` (0-based, -1 none) has the date and kind.
bool doppelt(const QVector<QStringList>& zeilen, const QString& datum, const QString& art, int ausser);

struct Summen
{
    Betrag ausgaben;
    Betrag einnahmen;
    Betrag gesamt() const { return einnahmen - ausgaben; }
};
Summen summenbilden(const QVector<QStringList>& zeilen);

// The rows of a plan file; a line of fewer than five cells gets empty ones.
// False when the file cannot be read; `fehler` then names it and the reason.
bool lesen(const QString& pfad, QVector<QStringList>& zeilen, QString* fehler = nullptr);
QStringList dateizeilen(const QVector<QStringList>& zeilen);

// The distinct values of a column (0-based), in order of first appearance.
QStringList eintraege(const QVector<QStringList>& zeilen, int spalte);

// "JAHRPLAN.TXT" after its head: the table and the three total lines.
void berichtschreiben(Berichtsdatei& datei, const QVector<QStringList>& zeilen);

} // namespace Jahresplan

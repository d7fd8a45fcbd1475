#pragma once

#include "platform/controls/roListBoxModell.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <optional>

class Datenbank;
class roListBox;

// The rules of the main window's member list `roli`: its forty-three
// columns, the fifteen views, the one query that reads a view, the cell
// texts and the seven counters. The window only shows what these give.
namespace Mitgliederliste {

struct Spalte
{
    const char* name; // caption = field name of Mitglieder
    Sortierart art;
    Qt::Alignment ausrichtung;
};

constexpr int spaltenanzahl = 43;
constexpr int idspalte = 1;
constexpr int nachnamenspalte = 2;
constexpr int vornamenspalte = 3;
const std::array<Spalte, spaltenanzahl>& spalten();

// Columns of bank and fee data (Kontonr to Kosten_offen), hidden from a user
// who may not see finance data.
constexpr int ersteFinanzspalte = 22;
constexpr int letzteFinanzspalte = 30;

constexpr int ansichtenanzahl = 15;
constexpr int alleMitglieder = 0;
bool ansichtGueltig(int ansicht);
QString ansichtstitel(int ansicht);     // "Alle Mitglieder", "Männlichen Mitglieder" ...
QString ansichtsbedingung(int ansicht); // empty for "Alle Mitglieder"

// The select of a view in surname and first-name order. With a member
// given (`nurMitglied` > 0) only that member's row is read, whatever the
// view.
QString abfrage(int ansicht, int nurMitglied = 0);

// The rows of a query over Mitglieder as the list shows them: one text per
// column, texts, whole numbers and dates as `feldtextlesen` gives them,
// single and currency values with two decimals and a decimal point ("0.00"
// for an empty one). Nothing when the query fails (`fehler` says why).
std::optional<QVector<Listenzeile>> zeilenLesen(Datenbank& db, const QString& sql, QString* fehler = nullptr);

// The rows of a view (or, with `nurMitglied`, of that member) as the list
// shows them, in the order `abfrage` gives: read in key order and sorted
// by names folded once per row, not by a collation called for every
// comparison. Nothing when the query fails (`fehler` says why).
std::optional<QVector<Listenzeile>> ansichtLesen(Datenbank& db, int ansicht, int nurMitglied = 0,
                                                 QString* fehler = nullptr);

// Defines the list's columns anew (caption, width 2000, sort kind,
// alignment).
void spaltenDefinieren(roListBox& liste);

// The seven counters under the list, in the order of their labels.
struct Statistik
{
    int gesamt = 0;
    int aktiv = 0;
    int passiv = 0;
    int maennlich = 0;
    int weiblich = 0;
    int ehrenmitglieder = 0;
    int verstorben = 0;

    std::array<int, 7> werte() const
    {
        return {gesamt, aktiv, passiv, maennlich, weiblich, ehrenmitglieder, verstorben};
    }
    Statistik& operator+=(const Statistik& andere);
    Statistik& operator-=(const Statistik& andere);
};

// "Alle": the whole member table. "Auswahl": the rows the list shows,
// found by the captions "Aktiv", "Geschlecht" and "Ehrenmitglied". The
// deceased are always counted over the whole table.
Statistik statistikAlle(Datenbank& db);
Statistik statistikAuswahl(Datenbank& db, const roListBox& liste);

// The counters of one re-read row before and after (none where the list did
// not or no longer shows the member), so the rest need not be counted anew.
struct Zeilenwechsel
{
    std::optional<Statistik> vorher;
    std::optional<Statistik> nachher;
};

// What one row of the list adds to the counters: 1 to the total, its
// flags, and 1 to the deceased when it shows a date of death.
Statistik zeilenstatistik(const roListBox& liste, int zeile);
// The deceased over the whole table.
int verstorbeneAnzahl(Datenbank& db);

// Whether the member table holds any row at all.
bool mitgliederVorhanden(Datenbank& db);

} // namespace Mitgliederliste

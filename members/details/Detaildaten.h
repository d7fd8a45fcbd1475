#pragma once

#include "members/details/Detailarten.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <optional>
#include <utility>
#include <vector>

class Datenbank;

// The rows of one detail tab behind the member editor: what its list shows,
// the check of its inputs, and the writes. Values reach the database only
// through bound recordsets, so every text is stored and shown exactly as
// typed.
namespace Detaildaten {

using Detailarten::Detailart;

// What one input holds: its text and, for a choose-only list, the chosen
// entry (-1 for none).
struct Eingabewert
{
    QString text;
    int index = -1;
};
// In the order of the tab's inputs.
using Eingabewerte = std::vector<Eingabewert>;

// The rows of the list, each as its cells in column order.
using Listenzeilen = QVector<QStringList>;

// The member's rows as the tab's list shows them; none for member 0 (no
// query is made without a member); nothing when the table cannot be read.
std::optional<Listenzeilen> zeilenlesen(Datenbank& db, const Detailart& art, int mitglied);
// A stored value as its cell: a slot number outside its table or Null
// gives an empty cell.
QString zelltext(const Detailarten::Spalte& spalte, const QVariant& wert);

// The texts stored in the input's column, distinct, in German order,
// without the empty text: the first proposals of a pick field.
QStringList vorschlaege(Datenbank& db, const Detailart& art, const Detailarten::Eingabe& eingabe);

// The fault lines of the inputs, in the order of the tab's checks.
QStringList pruefen(const Detailart& art, const Eingabewerte& werte);

// The columns a row gets from the inputs, `Kennung` last.
std::vector<std::pair<QString, QVariant>> spaltenwerte(const Detailart& art, const Eingabewerte& werte,
                                                        int mitglied);

enum class Ausgang {
    Geschrieben,
    NichtGefunden, // no row with that ID (or it cannot be changed): nothing written
    Fehler,        // the database refused; nothing written
};

// Adds a row for the member. False when the database refused.
bool einfuegen(Datenbank& db, const Detailart& art, int mitglied, const Eingabewerte& werte);
// Rewrites every column of the row whose ID the list's cell `zeilenid` holds.
Ausgang aendern(Datenbank& db, const Detailart& art, const QString& zeilenid, int mitglied,
                const Eingabewerte& werte);
Ausgang loeschen(Datenbank& db, const Detailart& art, const QString& zeilenid);

// Gives each member the row, all in one transaction: on a failure nobody
// has it. A member who already holds exactly this row gets no second one,
// so running the copy again changes nothing. False when the database
// refused.
bool kopieren(Datenbank& db, const Detailart& art, const QVector<int>& mitglieder, const Eingabewerte& werte);

} // namespace Detaildaten

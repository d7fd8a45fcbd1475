#pragma once

#include "shotcapture/scheibe/Schussbild.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <optional>

class Datenbank;
class Mitgliederlistenzugriff;

// What the graphical evaluation of stored results reads and computes,
// callable without the window: the member pick list, a member's results
// with their shot memos, the shots of a memo, the hits per ring of a range
// of shots and the target type a discipline names.
namespace Grafikauswertung {

// One entry per row of the main list: surname, first name and member ID,
// each after a blank.
QStringList mitgliedseintraege(const Mitgliederlistenzugriff& liste);
// The member ID that ends an entry (after its last blank); 0 for none.
int mitgliedvoneintrag(const QString& eintrag);

// The member's results with a result and a discipline, by discipline
// slot, then newest date first, then highest result first. Cells:
// discipline name, result, date, the memo (its lost first blank put back),
// "Ja" when the memo holds shot records, else "Nein". Empty for a member
// not stored; nothing when the tables cannot be read.
std::optional<QVector<QStringList>> ergebnisse(Datenbank& db, int mitglied);

// The shots of a memo as the shot list shows them: number, ring with its
// tenth ("09.5"), horizontal and vertical position as stored ("+00123").
QVector<QStringList> schusszeilen(const QString& memo);
// The sum of the rings with tenths of all listed shots: "95,3 10tel".
QString zehntelsumme(const QVector<QStringList>& schuesse);

// Hits per ring 0 to 10 of the shots numbered `von` to `bis`; a ring that
// reads outside 0 to 10 is not counted.
std::array<int, 11> treffer(const QVector<QStringList>& schuesse, int von, int bis);
// A line of the hit overview: " 9er =  3".
QString trefferzeile(int ring, int anzahl);
// The positions of the listed shots; every one is shown.
QVector<Schussbild::Schuss> lagen(const QVector<QStringList>& schuesse);

// The target type whose caption equals the discipline exactly, among
// "Luftgewehr", "Luftpistole", "Kleinkaliber" and "Zimmerstutzen"; -1 for
// any other discipline.
int scheibenart(const QString& disziplin);

} // namespace Grafikauswertung

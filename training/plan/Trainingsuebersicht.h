#pragma once

#include "training/ergebnislisten/Ergebnisarten.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class Berichtsdatei;
class Datenbank;
class Mitgliederlistenzugriff;

// The attendance report of a training plan "TRPLAN.TXT": for every active
// member of the main list, in its display order, the results of the chosen
// kinds that fall into each period (ATE, both ends included, a result in
// every period that holds its date) against the period's compulsory units
// (PTE), and the missing units (FTE, never below 0 in a period).
namespace Trainingsuebersicht {

struct Auftrag
{
    QStringList planzeilen;      // first date, TAB, last date, TAB, PTE
    QString pflichttext;         // the plan's PTE total as the window shows it
    QString planpfad;            // empty for an unnamed plan
    bool zusammenfassung = false; // one summary row per member instead of the periods
    QVector<Ergebnisart> arten;  // the chosen kinds
};

// Writes the report into `datei` (head, table, "#e#"); `fortschritt` hears
// the number of each main-list row as it is passed. False with the
// engine's text in `fehler` when the database could not be read.
bool schreiben(Datenbank& db, const Mitgliederlistenzugriff& liste, const Auftrag& auftrag, Berichtsdatei& datei,
               const std::function<void(int)>& fortschritt, QString* fehler);

} // namespace Trainingsuebersicht

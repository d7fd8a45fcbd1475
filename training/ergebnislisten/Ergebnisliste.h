#pragma once

#include "training/ergebnislisten/Schussbewertung.h"

#include <QString>

#include <functional>

class Berichtsdatei;
class Datenbank;
class Mitgliederlistenzugriff;
struct Ergebnisauswahl;

// The result list "ERGLIST.TXT": the chosen results member by member and
// discipline by discipline, several to a line, with the date, the
// Ausschuss, the kind and the evaluation of the shot records; or, in place
// of the member blocks, the ranking of the best single shots by Teiler.
namespace Ergebnisliste {

struct Optionen
{
    bool datum = false;     // "Datum auch mit listen"
    bool ausschuss = false; // "Ausschußergebnis auch mit listen"
    bool art = false;       // "Die Art auch mit listen (nur einspaltig)"
    bool nachDatum = false; // sorted by shooting date, else by result
    int spalten = 4;        // results side by side on a line
    int serien = 0;         // results taken per member and discipline, 0 all
    QString serientext;     // the series field as typed, for the head
    Schussbewertung::Optionen bewertung;
    bool teilerrangliste = false; // the second start button
    int ranglistenzeilen = 10;
};

// The heading of the best-Teiler ranking (72 characters).
extern const QString ranglistenueberschrift;

// Writes the report head and the member blocks (or the ranking) into the
// file. `fortschritt` hears the number of rows and disciplines walked. The
// database's fault text, or the empty text.
QString schreiben(Berichtsdatei& datei, Datenbank& db, const Mitgliederlistenzugriff& liste,
                  const Ergebnisauswahl& auswahl, const Optionen& optionen, const std::function<void(int)>& fortschritt);

} // namespace Ergebnisliste

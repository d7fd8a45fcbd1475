#pragma once

#include <QString>

#include <functional>

class Berichtsdatei;
class Datenbank;
class Mitgliederlistenzugriff;
struct Ergebnisauswahl;

// The ranking list "RANGLIST.TXT": per discipline the members of the main
// list by the average of their best N results (all results when N is 0),
// in one table or one table per age class; equal points share a place.
namespace Rangliste {

struct Optionen
{
    int serien = 0;          // N
    QString serientext;      // the field as it stands, for the table heads
    bool klassentrennung = false;
};

// Writes head and tables; the database's fault text, or the empty text.
// `fortschritt` hears the rows walked so far over all disciplines.
QString schreiben(Berichtsdatei& datei, Datenbank& db, const Mitgliederlistenzugriff& liste,
                  const Ergebnisauswahl& auswahl, const Optionen& optionen, const std::function<void(int)>& fortschritt);

} // namespace Rangliste

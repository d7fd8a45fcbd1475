#pragma once

#include <QString>

#include <functional>

class Berichtsdatei;
class Datenbank;
class Mitgliederlistenzugriff;
class roListBoxModell;
struct Ergebnisauswahl;

// The series count "TANZSER.TXT": per member of the main list the number
// of chosen results (training units), sorted by name or by count, members
// below a minimum left out and members without any only on request.
namespace Serienanzahl {

struct Optionen
{
    int mindestens = 0;      // M, 0 = no minimum
    QString mindesttext;     // the field as it stands
    bool ohneSerienListen = false;
    bool nachAnzahl = false; // else by surname and first name
};

// Counts into `tabelle` (two columns: count, "Nachname|Vorname|"; its rows
// replaced and sorted) and writes the report; the database's fault text,
// or the empty text. `fortschritt` hears the rows of the main list walked.
QString schreiben(Berichtsdatei& datei, roListBoxModell& tabelle, Datenbank& db, const Mitgliederlistenzugriff& liste,
                  const Ergebnisauswahl& auswahl, const Optionen& optionen, const std::function<void(int)>& fortschritt);

} // namespace Serienanzahl

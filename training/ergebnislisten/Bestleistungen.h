#pragma once

#include <QString>

#include <functional>

class Berichtsdatei;
class Datenbank;
struct Ergebnisauswahl;

// The club's best performances "TBESTLIS.TXT": per discipline up to N of
// the chosen results, best first, of every member of the database whose
// status is allowed (the main list is not consulted).
namespace Bestleistungen {

struct Optionen
{
    int serien = 10;     // N
    QString serientext;  // the field as it stands
    bool ausschuss = false;
};

// Writes the report; the database's fault text, or the empty text.
// `fortschritt` hears the disciplines done.
QString schreiben(Berichtsdatei& datei, Datenbank& db, const Ergebnisauswahl& auswahl, const Optionen& optionen,
                  const std::function<void(int)>& fortschritt);

} // namespace Bestleistungen

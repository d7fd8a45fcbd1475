#pragma once

#include "lists/Altersgruppen.h"
#include "lists/Listenmitglieder.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class Berichtsdatei;
class Datenbank;

// The club statistics "S_STAT.TXT": the club's master data from the
// settings, the member counts, the membership growth by year and the
// report list by age group. It reads the whole member table (not the main
// list); "Selektierte Mitglieder" are those whose `Selektiert` is "X".
struct Statistikwahl
{
    Listenmitgliederwahl mitglieder; // status[3]: "Ausgetretene Mitglieder"
    bool statistik = false;          // "Mitglieder-Statistik"
    bool meldeliste = false;         // "Melde-Liste (z.B. für den Verband)"
    bool nurSummen = false;          // "Nur Summen (Anzahl Mitglieder) auflisten"
    bool stammdaten = false;         // "Statistikdaten aus Einstellungsmenue"
    bool zweitmitglieder = false;    // members of another home club count too
    bool zuwachs = false;            // the growth table
    QString zuwachsAb;               // its first year, as typed
    bool mitAnschrift = false;       // member lines with the address

    static Statistikwahl gemerkte();
    void merken() const;
};

// The faults of the choices, in the order of the check; empty when the
// statistics can be made. A growth year that is not a whole year from
// 1901 to 2099 is one of them.
QStringList statistikpruefen(const Statistikwahl& wahl, int gruppenanzahl);

enum class Statistiklauf { Geschrieben, KeineMitglieder, Lesefehler };

// Writes the report into `datei`. `stammdaten` are the 20 statistics texts
// of the settings, `bezugsjahr` the year of `berechnungsdatum`.
// KeineMitglieder: no member passed; `datei` holds the head and the master
// data. Lesefehler: `fehler` says why, `datei` must not be written.
Statistiklauf statistikschreiben(Berichtsdatei& datei, Datenbank& db, const Statistikwahl& wahl,
                                 const QVector<Altersgruppe>& gruppen, const QStringList& stammdaten,
                                 int bezugsjahr, QString& fehler, const std::function<void(int, int)>& fortschritt = {});

#pragma once

#include "core/Fehlersammlung.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <functional>

class Berichtsdatei;
class Datenbank;

// The two reports of the account window: the booking list of the open
// account ("Buchungen listen") and the overview of all accounts.
namespace Kontoberichte {

// The options of the tab "Buchungen listen" as they stand.
struct Listenoptionen
{
    // kon(0) "Laufende Nummer" ... kon(6) "Kontostand", kon(7) "Allgemeine
    // Kontoangaben listen", kon(8)/kon(9) the filters, kon(10) "Belegnummer".
    std::array<bool, 11> kon{};
    bool zeitraum = false; // "Buchungen vom"
    QString von;
    QString bis;
    int gruppenindex = -1;     // chosen entry of the group filter, -1 none
    QString gruppe;
    int verwendungsindex = -1; // chosen entry of the purpose filter
    QString verwendung;
};

// The account's figures for the general block: name and "Anzahl
// Buchungen:", "Anfangsbetrag:", "Endbetrag:" with their shown values.
struct Kontoangaben
{
    QString kontoname;
    std::array<QString, 3> werte;
};

extern const QString listenueberschrift; // "Die Liste kann nicht erstellt werden, weil..."

Fehlersammlung listepruefen(const Listenoptionen& o, int zeilenanzahl);

// Writes the booking list over the rows of the bookings list (its eight
// cells each, the balance cell filled); head of the settings first.
void buchungslisteschreiben(Berichtsdatei& datei, const Listenoptionen& o, const QVector<QStringList>& zeilen,
                            const Kontoangaben& angaben);

// Writes the overview of the accounts; `fortschritt` is called after each
// account. False when an account cannot be read.
bool uebersichtschreiben(Berichtsdatei& datei, Datenbank& db, const QStringList& konten,
                         const std::function<void(int)>& fortschritt = {});

} // namespace Kontoberichte

#pragma once

#include <QString>

class Datenbank;
class Mitgliederlistenzugriff;

// Derives every member's bank name, BIC and IBAN from the old bank code
// and account number, in one transaction.
struct Bankdatenumrechnung
{
    bool gespeichert = false; // false: a database failure, nothing changed
    QString fehler;
    int fehlgeschlagen = 0;   // no bank code or account, unknown bank code, or no IBAN
    int beibehalten = 0;      // a valid stored IBAN other than the derived one was kept

    // The closing message of the run.
    QString meldungstext() const;
};

// The rules without dialogs: reads and writes `Mitglieder` through `db`.
// A stored IBAN that is valid but differs from the derived one is kept:
// some banks have IBAN rules of their own that the plain computation
// does not know.
Bankdatenumrechnung bankdatenumrechnen(Datenbank& db);

// The menu item: asks, runs on the club database, reports and re-reads
// the main list (also after "Nein").
void bankdatenumrechnen(Mitgliederlistenzugriff& liste);

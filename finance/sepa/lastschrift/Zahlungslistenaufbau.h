#pragma once

#include "finance/sepa/lastschrift/Sepawahl.h"
#include "finance/sepa/lastschrift/Zahlungsliste.h"

#include <QString>
#include <QVector>

#include <optional>

class Datenbank;
class Mitgliederlistenzugriff;

// Turns the members of the main list into direct debits by the window's
// choices. The build reads only: what a row collects is booked as paid
// when the bank file holding it is written (Lastschriftausgleich).
namespace Zahlungslistenaufbau {

// The message that stops a build before anything is touched, or the empty
// text: a purpose of blanks only (the purpose is trimmed in `wahl`), or
// open amounts chosen without saying which.
QString vorpruefung(Sepawahl& wahl);

// With the member number as mandate id: the message when active or
// passive members (only the selected ones with `konselekt`) share a
// member number, else the empty text; nothing when the table cannot be read.
std::optional<QString> mitgliedsnummernpruefung(Datenbank& db, const Sepawahl& wahl);

// A member who owes something and cannot be debited: "Nachname, Vorname"
// and why ("Barzahler", "keine IBAN", "IBAN ... ungültig", "kein
// Mandatsdatum", "Mandat erst ab ...").
struct Auslassung
{
    QString name;
    QString grund;
};

struct Aufbau
{
    QVector<Zahlungszeile> zeilen;
    QVector<Auslassung> ausgelassen; // in the order of the list
};

// One row per active or passive member of the list, in its order, who
// owes more than 0 and can be debited: paying by direct debit, with a
// valid IBAN, a mandate date (his own, else the window's) not after the
// reference date, and a BIC only where one is stored or the account lies
// outside the EEA. Every other member who owes something is named with
// the reason. Nothing when the members cannot be read.
std::optional<Aufbau> aufbauen(Datenbank& db, const Mitgliederlistenzugriff& liste, const Sepawahl& wahl);

// The message naming the members left out, each with the reason (the
// first 30 of them); the empty text when nobody was.
QString auslassungstext(const QVector<Auslassung>& ausgelassen);

} // namespace Zahlungslistenaufbau

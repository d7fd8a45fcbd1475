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

// One row per member of the list, in its order, that pays by direct debit
// with IBAN and BIC and owes more than 0; nothing when the members cannot
// be read.
std::optional<QVector<Zahlungszeile>> aufbauen(Datenbank& db, const Mitgliederlistenzugriff& liste,
                                               const Sepawahl& wahl);

} // namespace Zahlungslistenaufbau

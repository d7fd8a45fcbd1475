#pragma once

#include "members/Mitgliedsmaske.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

class Datenbank;
class Recordset;

// The member record behind the member editor: which `Mitglieder` column
// shows in which control, how a stored row becomes the editor's values, the
// defaults of a new member, and how the values go back into the row.
//
// Texts stay exact both ways: what is stored is shown, and what is shown is
// stored (apostrophes included); values reach the database only through
// recordset writes, never through SQL text.
namespace Mitgliedsdaten {

enum class Art {
    Text,        // a text field t(i)
    Auswahltext, // a pick field kom(i) that also takes typed text
    Datum,       // tdat(i)
    Betrag,      // money from an amount field t(i), as Betragseingabe reads it, to the cent;
                 // a currency column, or a single-precision one (the deposits)
    Zahl,        // a count, not money (the duty hours): a single-precision column
    Kennzeichen, // a check box, "X" or the empty text
    Code,        // the chosen entry of a choose-only list kom(i), -1 for none
    Zahlungsart, // kom(6): "0" direct debit, anything else cash
    Status,      // the status options, "A", "P", "V" or "Z"
    Geschlecht,  // kom(7), "M" or "W"
};

// Check boxes by number in `Feld::nummer`.
enum Kennzeichen { vorstand, stammverein, ehrenmitglied, kartegelb, kartegruen, postsperre };

struct Feld
{
    const char* spalte;
    Art art;
    int nummer;      // the control's index (t, tdat, kom) or the check box
    int laenge = 0;  // characters of a text column
    int eintraege = 0; // entries of a choose-only list
};

// The 54 columns the editor writes, in the order it writes them. Not among
// them: the note and its date (the notes tab keeps them), the open amounts
// (the finance bookings), `Passwort`, `Selektiert` and `ID`.
const std::vector<Feld>& felder();
// The column shown in t(i) / kom(i); nullptr when the control shows none.
const Feld* textfeld(int t);
const Feld* auswahlfeld(int kom);

// The values of the member in the current row. A status letter other than
// "A", "P", "V" and "Z" leaves `vorher.status` as it was.
Mitgliedsmaske laden(const Recordset& mitglieder, const Mitgliedsmaske& vorher);

// The stored member with the ID as the one row of a recordset that can be
// edited; nullptr when the table cannot be read, an empty recordset when
// no member has the ID.
std::unique_ptr<Recordset> mitgliedoeffnen(Datenbank& db, int id);
// Whether a member with the ID is stored, the lowest stored ID (0 when
// none is stored); nothing when the table cannot be read.
std::optional<bool> mitgliedvorhanden(Datenbank& db, int id);
std::optional<int> erstesmitglied(Datenbank& db);

// A stored date as the date fields show it, "dd.mm.yyyy"; Null gives "".
QString datumladen(const QVariant& wert);

// The defaults of a new member from the settings file's values
// (`vorgabeanrede` ...). The payment kind stays as in `vorher`; the mandate
// date is empty; an index outside its list chooses nothing.
Mitgliedsmaske neuesmitglied(const Mitgliedsmaske& vorher);

// The value the column gets from the values; nothing for the status when
// no option is chosen (the column is then left alone).
std::optional<QVariant> spaltenwert(const Feld& feld, const Mitgliedsmaske& maske);
// Whether the control behind the column shows the same in both.
bool feldgleich(const Feld& feld, const Mitgliedsmaske& a, const Mitgliedsmaske& b);

// Puts the values into the row being added or edited: every column, or,
// with `geladen` given, only the columns whose control no longer shows what
// was loaded, so a column the user did not touch keeps its stored value
// exactly. Gives the number of columns set.
int schreiben(Recordset& mitglieder, const Mitgliedsmaske& maske, const Mitgliedsmaske* geladen = nullptr);

// The key that must be unique for a new member: surname, first name and
// member number, each trimmed, joined by ":"; upper and lower case differ.
QString schluessel(const QString& nachname, const QString& vorname, const QString& mitgliedsnr);
QString schluessel(const Mitgliedsmaske& maske);
// Whether a stored member has the values' key; nothing when the table
// cannot be read.
std::optional<bool> schluesselvorhanden(Datenbank& db, const Mitgliedsmaske& werte);

// Why a member was not stored: the text to show, and whether the database
// refused (a critical fault) or the key of a new member is taken.
struct Speicherfehler
{
    QString text;
    bool datenbank = true;
};

// Stores the member editor's values in one transaction, the row whole or
// not at all. With `id` 0 a new member is added, refused when its key is
// taken, and `id` receives the new member's ID; otherwise member `id` is
// changed: every column, or with `geladen` given only those whose control
// no longer shows what was loaded. Gives the fault, or nothing when the
// row was written.
std::optional<Speicherfehler> speichern(Datenbank& db, int& id, const Mitgliedsmaske& werte,
                                        const Mitgliedsmaske* geladen = nullptr);

} // namespace Mitgliedsdaten

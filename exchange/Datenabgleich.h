#pragma once

#include "exchange/Datenabgleichsdatei.h"
#include "platform/Datenbank.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class Berichtsdatei;
class Datenbank;

// The merge of another installation's exchange file into this database.
// Members are matched by surname, first name and member number as the
// database compares texts (case-blind; Null and the empty text alike) in
// the form the 8-bit file can hold them. When that fits several members
// here, or the file holds member lines of that key with different IDs,
// the member ID the line carries must name one of them, or the line
// names none and nothing of it is booked. Of a found member the detail
// rows of the ticked kinds that are not here yet are added, and the open
// amounts follow the added bookings. Nothing is deleted or changed
// otherwise. The whole merge is one transaction.
namespace Datenabgleich {

constexpr int kategorienanzahl = 7; // bookings, honours, careers, weapons, results, pins, teams

// The file's pages the merge keeps in memory while it writes (KiB): twice
// a bulk write's usual, as each added row goes into its table and up to
// seven indexes, most of them ordered by a date or a value rather than by
// member, so that the rows added for a hundred thousand members would
// otherwise read the same index pages back from the file again and again.
constexpr int seitenspeicherKiB = 2 * Seitenspeichervorgabe::massenschreibungKiB;
extern const std::array<QString, kategorienanzahl> protokolltexte;

struct Mitgliedsaenderung
{
    QString nachname;
    QString vorname;
    std::array<int, kategorienanzahl> anzahl{};
};

struct Ergebnis
{
    QVector<Mitgliedsaenderung> gefunden; // in file order
    QStringList fehlende;                 // "surname first-name number", in file order
    // Member lines whose ID had to decide (several members here, or lines
    // in the file with other IDs, share their key) and names none of the members of
    // their key here, in file order: "surname first-name number: " the
    // reason, and those members in brackets ("mehrere Mitglieder passen
    // (...)", or "kein Mitglied dieses Namens mit der Kennung 3 in der
    // Datenbank, nur dem Namen nach passt (...)").
    QStringList mehrdeutige;
    int uebergangen = 0;                  // detail lines whose date or number could not be read
};

// Runs the merge. Nothing when the database failed (everything rolled
// back; `fehler` says why). `fortschritt` is told how far the merge has come,
// in member lines (up to their number), each time that grows.
std::optional<Ergebnis> zusammenfuehren(Datenbank& db, const Datenabgleichsdatei::Inhalt& inhalt,
                                        const std::array<bool, kategorienanzahl>& kategorien,
                                        const std::function<void(int)>& fortschritt, QString* fehler);

// The change log after the report head.
void protokollschreiben(Berichtsdatei& datei, const Ergebnis& ergebnis);

} // namespace Datenabgleich

#pragma once

#include "core/Fehlersammlung.h"
#include "platform/Betrag.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <optional>

class Datenbank;

// A member's accounts in the dues journal `Finanzen`: fees ("B"), duty
// hours ("S") and costs ("K"). Each booking has a claim (`Zugang`) and a
// discharge (`Abgang`); a member's open amount of a kind is the sum of his
// claims less his discharges of that kind, kept in `Beitrag_offen`,
// `Stunden_offen` or `Kosten_offen`. Every write here recomputes that
// open amount from the journal, exactly, in the same transaction as the
// booking, so the member row never disagrees with the journal.
namespace Finanzkonto {

// The kinds in the order of the tab's options.
enum Art { beitraege = 0, stunden = 1, kosten = 2 };
constexpr int artenanzahl = 3;

// "B", "S" or "K".
QString artbuchstabe(int art);
// "Beitrag_offen", "Stunden_offen" or "Kosten_offen".
QString offenspalte(int art);

// One row of the account list: a booking and the open amount after it.
struct Kontozeile
{
    QString datum; // "dd.mm.yyyy"
    Betrag zugang;
    Betrag abgang;
    Betrag offen;
    QString bemerkung;
    int id = 0;

    // "Datum", "Zugang", "Abgang", "Offen", "Bemerkung", "ID"; amounts
    // with two decimals and a decimal comma.
    QStringList zellen() const;
};

// The member's bookings of the kind in date order (same dates in the
// order booked), each with the running open amount; an empty amount
// counts 0. Empty for member 0; nothing when the journal cannot be read.
std::optional<QVector<Kontozeile>> kontolesen(Datenbank& db, int mitglied, int art);

// The member's preset rates `Beitrag`, `Pflichtstunden` and
// `Ersatzleistung` with two decimals ("0,00" for an empty one); nothing
// when the member cannot be read.
std::optional<std::array<QString, 3>> saetzelesen(Datenbank& db, int mitglied);

// A booking as typed: date, claim, discharge, remark.
struct Eingabe
{
    QString datum;
    QString zugang;
    QString abgang;
    QString bemerkung;
};

// A checked booking.
struct Buchung
{
    QDate datum;
    Betrag zugang;
    Betrag abgang;
    QString bemerkung;
};

// The heading of the refusal: "Die Buchung kann nicht ausgeführt werden weil...".
extern const QString pruefueberschrift;

// The check before a booking is written: a real date, amounts that are
// numbers ("1.234,50" and "1234.50" alike, an empty field is 0), not both
// 0, neither below 0.
Fehlersammlung pruefen(const Eingabe& eingabe);
// The booking the typed values stand for; call it after a check without
// faults.
Buchung buchung(const Eingabe& eingabe);

// The sum of the member's claims less his discharges of the kind, read
// from the journal; nothing when it cannot be read.
std::optional<Betrag> offenerbetrag(Datenbank& db, int mitglied, int art);
// Stores that sum in the member's open-amount column of the kind (within
// the caller's transaction). A member not stored is no fault.
bool offenspeichern(Datenbank& db, int mitglied, int art);
// The same for many members at once (every member without `nur`), from
// one pass over the journal; a member whose stored value is already right
// is not written.
bool offenneuberechnen(Datenbank& db, int art, const QSet<int>* nur = nullptr);

enum class Ergebnis { erledigt, nichtgefunden, fehler };

// Each writes the booking and the open amount in one transaction, whole or
// not at all. `aendern` and `loeschen` act on the booking with the ID;
// nothing is written when there is none. A changed booking takes the
// member and the kind given; the open amounts of both its old and its new
// account are recomputed.
Ergebnis einfuegen(Datenbank& db, int mitglied, int art, const Buchung& buchung);
Ergebnis aendern(Datenbank& db, int buchungsid, int mitglied, int art, const Buchung& buchung);
Ergebnis loeschen(Datenbank& db, int buchungsid);

// Books the same booking for each stored member of the list (each once)
// and recomputes their open amounts, in one transaction: either every one
// of them gets it or none. Gives how many members got it; nothing on a
// fault of the database, which then has written nothing.
std::optional<int> kopieren(Datenbank& db, const QVector<int>& mitglieder, int art, const Buchung& buchung);

} // namespace Finanzkonto

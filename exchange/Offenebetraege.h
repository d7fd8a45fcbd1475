#pragma once

#include "platform/Betrag.h"
#include "platform/Datenbank.h"

#include <QString>

#include <array>
#include <memory>

class Vorwaertsabfrage;

// Besides the journal `Finanzen`, each member keeps the open amount of each
// booking kind ("B" fees, "K" costs, "S" duty hours) in a column of its own.
// Whoever adds or changes a booking moves that column by the booking's
// claim less its payment; an empty open amount counts as 0. Other kinds
// move nothing. False when the database refused.
bool offenenbetragbewegen(Datenbank& db, int mitglied, const QString& art, Betrag aenderung);

// The same for a run that moves many members' amounts: each kind's read
// and write are prepared once and bound anew for every booking.
class Offenbuchung
{
public:
    explicit Offenbuchung(Datenbank& db);
    ~Offenbuchung();
    Offenbuchung(const Offenbuchung&) = delete;
    Offenbuchung& operator=(const Offenbuchung&) = delete;

    bool bewegen(int mitglied, const QString& art, Betrag aenderung);

private:
    struct Spalte
    {
        Feldinfo feld;
        std::unique_ptr<Vorwaertsabfrage> lesen;
        std::unique_ptr<Serienanweisung> schreiben;
    };
    Datenbank& m_db;
    std::array<Spalte, 3> m_spalten; // "B", "K", "S"
};

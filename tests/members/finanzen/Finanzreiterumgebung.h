#pragma once

#include "members/Mitgliederumgebung.h"
#include "platform/Betrag.h"

#include <QString>

// A club with members whose bookings and results the test writes itself,
// and the journal's own sums to compare the members' open amounts with.
class Finanzreiterumgebung : public Mitgliederumgebung
{
protected:
    // A member with all three open amounts 0 (as the journal says).
    int mitglied(const QString& nachname, bool selektiert = false);
    int buchunganlegen(int mitglied, const QString& art, const QString& datum, const QString& zugang,
                       const QString& abgang, const QString& bemerkung = QString());
    int ergebnisanlegen(int mitglied, const QString& datum, const QString& standgebuehr, const QString& bezahlt);

    // The member's claims less discharges of the kind ("B", "S", "K"),
    // added up here from the rows of `Finanzen`.
    Betrag journalsaldo(int mitglied, const QString& art);
    // Whether the member's three open amounts are what the journal says.
    ::testing::AssertionResult offenWieJournal(int mitglied);
    int anzahl(const QString& tabelle);
    // A statement straight on the file, past the program's layer (triggers
    // that make a write fail).
    void roh(const char* sql);

    static Betrag betrag(const char* text) { return *Betrag::lesen(QString::fromUtf8(text)); }
};

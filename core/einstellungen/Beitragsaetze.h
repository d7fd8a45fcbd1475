#pragma once

#include "platform/Betrag.h"

#include <QString>
#include <QStringList>

#include <functional>

class Datenbank;

// The 99 fee rates of the settings window, one fixed-width line each:
// rate number (2), blank, name (20), then annual fee, duty hours,
// compensation per missing hour and range fee, each right-aligned with two
// decimals in 8 characters. A member's `Beitragsatz` 2 to 100 names the
// rates 1 to 99.

constexpr int anzahlbeitragsaetze = 99;
constexpr int beitragsatzzeilenlaenge = 55;

struct Beitragsatz
{
    QString name;
    Betrag beitrag;
    float stunden = 0;   // duty hours: the members' column is single precision
    Betrag ersatzleistung;
    Betrag standgeld;
};

// The line of an unused rate: number, blank name, four zero amounts.
QString beitragsatzstartzeile(int nummer);
QStringList beitragsatzstartzeilen();

QString beitragsatzzeilebilden(int nummer, const Beitragsatz& satz);
// Reads the whole 8-character field of every amount; a short or garbled
// line gives an empty name and zeros where it has nothing readable, an
// amount too wide for its column the nearest amount that fits.
Beitragsatz beitragsatzlesen(const QString& zeile);
QString beitragsatzname(const QString& zeile);
// The amounts with a decimal comma and two decimals, for the edit row.
QString beitragsatzfeldtext(const QString& zeile, int feld); // feld 1..4

// The four typed amounts read as a rate: the money as a money field reads
// it (Betragseingabe), the hours as a number (decimal comma or point).
Beitragsatz beitragsatzausEingaben(const QString& name, const QString& beitrag, const QString& stunden,
                                   const QString& ersatzleistung, const QString& standgeld);
// The refusal message when an amount does not fit its 8-character column,
// else the empty text.
QString beitragsatzpruefen(const Beitragsatz& satz);
// The same for the typed fields, which first refuses money that is no
// amount ("1.0000,00"), naming each such field.
QString beitragsatzpruefen(const QString& name, const QString& beitrag, const QString& stunden,
                           const QString& ersatzleistung, const QString& standgeld);

// Counts of a reassignment of the rates to the members.
struct Neuzuordnung
{
    int mitglieder = 0;
    int beitraege = 0;
    int pflichtstunden = 0;
    int ersatzleistungen = 0;
    int standgelder = 0;
    QString fehler; // not empty: nothing was changed
};

// Gives every member with a rate 1 to 99 the four amounts of its rate line,
// field by field where they differ; Null fields stay as they are, and a
// rate number outside the list is skipped. All in one transaction: on a
// failure nothing is changed. `fortschritt` gets (rows done, row count).
Neuzuordnung saetzeneuzuordnen(Datenbank& db, const QStringList& beitragsatzzeilen,
                               const std::function<void(int, int)>& fortschritt = {});

// The report shown after a reassignment.
QString neuzuordnungsmeldung(const Neuzuordnung& ergebnis);

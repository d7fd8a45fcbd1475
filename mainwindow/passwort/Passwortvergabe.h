#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The rules of the password administration, without its window: the ten
// global entries as the window edits them, their checks and their storage
// in the program-wide values.

// One global entry in plain form, as the window shows it.
struct Passwortzeile
{
    QString passwort;
    QString benutzername;
    bool keineaenderung = false;   // "KÄ"
    bool finanzengesperrt = false; // "FB"

    bool operator==(const Passwortzeile&) const = default;
};
using Passwortzeilen = std::array<Passwortzeile, 10>;

// The name of entry k in messages: "MASTER", "USER 1" to "USER 4",
// "LESEN 1" to "LESEN 5".
QString passwortzeilenname(int k);

// The entries decoded from `passwoerter` and `benutzernamen`.
Passwortzeilen passwortzeilenlesen();

// With the prompt switched on there must be a MASTER password.
bool masterpasswortfehlt(const Passwortzeilen& zeilen, bool abfrageaktiv);

// Fault lines for every password and user name (without blanks at either
// end, as they will be stored) holding characters the stored form cannot
// bring back. Empty when all can be stored.
QStringList passwortzeilenpruefen(const Passwortzeilen& zeilen);

// Codes all ten entries afresh into `passwoerter` and `benutzernamen`
// (an empty password still stores its rights digits) and sets
// `passwortabfrage`. Passwords and names lose blanks at either end.
void passwortzeilenuebernehmen(const Passwortzeilen& zeilen, bool abfrageaktiv);

// Fault lines for a personal password about to be assigned (as it will be
// stored, without blanks at either end).
QStringList personenpasswortpruefen(const QString& passwort);

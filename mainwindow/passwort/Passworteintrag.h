#pragma once

#include "core/Fehlersammlung.h"

#include <QString>
#include <QStringList>

// A plain password entry is the password followed by two rights digits,
// each "0" or "1": the first ("KÄ") forbids changes of member data, the
// second ("FB") hides finance data. Only its coded form is ever stored.
struct Passworteintrag
{
    QString passwort; // the plain text without the two digits
    QString rechte;   // the two digits; empty when the entry is too short to hold them

    bool vorhanden() const { return rechte.size() == 2; }
    bool keineaenderung() const { return vorhanden() && rechte.at(0) == QLatin1Char('1'); }
    bool finanzengesperrt() const { return vorhanden() && rechte.at(1) == QLatin1Char('1'); }
};

// Decodes a stored entry (a global entry or a member's `Passwort`).
Passworteintrag passworteintraglesen(const QString& kodiert);

// The stored form of a password with its rights digits.
QString passworteintragbilden(const QString& passwort, const QString& rechte);
QString rechteziffern(bool keineaenderung, bool finanzengesperrt);

// Longest password the two windows take.
constexpr int passworthoechstlaenge = 15;

// A fault line ("...<bezeichnung> enthält Zeichen, ...") naming the
// characters of `text` that would not come back from the stored form; the
// empty text when there are none.
QString zeichenfehler(const QString& bezeichnung, const QString& text);


#pragma once

#include "events/Bogenzeile.h"

#include <QString>

#include <array>

// The arithmetic of the arrow score sheet: end sums, X counts, tens, the
// half results and the totals, on the texts the sheet shows.
namespace Pfeilauswertung {

struct Blatt
{
    std::array<QString, Bogenzeile::pfeilanzahl> pfeile;
    std::array<QString, Bogenzeile::passenanzahl> xer;
    std::array<QString, Bogenzeile::passenanzahl> esumme;
    std::array<QString, 9> gsumme;
};

// Rings an arrow scores: an X 10, else its numeric value (0 for none).
int ringe(const QString& pfeil);

// End sums, X counts, tens and half results from the arrows. Half boxes
// keep their typed text while no arrow of the sheet has a value.
void berechnen(Blatt& blatt);

// After a half box changed: the three totals are the sums of the halves.
void summenbilden(Blatt& blatt);

// Sets one of the nine boxes as the sheet does: a changed half box
// recomputes the totals.
void boxsetzen(Blatt& blatt, int box, const QString& text);

// A text typed or pasted into an arrow field reduced to one entry: "10"
// stays, otherwise the last character that is a key of the field wins.
QString pfeileintrag(const QString& text);

// Empties the arrows, the X counts and the nine boxes as the sheet does
// field by field: the end sums are left showing "0".
void leeren(Blatt& blatt);

// What an arrow field holds after a key: "+" a ten, "x" an X, a digit or
// "*" that entry, backspace nothing; any other key leaves it. A field holds
// one entry, so a further key replaces it.
QString pfeiltaste(const QString& feld, int taste);

} // namespace Pfeilauswertung

#pragma once

#include <QString>

#include <array>

// The sums of the manual shot entry: the six ten-shot series, the ring
// total and the tie-break value, from the texts of the 60 shot boxes and
// the two range boxes. A box holds whole rings ("0" to "10"), "*" or
// nothing; "*" and an empty box read 0, and only an empty box adds
// nothing at all.
namespace Einzelschussrechnung {

constexpr int schussfelder = 60;
using Felder = std::array<QString, schussfelder>;

struct Summen
{
    std::array<int, 6> serien{};
    int ringe = 0;
    int ausschuss = 0;

    QString ringetext() const;     // "0027"
    QString ausschusstext() const; // "000"
};

// The value of a box: its text read as a number, rounded.
int wert(const QString& feld);

// Whether a shot box holds what a shot can be: nothing, "*" or whole rings
// from 0 to 10. The key filter lets only single keys through; a pasted
// text ("99", "7,5", "-3") must be refused all the same.
bool schussfeldgueltig(const QString& feld);

// With `zehner` the tie-break value counts the boxes that read exactly
// "10"; otherwise it is the ring sum of shots `von` to `bis` (counted
// from 1; an empty range box reads 0).
Summen berechnen(const Felder& felder, const QString& von, const QString& bis, bool zehner);

// The 60 values to hand back, 0 for an empty box.
std::array<int, schussfelder> werte(const Felder& felder);

} // namespace Einzelschussrechnung

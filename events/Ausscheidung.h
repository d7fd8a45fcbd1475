#pragma once

#include <QString>
#include <QStringList>

#include <array>

// A knock-out shoot of sixteen: names and values of the four stages (16,
// 8, 4 and 2 seats) and the winner line, as the window's fields hold them.
// The better shooter of each pair moves on; in mode Teiler the lower value
// is the better one.
namespace Ausscheidung {

constexpr int stufenanzahl = 4;
constexpr int zeilenanzahl = 61;
inline int plaetze(int stufe) { return 16 >> stufe; }

struct Bogen
{
    std::array<QStringList, stufenanzahl> namen;
    std::array<QStringList, stufenanzahl> werte;
    QString gewinner = QStringLiteral("Gewinner:");

    Bogen(); // empty names, "0" in every value field
};

// Carries the better shooter of each decided pair into the next stage and
// writes the winner line; equal values move nothing.
void berechnen(Bogen& bogen, bool teiler);

// The 61 lines of the bracket file, seat by seat, the winner line last.
QStringList zeilen(const Bogen& bogen);
// False, and the bracket untouched, for fewer than 61 lines.
bool lesen(const QStringList& zeilen, Bogen& bogen);

// The name that loading shows in the save field: the file name less its
// final ".aus", so that saving again writes the same file.
QString nameohneendung(const QString& dateiname);

} // namespace Ausscheidung

#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <optional>

// Exterior ballistics of a projectile with an exponential loss of velocity
// over the distance (projectile constant K), and the projectile table the
// calculator keeps in "S_Ballistik_ZEB7.ZEB".
namespace Ballistik {

// The seven values of a computation, in single precision as typed.
struct Werte
{
    float v0 = 0; // muzzle velocity m/s
    float m = 0;  // weight g
    float k = 0;  // projectile constant 1/m
    float z = 0;  // zero distance m
    float w = 0;  // side wind m/s
    float r = 0;  // range m
    float s = 0;  // step m
};

// One row of the table, each value in single precision.
struct Zeile
{
    float x = 0, fallhoehe = 0, flughoehe = 0, geschwindigkeit = 0, energie = 0, windabweichung = 0, flugzeit = 0;
};

// The faults that refuse a computation ("..." lines).
QStringList berechnungsfehler(const Werte& w);

// The rows for s, 2s, … up to the last multiple of s that is not beyond R
// (R itself when it is a multiple of s, despite the rounding of single
// precision). Nothing when a value leaves single precision (overflow).
std::optional<QVector<Zeile>> berechnen(const Werte& w);

// The report cells of a row: "0.00" five times, "0.000", "0.00000".
QString tabellenzeile(const Zeile& z);

// The projectile table: ten cells a row, joined by TAB.
constexpr int spaltenanzahl = 10;
QStringList eingebauteGeschosse();
// A cell as it may stand in a row: TAB and line breaks become blanks.
QString zelle(const QString& text);
// The faults that keep typed values out of the table.
QStringList geschossfehler(float m, float z, float w, float r, float s);

// The projectile table's file, one row a line: written as UTF-8 behind the
// byte-order mark, so a projectile's name keeps every letter; an older
// file without the mark reads as Windows-1252.
bool geschosslesen(const QString& pfad, QStringList& zeilen);
bool geschossschreiben(const QString& pfad, const QStringList& zeilen, QString* fehler = nullptr);

} // namespace Ballistik

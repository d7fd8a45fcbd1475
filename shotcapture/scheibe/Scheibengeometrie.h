#pragma once

#include <QString>

#include <array>

// The five target types and how their rings, inner ten, shot markers and
// centre lie in the square target picture. Every number that differs
// between the types stands in the one table `scheibenarten`; the drawing
// reads only what `zeichnen` computes from it. Positions and sizes are in
// twips, 56.7 to the millimetre.
namespace Scheibengeometrie {

// The side of the target picture.
constexpr float bildhoehe = 4815;

enum class Innenzehn { wiering10, halb, keine };

struct Scheibenart
{
    const char* name;
    float ringschritt;    // picture height / this = distance between rings
    float ringschrumpf;   // picture height / this = shrink of the diameter per ring
    // The graphical evaluation of stored results draws the rings of some
    // types closer together; the centre stays where the import window has it.
    float auswertungsschritt;
    float auswertungsschrumpf;
    unsigned weisseringe; // bit k-1 set: ring k white (white fill, black border)
    Innenzehn innenzehn;
    int markengroesse;    // diameter of a shot marker and the mean-point marker
    float faktor;         // hundredths of a millimetre × 56.7 / 100 × this = twips
};

extern const std::array<Scheibenart, 5> scheibenarten;

struct Kreis
{
    float oben = 0;
    float links = 0;
    float durchmesser = 0;
    bool weiss = false;
    bool sichtbar = true;
};

// A drawn target: `kreise[0]` is ring 1 (the outermost), `kreise[9]` ring
// 10, `kreise[10]` the inner ten; the marker origin is where the top left
// corner of a marker lies whose centre is the target's centre.
struct Scheibe
{
    int art = 0;
    std::array<Kreis, 11> kreise{};
    int markengroesse = 0;
    float faktor = 0;
    int ursprungoben = 0;
    int ursprunglinks = 0;
};

enum class Fenster { import, auswertung };

// The target of type `art` (0 to 4, clamped) in a picture of the given
// height.
Scheibe zeichnen(int art, Fenster fenster = Fenster::import, float hoehe = bildhoehe);

QString name(int art);

} // namespace Scheibengeometrie

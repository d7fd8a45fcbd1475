/*
 * Computes the circles of a target from its table row by stepping inwards from the edge of the
 * picture, rounding at each step. `zeichnen` first lays out the rings of the import window, takes
 * the marker origin from them, lays the rings out again if the evaluation window is meant, and
 * derives the inner ten last. That order matters, because both runs write the same `kreise`.
 */
#include "shotcapture/scheibe/Scheibengeometrie.h"

#include <algorithm>
#include <cmath>

namespace Scheibengeometrie {

// clang-format off
const std::array<Scheibenart, 5> scheibenarten{{
    // name             step   shrink  evaluation    white rings     inner ten             marker factor
    {"Luftgewehr",      20,    10,     20,   10,     0b0000000111,   Innenzehn::wiering10, 400,   1.67f},
    {"Luftpistole",     21.5f, 10.75f, 21.5f, 10.75f, 0b0000111111,  Innenzehn::halb,      120,   0.5f},
    {"Kleinkaliber",    21.5f, 10.75f, 21,   10.5f,  0b0000000111,   Innenzehn::halb,      130,   0.5f},
    {"Zimmerstutzen",   21,    10.5f,  21,   10.5f,  0b0000011111,   Innenzehn::keine,     230,   0.92f},
    {"Kyffhäuser",      20.5f, 10.25f, 20.5f, 10.25f, 0b1000111111,  Innenzehn::keine,     230,   0.94f},
}};
// clang-format on

namespace {

// Halves go to the even neighbour, as everywhere in the plot.
float gerundet(float wert)
{
    return std::nearbyint(wert);
}

const Scheibenart& artvon(int art)
{
    // Numbers outside the table end at its edges: -1 reads row 0, 9 reads row 4.
    return scheibenarten[std::size_t(std::clamp(art, 0, int(scheibenarten.size()) - 1))];
}

} // namespace

Scheibe zeichnen(int art, Fenster fenster, float hoehe)
{
    const Scheibenart& a = artvon(art);
    Scheibe s;
    s.art = std::clamp(art, 0, int(scheibenarten.size()) - 1);
    s.markengroesse = a.markengroesse;
    s.faktor = a.faktor;

    // The rounded values carry over into the next step. For row 0 at height 4815 the step is
    // 240.75 and the shrink 481.5: p starts at 241 and q at 4333, then come 482 and 3852, as
    // 3851.5 goes to the even number.
    auto ringe = [&](float schrittteiler, float schrumpfteiler) {
        const float schritt = hoehe / schrittteiler;
        const float schrumpf = hoehe / schrumpfteiler;
        float p = gerundet(schritt);
        float q = gerundet(hoehe - p - p);
        for (int i = 0; i < 10; ++i) {
            Kreis& k = s.kreise[std::size_t(i)];
            // Moving out by 20 and widening by 40 enlarges the circle by 20 on each side and keeps
            // its centre.
            k.oben = k.links = p - 20;
            k.durchmesser = q + 40;
            // Bit i belongs to ring i + 1: the mask 0b0000000111 makes rings 1 to 3 white.
            k.weiss = (a.weisseringe >> i) & 1u;
            p = gerundet(schritt + p);
            q = gerundet(q - schrumpf);
        }
    };

    // The centre is that of the import window's rings in both windows.
    ringe(a.ringschritt, a.ringschrumpf);
    // A reference into `s.kreise`, which a second run of `ringe` overwrites; the origin has to be
    // computed before that.
    const Kreis& ring9 = s.kreise[8];
    s.ursprungoben = int(gerundet(ring9.durchmesser / 2 + ring9.oben - float(a.markengroesse) / 2));
    s.ursprunglinks = int(gerundet(ring9.durchmesser / 2 + ring9.links - float(a.markengroesse) / 2));
    if (fenster == Fenster::auswertung)
        ringe(a.auswertungsschritt, a.auswertungsschrumpf);

    // Read after the last run of `ringe`, so the inner ten fits the ring 10 actually drawn.
    const Kreis& zehn = s.kreise[9];
    Kreis& innen = s.kreise[10];
    innen.weiss = false;
    innen.sichtbar = a.innenzehn != Innenzehn::keine;
    innen.oben = zehn.oben;
    innen.links = zehn.links;
    innen.durchmesser = zehn.durchmesser;
    if (a.innenzehn == Innenzehn::halb) {
        // A quarter in from each side and half as wide stays concentric: ring 10 with 400 across
        // gives an inner ten of 200, set in by 100.
        innen.oben = zehn.oben + 0.25f * zehn.durchmesser;
        innen.links = zehn.links + 0.25f * zehn.durchmesser;
        innen.durchmesser = zehn.durchmesser - 0.5f * zehn.durchmesser;
    }
    return s;
}

QString name(int art)
{
    // The names are stored as UTF-8, which the umlaut in the fifth needs.
    return QString::fromUtf8(artvon(art).name);
}

} // namespace Scheibengeometrie

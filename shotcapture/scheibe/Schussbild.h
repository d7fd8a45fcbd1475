#pragma once

#include "shotcapture/scheibe/Scheibengeometrie.h"

#include <QStringList>
#include <QVector>

#include <array>

// Where the shot markers and the mean-point marker of a range of shots lie
// on a drawn target. Positions are twips of the target picture, the top
// left corner of each marker.
namespace Schussbild {

constexpr int markenanzahl = 60;

// One shot to place: its position in hundredths of a millimetre from the
// centre (x to the right, y upwards) and whether its marker is shown.
struct Schuss
{
    int x = 0;
    int y = 0;
    bool zeigen = true;
};

struct Marke
{
    float oben = 0;
    float links = 0;
    bool sichtbar = false;
};

struct Bild
{
    std::array<Marke, markenanzahl> schuesse{};
    Marke schnitt; // the mean point of impact
};

// The shots numbered `von` to `bis` (counted from 1) of `schuesse` (at
// most the first 60 count) placed on `scheibe`; every placed shot, shown
// or not, counts for the mean point, which sits on the centre when no shot
// lies in the range. Markers outside the range are hidden.
Bild platzieren(const QVector<Schuss>& schuesse, int von, int bis, const Scheibengeometrie::Scheibe& scheibe);

// The shots of shot records: a record with "?????" as Teiler is placed
// but not shown.
QVector<Schuss> ausSaetzen(const QStringList& saetze);

} // namespace Schussbild

/*
 * Turns shot coordinates into marker positions on the target picture and averages them for the
 * mean point. ausSaetzen() decodes the records in order, and platzieren() then numbers the shots
 * by their place in that list.
 */
#include "shotcapture/scheibe/Schussbild.h"

#include "shotcapture/scheibe/Schussdatensatz.h"

#include <algorithm>

namespace Schussbild {

namespace {

constexpr float twipsjemillimeter = 56.7f;

float abstand(int hundertstel, float faktor)
{
    // At factor 1, 250 hundredths are 2.5 mm and give 141.75 twips.
    return float(hundertstel) / 100 * twipsjemillimeter * faktor;
}

} // namespace

Bild platzieren(const QVector<Schuss>& schuesse, int von, int bis, const Scheibengeometrie::Scheibe& scheibe)
{
    Bild bild;
    float summex = 0;
    float summey = 0;
    int gezeichnet = 0;
    const int anzahl = std::min(int(schuesse.size()), markenanzahl);
    for (int j = 1; j <= anzahl; ++j) {
        if (j < von || j > bis)
            continue;
        const Schuss& s = schuesse[j - 1];
        const float dx = abstand(s.x, scheibe.faktor);
        // Negated because y counts upwards in a shot while oben grows downwards in the picture.
        const float dy = -abstand(s.y, scheibe.faktor);
        // Each marker keeps the slot of its shot number, whatever the range; slots not written
        // here stay at sichtbar = false.
        bild.schuesse[std::size_t(j - 1)] = {float(scheibe.ursprungoben) + dy, float(scheibe.ursprunglinks) + dx, s.zeigen};
        summex += dx;
        summey += dy;
        ++gezeichnet;
    }
    if (gezeichnet > 0) {
        summex /= float(gezeichnet);
        summey /= float(gezeichnet);
    }
    bild.schnitt = {float(scheibe.ursprungoben) + summey, float(scheibe.ursprunglinks) + summex, true};
    return bild;
}

QVector<Schuss> ausSaetzen(const QStringList& saetze)
{
    QVector<Schuss> schuesse;
    schuesse.reserve(saetze.size());
    for (const QString& satz : saetze)
        schuesse.append({Schussdatensatz::x(satz), Schussdatensatz::y(satz), !Schussdatensatz::ohneposition(satz)});
    return schuesse;
}

} // namespace Schussbild

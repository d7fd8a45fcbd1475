/*
 * Picks the starting font and turns stored or typed numbers into usable sizes and margins. Only
 * the current size is read from the settings; nothing is stored here, so callers write the results
 * back themselves.
 */
#include "output/textausgabe/Ausgabeschrift.h"

#include "core/Einstellslots.h"
#include "core/Einstellwerte.h"
#include "core/Textprozeduren.h"

#include <algorithm>
#include <cmath>

namespace ausgabeschrift {

namespace {

// Only the entries are trimmed, so `name` must come without surrounding blanks.
int eintragsuchen(const QStringList& eintraege, const QString& name, Qt::CaseSensitivity fall)
{
    for (int i = 0; i < eintraege.size(); ++i)
        if (eintraege[i].trimmed().compare(name, fall) == 0)
            return i;
    return -1;
}

} // namespace

QString schriftartwaehlen(const QStringList& eintraege, const QString& festbreitenschrift)
{
    int i = eintragsuchen(eintraege, wunschschrift, Qt::CaseSensitive);
    if (i < 0 && !festbreitenschrift.trimmed().isEmpty())
        i = eintragsuchen(eintraege, festbreitenschrift.trimmed(), Qt::CaseInsensitive);
    if (i < 0 && !eintraege.isEmpty())
        i = 0;
    // Returned untrimmed, so that the caller can find the entry again by exact comparison.
    return i < 0 ? QString() : eintraege[i];
}

int aktuelleschriftgroesse()
{
    const int gespeichert = einstellwerte[Einstellslot::schriftgroesse];
    return gespeichert != 0 ? gespeichert : anfangsgroesse;
}

int schriftgroessebegrenzen(int groesse)
{
    return std::clamp(groesse, kleinstegroesse, groesstegroesse);
}

int linkerrandlesen(const QString& text)
{
    const double zahl = zahllesen(text);
    // A NaN would pass through the clamp, and converting it to int is undefined.
    if (!std::isfinite(zahl))
        return 0;
    // nearbyint rounds a half to the even neighbour in the default mode.
    const double gerundet = std::nearbyint(std::clamp(zahl, 0.0, double(groessterrand)));
    // Limited first, then rounded: -3 gives 0, 2.5 gives 2, 3.5 gives 4.
    return int(gerundet);
}

} // namespace ausgabeschrift

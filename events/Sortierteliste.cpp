/*
 * Finds by binary search where a row belongs in an already sorted list and inserts it there.
 */
#include "events/Sortierteliste.h"

#include "platform/controls/roListBoxModell.h"

namespace Sortierteliste {

int stelle(const QStringList& zeilen, const QString& zeile)
{
    int unten = 0;
    int oben = int(zeilen.size());
    while (unten < oben) {
        const int mitte = (unten + oben) / 2;
        // Equal rows push the search right: "b" into a, b, c gives 2.
        if (steuerelemente::textVergleich(zeile, zeilen.at(mitte)) < 0)
            oben = mitte;
        else
            unten = mitte + 1;
    }
    return unten;
}

void einfuegen(QStringList& zeilen, const QString& zeile)
{
    zeilen.insert(stelle(zeilen, zeile), zeile);
}

} // namespace Sortierteliste

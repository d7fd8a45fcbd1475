/*
 * Carries the choice of members for the lists, leaving status test and storage to
 * `Mitgliederstatuswahl`, and collects the member numbers a list starts from.
 */
#include "lists/Listenmitglieder.h"

#include "core/Mitgliederlistenzugriff.h"
#include "core/Mitgliederstatuswahl.h"

bool Listenmitgliederwahl::statuspasst(const QString& aktiv) const
{
    return Mitgliederstatuswahl::statuspasst(status, aktiv);
}

Listenmitgliederwahl Listenmitgliederwahl::gemerkte()
{
    Listenmitgliederwahl w;
    Mitgliederstatuswahl::gemerkte(w.selektierte, w.status);
    return w;
}

void Listenmitgliederwahl::merken() const
{
    Mitgliederstatuswahl::merken(selektierte, status);
}

// Keeps the order of the rows, which count from 1; an empty list gives an empty result.
QVector<int> listenkandidaten(const Mitgliederlistenzugriff& liste, bool selektierte)
{
    QVector<int> ids;
    const int zeilen = liste.zeilenanzahl();
    ids.reserve(zeilen);
    for (int r = 1; r <= zeilen; ++r)
        if (!selektierte || liste.selektiert(r))
            ids.append(liste.mitgliedsnummer(r));
    return ids;
}

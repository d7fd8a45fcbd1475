/*
 * Hands the choice's two fields to Mitgliederstatuswahl, which matches a status and loads or
 * stores what is remembered; no rule is kept here.
 */
#include "finance/Mitgliederauswahl.h"

#include "core/Mitgliederstatuswahl.h"

bool Mitgliederauswahl::statuspasst(const QString& aktiv) const
{
    return Mitgliederstatuswahl::statuspasst(status, aktiv);
}

Mitgliederauswahl Mitgliederauswahl::gemerkte()
{
    Mitgliederauswahl a;
    Mitgliederstatuswahl::gemerkte(a.selektierte, a.status);
    return a;
}

void Mitgliederauswahl::merken() const
{
    Mitgliederstatuswahl::merken(selektierte, status);
}

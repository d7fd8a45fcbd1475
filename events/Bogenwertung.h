#pragma once

#include "events/Bogenzeile.h"
#include "events/Pfeilauswertung.h"

#include <QString>
#include <QStringList>

class Berichtsdatei;

// The three reports of the archery window, written into "BOGEN.TXT" as
// plain lines: the ranking of one group, the starter list and one archer's
// result sheet. The rankings let sorted text decide.
namespace Bogenwertung {

struct Gruppe
{
    QString klasse;
    QString bogen;
    QString entfernung;
    bool einzel = false;
    bool mannschaft = false;
};

extern const QString gruppenmeldung;

// Both rankings unless one is asked for; the report head comes first.
void ranglisteschreiben(Berichtsdatei& datei, const QStringList& zeilen, const Gruppe& gruppe);
void starterlisteschreiben(Berichtsdatei& datei, const QStringList& zeilen);
void ergebnisblattschreiben(Berichtsdatei& datei, const Bogenzeile::Schuetze& felder,
                            const Pfeilauswertung::Blatt& blatt);

} // namespace Bogenwertung

/*
 * Turns a test's plain archer record into the program's own text line by converting each field
 * from UTF-8 and letting Bogenzeile::zeilebilden join them.
 */
#include "events/Bogenumgebung.h"

QString bogenzeile(const Bogenschuetze& s)
{
    Bogenzeile::Schuetze z;
    z.startplatz = QString::fromUtf8(s.startplatz);
    z.nachname = QString::fromUtf8(s.nachname);
    z.vorname = QString::fromUtf8(s.vorname);
    z.verein = QString::fromUtf8(s.verein);
    z.mannschaft = QString::fromUtf8(s.mannschaft);
    z.klasse = QString::fromUtf8(s.klasse);
    z.bogen = QString::fromUtf8(s.bogen);
    z.entfernung = QString::fromUtf8(s.entfernung);
    z.startnr = QString::fromUtf8(s.startnr);
    // Totals go in by index: rings 6, tens 7, x 8.
    z.gsumme[6] = QString::fromUtf8(s.ringe);
    z.gsumme[8] = QString::fromUtf8(s.x);
    z.gsumme[7] = QString::fromUtf8(s.zehner);
    return Bogenzeile::zeilebilden(z);
}

/*
 * Turns the outcome of writing a report into either a warning or the open viewer. Both ways in end
 * in the same function, and the path reaches the viewer through the shared `listendatei`, which
 * must be set before the viewer opens.
 */
#include "output/Berichtsausgabe.h"

#include "core/Berichtsdatei.h"
#include "core/Fensteruebergabe.h"
#include "core/Textdatei.h"
#include "output/textausgabe/Listenausgabe.h"
#include "platform/Dialoge.h"

QString berichtfehlertext(const QString& pfad)
{
    return QStringLiteral("Die Liste ") + pfad + QStringLiteral(" konnte nicht geschrieben werden.");
}

bool berichtzeigen(const QString& pfad, bool geschrieben, const QString& vorspann, const QString& fehler)
{
    if (!geschrieben) {
        meldung(Textdatei::schreibfehlermeldung(vorspann + berichtfehlertext(pfad), fehler), Symbol::Warnung);
        return false;
    }
    listendatei = pfad;
    listenausgabezeigen();
    return true;
}

bool berichtzeigen(Berichtsdatei& datei, const QString& vorspann)
{
    // Closing comes first, as its result decides what is shown and the error is read only
    // afterwards.
    const bool geschrieben = datei.schliessen();
    return berichtzeigen(datei.pfad(), geschrieben, vorspann, datei.fehler());
}

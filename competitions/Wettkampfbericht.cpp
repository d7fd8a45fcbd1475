/*
 * Finishes a calculation by writing its files first and opening the viewer only if all of them
 * succeeded. Failures are collected as paths and reasons in two parallel lists, so one warning can
 * cover both files.
 */
#include "competitions/Wettkampfbericht.h"

#include "competitions/Urkundendatei.h"
#include "competitions/Wettkampfart.h"
#include "core/Berichtsdatei.h"
#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Textdatei.h"
#include "core/Zeilenzeichen.h"
#include "output/textausgabe/Listenausgabe.h"
#include "platform/Dialoge.h"

namespace wettkampfbericht {

bool schreibenUndZeigen(const Wettkampfart& art, Berichtsdatei& bericht, const QStringList* urkunde)
{
    QStringList nicht;
    QStringList gruende;
    QString fehler;
    if (urkunde && !urkundendatei::schreiben(art.urkundendatei, *urkunde, &fehler)) {
        nicht << datenordner + art.urkundendatei;
        gruende << fehler;
    }
    // The report is closed even when the certificate data failed; otherwise a second failure would
    // stay out of the warning.
    if (!bericht.schliessen()) {
        nicht << bericht.pfad();
        gruende << bericht.fehler();
    }
    if (!nicht.isEmpty()) {
        meldung(Textdatei::schreibfehlermeldung(QStringLiteral("Die Datei ") + nicht.join(QStringLiteral(" und "))
                                                    + QStringLiteral(" konnte nicht geschrieben werden!"),
                                                gruende.join(zeilenumbruch)),
                Symbol::Warnung);
        return false;
    }
    // The viewer call takes no argument, so the report's name has to be in listendatei before it.
    listendatei = art.berichtsdatei;
    listenausgabezeigen();
    return true;
}

} // namespace wettkampfbericht

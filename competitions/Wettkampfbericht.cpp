#include "competitions/Wettkampfbericht.h"

#include "competitions/Urkundendatei.h"
#include "competitions/Wettkampfart.h"
#include "core/Berichtsdatei.h"
#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "output/textausgabe/Listenausgabe.h"
#include "platform/Dialoge.h"

namespace wettkampfbericht {

bool schreibenUndZeigen(const Wettkampfart& art, Berichtsdatei& bericht, const QStringList* urkunde)
{
    QStringList nicht;
    if (urkunde && !urkundendatei::schreiben(art.urkundendatei, *urkunde))
        nicht << datenordner + art.urkundendatei;
    if (!bericht.schliessen())
        nicht << bericht.pfad();
    if (!nicht.isEmpty()) {
        meldung(QStringLiteral("Die Datei ") + nicht.join(QStringLiteral(" und ")) + QStringLiteral(" konnte nicht geschrieben werden!"),
                Symbol::Warnung);
        return false;
    }
    listendatei = art.berichtsdatei;
    listenausgabezeigen();
    return true;
}

} // namespace wettkampfbericht

/*
 * Gives `verbinden` the name of every data exchange item together with a closure that starts its
 * work, and opens nothing itself.
 */
#include "exchange/Austauschmenue.h"

#include "core/Mitgliederlistenzugriff.h"
#include "exchange/HV_Updatemanager.h"
#include "exchange/L_Onlinezebdaten.h"
#include "exchange/O_Datenabgleich.h"
#include "exchange/Pocketexport.h"
#include "exchange/Pocketimport.h"
#include "exchange/S_Importtabelle.h"
#include "exchange/Z6_ZEB_Update.h"

void austauschmenueverbinden(const std::function<void(const QString&, std::function<void()>)>& verbinden,
                             const Mitgliederlistenzugriff& liste, const Laufanschluss& anschluss, QWidget* fenster)
{
    verbinden(QStringLiteral("mdatenabgleich"), [fenster] { datenabgleichzeigen(fenster); });
    verbinden(QStringLiteral("o_exportpocket"), [] { pocketdatenexportieren(); });
    verbinden(QStringLiteral("o_importpocket"), [] { pocketdatenimportieren(); });
    // `liste` is held by reference and must outlive the menu's closures, while `beenden` is
    // copied. The row count goes along as a function, so the import can ask for the current number
    // instead of one fixed when the menu was tied.
    verbinden(QStringLiteral("simport"), [&liste, beenden = anschluss.beenden, fenster] {
        csvimportzeigen([&liste] { return liste.zeilenanzahl(); }, beenden, fenster);
    });
    verbinden(QStringLiteral("mexportozeb"), [fenster] { onlineexportzeigen(fenster); });
    verbinden(QStringLiteral("mupdatemanager"), [fenster] { updatemanagerzeigen(fenster); });
    verbinden(QStringLiteral("datensicherung"), [anschluss, fenster] { datensicherungzeigen(anschluss, fenster); });
    verbinden(QStringLiteral("mdatenwinzeb40"), [anschluss, fenster] { datenuebernahmezeigen(anschluss, fenster); });
}

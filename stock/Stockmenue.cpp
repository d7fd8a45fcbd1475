/*
 * Ties menu item names to the functions that open the stock windows, and passes the program's
 * start on to the closing follow-up.
 */
#include "stock/Stockmenue.h"

#include "stock/F_Abschreibungen.h"
#include "stock/F_Bon_Startmodul.h"
#include "stock/F_Munitionsverkauf.h"
#include "stock/F_Wareneinaus.h"
#include "stock/S_Vereinsvermoegen.h"

void stockmenueverbinden(const std::function<void(const QString&, std::function<void()>)>& verbinden,
                         const Mitgliederlistenzugriff& liste, QWidget* fenster)
{
    verbinden(QStringLiteral("mf_ware"), [fenster] { wareneinauszeigen(fenster); });
    // `liste` is captured by reference, here and in the next item, so it must outlive the menu
    // connections.
    verbinden(QStringLiteral("fbonberechnung"), [&liste, fenster] { bonberechnungzeigen(liste, fenster); });
    verbinden(QStringLiteral("mmuniverkauf"), [&liste, fenster] { munitionsverkaufzeigen(liste, fenster); });
    verbinden(QStringLiteral("fabschreibungen"), [fenster] { abschreibungenzeigen(fenster); });
    verbinden(QStringLiteral("sx_vereinsvermoegen"), [fenster] { vereinsvermoegenzeigen(fenster); });
}

void stockstartnachlauf()
{
    abschlussnachlaufzeigen();
}

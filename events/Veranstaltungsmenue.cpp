/*
 * Ties three menu items, by their internal names, to the windows for archery, the elimination
 * shoot and the league; each window opens only when its item's work runs.
 */
#include "events/Veranstaltungsmenue.h"

#include "events/S_Ausscheidungsschiessen.h"
#include "events/sbogen.h"
#include "events/srwk.h"

void veranstaltungsmenueverbinden(const std::function<void(const QString&, std::function<void()>)>& verbinden,
                                  QWidget* fenster)
{
    verbinden(QStringLiteral("MS_Bogen"), [fenster] { bogenzeigen(fenster); });
    verbinden(QStringLiteral("sausscheidungssch"), [fenster] { ausscheidungzeigen(fenster); });
    verbinden(QStringLiteral("Msrwk"), [fenster] { rundenwettkampfzeigen(fenster); });
}

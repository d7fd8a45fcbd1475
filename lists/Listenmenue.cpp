/*
 * Ties nine menu item names to the functions that open the list windows. Six of them work on the
 * rows of the main list and receive it; the last three need only the parent window.
 */
#include "lists/Listenmenue.h"

#include "lists/Detaillistenfenster.h"
#include "lists/L_Jubilarelisten.h"
#include "lists/L_Mannschaftenlisten.h"
#include "lists/L_Mitgliederlisten.h"
#include "lists/L_Mitgliederstatistik.h"
#include "lists/L_Notizenlisten.h"

void listenmenueverbinden(const std::function<void(const QString&, std::function<void()>)>& verbinden,
                          const Mitgliederlistenzugriff& liste, QWidget* fenster)
{
    // The list is captured by reference, so it has to live as long as the menu can call this. The
    // window pointer is copied, but the window itself must still exist then.
    verbinden(QStringLiteral("Mmtglis"), [&liste, fenster] { mitgliederlistenzeigen(liste, fenster); });
    verbinden(QStringLiteral("Mehrlist"), [&liste, fenster] { ehrungenlistenzeigen(liste, fenster); });
    verbinden(QStringLiteral("mlaufbahnlist"), [&liste, fenster] { laufbahnlistenzeigen(liste, fenster); });
    verbinden(QStringLiteral("Msportlist"), [&liste, fenster] { sportgeraetelistenzeigen(liste, fenster); });
    verbinden(QStringLiteral("Mnotizlist"), [&liste, fenster] { notizenlistenzeigen(liste, fenster); });
    verbinden(QStringLiteral("mnadellist"), [&liste, fenster] { leistungsnadellistenzeigen(liste, fenster); });
    verbinden(QStringLiteral("lstatlist"), [fenster] { mitgliederstatistikzeigen(fenster); });
    verbinden(QStringLiteral("Mmannlist"), [fenster] { mannschaftenlistenzeigen(fenster); });
    verbinden(QStringLiteral("Mjublist"), [fenster] { jubilarelistenzeigen(fenster); });
}

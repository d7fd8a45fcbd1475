/*
 * Ties each office menu item to a function that opens its window, and passes the program start's
 * due-date step on to the planner.
 */
#include "office/Bueromenue.h"

#include "office/antrag/S_Antraege.h"
#include "office/jahresplan/S_Jahresplanung.h"
#include "office/tagebuch/S_Tagebuch.h"
#include "office/termine/S_Terminplaner.h"
#include "office/termine/Terminliste.h"
#include "office/serienbrief/S_Serienbrief.h"
#include "office/urkunde/S_Urkundendruck.h"

void bueromenueverbinden(const std::function<void(const QString&, std::function<void()>)>& verbinden,
                         const Mitgliederlistenzugriff& liste,
                         std::function<QStringList(const QString&)> urkundenleser, QWidget* fenster)
{
    // The list is captured by reference, so it must outlive these menu connections. Both letter
    // items open the same window and differ only in the number handed over.
    verbinden(QStringLiteral("Mserbrief"), [&liste, fenster] { serienbriefzeigen(304, &liste, fenster); });
    verbinden(QStringLiteral("settikette"), [&liste, fenster] { serienbriefzeigen(305, &liste, fenster); });
    // The reader is moved into the item's function, which keeps it for every later call;
    // `urkundenleser` must not be used after this.
    verbinden(QStringLiteral("murkunde"),
              [leser = std::move(urkundenleser), fenster] { urkundendruckzeigen(leser, fenster); });
    verbinden(QStringLiteral("santragundpass"), [fenster] { antraegezeigen(fenster); });
    verbinden(QStringLiteral("Mtermin"), [fenster] { terminplanerzeigen(fenster); });
    verbinden(QStringLiteral("stagebuchprotokoll"), [fenster] { tagebuchzeigen(fenster); });
    verbinden(QStringLiteral("sjahresplanung"), [fenster] { jahresplanungzeigen(fenster); });
}

void terminebeiprogrammstart()
{
    terminebeimstartberechnen();
}

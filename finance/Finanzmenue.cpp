/*
 * Wraps the work of each finance menu item in a closure and hands it to `verbinden`, opening
 * nothing itself.
 */
#include "finance/Finanzmenue.h"

#include "finance/Aussenstaende.h"
#include "finance/F_Kontostartmodul.h"
#include "finance/S_Jahresabschluss.h"
#include "finance/buchungslisten/F_Buchungenlisten.h"

// `liste` is captured by reference and must outlive the menu. `hauptverbindung` is copied and
// called anew each time.
void finanzmenueverbinden(const std::function<void(const QString&, std::function<void()>)>& verbinden,
                          const Mitgliederlistenzugriff& liste, std::function<Datenbank*()> hauptverbindung,
                          QWidget* fenster)
{
    verbinden(QStringLiteral("f_kontoverwaltung"), [fenster] { kontoverwaltungzeigen(fenster); });
    verbinden(QStringLiteral("Mbeitrag"), [&liste, fenster] { buchungenlistenzeigen(liste, fenster); });
    verbinden(QStringLiteral("Mgesamtaus"),
              [&liste, hauptverbindung] { aussenstaendelisten(hauptverbindung(), liste); });
    verbinden(QStringLiteral("Mjahrab"), [fenster] { jahresabschlusszeigen(fenster); });
}

/*
 * Binds the menu key "sbiathlon" to the biathlon hub and opens that window only after the login's
 * right to write club files was checked, which holds for the menu and for direct callers alike.
 */
#include "biathlon/Biathlonmenue.h"

#include "biathlon/S_Biath_Startmodul.h"
#include "core/Zugriffsrechte.h"
#include "output/Fensteraufruf.h"

void biathlonmenueverbinden(const std::function<void(const QString&, std::function<void()>)>& verbinden,
                            QWidget* fenster)
{
    verbinden(QStringLiteral("sbiathlon"), [fenster] { biathlonzeigen(fenster); });
}

void biathlonzeigen(QWidget* fenster)
{
    if (!anmeldungErlaubt(Zugriffsrechte::aktuell().vereinsdateienSchreiben(),
                          QStringLiteral("dürfen keine Biathlonwettkämpfe bearbeitet werden.")))
        return;
    fensteroeffnen<S_Biath_Startmodul>(fenster);
}

#include "biathlon/Biathlonmenue.h"

#include "biathlon/S_Biath_Startmodul.h"
#include "output/Fensteraufruf.h"

void biathlonmenueverbinden(const std::function<void(const QString&, std::function<void()>)>& verbinden,
                            QWidget* fenster)
{
    verbinden(QStringLiteral("sbiathlon"), [fenster] { fensteroeffnen<S_Biath_Startmodul>(fenster); });
}

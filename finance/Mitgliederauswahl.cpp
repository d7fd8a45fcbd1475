#include "finance/Mitgliederauswahl.h"

#include "core/Einstellslots.h"
#include "core/Programmvariablen.h"

bool Mitgliederauswahl::statuspasst(const QString& aktiv) const
{
    static const std::array<QString, 4> kennungen{QStringLiteral("A"), QStringLiteral("P"), QStringLiteral("V"),
                                                  QStringLiteral("Z")};
    for (std::size_t i = 0; i < kennungen.size(); ++i)
        if (status[i] && aktiv == kennungen[i])
            return true;
    return false;
}

Mitgliederauswahl Mitgliederauswahl::gemerkte()
{
    Mitgliederauswahl a;
    a.selektierte = einstellwerte[Einstellslot::mitgliederwahl] == 1;
    a.status = {einstellwerte[Einstellslot::ergebnisstatus] != 0,
                einstellwerte[Einstellslot::ergebnisstatusPassiv] != 0,
                einstellwerte[Einstellslot::ergebnisstatusVerstorben] != 0, false};
    return a;
}

void Mitgliederauswahl::merken() const
{
    einstellwerte[Einstellslot::mitgliederwahl] = selektierte ? 1 : 0;
    einstellwerte[Einstellslot::ergebnisstatus] = status[0] ? 1 : 0;
    einstellwerte[Einstellslot::ergebnisstatusPassiv] = status[1] ? 1 : 0;
    einstellwerte[Einstellslot::ergebnisstatusVerstorben] = status[2] ? 1 : 0;
}

/*
 * Matches a member's status letter against four tick boxes and moves the choice to and from the
 * shared settings array. The position in the status array is the only link between box and letter,
 * so the letter list and both copying functions must keep the same order.
 */
#include "core/Mitgliederstatuswahl.h"

#include "core/Einstellslots.h"
#include "core/Einstellwerte.h"

namespace Mitgliederstatuswahl {

bool statuspasst(const Status& status, const QString& aktiv)
{
    static const std::array<QString, 4> kennungen{QStringLiteral("A"), QStringLiteral("P"), QStringLiteral("V"),
                                                  QStringLiteral("Z")};
    for (std::size_t i = 0; i < kennungen.size(); ++i)
        if (status[i] && aktiv == kennungen[i])
            return true;
    return false;
}

void gemerkte(bool& selektierte, Status& status)
{
    // Only exactly 1 means the selected rows, while any nonzero value ticks a status.
    selektierte = einstellwerte[Einstellslot::mitgliederwahl] == 1;
    status = {einstellwerte[Einstellslot::ergebnisstatus] != 0, einstellwerte[Einstellslot::ergebnisstatusPassiv] != 0,
              einstellwerte[Einstellslot::ergebnisstatusVerstorben] != 0, false};
}

// The fourth box is dropped: ticks 1, 0, 0, 1 come back as 1, 0, 0, 0.
void merken(bool selektierte, const Status& status)
{
    einstellwerte[Einstellslot::mitgliederwahl] = selektierte ? 1 : 0;
    einstellwerte[Einstellslot::ergebnisstatus] = status[0] ? 1 : 0;
    einstellwerte[Einstellslot::ergebnisstatusPassiv] = status[1] ? 1 : 0;
    einstellwerte[Einstellslot::ergebnisstatusVerstorben] = status[2] ? 1 : 0;
}

} // namespace Mitgliederstatuswahl

#include "lists/Listenmitglieder.h"

#include "core/Einstellslots.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Programmvariablen.h"

bool Listenmitgliederwahl::statuspasst(const QString& aktiv) const
{
    static const std::array<QString, 4> kennungen{QStringLiteral("A"), QStringLiteral("P"), QStringLiteral("V"),
                                                  QStringLiteral("Z")};
    for (std::size_t i = 0; i < kennungen.size(); ++i)
        if (status[i] && aktiv == kennungen[i])
            return true;
    return false;
}

Listenmitgliederwahl Listenmitgliederwahl::gemerkte()
{
    Listenmitgliederwahl w;
    w.selektierte = einstellwerte[Einstellslot::mitgliederwahl] == 1;
    w.status = {einstellwerte[Einstellslot::ergebnisstatus] != 0,
                einstellwerte[Einstellslot::ergebnisstatusPassiv] != 0,
                einstellwerte[Einstellslot::ergebnisstatusVerstorben] != 0, false};
    return w;
}

void Listenmitgliederwahl::merken() const
{
    einstellwerte[Einstellslot::mitgliederwahl] = selektierte ? 1 : 0;
    einstellwerte[Einstellslot::ergebnisstatus] = status[0] ? 1 : 0;
    einstellwerte[Einstellslot::ergebnisstatusPassiv] = status[1] ? 1 : 0;
    einstellwerte[Einstellslot::ergebnisstatusVerstorben] = status[2] ? 1 : 0;
}

QVector<int> listenkandidaten(const Mitgliederlistenzugriff& liste, bool selektierte)
{
    QVector<int> ids;
    const int zeilen = liste.zeilenanzahl();
    ids.reserve(zeilen);
    for (int r = 1; r <= zeilen; ++r)
        if (!selektierte || liste.selektiert(r))
            ids.append(liste.mitgliedsnummer(r));
    return ids;
}

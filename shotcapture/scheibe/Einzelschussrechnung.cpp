/*
 * Computes the totals of manually entered shots from the texts of their boxes. berechnen() and
 * werte() both read a box through wert(), so the sums and the handed-back rings agree.
 */
#include "shotcapture/scheibe/Einzelschussrechnung.h"

#include "core/Textprozeduren.h"

#include <cmath>

namespace Einzelschussrechnung {

int wert(const QString& feld)
{
    // In the default rounding mode halves go to the even number: 2.5 gives 2, 3.5 gives 4.
    return int(std::nearbyint(zahllesen(QVariant(feld))));
}

bool schussfeldgueltig(const QString& feld)
{
    if (feld.isEmpty() || feld == QLatin1String("*"))
        return true;
    // Two characters are enough for "10"; the limit also refuses "007" and keeps toInt() from
    // overflowing.
    if (feld.size() > 2)
        return false;
    for (const QChar c : feld)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return feld.toInt() <= 10;
}

Summen berechnen(const Felder& felder, const QString& von, const QString& bis, bool zehner)
{
    const int erster = wert(von);
    const int letzter = wert(bis);
    Summen s;
    for (int i = 0; i < schussfelder; ++i) {
        const QString& feld = felder[std::size_t(i)];
        if (feld.isEmpty())
            continue;
        const int ring = wert(feld);
        s.ringe += ring;
        s.serien[std::size_t(i / 10)] += ring;
        if (zehner)
            s.ausschuss += feld == QStringLiteral("10") ? 1 : 0;
        else if (erster <= i + 1 && i + 1 <= letzter)
            s.ausschuss += ring;
    }
    return s;
}

std::array<int, schussfelder> werte(const Felder& felder)
{
    std::array<int, schussfelder> w{};
    for (std::size_t i = 0; i < felder.size(); ++i)
        w[i] = wert(felder[i]);
    return w;
}

QString Summen::ringetext() const
{
    return QString::number(ringe).rightJustified(4, QLatin1Char('0'));
}

QString Summen::ausschusstext() const
{
    return QString::number(ausschuss).rightJustified(3, QLatin1Char('0'));
}

} // namespace Einzelschussrechnung

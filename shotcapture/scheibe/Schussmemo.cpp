/*
 * Splits the stored shot memo by character position; each reader passes it through lesbar() first,
 * because the offsets hold only with the leading blank in place.
 */
#include "shotcapture/scheibe/Schussmemo.h"

#include "core/Textprozeduren.h"
#include "shotcapture/scheibe/Schussdatensatz.h"

namespace Schussmemo {

QString lesbar(const QString& memo)
{
    if (memo.trimmed().isEmpty())
        return memo;
    // A first ring of 9 takes the two characters " 9". A memo that starts with "9" is therefore
    // one character short, and the added blank shifts everything behind it back into place.
    const QChar erstes = memo[0];
    if (erstes == QLatin1Char('1') || erstes == QLatin1Char(' '))
        return memo;
    return QLatin1Char(' ') + memo;
}

bool mitschussdaten(const QString& memo)
{
    return lesbar(memo).size() > ringblock;
}

std::array<int, 60> ringwerte(const QString& memo)
{
    const QString text = lesbar(memo);
    std::array<int, 60> werte{};
    // mid() beyond the end returns an empty text, so a short memo is not read out of bounds.
    for (int i = 0; i < int(werte.size()); ++i)
        werte[std::size_t(i)] = int(zahllesen(QVariant(text.mid(2 * i, 2))));
    return werte;
}

QStringList schussdaten(const QString& memo)
{
    const QString text = lesbar(memo);
    QStringList saetze;
    // A memo of 165 characters gives pieces of 20, 20 and 5.
    for (int p = ringblock; p < text.size(); p += Schussdatensatz::laenge)
        saetze << text.mid(p, Schussdatensatz::laenge);
    return saetze;
}

} // namespace Schussmemo

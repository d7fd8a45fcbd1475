/*
 * Builds bank lines of fixed width, cuts them apart again and finds their place in the sorted
 * directory. bankzeilebilden() lays down the columns that the reading functions and istBankzeile()
 * rely on, so a change of width must suit them all.
 */
#include "core/einstellungen/Bankverzeichnis.h"

#include "platform/DatenbankKollation.h"

#include <algorithm>

namespace {

constexpr int blzanfang = 31; // 0-based: column 32

// True for an empty text too, so callers also check the length.
bool nurZiffern(const QString& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar z) { return z >= QLatin1Char('0') && z <= QLatin1Char('9'); });
}

} // namespace

QString bankzeilebilden(const QString& name, const QString& blz)
{
    // Cut to 30 and filled to 31, so at least one blank stands between name and code.
    return name.left(banknamenlaenge).leftJustified(blzanfang, QLatin1Char(' ')) + blz;
}

QString bankzeilenname(const QString& zeile)
{
    return zeile.left(banknamenlaenge).trimmed();
}

QString bankzeilenblz(const QString& zeile)
{
    return zeile.mid(blzanfang, blzlaenge);
}

bool istBankzeile(const QString& zeile)
{
    const QString blz = bankzeilenblz(zeile);
    return zeile.size() == blzanfang + blzlaenge && blz.size() == blzlaenge && nurZiffern(blz)
           && !bankzeilenname(zeile).isEmpty();
}

QString bankeingabepruefen(const QString& name, const QString& blz)
{
    // The field takes digits only, but a pasted code may still hold others.
    if (blz.size() != blzlaenge || !nurZiffern(blz))
        return QStringLiteral("Die Bankleitzahl muß genau 8 Stellen lang sein!");
    if (name.isEmpty())
        return QStringLiteral("Es muß ein Bankname eingegeben werden!");
    return QString();
}

int bankeinfuegestelle(const QStringList& zeilen, const QString& zeile)
{
    // Needs a list already sorted by the same comparison. An equal line goes after those present;
    // an empty list gives 0.
    const auto stelle = std::upper_bound(zeilen.begin(), zeilen.end(), zeile, [](const QString& a, const QString& b) {
        return deutschVergleichen(a, b) < 0;
    });
    return int(stelle - zeilen.begin());
}

/*
 * Keeps an Ausschussregel in a text file of five lines, of which the second to fourth hold the
 * rule; the outer two are written as "0" and not read.
 */
#include "shotcapture/geraete/Rikastandard.h"

#include "core/Textdatei.h"

#include <QStringList>

namespace Rikastandard {

Schussauswertung::Ausschussregel lesen(const QString& pfad)
{
    QStringList zeilen;
    // An unreadable file gives a rule with `zehner` off and both limits "0".
    if (!Textdatei::lesen(pfad, zeilen))
        return {false, QStringLiteral("0"), QStringLiteral("0")};
    return {zeilen.value(1).trimmed() == QStringLiteral("1"), zeilen.value(2), zeilen.value(3)};
}

bool schreiben(const QString& pfad, const Schussauswertung::Ausschussregel& regel)
{
    return Textdatei::schreiben(pfad, {QStringLiteral("0"), regel.zehner ? QStringLiteral("1") : QStringLiteral("0"),
                                       regel.von, regel.bis, QStringLiteral("0")});
}

} // namespace Rikastandard

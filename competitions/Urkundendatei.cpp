/*
 * Stores certificate rows in the data folder below an identifying first line and returns them
 * without it; a file that is unreadable, empty or differently marked gives no rows.
 */
#include "competitions/Urkundendatei.h"

#include "core/Datenordner.h"
#include "core/Textdatei.h"
#include "core/Zeilendatei.h"

namespace urkundendatei {

bool schreiben(const QString& dateiname, const QStringList& zeilen, QString* fehler)
{
    return zeilendateischreiben(datenordner + dateiname, QStringList{kennung} + zeilen, fehler, Textdatei::Kodierung::utf8);
}

QStringList lesen(const QString& dateiname)
{
    QStringList zeilen;
    if (!Textdatei::lesen(datenordner + dateiname, zeilen) || zeilen.value(0) != kennung)
        return {};
    return zeilen.mid(1);
}

} // namespace urkundendatei

/*
 * Turns the time texts of a start card into a computed run time and total time. The clock times
 * give the run time first, and the total is then derived from it, so these two steps cannot change
 * places. Results go back into the same Rennzeiten, and rennzeitfehler judges them afterwards by
 * their text length.
 */
#include "biathlon/Rennzeiten.h"

#include "core/Datumprozeduren.h"
#include "core/Textprozeduren.h"

#include <cmath>

QString zeitmillimake(const QString& wert)
{
    QString d = wert.trimmed();
    d.remove(u':');
    switch (d.size()) {
    case 1: return QStringLiteral("000:00:0") + d;
    case 2: return QStringLiteral("000:00:") + d;
    case 3: return QStringLiteral("000:0") + d.left(1) + u':' + d.mid(1, 2);
    case 4: return QStringLiteral("000:") + d.left(2) + u':' + d.mid(2, 2);
    case 5: return QStringLiteral("00") + d.left(1) + u':' + d.mid(1, 2) + u':' + d.mid(3, 2);
    case 6: return QStringLiteral("0") + d.left(2) + u':' + d.mid(2, 2) + u':' + d.mid(4, 2);
    case 7: return d.left(3) + u':' + d.mid(3, 2) + u':' + d.mid(5, 2);
    default: return QString();
    }
}

namespace {

void laufzeitAusUhrzeiten(Rennzeiten& zeiten)
{
    if (zeiten.startzeit.isEmpty() || zeiten.zielzeit.isEmpty())
        return;
    // Example: 10:00:00 to 10:25:30 is 1530 seconds and gives "025:30:00". The width of three is
    // only a minimum, so 1000 minutes yield a tenth character, which rennzeitfehler detects.
    const qint32 sekunden = uhrzeitumrechnen(zeiten.zielzeit) - uhrzeitumrechnen(zeiten.startzeit);
    // A finish before the start is refused on OK; until then the run time
    // keeps what it held rather than showing a negative time.
    if (sekunden < 0)
        return;
    zeiten.laufzeit = QStringLiteral("%1:%2:00")
                          .arg(sekunden / 60, 3, 10, QLatin1Char('0'))
                          .arg(sekunden % 60, 2, 10, QLatin1Char('0'));
}

qint64 sekundenhundertstel(const QString& feld)
{
    return std::lround(100.0 * double(zahllesen(feld)));
}

} // namespace

void zeitenberechnen(Rennzeiten& zeiten)
{
    laufzeitAusUhrzeiten(zeiten);
    const QString& l = zeiten.laufzeit;
    // Without credit or penalty the total is a plain copy, so an empty run time empties it too.
    if (zeiten.einzellader.isEmpty() && zeiten.gutschrift.isEmpty() && zeiten.strafe.isEmpty()) {
        zeiten.gesamtzeit = l;
        return;
    }
    // With a credit or penalty but no run time, the total keeps what it held.
    if (l.isEmpty())
        return;
    // All is summed in hundredths: "025:30:00" is 25 * 6000 + 30 * 100 = 153000.
    const qint64 h = std::lround(zahllesen(l.left(3)) * 6000.0 + zahllesen(l.mid(4, 2)) * 100.0
                                 + zahllesen(l.right(2)));
    // Credits shorten and the penalty lengthens: 20 seconds of credit and 60 of penalty turn
    // 153000 into 157000, which is 26 minutes 10 seconds.
    const qint64 g = h - sekundenhundertstel(zeiten.einzellader) - sekundenhundertstel(zeiten.gutschrift)
                     + sekundenhundertstel(zeiten.strafe);
    zeiten.gesamtzeit = laufzeitformatieren(qint32(qMax<qint64>(0, g)));
}

QString rennzeitfehler(const Rennzeiten& berechnet)
{
    const bool laufzeit = berechnet.laufzeit.size() > laufzeitfeldbreite;
    if (!laufzeit && berechnet.gesamtzeit.size() <= laufzeitfeldbreite)
        return QString();
    return QStringLiteral("Die Zeit kann nicht übernommen werden: sie ergäbe eine ")
           + (laufzeit ? QStringLiteral("Laufzeit von ") + berechnet.laufzeit
                       : QStringLiteral("Gesamtzeit von ") + berechnet.gesamtzeit)
           + QStringLiteral(" (Min:Sek:100stel). Laufzeit und Gesamtzeit müssen unter 1000 Minuten liegen "
                            "(höchstens 999:59:99). Bitte prüfen Sie die Eingabe.");
}

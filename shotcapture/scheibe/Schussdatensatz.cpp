/*
 * Cuts the fixed-width shot record into its fields, checks it, builds it and turns it. The field
 * readers do not check their input, so gueltig() has to accept a record before their numbers mean
 * anything. bilden() and lageausteiler() write positions through the same helpers and so agree on
 * the format.
 */
#include "shotcapture/scheibe/Schussdatensatz.h"

#include "core/Textprozeduren.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Schussdatensatz {

namespace {

bool ziffern(const QString& text)
{
    // isDigit() also accepts the digits of other scripts, hence the additional limit to ASCII.
    for (QChar c : text)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    return !text.isEmpty();
}

bool vorzeichen(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-');
}

// Rounds half to the even neighbour, as every rounding of the plot does.
qint64 ganzgerundet(double wert)
{
    // nearbyint() follows the current rounding mode, by default half to even: 2.5 becomes 2 and
    // 3.5 becomes 4.
    return qint64(std::nearbyint(wert));
}

QString vorzeichenfeld(QChar zeichen, qint64 betrag)
{
    // The remainder holds the field at five digits by dropping higher ones: 123456 is written as
    // 23456.
    return zeichen + QString::number(betrag % 100000).rightJustified(5, QLatin1Char('0'));
}

QString vorzeichenfeld(int wert)
{
    // Widened before abs(), because the lowest int has no positive counterpart in 32 bits.
    return vorzeichenfeld(wert < 0 ? QLatin1Char('-') : QLatin1Char('+'), std::abs(qint64(wert)));
}

} // namespace

bool gueltig(const QString& satz)
{
    // The length comes first, since the sign tests below index the text directly.
    if (satz.size() != laenge)
        return false;
    const QString teiler = satz.mid(3, 5);
    if (!ziffern(satz.left(3)) || !(ziffern(teiler) || teiler == QStringLiteral("?????")))
        return false;
    if (!vorzeichen(satz[8]) || !vorzeichen(satz[14]) || !ziffern(satz.mid(9, 5)) || !ziffern(satz.mid(15, 5)))
        return false;
    return ring(satz) <= 10;
}

int ring(const QString& satz)
{
    return int(ganzgerundet(zahllesen(QVariant(satz.left(2)))));
}

QString ringtext(const QString& satz)
{
    return satz.left(2) + QLatin1Char('.') + satz.mid(2, 1);
}

float ringzehntel(const QString& satz)
{
    return zahllesen(QVariant(ringtext(satz)));
}

QString teilertext(const QString& satz)
{
    return satz.mid(3, 4) + QLatin1Char('.') + satz.mid(7, 1);
}

bool ohneposition(const QString& satz)
{
    return satz.mid(3, 5) == QStringLiteral("?????");
}

QString xtext(const QString& satz)
{
    return satz.mid(8, 6);
}

QString ytext(const QString& satz)
{
    return satz.mid(14, 6);
}

int x(const QString& satz)
{
    return int(zahllesen(QVariant(xtext(satz))));
}

int y(const QString& satz)
{
    return int(zahllesen(QVariant(ytext(satz))));
}

QString bilden(int ringzehntel, int teilerzehntel, int xwert, int ywert)
{
    // For example 98, 1234, 123 and -45 give "09801234+00123-00045".
    return QString::number(std::abs(ringzehntel) % 1000).rightJustified(3, QLatin1Char('0'))
           + QString::number(std::abs(teilerzehntel) % 100000).rightJustified(5, QLatin1Char('0'))
           + vorzeichenfeld(xwert) + vorzeichenfeld(ywert);
}

QString vierteldrehung(const QString& satz)
{
    if (satz.size() < laenge)
        return satz;
    const QChar altx = satz[8];
    const QChar alty = satz[14];
    QChar neux = QLatin1Char('+');
    QChar neuy = QLatin1Char('+');
    // The turn moves characters and converts no numbers: x +00100 and y +00200 become x +00200 and
    // y -00100. If either sign is unreadable, both new signs are plus.
    if (vorzeichen(altx) && vorzeichen(alty)) {
        neux = alty;
        neuy = altx == QLatin1Char('+') ? QLatin1Char('-') : QLatin1Char('+');
    }
    return satz.left(8) + neux + satz.mid(15, 5) + neuy + satz.mid(9, 5) + satz.mid(20);
}

Lage lageausteiler(qint64 teiler, double winkel)
{
    constexpr double grad = 3.14159265358979323846 / 180.0;
    const qint64 p = std::llabs(ganzgerundet(double(teiler) * std::sin(winkel * grad)));
    // q is derived from the already rounded p. A Teiler of 100 at 30 degrees gives p = 50, then
    // 10000 - 2500 = 7500 and q = 87, so the fields are "+00050" and "+00087".
    const qint64 quadrat = teiler * teiler - p * p;
    const qint64 q = std::llabs(ganzgerundet(std::sqrt(double(std::max<qint64>(quadrat, 0)))));
    const QChar plus = QLatin1Char('+');
    const QChar minus = QLatin1Char('-');
    const bool rechts = winkel < 180;
    const bool oben = winkel < 90 || winkel >= 270;
    return {vorzeichenfeld(rechts ? plus : minus, p), vorzeichenfeld(oben ? plus : minus, q)};
}

} // namespace Schussdatensatz

/*
 * Computes the score sheet on the texts of a Blatt. berechnen turns arrows into end sums and half
 * results and hands the latter to boxsetzen, which has summenbilden renew the totals. Boxes 0 to 2
 * hold rings, tens and X of the first half, 3 to 5 those of the second, 6 to 8 the totals. The key
 * functions reduce input to the entries that the arithmetic reads.
 */
#include "events/Pfeilauswertung.h"

#include "core/Textprozeduren.h"

namespace Pfeilauswertung {

int ringe(const QString& pfeil)
{
    if (Bogenzeile::istX(pfeil))
        return 10;
    return int(zahllesen(pfeil));
}

void berechnen(Blatt& blatt)
{
    int zehner = 0;
    int zehnerErsteHaelfte = 0;
    std::array<int, Bogenzeile::passenanzahl> summen{};
    std::array<int, Bogenzeile::passenanzahl> xe{};
    for (int e = 0; e < Bogenzeile::passenanzahl; ++e) {
        for (int i = 0; i < 6; ++i) {
            const QString& pfeil = blatt.pfeile[std::size_t(e * 6 + i)];
            if (Bogenzeile::istX(pfeil)) {
                summen[std::size_t(e)] += 10;
                ++xe[std::size_t(e)];
            } else {
                const float wert = zahllesen(pfeil);
                summen[std::size_t(e)] += int(wert);
                // An X adds ten rings but is not counted here; tens and X are kept apart.
                if (wert == 10.0f)
                    ++zehner;
            }
        }
        blatt.esumme[std::size_t(e)] = QString::number(summen[std::size_t(e)]);
        blatt.xer[std::size_t(e)] = QString::number(xe[std::size_t(e)]);
        // End index 5 closes the first 36 arrows. The second half is later found by subtraction:
        // 580 rings in all less 300 gives 280.
        if (e == 5)
            zehnerErsteHaelfte = zehner;
    }
    int ringsumme = 0;
    int xsumme = 0;
    int ringeErste = 0;
    int xErste = 0;
    for (int e = 0; e < Bogenzeile::passenanzahl; ++e) {
        ringsumme += summen[std::size_t(e)];
        xsumme += xe[std::size_t(e)];
        if (e == 5 && ringsumme != 0) {
            boxsetzen(blatt, 0, QString::number(ringsumme));
            boxsetzen(blatt, 1, QString::number(zehnerErsteHaelfte));
            boxsetzen(blatt, 2, QString::number(xsumme));
            ringeErste = ringsumme;
            xErste = xsumme;
        }
    }
    if (ringsumme != 0) {
        boxsetzen(blatt, 3, QString::number(ringsumme - ringeErste));
        boxsetzen(blatt, 4, QString::number(zehner - zehnerErsteHaelfte));
        boxsetzen(blatt, 5, QString::number(xsumme - xErste));
    }
}

void summenbilden(Blatt& blatt)
{
    const auto wert = [&blatt](int i) { return int(zahllesen(blatt.gsumme[std::size_t(i)])); };
    blatt.gsumme[6] = QString::number(wert(0) + wert(3));
    blatt.gsumme[7] = QString::number(wert(1) + wert(4));
    blatt.gsumme[8] = QString::number(wert(2) + wert(5));
}

void leeren(Blatt& blatt)
{
    for (auto& pfeil : blatt.pfeile)
        pfeil.clear();
    // Runs before the X counts are cleared, since it writes "0" into them as well as into the end
    // sums.
    berechnen(blatt);
    for (auto& x : blatt.xer)
        x.clear();
    // The order matters: clearing a half box makes summenbilden write numbers into 6 to 8, so the
    // totals are emptied last.
    for (int i = 0; i < 9; ++i)
        boxsetzen(blatt, i, QString());
}

void boxsetzen(Blatt& blatt, int box, const QString& text)
{
    // An unchanged half box leaves the totals as they are, even if they were typed by hand.
    if (blatt.gsumme[std::size_t(box)] == text)
        return;
    blatt.gsumme[std::size_t(box)] = text;
    if (box < 6)
        summenbilden(blatt);
}

QString pfeileintrag(const QString& text)
{
    // Key by key, "10" would end as "0".
    if (text == QLatin1String("10"))
        return text;
    QString eintrag;
    // Backspace characters are skipped, as pfeiltaste would empty the entry on them. "X9" ends as
    // "9".
    for (const QChar c : text)
        if (c != QChar(8))
            eintrag = pfeiltaste(eintrag, c.unicode());
    return eintrag;
}

QString pfeiltaste(const QString& feld, int taste)
{
    if (taste == '+')
        return QStringLiteral("10");
    if (taste == 'x' || taste == 'X')
        return QStringLiteral("X");
    const int code = zifferntastefiltern(taste);
    if (code == 8)
        return QString();
    if ((code >= '0' && code <= '9') || code == '*')
        return QString(QChar(code));
    return feld;
}

} // namespace Pfeilauswertung

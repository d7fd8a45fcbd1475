/*
 * Works out a knock-out bracket in memory and converts it to and from a flat list of lines. The
 * constructor gives the seat lists their lengths, and the calculation and both conversions index
 * them unchecked, so these lengths must not change. `zeilen` and `lesen` walk the seats in the
 * same order and have to be altered together.
 */
#include "events/Ausscheidung.h"

#include "core/Textprozeduren.h"

namespace Ausscheidung {

Bogen::Bogen()
{
    for (int s = 0; s < stufenanzahl; ++s)
        for (int i = 0; i < plaetze(s); ++i) {
            namen[std::size_t(s)] << QString();
            werte[std::size_t(s)] << QStringLiteral("0");
        }
}

namespace {

// 0 when neither wins, 1 when the first, 2 when the second of the pair.
int sieger(const QString& wertA, const QString& wertB, bool teiler)
{
    const float a = zahllesen(wertA);
    const float b = zahllesen(wertB);
    if (a == b)
        return 0;
    // Teiler turns the comparison round: for 95 against 90 the first wins normally (true !=
    // false), the second in mode Teiler (true != true).
    return (a > b) != teiler ? 1 : 2;
}

} // namespace

void berechnen(Bogen& bogen, bool teiler)
{
    // Stages run upwards, so a name moved in one round is in place when the next round is worked
    // out.
    for (int s = 0; s + 1 < stufenanzahl; ++s) {
        const QStringList& n = bogen.namen[std::size_t(s)];
        const QStringList& w = bogen.werte[std::size_t(s)];
        for (int k = 0; k < plaetze(s) / 2; ++k) {
            const int wer = sieger(w[2 * k], w[2 * k + 1], teiler);
            // Pair 3 is seats 6 and 7; its winner goes to seat 3 of the next stage. An undecided
            // pair leaves the name already there.
            if (wer != 0)
                bogen.namen[std::size_t(s + 1)][k] = n[2 * k + wer - 1];
        }
    }
    const QStringList& n = bogen.namen[3];
    const QStringList& w = bogen.werte[3];
    const int wer = sieger(w[0], w[1], teiler);
    const QString name = wer == 0 ? QString() : n[wer - 1];
    if (name.isEmpty()) {
        bogen.gewinner = QStringLiteral("Gewinner:");
        return;
    }
    const QString wert = n[0] == name ? w[0] : w[1];
    bogen.gewinner = QStringLiteral("Gewinner: ") + name + QStringLiteral(" mit ") + wert;
}

QStringList zeilen(const Bogen& bogen)
{
    QStringList z;
    // Seat 0 gives all four stages, seats 8 to 15 just the first. That makes 30 seats with two
    // lines each, plus the winner line: 61.
    for (int i = 0; i < 16; ++i)
        for (int s = 0; s < stufenanzahl && i < plaetze(s); ++s)
            z << bogen.namen[std::size_t(s)][i] << bogen.werte[std::size_t(s)][i];
    z << bogen.gewinner;
    return z;
}

bool lesen(const QStringList& zeilen, Bogen& bogen)
{
    if (zeilen.size() < zeilenanzahl)
        return false;
    int n = 0;
    for (int i = 0; i < 16; ++i)
        for (int s = 0; s < stufenanzahl && i < plaetze(s); ++s) {
            bogen.namen[std::size_t(s)][i] = zeilen[n++];
            bogen.werte[std::size_t(s)][i] = zeilen[n++];
        }
    bogen.gewinner = zeilen[n];
    return true;
}

QString nameohneendung(const QString& dateiname)
{
    if (dateiname.endsWith(QLatin1String(".aus"), Qt::CaseInsensitive))
        return dateiname.left(dateiname.size() - 4);
    return dateiname;
}

} // namespace Ausscheidung

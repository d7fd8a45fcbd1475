/*
 * Counts a list of received shot records in one pass and formats the finished figures for display.
 * auswerten() filters, numbers and sums the records into an Ergebnis, and the text methods only
 * read that state, so they mean something only on its result.
 */
#include "shotcapture/scheibe/Schussauswertung.h"

#include "core/Textprozeduren.h"
#include "shotcapture/scheibe/Schussdatensatz.h"

namespace Schussauswertung {

const QString anzahlueberschrift = QStringLiteral("Schuß:  10 09 08 07 06 05 04 03 02 01 00");
const QString mehralssechzigtext = QStringLiteral(
    "Der Schütze hat mehr als 60 Schuss gemacht. Es werden nur die ersten 60 Schuss angezeigt/gewertet!");

namespace {

int bereichsgrenze(const QString& text)
{
    return int(zahllesen(QVariant(text)));
}

int ausschussanteil(const Ausschussregel& regel, int nummer, int ring)
{
    // With zehner set, the range texts are ignored and the tens of the whole series count.
    // Otherwise both limits are inclusive: 51 to 60 adds the rings of ten shots, and a von above
    // bis gives 0.
    if (regel.zehner)
        return ring == 10 ? 1 : 0;
    return bereichsgrenze(regel.von) <= nummer && nummer <= bereichsgrenze(regel.bis) ? ring : 0;
}

} // namespace

Ergebnis auswerten(const QStringList& empfangen, const Ausschussregel& regel)
{
    Ergebnis e;
    for (const QString& satz : empfangen) {
        if (!Schussdatensatz::gueltig(satz)) {
            ++e.uebergangen;
            continue;
        }
        // Tested after the validity check, so an unreadable record behind the sixtieth shot still
        // raises uebergangen and does not set mehralshoechst.
        if (e.saetze.size() == hoechstschuesse) {
            e.mehralshoechst = true;
            continue;
        }
        const int ring = Schussdatensatz::ring(satz);
        e.saetze << satz;
        e.ringwerte << ring;
        ++e.anzahl[std::size_t(ring)];
        e.ringe += ring;
        e.zehntel += Schussdatensatz::ringzehntel(satz);
        // The record is already appended, so the size is its shot number, counted from 1.
        e.ausschuss += ausschussanteil(regel, int(e.saetze.size()), ring);
    }
    return e;
}

QString Ergebnis::ergebnistext() const
{
    return QString::number(ringe);
}

QString Ergebnis::ausschusstext() const
{
    return QString::number(ausschuss);
}

QString Ergebnis::kommatext() const
{
    return zahlformatieren(QVariant(zehntel), 1).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString Ergebnis::anzahltext() const
{
    // The seven characters of the label put the first count at characters 8 to 10, below the 10 of
    // anzahlueberschrift.
    QString text = QStringLiteral("Anzahl:");
    for (int ring = 10; ring >= 0; --ring)
        text += zahlausrichten(anzahl[std::size_t(ring)], 3);
    return text;
}

QStringList Ergebnis::schusszeilen() const
{
    QStringList zeilen;
    for (int i = 0; i < ringwerte.size(); ++i) {
        if (i % 10 == 0)
            zeilen << QString();
        zeilen.last() += zahlausrichten(ringwerte[i], 3);
    }
    return zeilen;
}

QStringList Ergebnis::serien() const
{
    QStringList werte;
    // An unfinished series gives no sum: 25 shots yield two entries.
    for (int ende = 10; ende <= ringwerte.size(); ende += 10) {
        int summe = 0;
        for (int i = ende - 10; i < ende; ++i)
            summe += ringwerte[i];
        werte << zahlausrichten(summe, 3);
    }
    return werte;
}

} // namespace Schussauswertung

/*
 * Checks the choices made for the goods list and the bookings list and writes either list as a
 * marked-up table. The two check functions collect a message for each unmet condition and return
 * an empty list when none is left. The two writers do not repeat these checks, so the checks
 * belong before them. Both writers put the column heads between "#t#" and "#s#", then a line per
 * listed entry, then "#e#". Heads and rows test the same column flags and close each cell with
 * "|", which keeps the cells under their heads.
 */
#include "stock/Warenlisten.h"

#include "core/Berichtsdatei.h"
#include "core/Datumprozeduren.h"
#include "core/Textprozeduren.h"
#include "stock/Seitendatei.h"

#include <algorithm>

namespace Warenlisten {

namespace {

// Takes the column arrays of both lists, six flags for goods and four for bookings, hence the open
// parameter type.
bool eine(const auto& spalten)
{
    return std::any_of(spalten.begin(), spalten.end(), [](bool b) { return b; });
}

const QString keineAuswahl = QStringLiteral("...mindestens eine Listenauswahl getroffen werden muß.");
const QString keineGruppe = QStringLiteral("...keine Warengruppe ausgewählt ist.");
const QString keinProdukt = QStringLiteral("...kein Produkt ausgewählt ist.");

} // namespace

QStringList warenfehler(const Warenwahl& w, int warenanzahl)
{
    QStringList f;
    if (!eine(w.spalten))
        f << keineAuswahl;
    // An empty group would match the rows whose group cell is empty, so it counts as no choice;
    // the product filter below works alike.
    if (w.filter == 2 && w.gruppe.isEmpty())
        f << keineGruppe;
    if (w.filter == 3 && w.artikel.isEmpty())
        f << keinProdukt;
    if (warenanzahl == 0)
        f << QStringLiteral("...keine Waren in der Warenliste vorhanden sind.");
    return f;
}

QStringList buchungsfehler(const Buchungswahl& w, int buchungsanzahl)
{
    QStringList f;
    if (!eine(w.spalten))
        f << keineAuswahl;
    // Both ends are needed, since buchungenschreiben builds its comparison keys from them
    // unchecked. With another filter the dates are ignored.
    if (w.filter == 1 && (!Seitendatei::datumgueltig(w.von) || !Seitendatei::datumgueltig(w.bis)))
        f << QStringLiteral("...das Datum von...bis fehlt.");
    if (w.filter == 2 && w.gruppe.isEmpty())
        f << keineGruppe;
    if (w.filter == 3 && w.artikel.isEmpty())
        f << keinProdukt;
    if (buchungsanzahl == 0)
        f << QStringLiteral("...die Buchungsliste keine Einträge enthält.");
    return f;
}

void warenschreiben(Berichtsdatei& d, const QVector<QStringList>& waren, const Warenwahl& w)
{
    // The heads stand in the order of Warenzelle, because one index picks the head, the flag and
    // the cell. Changing one order means changing all three.
    static const std::array<const char*, 6> kopf{"<Gruppe|", "<Produkt|", ">Anzahl|", ">Mindest|", "<Einheit|",
                                                 "<Liferant/Bemerkung|"};
    d.zeile(QStringLiteral("#t#"));
    QString k;
    for (std::size_t i = 0; i < kopf.size(); ++i)
        if (w.spalten[i])
            k += QString::fromUtf8(kopf[i]);
    d.zeile(k);
    d.zeile(QStringLiteral("#s#"));
    using namespace Warenbuch;
    for (const QStringList& z : waren) {
        // The comparison is strict: with a minimum of 5,00 a stock of 4,99 is listed and one of
        // 5,00 is not. Amounts are compared by value, and a text that is no number counts as 0.
        const bool gelistet = w.filter == 0 || (w.filter == 1 && menge(z[mindest]) > menge(z[bestand]))
                              || (w.filter == 2 && z[gruppe] == w.gruppe)
                              || (w.filter == 3 && z[artikel] == w.artikel);
        if (!gelistet)
            continue;
        QString zeile;
        for (int i = 0; i < warenzellen; ++i)
            if (w.spalten[std::size_t(i)])
                zeile += z[i] + QLatin1Char('|');
        d.zeile(zeile);
    }
    d.zeile(QStringLiteral("#e#"));
}

void buchungenschreiben(Berichtsdatei& d, const QVector<Warenbuch::Buchung>& buchungen, const Buchungswahl& w)
{
    using namespace Warenbuch;
    d.zeile(QStringLiteral("#t#"));
    QString k;
    // Four flags cover five cells, as flag 1 switches group and product together. Flag and cell
    // numbers therefore part here: the receipt is flag 2 but cell 3.
    if (w.spalten[0])
        k += QStringLiteral("<Datum|");
    if (w.spalten[1])
        k += QStringLiteral("<Warengruppe|<Artikel|");
    if (w.spalten[2])
        k += QStringLiteral(">Eingang|");
    if (w.spalten[3])
        k += QStringLiteral(">Ausgang|");
    d.zeile(k);
    d.zeile(QStringLiteral("#s#"));
    // Dates are compared through their sort keys, both ends included. When `von` lies after `bis`,
    // no booking fits and both sums stay 0.
    const QString von = w.filter == 1 ? sortierdatumbilden(w.von) : QString();
    const QString bis = w.filter == 1 ? sortierdatumbilden(w.bis) : QString();
    Betrag summeEin, summeAus;
    for (const Buchung& b : buchungen) {
        const QStringList& z = b.zellen;
        bool gelistet = w.filter == 0;
        if (w.filter == 1) {
            const QString schluessel = sortierdatumbilden(z[datum]);
            gelistet = schluessel >= von && schluessel <= bis;
        }
        gelistet = gelistet || (w.filter == 2 && z[bgruppe] == w.gruppe) || (w.filter == 3 && z[bartikel] == w.artikel);
        if (!gelistet)
            continue;
        QString zeile;
        if (w.spalten[0])
            zeile += z[datum] + QLatin1Char('|');
        if (w.spalten[1])
            zeile += z[bgruppe] + QLatin1Char('|') + z[bartikel] + QLatin1Char('|');
        if (w.spalten[2])
            zeile += z[eingang] + QLatin1Char('|');
        if (w.spalten[3])
            zeile += z[ausgang] + QLatin1Char('|');
        d.zeile(zeile);
        // The sums take in the listed bookings only, and they do so even when the receipt or issue
        // column is not chosen.
        summeEin += menge(z[eingang]);
        summeAus += menge(z[ausgang]);
    }
    d.zeile(QStringLiteral("#e#"));
    d.zeile();
    d.zeile(QStringLiteral("Summe Eingang: ") + textrechtsausrichten(summeEin.text(2), 10));
    d.zeile(QStringLiteral("Summe Ausgang: ") + textrechtsausrichten(summeAus.text(2), 10));
}

} // namespace Warenlisten

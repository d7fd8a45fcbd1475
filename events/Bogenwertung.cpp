/*
 * Writes three kinds of archery reports: the ranking of a group, the list of starters and the
 * result sheet of one archer. The first two cut their data out of fixed columns of the archer
 * lines, while the sheet gets its values ready-made. A ranking is made by building text rows that
 * begin with the results, sorting them as text and printing them from the back. The column widths
 * therefore decide both the order and the fit under the headings, and must be changed together
 * with them.
 */
#include "events/Bogenwertung.h"

#include "core/Berichtsdatei.h"
#include "events/Sortierteliste.h"

namespace Bogenwertung {

using Bogenzeile::links;
using Bogenzeile::rechts;
using Bogenzeile::stelle;

const QString gruppenmeldung = QStringLiteral("Die Klasse, Bogenart und Entfernung muss ausgewählt werden!");

namespace {

bool inGruppe(const QString& zeile, const Gruppe& g)
{
    // All three columns have to match exactly once trimmed. The group's texts are not trimmed, so
    // padding in them would match nothing, and an empty one matches just a blank column rather
    // than every line.
    return stelle(zeile, 85, 94).trimmed() == g.bogen && stelle(zeile, 115, 134).trimmed() == g.klasse
           && stelle(zeile, 83, 84).trimmed() == g.entfernung;
}

QString mannschaftsschluessel(const QString& zeile)
{
    // The key has a fixed width of 25 + 2 + 20 = 47 characters because it is also printed as it
    // stands, as the club and team columns of the ranking row.
    return links(stelle(zeile, 58, 82), 25) + QStringLiteral("  ") + links(stelle(zeile, 95, 114), 20);
}

QString ueberschrift(const Gruppe& g)
{
    return QStringLiteral("Klasse: ") + g.klasse + QStringLiteral(" (Kennzahl ")
           + Bogenzeile::kennzahlbilden(g.klasse, g.bogen) + QStringLiteral(")   Bogen: ") + g.bogen
           + QStringLiteral("   Entfernung: ") + g.entfernung;
}

void rangfolgeschreiben(Berichtsdatei& datei, const QString& titel, const Gruppe& g, const QString& spalten,
                        const QStringList& sortiert, const QString& abstand)
{
    datei.zeile(titel);
    datei.zeile(ueberschrift(g));
    datei.zeile(spalten);
    datei.zeile(QString(spalten.size(), QLatin1Char('=')));
    int platz = 0;
    // The rows are sorted ascending, so the best result is last and the list is read backwards.
    // Places simply count up; rows with equal results get successive numbers.
    for (auto it = sortiert.crbegin(); it != sortiert.crend(); ++it)
        datei.zeile(rechts(QString::number(++platz), 4) + abstand + *it);
    for (int i = 0; i < 3; ++i)
        datei.zeile();
}

void mannschaftenschreiben(Berichtsdatei& datei, const QStringList& zeilen, const Gruppe& g)
{
    QStringList schluessel;
    // A team enters once however many of its archers are in the group; otherwise it would get one
    // ranking row per archer.
    for (const QString& zeile : zeilen)
        if (inGruppe(zeile, g) && !schluessel.contains(mannschaftsschluessel(zeile)))
            Sortierteliste::einfuegen(schluessel, mannschaftsschluessel(zeile));
    QStringList wertung;
    for (const QString& s : schluessel) {
        int ringe = 0, x = 0, zehner = 0;
        for (const QString& zeile : zeilen) {
            if (mannschaftsschluessel(zeile) != s)
                continue;
            ringe += Bogenzeile::zahl(stelle(zeile, 224, 226));
            x += Bogenzeile::zahl(stelle(zeile, 227, 228));
            zehner += Bogenzeile::zahl(stelle(zeile, 258, 259));
        }
        // A team without a single ring is left out of the ranking. The individual ranking has no
        // such test and lists archers with 0 as well.
        if (ringe == 0)
            continue;
        // Right-aligning makes the text order follow the numbers: " 1203" sorts above "  987",
        // whereas unpadded "987" would sort above "1203". Rings come first in the row, so gold
        // decides between equal rings and the tens between equal gold.
        Sortierteliste::einfuegen(wertung, rechts(QString::number(ringe), 5) + QStringLiteral(" / ")
                                               + rechts(QString::number(x), 4) + QStringLiteral(" / ")
                                               + rechts(QString::number(zehner), 4) + QStringLiteral("  ") + s);
    }
    // Without a row nothing is written, not even the title and the column heading.
    if (!wertung.isEmpty())
        rangfolgeschreiben(datei, QStringLiteral("Mannschaftswertung"), g,
                           QStringLiteral("PLATZ  RINGE / GOLD / ZEHN  VEREIN                     MANNSCHAFT          "),
                           wertung, QStringLiteral("   "));
}

void einzelneschreiben(Berichtsdatei& datei, const QStringList& zeilen, const Gruppe& g)
{
    QStringList wertung;
    for (const QString& zeile : zeilen)
        if (inGruppe(zeile, g))
            Sortierteliste::einfuegen(
                wertung, QStringLiteral(" ") + links(stelle(zeile, 224, 226), 3) + QStringLiteral(" / ")
                             + links(stelle(zeile, 227, 228), 2) + QStringLiteral(" / ")
                             + links(stelle(zeile, 258, 259), 2) + QStringLiteral("   ") + links(stelle(zeile, 5, 29), 25)
                             + QStringLiteral(" ") + links(stelle(zeile, 31, 50), 20) + QStringLiteral("  ")
                             + links(stelle(zeile, 58, 82), 25));
    if (!wertung.isEmpty())
        rangfolgeschreiben(datei, QStringLiteral("Einzelwertung"), g,
                           QStringLiteral("PLATZ RINGE/GOLD/ZEHN  NACHNAME                  VORNAME               VEREIN                   "),
                           wertung, QStringLiteral("  "));
}

} // namespace

void ranglisteschreiben(Berichtsdatei& datei, const QStringList& zeilen, const Gruppe& gruppe)
{
    Gruppe g = gruppe;
    // Neither ranking chosen means both. The choice is completed in a copy, as the caller's group
    // is constant.
    if (!g.einzel && !g.mannschaft)
        g.einzel = g.mannschaft = true;
    listenkopfschreiben(datei);
    if (g.mannschaft)
        mannschaftenschreiben(datei, zeilen, g);
    if (g.einzel)
        einzelneschreiben(datei, zeilen, g);
}

void starterlisteschreiben(Berichtsdatei& datei, const QStringList& zeilen)
{
    listenkopfschreiben(datei);
    const QString kopfzeile = QStringLiteral(
        "SB   StNr  NACHNAME                  VORNAME              VEREIN                    BOGENART/KENNZ KLASSE               ENTF");
    datei.zeile(kopfzeile);
    datei.zeile(QString(kopfzeile.size(), QLatin1Char('-')));
    // The starters appear in the order of the lines handed in, without grouping or sorting.
    for (const QString& z : zeilen) {
        // The bow column is 15 wide: 10 for the bow, one blank and 4 left for the number. The
        // number is formed from trimmed texts, while the printed bow keeps its padding so that the
        // numbers stand below each other.
        const QString bogenteil = links(stelle(z, 85, 94), 10) + QStringLiteral(" ")
                                  + Bogenzeile::kennzahlbilden(stelle(z, 115, 134).trimmed(), stelle(z, 85, 94).trimmed());
        datei.zeile(links(stelle(z, 1, 4), 4) + rechts(stelle(z, 52, 56), 5) + QStringLiteral("  ")
                    + links(stelle(z, 5, 29), 25) + QStringLiteral(" ") + links(stelle(z, 31, 50), 20)
                    + QStringLiteral(" ") + links(stelle(z, 58, 82), 25) + QStringLiteral(" ") + links(bogenteil, 15)
                    + links(stelle(z, 115, 134), 20) + QStringLiteral(" ") + rechts(stelle(z, 83, 84), 2));
    }
}

void ergebnisblattschreiben(Berichtsdatei& datei, const Bogenzeile::Schuetze& f, const Pfeilauswertung::Blatt& b)
{
    listenkopfschreiben(datei);
    datei.zeile();
    const QString beschriftungen[] = {
        QStringLiteral("Nachname:            "), QStringLiteral("Vorname:             "),
        QStringLiteral("Verein:              "), QStringLiteral("Startnr:             "),
        QStringLiteral("Klasse:              "), QStringLiteral("Entfernung:          "),
        QStringLiteral("Startblock/Scheibe:  "), QStringLiteral("Bogen:               "),
        QStringLiteral("Mannschaft:          ")};
    // Label and value are paired by position, so a new entry needs the same place in both arrays
    // and a higher loop bound.
    const QString werte[] = {f.nachname, f.vorname, f.verein, f.startnr, f.klasse, f.entfernung, f.startplatz, f.bogen,
                             f.mannschaft};
    for (int i = 0; i < 9; ++i)
        datei.zeile(beschriftungen[i] + werte[i]);
    datei.zeile();
    datei.zeile();
    datei.zeile(QStringLiteral("Ergebnisauswertung"));
    datei.zeile(QStringLiteral("Pfeile                                Gold10 Summe"));
    // The sums lie in threes: 0 to 2 for the first half, 3 to 5 for the second, 6 to 8 for the
    // total.
    const auto g = [&b](int i) { return b.gsumme[std::size_t(i)]; };
    const QString strich(79, QLatin1Char('-'));
    // Each round prints one end of six arrows: end 3 is labelled 13 to 18 and reads indexes 12 to
    // 17. The sheet must thus hold 72 arrows, and 12 entries each in `xer` and `esumme`.
    for (int e = 1; e <= 12; ++e) {
        QString zeile = QStringLiteral("Pfeil") + rechts(QString::number(6 * e - 5), 3) + QStringLiteral(" bis ")
                        + rechts(QString::number(6 * e), 3) + QStringLiteral(": ");
        for (int i = 6 * e - 6; i < 6 * e; ++i)
            zeile += rechts(b.pfeile[std::size_t(i)], 3);
        zeile += rechts(b.xer[std::size_t(e - 1)], 6) + rechts(b.esumme[std::size_t(e - 1)], 7);
        // The halves end after arrow 36 and arrow 72; just these two rows carry a subtotal and are
        // followed by a rule.
        if (e == 6 || e == 12) {
            const int h = e == 6 ? 0 : 3;
            zeile += QStringLiteral("   Zwischenergebnis: ") + rechts(g(h), 3) + QStringLiteral("/") + rechts(g(h + 1), 2)
                     + QStringLiteral("/") + rechts(g(h + 2), 2);
        }
        datei.zeile(zeile);
        if (e == 6 || e == 12)
            datei.zeile(strich);
    }
    // The 54 blanks put the total under the subtotals: an arrow row is 49 wide and its subtotal
    // label 21, which makes 70, as do 54 and the 16 of this label. With 9 characters of figures
    // both end at 79, the length of the rule.
    datei.zeile(QString(54, QLatin1Char(' ')) + QStringLiteral("Gesamtergebnis: ") + rechts(g(6), 3) + QStringLiteral("/")
                + rechts(g(7), 2) + QStringLiteral("/") + rechts(g(8), 2));
}

} // namespace Bogenwertung

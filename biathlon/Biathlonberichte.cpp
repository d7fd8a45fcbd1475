/*
 * Writes the participant list and the result list line by line into a Berichtsdatei, and supplies
 * the column table, the order by total time and the messages around them. Both lists share one
 * layout: a heading line between the marks "#t#" and "#s#", then rows whose cells each end in "|",
 * then "#e#". The result list takes the rows in the order given, so they must already be sorted by
 * total time, as nachGesamtzeit arranges them, for places and gaps to be right.
 */
#include "biathlon/Biathlonberichte.h"

#include "biathlon/Biathlonklassen.h"
#include "core/Berichtsdatei.h"
#include "core/Datumprozeduren.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace biathlonberichte {

namespace {

Listenspalte spalte(const char* titel, int breite, Qt::Alignment ausrichtung = Qt::AlignLeft,
                    Sortierart art = Sortierart::Text)
{
    return {QString::fromUtf8(titel), breite, art, ausrichtung};
}

// Columns count from 1; a row too short for the column gives an empty text instead of an access
// past its end.
QString zelle(const QStringList& zeile, int spalte)
{
    return spalte >= 1 && spalte <= zeile.size() ? zeile[spalte - 1] : QString();
}

// Participant columns of the result list's kon(0) to kon(15); 0 for the
// place and the total time, which the ranking writes.
struct Wertungsspalte
{
    const char* kopf;
    const char* staffelkopf;
    int teilnehmerspalte;
};

// The misses of bouts 1 to 4 are the target groups of the bouts, which
// the entry window stores at columns 25, 27, 29 and 31 (the penalty loops
// lie between them).
constexpr Wertungsspalte wertungsspalten[16] = {
    {">LNr|", nullptr, 0},         {">Gesamtzeit|", nullptr, 24}, {">StNr|", nullptr, 1},
    {"<Nachname|", "<Staffel|", 2}, {"<Vorname|", "<Teilnehmer|", 3}, {"<Verein/Mannschaft|", nullptr, 12},
    {"<Startzeit|", nullptr, 16},  {"<Zielzeit|", nullptr, 17},   {"<Laufzeit|", nullptr, 18},
    {">Zeitgut ML|", nullptr, 19}, {">Zeitgut|", nullptr, 20},    {">Zeitstrafe|", nullptr, 22},
    {"<Fehl1|", nullptr, 25},      {"<Fehl2|", nullptr, 27},      {"<Fehl3|", nullptr, 29},
    {"<Fehl4|", nullptr, 31},
};

// Strips leading zeros and colons from a gap and right-aligns the rest in ten characters:
// "000:12:34" becomes "+", five spaces and "12:34", then the closing bar. A negative gap is shown
// as zero.
QString abstandzelle(qint32 hundertstel)
{
    QString g = laufzeitformatieren(qMax(0, hundertstel));
    while (!g.isEmpty() && (g[0] == u'0' || g[0] == u':'))
        g.remove(0, 1);
    // A zero gap is stripped bare by the loop, which would leave the cell without a figure.
    if (g.isEmpty())
        g = QStringLiteral("0");
    return u'+' + QString(qMax<qsizetype>(0, 10 - g.size()), u' ') + g + u'|';
}

// Goes once over all rows and writes those of one class as one block. The place, the previous
// total and the winner's time build up during that pass, so the rows must come in ascending order
// of total time.
void klassenblockSchreiben(Berichtsdatei& datei, const QVector<QStringList>& zeilen, const QString& klassenzeile,
                           const Wertungswahl& wahl)
{
    const QString eintrag = klasseneintrag(klassenzeile);
    const bool staffel = eintrag.startsWith(QStringLiteral("Staffel"));
    int nummer = 0;
    bool blockGeschrieben = false;
    bool volleZeitGeschrieben = false;
    qint64 vorige = -1; // the previous listed row's total, in hundredths
    qint32 siegerzeit = 0;
    for (const QStringList& zeile : zeilen) {
        const QString gesamt = zelle(zeile, 24);
        // Left out are disqualified rows (column 15), rows without a total and rows of another
        // class (column 7); they do not use up a place.
        if (!zelle(zeile, 15).isEmpty() || gesamt.isEmpty() || zelle(zeile, 7) != eintrag)
            continue;
        // The head waits for the first row that counts, so a class without one adds nothing to the
        // file.
        if (!blockGeschrieben) {
            datei.zeile(eintrag + QStringLiteral(" - Strecke: ")
                        + biathlonklassen::zelle(klassenzeile, biathlonklassen::spalteStrecke)
                        + QStringLiteral(" - Schießen: ")
                        + biathlonklassen::zelle(klassenzeile, biathlonklassen::spalteSchiessen));
            datei.zeile(QStringLiteral("#t#"));
            QString kopf;
            for (int k = 0; k < 16; ++k)
                if (wahl[std::size_t(k)])
                    kopf += QString::fromUtf8(staffel && wertungsspalten[k].staffelkopf ? wertungsspalten[k].staffelkopf
                                                                                         : wertungsspalten[k].kopf);
            datei.zeile(kopf);
            datei.zeile(QStringLiteral("#s#"));
            blockGeschrieben = true;
            // With sorted rows the first listed total is the best one, and the gaps are measured
            // from it.
            siegerzeit = laufzeitumrechnen(gesamt);
        }
        // Tied rows are counted too: totals of 6000, 6000 and 6100 hundredths get the places 1,
        // blank and 3.
        ++nummer;
        QString text;
        for (int k = 0; k < 16; ++k) {
            if (!wahl[std::size_t(k)])
                continue;
            if (k == 0) {
                // Equal totals share the place of the first of them.
                text += (laufzeitumrechnen(gesamt) == vorige ? QString() : QString::number(nummer)) + u'|';
            } else if (k == 1 && wahl[16] && volleZeitGeschrieben) {
                // Gaps start with the second listed row; the first shows its full time, to which
                // the others relate.
                text += abstandzelle(laufzeitumrechnen(gesamt) - siegerzeit);
            } else {
                text += zelle(zeile, wertungsspalten[k].teilnehmerspalte) + u'|';
                volleZeitGeschrieben = volleZeitGeschrieben || k == 1;
            }
        }
        datei.zeile(text);
        vorige = laufzeitumrechnen(gesamt);
    }
    if (blockGeschrieben) {
        datei.zeile(QStringLiteral("#e#"));
        datei.zeile();
        datei.zeile();
    }
}

} // namespace

const QVector<Listenspalte>& teilnehmerspalten()
{
    // Built on the first call and kept to the program's end, so the returned reference stays
    // valid. An entry's position plus 1 is the column number passed to zelle, so the order here
    // must match the cells of a row.
    static const QVector<Listenspalte> spalten = [] {
        const Qt::Alignment l = Qt::AlignLeft, r = Qt::AlignRight, m = Qt::AlignHCenter;
        return QVector<Listenspalte>{
            spalte("Start-Nr.", 800, l, Sortierart::Zahl), spalte("Nachname", 2000), spalte("Vorname", 1500),
            spalte("Startbahn", 900, r), spalte("Geburtsdat.", 1000), spalte("Alter", 600, r),
            spalte("Wettbewerb und Klasse", 3000), spalte("Strecke km", 1000, r), spalte("Schießen", 1000, m),
            spalte("Paß-Nr.", 1000), spalte("Vereins-Nr.", 1000), spalte("Verein/Mannschaft", 2000),
            spalte("Datum", 1000), spalte("Einzellader", 1000, m), spalte("Disqualif.", 1000, m),
            spalte("Startzeit", 1200, r), spalte("Zielzeit", 1200, r), spalte("Laufzeit", 1000, r),
            spalte("Z-Gutschr.Mehrl.", 1200, r), spalte("Zeitgutschrift", 1200, r),
            spalte("Grund Zeitgutschrift", 2000), spalte("Zeitstrafe", 1200, r), spalte("Grund Zeitstrafe", 2000),
            spalte("Gesamtzeit", 1200, r), spalte("Fehler1", 1000, m), spalte("Fehler2", 1000, m),
            spalte("Fehler3", 1000, m), spalte("Fehler4", 1000, m), spalte("Runde1", 1000, m),
            spalte("Runde2", 1000, m), spalte("Runde3", 1000, m), spalte("Runde4", 1000, m)};
    }();
    return spalten;
}

QString zuvielespaltentext(int spalten)
{
    return QStringLiteral("Die Liste enthält ") + QString::number(spalten)
           + QStringLiteral(" Spalten. Die Anzeige zeigt nur die ersten 30 Spalten; die Datei ")
           + teilnehmerdatei + QStringLiteral(" enthält alle Spalten.");
}

void teilnehmerlisteSchreiben(Berichtsdatei& datei, const QVector<QStringList>& zeilen,
                              const std::array<bool, 32>& spalten)
{
    datei.zeile(QStringLiteral("#t#"));
    QString kopf;
    for (int c = 1; c <= 32; ++c)
        if (spalten[std::size_t(c - 1)]) {
            const Listenspalte& s = teilnehmerspalten()[c - 1];
            // Centred columns get "<" too, since only right alignment is tested.
            kopf += (s.ausrichtung & Qt::AlignRight ? u'>' : u'<') + s.titel + u'|';
        }
    datei.zeile(kopf);
    datei.zeile(QStringLiteral("#s#"));
    for (const QStringList& zeile : zeilen) {
        QString text;
        for (int c = 1; c <= 32; ++c)
            if (spalten[std::size_t(c - 1)])
                text += zelle(zeile, c) + u'|';
        datei.zeile(text);
    }
    datei.zeile(QStringLiteral("#e#"));
}

QStringList wertungsfehler(const Wertungswahl& wahl, bool klasseGewaehlt)
{
    QStringList fehler;
    // Entry 16 switches the gaps on and is no column, so it alone does not count as a choice.
    if (std::none_of(wahl.begin(), wahl.begin() + 16, [](bool an) { return an; }))
        fehler << spaltenfehler;
    if (!klasseGewaehlt)
        fehler << klassenfehler;
    return fehler;
}

QVector<int> nachGesamtzeit(const QVector<QStringList>& zeilen)
{
    // Row indices are sorted, not the rows, which stay untouched.
    QVector<int> reihenfolge(zeilen.size());
    std::iota(reihenfolge.begin(), reihenfolge.end(), 0);
    const auto schluessel = [&](int i) {
        const QString gesamt = zelle(zeilen[i], 24);
        // A missing total ranks above any 32-bit time, which puts those rows at the end.
        return gesamt.isEmpty() ? std::numeric_limits<qint64>::max() : qint64(laufzeitumrechnen(gesamt));
    };
    // Stable, so rows with equal totals keep their input order.
    std::stable_sort(reihenfolge.begin(), reihenfolge.end(),
                     [&](int a, int b) { return schluessel(a) < schluessel(b); });
    return reihenfolge;
}

QString klasseneintrag(const QString& klassenzeile)
{
    return biathlonklassen::schluesselVon(klassenzeile);
}

void wertungslisteSchreiben(Berichtsdatei& datei, const QVector<QStringList>& zeilen,
                            const QStringList& gewaehlteKlassen, const Wertungswahl& wahl)
{
    // Each class goes through all rows again; the blocks follow the order of the chosen classes.
    for (const QString& klassenzeile : gewaehlteKlassen)
        klassenblockSchreiben(datei, zeilen, klassenzeile, wahl);
}

} // namespace biathlonberichte

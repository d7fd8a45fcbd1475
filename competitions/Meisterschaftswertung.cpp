/*
 * Ranks the championship's participants and writes the result as report tables. `werten` splits
 * the rows by discipline and class, parses each group, adds up every shooter's best results and
 * smallest Teiler into two ranked lists, and prints one of them or both in alternation. The
 * summing depends on the sorting before it: a shooter's rows must stand together with the best
 * first, because a total is closed as soon as the next name differs. Each call works from its
 * arguments alone; results leave through the report and, for ring rankings, the certificate lines.
 */
#include "competitions/Meisterschaftswertung.h"

#include "competitions/Rangschluessel.h"
#include "core/Berichtsdatei.h"
#include "core/Textprozeduren.h"
#include "platform/Deutschfolge.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <utility>

namespace meisterschaftswertung {

namespace {

// One parsed row. The joined name and the folded sort key are worked out once, so that the many
// comparisons of a sort need not build them again.
struct Teilnahme
{
    QStringList zellen;
    qint64 ringe = 0, zusatz = 0;
    // Tells an empty ring cell from a written zero; both have `ringe` 0.
    bool ohneRinge = true;
    float teiler = 0;
    QString name{};    // Nachname and Vorname joined: who the shooter is
    QString ordnung{}; // "Nachname Vorname" folded once for the German order
    // Columns count from 1, so zelle(4) is zellen[3]. A row that is too short yields an empty
    // text.
    QString zelle(int spalte) const { return zellen.value(spalte - 1); }
};

// A ranked shooter: the sum as written and the numbers it ranks by.
struct Summe
{
    QString nachname, vorname, startnr;
    Rangschluessel schluessel;
    qint64 ringe = 0, zusatz = 0;
    // Joined exactly as `Teilnahme::name`, and the key by which the alternating ranking recognises
    // a shooter in both lists.
    QString name() const { return nachname + vorname; }
};

Teilnahme teilnahme(const QStringList& zellen)
{
    Teilnahme t{zellen};
    t.name = t.zelle(1) + t.zelle(2);
    t.ordnung = Deutschfolge::schluessel(QString(t.zelle(1) + u' ' + t.zelle(2)));
    const QString ringtext = t.zelle(4);
    if (!ringtext.isEmpty()) {
        t.ohneRinge = false;
        // The first four characters are the rings, the last three the `zusatz`: "0385012" gives
        // 385 and 12. Trimming admits cells padded with blanks; text that is no number counts as
        // 0.
        t.ringe = ringtext.left(4).trimmed().toLongLong();
        t.zusatz = ringtext.right(3).trimmed().toLongLong();
    }
    t.teiler = zahllesen(t.zelle(5));
    return t;
}

// The German order of the names; names equal in it but written apart stay
// apart, so that one shooter's rows stand together.
int namensvergleich(const Teilnahme& a, const Teilnahme& b)
{
    const int v = a.ordnung.compare(b.ordnung);
    return v != 0 ? v : a.name.compare(b.name);
}

// liringe(0): names descending, each shooter's best result first.
void ringfolge(QVector<Teilnahme>& liste)
{
    std::stable_sort(liste.begin(), liste.end(), [](const Teilnahme& a, const Teilnahme& b) {
        const int v = namensvergleich(a, b);
        if (v != 0)
            return v > 0;
        // Within one shooter, a row with rings goes before one without. Then more rings win, and
        // at equal rings the higher `zusatz`: 385 with 12, 385 with 10, 380 with 20, empty.
        if (a.ohneRinge != b.ohneRinge)
            return b.ohneRinge;
        return a.ringe != b.ringe ? a.ringe > b.ringe : a.zusatz > b.zusatz;
    });
}

// liteiler(0): names ascending, each shooter's smallest Teiler first.
void teilerfolge(QVector<Teilnahme>& liste)
{
    std::stable_sort(liste.begin(), liste.end(), [](const Teilnahme& a, const Teilnahme& b) {
        const int v = namensvergleich(a, b);
        return v != 0 ? v < 0 : a.teiler < b.teiler;
    });
}

// Takes name and start number from the shooter's last row in the current sort order. Key and
// totals are left for the caller to fill.
Summe summe(const Teilnahme& letzte)
{
    return Summe{letzte.zelle(1), letzte.zelle(2), letzte.zelle(3), {}, 0, 0};
}

// Adds up the n best ring results of each shooter. The list comes by value, so sorting it here
// leaves the caller's group as it was for `teilersummen`.
QVector<Summe> ringsummen(QVector<Teilnahme> liste, int n)
{
    ringfolge(liste);
    QVector<Summe> ergebnis;
    qint64 ringe = 0, zusatz = 0;
    int zahl = 0;
    for (int i = 0; i < liste.size(); ++i) {
        ++zahl;
        // Only the first n rows of a shooter add to the total, which are the best ones thanks to
        // the sorting. With n = 3, rows of 380, 375, 370 and 360 give 1125.
        if (zahl <= n) {
            ringe += liste[i].ringe;
            zusatz += liste[i].zusatz;
        }
        // The shooter has further rows; the total is closed only at the last one.
        if (i + 1 < liste.size() && liste[i + 1].name == liste[i].name)
            continue;
        // A shooter with fewer than n results is not ranked: two results do not satisfy n = 3. The
        // value 999 stands for "all" and lifts this demand. A total of 0 rings is left out in
        // either case.
        if ((zahl >= n || n == 999) && ringe != 0) {
            Summe s = summe(liste[i]);
            s.ringe = ringe;
            s.zusatz = zusatz;
            // The key carries rings and `zusatz` both as text for the table and as numbers for the
            // ranking.
            s.schluessel.feldAnhaengen(QString::number(ringe), 5, double(ringe));
            s.schluessel.felder << QStringLiteral("/");
            s.schluessel.feldAnhaengen(QString::number(zusatz), 4, double(zusatz));
            ergebnis << s;
        }
        // Runs for unranked shooters too, otherwise their rows would be added to the next one's
        // total.
        ringe = zusatz = 0;
        zahl = 0;
    }
    // Highest total first. The stable sort leaves equal totals in the order of the loop, with
    // names descending.
    std::stable_sort(ergebnis.begin(), ergebnis.end(),
                     [](const Summe& a, const Summe& b) { return rangvergleich(a.schluessel, b.schluessel) > 0; });
    return ergebnis;
}

// Counterpart of `ringsummen` with the n smallest Teiler: 12.5, 20.0 and 31.5 with n = 2 give
// 32.5. `ringe` and `zusatz` of the result stay 0.
QVector<Summe> teilersummen(QVector<Teilnahme> liste, int n)
{
    teilerfolge(liste);
    QVector<Summe> ergebnis;
    float teiler = 0;
    int zahl = 0;
    for (int i = 0; i < liste.size(); ++i) {
        ++zahl;
        if (zahl <= n)
            teiler += liste[i].teiler;
        if (i + 1 < liste.size() && liste[i + 1].name == liste[i].name)
            continue;
        if ((zahl >= n || n == 999) && teiler != 0) {
            Summe s = summe(liste[i]);
            s.schluessel.feldAnhaengen(einestelle(double(teiler)), 7, double(teiler));
            ergebnis << s;
        }
        teiler = 0;
        zahl = 0;
    }
    // Smallest total first; equal totals stay in ascending order of names.
    std::stable_sort(ergebnis.begin(), ergebnis.end(),
                     [](const Summe& a, const Summe& b) { return rangvergleich(a.schluessel, b.schluessel) < 0; });
    return ergebnis;
}

// Without the option this is no text at all rather than an empty cell, so that the rows match the
// heading, which then lacks the column too.
QString startnrzelle(const Meisterschaftsoptionen& o, const Summe& s)
{
    return o.startnrListen ? berichtszeile({s.startnr}) : QString();
}

// The column heading stands between "#t#" and "#s#"; the rows follow until `tabellenende` writes
// "#e#". Each call therefore needs its closing partner.
void tabellenanfang(Berichtsdatei& bericht, const QString& kopf, const Meisterschaftsoptionen& o)
{
    bericht.zeile(QStringLiteral("#t#"));
    bericht.zeile(kopf + (o.startnrListen ? QStringLiteral(">Startnr|") : QString()));
    bericht.zeile(QStringLiteral("#s#"));
}

void tabellenende(Berichtsdatei& bericht)
{
    bericht.zeile(QStringLiteral("#e#"));
    bericht.zeile();
    bericht.zeile();
}

void gruppenkopf(Berichtsdatei& bericht, const QString& disziplin, const QString& klasse)
{
    if (!disziplin.isEmpty())
        bericht.zeile(QStringLiteral("Disziplin: ") + disziplin);
    if (!klasse.isEmpty())
        bericht.zeile(QStringLiteral("Klasse:    ") + klasse);
}

void einzeltabelle(const QVector<Summe>& liste, bool ringe, const QString& disziplin, const QString& klasse,
                   const Meisterschaftsoptionen& o, Berichtsdatei& bericht, QStringList* urkunde)
{
    // A group in which nobody reached a total leaves no trace in the report, not even its heading.
    if (liste.isEmpty())
        return;
    gruppenkopf(bericht, disziplin, klasse);
    tabellenanfang(bericht, ringe ? QStringLiteral(">Nr.|>Ringe|<Nachname|<Vorname|")
                                  : QStringLiteral(">Nr.|>Teiler|<Nachname|<Vorname|"), o);
    QStringList texte;
    for (const Summe& s : liste)
        texte << s.schluessel.text();
    // Ranks are formed from the printed totals, so totals that look alike in the table are treated
    // alike.
    const QVector<int> raenge = raengeBilden(texte);
    for (int i = 0; i < liste.size(); ++i) {
        const Summe& s = liste[i];
        // A rank shared with the row above is printed once: 1, 2, 2 appears as 1, 2 and a blank
        // cell.
        const QString rang = (i > 0 && raenge[i] == raenge[i - 1]) ? QString() : QString::number(raenge[i]);
        bericht.zeile(berichtszeile({rang, texte[i], s.nachname, s.vorname}) + startnrzelle(o, s));
        // Certificate lines carry the rank on every row, shared or not. They consist of eight
        // fields parted by tabs, the last one empty. The Teiler ranking passes null and adds none.
        if (urkunde)
            *urkunde << QStringList{QString::number(raenge[i]), s.nachname, s.vorname, QString::number(s.ringe),
                                    QString::number(s.zusatz), klasse, disziplin, QString()}
                            .join(QLatin1Char('\t'));
    }
    tabellenende(bericht);
}

// One ranked list of the alternating placement. Its rows are placed from
// the front, one per step; a shooter placed from the other list leaves the
// rows of this list not placed yet. Rows of a name are found through an
// index, not by walking the list at every placement.
class Wechselliste
{
public:
    // Keeps a reference to the rows, which must outlive this object and stay unchanged, since the
    // index and the marks go by position.
    explicit Wechselliste(const QVector<Summe>& zeilen)
        : m_zeilen(zeilen)
        , m_weg(zeilen.size(), false)
    {
        for (qsizetype i = 0; i < zeilen.size(); ++i)
            m_nachName[zeilen[i].name()] << i;
    }

    qsizetype anzahl() const { return m_zeilen.size(); }

    // The row whose turn it is, or none when the list is used up.
    const Summe* naechste()
    {
        // Passes over the rows struck out meanwhile but stays on the one it returns. The caller
        // moves on with `platziert()`, and only after it was given a row.
        while (m_naechste < m_zeilen.size() && m_weg[m_naechste])
            ++m_naechste;
        return m_naechste < m_zeilen.size() ? &m_zeilen[m_naechste] : nullptr;
    }

    void platziert() { ++m_naechste; }

    void entfernen(const QString& name)
    {
        // Rows before `m_naechste` have had their turn and are not marked. A name missing from
        // this list yields no positions, so nothing happens.
        for (const qsizetype i : m_nachName.value(name))
            if (i >= m_naechste)
                m_weg[i] = true;
    }

private:
    const QVector<Summe>& m_zeilen;
    QVector<bool> m_weg;
    QHash<QString, QVector<qsizetype>> m_nachName;
    qsizetype m_naechste = 0;
};

void wechselwertung(const QVector<Summe>& ringsummen, const QVector<Summe>& teilersummen, bool teilerZuerst,
                    const QString& disziplin, const QString& klasse, const Meisterschaftsoptionen& o, Berichtsdatei& bericht)
{
    gruppenkopf(bericht, disziplin, klasse);
    tabellenanfang(bericht, QStringLiteral(">Nr.|>Ringe|>Teiler|<Nachname|<Vorname|"), o);
    Wechselliste ringliste(ringsummen), teilerliste(teilersummen);
    // Each step takes at most one row from either list, so the length of the longer one is enough
    // steps to use up both.
    const qsizetype m = std::max(ringliste.anzahl(), teilerliste.anzahl());
    int platz = 0;
    // Places the next row of one list and, unless double placings are allowed, strikes the shooter
    // from the other. With rings A, B, C and Teiler B, A, D, rings first, the places are A, B, C,
    // D: A is struck from the Teiler, then B from the rings.
    auto platzieren = [&](Wechselliste& liste, Wechselliste& andere, bool ausRingen) {
        const Summe* zeile = liste.naechste();
        if (!zeile)
            return;
        const Summe& s = *zeile;
        liste.platziert();
        ++platz;
        // The total fills its own column and the other stays empty, which keeps the names in the
        // same columns whichever list the row came from.
        const QString summen = ausRingen ? s.schluessel.text() + QStringLiteral("||") : u'|' + s.schluessel.text() + u'|';
        bericht.zeile(QString::number(platz) + u'|' + summen + berichtszeile({s.nachname, s.vorname}) + startnrzelle(o, s));
        if (!o.doppelwertungen)
            andere.entfernen(s.name());
    };
    for (qsizetype i = 0; i < m; ++i) {
        if (teilerZuerst) {
            platzieren(teilerliste, ringliste, false);
            platzieren(ringliste, teilerliste, true);
        } else {
            platzieren(ringliste, teilerliste, true);
            platzieren(teilerliste, ringliste, false);
        }
    }
    tabellenende(bericht);
}

// The rows of each group (discipline cell, class cell) in list order,
// gathered in one pass over the rows.
using Gruppenschluessel = std::pair<QString, QString>;

QHash<Gruppenschluessel, QVector<qsizetype>> zeilenJeGruppe(const QVector<QStringList>& zeilen)
{
    QHash<Gruppenschluessel, QVector<qsizetype>> gruppen;
    // Cells count from 0 here: 6 is the discipline, 5 the class. The lookup in `werten` must build
    // its key in the same order.
    for (qsizetype i = 0; i < zeilen.size(); ++i)
        gruppen[{zeilen[i].value(6), zeilen[i].value(5)}] << i;
    return gruppen;
}

void teilnehmerliste(const QVector<QStringList>& zeilen, Berichtsdatei& bericht)
{
    bericht.zeile(QStringLiteral("#t#"));
    bericht.zeile(QStringLiteral("<Nachname|<Vorname|>Startnr|>Ringe|>Teiler|<Klasse|<Disziplin|"));
    bericht.zeile(QStringLiteral("#s#"));
    for (const QStringList& z : zeilen) {
        QStringList zellen;
        // Missing cells are filled up with empty ones, so every row has the seven columns of the
        // heading.
        for (int spalte = 0; spalte < 7; ++spalte)
            zellen << z.value(spalte);
        bericht.zeile(berichtszeile(zellen));
    }
    bericht.zeile(QStringLiteral("#e#"));
}

} // namespace

// The position in this list is the `art` that `kennzeichnung` and `werten` decide by; a changed
// order must be carried over to both.
const QStringList& arten()
{
    static const QStringList liste{QStringLiteral("Einzelwertung Ringe"), QStringLiteral("Einzelwertung Teiler"),
                                   QStringLiteral("Wechselwertung Ringe/Teiler"),
                                   QStringLiteral("Wechselwertung Teiler/Ringe"), QStringLiteral("Teilnehmerliste")};
    return liste;
}

QString kennzeichnung(int art)
{
    switch (art) {
    case 0: return QStringLiteral("= max. Anzahl Ergebnisse je Schütze und Disziplin zusammenaddieren (0=alle)");
    case 1: return QStringLiteral("= max. Anzahl Teiler je Schütze und Disziplin zusammenaddieren (0=alle)");
    case 2:
    case 3: return QStringLiteral("= max. Anzahl Ergebnisse und Teiler je Schütze und Disziplin zusammenaddieren (0=alle)");
    default: return QString();
    }
}

QString keineArtMeldung()
{
    return QStringLiteral("Bitte wählen Sie zuerst aus, was für eine Berechnung erstellt werden soll!");
}

void werten(const QVector<QStringList>& zeilen, const QStringList& klassen, const QStringList& disziplinen,
            const Meisterschaftsoptionen& o, Berichtsdatei& bericht, QStringList& urkunde)
{
    // The plain participant list takes all rows in their given order, whatever classes and
    // disciplines are passed.
    if (o.art == 4) {
        teilnehmerliste(zeilen, bericht);
        return;
    }
    // The count is rounded to a whole number, 2.5 to 3. Zero or less becomes 999, which the
    // summing functions treat as "all".
    int n = int(std::lround(zahllesen(o.anzahl)));
    if (n <= 0)
        n = 999;
    const QHash<Gruppenschluessel, QVector<qsizetype>> gruppen = zeilenJeGruppe(zeilen);
    // The two lists fix the order of the tables. Rows whose discipline or class is not in them do
    // not appear.
    for (const QString& disziplin : disziplinen) {
        for (const QString& klasse : klassen) {
            // A combination without rows is skipped before anything is written.
            const auto nummern = gruppen.constFind({disziplin, klasse});
            if (nummern == gruppen.cend())
                continue;
            QVector<Teilnahme> gruppe;
            for (const qsizetype i : *nummern)
                gruppe << teilnahme(zeilen[i]);
            const QVector<Summe> ringliste = ringsummen(gruppe, n);
            const QVector<Summe> teilerliste = teilersummen(gruppe, n);
            if (o.art == 0)
                einzeltabelle(ringliste, true, disziplin, klasse, o, bericht, &urkunde);
            else if (o.art == 1)
                einzeltabelle(teilerliste, false, disziplin, klasse, o, bericht, nullptr);
            else
                wechselwertung(ringliste, teilerliste, o.art == 3, disziplin, klasse, o, bericht);
        }
    }
}

} // namespace meisterschaftswertung

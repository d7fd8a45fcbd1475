/*
 * Cuts laid-out report lines that are too wide for the paper into pages lying side by side. The
 * constructor finds the tables and their columns in the text by character position. vermessen then
 * stores one width per line and column, and teilen and teilbreite scale those by a factor instead
 * of measuring again. seiten has plaetze turn the lines into places, a place being one printed
 * line on each part, and fills sheets with them. Without vermessen a table stays one part and
 * umbrechen has to measure the lines itself.
 */
#include "output/textausgabe/Listendruckplan.h"

#include <algorithm>
#include <numeric>

namespace listendruck {

namespace {

// The most of a line the key columns may take, so a later part still has
// room for the columns it continues.
constexpr double schluesselanteil = 0.4;

bool seitenumbruchzeile(const QString& zeile)
{
    return zeile.trimmed() == QStringLiteral("#");
}

bool strichzeile(const QString& zeile)
{
    // all_of is true for an empty range, so the empty line is ruled out first; otherwise empty
    // lines would join a neighbouring table.
    return !zeile.isEmpty() && std::all_of(zeile.begin(), zeile.end(), [](QChar c) { return c == u'-'; });
}

QStringView ohneEndblanks(QStringView text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// A laid-out row ends with the separator; a copy that lost its trailing
// blanks still counts.
bool tabellenzeile(const QString& zeile, const QString& trenner)
{
    // Every text ends with the empty text, so an empty separator would turn the whole list into
    // one table.
    if (trenner.isEmpty())
        return false;
    if (zeile.endsWith(trenner))
        return true;
    const QStringView rest = ohneEndblanks(trenner);
    // A separator of blanks only leaves nothing to look for here, and then just the exact match
    // above counts.
    return !rest.isEmpty() && ohneEndblanks(zeile).endsWith(rest);
}

QStringView ausschnitt(const QString& zeile, qsizetype anfang, qsizetype ende)
{
    // A row may be shorter than a column's end, so both ends are pulled back into it and the cell
    // comes out shorter or empty.
    anfang = std::min(anfang, zeile.size());
    ende = std::clamp(ende, anfang, zeile.size());
    return QStringView(zeile).mid(anfang, ende - anfang);
}

bool hatBuchstaben(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

} // namespace

Listendruckplan::Listendruckplan(const QStringList& zeilen, const QString& trenner)
    : m_zeilen(zeilen), m_trenner(trenner)
{
    tabellenfinden();
}

// Takes each run of rows and hyphen lines as one table. m_tabellen is thus in text order without
// overlaps, which vermessen and plaetze need, as they walk through it once beside the lines.
void Listendruckplan::tabellenfinden()
{
    const int anzahl = int(m_zeilen.size());
    for (int i = 0; i < anzahl;) {
        int bis = i;
        bool zeilen = false;
        while (bis < anzahl && (strichzeile(m_zeilen[bis]) || tabellenzeile(m_zeilen[bis], m_trenner))) {
            zeilen = zeilen || !strichzeile(m_zeilen[bis]);
            ++bis;
        }
        // A run of hyphen lines alone has no row to read columns from, so it stays free text.
        if (zeilen) {
            Tabelle tabelle;
            tabelle.von = i;
            tabelle.bis = bis;
            spaltenfinden(tabelle);
            namensspaltenfinden(tabelle);
            m_tabellen.push_back(std::move(tabelle));
        }
        i = std::max(bis, i + 1);
    }
}

// A column ends behind a separator that stands at the same place in every
// row; a cell that pushed its row to the right (longer than any column is
// padded to) only makes the columns after it one.
void Listendruckplan::spaltenfinden(Tabelle& tabelle) const
{
    const qsizetype laenge = m_trenner.size();
    bool erste = true;
    qsizetype laengste = 0;
    for (int i = tabelle.von; i < tabelle.bis; ++i) {
        const QString& zeile = m_zeilen[i];
        laengste = std::max(laengste, zeile.size());
        if (strichzeile(zeile))
            continue;
        // The first row offers the places where a separator ends, and later rows strike out those
        // they do not share. With "| " as separator, "A| B| " offers 3 and 6; a row "C| D|", 5
        // characters long, strikes out the 6.
        if (erste) {
            for (qsizetype p = zeile.indexOf(m_trenner); p >= 0; p = zeile.indexOf(m_trenner, p + laenge))
                tabelle.enden.push_back(p + laenge);
            erste = false;
            continue;
        }
        std::erase_if(tabelle.enden, [&](qsizetype ende) {
            return ende > zeile.size() || QStringView(zeile).mid(ende - laenge, laenge) != m_trenner;
        });
    }
    // The last column has to reach the end of the longest line, hyphen lines included, or text
    // would belong to no column. In the example above that line has 6 characters, so 6 comes back
    // behind the 3. enden is never empty after this.
    if (tabelle.enden.empty() || laengste > tabelle.enden.back())
        tabelle.enden.push_back(laengste);
}

// The leading columns up to the second one with letters in its rows below
// the header: number columns, then name and first name.
void Listendruckplan::namensspaltenfinden(Tabelle& tabelle) const
{
    std::vector<int> reihen;
    for (int i = tabelle.von; i < tabelle.bis; ++i)
        if (!strichzeile(m_zeilen[i]))
            reihen.push_back(i);
    if (reihen.size() > 1)
        reihen.erase(reihen.begin()); // the header names, the rows tell
    const int spalten = int(tabelle.enden.size());
    int namen = 0;
    tabelle.namensspalten = 1;
    for (int s = 0; s < spalten && namen < 2; ++s) {
        const bool buchstaben = std::any_of(reihen.begin(), reihen.end(), [&](int i) {
            return hatBuchstaben(ausschnitt(m_zeilen[i], s == 0 ? 0 : tabelle.enden[size_t(s - 1)],
                                            tabelle.enden[size_t(s)]));
        });
        // Columns passed on the way count as well. For number, start number, name, first name and
        // club, the second column with letters has index 3, so namensspalten becomes 4 and the
        // club is not looked at.
        if (buchstaben) {
            ++namen;
            tabelle.namensspalten = s + 1;
        }
    }
}

int Listendruckplan::spaltenzahl(int tabelle) const
{
    return int(m_tabellen[size_t(tabelle)].enden.size());
}

int Listendruckplan::schluesselspalten(int tabelle, double zeilenbreite) const
{
    return schluessel(m_tabellen[size_t(tabelle)], zeilenbreite, 1);
}

void Listendruckplan::vermessen(const Textmass& mass)
{
    // Starting from zero lets a second call replace the first one's widths, since below columns
    // only grow and cell widths are added up.
    m_zeilenbreiten.assign(size_t(m_zeilen.size()), 0.0);
    for (Tabelle& t : m_tabellen)
        t.breiten.assign(t.enden.size(), 0.0);
    auto tabelle = m_tabellen.begin();
    for (int i = 0; i < int(m_zeilen.size()); ++i) {
        while (tabelle != m_tabellen.end() && tabelle->bis <= i)
            ++tabelle;
        const QString& zeile = m_zeilen[i];
        double& zeilenbreite = m_zeilenbreiten[size_t(i)];
        if (tabelle == m_tabellen.end() || tabelle->von > i || strichzeile(zeile)) {
            zeilenbreite = mass(zeile);
            continue;
        }
        const int spalten = int(tabelle->enden.size());
        qsizetype anfang = 0;
        for (int s = 0; s < spalten; ++s) {
            const qsizetype ende = s + 1 == spalten ? zeile.size() : tabelle->enden[size_t(s)];
            const double zelle = mass(ausschnitt(zeile, anfang, ende));
            double& breite = tabelle->breiten[size_t(s)];
            breite = std::max(breite, zelle);
            zeilenbreite += zelle;
            anfang = ende;
        }
    }
    m_breitesteZeile = m_zeilenbreiten.empty() ? 0.0 : *std::max_element(m_zeilenbreiten.begin(), m_zeilenbreiten.end());
}

// Drops key columns from the right, if need be all of them, until the rest takes at most 0.4 of
// the line. With widths 600, 800, 1800 and 1500 and a line of 10000, the four take 4700, which is
// above 4000, so three with 3200 remain.
int Listendruckplan::schluessel(const Tabelle& tabelle, double zeilenbreite, double faktor) const
{
    int anzahl = std::min(tabelle.namensspalten, int(tabelle.breiten.size()));
    auto breite = [&] { return faktor * std::accumulate(tabelle.breiten.begin(), tabelle.breiten.begin() + anzahl, 0.0); };
    while (anzahl > 0 && breite() > schluesselanteil * zeilenbreite)
        --anzahl;
    return anzahl;
}

// Whole columns as many as fit, at least one; a later part behind the key
// columns that come before it.
std::vector<Listendruckplan::Teil> Listendruckplan::teilen(const Tabelle& tabelle, double zeilenbreite,
                                                          double faktor) const
{
    const int spalten = int(tabelle.breiten.size());
    const int schluesselzahl = schluessel(tabelle, zeilenbreite, faktor);
    std::vector<Teil> teile;
    for (int s = 0; s < spalten;) {
        double belegt = 0;
        // Only key columns before the part's first column are repeated: the first part has none,
        // and a part that starts among the key columns shows none twice.
        for (int k = 0; k < std::min(schluesselzahl, s); ++k)
            belegt += faktor * tabelle.breiten[size_t(k)];
        Teil teil{s, s};
        // The first column is taken without asking whether it fits, so s moves on each time, and
        // umbrechen breaks a column wider than the line. Say 3000, 2500 and 2000 follow the four
        // widths in the example at schluessel: the first part takes five columns with 7700, since
        // 10200 is too much, and the second takes the last two behind 3200 of keys, again 7700.
        do
            belegt += faktor * tabelle.breiten[size_t(teil.bis++)];
        while (teil.bis < spalten && belegt + faktor * tabelle.breiten[size_t(teil.bis)] <= zeilenbreite);
        teile.push_back(teil);
        s = teil.bis;
    }
    if (teile.empty())
        teile.push_back({0, spalten});
    return teile;
}

int Listendruckplan::teilezahl(double zeilenbreite, double faktor) const
{
    size_t teile = 1;
    for (const Tabelle& tabelle : m_tabellen)
        teile = std::max(teile, teilen(tabelle, zeilenbreite, faktor).size());
    return int(teile);
}

QString Listendruckplan::zellen(const QString& zeile, const Tabelle& tabelle, int von, int bis) const
{
    // The first part has no key columns to repeat, and with bis at 0 the index bis - 1 would lie
    // before the first column end.
    if (von >= bis)
        return {};
    const qsizetype anfang = von == 0 ? 0 : tabelle.enden[size_t(von - 1)];
    const qsizetype ende = bis == int(tabelle.enden.size()) ? zeile.size() : tabelle.enden[size_t(bis - 1)];
    return ausschnitt(zeile, anfang, ende).toString();
}

// A row's part is no wider than its columns' widest cells together, nor
// than the whole row; a separator row's part has the share of the row its
// hyphens have.
double Listendruckplan::teilbreite(const Tabelle& tabelle, int zeile, int schluesselzahl, const Teil& teil,
                                   qsizetype laenge) const
{
    // A negative width tells umbrechen to measure the text itself.
    if (size_t(zeile) >= m_zeilenbreiten.size())
        return -1;
    const double ganz = m_zeilenbreiten[size_t(zeile)];
    // A hyphen line is never empty, so the division is by at least 1. Of 100 hyphens 8000 wide, a
    // part with 40 gets 3200.
    if (strichzeile(m_zeilen[zeile]))
        return ganz * double(laenge) / double(m_zeilen[zeile].size());
    const auto summe = [&](int von, int bis) {
        return std::accumulate(tabelle.breiten.begin() + von, tabelle.breiten.begin() + bis, 0.0);
    };
    return std::min(ganz, summe(0, std::min(schluesselzahl, teil.von)) + summe(teil.von, teil.bis));
}

void Listendruckplan::plaetzeanfuegen(const Tabelle& tabelle, double zeilenbreite, const Textmass& mass,
                                      double faktor, std::vector<Platz>& ziel) const
{
    // Both calls need the same width and factor, since teilen left room for just the key columns
    // counted here.
    const std::vector<Teil> teile = teilen(tabelle, zeilenbreite, faktor);
    const int schluesselzahl = schluessel(tabelle, zeilenbreite, faktor);
    std::vector<QStringList> stuecke(teile.size());
    for (int i = tabelle.von; i < tabelle.bis; ++i) {
        const QString& zeile = m_zeilen[i];
        qsizetype hoehe = 0;
        for (size_t t = 0; t < teile.size(); ++t) {
            const Teil& teil = teile[t];
            const QString text = teile.size() == 1
                                     ? zeile
                                     : zellen(zeile, tabelle, 0, std::min(schluesselzahl, teil.von))
                                           + zellen(zeile, tabelle, teil.von, teil.bis);
            const double breite = teilbreite(tabelle, i, schluesselzahl, teil, text.size());
            stuecke[t] = umbrechen(text, zeilenbreite, mass, breite < 0 ? breite : faktor * breite);
            hoehe = std::max(hoehe, stuecke[t].size());
        }
        // The row takes as many lines on each part as its tallest part needs, the others being
        // filled up with empty ones, so the rows below stand at the same height on all pages side
        // by side.
        for (qsizetype r = 0; r < hoehe; ++r) {
            Platz platz;
            for (const QStringList& teil : stuecke)
                platz.teile.push_back(r < teil.size() ? teil[r] : QString());
            ziel.push_back(std::move(platz));
        }
    }
}

std::vector<Listendruckplan::Platz> Listendruckplan::plaetze(double zeilenbreite, const Textmass& mass,
                                                             double faktor) const
{
    std::vector<Platz> liste;
    liste.reserve(size_t(m_zeilen.size()));
    auto tabelle = m_tabellen.begin();
    for (int i = 0; i < int(m_zeilen.size());) {
        if (tabelle != m_tabellen.end() && tabelle->von == i) {
            plaetzeanfuegen(*tabelle, zeilenbreite, mass, faktor, liste);
            i = tabelle->bis;
            ++tabelle;
            continue;
        }
        const double breite = size_t(i) < m_zeilenbreiten.size() ? faktor * m_zeilenbreiten[size_t(i)] : -1;
        const QString& zeile = m_zeilen[i++];
        if (seitenumbruchzeile(zeile)) {
            liste.push_back({false, true, {}});
            continue;
        }
        for (const QString& stueck : umbrechen(zeile, zeilenbreite, mass, breite))
            liste.push_back({true, false, {stueck}});
    }
    return liste;
}

std::vector<Druckseite> Listendruckplan::seiten(const Seitenrahmen& rahmen, const Textmass& mass,
                                                double faktor) const
{
    // blatt holds pointers into this list, so it has to stay unchanged until the last sheet is
    // closed.
    const std::vector<Platz> alle = plaetze(rahmen.zeilenbreite, mass, faktor);
    std::vector<Druckseite> ergebnis;
    std::vector<const Platz*> blatt;
    int blattnummer = 0;
    auto abschliessen = [&] {
        // The widest table on the sheet sets the number of pages. An empty sheet still gives one,
        // so an empty list comes out as one page, and two "#" in a row leave an empty page between
        // them.
        size_t teile = 1;
        for (const Platz* platz : blatt)
            if (!platz->ueberall)
                teile = std::max(teile, platz->teile.size());
        for (size_t t = 0; t < teile; ++t) {
            Druckseite seite{blattnummer, int(t), {}};
            for (const Platz* platz : blatt)
                seite.zeilen << (platz->ueberall ? platz->teile.front()
                                 : t < platz->teile.size() ? platz->teile[t]
                                                           : QString());
            ergebnis.push_back(std::move(seite));
        }
        blatt.clear();
        ++blattnummer;
    };
    for (const Platz& platz : alle) {
        if (platz.seitenumbruch) {
            abschliessen();
            continue;
        }
        // With 0 lines allowed, an empty sheet would be closed before the first line. With 60
        // lines on the first sheet and 58 on later ones, 120 lines take three sheets of 60, 58 and
        // 2.
        const int raum = std::max(1, blattnummer == 0 ? rahmen.zeilenErsteSeite : rahmen.zeilenFolgeseite);
        if (int(blatt.size()) >= raum)
            abschliessen();
        blatt.push_back(&platz);
    }
    abschliessen();
    return ergebnis;
}

QStringList umbrechen(const QString& text, double zeilenbreite, const Textmass& mass, double breite)
{
    if (breite >= 0 && breite <= zeilenbreite)
        return {text};
    QStringList stuecke;
    QString rest = text;
    // A single character is not broken further, however wide it is, and an empty text comes back
    // as one empty piece that keeps its line.
    while (rest.size() > 1 && mass(rest) > zeilenbreite) {
        // The longest beginning that fits, at least one character.
        qsizetype passt = 1;
        for (qsizetype bis = rest.size() - 1; passt < bis;) {
            // Rounded up so that mitte lies above passt; rounded down, passt 4 and bis 5 would try
            // 4 without end. The search relies on widths that do not shrink as the text grows.
            const qsizetype mitte = (passt + bis + 1) / 2;
            if (mass(QStringView(rest).left(mitte)) <= zeilenbreite)
                passt = mitte;
            else
                bis = mitte - 1;
        }
        const qsizetype blank = rest.lastIndexOf(u' ', passt - 1);
        // The blank stays at the end of its piece. If 10 characters fit, a blank at index 6 makes
        // a piece of 7; one at index 4 lies in the first half, so the cut stays at 10.
        if (blank > 0 && blank >= passt / 2)
            passt = blank + 1;
        // A surrogate pair must not be parted. The cut moves one back or, when the pair opens the
        // piece, one on, so that no piece is empty; the loop condition makes sure the second
        // half's place exists.
        if (rest[passt - 1].isHighSurrogate())
            passt = passt > 1 ? passt - 1 : passt + 1;
        stuecke << rest.left(passt);
        rest.remove(0, passt);
    }
    stuecke << rest;
    return stuecke;
}

} // namespace listendruck

#include "lists/Jubilartabelle.h"

#include "core/Datumprozeduren.h"
#include "lists/Tabellenleser.h"
#include "platform/Datenbank.h"
#include "platform/Deutschfolge.h"
#include "platform/Speicherseiten.h"
#include "platform/Vorwaertsabfrage.h"

#include <QDate>

#include <algorithm>
#include <string_view>
#include <limits>
#include <numeric>
#include <vector>

namespace {

// The database fields behind the thirteen columns; the sort variant has none.
const QStringList felder{QStringLiteral("Nachname"),       QStringLiteral("Vorname"),
                         QStringLiteral("Mitgliedsnr"),    QStringLiteral("Geburtsdatum"),
                         QStringLiteral("Eintrittsdatum"), QStringLiteral("Austrittsdatum"),
                         QStringLiteral("Hochzeitsdatum"), QStringLiteral("Aktiv"),
                         QStringLiteral("Strasse"),        QStringLiteral("PLZ"),
                         QStringLiteral("Ort"),            QStringLiteral("Wiedereintrittsdatum")};

} // namespace

namespace {

// Day, month and year of a cell of the form "dd.mm.yyyy", which the
// database's dates take; false for any other form.
bool tagesform(QStringView zelle, int& tag, int& monat, int& jahr)
{
    const auto ziffer = [&](int i) { return zelle[i].unicode() - u'0'; };
    const auto istZiffer = [&](int i) { return zelle[i] >= u'0' && zelle[i] <= u'9'; };
    if (zelle.size() != 10 || zelle[2] != u'.' || zelle[5] != u'.' || !istZiffer(0) || !istZiffer(1)
        || !istZiffer(3) || !istZiffer(4) || !istZiffer(6) || !istZiffer(7) || !istZiffer(8) || !istZiffer(9))
        return false;
    tag = ziffer(0) * 10 + ziffer(1);
    monat = ziffer(3) * 10 + ziffer(4);
    jahr = ziffer(6) * 1000 + ziffer(7) * 100 + ziffer(8) * 10 + ziffer(9);
    return true;
}

} // namespace

qint64 julianischerTag(int jahr, int monat, int tag)
{
    // The Gregorian calendar counted back, as QDate counts it from the
    // year 1 on.
    const qint64 a = (14 - monat) / 12;
    const qint64 j = jahr + 4800 - a;
    const qint64 m = monat + 12 * a - 3;
    return tag + (153 * m + 2) / 5 + 365 * j + j / 4 - j / 100 + j / 400 - 32045;
}

QDate jubilardatum(QStringView zelle)
{
    // The cells hold "dd.mm.yyyy" as the database gives it: read that
    // directly, every other form by the regional rules.
    int tag = 0, monat = 0, jahr = 0;
    if (tagesform(zelle, tag, monat, jahr))
        return QDate(jahr, monat, tag);
    return zelle.trimmed().isEmpty() ? QDate() : regionaldatumlesen(zelle.toString());
}

Jubilartag jubilartag(QStringView zelle)
{
    Jubilartag ergebnis;
    int tag = 0, monat = 0, jahr = 0;
    if (tagesform(zelle, tag, monat, jahr)) {
        // Thousands of these per list: counted without a QDate. Digits
        // are no blanks, so the cell holds something.
        ergebnis.vorhanden = true;
        if (jahr >= 1 && QDate::isValid(jahr, monat, tag)) {
            ergebnis.nummer = julianischerTag(jahr, monat, tag);
            ergebnis.jahr = jahr;
        }
        return ergebnis;
    }
    ergebnis.vorhanden = std::any_of(zelle.cbegin(), zelle.cend(), [](QChar c) { return !c.isSpace(); });
    if (!ergebnis.vorhanden)
        return ergebnis;
    const QDate datum = jubilardatum(zelle);
    if (datum.isValid()) {
        ergebnis.nummer = datum.toJulianDay();
        ergebnis.jahr = datum.year();
    }
    return ergebnis;
}

bool Jubilartabelle::lesen(Datenbank& db, QString& fehler)
{
    // Each member once, front to back, each column by its place.
    QVector<Feldinfo> info;
    leeren();
    if (felderfinden(db, QStringLiteral("Mitglieder"), felder, info, fehler)) {
        platzNehmen(db.wert(QStringLiteral("select count(*) from Mitglieder")).toLongLong());
        Vorwaertsabfrage abfrage(
            db, QStringLiteral("select ") + felder.join(QStringLiteral(", ")) + QStringLiteral(" from Mitglieder"));
        while (abfrage.naechste()) {
            int feld = 0;
            for (int spalte = 1; spalte <= spaltenanzahl; ++spalte) {
                const qsizetype anfang = qsizetype(m_text.laenge());
                if (spalte != Sortiervariante) {
                    zellentextanhaengen(abfrage, feld, info[feld], m_text);
                    ++feld;
                }
                m_orte.push_back({anfang, qsizetype(m_text.laenge()) - anfang});
            }
            tageAnhaengen();
        }
        if (abfrage.ok()) {
            zeilenAnnehmen();
            return true;
        }
        fehler = abfrage.fehler();
    }
    leeren();
    zeilenAnnehmen();
    return false;
}

void Jubilartabelle::setzeZeilen(const QVector<Zeile>& zeilen)
{
    leeren();
    for (const Zeile& zeile : zeilen) {
        for (const QString& zelle : zeile) {
            m_orte.push_back({qsizetype(m_text.laenge()), zelle.size()});
            m_text.dazu(zelle);
        }
        tageAnhaengen();
    }
    zeilenAnnehmen();
}

// The room for `mitglieder` rows taken before the first is read. Grown
// row by row, the buffers would be copied again and again into memory
// fresh from the system, which costs more than reading the members; room
// for texts longer than most stays untouched and so costs nothing.
void Jubilartabelle::platzNehmen(qint64 mitglieder)
{
    if (mitglieder <= 0)
        return;
    const std::size_t zeilen = std::size_t(mitglieder);
    m_text.reservieren(zeilen * 160);
    m_orte.reserve(zeilen * spaltenanzahl);
    grosseSeitenErbitten(m_orte);
    for (int spalte = 1; spalte <= spaltenanzahl; ++spalte)
        if (istDatumsspalte(spalte))
            m_tage[std::size_t(spalte - 1)].reserve(zeilen);
}

void Jubilartabelle::leeren()
{
    m_text.leeren();
    m_orte.clear();
    for (std::vector<Jubilartag>& tage : m_tage)
        tage.clear();
}

// The dates of the row just added, read while its cells are at hand: a
// pass of its own over a large table would fetch every row from the
// memory again.
void Jubilartabelle::tageAnhaengen()
{
    const int ablage = int(m_orte.size() / spaltenanzahl) - 1;
    for (int spalte = 1; spalte <= spaltenanzahl; ++spalte)
        if (istDatumsspalte(spalte))
            m_tage[std::size_t(spalte - 1)].push_back(jubilartag(zellansicht(ablage, spalte)));
}

// The cells just read become the table, in the order they were read.
void Jubilartabelle::zeilenAnnehmen()
{
    m_folge.resize(m_orte.size() / spaltenanzahl);
    std::iota(m_folge.begin(), m_folge.end(), 0);
    m_reihenfolge = Reihenfolge::Keine;
    for (int spalte = 1; spalte <= spaltenanzahl; ++spalte)
        schluesselVergessen(spalte);
}

bool Jubilartabelle::istDatumsspalte(int spalte)
{
    return spalte == Geburtsdatum || spalte == Eintrittsdatum || spalte == Austrittsdatum || spalte == Hochzeitsdatum
           || spalte == Wiedereintritt;
}

// A text no longer than the old one takes its place; a longer one goes to
// the end of the buffer. The month keys of the monthly list, set at every
// run, so take the same room again and again.
void Jubilartabelle::setZelle(int zeile, int spalte, QStringView text)
{
    if (zeile >= 1 && zeile <= zeilenanzahl())
        setAblagezelle(ablage(zeile), spalte, text);
}

void Jubilartabelle::setAblagezelle(int ablage, int spalte, QStringView text)
{
    if (ablage < 0 || ablage >= zeilenanzahl() || spalte < 1 || spalte > spaltenanzahl)
        return;
    if (!text.isEmpty() && m_text.enthaelt(text)) {
        // Another cell of this table: copied first, as the buffer may move.
        const QString kopie = text.toString();
        setAblagezelle(ablage, spalte, kopie);
        return;
    }
    Zellort& ort = m_orte[std::size_t(ablage) * spaltenanzahl + std::size_t(spalte - 1)];
    if (text.size() > ort.laenge) {
        m_text.platzFuer(std::size_t(text.size()));
        ort.anfang = qsizetype(m_text.laenge());
        m_text.gewachsen(std::size_t(text.size()));
    }
    m_text.ueberschreiben(std::size_t(ort.anfang), text);
    ort.laenge = text.size();
    schluesselVergessen(spalte);
    if (istDatumsspalte(spalte))
        m_tage[std::size_t(spalte - 1)][std::size_t(ablage)] = jubilartag(text);
}

void Jubilartabelle::sortieren(Reihenfolge reihenfolge)
{
    if (reihenfolge == m_reihenfolge)
        return;
    m_reihenfolge = reihenfolge;
    switch (reihenfolge) {
    case Reihenfolge::Keine: return;
    // One stable sort by surname, then first name: the same as sorting by
    // first name and then, stable, by surname.
    case Reihenfolge::Name: nachRaengenOrdnen(namensraenge()); return;
    case Reihenfolge::Geburtsdatum: nachRaengenOrdnen(tagesraenge(Geburtsdatum)); return;
    case Reihenfolge::Eintrittsdatum: nachRaengenOrdnen(tagesraenge(Eintrittsdatum)); return;
    case Reihenfolge::Austrittsdatum: nachRaengenOrdnen(tagesraenge(Austrittsdatum)); return;
    case Reihenfolge::Hochzeitsdatum: nachRaengenOrdnen(tagesraenge(Hochzeitsdatum)); return;
    }
}

void Jubilartabelle::nachTextSortieren(int spalte)
{
    nachRaengenOrdnen(textraenge(spalte));
    m_reihenfolge = Reihenfolge::Keine;
}

void Jubilartabelle::schluesselVergessen(int spalte)
{
    m_textraenge[std::size_t(spalte - 1)] = {};
    m_tagesraenge[std::size_t(spalte - 1)] = {};
    if (spalte == Nachname || spalte == Vorname)
        m_namensraenge = {};
}

// Only the places move, never the rows: counted out by rank, each rank
// taking its rows in the order they stand.
void Jubilartabelle::nachRaengenOrdnen(const Raenge& raenge)
{
    if (raenge.rang.size() != m_folge.size())
        return;
    std::vector<int> beginn(std::size_t(raenge.anzahl) + 1, 0);
    for (const int ablage : m_folge)
        ++beginn[std::size_t(raenge.rang[std::size_t(ablage)]) + 1];
    std::partial_sum(beginn.begin(), beginn.end(), beginn.begin());
    std::vector<int> neu(m_folge.size());
    for (const int ablage : m_folge)
        neu[std::size_t(beginn[std::size_t(raenge.rang[std::size_t(ablage)])]++)] = ablage;
    m_folge.swap(neu);
}

const Jubilartabelle::Raenge& Jubilartabelle::textraenge(int spalte)
{
    Raenge& raenge = m_textraenge[std::size_t(spalte - 1)];
    if (raenge.rang.empty()) {
        std::vector<qint64> zahlen;
        raenge = ziffernwerte(spalte, zahlen) ? verdichten(zahlen) : raengeBilden(spalte);
    }
    return raenge;
}

const Jubilartabelle::Raenge& Jubilartabelle::tagesraenge(int spalte)
{
    Raenge& raenge = m_tagesraenge[std::size_t(spalte - 1)];
    if (raenge.rang.empty()) {
        const std::vector<Jubilartag>& tage = m_tage[std::size_t(spalte - 1)];
        std::vector<qint64> nummern;
        nummern.reserve(tage.size());
        for (const Jubilartag& tag : tage)
            nummern.push_back(tag.nummer);
        raenge = verdichten(nummern);
    }
    return raenge;
}

const Jubilartabelle::Raenge& Jubilartabelle::namensraenge()
{
    if (m_namensraenge.rang.empty()) {
        const Raenge& nachname = textraenge(Nachname);
        const Raenge& vorname = textraenge(Vorname);
        std::vector<qint64> paare(m_folge.size());
        for (std::size_t z = 0; z < paare.size(); ++z)
            paare[z] = qint64(nachname.rang[z]) * vorname.anzahl + vorname.rang[z];
        m_namensraenge = verdichten(paare);
    }
    return m_namensraenge;
}

// Values that span not many more numbers than there are rows (the days
// of the dates, the name ranks paired) are counted out in one pass; others
// are sorted, each together with its row, so the sort moves what it
// compares instead of looking it up row by row all over the table.
Jubilartabelle::Raenge Jubilartabelle::verdichten(const std::vector<qint64>& werte)
{
    const std::size_t n = werte.size();
    Raenge raenge{std::vector<int>(n, 0), 0};
    qint64 kleinster = std::numeric_limits<qint64>::max(), groesster = std::numeric_limits<qint64>::min();
    bool ohneWert = false; // a date cell that holds none: before every date
    for (const qint64 wert : werte) {
        if (wert == Jubilartag::keiner) {
            ohneWert = true;
            continue;
        }
        kleinster = std::min(kleinster, wert);
        groesster = std::max(groesster, wert);
    }
    const bool zaehlbar = kleinster > groesster || quint64(groesster - kleinster) < 4 * n + 1024;
    if (zaehlbar) {
        const std::size_t spanne = kleinster > groesster ? 0 : std::size_t(groesster - kleinster) + 1;
        std::vector<int> rangVon(spanne, 0);
        for (const qint64 wert : werte)
            if (wert != Jubilartag::keiner)
                rangVon[std::size_t(wert - kleinster)] = 1;
        raenge.anzahl = ohneWert ? 1 : 0;
        for (int& rang : rangVon)
            rang = rang ? raenge.anzahl++ : 0;
        for (std::size_t z = 0; z < n; ++z)
            raenge.rang[z] = werte[z] == Jubilartag::keiner ? 0 : rangVon[std::size_t(werte[z] - kleinster)];
        return raenge;
    }
    std::vector<std::pair<qint64, int>> paare(n);
    for (std::size_t z = 0; z < n; ++z)
        paare[z] = {werte[z], int(z)};
    std::sort(paare.begin(), paare.end());
    for (std::size_t k = 0; k < n; ++k) {
        if (k > 0 && paare[k - 1].first != paare[k].first)
            ++raenge.anzahl;
        raenge.rang[std::size_t(paare[k].second)] = raenge.anzahl;
    }
    if (n > 0)
        ++raenge.anzahl;
    return raenge;
}

namespace {

// The folded texts one after the other in one buffer, the first four
// units of each also packed into a number, which settles most
// comparisons at once; a text that ends there is padded with 0, below
// every unit, as the shorter of two texts comes first.
class Faltschluessel
{
public:
    explicit Faltschluessel(const std::vector<QStringView>& texte)
    {
        m_anfang.reserve(texte.size() + 1);
        m_vorn.reserve(texte.size());
        for (const QStringView text : texte) {
            m_anfang.push_back(m_text.size());
            falten(text);
            quint64 vorn = 0;
            const std::size_t laenge = m_text.size() - m_anfang.back();
            for (std::size_t i = 0; i < 4; ++i)
                vorn = (vorn << 16) | (i < laenge ? m_text[m_anfang.back() + i] : 0);
            m_vorn.push_back(vorn);
        }
        m_anfang.push_back(m_text.size());
    }

    int vergleichen(int a, int b) const
    {
        const std::size_t x = std::size_t(a), y = std::size_t(b);
        if (m_vorn[x] != m_vorn[y])
            return m_vorn[x] < m_vorn[y] ? -1 : 1;
        const std::u16string_view s(m_text.data() + m_anfang[x], m_anfang[x + 1] - m_anfang[x]);
        const std::u16string_view t(m_text.data() + m_anfang[y], m_anfang[y + 1] - m_anfang[y]);
        return s.compare(t);
    }

private:
    // Plain ASCII folds to its small letters, as the German order has it,
    // without a text of its own.
    void falten(QStringView text)
    {
        const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
        if (!ascii) {
            const QString gefaltet = Deutschfolge::schluessel(text);
            m_text.insert(m_text.end(), gefaltet.utf16(), gefaltet.utf16() + gefaltet.size());
            return;
        }
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            m_text.push_back(u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u);
        }
    }

    std::vector<char16_t> m_text;
    std::vector<std::size_t> m_anfang;
    std::vector<quint64> m_vorn;
};

// The different texts of a column, numbered as they first appear. A
// column of many thousand names holds a few hundred different ones: a
// small open table, found by a hash over the units and compared exactly,
// answers each row in a few steps.
class Textnummern
{
public:
    // The number `text` was given before, or the next one.
    int nummer(QStringView text)
    {
        if ((texte.size() + 1) * 2 > m_plaetze.size())
            wachsen();
        const quint64 wert = streuwert(text);
        for (std::size_t i = std::size_t(wert) & m_maske;; i = (i + 1) & m_maske) {
            Platz& platz = m_plaetze[i];
            if (platz.nummer < 0) {
                platz = {wert, int(texte.size())};
                texte.push_back(text);
                return platz.nummer;
            }
            if (platz.streuwert == wert && texte[std::size_t(platz.nummer)] == text)
                return platz.nummer;
        }
    }

    std::vector<QStringView> texte; // by their numbers

private:
    struct Platz
    {
        quint64 streuwert = 0;
        int nummer = -1;
    };

    static quint64 streuwert(QStringView text)
    {
        quint64 wert = 1469598103934665603ull;
        for (const QChar c : text)
            wert = (wert ^ c.unicode()) * 1099511628211ull;
        return wert ^ (wert >> 29);
    }

    void wachsen()
    {
        std::vector<Platz> alt(std::max<std::size_t>(64, 2 * m_plaetze.size()));
        alt.swap(m_plaetze);
        m_maske = m_plaetze.size() - 1;
        for (const Platz& platz : alt) {
            if (platz.nummer < 0)
                continue;
            std::size_t i = std::size_t(platz.streuwert) & m_maske;
            while (m_plaetze[i].nummer >= 0)
                i = (i + 1) & m_maske;
            m_plaetze[i] = platz;
        }
    }

    std::vector<Platz> m_plaetze;
    std::size_t m_maske = 0;
};

} // namespace

// The German order of a column's texts. Members share names, so each
// different text is folded and sorted once, and every row takes the rank
// of its text.
Jubilartabelle::Raenge Jubilartabelle::raengeBilden(int spalte) const
{
    const std::size_t n = m_folge.size();
    Textnummern nummern;
    std::vector<int> nummer(n);
    for (std::size_t z = 0; z < n; ++z)
        nummer[z] = nummern.nummer(zellansicht(int(z), spalte));
    const std::vector<QStringView>& texte = nummern.texte;
    const Faltschluessel schluessel(texte);
    std::vector<int> folge(texte.size());
    std::iota(folge.begin(), folge.end(), 0);
    std::sort(folge.begin(), folge.end(), [&](int a, int b) { return schluessel.vergleichen(a, b) < 0; });
    std::vector<int> textrang(texte.size());
    Raenge raenge{std::vector<int>(n, 0), 0};
    for (std::size_t k = 0; k < folge.size(); ++k) {
        if (k > 0 && schluessel.vergleichen(folge[k - 1], folge[k]) != 0)
            ++raenge.anzahl;
        textrang[std::size_t(folge[k])] = raenge.anzahl;
    }
    if (!folge.empty())
        ++raenge.anzahl;
    for (std::size_t z = 0; z < n; ++z)
        raenge.rang[z] = textrang[std::size_t(nummer[z])];
    return raenge;
}

// A column of digits only, all of one length, or empty (the month keys of
// the birthdays): the German order of such texts is that of their numbers,
// an empty text first, so the numbers serve as keys without folding the
// texts. False for any other column.
bool Jubilartabelle::ziffernwerte(int spalte, std::vector<qint64>& werte) const
{
    werte.clear();
    werte.reserve(m_folge.size());
    qsizetype laenge = -1;
    for (std::size_t ablage = 0; ablage < m_folge.size(); ++ablage) {
        const QStringView text = zellansicht(int(ablage), spalte);
        if (text.isEmpty()) {
            werte.push_back(-1);
            continue;
        }
        if ((laenge >= 0 && text.size() != laenge) || text.size() > 18)
            return false;
        laenge = text.size();
        qint64 zahl = 0;
        for (const QChar c : text) {
            if (c < u'0' || c > u'9')
                return false;
            zahl = zahl * 10 + (c.unicode() - u'0');
        }
        werte.push_back(zahl);
    }
    return true;
}

/*
 * Loads the stored results that match a choice, groups them by member, discipline or both, and
 * decides which members of the main list take part. anweisung() builds the statement, lesen()
 * turns its rows into small records pointing at shared values, and gruppieren() sorts and moves
 * them so that a group is one contiguous stretch. What gruppe() returns holds until the next
 * lesen(), which replaces rows and values together. Mitgliederlauf tests a list row against the
 * members that Mitgliederbestand has read beforehand.
 */
#include "training/ergebnislisten/Ergebnisauswahl.h"

#include "core/Datumprozeduren.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Textprozeduren.h"
#include "core/Zugriffsrechte.h"
#include "platform/Datenbank.h"
#include "platform/Vorwaertsabfrage.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <numeric>
#include <string>
#include <string_view>
#include <unordered_map>

QVector<int> Ergebnisauswahl::gewaehlteDisziplinen() const
{
    QVector<int> faecher;
    for (int d = 0; d < disziplinanzahl; ++d)
        if (disziplinen[std::size_t(d)])
            faecher << d;
    return faecher;
}

namespace Auswahlfehler {

const QString disziplin = QStringLiteral("...mindestend eine Disziplin ausgewählt werden muß.");
const QString klasse = QStringLiteral("...mindestend eine Klasse ausgewählt werden muß.");
const QString serien = QStringLiteral("...die Anzahl zu listender Serien zwischen 0 (alle) und 99 liegen muß.");
const QString status =
    QStringLiteral("...mindestens einen Status (Aktiv/Passiv/Verstorben/Ausgetreten) angegeben werden muß.");
const QString datum = QStringLiteral("...ein Datum nicht korrekt ist.");
const QString datumsfolge = QStringLiteral("...das Datum 'von' kleiner sein muß als das Datum 'bis'.");
const QString keinedaten = QStringLiteral("...keine Daten vorhanden sind.");

QString zeitraum(const QString& vom, const QString& bis)
{
    if (!regionaldatumlesen(vom).isValid() || !regionaldatumlesen(bis).isValid())
        return datum;
    if (sortierdatumbilden(vom) > sortierdatumbilden(bis))
        return datumsfolge;
    return {};
}

} // namespace Auswahlfehler

namespace {

// The order is that of the columns in anweisung() and of the entries in feldinfos, so a new column
// has to go into the same place in all three. Memo is in the statement only when mitMemo is set.
enum Spalte { Kennung, Disziplin, Datum, Ergebnis, Ausschuss, Art, Memo };

const Feldinfo feldinfos[] = {
    {QStringLiteral("Kennung"), Feldtyp::Long, 0},   {QStringLiteral("Disziplin"), Feldtyp::Short, 0},
    {QStringLiteral("Datum"), Feldtyp::Datum, 0},    {QStringLiteral("Ergebnis"), Feldtyp::Single, 0},
    {QStringLiteral("Ausschuss"), Feldtyp::Single, 0}, {QStringLiteral("Art"), Feldtyp::Text, 20},
    {QStringLiteral("Auswertemaschine"), Feldtyp::Memo, 0},
};

// Packs both parts into one sortable number, the discipline in the low eight bits: member 5 with
// discipline 3 gives 5 * 256 + 3 = 1283, and 1283 >> 8 and 1283 & 0xff give 5 and 3 back. As the
// member is the high part, sorting by key puts a member's disciplines side by side.
qint64 schluesselVon(int kennung, int disziplin)
{
    return (qint64(kennung) << 8) | qint64(disziplin & 0xff);
}

QVariant bindedatum(const QString& text)
{
    return QVariant(regionaldatumlesen(text));
}

// The values of one column as the program reads them, each made once per
// stored value (its kind and bytes) and kept in place for the rows that
// point to it.
class Spaltenwerte
{
public:
    explicit Spaltenwerte(const Feldinfo* feld) : m_feld(feld) {}

    // The pointer stays valid as long as this object lives, since map nodes do not move when the
    // table grows. One object serves one column, because the key does not name the column.
    const QVariant* wert(const Vorwaertsabfrage& abfrage, int spalte)
    {
        schluesselBilden(abfrage, spalte);
        if (m_gefunden && m_schluessel == m_gefundenerSchluessel)
            return m_gefunden; // rows in order of a column repeat its value
        auto it = m_werte.find(m_schluessel);
        if (it == m_werte.end())
            it = m_werte.emplace(m_schluessel, abfrage.programmwert(spalte, m_feld)).first;
        m_gefundenerSchluessel = it->first;
        m_gefunden = &it->second;
        return m_gefunden;
    }

private:
    // The key starts with the kind, so an integer and a text with the same bytes stay apart. Null
    // adds nothing after that byte, and all Nulls of the column share one value.
    void schluesselBilden(const Vorwaertsabfrage& abfrage, int spalte)
    {
        const Vorwaertsabfrage::Art art = abfrage.art(spalte);
        m_schluessel.assign(1, char(art));
        switch (art) {
        case Vorwaertsabfrage::Art::Ganz: anhaengen(abfrage.ganz(spalte)); break;
        case Vorwaertsabfrage::Art::Gleitend: anhaengen(abfrage.gleitend(spalte)); break;
        case Vorwaertsabfrage::Art::Text:
        case Vorwaertsabfrage::Art::Bytes: m_schluessel.append(abfrage.text(spalte)); break;
        case Vorwaertsabfrage::Art::Null: break;
        }
    }

    template <typename Zahl>
    void anhaengen(Zahl zahl)
    {
        char bytes[sizeof zahl];
        std::memcpy(bytes, &zahl, sizeof zahl);
        m_schluessel.append(bytes, sizeof bytes);
    }

    const Feldinfo* m_feld;
    std::unordered_map<std::string, QVariant> m_werte; // nodes stay in place
    std::string m_schluessel;
    std::string_view m_gefundenerSchluessel;
    const QVariant* m_gefunden = nullptr;
};

} // namespace

class Ergebnisbestand::Werte
{
public:
    Spaltenwerte datum{&feldinfos[Datum]};
    Spaltenwerte ergebnis{&feldinfos[Ergebnis]};
    Spaltenwerte ausschuss{&feldinfos[Ausschuss]};
    Spaltenwerte art{&feldinfos[Art]};
};

Ergebnisbestand::Ergebnisbestand() = default;
Ergebnisbestand::~Ergebnisbestand() = default;

const Schussbewertung::Schuesse& Ergebnisbestand::schuesse(int index) const
{
    static const Schussbewertung::Schuesse keine;
    return index < m_schuesse.size() ? m_schuesse[index] : keine;
}

// Values go into `parameter` in the order of their question marks: kinds, the two dates, then
// disciplines. One kind, no period and two disciplines give "(art = ?) and Disziplin in (?,?)"
// with three values. At least one discipline must be chosen, since the list would otherwise be
// empty; lesen() sees to that.
QString Ergebnisbestand::anweisung(const Ergebnisauswahl& auswahl, Reihenfolge reihenfolge, bool mitMemo,
                                   QVariantList* parameter)
{
    QString sql = QStringLiteral("select Kennung, Disziplin, Datum, Ergebnis, Ausschuss, Art");
    if (mitMemo)
        sql += QStringLiteral(", Auswertemaschine");
    const Ergebnisarten::Bedingung arten = Ergebnisarten::bedingung(auswahl.arten);
    sql += QStringLiteral(" from Ergebnisse where ") + arten.sql;
    *parameter = arten.parameter;
    if (auswahl.zeitraum) {
        sql += QStringLiteral(" and datum >= ? and datum <= ?");
        *parameter << bindedatum(auswahl.vom) << bindedatum(auswahl.bis);
    }
    QStringList platzhalter;
    for (const int d : auswahl.gewaehlteDisziplinen()) {
        platzhalter << QStringLiteral("?");
        *parameter << d;
    }
    sql += QStringLiteral(" and Disziplin in (") + platzhalter.join(QLatin1Char(',')) + QLatin1Char(')');
    if (reihenfolge == Reihenfolge::Datum)
        sql += QStringLiteral(" order by [datum] desc, [ergebnis] desc, [ausschuss] desc");
    else if (reihenfolge == Reihenfolge::Ergebnis)
        sql += QStringLiteral(" order by [ergebnis] desc, [ausschuss] desc");
    return sql;
}

bool Ergebnisbestand::lesen(Datenbank& db, const Ergebnisauswahl& auswahl, Reihenfolge reihenfolge,
                            Gruppierung gruppierung, bool mitMemo)
{
    m_zeilen.clear();
    m_schuesse.clear();
    // The rows are cleared before their values are replaced, as they hold pointers into the old
    // Werte.
    m_werte = std::make_unique<Werte>();
    m_fehler.clear();
    QVariantList parameter;
    // No discipline means an empty result and success, not an error. gruppieren() still runs, so
    // that the groups of an earlier read are gone as well.
    if (auswahl.gewaehlteDisziplinen().isEmpty()) {
        gruppieren(gruppierung);
        return true;
    }
    Vorwaertsabfrage abfrage(db, anweisung(auswahl, reihenfolge, mitMemo, &parameter), parameter);
    while (abfrage.naechste()) {
        Ergebniszeile z;
        z.mitKennung = abfrage.art(Kennung) != Vorwaertsabfrage::Art::Null;
        z.kennung = int(abfrage.ganz(Kennung));
        z.disziplin = int(abfrage.ganz(Disziplin));
        z.datum = m_werte->datum.wert(abfrage, Datum);
        z.ergebnis = m_werte->ergebnis.wert(abfrage, Ergebnis);
        z.ausschuss = m_werte->ausschuss.wert(abfrage, Ausschuss);
        z.art = m_werte->art.wert(abfrage, Art);
        // One entry per row, appended in step with m_zeilen, so that both share an index. A memo
        // stored as text is parsed directly; any other kind goes through the program's field value
        // first.
        if (mitMemo)
            m_schuesse.append(abfrage.art(Memo) == Vorwaertsabfrage::Art::Text
                                  ? Schussbewertung::lesen(abfrage.text(Memo))
                                  : Schussbewertung::lesen(QStringView(
                                        feldtextlesen(abfrage.programmwert(Memo, &feldinfos[Memo])))));
        m_zeilen.append(z);
    }
    // An error can come after some rows have arrived; these are dropped, so a caller does not get
    // part of a result.
    if (!abfrage.ok()) {
        m_fehler = abfrage.fehler();
        m_zeilen.clear();
        m_schuesse.clear();
    }
    gruppieren(gruppierung);
    return m_fehler.isEmpty();
}

namespace {

// Keys with their rows' positions, ordered by key, equal keys in the
// order they came: passes of a counting sort over eleven bits of each
// key's distance from the smallest at a time, so that a million results
// are grouped in a few sequential passes with no comparison of two rows.
void nachSchluesselOrdnen(QVector<std::pair<qint64, int>>& folge)
{
    if (folge.isEmpty())
        return;
    const auto [kleinster, groesster] = std::minmax_element(
        folge.cbegin(), folge.cend(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const quint64 basis = quint64(kleinster->first);
    // Unsigned subtraction gives the right distance for negative keys too. Equal keys throughout
    // give 0 bits and no pass at all; a distance of 300000 has 19 bits and takes two passes, at
    // shifts 0 and 11.
    const int stellen = std::bit_width(quint64(groesster->first) - basis);
    constexpr int breite = 11;
    constexpr quint64 maske = (1 << breite) - 1;
    QVector<std::pair<qint64, int>> zwischen(folge.size());
    for (int verschiebung = 0; verschiebung < stellen; verschiebung += breite) {
        const auto fach = [&](const std::pair<qint64, int>& e) {
            return std::size_t(((quint64(e.first) - basis) >> verschiebung) & maske);
        };
        // Counts are kept one place up, so the running sum turns them into start positions: three
        // keys in slot 0 and two in slot 1 give 0, 3, 5. That is why the array has one element
        // more than there are slots.
        std::array<qsizetype, maske + 2> beginn{};
        for (const auto& e : std::as_const(folge))
            ++beginn[fach(e) + 1];
        for (std::size_t f = 1; f < beginn.size(); ++f)
            beginn[f] += beginn[f - 1];
        // Reading from front to back and filling upwards keeps equal digits in their order. The
        // later passes depend on this for the lower bits, and the groups for the statement's
        // order.
        for (const auto& e : std::as_const(folge))
            zwischen[beginn[fach(e)]++] = e;
        folge.swap(zwischen);
    }
}

// The elements in the new order, the element at `folge[i]` moved to i in
// place: each cycle of the permutation is followed once, so no second copy
// of a million rows stands in memory.
template <typename T>
void umordnen(QVector<T>& werte, const QVector<int>& folge)
{
    // `folge` must be a full permutation of the indexes, or a cycle might not come back to its
    // start. With {2, 0, 1} the elements A, B, C become C, A, B: A is held, C moves to 0, B to 2,
    // and A ends at 1.
    std::vector<bool> fertig(std::size_t(folge.size()), false);
    for (int start = 0; start < folge.size(); ++start) {
        if (fertig[start])
            continue;
        T gehalten = std::move(werte[start]);
        int ziel = start;
        for (int quelle = folge[ziel]; quelle != start; quelle = folge[ziel]) {
            werte[ziel] = std::move(werte[quelle]);
            fertig[ziel] = true;
            ziel = quelle;
        }
        werte[ziel] = std::move(gehalten);
        fertig[ziel] = true;
    }
}

// The same order gathered into a new array, each read asked for some steps
// ahead: the reads of a million rows spread over the memory overlap, where
// the walk along the cycles waits for each one. It holds the rows twice for
// a moment.
template <typename T>
void umsammeln(QVector<T>& werte, const QVector<int>& folge)
{
    constexpr qsizetype vorlauf = 16;
    QVector<T> neu;
    neu.reserve(folge.size());
    for (qsizetype i = 0; i < folge.size(); ++i) {
        if (i + vorlauf < folge.size()) {
            const char* zeile = reinterpret_cast<const char*>(werte.constData() + folge[i + vorlauf]);
            __builtin_prefetch(zeile);
            __builtin_prefetch(zeile + sizeof(T) - 1);
        }
        neu.append(std::move(werte[folge[i]]));
    }
    werte = std::move(neu);
}

} // namespace

// Sorts the keys, cuts them into groups, then puts the rows in that order. The start positions
// noted while cutting refer to `folge` and become row positions only through the final move, so
// both steps must use the same order.
void Ergebnisbestand::gruppieren(Gruppierung gruppierung)
{
    // Each row's key beside its index; a row without a member belongs to
    // no member's group.
    QVector<std::pair<qint64, int>> folge;
    folge.reserve(m_zeilen.size());
    for (int i = 0; i < m_zeilen.size(); ++i) {
        const Ergebniszeile& z = m_zeilen[i];
        switch (gruppierung) {
        case Gruppierung::MitgliedUndDisziplin:
            if (z.mitKennung)
                folge.append({schluesselVon(z.kennung, z.disziplin), i});
            break;
        case Gruppierung::Mitglied:
            if (z.mitKennung)
                folge.append({schluesselVon(z.kennung, 0), i});
            break;
        case Gruppierung::Disziplin: folge.append({schluesselVon(z.disziplin, 0), i}); break;
        }
    }
    nachSchluesselOrdnen(folge);
    m_aussen = {};
    m_gruppen.clear();
    // Equal keys are neighbours after the sort, so a run is a group: 1283, 1283, 1285 give {5, 3,
    // 0, 2} and {5, 5, 2, 1}, that is outer part, inner part, start and count.
    for (int i = 0; i < folge.size();) {
        const qint64 s = folge[i].first;
        int j = i;
        while (j < folge.size() && folge[j].first == s)
            ++j;
        m_gruppen.push_back({int(s >> 8), int(s & 0xff), i, j - i});
        i = j;
    }
    for (std::size_t g = 0; g < m_gruppen.size();) {
        const int aussen = m_gruppen[g].aussen;
        std::size_t h = g;
        while (h < m_gruppen.size() && m_gruppen[h].aussen == aussen)
            ++h;
        m_aussen.einfuegen(aussen, {int(g), int(h - g)});
        g = h;
    }
    m_aussen.ordnen();
    // The rows themselves stand in the order of their groups, so that a
    // walk over a group reads neighbouring rows; rows of no group follow.
    QVector<int> neueFolge;
    neueFolge.reserve(m_zeilen.size());
    for (const auto& eintrag : std::as_const(folge))
        neueFolge << eintrag.second;
    folge = {};
    // Rows without a member were left out of the keys. They have to be added, in their old order,
    // because both ways of moving need every row exactly once.
    if (neueFolge.size() < m_zeilen.size()) {
        QVector<bool> gruppiert(m_zeilen.size(), false);
        for (const int zeile : std::as_const(neueFolge))
            gruppiert[zeile] = true;
        for (int i = 0; i < m_zeilen.size(); ++i)
            if (!gruppiert[i])
                neueFolge << i;
    }
    // With the shots read, their memory is the larger: the rows are then
    // moved in place, else gathered, the quicker way.
    if (m_schuesse.isEmpty()) {
        umsammeln(m_zeilen, neueFolge);
    } else {
        // Both arrays take the same order, or a row would show another row's shots.
        umordnen(m_zeilen, neueFolge);
        umordnen(m_schuesse, neueFolge);
    }
    // The rows now stand in group order, so position and row index agree and the list is simply 0,
    // 1, 2 and so on; the groups hand out stretches of it.
    m_ordnung.resize(m_zeilen.size());
    std::iota(m_ordnung.begin(), m_ordnung.end(), 0);
}

std::span<const int> Ergebnisbestand::bereich(int aussen, int innen) const
{
    const std::pair<int, int>* gruppen = m_aussen.finden(aussen);
    if (!gruppen)
        return {};
    for (int g = gruppen->first; g < gruppen->first + gruppen->second; ++g) {
        const Gruppenbereich& b = m_gruppen[std::size_t(g)];
        if (b.innen == innen)
            return std::span<const int>(m_ordnung.constData() + b.anfang, std::size_t(b.anzahl));
    }
    return {};
}

std::span<const int> Ergebnisbestand::gruppe(int kennung, int disziplin) const
{
    // Masked as in schluesselVon(), or a number outside 0 to 255 would never match the stored
    // part.
    return bereich(kennung, disziplin & 0xff);
}

// Meant for groupings whose inner part is 0; after MitgliedUndDisziplin it would find discipline 0
// of the member alone.
std::span<const int> Ergebnisbestand::gruppe(int schluessel) const
{
    return bereich(schluessel, 0);
}

bool Mitgliederbestand::lesen(Datenbank& db)
{
    m_mitglieder = {};
    // Every result list finds its members here: a personal login's lists
    // hold its own member's results alone, whatever rows they walk.
    const Zugriffsrechte rechte = Zugriffsrechte::aktuell();
    Vorwaertsabfrage abfrage(db, QStringLiteral("select ID, Nachname, Vorname, Klasse, Aktiv from Mitglieder"));
    const Feldinfo text{QStringLiteral("Text"), Feldtyp::Text, 0};
    const Feldinfo kurz{QStringLiteral("Klasse"), Feldtyp::Short, 0};
    while (abfrage.naechste()) {
        Mitgliedseintrag m;
        m.id = int(abfrage.ganz(0));
        m.nachname = feldtextlesen(abfrage.programmwert(1, &text));
        m.vorname = feldtextlesen(abfrage.programmwert(2, &text));
        m.klasse = abfrage.programmwert(3, &kurz);
        m.aktiv = feldtextlesen(abfrage.programmwert(4, &text));
        if (rechte.mitgliedSichtbar(m.id))
            m_mitglieder.einfuegen(m.id, std::move(m));
    }
    m_mitglieder.ordnen();
    return abfrage.ok();
}

const Mitgliedseintrag* Mitgliederbestand::finden(int id) const
{
    return m_mitglieder.finden(id);
}

const Mitgliedseintrag* Mitgliederbestand::finden(const QString& idtext) const
{
    bool zahl = false;
    const int id = idtext.trimmed().toInt(&zahl);
    return zahl ? finden(id) : nullptr;
}

namespace Mitgliederlauf {

int selektionsspalte(const Mitgliederlistenzugriff& liste)
{
    for (int s = liste.spaltenanzahl(); s >= 1; --s)
        if (liste.spalte(s).titel == QLatin1String("Selektiert"))
            return s;
    return 0;
}

bool statuserlaubt(const std::array<bool, 4>& status, const QString& aktiv)
{
    // The position of a letter is its index in `status`, so "V" tests status[2]. The comparison is
    // exact: an empty text, a longer one or a small letter is refused.
    static const QString codes = QStringLiteral("APVZ");
    if (aktiv.size() != 1)
        return false;
    const qsizetype i = codes.indexOf(aktiv[0]);
    return i >= 0 && status[std::size_t(i)];
}

bool klassegewaehlt(const std::array<bool, Ergebnisauswahl::klassenanzahlmitohne>& klassen, const QVariant& klasse)
{
    // Has to come before toInt(), which turns Null into 0, and 0 is the slot of "Ohne Klasse".
    if (klasse.isNull() || !klasse.isValid())
        return false;
    const int k = klasse.toInt();
    return k >= 0 && k < int(klassen.size()) && klassen[std::size_t(k)];
}

// `selektionsspalte` is used only with nurSelektierte and must then be a real column. Column 1
// holds the member's ID. A member the login may not see is missing from `mitglieder`, so its row
// is dropped like one with an unknown ID.
const Mitgliedseintrag* zugelassen(const Mitgliederlistenzugriff& liste, int zeile, int selektionsspalte,
                                   const Ergebnisauswahl& auswahl, const Mitgliederbestand& mitglieder)
{
    if (auswahl.nurSelektierte && liste.zelltext(zeile, selektionsspalte) != QLatin1String("X"))
        return nullptr;
    const Mitgliedseintrag* m = mitglieder.finden(liste.zelltext(zeile, 1));
    if (!m)
        return nullptr;
    if (auswahl.mitKlassen && !klassegewaehlt(auswahl.klassen, m->klasse))
        return nullptr;
    return statuserlaubt(auswahl.status, m->aktiv) ? m : nullptr;
}

} // namespace Mitgliederlauf

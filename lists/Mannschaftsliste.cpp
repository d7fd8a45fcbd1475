/*
 * Writes the team report of one year, a table per team, grouped by class and discipline. The
 * choices come from the remembered settings, are checked for gaps and then drive
 * mannschaftslisteschreiben. That function reads the members first, then walks the memberships
 * valid in the year, keeping for each the row number of its member, and sorts them so that the
 * rows of a team stand together. Only after both reads have succeeded does it write, cutting a new
 * table whenever the team key changes. Heads, cells and settings slots all go by the same seven
 * column positions.
 */
#include "lists/Mannschaftsliste.h"

#include "core/Berichtsdatei.h"
#include "core/Einstellslots.h"
#include "core/Einstellwerte.h"
#include "core/Textprozeduren.h"
#include "core/Mitgliederverzeichnis.h"
#include "lists/Tabellenleser.h"
#include "platform/Datenbank.h"
#include "platform/Vorwaertsabfrage.h"
#include "platform/controls/roListBoxModell.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <span>

namespace {

// A team membership valid in the year, with where its member's texts stand.
struct Zugehoerigkeit
{
    int paar = 0;       // class and discipline
    int mitglied = 0;   // the member's row in the members read
    int bereichsrang = 0; // the area's place among the areas in German order
    qint64 nummer = 0;
    QString bereich;
    QString schluessel; // Bereich, a blank, MS_Nr
    QString seit;
    QString bis; // as stored
};

// Entry i is the head of spalten[i], and Zeilenbau::zeile writes its cells in the same order, so a
// column moved here must move there as well. With only NAME and BIS ticked the head reads
// "<NAME|<BIS|".
const char* const kopfzellen[] = {">NR|", "<NAME|", "<GEBDATUM|", ">ALTER|", "<SEIT|", "<BIS|", "<JAHRE|"};

QString kopfzeile(const Mannschaftslistenauswahl& a)
{
    QString kopf;
    for (std::size_t i = 0; i < a.spalten.size(); ++i)
        if (a.spalten[i])
            kopf += QString::fromLatin1(kopfzellen[i]);
    return kopf;
}

// The rows of the tables: the member's name and birth date with his age
// in the year, the years of the membership and how many. The few years
// stored are read as numbers once each.
class Zeilenbau
{
public:
    Zeilenbau(const Mannschaftslistenauswahl& a, const Textzeilen& mitglieder, const QString& bezugsjahr)
        : m_a(a), m_mitglieder(mitglieder), m_bezugsjahr(bezugsjahr), m_referenz(zahllesen(bezugsjahr))
    {
    }

    QString zeile(int nummer, const Zugehoerigkeit& z)
    {
        const Textzeile m(m_mitglieder, z.mitglied);
        const QStringView geburt = m[2];
        // An empty end year is replaced by the reference year, both in the BIS cell and in the
        // count of years.
        const QString& bis = z.bis.isEmpty() ? m_bezugsjahr : z.bis;
        // First and last year both count: 2015 to 2020 gives 2020 - 2015 + 1 = 6. Without a start
        // year the count is 0.
        const int jahre = z.seit.isEmpty() ? 0 : int(jahreszahl(bis) - jahreszahl(z.seit) + 1);
        QString zeile;
        zeile.reserve(96);
        const auto zelle = [&](int spalte, auto&& text) {
            if (m_a.spalten[std::size_t(spalte)]) {
                zeile += text;
                zeile += QLatin1Char('|');
            }
        };
        zelle(0, QString::number(nummer));
        if (m_a.spalten[1]) {
            zeile += m[0];
            zeile += QLatin1Char(' ');
            zeile += m[1];
            zeile += QLatin1Char('|');
        }
        zelle(2, geburt);
        // Only the last four characters of the birth date are read, as the year: a date ending in
        // 1980 gives 44 for the reference year 2024, whatever the day and month. An empty date
        // gives 0.
        zelle(3, QString::number(geburt.isEmpty() ? 0 : int(m_referenz) - geburt.right(4).toInt()));
        zelle(4, z.seit.trimmed() == QLatin1String("0") ? QString() : z.seit);
        zelle(5, bis);
        zelle(6, QString::number(jahre));
        return zeile;
    }

private:
    float jahreszahl(const QString& text)
    {
        auto it = m_jahre.constFind(text);
        if (it == m_jahre.cend())
            it = m_jahre.insert(text, zahllesen(text));
        return *it;
    }

    // Held by reference: the choices, the members and the reference year must outlive this object,
    // and the rows of m_mitglieder must keep their places because Zugehoerigkeit::mitglied points
    // at them by number.
    const Mannschaftslistenauswahl& m_a;
    const Textzeilen& m_mitglieder;
    const QString& m_bezugsjahr;
    const float m_referenz;
    QHash<QString, float> m_jahre;
};

// Packs both numbers into one sort key, class first: class 3 with discipline 12 gives 312. Keys
// stay distinct as long as the discipline is below 100; the writer asks for 0 to 60.
int paar(int klasse, int disziplin)
{
    return klasse * 100 + disziplin;
}

} // namespace

Mannschaftslistenauswahl Mannschaftslistenauswahl::gemerkte(const QString& bezugsjahr)
{
    Mannschaftslistenauswahl a;
    for (std::size_t k = 0; k < a.spalten.size(); ++k)
        a.spalten[k] = einstellwerte[Einstellslot::mannschaftslistenspalten + k] != 0;
    a.von = einstelltexte[Einstelltextslot::mannschaftvon];
    a.bis = einstelltexte[Einstelltextslot::mannschaftbis];
    const QString jahr = einstelltexte[Einstelltextslot::mannschaftsjahr];
    const float wert = zahllesen(jahr);
    a.jahr = wert >= 1901 && wert <= 2099 ? jahr : bezugsjahr;
    a.bereichAn = einstellwerte[Einstellslot::mannschaftsauswahl] == 1;
    // Classes and disciplines are not among the values merken stores, so every load starts with
    // all of them marked.
    a.klassen.fill(true);
    a.disziplinen.fill(true);
    return a;
}

void Mannschaftslistenauswahl::merken() const
{
    for (std::size_t k = 0; k < spalten.size(); ++k)
        einstellwerte[Einstellslot::mannschaftslistenspalten + k] = spalten[k] ? 1 : 0;
    einstelltexte[Einstelltextslot::mannschaftvon] = von;
    einstelltexte[Einstelltextslot::mannschaftbis] = bis;
    einstelltexte[Einstelltextslot::mannschaftsjahr] = jahr;
    einstellwerte[Einstellslot::mannschaftsauswahl] = bereichAn ? 1 : 0;
}

// Collects every failed check instead of stopping at the first; an empty list means the choices
// passed. Team numbers are checked only while that choice is on: 5 to 0 yields two messages, one
// for the zero and one for the reversed range.
QStringList mannschaftslistepruefen(const Mannschaftslistenauswahl& a)
{
    QStringList fehler;
    const auto keine = [](const auto& marken) { return std::none_of(marken.begin(), marken.end(), [](bool b) { return b; }); };
    if (keine(a.klassen))
        fehler << QStringLiteral("...keine Klasse markiert ist.");
    if (keine(a.disziplinen))
        fehler << QStringLiteral("...keine Disziplin markiert ist.");
    if (a.bereichAn) {
        const float von = zahllesen(a.von);
        const float bis = zahllesen(a.bis);
        if (von == 0 || bis == 0)
            fehler << QStringLiteral("...bei den Mannschaften ein Wert von 1 bis 99 eingegeben werden muß.");
        if (von > bis)
            fehler << QStringLiteral("...Mannschaft 'von' größer ist als Mannschaft 'bis'.");
    }
    if (a.jahr.size() != 4)
        fehler << QStringLiteral("...das Jahr für das Listing 4-stellig angegeben werden muß.");
    if (keine(a.spalten))
        fehler << QStringLiteral("...mindestens ein zu listenden Datenfeld ausgewählt werden muß.");
    return fehler;
}

// Blanks anywhere in the number are dropped, so "Jugend" with " 1 0" gives "Jugend (10)". A number
// without a name still gives the empty text.
QString tabelleneintrag(const QString& name, const QString& nummer)
{
    const QString n = name.trimmed();
    const QString z = QString(nummer).remove(QLatin1Char(' '));
    return !n.isEmpty() && !z.isEmpty() ? n + QStringLiteral(" (") + z + QLatin1Char(')') : n;
}

namespace {

// The members' names and birth dates, their rows found by ID.
bool mitgliederlesen(Datenbank& db, Textzeilen& mitglieder, Mitgliederverzeichnis<int>& zeileVon, QString& fehler)
{
    const bool gelesen = textzeilenlesen(
        db, QStringLiteral("Mitglieder"),
        {QStringLiteral("Nachname"), QStringLiteral("Vorname"), QStringLiteral("Geburtsdatum")}, QStringLiteral("ID"),
        QString(), {}, mitglieder,
        [&zeileVon](std::optional<qint64> id, int zeile) {
            zeileVon.einfuegen(id.value_or(0), zeile);
            return true;
        },
        fehler);
    zeileVon.ordnen();
    return gelesen;
}

// The places of the areas in German order, blind to case: areas that
// compare equal share one. A club has a handful of areas, so the sort of
// thousands of memberships compares numbers, not texts.
void bereicheordnen(QVector<Zugehoerigkeit>& zugehoerigkeiten)
{
    QStringList bereiche;
    QHash<QString, int> rang;
    for (const Zugehoerigkeit& z : std::as_const(zugehoerigkeiten))
        if (!rang.contains(z.bereich)) {
            rang.insert(z.bereich, 0);
            bereiche << z.bereich;
        }
    std::stable_sort(bereiche.begin(), bereiche.end(),
                     [](const QString& x, const QString& y) { return steuerelemente::textVergleich(x, y) < 0; });
    // The place rises only where two neighbours compare unequal: Nord, nord, Süd get 0, 0, 1.
    for (int i = 0, platz = 0; i < bereiche.size(); ++i) {
        if (i > 0 && steuerelemente::textVergleich(bereiche[i - 1], bereiche[i]) != 0)
            ++platz;
        rang[bereiche[i]] = platz;
    }
    for (Zugehoerigkeit& z : zugehoerigkeiten)
        z.bereichsrang = rang.value(z.bereich);
}

} // namespace

bool mannschaftslisteschreiben(Berichtsdatei& datei, Datenbank& db, const Mannschaftslistenauswahl& a,
                               const QString& bezugsjahr, const QStringList& klassen, const QStringList& disziplinen,
                               QString& fehler, const std::function<void(int)>& fortschritt)
{
    Textzeilen mitglieder;
    Mitgliederverzeichnis<int> zeileVon;
    if (!mitgliederlesen(db, mitglieder, zeileVon, fehler))
        return false;
    // Typed years and team numbers are bound, never put into the text.
    QString rest = QStringLiteral(" where Jahr_von <= ? and (Jahr_bis is null or Jahr_bis = '' or Jahr_bis >= ?)");
    // The values must follow the order of the question marks: the year twice, then the two team
    // numbers if asked for. A membership from 2015 to 2018 is in for 2018 and out for 2019; a Null
    // start year fails the comparison and drops the row.
    QVariantList werte{a.jahr, a.jahr};
    if (a.bereichAn) {
        rest += QStringLiteral(" and MS_Nr >= ? and MS_Nr <= ?");
        werte << int(zahllesen(a.von)) << int(zahllesen(a.bis));
    }
    // The members of one team in the order they were entered.
    rest += QStringLiteral(" order by Bereich, MS_Nr, ID");
    // The positions here are the column numbers used in the walk below, 0 for Jahr_von to 6 for
    // Kennung, and felder runs parallel to them.
    const QStringList spalten{QStringLiteral("Jahr_von"), QStringLiteral("Jahr_bis"), QStringLiteral("Klasse"),
                              QStringLiteral("Disziplin"), QStringLiteral("Bereich"), QStringLiteral("MS_Nr"),
                              QStringLiteral("Kennung")};
    QVector<Feldinfo> felder;
    if (!felderfinden(db, QStringLiteral("Mannschaften"), spalten, felder, fehler))
        return false;
    // One walk of the memberships; the texts of a few areas and years are
    // shared by thousands of them.
    QVector<Zugehoerigkeit> zugehoerigkeiten;
    QSet<QString> texte;
    const auto geteilt = [&texte](const QString& text) { return *texte.insert(text); };
    Vorwaertsabfrage abfrage(db, QStringLiteral("select ") + spalten.join(QStringLiteral(", "))
                                     + QStringLiteral(" from Mannschaften") + rest,
                             werte);
    while (abfrage.naechste()) {
        const QVariant klasse = abfrage.programmwert(2, &felder[2]);
        const QVariant disziplin = abfrage.programmwert(3, &felder[3]);
        // Without class or discipline the membership belongs to no table; a Null would otherwise
        // turn into 0 and join class or discipline 0.
        if (klasse.isNull() || disziplin.isNull())
            continue;
        const int* mitglied = zeileVon.finden(abfrage.programmwert(6, &felder[6]).toLongLong());
        if (!mitglied)
            continue;
        Zugehoerigkeit g;
        g.paar = paar(klasse.toInt(), disziplin.toInt());
        g.mitglied = *mitglied;
        g.bereich = geteilt(zellentextlesen(abfrage, 4, felder[4]));
        g.nummer = abfrage.programmwert(5, &felder[5]).toLongLong();
        // The key takes the stored text of MS_Nr, while nummer sorts by value, so team 2 stands
        // before team 10.
        g.schluessel = g.bereich + QLatin1Char(' ') + zellentextlesen(abfrage, 5, felder[5]);
        g.seit = geteilt(zellentextlesen(abfrage, 0, felder[0]));
        g.bis = geteilt(zellentextlesen(abfrage, 1, felder[1]));
        zugehoerigkeiten.append(std::move(g));
    }
    // The walk also ends when reading fails, so only ok() tells a full list from a broken one.
    // Nothing has been written to datei yet.
    if (!abfrage.ok()) {
        fehler = abfrage.fehler();
        return false;
    }
    // Grouped by class and discipline, each team standing together: by
    // area (German order, blind to case), team number, then the exact key;
    // otherwise in the order read.
    bereicheordnen(zugehoerigkeiten);
    // Stability keeps the query's order by ID within a team. The key comes last so that areas
    // differing only in case, which share a rank, do not mix under one number; the writer would
    // open a new table at each change.
    std::stable_sort(zugehoerigkeiten.begin(), zugehoerigkeiten.end(),
                     [](const Zugehoerigkeit& x, const Zugehoerigkeit& y) {
                         if (x.paar != y.paar)
                             return x.paar < y.paar;
                         if (x.bereichsrang != y.bereichsrang)
                             return x.bereichsrang < y.bereichsrang;
                         if (x.nummer != y.nummer)
                             return x.nummer < y.nummer;
                         return x.schluessel < y.schluessel;
                     });
    // The memberships of a class and discipline.
    const auto gruppe = [&zugehoerigkeiten](int p) {
        // Needs the sorted vector, and the span it returns points into it, so nothing may be added
        // afterwards. A pair without memberships gives an empty span.
        const auto von = std::lower_bound(zugehoerigkeiten.cbegin(), zugehoerigkeiten.cend(), p,
                                          [](const Zugehoerigkeit& z, int q) { return z.paar < q; });
        auto bis = von;
        while (bis != zugehoerigkeiten.cend() && bis->paar == p)
            ++bis;
        return std::span<const Zugehoerigkeit>(von, bis);
    };

    listenkopfschreiben(datei);
    datei.zeile(QStringLiteral("Mannschaften-Liste"));
    datei.zeile();
    datei.zeile();
    Zeilenbau bau(a, mitglieder, bezugsjahr);
    bool gelistet = false;
    // Class and discipline numbers are the indexes of the marks, both from 0. An unmarked class
    // fails the inner condition at once but still reports its step, so progress runs from 1 to 31.
    for (int c = 0; c < 31; ++c) {
        for (int d = 0; c < int(a.klassen.size()) && a.klassen[std::size_t(c)] && d < 61; ++d) {
            const std::span<const Zugehoerigkeit> zeilen = gruppe(paar(c, d));
            if (!a.disziplinen[std::size_t(d)] || zeilen.empty())
                continue;
            QString vorher;
            int nummer = 0;
            for (std::size_t i = 0; i < zeilen.size(); ++i) {
                const Zugehoerigkeit& z = zeilen[i];
                // Rows are sorted, so a changed key means the next team begins; a table still open
                // is closed first and the numbering restarts.
                if (i == 0 || z.schluessel != vorher) {
                    if (i > 0) {
                        datei.zeile(QStringLiteral("#e#"));
                        datei.zeile();
                        datei.zeile();
                    }
                    gelistet = true;
                    nummer = 0;
                    datei.zeile(klassen.value(c).trimmed() + QStringLiteral("  ") + disziplinen.value(d).trimmed()
                                + QStringLiteral("  ") + z.schluessel);
                    datei.zeile(QStringLiteral("#t#"));
                    datei.zeile(kopfzeile(a));
                    datei.zeile(QStringLiteral("#s#"));
                }
                datei.zeile(bau.zeile(++nummer, z));
                vorher = z.schluessel;
            }
            datei.zeile(QStringLiteral("#e#"));
            datei.zeile();
            datei.zeile();
        }
        if (fortschritt)
            fortschritt(c + 1);
    }
    if (!gelistet) {
        datei.zeile();
        datei.zeile(QStringLiteral("Keine Mannschaften mit den gewählten Selektionen gefunden!"));
    }
    return true;
}

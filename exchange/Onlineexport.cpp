/*
 * Turns the chosen members into HTML tables and keeps the window's choices as lines of text. The
 * export runs from schreiben into abschnitteschreiben, which reads the members once, writes the
 * member list during that read and builds the detail, birthday and jubilee tables with the
 * Mitglied records kept from it. All sections write through one Schreiber, whose abschliessen()
 * gives the final result. pruefen has to pass first, because the query needs at least one status
 * and the password ends up in the file name. The boxes in kon are addressed by position.
 */
#include "exchange/Onlineexport.h"

#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Textdatei.h"
#include "core/Textprozeduren.h"
#include "core/Webadressen.h"
#include "core/Zeilendatei.h"
#include "core/hilfe/Dateiwahl.h"
#include "platform/Dateiersetzung.h"
#include "platform/Datenbank.h"
#include "platform/Vorwaertsabfrage.h"
#include "platform/Zeichensatz.h"

#include <QHash>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace Onlineexport {

// The position is the index into kon: 0 to 24 follow personenspalten, 25 to 29 detailabschnitte,
// 30 is the birthday list and 31 to 36 follow jubilaeumslisten. Moving a caption means moving the
// entry of the matching table too, and settings files already saved would then tick other boxes.
const std::array<const char*, feldanzahl>& beschriftungen()
{
    static const std::array<const char*, feldanzahl> liste{
        "Nachname", "Vorname", "Mitgliedsnr", "Straße", "Postleitzahl", "Wohnort", "Telefon Privat",
        "Telefon Geschäft", "Telefon Handy", "FAX", "Geburtsdatum", "Geburtsort", "Hochzeitsdatum", "Eintrittsdatum",
        "Austrittsdatum", "Verstorben am", "Beruf", "Geschlecht", "E-Mail-Adresse", "Mitgliedsnummern",
        "Sportpassnummer", "Wettkampfpassnr", "Vorstand (J/N)", "Status (Aktiv/Passiv/Verst.)", "Ehrenmitglied (J/N)",
        "Ehrungen", "Laufbahn", "Waffen und Sportgeräte", "Trainings- und Wettkampfdaten", "Leistungsnadeln",
        "Geburtsdatumsliste monatlich sortiert", "10er-Jubilare", "50er, 75er und 100er-Jubilare",
        "10er-Hochzeitsjubilare", "Silberne, Goldene und Diamantene Hochzeit", "10er-Eintrittsjubilare",
        "25er, 50er und 75er-Eintrittsjubilare",
    };
    return liste;
}

namespace {

// The column of `Mitglieder` behind each personal field ("" for the three
// association numbers, which share a cell).
const std::array<const char*, personenfelder> personenspalten{
    "Nachname", "Vorname", "Mitgliedsnr", "Strasse", "PLZ", "Ort", "Tel_Privat", "Tel_Gesch", "Tel_Funk", "FAX",
    "Geburtsdatum", "Geburtsort", "Hochzeitsdatum", "Eintrittsdatum", "Austrittsdatum", "Verstorben_am", "Beruf",
    "Geschlecht", "Mail", "", "Sportpassnr", "Wettkampfpassnr", "Vorstand", "Aktiv", "Ehrenmitglied",
};

// A table of rows that belong to a member through Kennung. The cells are written from spalten
// alone, so kopf must hold one head for each column in the same order; the three name heads before
// them come from namenskopf.
struct Detailabschnitt
{
    const char* titel;
    const char* tabelle;
    // Sorts the rows within one member only; the members themselves keep the order of the member
    // query.
    const char* ordnung;
    const char* kopf;
    std::vector<const char*> spalten;
};

const std::array<Detailabschnitt, 5> detailabschnitte{{
    {"Ehrungen", "Ehrungen", "Datum", "<th>Datum</th><th>Ehrung</th><th>Art</th>", {"Datum", "Ehrung", "Art"}},
    {"Laufbahnen", "Laufbahnen", "Datum", "<th>Datum von</th><th>Datum bis</th><th>Laufbahn</th>",
     {"Datum", "Datum_bis", "Laufbahn"}},
    {"Waffen- und Sportgeräte", "Waffen", "Waffennr",
     "<th>Waffennr</th><th>Waffenart</th><th>Kaliber</th><th>Erwerbsdatum</th><th>Verkaufsdatum</th>"
     "<th>Vor/Nachbesitzer</th><th>WBK</th><th>Bemerkung</th>",
     {"Waffennr", "Waffenart", "Kaliber", "Erwerbsdatum", "Verkaufsdatum", "VorNachbesitzer", "WBK", "Bemerkung"}},
    {"Trainings- und Wettkampfdaten", "Ergebnisse", "Datum",
     "<th>Datum</th><th>Disziplin</th><th>Ergebnis</th><th>Ausschuss</th><th>Art</th>",
     {"Datum", "Disziplin", "Ergebnis", "Ausschuss", "Art"}},
    {"Leistungsnadeln", "Leistungsnadeln", "Datum",
     "<th>Datum</th><th>Verband</th><th>Disziplin</th><th>Anzahl Schuss</th><th>Klasse</th><th>Ringe</th><th>Nadel</th>",
     {"Datum", "Schuetzenverband", "Disziplin", "Anzahl_Schuß", "Klasse", "Ringe", "Nadel"}},
}};

const QString namenskopf = QStringLiteral("<th>Nachname</th><th>Vorname</th><th>Mitgliedsnr</th>");
const QString listenkopf = QStringLiteral("<th>Datum</th><th>Nachname</th><th>Vorname</th><th>Mitgliedsnr</th>");

// The three dates the jubilee lists count from, kept of every member.
enum Datum { geburt, hochzeit, eintritt, datumsanzahl };
// In the order of the enum, whose values also index Mitglied::daten.
const std::array<const char*, datumsanzahl> datumsspalten{"Geburtsdatum", "Hochzeitsdatum", "Eintrittsdatum"};

struct Jubilaeumsliste
{
    const char* titel;
    Datum datum;
    std::vector<int> jahre; // empty: every multiple of ten
    // Also steers the last cell: the text "Hochzeit" makes jubilaeenschreiben write the wedding's
    // name instead of the number of years.
    const char* letzterKopf;
};

const std::array<Jubilaeumsliste, 6> jubilaeumslisten{{
    {"Geburtstage 10er-Jubilare", geburt, {}, "Jahre"},
    {"Geburtstage 50/75/100er-Jubilare", geburt, {50, 75, 100}, "Jahre"},
    {"Hochzeitsdatum 10er-Jubilare", hochzeit, {}, "Jahre"},
    {"Silberne/Goldene/Diamantene Hochzeit", hochzeit, {25, 50, 60}, "Hochzeit"},
    {"Vereinszugehörigkeit 10er-Jubilare", eintritt, {}, "Jahre"},
    {"Vereinszugehörigkeit 25/50/75/100 Jahre", eintritt, {25, 50, 75, 100}, "Jahre"},
}};

QString zelle(const QVariant& wert)
{
    return zelltext(feldtextlesen(wert));
}

// The member query's columns as a forward read meets them: each one's
// place found by name once, and its kind, so every value arrives as a
// recordset gives it.
class Mitgliedsspalten
{
public:
    // Walks the columns of the query, not of the table, so m_infos[i] belongs to result column i.
    // A column without a Feldinfo gets a null pointer and so keeps its place. The pointers aim
    // into m_felder, which must therefore be complete before the loop and stay unchanged after it.
    Mitgliedsspalten(Datenbank& db, const Vorwaertsabfrage& abfrage) : m_felder(db.felder(QStringLiteral("Mitglieder")))
    {
        for (int i = 0; i < abfrage.spaltenanzahl(); ++i) {
            const QString name = abfrage.spaltenname(i);
            m_stellen.insert(name, i);
            const auto feld = std::find_if(m_felder.cbegin(), m_felder.cend(), [&](const Feldinfo& f) {
                return f.name.compare(name, Qt::CaseInsensitive) == 0;
            });
            m_infos.push_back(feld == m_felder.cend() ? nullptr : &*feld);
        }
    }

    // Gives -1 for a column the query lacks, which wert turns into an invalid QVariant. Upper and
    // lower case count here, unlike in the match with the Feldinfo.
    int stelle(const QString& spalte) const { return m_stellen.value(spalte, -1); }
    QVariant wert(const Vorwaertsabfrage& abfrage, int stelle) const
    {
        return stelle < 0 ? QVariant() : abfrage.programmwert(stelle, m_infos[std::size_t(stelle)]);
    }
    QVariant wert(const Vorwaertsabfrage& abfrage, const QString& spalte) const { return wert(abfrage, stelle(spalte)); }

private:
    QVector<Feldinfo> m_felder;
    QHash<QString, int> m_stellen;
    std::vector<const Feldinfo*> m_infos;
};

// What the lists after the member list need of a member, kept while the
// member list is written from the rows as they are read: the key of its
// detail rows, the name cells every list repeats (made once) and the three
// dates.
struct Mitglied
{
    // Must run while the member's row is the current one, since it reads straight from the forward
    // query. The name cells are escaped here, so whoever writes them later must not pass them
    // through zelle again.
    Mitglied(const Mitgliedsspalten& spalten, const Vorwaertsabfrage& abfrage)
        : id(spalten.wert(abfrage, QStringLiteral("ID")))
    {
        const QString n = zelle(spalten.wert(abfrage, QStringLiteral("Nachname"))),
                      v = zelle(spalten.wert(abfrage, QStringLiteral("Vorname"))),
                      nr = zelle(spalten.wert(abfrage, QStringLiteral("Mitgliedsnr")));
        namenszellen = n + QStringLiteral("</td><td>") + v + QStringLiteral("</td><td>") + nr;
        namenszeilen = QStringLiteral("<td>") + n + QStringLiteral("</td>\r\n<td>") + v + QStringLiteral("</td>\r\n<td>") + nr
                       + QStringLiteral("</td>\r\n");
        for (int d = 0; d < datumsanzahl; ++d)
            daten[std::size_t(d)] = feldtextlesen(spalten.wert(abfrage, QString::fromUtf8(datumsspalten[std::size_t(d)])));
    }

    // Bound to Kennung when the detail rows are read.
    QVariant id;
    QString namenszellen; // "surname</td><td>first name</td><td>number"
    QString namenszeilen; // the three as cell lines
    // Indexed by Datum. The lists cut day, month and year out by position, which needs the form
    // "dd.mm.yyyy"; an empty text keeps the member out of the list.
    std::array<QString, datumsanzahl> daten;
};

// The export's lines, handed on to the file in pieces as they are made.
class Schreiber
{
public:
    explicit Schreiber(const Dateiersetzung::Stueckschreiber& abgabe) : m_puffer(abgabe) {}
    void zeile(const QString& z)
    {
        m_puffer.anhaengen(z);
        m_puffer.anhaengen(QStringLiteral("\r\n"));
    }
    // A cell line, "<td>" + value + "</td>".
    void zelle(const QString& wert)
    {
        m_puffer.anhaengen(QStringLiteral("<td>"));
        m_puffer.anhaengen(wert);
        m_puffer.anhaengen(QStringLiteral("</td>\r\n"));
    }
    void zeilen(const QString& z) { m_puffer.anhaengen(z); } // lines with their ends
    // Leaves the head row open until rumpf() closes it, so that more heads can follow: the member
    // list passes an empty kopf and adds a line for each chosen field. A table is written in the
    // order anfang, rumpf, rows, ende.
    void anfang(const QString& titel, const QString& kopf)
    {
        zeile(QStringLiteral("<h2>") + titel + QStringLiteral("</h2>"));
        zeile(QStringLiteral("<table border='1' rules='groups'>"));
        zeile(QStringLiteral("<thead><tr>"));
        if (!kopf.isEmpty())
            zeile(kopf);
    }
    void rumpf()
    {
        zeile(QStringLiteral("</tr></thead>"));
        zeile(QStringLiteral("<tbody>"));
    }
    void ende() { zeile(QStringLiteral("</tbody></table><br><br>")); }
    bool ok() const { return m_puffer.ok(); }
    bool abschliessen() { return m_puffer.abschliessen(); }

private:
    Textdatei::Stueckpuffer m_puffer;
};

// With the selected members and the first and third status chosen, the condition reads "Selektiert
// = 'X' and ( Aktiv = 'A' or Aktiv = 'V')". The brackets are needed because "and" binds tighter
// than "or"; without them the selection would apply to the first status alone. With no status set
// the condition would be incomplete, which pruefen rules out beforehand.
QString mitgliederabfrage(const Auswahl& a)
{
    static const std::array<const char*, statusanzahl> codes{"A", "P", "V", "Z"};
    QString kriterium = a.mitglieder == 1 ? QStringLiteral("Selektiert = 'X' and (") : QString();
    bool erste = true;
    for (int i = 0; i < statusanzahl; ++i) {
        if (!a.status[std::size_t(i)])
            continue;
        if (!erste)
            kriterium += QStringLiteral(" or");
        kriterium += QStringLiteral(" Aktiv = '") + QString::fromLatin1(codes[std::size_t(i)]) + QLatin1Char('\'');
        erste = false;
    }
    // The text holds an opening bracket only when the selection was asked for, since the status
    // terms add none.
    if (kriterium.contains(QLatin1Char('(')))
        kriterium += QLatin1Char(')');
    // All columns are fetched because ID, names and the three dates are needed whichever fields
    // are chosen. This order also carries over to the detail and jubilee tables.
    return QStringLiteral("select * from Mitglieder where ") + kriterium
           + QStringLiteral(" order by Nachname, Vorname, Mitgliedsnr");
}

// The places of the columns of one chosen personal field: one column, or
// the three association numbers that share a cell.
std::vector<std::vector<int>> personenstellen(const Auswahl& a, const Mitgliedsspalten& spalten)
{
    // One inner list for each chosen field, in the order in which mitgliederlesen writes the
    // heads. The places are looked up once here instead of for every row.
    std::vector<std::vector<int>> stellen;
    for (int i = 0; i < personenfelder; ++i) {
        if (!a.kon[std::size_t(i)])
            continue;
        const QString spalte = QString::fromUtf8(personenspalten[std::size_t(i)]);
        if (spalte.isEmpty())
            stellen.push_back({spalten.stelle(QStringLiteral("MtgNrKreis")), spalten.stelle(QStringLiteral("MtgNrVerband")),
                               spalten.stelle(QStringLiteral("MtgNrBund"))});
        else
            stellen.push_back({spalten.stelle(spalte)});
    }
    return stellen;
}

// Columns that share a cell are joined by a space: 12, 345 and 6 become "12 345 6". Each inner
// list has at least one place, so front() is valid.
void mitgliedszeileschreiben(Schreiber& s, const Mitgliedsspalten& spalten, const Vorwaertsabfrage& abfrage,
                             const std::vector<std::vector<int>>& stellen)
{
    s.zeile(QStringLiteral("<tr>"));
    for (const std::vector<int>& feld : stellen) {
        QString wert = zelle(spalten.wert(abfrage, feld.front()));
        for (std::size_t i = 1; i < feld.size(); ++i)
            wert += QLatin1Char(' ') + zelle(spalten.wert(abfrage, feld[i]));
        s.zelle(wert);
    }
    s.zeile(QStringLiteral("</tr>"));
}

// Reads the chosen members once: the member list (when a personal field is
// chosen) is written row by row as they come, and of each member only what
// the later lists need is kept.
bool mitgliederlesen(Datenbank& db, const Auswahl& a, Schreiber& s, std::vector<Mitglied>& mitglieder, QString* fehler)
{
    Vorwaertsabfrage abfrage(db, mitgliederabfrage(a));
    const Mitgliedsspalten spalten(db, abfrage);
    const bool liste = std::any_of(a.kon.begin(), a.kon.begin() + personenfelder, [](bool b) { return b; });
    const std::vector<std::vector<int>> stellen = personenstellen(a, spalten);
    if (liste) {
        s.anfang(QStringLiteral("Mitgliederliste"), QString());
        for (int i = 0; i < personenfelder; ++i)
            if (a.kon[std::size_t(i)])
                s.zeile(QStringLiteral("<th>") + QString::fromUtf8(beschriftungen()[std::size_t(i)]) + QStringLiteral("</th>"));
        s.rumpf();
    }
    // The rows are read even without a member list, because the later sections depend on
    // mitglieder. A failed output ends the loop as well, but does not make this function return
    // false; that is left to the s.ok() test in detailschreiben and to abschliessen().
    while (s.ok() && abfrage.naechste()) {
        if (liste)
            mitgliedszeileschreiben(s, spalten, abfrage, stellen);
        mitglieder.emplace_back(spalten, abfrage);
    }
    if (!abfrage.ok()) {
        if (fehler)
            *fehler = abfrage.fehler();
        return false;
    }
    if (liste)
        s.ende();
    return true;
}

// Queries the section's table once for each member and puts the member's name cells before each
// row found. Members without rows add nothing, while the table with its head is written even if no
// row turns up.
bool detailschreiben(Datenbank& db, Schreiber& s, const Detailabschnitt& d, const std::vector<Mitglied>& mitglieder,
                     QString* fehler)
{
    s.anfang(QString::fromUtf8(d.titel), namenskopf + QString::fromUtf8(d.kopf));
    s.rumpf();
    QStringList spalten;
    for (const char* sp : d.spalten)
        spalten << QString::fromUtf8(sp);
    const QString tabelle = QString::fromUtf8(d.tabelle);
    const QVector<Feldinfo> felder = db.felder(tabelle);
    // infos[i] describes spalten[i], and the select list below has the same order, so place i of a
    // row is read with the kind of its own column. The pointers aim into felder.
    std::vector<const Feldinfo*> infos;
    for (const QString& sp : spalten)
        infos.push_back(&*std::find_if(felder.cbegin(), felder.cend(),
                                       [&](const Feldinfo& f) { return f.name.compare(sp, Qt::CaseInsensitive) == 0; }));
    const QString sql = QStringLiteral("select ") + spalten.join(QStringLiteral(", ")) + QStringLiteral(" from ") + tabelle
                        + QStringLiteral(" where Kennung = ? order by ") + QString::fromUtf8(d.ordnung);
    // One statement for the section, bound anew for each member.
    std::unique_ptr<Vorwaertsabfrage> gelesen;
    for (const Mitglied& m : mitglieder) {
        // The output has failed, not a query, so no query error is put into fehler here.
        if (!s.ok())
            return false;
        if (!gelesen)
            gelesen = std::make_unique<Vorwaertsabfrage>(db, sql, QVariantList{m.id});
        else
            gelesen->neuBinden({m.id});
        Vorwaertsabfrage& abfrage = *gelesen;
        while (abfrage.naechste()) {
            s.zeile(QStringLiteral("<tr>"));
            s.zeilen(m.namenszeilen);
            for (int i = 0; i < spalten.size(); ++i)
                s.zelle(zelle(abfrage.programmwert(i, infos[std::size_t(i)])));
            s.zeile(QStringLiteral("</tr>"));
        }
        if (!abfrage.ok()) {
            if (fehler)
                *fehler = abfrage.fehler();
            return false;
        }
    }
    s.ende();
    return true;
}

// mitLetzter, not an empty letzte, decides whether there is a fifth cell. Birthday rows thus have
// the four cells of listenkopf, jubilee rows one more for the extra head.
QString listenzeile(const QString& datum, const Mitglied& m, const QString& letzte = QString(), bool mitLetzter = false)
{
    return QStringLiteral("<tr><td>") + datum + QStringLiteral("</td><td>") + m.namenszellen
           + (mitLetzter ? QStringLiteral("</td><td>") + letzte : QString()) + QStringLiteral("</td></tr>");
}

void geburtstageschreiben(Schreiber& s, const std::vector<Mitglied>& mitglieder)
{
    s.anfang(QStringLiteral("Geburtstagsliste"), listenkopf);
    s.rumpf();
    QStringList eintraege;
    for (const Mitglied& m : mitglieder) {
        const QString& datum = m.daten[geburt];
        // A sort key of month and day goes in front of the finished line: "24.03.1960" gives
        // "0324". The key always takes four characters, which mid(4) cuts off again when the lines
        // are written.
        if (!datum.isEmpty())
            eintraege << datum.mid(3, 2) + datum.left(2) + listenzeile(datum, m);
    }
    // On the same day of the year the rest of the line decides, which means the year of birth
    // first and then the surname.
    std::sort(eintraege.begin(), eintraege.end());
    for (const QString& e : eintraege)
        s.zeile(e.mid(4));
    s.ende();
}

// Counts calendar years only: a reference date of 01.02.2024 and a birthday on 24.03.1974 give
// 2024 - 1974 = 50, although the day itself is still to come. Both dates must have the year at
// position 6.
void jubilaeenschreiben(Schreiber& s, const Jubilaeumsliste& j, const std::vector<Mitglied>& mitglieder,
                        const QString& bezugsdatum)
{
    s.anfang(QString::fromUtf8(j.titel), listenkopf + QStringLiteral("<th>") + QString::fromUtf8(j.letzterKopf)
                                             + QStringLiteral("</th>"));
    s.rumpf();
    const int bezugsjahr = bezugsdatum.mid(6, 4).toInt();
    for (const Mitglied& m : mitglieder) {
        const QString& datum = m.daten[std::size_t(j.datum)];
        if (datum.isEmpty())
            continue;
        const int jahre = bezugsjahr - datum.mid(6, 4).toInt();
        QString letzte = QString::number(jahre);
        if (j.jahre.empty()) {
            // Two years with the same last digit lie a multiple of ten apart: 1984 and 2024 both
            // end in 4 and give 40.
            if (datum.right(1) != bezugsdatum.right(1))
                continue;
        } else {
            if (std::find(j.jahre.begin(), j.jahre.end(), jahre) == j.jahre.end())
                continue;
            // Only 25, 50 and 60 get this far in the wedding list, so the last choice stands for
            // 60.
            if (QLatin1String(j.letzterKopf) == QLatin1String("Hochzeit"))
                letzte = jahre == 25 ? QStringLiteral("Silberne") : jahre == 50 ? QStringLiteral("Goldene")
                                                                               : QStringLiteral("Diamantene");
        }
        s.zeile(listenzeile(datum, m, letzte, true));
    }
    s.ende();
}

// Fixes the order of the sections in the file. mitgliederlesen has to come first, since it fills
// the mitglieder from which the other sections work. The first failure ends the export.
bool abschnitteschreiben(Datenbank& db, const Auswahl& a, const QString& bezugsdatum, Schreiber& s, QString* fehler)
{
    std::vector<Mitglied> mitglieder;
    if (!mitgliederlesen(db, a, s, mitglieder, fehler))
        return false;
    for (int i = 0; i < 5; ++i)
        if (a.kon[std::size_t(personenfelder + i)] && !detailschreiben(db, s, detailabschnitte[std::size_t(i)], mitglieder, fehler))
            return false;
    if (a.kon[30])
        geburtstageschreiben(s, mitglieder);
    for (int i = 0; i < 6; ++i)
        if (a.kon[std::size_t(31 + i)])
            jubilaeenschreiben(s, jubilaeumslisten[std::size_t(i)], mitglieder, bezugsdatum);
    // The birthday and jubilee writers return nothing, so an output failure during them can only
    // show here.
    return s.abschliessen();
}

// A letter the page's code page lacks, as the browser reads it: "&#322;" for "ł".
QString zeichenverweis(char32_t zeichen)
{
    return QStringLiteral("&#") + QString::number(quint32(zeichen)) + QLatin1Char(';');
}

} // namespace

// Goes through the text once, character by character, so the "&" of an entity just added is not
// escaped a second time. The result is ready for a cell and must not be passed in again.
QString zelltext(const QString& text)
{
    QString ergebnis;
    ergebnis.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar z = text.at(i);
        switch (z.unicode()) {
        case '&': ergebnis += QStringLiteral("&amp;"); break;
        case '<': ergebnis += QStringLiteral("&lt;"); break;
        case '>': ergebnis += QStringLiteral("&gt;"); break;
        case '"': ergebnis += QStringLiteral("&quot;"); break;
        default:
            if (windows1252::darstellbar(z.unicode()) && !z.isSurrogate()) {
                ergebnis += z;
            } else if (z.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                // A character beyond 16 bits takes two places in a QString, and both halves make
                // one reference: D83C and DFAF become "&#127919;". The second half is skipped
                // below, or it would add a "?" of its own.
                ergebnis += zeichenverweis(QChar::surrogateToUcs4(z, text.at(i + 1)));
                ++i;
            } else if (!z.isSurrogate()) {
                ergebnis += zeichenverweis(z.unicode());
            } else {
                // Half of a pair without its partner stands for no character, so it has no
                // reference to give.
                ergebnis += QLatin1Char('?');
            }
        }
    }
    return ergebnis;
}

// The checks run in a fixed order and stop at the first failure, so the user sees one message at a
// time.
QString pruefen(const Auswahl& a)
{
    if (std::none_of(a.status.begin(), a.status.end(), [](bool b) { return b; }))
        return QStringLiteral("Bitte mindestens eine Auswahl im Mitglieder-Status (Aktiv, Passiv, Verstorben, Ausgetreten) "
                              "auswählen!");
    if (a.passwort.size() < 10)
        return QStringLiteral("Sie müssen ein Passwort eintragen mit mindestens 10 Zeichen Länge. Dieses wird im Dateinamen "
                              "hinterlegt und ist zwingend notwendig, um später die Daten in ")
               + onlineadresse() + QStringLiteral(" anzeigen zu können.");
    if (a.passwort.contains(QLatin1Char(' ')))
        return QStringLiteral("Das Passwort darf keine Leerzeichen enthalten!");
    if (std::none_of(a.kon.begin(), a.kon.end(), [](bool b) { return b; }))
        return QStringLiteral("Bitte mindestens ein zu listendes Datenfeld auswählen!");
    // The password becomes part of a file name in the data folder.
    if (!dateinamenfehler(a.passwort).isEmpty())
        return QStringLiteral("Das Passwort darf die Zeichen / \\ * ? : \" < > | und zwei Punkte hintereinander nicht "
                              "enthalten und nicht mit einem Punkt beginnen!");
    return QString();
}

QString dateipfad(const QString& passwort)
{
    // The parts are joined without a separator, so datenordner has to end with one.
    return datenordner + QStringLiteral("AAA_") + passwort + QStringLiteral("_OnlineZEB7.zeb7");
}

QString einstellungspfad()
{
    return datenordner + QStringLiteral("OnlineZEB7.std");
}

// The Schreiber lives only inside the callback, whose result tells the replacement whether the
// content is complete. fehler goes both ways: the sections put a query's error there, and
// schreibenStueckweise gets it for its own.
bool schreiben(Datenbank& db, const Auswahl& a, const QString& bezugsdatum, const QString& ziel, QString* fehler)
{
    return Dateiersetzung::schreibenStueckweise(
        ziel,
        [&](const Dateiersetzung::Stueckschreiber& abgabe) {
            Schreiber s(abgabe);
            return abschnitteschreiben(db, a, bezugsdatum, s, fehler);
        },
        fehler);
}

// The reader finds the lines by number, so their order is the file format: 0 the member choice, 1
// to 4 the status boxes, 5 the password and 6 to 42 the field boxes, 1 + 4 + 1 + 37 = 43 in all.
QStringList einstellzeilen(const Auswahl& a)
{
    const auto zustand = [](bool an) { return an ? QStringLiteral(" 1 ") : QStringLiteral(" 0 "); };
    QStringList zeilen{QString::number(a.mitglieder)};
    for (bool s : a.status)
        zeilen << zustand(s);
    zeilen << a.passwort;
    for (bool k : a.kon)
        zeilen << zustand(k);
    return zeilen;
}

void einstellungenlesen(const QStringList& zeilen, Auswahl& a)
{
    // Leaves ziel alone when the line is missing or holds no number. Spaces are taken out first,
    // as the boxes are written as " 1 " and " 0 ".
    const auto zahl = [&](int zeile, int& ziel) {
        if (zeile >= zeilen.size())
            return;
        bool ok = false;
        const int wert = QString(zeilen.at(zeile)).remove(QLatin1Char(' ')).toInt(&ok);
        if (ok)
            ziel = wert;
    };
    int wert = a.mitglieder;
    zahl(0, wert);
    if (wert == 0 || wert == 1)
        a.mitglieder = wert;
    for (int i = 0; i < statusanzahl; ++i) {
        // The -1 stands for nothing read: it is neither 0 nor 1, so the box keeps its state, as it
        // does for a number such as 7.
        wert = -1;
        zahl(1 + i, wert);
        if (wert == 0 || wert == 1)
            a.status[std::size_t(i)] = wert == 1;
    }
    // Takes at most 30 characters; an empty line replaces the password by an empty one.
    if (zeilen.size() > 5)
        a.passwort = zeilen.at(5).left(30);
    for (int i = 0; i < feldanzahl; ++i) {
        wert = -1;
        zahl(6 + i, wert);
        if (wert == 0 || wert == 1)
            a.kon[std::size_t(i)] = wert == 1;
    }
}

bool einstellungenschreiben(const QString& pfad, const Auswahl& auswahl, QString* fehler)
{
    return zeilendateischreiben(pfad, einstellzeilen(auswahl), fehler, Textdatei::Kodierung::utf8);
}

} // namespace Onlineexport

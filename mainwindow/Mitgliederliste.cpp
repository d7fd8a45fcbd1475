/*
 * Reads the members for the main window's list and counts them for the statistics. One column
 * table supplies both the select list and the list box columns, which keeps query positions and
 * list columns in step, and a view number picks the where condition. Rows are either read with a
 * finished query or read in key order and then arranged by name in memory. Counts come from the
 * database, from the rows in the list or from a single row, and can be added to or subtracted from
 * each other.
 */
#include "mainwindow/Mitgliederliste.h"

#include "core/Namensfolge.h"
#include "mainwindow/Listenzellen.h"
#include "platform/Datenbank.h"
#include "platform/Vorwaertsabfrage.h"
#include "platform/controls/roListBox.h"

#include <array>
#include <vector>

namespace Mitgliederliste {

namespace {

constexpr Qt::Alignment links = Qt::AlignLeft;
constexpr Qt::Alignment mitte = Qt::AlignHCenter;
constexpr Qt::Alignment rechts = Qt::AlignRight;
constexpr int anfangsbreite = 2000;

// The member key and the open hours sort by value: as texts "10" would
// come before "9" and "12.50" before "3.00".
const std::array<Spalte, spaltenanzahl> spaltentabelle{{
    {"ID", Sortierart::Zahl, links},
    {"Nachname", Sortierart::Text, links},
    {"Vorname", Sortierart::Text, links},
    {"Mitgliedsnr", Sortierart::Text, links},
    {"Strasse", Sortierart::Text, links},
    {"PLZ", Sortierart::Text, links},
    {"Ort", Sortierart::Text, links},
    {"Tel_Privat", Sortierart::Text, links},
    {"Tel_Gesch", Sortierart::Text, links},
    {"Tel_Funk", Sortierart::Text, links},
    {"FAX", Sortierart::Text, links},
    {"Geburtsdatum", Sortierart::Datum, links},
    {"Eintrittsdatum", Sortierart::Datum, links},
    {"Austrittsdatum", Sortierart::Datum, links},
    {"Hochzeitsdatum", Sortierart::Datum, links},
    {"Ehrenmitglied", Sortierart::Text, mitte},
    {"Geschlecht", Sortierart::Text, mitte},
    {"Aktiv", Sortierart::Text, mitte},
    {"Vorstand", Sortierart::Text, mitte},
    {"Rang", Sortierart::Text, links},
    {"Abteilung", Sortierart::Text, links},
    {"Kontonr", Sortierart::Text, links},
    {"BLZ", Sortierart::Text, links},
    {"IBAN", Sortierart::Text, links},
    {"BIC", Sortierart::Text, links},
    {"Bank", Sortierart::Text, links},
    {"Beitrag", Sortierart::Betrag, rechts},
    {"Beitrag_offen", Sortierart::Betrag, rechts},
    {"Stunden_offen", Sortierart::Zahl, rechts},
    {"Kosten_offen", Sortierart::Betrag, rechts},
    {"Waffenkarte_gelb", Sortierart::Text, mitte},
    {"Waffenkarte_gruen", Sortierart::Text, mitte},
    {"Sportpassnr", Sortierart::Text, links},
    {"Wettkampfpassnr", Sortierart::Text, links},
    {"Selektiert", Sortierart::Text, mitte},
    {"Zahlungsart", Sortierart::Text, mitte},
    {"Zweitmitglied", Sortierart::Text, mitte},
    {"MtgNrKreis", Sortierart::Text, links},
    {"MtgNrVerband", Sortierart::Text, links},
    {"MtgNrBund", Sortierart::Text, links},
    {"Wiedereintrittsdatum", Sortierart::Datum, links},
    {"Verstorben_am", Sortierart::Datum, links},
    {"Mail", Sortierart::Text, links},
}};

// The condition goes into the SQL text as it stands, without "where"; an empty one selects every
// member. It is decoded as Latin-1 and the title as UTF-8, so only the title may hold umlauts.
struct Ansicht
{
    const char* titel;
    const char* bedingung;
    // The condition gathers most of the club from several ranges of an
    // index (an "or" over one column): read in key order, the rows would
    // come out of the index in runs and the engine sort them all by key
    // first. A plain pass over the table yields them in key order.
    bool ganzeTabelle = false;
};

// The position is the view number used by the menu names, so new views belong at the end. In the
// last view a member whose Aktiv is null is left out, because SQL comparisons with null are not
// true.
const std::array<Ansicht, ansichtenanzahl> ansichten{{
    {"Alle Mitglieder", ""},
    {"Männlichen Mitglieder", "Geschlecht = 'M'"},
    {"Weiblichen Mitglieder", "Geschlecht = 'W'"},
    {"Aktiven Mitglieder", "Aktiv = 'A'"},
    {"Passiven Mitglieder", "Aktiv = 'P'"},
    {"Aktiven und Passiven Mitglieder", "Aktiv = 'A' or Aktiv = 'P'", true},
    {"Verstorbenen Mitglieder", "Aktiv = 'V'"},
    {"Ausgetretenen Mitglieder", "Aktiv = 'Z'"},
    {"Verheiratenten Mitglieder", "Hochzeitsdatum Is Not Null"},
    {"Unverheirateten Mitglieder", "Hochzeitsdatum Is Null"},
    {"Mit offenen Beiträgen", "Beitrag_offen > 0"},
    {"Mit gelber Waffenbesitzkarte", "Waffenkarte_gelb = 'X'"},
    {"Mit gründer Waffenbesitzkarte", "Waffenkarte_gruen = 'X'"},
    {"Mit Postsperre", "Postsperre = 'X'"},
    {"Alle tagesaktuellen Mitglieder", "Aktiv <> 'Z' and Aktiv <> 'V'"},
}};

// The order of the names fixes the query positions: ID is 0, Nachname 1, Vorname 2. The list box
// counts the same columns from 1.
QString spaltenliste()
{
    QStringList namen;
    for (const Spalte& s : spaltentabelle)
        namen.append(QString::fromLatin1(s.name));
    return namen.join(QStringLiteral(", "));
}

// The condition becomes part of the SQL unquoted, so callers pass fixed text and no user input. An
// empty one counts the whole table.
int anzahl(Datenbank& db, const QString& bedingung)
{
    QString sql = QStringLiteral("select count(ID) from Mitglieder");
    if (!bedingung.isEmpty())
        sql += QStringLiteral(" where ") + bedingung;
    return db.wert(sql).toInt();
}

// Counts by date of death and not by Aktiv = 'V', so the figure can differ from the number of rows
// in the view of deceased members.
int verstorbene(Datenbank& db)
{
    return anzahl(db, QStringLiteral("Verstorben_am IS NOT NULL"));
}

// The select of a view without its order; `schluesselfolge` when it is
// read in key order.
QString ungeordneteAbfrage(int ansicht, int nurMitglied, bool schluesselfolge = false)
{
    QStringList bedingungen;
    // The parentheses keep an "or" together when the member filter follows. View 5 with member 7
    // gives "(Aktiv = 'A' or Aktiv = 'P') and ID = 7"; without them "and" would bind first and
    // every active member would come back. An invalid view number adds no condition.
    if (const QString bedingung = ansichtsbedingung(ansicht); !bedingung.isEmpty())
        bedingungen.append(QLatin1Char('(') + bedingung + QLatin1Char(')'));
    // Zero or a negative number means no restriction to one member.
    if (nurMitglied > 0)
        bedingungen.append(QStringLiteral("ID = %1").arg(nurMitglied));
    QString sql = QStringLiteral("select ") + spaltenliste() + QStringLiteral(" from Mitglieder");
    // "not indexed" is SQLite syntax and has to follow the table name directly, before any
    // "where". The validity check must come first, as it guards the array access.
    if (schluesselfolge && ansichtGueltig(ansicht) && ansichten[size_t(ansicht)].ganzeTabelle)
        sql += QStringLiteral(" not indexed");
    if (!bedingungen.isEmpty())
        sql += QStringLiteral(" where ") + bedingungen.join(QStringLiteral(" and "));
    return sql;
}

// Shared reading loop of zeilenLesen() and ansichtLesen(). jeZeile runs once per row, after the
// row is stored and while the query still stands on it, so it can read raw values that the cell
// texts no longer show. On failure the rows read so far are dropped and the result is nullopt,
// which is distinct from an empty result.
template <typename JeZeile>
std::optional<QVector<Listenzeile>> zeilenLesenMit(Datenbank& db, const QString& sql, QString* fehler,
                                                   JeZeile jeZeile)
{
    Vorwaertsabfrage abfrage(db, sql);
    const int n = abfrage.spaltenanzahl();
    const QVector<Feldinfo> tabelle = db.felder(QStringLiteral("Mitglieder"));
    // Matches result columns to table fields once, ahead of the loop, so no names are compared per
    // row. A column that is no field of Mitglieder, such as a computed one, keeps nullptr.
    std::vector<const Feldinfo*> felder(size_t(n), nullptr);
    for (int i = 0; i < n; ++i) {
        const QString name = abfrage.spaltenname(i);
        for (const Feldinfo& feld : tabelle)
            if (feld.name.compare(name, Qt::CaseInsensitive) == 0)
                felder[size_t(i)] = &feld;
    }

    QVector<Listenzeile> zeilen;
    Listenzeilenbau bau;
    while (abfrage.naechste()) {
        // The cell text is written straight into the row builder, and zelleBeenden() must follow
        // each cell, even an empty one, or the later cells would move one column to the left.
        for (int i = 0; i < n; ++i) {
            Listenzellen::schreiben(abfrage, i, felder[size_t(i)], bau.zelltext());
            bau.zelleBeenden();
        }
        zeilen.append(bau.fertig());
        jeZeile(abfrage);
    }
    // The loop ends in the same way after the last row and after an error; only ok() tells the two
    // apart.
    if (!abfrage.ok()) {
        if (fehler)
            *fehler = abfrage.fehler();
        return std::nullopt;
    }
    return zeilen;
}

} // namespace

const std::array<Spalte, spaltenanzahl>& spalten()
{
    return spaltentabelle;
}

bool ansichtGueltig(int ansicht)
{
    return ansicht >= 0 && ansicht < ansichtenanzahl;
}

QString ansichtstitel(int ansicht)
{
    return ansichtGueltig(ansicht) ? QString::fromUtf8(ansichten[ansicht].titel) : QString();
}

QString ansichtsbedingung(int ansicht)
{
    return ansichtGueltig(ansicht) ? QString::fromLatin1(ansichten[ansicht].bedingung) : QString();
}

// Leaves the sorting to the database. ID as the last key gives members with the same name a fixed
// order.
QString abfrage(int ansicht, int nurMitglied)
{
    return ungeordneteAbfrage(ansicht, nurMitglied) + QStringLiteral(" order by Nachname, Vorname, ID");
}

std::optional<QVector<Listenzeile>> zeilenLesen(Datenbank& db, const QString& sql, QString* fehler)
{
    return zeilenLesenMit(db, sql, fehler, [](const Vorwaertsabfrage&) {});
}

// Rows equal in both names keep the key order they were read in. The rows
// are copied into the list's order, so a pass over the list reads its
// memory front to back rather than jumping from row to row.
std::optional<QVector<Listenzeile>> ansichtLesen(Datenbank& db, int ansicht, int nurMitglied, QString* fehler)
{
    // Collects one entry per row in reading order, so the numbers folge() returns are positions in
    // zeilen. Reading by ID is what gives members of the same name their key order.
    Namensfolge namen;
    auto zeilen = zeilenLesenMit(db, ungeordneteAbfrage(ansicht, nurMitglied, true) + QStringLiteral(" order by ID"),
                                 fehler, [&namen](const Vorwaertsabfrage& abfrage) {
                                     // The column constants count from 1 as in the list box, the
                                     // query from 0, hence the subtraction.
                                     namen.aufnehmen(abfrage, nachnamenspalte - 1, vornamenspalte - 1);
                                 });
    // Has to come before folge() is used: after a failed read the names are collected but there
    // are no rows to index.
    if (!zeilen)
        return std::nullopt;
    QVector<Listenzeile> geordnet;
    geordnet.reserve(zeilen->size());
    Listenzeilenbau bau;
    for (const int zeile : namen.folge())
        geordnet.append(bau.kopieren((*zeilen)[zeile]));
    return geordnet;
}


void spaltenDefinieren(roListBox& liste)
{
    // Clearing first lets the function be called again without doubling the columns.
    liste.spaltenEntfernen();
    for (const Spalte& s : spaltentabelle)
        liste.spalteHinzufuegen(QString::fromLatin1(s.name), anfangsbreite, s.art, s.ausrichtung);
}

// Aktiv and passiv need not add up to gesamt, since members can also carry 'V' or 'Z'.
Statistik statistikAlle(Datenbank& db)
{
    Statistik s;
    s.gesamt = anzahl(db, QString());
    s.aktiv = anzahl(db, QStringLiteral("Aktiv = 'A'"));
    s.passiv = anzahl(db, QStringLiteral("Aktiv = 'P'"));
    s.maennlich = anzahl(db, QStringLiteral("Geschlecht = 'M'"));
    s.weiblich = anzahl(db, QStringLiteral("Geschlecht = 'W'"));
    s.ehrenmitglieder = anzahl(db, QStringLiteral("Ehrenmitglied = 'X'"));
    s.verstorben = verstorbene(db);
    return s;
}

// Counts the rows of the list as they are, without a query, except for verstorben, which is still
// taken from the whole table.
Statistik statistikAuswahl(Datenbank& db, const roListBox& liste)
{
    const int status = liste.spalteSuchen(QStringLiteral("Aktiv"));
    const int geschlecht = liste.spalteSuchen(QStringLiteral("Geschlecht"));
    const int ehren = liste.spalteSuchen(QStringLiteral("Ehrenmitglied"));
    Statistik s;
    s.gesamt = liste.zeilenanzahl();
    // The counts come back in the order of the pairs, so the indexes 0 to 4 below must be kept in
    // line with this list.
    const QVector<int> anzahl = liste.zellenZaehlen({{status, QStringLiteral("A")},
                                                     {status, QStringLiteral("P")},
                                                     {geschlecht, QStringLiteral("M")},
                                                     {geschlecht, QStringLiteral("W")},
                                                     {ehren, QStringLiteral("X")}});
    s.aktiv = anzahl[0];
    s.passiv = anzahl[1];
    s.maennlich = anzahl[2];
    s.weiblich = anzahl[3];
    s.ehrenmitglieder = anzahl[4];
    s.verstorben = verstorbene(db);
    return s;
}

// Together with -= this allows a total to be corrected by single rows. When a member changes from
// 'A' to 'P', subtracting the old row and adding the new one lowers aktiv by 1, raises passiv by 1
// and leaves gesamt alone. A new field has to be entered in both operators.
Statistik& Statistik::operator+=(const Statistik& andere)
{
    gesamt += andere.gesamt;
    aktiv += andere.aktiv;
    passiv += andere.passiv;
    maennlich += andere.maennlich;
    weiblich += andere.weiblich;
    ehrenmitglieder += andere.ehrenmitglieder;
    verstorben += andere.verstorben;
    return *this;
}

Statistik& Statistik::operator-=(const Statistik& andere)
{
    gesamt -= andere.gesamt;
    aktiv -= andere.aktiv;
    passiv -= andere.passiv;
    maennlich -= andere.maennlich;
    weiblich -= andere.weiblich;
    ehrenmitglieder -= andere.ehrenmitglieder;
    verstorben -= andere.verstorben;
    return *this;
}

// Expresses one list row as a Statistik with gesamt 1 and the other fields 0 or 1, using the same
// criteria as statistikAlle(), so that it fits the totals.
Statistik zeilenstatistik(const roListBox& liste, int zeile)
{
    // List columns count from 1, so a result of 0 or less means the column is missing. Its text is
    // then empty and the matching count stays 0.
    const auto zelle = [&](const char* titel) {
        const int spalte = liste.spalteSuchen(QString::fromLatin1(titel));
        return spalte > 0 ? liste.zelltext(zeile, spalte) : QString();
    };
    const QString status = zelle("Aktiv");
    const QString geschlecht = zelle("Geschlecht");
    Statistik s;
    s.gesamt = 1;
    s.aktiv = status == QLatin1String("A");
    s.passiv = status == QLatin1String("P");
    s.maennlich = geschlecht == QLatin1String("M");
    s.weiblich = geschlecht == QLatin1String("W");
    s.ehrenmitglieder = zelle("Ehrenmitglied") == QLatin1String("X");
    // A non-empty date corresponds to the "IS NOT NULL" test in verstorbene().
    s.verstorben = !zelle("Verstorben_am").isEmpty();
    return s;
}

int verstorbeneAnzahl(Datenbank& db)
{
    return verstorbene(db);
}

// Asks the whole table and not the current view, so an empty view alone does not make this false.
bool mitgliederVorhanden(Datenbank& db)
{
    return anzahl(db, QString()) > 0;
}

} // namespace Mitgliederliste

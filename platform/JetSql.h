#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

struct Feldinfo;

// The SQL dialect the program writes (Jet's) turned into SQLite's, and the
// small pieces of analysis the database layer needs on a statement. Pure
// text work: nothing here touches a database.
namespace JetSql {

// The collations of our connections (registered by the database layer).
inline constexpr const char* sortierkollation = "DEUTSCH";        // German order, total
inline constexpr const char* gleichheitskollation = "DEUTSCH_NOCASE"; // case-blind equality

// The functions of our connections that keep money exact: an amount
// rounded to 1/10000; the sum of amounts, counted in whole 1/10000; their
// mean, rounded to 1/10000.
inline constexpr const char* betragsfunktion = "zeb_betrag";
inline constexpr const char* summenfunktion = "zeb_summe";
inline constexpr const char* mittelfunktion = "zeb_mittel";
// A value written into a number column: a number text ("95,5") as its
// number, a text that is no number refused.
inline constexpr const char* zahlfunktion = "zeb_zahl";
// A text with its letters case-folded (marks kept), for LIKE beyond ASCII.
inline constexpr const char* faltfunktion = "zeb_falten";

// The currency columns of a database: lower-case table name to the
// lower-case names of its currency columns.
using Waehrungsspalten = QHash<QString, QSet<QString>>;

// What the translation may know beyond the text.
struct Kontext
{
    const Waehrungsspalten* waehrung = nullptr;
    // Likewise the number columns (SHORT, LONG, SINGLE and their kin).
    const Waehrungsspalten* zahl = nullptr;
    // One entry for each "?" in order: true when the value bound to it is
    // a text with letters beyond ASCII.
    QVector<bool> umlautparameter;
};

struct Uebersetzung
{
    QString sql;
    QString fehler; // empty when the statement could be translated
    // The "?" (by number from 0) that stand for a LIKE pattern: their texts
    // are Jet patterns, to be bound as likeParameter() makes them.
    QVector<int> likeparameter;
};

// A Jet LIKE pattern bound to a "?": as SQLite's, for the "ESCAPE '\'" the
// translation puts behind such a "?".
QString likeParameter(const QString& jetMuster);

// Translates one statement: column types, index names, date literals,
// "top n", LIKE wildcards, True/False, "&", "/" and Mod as Jet reckons
// them, and the German sort order of
// ORDER BY terms. A text with letters beyond ASCII (a literal, or a bound
// value the context names) compared by "=" or "<>" compares case-blind on
// whichever side it stands, and so does LIKE with such a pattern. With the
// currency columns known, arithmetic
// over them is rounded to 1/10000, their sums and means are exact, and a
// value set into one is rounded. On a fault (a date literal that is no
// date) `fehler` says why and `sql` holds the text translated as far as
// possible.
Uebersetzung uebersetzen(const QString& jetSql, const Kontext& kontext = {});

// The name a SQLite file keeps for the program's index `name` on `tabelle`
// (index names are unique per file there, per table in the program).
QString gespeicherterIndexname(const QString& tabelle, const QString& name);
// The program's name of a stored index of `tabelle`.
QString programmIndexname(const QString& tabelle, const QString& gespeichert);

// The kind and length of a column from its declared SQLite type
// ("TEXT(40)", "SMALLINT", "INTEGER" ...). `primaerschluessel`: the column
// is the table's INTEGER PRIMARY KEY (our counter).
Feldinfo feldinfo(const QString& name, const QString& deklariert, bool primaerschluessel);

// "12/31/2020", "2020-12-31", "12/31/2020 10:30:00": the ISO text
// ("2020-12-31", "2020-12-31 10:30:00"), nothing for a text that is no date.
std::optional<QString> jetDatumAlsIso(const QString& inhalt);

// A Jet LIKE pattern ("M*er", "?a*") as SQLite's ("M%er", "_a%").
// `brauchtEscape` is set when literal "%" or "_" were escaped with "\".
QString likeMuster(const QString& jetMuster, bool* brauchtEscape);

// What the layer needs to know about a select statement in SQLite text.
struct Abfrage
{
    // A select over one table without DISTINCT, grouping, aggregates,
    // joins or compound parts: its rows can be written back by rowid.
    bool einzeltabelle = false;
    QString tabelle;               // the table after FROM, unquoted (also when not einzeltabelle)
    QString alias;                 // its alias, if the statement gives one
    QStringList auswahl;           // the terms of the select list
    qsizetype auswahlBeginn = -1;  // offset of the select list in the text
};
Abfrage analysieren(const QString& sqliteSql);

} // namespace JetSql

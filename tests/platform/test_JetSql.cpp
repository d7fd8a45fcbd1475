/*
 * Checks how SQL written for Jet is turned into SQL that SQLite accepts, down to the exact text.
 * Most tests walk a table of pairs, pass the first half through a static function of JetSql and
 * compare the result with the second half. Around the translation itself stand the helpers it has
 * to agree with: patterns bound as LIKE parameters, date literals, declared column types, the
 * recognition of single-table queries and the naming of indexes. The last test hands the
 * translator a context with currency columns and flags for bound values, which changes the output
 * for amounts and umlauts.
 */
#include <gtest/gtest.h>

#include "platform/Datenbank.h"
#include "platform/JetSql.h"

namespace {

// One input with its expected output, shared by several tests. Besides whole statements it also
// carries bare LIKE patterns and date texts, so neither half has to be complete SQL.
struct Fall
{
    // The input in Jet's notation, as UTF-8. It is also printed when an expectation fails, which
    // identifies the case.
    const char* jet;
    // The exact text expected back, including spacing and letter case: "TEXT (20)" has to come out
    // as "TEXT(20)", while "alter table" keeps its small letters.
    const char* sqlite;
};

} // namespace

// Runs without a context, so no column counts as currency and no bound value as holding umlauts.
// Only what the statement itself shows can steer the translation here.
TEST(JetSql, UebersetztDieAnweisungenDesProgramms)
{
    // Several rules depend on position. A row limit moves to the end of its own select, so
    // "(select top 2 ID ... desc)" ends in "desc LIMIT 2)" inside the bracket. Index names get the
    // table's name in front because SQLite keeps them unique per database, not per table; creating
    // and dropping must build the same name. An equals sign in SET assigns and takes no collation,
    // whereas the same sign in WHERE does when the text has umlauts.
    const Fall faelle[] = {
        // column types of the creation statements
        {"create table Ergebnisse(Datum DATETIME, Disziplin SHORT, Ergebnis SINGLE, Ausschuss SINGLE, "
         "Art TEXT (20), Standgebühr CURRENCY, Bezahlt TEXT (1), Kennung LONG, Auswertemaschine MEMO, ID COUNTER)",
         "create table Ergebnisse(Datum DATETIME, Disziplin SMALLINT, Ergebnis REAL, Ausschuss REAL, "
         "Art TEXT(20) COLLATE NOCASE, Standgebühr DECIMAL(19,4), Bezahlt TEXT(1) COLLATE NOCASE, "
         "Kennung INTEGER, Auswertemaschine LONGTEXT, ID INTEGER PRIMARY KEY AUTOINCREMENT)"},
        {"create table Konto_Kasse(Belegnr LONG, Gruppe TEXT(30), Notiz TEXT NOT NULL)",
         "create table Konto_Kasse(Belegnr INTEGER, Gruppe TEXT(30) COLLATE NOCASE, "
         "Notiz TEXT(255) COLLATE NOCASE NOT NULL)"},
        {"ALTER TABLE Mitglieder ADD COLUMN IBAN TEXT(30)",
         "ALTER TABLE Mitglieder ADD COLUMN IBAN TEXT(30) COLLATE NOCASE"},
        {"alter table Laufbahnen add Datum_bis DATETIME", "alter table Laufbahnen add COLUMN Datum_bis DATETIME"},
        {"ALTER TABLE Ergebnisse DROP Ergebnis", "ALTER TABLE Ergebnisse DROP COLUMN Ergebnis"},
        // index names are kept per table
        {"create index kennung on Finanzen(Kennung)", "create index `Finanzen_kennung` on Finanzen(Kennung)"},
        {"ALTER TABLE Ergebnisse DROP CONSTRAINT ergebnis", "DROP INDEX IF EXISTS `Ergebnisse_ergebnis`"},
        {"drop index datum on Konto_Kasse", "DROP INDEX IF EXISTS `Konto_Kasse_datum`"},
        // top n
        {"select top 1 * from Mitglieder", "select * from Mitglieder LIMIT 1"},
        {"select distinct top 5 Art from Ehrungen order by Art",
         "select distinct Art from Ehrungen order by Art COLLATE DEUTSCH LIMIT 5"},
        {"select * from Mitglieder where ID in (select top 2 ID from Mitglieder order by ID desc)",
         "select * from Mitglieder where ID in (select ID from Mitglieder order by ID COLLATE DEUTSCH desc LIMIT 2)"},
        // German order
        {"select * from mitglieder where aktiv <> 'V' order by Nachname, Vorname",
         "select * from mitglieder where aktiv <> 'V' order by Nachname COLLATE DEUTSCH, Vorname COLLATE DEUTSCH"},
        {"select * from ehrungen order by art ASC, datum;",
         "select * from ehrungen order by art COLLATE DEUTSCH ASC, datum COLLATE DEUTSCH"},
        // date literals
        {"select count(*) as summe from Mitglieder where (Eintrittsdatum >= #01/01/2020# and Eintrittsdatum <= #12/31/2020#)",
         "select count(*) as summe from Mitglieder where (Eintrittsdatum >= '2020-01-01' and Eintrittsdatum <= '2020-12-31')"},
        {"Datum = #3/7/2021# and Art = 'B'", "Datum = '2021-03-07' and Art = 'B'"},
        // LIKE wildcards, only in the pattern
        {"select * from Mitglieder where Nachname like 'M*er?' and Ort = 'A*'",
         "select * from Mitglieder where Nachname like 'M%er_' and Ort = 'A*'"},
        {"select * from Waffen where Kaliber like '100%*'",
         "select * from Waffen where Kaliber like '100\\%%' ESCAPE '\\'"},
        // literals are never touched
        {"select * from mitglieder where Nachname = 'O`Neil ''*'' #1/1/2000# top 3 order by x'",
         "select * from mitglieder where Nachname = 'O`Neil ''*'' #1/1/2000# top 3 order by x'"},
        {"select * from Ehrungen where Art = \"Gold's\"", "select * from Ehrungen where Art = 'Gold''s'"},
        // Jet's operators and constants
        {"update Ergebnisse set Bezahlt = 'J' where Bezahlt = 'N'",
         "update Ergebnisse set Bezahlt = 'J' where Bezahlt = 'N'"},
        {"select * from Mitglieder where Selektiert = True or Aktiv <> False",
         "select * from Mitglieder where Selektiert = 1 or Aktiv <> 0"},
        {"select Nachname & ', ' & Vorname from Mitglieder",
         "select ifnull(Nachname, '') || ', ' || ifnull(Vorname, '') from Mitglieder"},
        // a text with umlauts compares case-blind beyond ASCII, but is not changed in SET
        {"update Mitglieder set Ort = 'Köln' where Ort = 'KÖLN'",
         "update Mitglieder set Ort = 'Köln' where Ort = 'KÖLN' COLLATE DEUTSCH_NOCASE"},
    };
    for (const Fall& f : faelle) {
        // The literals hold umlauts, so they are decoded as UTF-8 before translation; the expected
        // text is decoded the same way.
        const auto t = JetSql::uebersetzen(QString::fromUtf8(f.jet));
        EXPECT_EQ(t.sql, QString::fromUtf8(f.sqlite)) << f.jet;
        // An accepted statement must leave the error text empty; the tests of invalid dates rely
        // on the opposite.
        EXPECT_TRUE(t.fehler.isEmpty()) << f.jet;
    }
    // The entry point in Datenbank returns the SQL directly rather than a result with an error
    // text, and has to give the translator's wording.
    EXPECT_EQ(Datenbank::uebersetzen(QStringLiteral("select top 1 * from Waffen")),
              QStringLiteral("select * from Waffen LIMIT 1"));
}

TEST(JetSql, MeldetEinUngueltigesDatumsliteral)
{
    // February has no 30th, so the literal has the right shape but names no day. It must be
    // reported through the error text.
    EXPECT_FALSE(JetSql::uebersetzen(QStringLiteral("select * from Finanzen where Datum = #2/30/2021#")).fehler.isEmpty());
    // Month 13 is an error too; the literal is not reread with the day first as 13 January.
    EXPECT_FALSE(JetSql::uebersetzen(QStringLiteral("select * from Finanzen where Datum = #13/1/2021#")).fehler.isEmpty());
}

// A bound pattern is not visible while the statement is translated. The work is therefore split:
// the value goes through likeParameter, and the statement reports which parameters need that.
TEST(JetSql, GebundeneLikeMusterSindJetMuster)
{
    // "%" and the backslash are ordinary characters in Jet but special in the translated pattern,
    // so each gets a backslash: "100%*" becomes "100\%%", a literal percent sign and then the
    // wildcard. "[*]" stands for a literal star, which needs no escaping in SQLite.
    const Fall faelle[] = {{"M*er?", "M%er_"}, {"100%*", "100\\%%"}, {"a\\b*", "a\\\\b%"}, {"[*]x", "*x"}};
    for (const Fall& f : faelle)
        EXPECT_EQ(JetSql::likeParameter(QString::fromUtf8(f.jet)), QString::fromUtf8(f.sqlite)) << f.jet;
    const auto t = JetSql::uebersetzen(QStringLiteral("select * from T where a = ? and b like ? or c like 'x'"));
    // ESCAPE is added to the bound pattern because its value may contain backslashes from
    // likeParameter. The written pattern 'x' has nothing to escape and stays as it is.
    EXPECT_EQ(t.sql, QStringLiteral("select * from T where a = ? and b like ? ESCAPE '\\' or c like 'x'"));
    // Positions count from zero over all question marks: the one after "a =" is 0, the one after
    // "like" is 1.
    EXPECT_EQ(t.likeparameter, QVector<int>{1});
}

TEST(JetSql, LiestJetDatumsliterale)
{
    // Slashed dates are read month first, so "3/7/2021" is 7 March. Two-digit years fall into
    // either century: 99 gives 1999, 29 gives 2029. A time of midnight is dropped, leaving the
    // plain date, while "2:05 PM" becomes 14:05:00 with the seconds filled in.
    const Fall faelle[] = {
        {"1/2/2021", "2021-01-02"},   {"01/02/2021", "2021-01-02"},      {"12/31/99", "1999-12-31"},
        {"1/1/29", "2029-01-01"},     {"2021-03-07", "2021-03-07"},      {"3/7/2021 14:05:09", "2021-03-07 14:05:09"},
        {"3/7/2021 2:05 PM", "2021-03-07 14:05:00"}, {"3/7/2021 00:00", "2021-03-07"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(JetSql::jetDatumAlsIso(QString::fromUtf8(f.jet)), QString::fromUtf8(f.sqlite)) << f.jet;
    // Refusal is an empty result, not a guessed date: 2021 is no leap year, 31 is no month, dotted
    // dates and words are not accepted, and a bad hour spoils an otherwise good date.
    for (const char* falsch : {"2/29/2021", "31/12/2021", "1.2.2021", "heute", "3/7/2021 25:00"})
        EXPECT_FALSE(JetSql::jetDatumAlsIso(QString::fromUtf8(falsch)).has_value()) << falsch;
}

TEST(JetSql, KenntDieSpaltenartenAusDerDeklaration)
{
    // The primary key flag is part of the input because the declared type alone is not enough:
    // "INTEGER" means Long without it and Counter with it.
    struct Art { const char* deklariert; bool pk; Feldtyp typ; int laenge; };
    const Art arten[] = {
        {"TEXT(40)", false, Feldtyp::Text, 40}, {"LONGTEXT", false, Feldtyp::Memo, 0},
        {"DATETIME", false, Feldtyp::Datum, 0}, {"SMALLINT", false, Feldtyp::Short, 0},
        {"INTEGER", false, Feldtyp::Long, 0},   {"INTEGER", true, Feldtyp::Counter, 0},
        {"REAL", false, Feldtyp::Single, 0},    {"DECIMAL(19,4)", false, Feldtyp::Currency, 0},
        {"varchar(12)", false, Feldtyp::Text, 12},
    };
    for (const Art& a : arten) {
        const Feldinfo f = JetSql::feldinfo(QStringLiteral("X"), QString::fromUtf8(a.deklariert), a.pk);
        EXPECT_EQ(f.typ, a.typ) << a.deklariert;
        // A length is expected for Text only. The 19 in "DECIMAL(19,4)" is a precision and must
        // not show up here, so Currency reports 0.
        EXPECT_EQ(f.laenge, a.laenge) << a.deklariert;
    }
}

TEST(JetSql, ErkenntAbfragenUeberEineTabelle)
{
    auto a = JetSql::analysieren(QStringLiteral("select * from Mitglieder where x = 1 order by y LIMIT 1"));
    EXPECT_TRUE(a.einzeltabelle);
    EXPECT_EQ(a.tabelle, QStringLiteral("Mitglieder"));
    EXPECT_EQ(a.auswahl, QStringList{QStringLiteral("*")});
    // Zero-based offset of the select list in the statement: "select " takes up places 0 to 6, so
    // the star stands at 7.
    EXPECT_EQ(a.auswahlBeginn, 7);

    // The brackets let a table name contain a space. They are removed from the reported name, and
    // the word after them is taken as the alias.
    a = JetSql::analysieren(QStringLiteral("select ID, Nachname from [Konto_a b] m where m.ID > 3"));
    EXPECT_TRUE(a.einzeltabelle);
    EXPECT_EQ(a.tabelle, QStringLiteral("Konto_a b"));
    EXPECT_EQ(a.alias, QStringLiteral("m"));
    EXPECT_EQ(a.auswahl, (QStringList{QStringLiteral("ID"), QStringLiteral("Nachname")}));

    // In each of these a result row cannot be tied to one row of one named table, or the statement
    // is no select at all: duplicates merged, rows counted or grouped, two tables, a nested
    // select, a delete.
    for (const char* sql : {"select distinct Art from Ehrungen", "select count(*) as summe from Mitglieder",
                            "select a.x from A a, B b", "select Art from Ehrungen group by Art",
                            "select x from (select x from T)", "delete from T"})
        EXPECT_FALSE(JetSql::analysieren(QString::fromUtf8(sql)).einzeltabelle) << sql;
}

TEST(JetSql, IndexnamenJeTabelle)
{
    EXPECT_EQ(JetSql::gespeicherterIndexname(QStringLiteral("Finanzen"), QStringLiteral("art")),
              QStringLiteral("Finanzen_art"));
    // The way back from the stored name. The table prefix is matched regardless of case, so
    // "finanzen_" is removed for the table "Finanzen".
    EXPECT_EQ(JetSql::programmIndexname(QStringLiteral("Finanzen"), QStringLiteral("finanzen_art")),
              QStringLiteral("art"));
    // A name without the table's prefix comes back unchanged.
    EXPECT_EQ(JetSql::programmIndexname(QStringLiteral("Finanzen"), QStringLiteral("fremd")),
              QStringLiteral("fremd"));
}

// With the currency columns and the bound values known.
TEST(JetSql, RundetBetraegeVerkettetWieJetUndVergleichtUmlauteBeidseitig)
{
    // Table and column names are entered in small letters, yet have to match "Finanzen" and
    // "Zugang" in the statements.
    JetSql::Waehrungsspalten waehrung;
    waehrung[QStringLiteral("finanzen")] = {QStringLiteral("zugang"), QStringLiteral("abgang")};
    JetSql::Kontext kontext;
    // The context holds only a pointer, so the map must outlive every translation that uses it.
    kontext.waehrung = &waehrung;
    // One flag for each bound value, by position: the first contains umlauts, the second does not.
    // Hence "Text = ? and ? = Text" gets a collation at the first question mark only.
    kontext.umlautparameter = {true, false};
    // Rounding wraps the outermost expression once, not each step: the difference of two sums
    // becomes one zeb_betrag around both zeb_summe calls. Kennung is not listed as currency, and
    // Mitglieder has no entry, so arithmetic there stays bare. LIKE in SQLite ignores collations,
    // which is why both of its sides are folded with zeb_falten instead.
    const Fall faelle[] = {
        // arithmetic over amounts is rounded, sums and means count whole 1/10000
        {"select Zugang - Abgang as Saldo, Zugang*2 Doppelt from Finanzen where Zugang - Abgang = 0",
         "select zeb_betrag(Zugang - Abgang) as Saldo, zeb_betrag(Zugang*2) Doppelt from Finanzen "
         "where zeb_betrag(Zugang - Abgang) = 0"},
        {"select sum(f.Zugang) - sum(f.Abgang), avg(Zugang), count(Zugang), min(Zugang) from Finanzen f",
         "select zeb_betrag(zeb_summe(f.Zugang) - zeb_summe(f.Abgang)), zeb_mittel(Zugang), count(Zugang), "
         "min(Zugang) from Finanzen f"},
        {"update Finanzen set Zugang = Zugang - ?, Abgang = ? where ID = ?",
         "update Finanzen set Zugang = zeb_betrag(Zugang - ?), Abgang = zeb_betrag(?) where ID = ?"},
        {"insert into Finanzen (Kennung, Zugang, Abgang) values (?, ?, -0.1 * 3)",
         "insert into Finanzen (Kennung, Zugang, Abgang) values (?, zeb_betrag(?), zeb_betrag(-0.1 * 3))"},
        // no amount: a division, a count, other tables' columns
        {"select Zugang / 4, Kennung + 1, Kennung mod 7 from Finanzen",
         "select Zugang * 1.0 / 4, Kennung + 1, Kennung % 7 from Finanzen"},
        {"select Zugang + 1 from Mitglieder", "select Zugang + 1 from Mitglieder"},
        // "&" after all arithmetic, before comparison; Null joins as no text
        {"select 'Nr. ' & ID + 1 & ':' from Finanzen where Art & 'x' = 'Bx'",
         "select 'Nr. ' || ifnull(ID + 1, '') || ':' from Finanzen where ifnull(Art, '') || 'x' = 'Bx'"},
        // a text beyond ASCII compares case-blind on either side, bound or written
        {"select * from Finanzen where Text = ? and ? = Text",
         "select * from Finanzen where Text = ? COLLATE DEUTSCH_NOCASE and ? = Text"},
        {"select * from Finanzen where 'KÖLN' <> Ort", "select * from Finanzen where 'KÖLN' COLLATE DEUTSCH_NOCASE <> Ort"},
        {"select * from Finanzen where Ort not like ? and Text & '' like 'MÜ*%' and Art like 'M*'",
         "select * from Finanzen where zeb_falten(Ort) not like zeb_falten(?) ESCAPE '\\' and zeb_falten(ifnull(Text, '') || '') "
         "like zeb_falten('MÜ%\\%') ESCAPE '\\' and Art like 'M%'"},
    };
    // The same context serves all statements, so the first flag applies to the first question mark
    // of each. It has no effect where that value is not compared with a text, as in "Zugang - ?".
    for (const Fall& f : faelle) {
        const auto t = JetSql::uebersetzen(QString::fromUtf8(f.jet), kontext);
        EXPECT_EQ(t.sql, QString::fromUtf8(f.sqlite)) << f.jet;
    }
}

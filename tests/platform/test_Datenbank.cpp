/*
 * Exercises the database layer against real files, from creating and opening through statements,
 * recordsets, collation and transactions to compacting. A fixture gives each test a new temporary
 * folder with an open, empty database in it, and tests that need another file or connection make
 * it in that folder. Statements are written in the Access dialect (TEXT, COUNTER, dates between #,
 * * as wildcard) while the file underneath is SQLite, so many expectations pin down where the two
 * differ. Failures are expected as return values with details in letzterFehler(), so tests check
 * the result before they use it.
 */
#include <gtest/gtest.h>

#include "platform/Betrag.h"
#include "platform/Datenbank.h"
#include "platform/DatenbankKollation.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

// SetUp creates the file anew for each test, so a test may leave tables, rows or even a closed
// connection behind.
class DatenbankTest : public ::testing::Test
{
protected:
    // Declared before db so that it is destroyed after it: the connection is closed before the
    // folder is removed.
    QTemporaryDir ordner;
    Datenbank db;

    QString pfad(const char* name = "zeb7.mdb") const { return ordner.filePath(QString::fromUtf8(name)); }

    void SetUp() override { ASSERT_TRUE(db.anlegen(pfad())); }

    // The ASSERT leaves only this helper, not the test that called it, so a failed statement is
    // recorded and the test carries on. The message is taken from letzterFehler() only on failure,
    // and only if one is set.
    void ausfuehren(const QString& sql)
    {
        ASSERT_TRUE(db.ausfuehren(sql)) << sql.toStdString() << ": "
                                        << (db.letzterFehler() ? db.letzterFehler()->meldung.toStdString() : "");
    }

    // Returns the first column of every row as text, in the order of the query. EXPECT is used
    // because ASSERT needs a void function; a null recordset therefore reaches the loop, whose
    // condition stops at once and yields an empty list.
    QStringList spalte(const QString& sql)
    {
        QStringList werte;
        auto rs = db.oeffnenRecordset(sql);
        EXPECT_TRUE(rs) << sql.toStdString();
        for (; rs && !rs->eof(); rs->moveNext())
            werte.append(rs->feld(0).toString());
        return werte;
    }

    // A file that cannot be opened gives the same empty array as a file without content.
    static QByteArray inhalt(const QString& datei)
    {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Replaces whatever the file held. The bytes have reached the file when this returns, since
    // the QFile closes in its destructor, so the database can open it right afterwards.
    static void schreiben(const QString& datei, const QByteArray& bytes)
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

// The old layout with Ergebnis and Ausschuss as whole numbers. It has seven columns with Ergebnis
// at index 2, which the column rebuild test counts on.
const char* const ergebnisseAlt =
    "create table Ergebnisse(Datum DATETIME, Disziplin SHORT, Ergebnis SHORT, Ausschuss SHORT, "
    "Art TEXT (20), Kennung LONG, ID COUNTER)";

} // namespace

TEST_F(DatenbankTest, LegtAnUndOeffnetNurBestehendeDateien)
{
    EXPECT_TRUE(db.istOffen());
    EXPECT_EQ(db.pfad(), pfad());
    db.schliessen();
    EXPECT_FALSE(db.istOffen());

    // The file exists since SetUp. The refusal must also leave it intact, because the next step
    // opens it again.
    EXPECT_FALSE(db.anlegen(pfad())) << "an existing file is not overwritten";
    ASSERT_TRUE(db.letzterFehler().has_value());
    EXPECT_TRUE(db.oeffnen(pfad())) << "a new empty database is a database file";
    EXPECT_TRUE(db.tabellen().isEmpty());

    // SQLite by default creates a file that is missing when it is opened, so both the refusal and
    // the absence of a new file are checked.
    EXPECT_FALSE(db.oeffnen(pfad("fehlt.mdb")));
    EXPECT_FALSE(QFile::exists(pfad("fehlt.mdb")));
}

TEST_F(DatenbankTest, VerweigertFremdeDateienOhneSieZuAendern)
{
    // A stand-alone Jet header: 4096 bytes with the 15 characters of the signature laid over the
    // zeros from offset 4, so the size stays the same.
    QByteArray jet(4096, '\0');
    jet.replace(4, 15, "Standard Jet DB");
    // The last entry matters most: SQLite itself takes a file of zero bytes for a new empty
    // database, so the refusal has to come from Datenbank.
    const QByteArray dateien[] = {QByteArray("Nachname;Vorname\r\nMüller;Änne\r\n"), jet, QByteArray()};
    for (const QByteArray& bytes : dateien) {
        schreiben(pfad("fremd.mdb"), bytes);
        // In the first round db still has the file from SetUp open. A failed oeffnen must leave no
        // connection at all, not the previous one.
        EXPECT_FALSE(db.oeffnen(pfad("fremd.mdb")));
        EXPECT_FALSE(db.istOffen());
        ASSERT_TRUE(db.letzterFehler().has_value());
        EXPECT_FALSE(db.letzterFehler()->meldung.isEmpty());
        EXPECT_EQ(inhalt(pfad("fremd.mdb")), bytes);
    }
}

TEST_F(DatenbankTest, IndexnamenWiederholenSichJeTabelle)
{
    ausfuehren(QString::fromUtf8(ergebnisseAlt));
    ausfuehren(QStringLiteral("create table Finanzen(Datum DATETIME, Zugang CURRENCY, ART TEXT (1), Kennung LONG, ID COUNTER)"));
    // SQLite keeps index names unique across the whole database and would reject the second
    // "kennung". Here a name counts per table, as in Access, and indexe() must still give back the
    // plain name.
    ausfuehren(QStringLiteral("create index kennung on Ergebnisse(Kennung)"));
    ausfuehren(QStringLiteral("create index kennung on Finanzen(Kennung)"));
    ausfuehren(QStringLiteral("create index art on Finanzen(Art)"));
    EXPECT_EQ(db.indexe(QStringLiteral("Finanzen")), (QStringList{QStringLiteral("kennung"), QStringLiteral("art")}));

    ausfuehren(QStringLiteral("drop index kennung on Finanzen"));
    ausfuehren(QStringLiteral("drop index kennung on Finanzen")); // a missing index is no fault
    EXPECT_EQ(db.indexe(QStringLiteral("Finanzen")), QStringList{QStringLiteral("art")});
    EXPECT_EQ(db.indexe(QStringLiteral("Ergebnisse")), QStringList{QStringLiteral("kennung")});
    EXPECT_EQ(db.tabellen(), (QStringList{QStringLiteral("Ergebnisse"), QStringLiteral("Finanzen")}));
}

TEST_F(DatenbankTest, FelderZeigenArtUndLaenge)
{
    ausfuehren(QStringLiteral("create table Ergebnisse(Datum DATETIME, Disziplin SHORT, Ergebnis SINGLE, Art TEXT (20), "
                              "Standgebühr CURRENCY, Kennung LONG, Auswertemaschine MEMO, ID COUNTER)"));
    const QVector<Feldinfo> felder = db.felder(QStringLiteral("Ergebnisse"));
    ASSERT_EQ(felder.size(), 8);
    // In the order of the columns in the statement above, since felder() is compared index by
    // index.
    const Feldtyp typen[] = {Feldtyp::Datum, Feldtyp::Short,    Feldtyp::Single, Feldtyp::Text,
                             Feldtyp::Currency, Feldtyp::Long, Feldtyp::Memo,   Feldtyp::Counter};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(felder[i].typ, typen[i]) << felder[i].name.toStdString();
    EXPECT_EQ(felder[3].laenge, 20);
    EXPECT_EQ(felder[4].name, QStringLiteral("Standgebühr"));
    // The column is written with a capital S; names are matched without regard to case.
    EXPECT_TRUE(db.hatFeld(QStringLiteral("Ergebnisse"), QStringLiteral("standgebühr")));
    EXPECT_FALSE(db.hatFeld(QStringLiteral("Ergebnisse"), QStringLiteral("IBAN")));
    EXPECT_TRUE(db.felder(QStringLiteral("Gibtsnicht")).isEmpty());
}

// The steps that turn an old integer result column into a single one.
TEST_F(DatenbankTest, TraegtDieSchrittedesUmbausEinerSpalte)
{
    ausfuehren(QString::fromUtf8(ergebnisseAlt));
    ausfuehren(QStringLiteral("create index ergebnis on Ergebnisse(Ergebnis)"));
    ausfuehren(QStringLiteral("insert into Ergebnisse(Ergebnis, Ausschuss, Kennung) values (95, 7, 1)"));

    // The only row has Kennung 1, so nothing matches, yet the recordset must exist and know its
    // columns and their types.
    auto rs = db.oeffnenRecordset(QStringLiteral("select top 1 * from Ergebnisse where Kennung = 0"));
    ASSERT_TRUE(rs);
    EXPECT_TRUE(rs->eof());
    ASSERT_EQ(rs->felder().size(), 7) << "field list also without rows";
    EXPECT_EQ(rs->felder()[2].name, QStringLiteral("Ergebnis"));
    EXPECT_EQ(rs->felder()[2].typ, Feldtyp::Short);

    // The order matters: the new columns are added and filled while the old ones still hold the
    // values, and the index goes before its column because SQLite refuses to drop a column that is
    // indexed. DROP CONSTRAINT here removes the index named "ergebnis".
    for (const char* sql : {"ALTER TABLE Ergebnisse ADD COLUMN Ergebnis1 SINGLE",
                            "ALTER TABLE Ergebnisse ADD COLUMN Ausschuss1 SINGLE",
                            "create index ergebnis1 on Ergebnisse(Ergebnis1)",
                            "UPDATE Ergebnisse SET Ergebnis1 = Ergebnis", "UPDATE Ergebnisse SET Ausschuss1 = Ausschuss",
                            "ALTER TABLE Ergebnisse DROP CONSTRAINT ergebnis", "ALTER TABLE Ergebnisse DROP Ergebnis",
                            "ALTER TABLE Ergebnisse DROP Ausschuss"})
        ausfuehren(QString::fromUtf8(sql));
    // Renaming comes last, once the old columns are gone and their names are free.
    ASSERT_TRUE(db.spalteUmbenennen(QStringLiteral("Ergebnisse"), QStringLiteral("Ergebnis1"), QStringLiteral("Ergebnis")));
    ASSERT_TRUE(db.spalteUmbenennen(QStringLiteral("Ergebnisse"), QStringLiteral("Ausschuss1"), QStringLiteral("Ausschuss")));

    rs = db.oeffnenRecordset(QStringLiteral("select top 1 * from Ergebnisse"));
    ASSERT_TRUE(rs);
    // Five old columns remain (Datum, Disziplin, Art, Kennung, ID) and the two new ones follow, so
    // 7 - 2 = 5 is the index of Ergebnis.
    EXPECT_EQ(rs->felder()[rs->feldanzahl() - 2].typ, Feldtyp::Single);
    EXPECT_EQ(rs->feld(QStringLiteral("Ergebnis")), QVariant(95.0f));
    EXPECT_EQ(rs->feld(QStringLiteral("Ausschuss")), QVariant(7.0f));
    // Renaming the column leaves the index name as it was.
    EXPECT_EQ(db.indexe(QStringLiteral("Ergebnisse")), QStringList{QStringLiteral("ergebnis1")});
}

TEST_F(DatenbankTest, FehlerWerdenGemeldetNichtGeworfen)
{
    EXPECT_FALSE(db.ausfuehren(QStringLiteral("selec * from Nirgends")));
    ASSERT_TRUE(db.letzterFehler().has_value());
    // The error carries the statement as the caller wrote it.
    EXPECT_EQ(db.letzterFehler()->anweisung, QStringLiteral("selec * from Nirgends"));
    EXPECT_EQ(db.oeffnenRecordset(QStringLiteral("select * from Nirgends")), nullptr);
    EXPECT_FALSE(db.wert(QStringLiteral("select count(*) from Nirgends")).isValid());
    EXPECT_FALSE(db.ausfuehren(QStringLiteral("select * from sqlite_master where x = #2/30/2020#")));
    // One placeholder but two values: surplus values are an error, not ignored.
    EXPECT_FALSE(db.ausfuehren(QStringLiteral("select ?"), {1, 2}));

    db.schliessen();
    EXPECT_FALSE(db.ausfuehren(QStringLiteral("select 1")));
    EXPECT_EQ(db.oeffnenRecordset(QStringLiteral("select 1")), nullptr);
    EXPECT_FALSE(db.beginnen());
}

TEST_F(DatenbankTest, WertUndGebundeneParameter)
{
    ausfuehren(QStringLiteral("create table Finanzen(Datum DATETIME, Zugang CURRENCY, Bemerkung TEXT (30), Kennung LONG, ID COUNTER)"));
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Finanzen(Datum, Zugang, Bemerkung, Kennung) values (?, ?, ?, ?)"),
                              {QDate(2021, 3, 7), QVariant::fromValue(*Betrag::lesen(u"0,10")), QStringLiteral("O'Brien"), 4}));
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Finanzen(Datum, Zugang, Kennung) values (#3/8/2021#, 0.2, 4)")));
    // Literals put the month first. Read with the day first, #3/7/2021# would be 3 July, the row
    // bound as 7 March would drop out and the count would not be 2.
    EXPECT_EQ(db.wert(QStringLiteral("select count(*) from Finanzen where Datum >= #3/7/2021# and Kennung = ?"), {4}),
              QVariant(2));
    // 0,10 bound as an amount plus 0.2 written as a literal must be exactly 30 cents, although
    // neither has an exact binary fraction.
    EXPECT_EQ(db.wert(QStringLiteral("select sum(Zugang) as summe from Finanzen")).value<Betrag>(), Betrag::ausCent(30));
    EXPECT_EQ(db.wert(QStringLiteral("select Bemerkung from Finanzen where Bemerkung = ?"), {QStringLiteral("o'brien")}),
              QVariant(QStringLiteral("O'Brien")));
    // No row gives an invalid QVariant, just as a failed query does; a caller who must tell them
    // apart needs letzterFehler().
    EXPECT_FALSE(db.wert(QStringLiteral("select Bemerkung from Finanzen where Kennung = 99")).isValid());
}

TEST_F(DatenbankTest, SortiertDeutschUndVergleichtOhneGrossKlein)
{
    ausfuehren(QStringLiteral("create table Mitglieder(Nachname TEXT (40), ID COUNTER)"));
    for (const char* name : {"Zander", "ärmel", "Müller", "Abel", "Mueller", "Ärger", "abel", "Straße", "Strasse",
                             "Strauss", "Öhler", "Ofen", "zahn"})
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Mitglieder(Nachname) values (?)"), {QString::fromUtf8(name)}));

    // Umlauts sort with their base letter and ß as ss: Ofen comes before Öhler because f precedes
    // h, and Strasse and Straße stand together before Strauss. Where that leaves a tie, a fixed
    // rule decides: Abel before abel, Strasse before Straße.
    const QStringList erwartet = QString::fromUtf8("Abel abel Ärger ärmel Mueller Müller Ofen Öhler Strasse Straße "
                                                   "Strauss zahn Zander")
                                     .split(QLatin1Char(' '));
    EXPECT_EQ(spalte(QStringLiteral("select Nachname from Mitglieder order by Nachname")), erwartet);
    EXPECT_EQ(spalte(QStringLiteral("select distinct Nachname from Mitglieder order by Nachname desc")).first(),
              QStringLiteral("Zander"));

    // Equality ignores case but not the umlaut, so Mueller is not found as well. A comparison by
    // ASCII case alone would miss the Ü.
    EXPECT_EQ(spalte(QStringLiteral("select Nachname from Mitglieder where Nachname = 'MÜLLER'")),
              QStringList{QStringLiteral("Müller")});
    EXPECT_EQ(spalte(QStringLiteral("select Nachname from Mitglieder where Nachname = 'ZANDER'")),
              QStringList{QStringLiteral("Zander")});
    // Straße, Strasse and Strauss.
    EXPECT_EQ(db.wert(QStringLiteral("select count(*) from Mitglieder where Nachname like 'str*'")), QVariant(3));

    // Checked both ways round: names differing only in case are equal to a search but must not be
    // equal to the sort, or their order would be left to chance.
    EXPECT_LT(deutschVergleichen(QStringLiteral("Abel"), QStringLiteral("abel")), 0);
    EXPECT_GT(deutschVergleichen(QStringLiteral("abel"), QStringLiteral("Abel")), 0);
    EXPECT_TRUE(gleichOhneGrossKlein(QStringLiteral("ÄRGER"), QStringLiteral("ärger")));
    EXPECT_FALSE(gleichOhneGrossKlein(QStringLiteral("Arger"), QStringLiteral("Ärger")));
}

// Which side the text stands on, and whether it is written or bound, must
// not matter; "&" joins after the arithmetic and takes Null as no text.
TEST_F(DatenbankTest, VergleichtGleichWoDerTextAuchSteht)
{
    ausfuehren(QStringLiteral("create table Mitglieder(Nachname TEXT (40), Vorname TEXT (40), ID COUNTER)"));
    // With an index SQLite may look an equality up instead of scanning, so the index must agree
    // with the comparison on what is equal.
    ausfuehren(QStringLiteral("create index nachname on Mitglieder(Nachname)"));
    for (const char* name : {"Müller", "Zander", "Öhler"})
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Mitglieder(Nachname) values (?)"), {QString::fromUtf8(name)}));
    // Counts are out of the three names above. "MÜ*" finds Müller but 'MU*' finds nothing, since U
    // is not Ü; "Z%" finds nothing because only * and ? are wildcards and % is an ordinary
    // character. "ID & ''" turns the number into text, so it equals the bound "2".
    const struct
    {
        const char* sql;
        const char* wert; // bound to "?"; nullptr: none
        int anzahl;
    } faelle[] = {
        {"Nachname = ?", "MÜLLER", 1},       {"? = Nachname", "MÜLLER", 1},   {"'MÜLLER' = Nachname", nullptr, 1},
        {"Nachname = 'müller'", nullptr, 1}, {"Nachname <> ?", "ÖHLER", 2},   {"? <> Nachname", "öhler", 2},
        {"Nachname = ?", "zander", 1},       {"? = Nachname", "ZANDER", 1},   {"Nachname = ?", "Muller", 0},
        {"Nachname & 'x' = ?", "MÜLLERX", 1}, {"ID & '' = ?", "2", 1},
        {"Nachname like ?", "MÜ*", 1},       {"Nachname like ?", "?ander", 1},
        {"Nachname like ?", "Z%", 0},        {"Nachname not like 'öH?ER'", nullptr, 2},
        {"Nachname like 'MU*'", nullptr, 0}, {"Nachname like 'z*'", nullptr, 1},
    };
    for (const auto& fall : faelle) {
        const QString sql = QStringLiteral("select count(*) from Mitglieder where ") + QString::fromUtf8(fall.sql);
        const QVariantList werte = fall.wert ? QVariantList{QString::fromUtf8(fall.wert)} : QVariantList{};
        EXPECT_EQ(db.wert(sql, werte), QVariant(fall.anzahl)) << fall.sql << " " << (fall.wert ? fall.wert : "");
    }
    // Müller went in first and has ID 1, so 1 + 1 is worked out before the joining, and the Null
    // in Vorname adds nothing. SQLite's own || binds tighter than + and makes the whole text Null.
    EXPECT_EQ(db.wert(QStringLiteral("select 'Nr. ' & ID + 1 & ', ' & Vorname & Nachname from Mitglieder where ID = 1")),
              QVariant(QString::fromUtf8("Nr. 2, Müller")));
}

// A bulk write keeps many more pages in memory while it runs and hands them
// back when it ends; the size set before (whatever its unit) comes back.
TEST_F(DatenbankTest, SeitenspeicherGiltNurWaehrendDerMassenschreibung)
{
    // Bytes the page cache of this connection holds at the moment, asked of SQLite directly.
    const auto belegt = [this] {
        int jetzt = 0, hoechst = 0;
        sqlite3_db_status(db.handle(), SQLITE_DBSTATUS_CACHE_USED, &jetzt, &hoechst, 0);
        return jetzt;
    };
    // A positive size counts pages, a negative one KiB. Starting from a positive value shows that
    // the unit is restored along with the number.
    ausfuehren(QStringLiteral("PRAGMA cache_size = 300"));
    ausfuehren(QStringLiteral("create table Notizen(Notiz MEMO, ID COUNTER)"));
    {
        // Declared before the transaction and so destroyed after it: the larger cache lasts until
        // the transaction has ended. The 2000 rows of 4000 characters make 8,000,000 bytes, more
        // than the 6 MiB (6,291,456) asked for below.
        const Seitenspeichervorgabe vorgabe(db);
        Transaktion t(db);
        for (int i = 0; i < 2000; ++i)
            ausfuehren(QStringLiteral("insert into Notizen(Notiz) values ('%1')").arg(QString(4000, QLatin1Char('a' + i % 26))));
        ASSERT_TRUE(t.bestaetigen());
        EXPECT_EQ(db.wert(QStringLiteral("PRAGMA cache_size")).toLongLong(), -Seitenspeichervorgabe::massenschreibungKiB);
        EXPECT_GT(belegt(), 6 * 1024 * 1024) << "the rows' pages stay in memory";
    }
    EXPECT_EQ(db.wert(QStringLiteral("PRAGMA cache_size")).toInt(), 300);
    EXPECT_LT(belegt(), 3 * 1024 * 1024) << "the extra pages are handed back";
}

// SQLite does not allow a BEGIN inside a running transaction, yet Transaktion objects may be
// nested: an inner one takes back only its own work, and what it confirms still depends on the
// outer one.
TEST_F(DatenbankTest, TransaktionNimmtImDestruktorZurueck)
{
    ausfuehren(QStringLiteral("create table Waffen(Waffennr TEXT (13), ID COUNTER)"));
    const auto anzahl = [this] { return db.wert(QStringLiteral("select count(*) from Waffen")).toInt(); };
    {
        Transaktion t(db);
        ASSERT_TRUE(t.istAktiv());
        ausfuehren(QStringLiteral("insert into Waffen(Waffennr) values ('1')"));
        {
            Transaktion innen(db);
            ausfuehren(QStringLiteral("insert into Waffen(Waffennr) values ('2')"));
        } // inner part undone
        EXPECT_EQ(anzahl(), 1);
        {
            Transaktion innen(db);
            ausfuehren(QStringLiteral("insert into Waffen(Waffennr) values ('3')"));
            EXPECT_TRUE(innen.bestaetigen());
        }
        // Rows 1 and 3; row 2 went with the unconfirmed inner transaction.
        EXPECT_EQ(anzahl(), 2);
    } // never confirmed: everything undone
    EXPECT_EQ(anzahl(), 0);
    {
        Transaktion t(db);
        ausfuehren(QStringLiteral("insert into Waffen(Waffennr) values ('4')"));
        EXPECT_TRUE(t.bestaetigen());
        // A transaction can be confirmed once; the second call reports failure, and the destructor
        // must not undo the row afterwards.
        EXPECT_FALSE(t.bestaetigen());
    }
    EXPECT_EQ(anzahl(), 1);

    // A second connection sees only what has been committed, so this shows that row 4 is really in
    // the file and not just visible to db.
    Datenbank andere;
    ASSERT_TRUE(andere.oeffnen(pfad()));
    EXPECT_EQ(andere.wert(QStringLiteral("select count(*) from Waffen")), QVariant(1));
    EXPECT_FALSE(db.bestaetigen()) << "no transaction is running";
}

TEST_F(DatenbankTest, KomprimiertInEineNeueDatei)
{
    ausfuehren(QStringLiteral("create table Tagebuch(Datum DATETIME, Inhalt MEMO, ID COUNTER)"));
    ausfuehren(QStringLiteral("insert into Tagebuch(Datum, Inhalt) values (#12/24/2020#, 'Feier')"));
    ASSERT_TRUE(db.komprimierenNach(pfad("kopie.mdb")));
    EXPECT_FALSE(db.komprimierenNach(pfad("kopie.mdb"))) << "an existing target stays";
    // A link at the name, its target missing, is not followed.
    ASSERT_TRUE(QFile::link(pfad("fremd.mdb"), pfad("verknuepft.mdb")));
    // An ordinary existence check follows links and would call this name free, because the target
    // is missing. Had either call written through the link, fremd.mdb would now exist.
    EXPECT_FALSE(db.komprimierenNach(pfad("verknuepft.mdb")));
    Datenbank neu;
    EXPECT_FALSE(neu.anlegen(pfad("verknuepft.mdb")));
    EXPECT_FALSE(QFileInfo::exists(pfad("fremd.mdb")));

    Datenbank kopie;
    ASSERT_TRUE(kopie.oeffnen(pfad("kopie.mdb")));
    // The value comes back as a date, not as text or a number, so the column type has survived the
    // copying.
    EXPECT_EQ(kopie.wert(QStringLiteral("select Datum from Tagebuch")), QVariant(QDate(2020, 12, 24)));
}

// Any SQLite tool must be able to check and write the file.
TEST_F(DatenbankTest, DieDateiBleibtFuerDieSqliteShellLesbarUndSchreibbar)
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty())
        GTEST_SKIP() << "sqlite3 is not installed";
    // The shell knows nothing of collations or functions registered by this program. If the table
    // or its index depended on one, the integrity check and the insert, which must update the
    // index, would fail there.
    ausfuehren(QStringLiteral("create table Mitglieder(Nachname TEXT (40), Beitrag CURRENCY, Notiz MEMO, ID COUNTER)"));
    ausfuehren(QStringLiteral("create index nachname on Mitglieder(Nachname)"));
    auto rs = db.oeffnenRecordset(QStringLiteral("select * from Mitglieder"));
    ASSERT_TRUE(rs);
    for (const char* name : {"Müller", "Öztürk", "Weiß"}) {
        ASSERT_TRUE(rs->addNew());
        rs->setzeFeld(QStringLiteral("Nachname"), QString::fromUtf8(name));
        rs->setzeFeld(QStringLiteral("Beitrag"), QVariant::fromValue(*Betrag::lesen(u"1234567,89")));
        ASSERT_TRUE(rs->update());
    }
    db.schliessen();

    QProcess p;
    p.start(shell, {pfad(), QStringLiteral("pragma integrity_check; insert into Mitglieder(Nachname) values ('Ärger'); "
                                           "select Beitrag from Mitglieder where Nachname = 'Weiß';")});
    ASSERT_TRUE(p.waitForFinished());
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // "ok" comes from the integrity check, and the amount entered as 1234567,89 reads as an
    // ordinary decimal number.
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("ok"), QStringLiteral("1234567.89")}));

    ASSERT_TRUE(db.oeffnen(pfad()));
    // The row added by the shell takes its German place. By plain byte order Ärger would come
    // after Weiß.
    EXPECT_EQ(spalte(QStringLiteral("select Nachname from Mitglieder order by Nachname")),
              QString::fromUtf8("Ärger Müller Öztürk Weiß").split(QLatin1Char(' ')));
}

/*
 * Changes the columns of a table while a connection already knows them, then opens recordsets to
 * see whether names, kinds and writes follow the new state. Most tests first read the table so
 * that there is an old layout to go stale, change it through the same or another connection, and
 * then write a value whose treatment depends on the right kind. Others check that kept write
 * statements hold no lock and that field names ignore case.
 */
#include <gtest/gtest.h>

#include "platform/Betrag.h"
#include "platform/Datenbank.h"

#include <QTemporaryDir>

#include <functional>

// A connection keeps what it read of a table's columns and writes; these
// check that a change of the table, by whoever makes it, is seen at once.

namespace {

class TabellenlayoutTest : public ::testing::Test
{
protected:
    QTemporaryDir ordner;
    Datenbank db;

    // anlegen can fail with an ASSERT, which by itself leaves only anlegen; the wrapper carries
    // the stop on to SetUp.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(anlegen(QStringLiteral("zeb7.mdb"))); }

    void anlegen(const QString& datei)
    {
        // Also called in the middle of a test to change to another file, so an earlier connection
        // is closed first.
        db.schliessen();
        ASSERT_TRUE(db.anlegen(ordner.filePath(datei)));
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("create table Konten(Name TEXT (20), Stand CURRENCY, ID COUNTER)")));
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Konten(Name, Stand) values ('A', 1.5)")));
    }

    // Returns null after recording the failure; callers check before use.
    std::unique_ptr<Recordset> oeffnen(const QString& sql = QStringLiteral("select * from Konten"))
    {
        auto rs = db.oeffnenRecordset(sql);
        EXPECT_TRUE(rs) << (db.letzterFehler() ? db.letzterFehler()->meldung.toStdString() : "");
        return rs;
    }

    // The kind of a column as a recordset over the table sees it.
    std::optional<Feldtyp> typVon(const QString& spalte)
    {
        const auto rs = oeffnen();
        if (!rs)
            return std::nullopt;
        // The comparison ignores case; a column that is not there gives nullopt, which equals no
        // kind in the checks below.
        for (const Feldinfo& f : rs->felder())
            if (f.name.compare(spalte, Qt::CaseInsensitive) == 0)
                return f.typ;
        return std::nullopt;
    }
};

} // namespace

TEST_F(TabellenlayoutTest, EineGeaenderteTabelleWirdNeuGelesen)
{
    struct Fall
    {
        const char* was;
        // Gets the open connection and the path of its file, so a case can work from inside or
        // from a connection of its own.
        std::function<bool(Datenbank&, const QString&)> aendern;
    };
    const Fall faelle[] = {
        {"through the connection itself",
         [](Datenbank& eigene, const QString&) {
             return eigene.ausfuehren(QStringLiteral("alter table Konten add column Rest CURRENCY"));
         }},
        {"through a second connection",
         [](Datenbank&, const QString& datei) {
             Datenbank zweite;
             return zweite.oeffnen(datei)
                 && zweite.ausfuehren(QStringLiteral("alter table Konten add column Rest CURRENCY"));
         }},
        {"in a transaction of the connection",
         [](Datenbank& eigene, const QString&) {
             // The change lasts only if bestaetigen is reached; when the alter fails, the && skips
             // it and t is undone on leaving.
             Transaktion t(eigene);
             return eigene.ausfuehren(QStringLiteral("alter table Konten add column Rest CURRENCY")) && t.bestaetigen();
         }},
    };
    int nummer = 0;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        // A new file for each case, since the column Rest can be added to a table only once.
        ASSERT_NO_FATAL_FAILURE(anlegen(QStringLiteral("fall%1.mdb").arg(++nummer)));
        ASSERT_EQ(typVon(QStringLiteral("Stand")), Feldtyp::Currency); // the layout is known now
        ASSERT_TRUE(fall.aendern(db, db.pfad()));
        EXPECT_EQ(typVon(QStringLiteral("Rest")), Feldtyp::Currency);
        // Name, Stand and ID plus the new column; this list comes from the connection, not from a
        // recordset.
        EXPECT_EQ(db.felder(QStringLiteral("Konten")).size(), 4);

        // The new column is written as an amount.
        auto rs = oeffnen();
        ASSERT_TRUE(rs && rs->edit());
        // Given as German text: it can be read back as 225 cents only if the write knows that Rest
        // is a currency column.
        rs->setzeFeld(QStringLiteral("Rest"), QStringLiteral("2,25"));
        ASSERT_TRUE(rs->update()) << rs->letzterFehler()->meldung.toStdString();
        EXPECT_EQ(rs->feld(QStringLiteral("Rest")).value<Betrag>(), Betrag::ausCent(225));
    }
}

TEST_F(TabellenlayoutTest, EineUmbenannteSpalteBleibtSchreibbar)
{
    // Reads the layout with the old name first, so that the rename has something to make out of
    // date.
    ASSERT_EQ(typVon(QStringLiteral("Name")), Feldtyp::Text);
    ASSERT_TRUE(db.spalteUmbenennen(QStringLiteral("Konten"), QStringLiteral("Name"), QStringLiteral("Inhaber")));
    auto rs = oeffnen();
    ASSERT_TRUE(rs && rs->edit());
    rs->setzeFeld(QStringLiteral("Inhaber"), QStringLiteral("B"));
    ASSERT_TRUE(rs->update()) << rs->letzterFehler()->meldung.toStdString();
    EXPECT_EQ(db.wert(QStringLiteral("select Inhaber from Konten")), QVariant(QStringLiteral("B")));
}

TEST_F(TabellenlayoutTest, EineSpaeterAngelegteTabelleIstSchreibbar)
{
    // Asked of the connection directly, because oeffnen would record the expected failure as a
    // failed test.
    EXPECT_FALSE(db.oeffnenRecordset(QStringLiteral("select * from Neu")));
    // One name stands in turn for nothing, a view and a table. What was learnt about Neu at each
    // stage must not carry over to the next, or the table would stay read-only like the view.
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("create view Neu as select Name from Konten")));
    auto sicht = oeffnen(QStringLiteral("select * from Neu"));
    ASSERT_TRUE(sicht);
    EXPECT_FALSE(sicht->istAktualisierbar()) << "a view";
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("drop view Neu")));
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("create table Neu(Name TEXT (5))")));
    auto tabelle = oeffnen(QStringLiteral("select * from Neu"));
    ASSERT_TRUE(tabelle);
    EXPECT_TRUE(tabelle->istAktualisierbar());
}

// A rollback takes the schema version back; the next change then has the
// number of the undone one, with another layout.
TEST_F(TabellenlayoutTest, NachDemZuruecknehmenGiltDasLayoutDerDatei)
{
    for (const bool sicherungspunkt : {false, true}) {
        SCOPED_TRACE(sicherungspunkt ? "savepoint" : "transaction");
        // The text column added at the end of the first pass stays in the table, so the second
        // pass needs another name.
        const QString spalte = sicherungspunkt ? QStringLiteral("Innen") : QStringLiteral("Aussen");
        std::optional<Transaktion> aussen;
        // With an outer transaction open, t below is an inner one, and its undoing goes back only
        // to the savepoint.
        if (sicherungspunkt)
            aussen.emplace(db);
        {
            // Never confirmed, so the end of this block takes the currency column back, after
            // typVon has made the connection learn it.
            Transaktion t(db);
            ASSERT_TRUE(db.ausfuehren(QStringLiteral("alter table Konten add column %1 CURRENCY").arg(spalte)));
            ASSERT_EQ(typVon(spalte), Feldtyp::Currency);
        }
        // Works only because the column of the same name is gone again; its kind is now text.
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("alter table Konten add column %1 TEXT (10)").arg(spalte)));
        EXPECT_EQ(typVon(spalte), Feldtyp::Text);
        auto rs = oeffnen();
        ASSERT_TRUE(rs && rs->edit());
        // A word that is no amount: with the undone currency layout still in use, update would
        // refuse it.
        rs->setzeFeld(spalte, QStringLiteral("frei"));
        ASSERT_TRUE(rs->update()) << rs->letzterFehler()->meldung.toStdString();
        EXPECT_EQ(rs->feld(spalte), QVariant(QStringLiteral("frei")));
        if (aussen) {
            ASSERT_TRUE(aussen->bestaetigen());
        }
    }
}

// A write prepares its statement once and keeps it; kept, it must hold no
// lock and must write what its columns say.
TEST_F(TabellenlayoutTest, GespeicherteSchreibanweisungenHaltenKeineSperre)
{
    auto rs = oeffnen();
    ASSERT_TRUE(rs);
    // Odd rows set Stand as well, so two different sets of columns are written in turn. With the
    // first row there are now A/1.5, N0/Null, N1/1, N2/Null and N3/3.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(rs->addNew());
        rs->setzeFeld(QStringLiteral("Name"), QStringLiteral("N%1").arg(i));
        if (i % 2)
            rs->setzeFeld(QStringLiteral("Stand"), i);
        ASSERT_TRUE(rs->update());
    }
    rs->moveFirst();
    // Even positions get the name E, odd ones a Stand of 10 + i: A and N1 become E, N0 gets 11 and
    // N2 gets 13. The last row, once N3, is then deleted, which leaves the four in the text below,
    // with Stand in hundredths.
    for (int i = 0; !rs->eof(); rs->moveNext(), ++i) {
        ASSERT_TRUE(rs->edit());
        (i % 2 ? rs->setzeFeld(QStringLiteral("Stand"), 10 + i) : rs->setzeFeld(QStringLiteral("Name"), QStringLiteral("E")));
        ASSERT_TRUE(rs->update());
    }
    rs->moveLast();
    ASSERT_TRUE(rs->delete_());
    EXPECT_EQ(db.wert(QStringLiteral(
                  "select group_concat(Name || '/' || ifnull(cast(Stand * 100 as integer), '-'), ' ') from Konten")),
              QVariant(QStringLiteral("E/150 N0/1100 E/100 N2/1300")));

    Wartezeitvorgabe sofort(0);
    // A second connection, since a lock left by the first would not show within the first itself.
    // rs is still open here, along with whatever it keeps.
    Datenbank zweite;
    ASSERT_TRUE(zweite.oeffnen(db.pfad()));
    ASSERT_TRUE(zweite.ausfuehren(QStringLiteral("begin exclusive")))
        << "a kept statement left a read open: " << zweite.letzterFehler()->meldung.toStdString();
    // Ends the exclusive hold on the file that the begin took.
    ASSERT_TRUE(zweite.ausfuehren(QStringLiteral("commit")));
}

TEST_F(TabellenlayoutTest, FeldnamenInJederSchreibweise)
{
    auto rs = oeffnen(QStringLiteral("select Name, Stand as Betrag from Konten"));
    ASSERT_TRUE(rs);
    for (const char* name : {"name", "NAME", "Name", "nAmE"})
        EXPECT_EQ(rs->feld(QString::fromLatin1(name)), QVariant(QStringLiteral("A"))) << name;
    // The column is known only by its alias Betrag; the name it has in the table is an error here.
    EXPECT_FALSE(rs->feld(QStringLiteral("Stand")).isValid());
    EXPECT_TRUE(rs->letzterFehler().has_value());
    EXPECT_EQ(rs->feld(QStringLiteral("betrag")).value<Betrag>(), Betrag::ausCent(150));
    // A successful read clears the error of the one before, so letzterFehler speaks of the last
    // call only.
    EXPECT_FALSE(rs->letzterFehler().has_value());
}

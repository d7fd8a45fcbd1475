/*
 * Checks how a Recordset writes, reads, moves, searches and deletes over real tables in a database
 * file. Each test starts from a new file with two empty tables, Alles with a column of each kind
 * used here and Finanzen for bookings. Values go in through addNew or edit, setzeFeld and update,
 * and are then read back through the same recordset, a second one or a plain query on the
 * connection, so that what is held in memory is told apart from what is stored. A recordset keeps
 * its rows from opening until requery, and several checks depend on that.
 */
#include <gtest/gtest.h>

#include "platform/Betrag.h"
#include "platform/Datenbank.h"

#include <QDateTime>
#include <QTemporaryDir>

namespace {

class RecordsetTest : public ::testing::Test
{
protected:
    // Declared before db, so it is destroyed after it: the folder is removed only once the
    // connection object is gone.
    QTemporaryDir ordner;
    Datenbank db;

    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so the tests may rely on both
        // tables being there.
        ASSERT_TRUE(db.anlegen(ordner.filePath(QStringLiteral("zeb7.mdb"))));
        ASSERT_TRUE(db.ausfuehren(QStringLiteral(
            "create table Alles(Name TEXT (40), Kurz TEXT (5), Notiz MEMO, Datum DATETIME, Zahl SHORT, "
            "Gross LONG, Wert SINGLE, Geld CURRENCY, ID COUNTER)")));
        ASSERT_TRUE(db.ausfuehren(QStringLiteral(
            "create table Finanzen(Datum DATETIME, Zugang CURRENCY, ART TEXT (1), Kennung LONG, ID COUNTER)")));
    }

    // Records a failure but still returns the null pointer, because ASSERT cannot be used in a
    // function that returns a value. Callers have to check the result before they use it.
    std::unique_ptr<Recordset> oeffnen(const QString& sql)
    {
        auto rs = db.oeffnenRecordset(sql);
        EXPECT_TRUE(rs) << sql.toStdString() << ": "
                        << (db.letzterFehler() ? db.letzterFehler()->meldung.toStdString() : "");
        return rs;
    }

    // Bookings (Kennung, ART, Zugang in cent) in the order given.
    void buchungen(std::initializer_list<std::tuple<int, const char*, int>> zeilen)
    {
        // All rows share the date 1 January 2021 and get their ID from the counter, 1 for the
        // first. An ASSERT here leaves only this helper; the calling test goes on.
        for (const auto& [kennung, art, cent] : zeilen)
            ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Finanzen(Datum, Zugang, ART, Kennung) values (?, ?, ?, ?)"),
                                      {QDate(2021, 1, 1), QVariant::fromValue(Betrag::ausCent(cent)),
                                       QString::fromUtf8(art), kennung}));
    }

    // The table name is joined into the text because SQL takes no parameter in the place of a
    // table name.
    int anzahl(const QString& tabelle) { return db.wert(QStringLiteral("select count(*) from ") + tabelle).toInt(); }
};

} // namespace

TEST_F(RecordsetTest, JedeSpaltenartKommtUnveraendertZurueck)
{
    // Umlauts, the euro sign and both quote characters must come through; pasted into a statement
    // unescaped, the apostrophe would end the literal.
    const QString name = QString::fromUtf8("Müßig-Änne O'Brien `x` 5 €");
    auto rs = oeffnen(QStringLiteral("select * from Alles"));
    ASSERT_TRUE(rs);
    ASSERT_TRUE(rs->addNew());
    rs->setzeFeld(QStringLiteral("Name"), name);
    // Eight letters for a TEXT (5) column: the row is accepted and "abcde" is what is read back
    // below.
    rs->setzeFeld(QStringLiteral("Kurz"), QStringLiteral("abcdefgh"));
    // Digits in a text column must stay text; taken for a number, the value would return as 42.
    rs->setzeFeld(QStringLiteral("Notiz"), QStringLiteral("0042"));
    rs->setzeFeld(QStringLiteral("Datum"), QDate(2021, 3, 7));
    rs->setzeFeld(QStringLiteral("Zahl"), 12);
    rs->setzeFeld(QStringLiteral("Gross"), 123456789);
    rs->setzeFeld(QStringLiteral("Wert"), 12.5f);
    rs->setzeFeld(QStringLiteral("Geld"), QVariant::fromValue(*Betrag::lesen(u"1234567,89")));
    ASSERT_TRUE(rs->update()) << rs->letzterFehler()->meldung.toStdString();
    ASSERT_TRUE(rs->addNew());
    ASSERT_TRUE(rs->update()) << "a row of Nulls";

    // A second recordset reads from the database rather than from what rs holds; the order by ID
    // puts the filled row before the empty one.
    auto neu = oeffnen(QStringLiteral("select * from Alles order by ID"));
    ASSERT_TRUE(neu);
    ASSERT_EQ(neu->recordCount(), 2);
    EXPECT_EQ(neu->feld(QStringLiteral("Name")), QVariant(name));
    EXPECT_EQ(neu->feld(QStringLiteral("Kurz")), QVariant(QStringLiteral("abcde")));
    EXPECT_EQ(neu->feld(QStringLiteral("Notiz")), QVariant(QStringLiteral("0042")));
    EXPECT_EQ(neu->feld(QStringLiteral("Datum")), QVariant(QDate(2021, 3, 7)));
    EXPECT_EQ(neu->feld(QStringLiteral("Zahl")), QVariant(12));
    EXPECT_EQ(neu->feld(QStringLiteral("Gross")), QVariant(123456789));
    EXPECT_EQ(neu->feld(QStringLiteral("Wert")), QVariant(12.5f));
    // An amount counts in ten-thousandths: 1234567.89 times 10000 is 12345678900.
    EXPECT_EQ(neu->feld(QStringLiteral("Geld")).value<Betrag>().einheiten(), 12345678900);
    EXPECT_EQ(neu->feld(QStringLiteral("ID")), QVariant(1));
    neu->moveNext();
    // Stops before the last column, ID, which the counter fills even in a row where nothing was
    // set.
    for (int i = 0; i < neu->feldanzahl() - 1; ++i)
        EXPECT_FALSE(neu->feld(i).isValid()) << neu->felder()[i].name.toStdString();
    EXPECT_EQ(neu->feld(QStringLiteral("id")), QVariant(2)) << "names are case-blind";
}

TEST_F(RecordsetTest, WandeltGeschriebeneWerteInDieSpaltenart)
{
    struct Fall { const char* feld; QVariant wert; QVariant gelesen; };
    // Each entry goes into a row of its own. Text is read the German way, so "1.234,5" is 1234.50
    // or 123450 cents; the double 0.1 + 0.2, slightly above 0.3, becomes exactly 30 cents; 7.5
    // becomes 8 in a whole-number column; an empty text in a date column becomes Null; 45 letters
    // are cut to the 40 of the column.
    const Fall faelle[] = {
        {"Datum", QStringLiteral("07.03.2021"), QDate(2021, 3, 7)},
        {"Datum", QStringLiteral("2021-03-07 14:30:00"), QDateTime(QDate(2021, 3, 7), QTime(14, 30))},
        {"Datum", QStringLiteral(""), QVariant()},
        {"Zahl", QStringLiteral("42"), 42},
        {"Gross", 7.5, 8},
        {"Wert", QStringLiteral("9,3"), 9.3f},
        {"Wert", 0.1, 0.1f},
        {"Geld", 0.1 + 0.2, QVariant::fromValue(Betrag::ausCent(30))},
        {"Geld", QStringLiteral("1.234,5"), QVariant::fromValue(Betrag::ausCent(123450))},
        {"Geld", 5, QVariant::fromValue(Betrag::ausCent(500))},
        {"Name", QString(45, QLatin1Char('x')), QString(40, QLatin1Char('x'))},
        {"Name", QDate(2021, 3, 7), QStringLiteral("07.03.2021")},
    };
    auto rs = oeffnen(QStringLiteral("select * from Alles"));
    ASSERT_TRUE(rs);
    for (const Fall& f : faelle) {
        const QString feld = QString::fromUtf8(f.feld);
        ASSERT_TRUE(rs->addNew());
        rs->setzeFeld(feld, f.wert);
        ASSERT_TRUE(rs->update()) << f.feld;
        // update after addNew leaves the current row where it was, so the bookmark of the written
        // row has to be set before its fields can be read.
        rs->setBookmark(rs->lastModified());
        EXPECT_EQ(rs->feld(feld), f.gelesen) << f.feld << " " << f.wert.toString().toStdString();
        // The same row through a new recordset, which shows that the stored value and the one rs
        // holds agree.
        auto frisch = oeffnen(QStringLiteral("select * from Alles where ID = ") + rs->feld(QStringLiteral("ID")).toString());
        EXPECT_EQ(frisch->feld(feld), f.gelesen) << f.feld << " read again";
    }
    // A single keeps its decimal form, so a search by the typed number finds it.
    EXPECT_TRUE(rs->findFirst(QStringLiteral("Wert = 9.3")));
    // The same comparison made by the database itself; of the rows written above only the one from
    // "9,3" may match.
    EXPECT_EQ(db.wert(QStringLiteral("select count(*) from Alles where Wert = 9.3")), QVariant(1));
}

TEST_F(RecordsetTest, VerweigertWerteDieNichtPassenOhneZuSchreiben)
{
    struct Fall { const char* feld; QVariant wert; };
    // A day that does not exist, a word, a bare number for a date, 40000 where a 16-bit SHORT ends
    // at 32767, and words for a number and an amount.
    const Fall faelle[] = {
        {"Datum", QStringLiteral("31.02.2021")}, {"Datum", QStringLiteral("morgen")}, {"Datum", 44000},
        {"Zahl", 40000}, {"Zahl", QStringLiteral("zwölf")}, {"Geld", QStringLiteral("viel")},
    };
    auto rs = oeffnen(QStringLiteral("select * from Alles"));
    ASSERT_TRUE(rs);
    for (const Fall& f : faelle) {
        ASSERT_TRUE(rs->addNew());
        // A valid value beside the bad one: if update wrote the fields it could, this name would
        // leave a row behind.
        rs->setzeFeld(QStringLiteral("Name"), QStringLiteral("bleibt draußen"));
        rs->setzeFeld(QString::fromUtf8(f.feld), f.wert);
        EXPECT_FALSE(rs->update()) << f.feld;
        ASSERT_TRUE(rs->letzterFehler().has_value());
        // Drops the pending row, so that the next turn begins with a clean addNew.
        rs->cancelUpdate();
    }
    // Neither the table nor the rows held by the recordset may have grown.
    EXPECT_EQ(anzahl(QStringLiteral("Alles")), 0);
    EXPECT_EQ(rs->recordCount(), 0);

    ASSERT_TRUE(rs->addNew());
    // The error is there right after setzeFeld, without an update.
    rs->setzeFeld(QStringLiteral("ID"), 99);
    EXPECT_TRUE(rs->letzterFehler().has_value()) << "a counter is never written";
}

TEST_F(RecordsetTest, BewegtSichWieDao)
{
    auto rs = oeffnen(QStringLiteral("select * from Finanzen"));
    ASSERT_TRUE(rs);
    // With no rows, both ends are true at once, and edit and feld fail with an error instead of
    // giving a value.
    EXPECT_TRUE(rs->eof());
    EXPECT_TRUE(rs->bof());
    EXPECT_EQ(rs->recordCount(), 0);
    EXPECT_FALSE(rs->edit());
    EXPECT_FALSE(rs->feld(QStringLiteral("ART")).isValid());
    EXPECT_TRUE(rs->letzterFehler().has_value());

    buchungen({{1, "B", 100}, {2, "S", 200}, {3, "K", 300}});
    // The bookings were written past the recordset, which still holds its empty result until it is
    // read again.
    ASSERT_TRUE(rs->requery());
    EXPECT_EQ(rs->recordCount(), 3);
    EXPECT_FALSE(rs->eof());
    rs->moveLast();
    // Positions count from 0, so the last of three rows is 2; past the end the position is -1.
    EXPECT_EQ(rs->absolutePosition(), 2);
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    EXPECT_EQ(rs->absolutePosition(), -1);
    rs->moveFirst();
    rs->movePrevious();
    EXPECT_TRUE(rs->bof());
    // From before the first row, moveNext steps onto the first row, not the second.
    rs->moveNext();
    EXPECT_EQ(rs->feld(QStringLiteral("Kennung")), QVariant(1));
}

TEST_F(RecordsetTest, FindetNachKriterium)
{
    buchungen({{5, "B", 100}, {6, "B", 200}, {5, "S", 300}, {5, "b", 400}, {7, "K", 500}});
    // Descending by amount the rows stand as 500, 400, 300, 200, 100 cents, the reverse of how
    // they were written, so a search in table order would give itself away.
    auto rs = oeffnen(QStringLiteral("select * from Finanzen order by Zugang desc"));
    ASSERT_TRUE(rs);
    QList<int> gefunden;
    // findNext goes on from the row the last hit made current. The hits are 400 with "b" and 100
    // with "B"; dividing the ten-thousandths by 100 gives cents.
    for (bool ok = rs->findFirst(QStringLiteral("kennung = 5 and ART = 'B'")); ok;
         ok = rs->findNext(QStringLiteral("kennung = 5 and ART = 'B'")))
        gefunden.append(int(rs->feld(QStringLiteral("Zugang")).value<Betrag>().einheiten() / 100));
    EXPECT_EQ(gefunden, (QList<int>{400, 100})) << "the recordset's order, text case-blind";
    EXPECT_TRUE(rs->noMatch());
    EXPECT_EQ(rs->feld(QStringLiteral("Zugang")).value<Betrag>(), Betrag::ausCent(100)) << "the row stays";

    // An amount in a criterion is in whole units, so 3 finds the booking of 300 cents. The first
    // of January reads the same with day or month in front.
    EXPECT_TRUE(rs->findFirst(QStringLiteral("Datum = #1/1/2021# and Zugang = 3")));
    EXPECT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->feld(QStringLiteral("Kennung")), QVariant(5));
    EXPECT_FALSE(rs->findFirst(QStringLiteral("id = 99")));
    EXPECT_TRUE(rs->noMatch());
    // A criterion that cannot be parsed returns false like a search without a hit; the error is
    // what tells the two apart.
    EXPECT_FALSE(rs->findFirst(QStringLiteral("Unsinn = = 3")));
    EXPECT_TRUE(rs->letzterFehler().has_value());

    // A later write is seen by the next search.
    ASSERT_TRUE(rs->findFirst(QStringLiteral("Kennung = 7")));
    // Written through the connection with no requery: the search must go by the stored value, not
    // by the 7 the recordset read earlier.
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("update Finanzen set Kennung = 8 where Kennung = 7")));
    EXPECT_FALSE(rs->findFirst(QStringLiteral("Kennung = 7")));
}

TEST_F(RecordsetTest, FindetAuchInAbfragenOhneTabellenbezug)
{
    buchungen({{5, "B", 100}, {6, "S", 200}, {5, "S", 300}});
    // A distinct row may stand for several bookings, so there is no single table row to write to.
    // Searching must still work in the result's own order: B 5, S 5, S 6.
    auto rs = oeffnen(QStringLiteral("select distinct ART, Kennung from Finanzen order by ART, Kennung"));
    ASSERT_TRUE(rs);
    EXPECT_FALSE(rs->istAktualisierbar());
    ASSERT_TRUE(rs->findFirst(QStringLiteral("art = 's'")));
    EXPECT_EQ(rs->feld(QStringLiteral("Kennung")), QVariant(5));
    ASSERT_TRUE(rs->findNext(QStringLiteral("art = 's'")));
    EXPECT_EQ(rs->feld(QStringLiteral("Kennung")), QVariant(6));
    EXPECT_FALSE(rs->findNext(QStringLiteral("art = 's'")));
    EXPECT_TRUE(rs->noMatch());
    EXPECT_FALSE(rs->edit());
    EXPECT_FALSE(rs->addNew());
    EXPECT_FALSE(rs->delete_());
}

TEST_F(RecordsetTest, AendertFuegtHinzuUndLoescht)
{
    buchungen({{1, "B", 100}, {2, "B", 200}, {3, "B", 300}});
    // ID is not selected, yet the rows can be changed and deleted.
    auto rs = oeffnen(QStringLiteral("select Kennung, ART from Finanzen order by Kennung"));
    ASSERT_TRUE(rs);
    ASSERT_TRUE(rs->istAktualisierbar());

    ASSERT_TRUE(rs->findFirst(QStringLiteral("Kennung = 2")));
    // Kept to the end: the bookmark must still lead to this row after a row has been added and the
    // one before it deleted.
    const QVariant zweite = rs->bookmark();
    ASSERT_TRUE(rs->edit());
    rs->setzeFeld(QStringLiteral("art"), QStringLiteral("S"));
    EXPECT_EQ(rs->feld(QStringLiteral("ART")), QVariant(QStringLiteral("S"))) << "the edit buffer";
    ASSERT_TRUE(rs->update());
    EXPECT_EQ(rs->lastModified(), zweite);
    EXPECT_EQ(db.wert(QStringLiteral("select ART from Finanzen where Kennung = 2")), QVariant(QStringLiteral("S")));

    ASSERT_TRUE(rs->edit());
    rs->setzeFeld(QStringLiteral("ART"), QStringLiteral("K"));
    // Throws the buffer away, so the field shows the S of the last update again, not the K.
    rs->cancelUpdate();
    EXPECT_EQ(rs->feld(QStringLiteral("ART")), QVariant(QStringLiteral("S")));

    // A new row comes last; its counter is read back.
    ASSERT_TRUE(rs->addNew());
    rs->setzeFeld(QStringLiteral("Kennung"), 9);
    ASSERT_TRUE(rs->update());
    EXPECT_EQ(rs->feld(QStringLiteral("Kennung")), QVariant(2)) << "the current row stays";
    rs->setBookmark(rs->lastModified());
    EXPECT_EQ(rs->feld(QStringLiteral("Kennung")), QVariant(9));
    // Fourth of four rows, counted from 0. Its ID is 4 because the three bookings took 1 to 3.
    EXPECT_EQ(rs->absolutePosition(), 3);
    EXPECT_EQ(db.wert(QStringLiteral("select ID from Finanzen where Kennung = 9")), QVariant(4));

    // Delete the first row; moveNext goes on to the next one.
    rs->moveFirst();
    // The deleted row leaves the count at once but stays the current place without values, so a
    // loop that deletes and calls moveNext skips no row.
    ASSERT_TRUE(rs->delete_());
    EXPECT_EQ(rs->recordCount(), 3);
    EXPECT_FALSE(rs->feld(QStringLiteral("Kennung")).isValid());
    rs->moveNext();
    EXPECT_EQ(rs->feld(QStringLiteral("Kennung")), QVariant(2));
    rs->setBookmark(zweite);
    EXPECT_EQ(rs->feld(QStringLiteral("ART")), QVariant(QStringLiteral("S")));
    rs->moveLast();
    ASSERT_TRUE(rs->delete_());
    // Deleting the last row does not yet mean the end; only the following moveNext reaches eof.
    EXPECT_FALSE(rs->eof());
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    EXPECT_EQ(anzahl(QStringLiteral("Finanzen")), 2);

    ASSERT_TRUE(db.ausfuehren(QStringLiteral("delete from Finanzen")));
    EXPECT_EQ(rs->recordCount(), 2) << "rows are held until requery";
    ASSERT_TRUE(rs->requery());
    EXPECT_TRUE(rs->eof());
}

TEST_F(RecordsetTest, FelderAuchOhneZeilenUndNachDemSchliessen)
{
    auto rs = oeffnen(QStringLiteral("select top 1 * from Alles"));
    ASSERT_TRUE(rs);
    // The table is empty, so names, lengths and kinds cannot come from any row.
    const QVector<Feldinfo> felder = rs->felder();
    ASSERT_EQ(felder.size(), 9);
    EXPECT_EQ(felder[0].name, QStringLiteral("Name"));
    EXPECT_EQ(felder[1].laenge, 5);
    EXPECT_EQ(felder[2].typ, Feldtyp::Memo);
    EXPECT_EQ(felder[8].typ, Feldtyp::Counter);

    auto summe = oeffnen(QStringLiteral("select count(*) as anzahl, sum(Geld) as summe from Alles"));
    ASSERT_TRUE(summe);
    // The sum over no rows is Null, so its kind has to come from the column Geld that it adds up.
    EXPECT_EQ(summe->felder()[1].typ, Feldtyp::Currency);
    EXPECT_EQ(summe->feld(QStringLiteral("anzahl")), QVariant(0));

    db.schliessen();
    // Either step may be the one that refuses; what counts is that no row is written once the
    // connection is closed.
    EXPECT_FALSE(rs->addNew() && rs->update());
    EXPECT_FALSE(rs->requery());
    EXPECT_TRUE(rs->letzterFehler().has_value());
}

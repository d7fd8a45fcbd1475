/*
 * Amounts kept in CURRENCY columns must add up, compare and come back as exact `Betrag` values,
 * and these tests check that through a database in a real file. Each test starts with a fresh file
 * and an empty table Buchungen, fills it by SQL with bound values, and reads the result as a
 * single value or through a recordset. Expected amounts are written the German way and parsed,
 * while number literals inside the SQL use a point. The last two tests cover text bound to numeric
 * columns, which is either read as a German number or refused.
 */
#include <gtest/gtest.h>

#include "platform/Betrag.h"
#include "platform/Datenbank.h"

#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

// The folder is declared before the database, so it is destroyed after it: the connection is gone
// before the directory is removed.
class DatenbankBetraege : public ::testing::Test
{
protected:
    QTemporaryDir ordner;
    Datenbank db;

    void SetUp() override
    {
        // A failed assertion here ends SetUp, and GoogleTest then skips the test body, so no test
        // runs without its file.
        ASSERT_TRUE(db.anlegen(ordner.filePath(QStringLiteral("zeb7.mdb"))));
        ausfuehren(QStringLiteral("create table Buchungen(Zugang CURRENCY, Abgang CURRENCY, Offen CURRENCY, "
                                  "Text TEXT (20), ID COUNTER)"));
    }

    // A failed assertion leaves only this helper. The calling test is marked as failed but
    // continues with its next statement.
    void ausfuehren(const QString& sql, const QVariantList& werte = {})
    {
        ASSERT_TRUE(db.ausfuehren(sql, werte)) << sql.toStdString() << ": "
                                               << (db.letzterFehler() ? db.letzterFehler()->meldung.toStdString() : "");
    }

    // The text must be a readable amount, since the parsed result is dereferenced without a check.
    static QVariant betrag(const char16_t* text) { return QVariant::fromValue(*Betrag::lesen(text)); }

    void buchen(int anzahl, const QVariant& zugang, const QVariant& abgang)
    {
        // One transaction spans all the rows; otherwise SQLite would commit every insert by
        // itself, which is slow for 10000 of them.
        Transaktion t(db);
        for (int i = 0; i < anzahl; ++i)
            ausfuehren(QStringLiteral("insert into Buchungen(Zugang, Abgang) values (?, ?)"), {zugang, abgang});
        ASSERT_TRUE(t.bestaetigen());
    }

    // The value as an exact amount, or a failure naming what came instead.
    ::testing::AssertionResult istBetrag(const QString& sql, const char16_t* erwartet)
    {
        const QVariant wert = db.wert(sql);
        // The type is checked before the value: a double 30.0 has to fail even where 30 is
        // expected, and `value<Betrag>()` on a foreign type could yield a default amount that
        // hides the difference.
        if (wert.typeId() != qMetaTypeId<Betrag>())
            return ::testing::AssertionFailure() << sql.toStdString() << " gives no amount but "
                                                 << wert.toString().toStdString();
        if (wert.value<Betrag>() != *Betrag::lesen(erwartet))
            return ::testing::AssertionFailure() << sql.toStdString() << " gives " << wert.value<Betrag>().text(10).toStdString();
        return ::testing::AssertionSuccess();
    }
};

} // namespace

TEST_F(DatenbankBetraege, SummenUndRechnungenSindExakt)
{
    // The totals are 1000 * 0,10 = 100 and 1000 * 0,07 = 70. Neither 0.1 nor 0.07 has an exact
    // binary form, so repeated addition of doubles could drift from these sums.
    buchen(1000, betrag(u"0,10"), betrag(u"0,07"));
    // The same difference is asked for in several shapes, because the result must stay an amount
    // through aggregates, aliases, brackets and factors: (100 - 70) * 3 = 90, and for a single row
    // 0,10 * 3 - 0,07 = 0,23.
    const struct
    {
        const char* sql;
        const char16_t* erwartet;
    } faelle[] = {
        {"select sum(Zugang) - sum(Abgang) from Buchungen", u"30"},
        {"select sum(Zugang - Abgang) as Saldo from Buchungen", u"30"},
        {"select sum(b.Zugang) - sum(b.Abgang) from Buchungen b", u"30"},
        {"select avg(Zugang - Abgang) from Buchungen", u"0,03"},
        {"select (sum(Zugang) - sum(Abgang)) * 3 from Buchungen", u"90"},
        {"select max(Zugang) - min(Abgang) from Buchungen", u"0,03"},
        {"select top 1 Zugang * 3 - Abgang as x from Buchungen", u"0,23"},
    };
    for (const auto& fall : faelle)
        EXPECT_TRUE(istBetrag(QString::fromUtf8(fall.sql), fall.erwartet));
    // The comparison has to hold in every one of the 1000 rows, and the count itself comes back as
    // a plain number, not as an amount.
    EXPECT_EQ(db.wert(QStringLiteral("select count(*) from Buchungen where Zugang - Abgang = 0.03")), QVariant(1000));
}

TEST_F(DatenbankBetraege, ZehntausendCentSindHundertEuro)
{
    buchen(10000, betrag(u"0,01"), QVariant());
    EXPECT_TRUE(istBetrag(QStringLiteral("select sum(Zugang) from Buchungen"), u"100"));
    EXPECT_TRUE(istBetrag(QStringLiteral("select avg(Zugang) from Buchungen"), u"0,01"));
    // Abgang was bound as an empty QVariant in all 10000 rows, so the sum is an invalid QVariant
    // and not an amount of zero.
    EXPECT_FALSE(db.wert(QStringLiteral("select sum(Abgang) from Buchungen")).isValid()) << "a sum of nothing is Null";
}

// Another tool may have stored a sum of doubles; it reads as the nearest amount.
TEST_F(DatenbankBetraege, EinUngenauGespeicherterWertZaehltAlsSeinBetrag)
{
    // The insert goes straight to the SQLite handle, past the conversion of bound values, so the
    // column really holds 0.30000000000000004. With 0,10 added, the sum must still read as 0,4.
    ASSERT_EQ(sqlite3_exec(db.handle(), "insert into Buchungen(Zugang) values (0.1 + 0.2)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    buchen(1, betrag(u"0,10"), QVariant());
    EXPECT_TRUE(istBetrag(QStringLiteral("select sum(Zugang) from Buchungen"), u"0,4"));
}

TEST_F(DatenbankBetraege, EinAbgebuchterOffenerBetragIstNull)
{
    ausfuehren(QStringLiteral("insert into Buchungen(Offen) values (?)"), {betrag(u"0,10")});
    for (const char16_t* teil : {u"0,07", u"0,03"})
        ausfuehren(QStringLiteral("update Buchungen set Offen = Offen - ? where ID = 1"), {betrag(teil)});
    // 0,10 - 0,07 - 0,03 has to leave exactly zero; any remainder would keep the row out of this
    // count.
    EXPECT_EQ(db.wert(QStringLiteral("select count(*) from Buchungen where Offen = 0")), QVariant(1));

    // A double from a calculation is stored as the amount it stands for.
    ausfuehren(QStringLiteral("update Buchungen set Offen = ? where ID = 1"), {0.1 + 0.2});
    // The literal 'x' fills the first column, so the only placeholder belongs to the second one.
    // Matching placeholders to columns by their own count would pick Text instead of Offen.
    ausfuehren(QStringLiteral("insert into Buchungen(Text, Offen) values ('x', ?)"), {0.1 + 0.2});
    EXPECT_EQ(db.wert(QStringLiteral("select count(*) from Buchungen where Offen = 0.3")), QVariant(2));
}

TEST_F(DatenbankBetraege, NurBetraegeWerdenBetraege)
{
    buchen(2, betrag(u"10"), betrag(u"2,5"));
    // Both rows fall into one group, as their Null texts count as equal in a GROUP BY. Only the
    // difference is expected as an amount: 10 - 2,5 = 7,5. The count is 2, the quarter is read as
    // the double 2.5, and the comparison gives 1.
    auto rs = db.oeffnenRecordset(QStringLiteral(
        "select Zugang - Abgang as Saldo, count(Zugang) as Anzahl, Zugang / 4 as Viertel, "
        "Text & Zugang as Zeile, Zugang > 5 as Gross from Buchungen group by Zugang, Abgang, Text"));
    ASSERT_TRUE(rs);
    const QVector<Feldinfo> felder = rs->felder();
    EXPECT_EQ(felder[0].typ, Feldtyp::Currency);
    EXPECT_EQ(rs->feld(QStringLiteral("Saldo")).value<Betrag>(), *Betrag::lesen(u"7,5"));
    EXPECT_EQ(rs->feld(QStringLiteral("Anzahl")), QVariant(2));
    EXPECT_EQ(rs->feld(QStringLiteral("Viertel")).toDouble(), 2.5);
    // Text is Null here, and `&` treats it as empty, so just the amount remains, written without
    // decimals.
    EXPECT_EQ(rs->feld(QStringLiteral("Zeile")), QVariant(QStringLiteral("10")));
    EXPECT_EQ(rs->feld(QStringLiteral("Gross")), QVariant(1));
}

// An amount handed over as text, as a window's field holds it, is stored as
// the amount it says; a text that is no amount is refused, never cut to its
// leading digits.
TEST_F(DatenbankBetraege, EinBetragAlsTextWirdSeinBetrag)
{
    ausfuehren(QStringLiteral("insert into Buchungen(ID, Zugang) values (1, ?)"), {QStringLiteral("2,5")});
    // The point separates thousands and the comma starts the decimals, so this is 1234,56.
    // Together with 2,5 the sum below is 1237,06.
    ausfuehren(QStringLiteral("insert into Buchungen(ID, Zugang) values (2, ?)"), {QStringLiteral("1.234,56")});
    ausfuehren(QStringLiteral("update Buchungen set Abgang = ? where ID = 1"), {QStringLiteral("0,07")});
    EXPECT_TRUE(istBetrag(QStringLiteral("select Zugang from Buchungen where ID = 1"), u"2,5"));
    EXPECT_TRUE(istBetrag(QStringLiteral("select Zugang from Buchungen where ID = 2"), u"1234,56"));
    EXPECT_TRUE(istBetrag(QStringLiteral("select Abgang from Buchungen where ID = 1"), u"0,07"));
    EXPECT_TRUE(istBetrag(QStringLiteral("select sum(Zugang) from Buchungen"), u"1237,06"));

    // The three texts fail in different ways: a letter after a valid start, no digits, and a
    // second comma. The count afterwards shows that none of them left a row behind.
    for (const char* falsch : {"2,5x", "zwei", "1,2,3"})
        EXPECT_FALSE(db.ausfuehren(QStringLiteral("insert into Buchungen(ID, Zugang) values (3, ?)"),
                                   {QString::fromLatin1(falsch)}))
            << falsch;
    EXPECT_EQ(db.wert(QStringLiteral("select count(*) from Buchungen")), QVariant(2));
}

// Likewise a number typed the German way into a SINGLE or LONG column: it
// is stored as its number, not as a text that reads 0.
TEST_F(DatenbankBetraege, EineZahlAlsTextWirdIhreZahl)
{
    ausfuehren(QStringLiteral("create table Ergebnisse(Ergebnis SINGLE, Anzahl LONG, Art TEXT (20), Nr COUNTER)"));
    // "1.234,0" fits the LONG column because its fraction is zero. The same "95,5" goes to a
    // SINGLE and to a TEXT column, so the column's type decides whether it is converted.
    ausfuehren(QStringLiteral("insert into Ergebnisse(Ergebnis, Anzahl, Art) values (?, ?, ?)"),
               {QStringLiteral("95,5"), QStringLiteral("1.234,0"), QStringLiteral("95,5")});
    // A blank text in a number column is stored as Null, not as 0 and not as an error.
    ausfuehren(QStringLiteral("insert into Ergebnisse(Ergebnis, Anzahl) values (?, ?)"), {QStringLiteral(" "), 7});
    // Adding 1 in SQL shows that the column holds a number: 7 becomes 8.
    ausfuehren(QStringLiteral("update Ergebnisse set Anzahl = Anzahl + 1 where Nr = 2"));
    auto rs = db.oeffnenRecordset(QStringLiteral("select Ergebnis, Anzahl, Art from Ergebnisse order by Nr"));
    ASSERT_TRUE(rs);
    EXPECT_FLOAT_EQ(rs->feld(QStringLiteral("Ergebnis")).toFloat(), 95.5f);
    EXPECT_EQ(rs->feld(QStringLiteral("Anzahl")), QVariant(1234));
    EXPECT_EQ(rs->feld(QStringLiteral("Art")), QVariant(QStringLiteral("95,5"))); // a text stays a text
    rs->moveNext();
    EXPECT_TRUE(rs->feld(QStringLiteral("Ergebnis")).isNull());
    EXPECT_EQ(rs->feld(QStringLiteral("Anzahl")), QVariant(8));

    EXPECT_FALSE(db.ausfuehren(QStringLiteral("insert into Ergebnisse(Ergebnis) values (?)"), {QStringLiteral("9x")}));
    EXPECT_EQ(db.wert(QStringLiteral("select count(*) from Ergebnisse")), QVariant(2));
}

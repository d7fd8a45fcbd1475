/*
 * Checks how values stored in an Access table come back as text through Tabellenzeilen. Each test
 * puts its cases into one column of a fresh database, reads that column back in insertion order
 * and compares the whole list with the expected texts. A case's position is its only link between
 * input and result, so the running number in Nummer holds the two lists together.
 */
#include <gtest/gtest.h>

#include "core/Tabellenzeilen.h"
#include "platform/Datenbank.h"

#include <QTemporaryDir>

namespace {

struct Fall
{
    // Bound as it is to the insert, so its QVariant type (text, int, double, null) is part of the
    // case.
    QVariant gespeichert;
    const char* text;
};

// The lambda picks the accessor under test; it reads index 0, since spalte is the only column
// requested.
QStringList spalteLesen(Datenbank& db, const QString& spalte, const std::function<QString(Tabellenzeilen&)>& lesen)
{
    QStringList gelesen;
    Tabellenzeilen z(db, QStringLiteral("Werte"), {spalte}, QStringLiteral(" order by Nummer"));
    while (z.naechste())
        gelesen << lesen(z);
    // Checked after the loop, because a false from naechste() alone does not tell the end of the
    // rows from an error. EXPECT is used since ASSERT cannot return from a non-void function.
    EXPECT_TRUE(z.ok());
    return gelesen;
}

QStringList erwartet(const std::vector<Fall>& faelle)
{
    QStringList texte;
    for (const Fall& f : faelle)
        texte << QString::fromUtf8(f.text);
    return texte;
}

class Tabellenzeilentest : public ::testing::Test
{
protected:
    // Declared before db, so it is destroyed after it and the folder outlives the Datenbank
    // object.
    QTemporaryDir ordner;
    Datenbank db;

    void SetUp() override
    {
        ASSERT_TRUE(db.anlegen(ordner.filePath(QStringLiteral("zeb7.mdb"))));
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("create table Werte(Datum DATETIME, Betrag CURRENCY, Nummer LONG)")));
    }

    void speichern(const QString& spalte, const std::vector<Fall>& faelle)
    {
        // Pre-increment below numbers the rows from 1 in the order of faelle. A failed ASSERT
        // leaves only this method, and the calling test still goes on to its comparison.
        int nummer = 0;
        for (const Fall& f : faelle)
            ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Werte (%1, Nummer) values (?, ?)").arg(spalte),
                                      {f.gespeichert, ++nummer}));
    }
};

// A date column reads as the program shows it: a day as "dd.mm.yyyy",
// a time of day after it, and whatever is no day as it is stored.
TEST_F(Tabellenzeilentest, DatumWieAngezeigt)
{
    // 2024 is a leap year and 2023 is not, so 2023-02-29 stays as stored. A midnight time is
    // dropped, and Null reads as empty text.
    const std::vector<Fall> faelle{{QStringLiteral("2020-12-31"), "31.12.2020"},
                                   {QStringLiteral("0999-01-05"), "05.01.0999"},
                                   {QStringLiteral("2024-02-29"), "29.02.2024"},
                                   {QStringLiteral("2023-02-29"), "2023-02-29"},
                                   {QStringLiteral("2020-12-31 10:30:00"), "31.12.2020 10:30:00"},
                                   {QStringLiteral("2020-12-31 00:00:00"), "31.12.2020"},
                                   {QStringLiteral("2020-1-31"), "2020-1-31"},
                                   {QStringLiteral("2020-12-3x"), "2020-12-3x"},
                                   {QStringLiteral("O'Neil"), "O'Neil"},
                                   {QVariant(), ""},
                                   {12, "12"}};
    speichern(QStringLiteral("Datum"), faelle);
    EXPECT_EQ(spalteLesen(db, QStringLiteral("Datum"), [](Tabellenzeilen& z) { return z.text(0); }),
              erwartet(faelle));
}

// A currency column reads as its exact amount, whole, decimal, of many
// digits, typed as text, or Null.
TEST_F(Tabellenzeilentest, BetragGenau)
{
    // -0.005 at two places gives -0,01: the half rounds away from zero. 922337203685477 is the
    // largest whole amount that fits CURRENCY, a 64-bit count of ten-thousandths. Null reads as
    // zero.
    const std::vector<Fall> faelle{{5, "5,00"},
                                   {22.96, "22,96"},
                                   {-0.005, "-0,01"},
                                   {qint64(922337203685477), "922337203685477,00"},
                                   {QStringLiteral("12,5"), "12,50"},
                                   {QVariant(), "0,00"}};
    speichern(QStringLiteral("Betrag"), faelle);
    EXPECT_EQ(spalteLesen(db, QStringLiteral("Betrag"), [](Tabellenzeilen& z) { return z.betrag(0).text(2); }),
              erwartet(faelle));
}

} // namespace

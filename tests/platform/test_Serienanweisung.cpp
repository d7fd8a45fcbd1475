/*
 * Checks a statement that is prepared for many runs with changing values against what a single
 * statement on the connection would do. Each test builds a Serienanweisung on the fixture's
 * connection, runs it with one list of values per run, in the order of the question marks, and
 * reads the outcome back through the connection. Errors are looked up at the connection too, so
 * the two objects share that state.
 */
#include <gtest/gtest.h>

#include "platform/Betrag.h"
#include "platform/Datenbank.h"

#include <QTemporaryDir>

namespace {

class Serienanweisung_Test : public ::testing::Test
{
protected:
    QTemporaryDir ordner;
    Datenbank db;

    void SetUp() override
    {
        ASSERT_TRUE(db.anlegen(ordner.filePath(QStringLiteral("zeb7.mdb"))));
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("create table Mitglieder(Nachname TEXT (40), Beitrag CURRENCY, ID COUNTER)")));
        // Beitrag is left out and so starts as Null; the counter gives the IDs 1 to 3, and Abel's
        // 1 is used below.
        for (const char* name : {"Abel", "Müller", "Zander"})
            ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Mitglieder(Nachname) values (?)"), {QString::fromUtf8(name)}));
    }

    QVariant beitrag(const char* name)
    {
        return db.wert(QStringLiteral("select Beitrag from Mitglieder where Nachname = ?"), {QString::fromUtf8(name)});
    }
};

} // namespace

// Each run writes what Datenbank::ausfuehren would: amounts rounded to the
// column, a text compared case-blind also once it has umlauts, Null as Null.
TEST_F(Serienanweisung_Test, SchreibtWieEineEinzelneAnweisung)
{
    Serienanweisung anweisung(db, QStringLiteral("update Mitglieder set Beitrag = ? where Nachname = ?"));
    // Five decimals for a column that keeps four: 12,34567 is rounded to 12,3457. The name in
    // capitals must still find Abel.
    EXPECT_TRUE(anweisung.ausfuehren({QVariant::fromValue(*Betrag::lesen(u"12,34567")), QStringLiteral("ABEL")}));
    EXPECT_TRUE(anweisung.ausfuehren({QVariant::fromValue(Betrag::ausCent(500)), QStringLiteral("MÜLLER")}));
    EXPECT_TRUE(anweisung.ausfuehren({QVariant(), QStringLiteral("zander")}));

    EXPECT_EQ(beitrag("Abel").value<Betrag>(), *Betrag::lesen(u"12,3457"));
    EXPECT_EQ(beitrag("Müller").value<Betrag>(), Betrag::ausCent(500));
    EXPECT_TRUE(beitrag("Zander").isNull());
}

TEST_F(Serienanweisung_Test, FehlerLandenBeiDerVerbindung)
{
    // The table does not exist, but the test sees the error only when the statement is run,
    // together with its text.
    Serienanweisung falsch(db, QStringLiteral("update Nirgends set x = ?"));
    EXPECT_FALSE(falsch.ausfuehren({1}));
    ASSERT_TRUE(db.letzterFehler().has_value());
    EXPECT_EQ(db.letzterFehler()->anweisung, QStringLiteral("update Nirgends set x = ?"));

    Serienanweisung anweisung(db, QStringLiteral("update Mitglieder set Beitrag = ? where ID = ?"));
    // A refused run must not spoil the statement: the next one, with both values, succeeds.
    EXPECT_FALSE(anweisung.ausfuehren({1})); // a value missing
    EXPECT_TRUE(anweisung.ausfuehren({1, 1}));
    // Closed while the statement object still exists; a later run has to report failure.
    db.schliessen();
    EXPECT_FALSE(anweisung.ausfuehren({2, 1}));
}

// A run that goes back and forth between texts with and without umlauts
// compares each as the single statement would, every time.
TEST_F(Serienanweisung_Test, WechselZwischenUmlautenUndOhneBleibtRichtig)
{
    Serienanweisung anweisung(db, QStringLiteral("update Mitglieder set Beitrag = ? where Nachname = ?"));
    // Every run writes another amount, so the results name the run that came last for each member:
    // 3 for Abel, 4 for Müller, 5 for Zander. Had a later run missed its row, the 1 or the 2 of
    // the earlier one would remain.
    const std::pair<const char*, int> laeufe[] = {{"ABEL", 1}, {"müller", 2}, {"abel", 3}, {"MÜLLER", 4}, {"ZANDER", 5}};
    for (const auto& [name, cent] : laeufe)
        EXPECT_TRUE(anweisung.ausfuehren({QVariant::fromValue(Betrag::ausCent(cent)), QString::fromUtf8(name)}));
    EXPECT_EQ(beitrag("Abel").value<Betrag>(), Betrag::ausCent(3));
    EXPECT_EQ(beitrag("Müller").value<Betrag>(), Betrag::ausCent(4));
    EXPECT_EQ(beitrag("Zander").value<Betrag>(), Betrag::ausCent(5));
}

/*
 * Runs one parameterised select against a small database in a temporary folder and checks that the
 * same query object can be bound again: after a half-read run, after a value without rows and
 * after a refused binding. The fixture fills the table anew for each test, and a helper drains the
 * query into a list to compare.
 */
#include <gtest/gtest.h>

#include "platform/Datenbank.h"
#include "platform/Vorwaertsabfrage.h"

#include <QTemporaryDir>

namespace {

class Vorwaertsabfragetest : public ::testing::Test
{
protected:
    // Declared before db, so it is destroyed after it: the folder goes only once the database
    // object is gone.
    QTemporaryDir ordner;
    Datenbank db;

    void SetUp() override
    {
        ASSERT_TRUE(db.anlegen(ordner.filePath(QStringLiteral("zeb7.mdb"))));
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("create table Ehrungen(Ehrung TEXT (50), Kennung LONG)")));
        // Kennung 1 has two rows, 2 and 3 one each. The first element names std::pair so that the
        // list's type can be deduced.
        for (const auto& [ehrung, kennung] : {std::pair{"Gold", 1}, {"Silber", 1}, {"Bronze", 2}, {"Eiche", 3}})
            ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Ehrungen (Ehrung, Kennung) values (?, ?)"),
                                      {QString::fromUtf8(ehrung), kennung}));
    }

    // Collects from the current position on; a row already fetched with naechste() is not in the
    // list.
    static QStringList alle(Vorwaertsabfrage& abfrage)
    {
        QStringList texte;
        while (abfrage.naechste())
            texte << QString::fromUtf8(abfrage.text(0).data(), qsizetype(abfrage.text(0).size()));
        return texte;
    }
};

// One statement serves every member: bound anew it starts from the first
// row of the new member, also when the last run stopped half way.
TEST_F(Vorwaertsabfragetest, NeuGebundenLiestDieZeilenDesNeuenWerts)
{
    Vorwaertsabfrage abfrage(db, QStringLiteral("select Ehrung from Ehrungen where Kennung = ? order by Ehrung"), {1});
    // Fetches Gold and leaves Silber unread, which must not turn up after binding 2.
    ASSERT_TRUE(abfrage.naechste());
    EXPECT_TRUE(abfrage.neuBinden({2}));
    EXPECT_EQ(alle(abfrage), QStringList{QStringLiteral("Bronze")});
    EXPECT_TRUE(abfrage.neuBinden({1}));
    EXPECT_EQ(alle(abfrage), (QStringList{QStringLiteral("Gold"), QStringLiteral("Silber")}));
    // No row has 9: an empty result is not an error, so ok() stays true.
    EXPECT_TRUE(abfrage.neuBinden({9}));
    EXPECT_TRUE(alle(abfrage).isEmpty());
    EXPECT_TRUE(abfrage.ok());
}

TEST_F(Vorwaertsabfragetest, FalscheZahlDerWerteWirdGemeldet)
{
    Vorwaertsabfrage abfrage(db, QStringLiteral("select Ehrung from Ehrungen where Kennung = ?"), {1});
    // Two values for one placeholder: the rows of the earlier value 1 are not served either.
    EXPECT_FALSE(abfrage.neuBinden({1, 2}));
    EXPECT_FALSE(abfrage.ok());
    EXPECT_FALSE(abfrage.naechste());
    // Right again, the query reads again.
    EXPECT_TRUE(abfrage.neuBinden({3}));
    EXPECT_EQ(alle(abfrage), QStringList{QStringLiteral("Eiche")});
}

} // namespace

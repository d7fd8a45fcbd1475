#include "core/Selektionsmarken.h"
#include "mainwindow/Testverein.h"
#include "platform/Datenbank.h"

namespace {

using Selektionsmarken = Hauptfenstertest;

} // namespace

// Many marks go in statements of several members each; a member without a
// row (one never there, one deleted meanwhile) is passed over and reported
// as not written, each mark in its own place.
TEST_F(Selektionsmarken, VieleMarkenInEinemZug)
{
    QVector<Selektionsmarke> marken;
    Transaktion anlage(db);
    for (int i = 0; i < 1100; ++i) {
        const int id = mitgliedEinfuegen(db, {.nachname = QStringLiteral("M%1").arg(i), .selektiert = i % 3 ? "X" : ""});
        marken.append({id, i % 2 == 0});
    }
    ASSERT_TRUE(anlage.bestaetigen());
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("delete from Mitglieder where ID = ?"), {marken[700].mitglied}));
    marken.insert(500, {99999, true});
    const auto geschrieben = selektionSpeichern(db, marken);
    ASSERT_TRUE(geschrieben);
    ASSERT_EQ(geschrieben->size(), marken.size());
    EXPECT_EQ(geschrieben->count(true), 1099);
    EXPECT_FALSE(geschrieben->at(500));
    EXPECT_FALSE(geschrieben->at(701));
    EXPECT_TRUE(geschrieben->at(499) && geschrieben->at(501) && geschrieben->at(702));
    EXPECT_EQ(db.wert(QStringLiteral("select count(*) from Mitglieder where Selektiert = 'X'")).toInt(), 549);
    EXPECT_EQ(db.wert(QStringLiteral("select count(*) from Mitglieder where Selektiert = ''")).toInt(), 550);
    EXPECT_EQ(db.wert(QStringLiteral("select Selektiert from Mitglieder where ID = ?"), {marken[1].mitglied}).toString(),
              QString());
    EXPECT_EQ(db.wert(QStringLiteral("select Selektiert from Mitglieder where ID = ?"), {marken[1099].mitglied}).toString(),
              QStringLiteral("X"));
}

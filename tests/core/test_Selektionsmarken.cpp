#include "core/Selektionsmarken.h"
#include "mainwindow/Testverein.h"
#include "platform/Datenbank.h"

namespace {

using Selektionsmarken = Hauptfenstertest;

} // namespace

// Many marks go in statements of several members each; a member without a
// row is passed over and reported as not written.
TEST_F(Selektionsmarken, VieleMarkenInEinemZug)
{
    QVector<Selektionsmarke> marken;
    Transaktion anlage(db);
    for (int i = 0; i < 1100; ++i) {
        const int id = mitgliedEinfuegen(db, {.nachname = QStringLiteral("M%1").arg(i), .selektiert = i % 3 ? "X" : ""});
        marken.append({id, i % 2 == 0});
    }
    ASSERT_TRUE(anlage.bestaetigen());
    marken.append({99999, true});
    const auto geschrieben = selektionSpeichern(db, marken);
    ASSERT_TRUE(geschrieben);
    EXPECT_EQ(geschrieben->size(), 1100);
    EXPECT_FALSE(geschrieben->contains(99999));
    EXPECT_EQ(db.wert(QStringLiteral("select count(*) from Mitglieder where Selektiert = 'X'")).toInt(), 550);
    EXPECT_EQ(db.wert(QStringLiteral("select count(*) from Mitglieder where Selektiert = ''")).toInt(), 550);
    EXPECT_EQ(db.wert(QStringLiteral("select Selektiert from Mitglieder where ID = ?"), {marken[1].mitglied}).toString(),
              QString());
    EXPECT_EQ(db.wert(QStringLiteral("select Selektiert from Mitglieder where ID = ?"), {marken[1098].mitglied}).toString(),
              QStringLiteral("X"));
}

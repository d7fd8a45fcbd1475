#include "competitions/Mitgliederuebernahme.h"

#include "training/ergebnislisten/Ergebnislistenumgebung.h"

#include <gtest/gtest.h>

namespace {

class Mitgliederuebernahmetest : public Ergebnislistenumgebung
{
protected:
    // Entered in an order far from the names' order: "Öztürk" sorts with
    // "O", not after "Z" as its bytes would; the two "Abel, Jan" differ in
    // their class; "Bach" is active but not selected.
    void SetUp() override
    {
        Ergebnislistenumgebung::SetUp();
        mitglied(QStringLiteral("Zorn"), QStringLiteral("Udo"), QStringLiteral("A"), 2, true);
        mitglied(QStringLiteral("Abel"), QStringLiteral("Jan"), QStringLiteral("A"), 2, true);
        mitglied(QStringLiteral("Öztürk"), QStringLiteral("Ali"), QStringLiteral("P"), 1, true);
        const int bach = mitglied(QStringLiteral("Bach"), QStringLiteral("Ida"), QStringLiteral("A"), 1, false);
        mitglied(QStringLiteral("Abel"), QStringLiteral("Jan"), QStringLiteral("A"), 1, true);
        mitglied(QStringLiteral("Oberle"), QStringLiteral("Eva"), QStringLiteral("A"), QVariant(), true);
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("update Mitglieder set Mitgliedsnr = '12345678' where ID = ?"), {bach}));
    }

    Uebernahmeergebnis lesen(bool turnier, bool nurAktive, bool mitgliedsnummern)
    {
        Uebernahmeergebnis ergebnis;
        const std::optional<QString> fehler =
            mitgliederuebernahme::lesen(db, turnier, nurAktive, mitgliedsnummern, ergebnis);
        EXPECT_FALSE(fehler.has_value()) << fehler.value_or(QString()).toStdString();
        return ergebnis;
    }
};

// Name order as the database sorts names; members equal in both names in
// the order they were entered; the running start number counts only the
// members taken.
TEST_F(Mitgliederuebernahmetest, TakesTheMembersInNameOrderAndEqualNamesInTheOrderEntered)
{
    const Uebernahmeergebnis selektierte = lesen(false, false, false);
    EXPECT_EQ(selektierte.zeilen, (QStringList{QStringLiteral("Abel\tJan\t1\t\t\tHerren\t"),
                                               QStringLiteral("Abel\tJan\t2\t\t\tSchüler\t"),
                                               QStringLiteral("Oberle\tEva\t3\t\t\t\t"),
                                               QStringLiteral("Öztürk\tAli\t4\t\t\tSchüler\t"),
                                               QStringLiteral("Zorn\tUdo\t5\t\t\tHerren\t")}));
    EXPECT_EQ(selektierte.klassen, (QStringList{QStringLiteral("Herren"), QStringLiteral("Schüler"), QString()}));

    const Uebernahmeergebnis aktive = lesen(true, true, true);
    EXPECT_EQ(aktive.zeilen, (QStringList{QStringLiteral("Abel\tJan\t1\t\t\t\t\t0,00\t"),
                                          QStringLiteral("Abel\tJan\t2\t\t\t\t\t0,00\t"),
                                          QStringLiteral("Bach\tIda\t345678\t\t\t\t\t0,00\t"),
                                          QStringLiteral("Oberle\tEva\t4\t\t\t\t\t0,00\t"),
                                          QStringLiteral("Zorn\tUdo\t5\t\t\t\t\t0,00\t")}));
    EXPECT_TRUE(aktive.klassen.isEmpty());
}

TEST_F(Mitgliederuebernahmetest, AnUnreadableTableIsReportedNotTakenAsEmpty)
{
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("drop table Mitglieder")));
    Uebernahmeergebnis ergebnis;
    const std::optional<QString> fehler = mitgliederuebernahme::lesen(db, false, false, false, ergebnis);
    ASSERT_TRUE(fehler.has_value());
    EXPECT_FALSE(fehler->isEmpty());
    EXPECT_TRUE(ergebnis.zeilen.isEmpty());
}

} // namespace

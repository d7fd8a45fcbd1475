/*
 * Drives the window for typing in shots one by one and checks what it shows and hands over. Boxes
 * 0 to 59 of t hold the shots, 60 and 61 the range for the Ausschuss; esumme holds six row sums,
 * then the total and the Ausschuss. The window is one shared instance that keeps its choices while
 * loaded, so each test unloads it at the end. Ok and cancel pass their outcome on through
 * uebergabetext, schussringe and the range texts.
 */
#include "shotcapture/scheibe/P_ESchusseingabe.h"

#include "core/Fensteruebergabe.h"
#include "core/Laufzustand.h"
#include "core/Schussuebergabe.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"
#include "support/Testumgebung.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The key goes to the inner line edit, so it passes through the key handling that setText() would
// bypass.
void taste(sevText* feld, char zeichen)
{
    QTest::keyClick(feld->eingabefeld(), zeichen);
}

} // namespace

class Einzelschusstest : public Testumgebung
{
protected:
    void TearDown() override
    {
        // Unloads the shared window before the base class cleans up; otherwise the next test would
        // find the choice made here, since it lasts as long as the window is loaded.
        P_ESchusseingabe::entladen();
        Testumgebung::TearDown();
    }

    // The window shown as an opener shows it, with `schussringe` cleared.
    P_ESchusseingabe& zeigen()
    {
        schussringe.fill(0);
        P_ESchusseingabe& f = P_ESchusseingabe::geladen();
        f.show();
        QApplication::setActiveWindow(&f);
        // A widget has the focus only in an active window, so fokus() would return an empty text
        // without this wait. EXPECT is used because ASSERT needs a function that returns void.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        return f;
    }

    // Searches the shot boxes and the two range boxes; an empty text means that none of them has
    // the focus.
    static QString fokus(const P_ESchusseingabe& f)
    {
        for (sevText* feld : f.t)
            if (feld->eingabefeld()->hasFocus())
                return feld->objectName();
        return QString();
    }

    // Fills the 60 shot boxes and leaves the two range boxes behind them alone.
    static void alleZehn(P_ESchusseingabe& f)
    {
        for (int i = 0; i < 60; ++i)
            f.t[std::size_t(i)]->setText(QStringLiteral("10"));
    }
};

TEST_F(Einzelschusstest, NeueAnzeigeZeigtNullen)
{
    schussringe.fill(7);
    P_ESchusseingabe& f = zeigen();
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(f.t[std::size_t(i)]->text(), QStringLiteral("0"));
    // The total is padded to four digits and the Ausschuss to three, as in uebergabetext; the row
    // sums are not padded.
    EXPECT_EQ(f.esumme[6]->text(), QStringLiteral("0000"));
    EXPECT_EQ(f.esumme[7]->text(), QStringLiteral("000"));
    for (int reihe = 0; reihe < 6; ++reihe)
        EXPECT_EQ(f.esumme[std::size_t(reihe)]->text(), QStringLiteral("0"));
    EXPECT_EQ(f.t[60]->text(), QStringLiteral("31"));
    EXPECT_EQ(f.t[61]->text(), QStringLiteral("40"));
    EXPECT_TRUE(f.opti[0]->isChecked());
    EXPECT_EQ(fokus(f), QStringLiteral("t_0"));
}

TEST_F(Einzelschusstest, JederTastendruckIstEinSchuss)
{
    P_ESchusseingabe& f = zeigen();
    // A shot takes one key, so "+" stands for 10. The row sum becomes 9 + 10 + 8 = 27, and the
    // focus moves on after each key.
    taste(f.t[0], '9');
    taste(f.t[1], '+');
    taste(f.t[2], '8');
    EXPECT_EQ(f.t[0]->text(), QStringLiteral("9"));
    EXPECT_EQ(f.t[1]->text(), QStringLiteral("10"));
    EXPECT_EQ(f.t[2]->text(), QStringLiteral("8"));
    EXPECT_EQ(fokus(f), QStringLiteral("t_3"));
    EXPECT_EQ(f.esumme[0]->text(), QStringLiteral("27"));
    EXPECT_EQ(f.esumme[6]->text(), QStringLiteral("0027"));

    // A letter is dropped; backspace empties the box and moves on.
    taste(f.t[3], 'x');
    EXPECT_EQ(f.t[3]->text(), QStringLiteral("0"));
    EXPECT_EQ(fokus(f), QStringLiteral("t_3"));
    QTest::keyClick(f.t[3]->eingabefeld(), Qt::Key_Backspace);
    EXPECT_EQ(f.t[3]->text(), QString());
    EXPECT_EQ(fokus(f), QStringLiteral("t_4"));
    // The last shot box passes the focus on to the first range box.
    taste(f.t[59], '7');
    EXPECT_EQ(fokus(f), QStringLiteral("t_60"));
}

// What arrives other than by a key (pasted) is held to a shot's range: "99"
// or "7,5" is refused, the box emptied and kept in focus; "10" and "*" pass.
TEST_F(Einzelschusstest, EingefuegterWertAusserhalbDerScheibeWirdAbgelehnt)
{
    P_ESchusseingabe& f = zeigen();
    // One pasted text, what the box must hold afterwards, and the total that results from it.
    struct Fall
    {
        const char* text;
        const char* danach;
        const char* summe;
    };
    // "11" is the first whole number above the range. "*" stays in the box but adds nothing to the
    // total.
    const Fall faelle[] = {{"99", "", "0000"}, {"7,5", "", "0000"}, {"-3", "", "0000"}, {"11", "", "0000"},
                           {"10", "10", "0010"}, {"*", "*", "0000"}, {"7", "7", "0007"}};
    for (const Fall& fall : faelle) {
        f.t[0]->setText(QStringLiteral("0"));
        f.t[0]->eingabefeld()->setFocus();
        // The selection makes the pasted text replace the "0"; without it the two would be joined,
        // and a different value would be tested.
        f.t[0]->eingabefeld()->selectAll();
        f.t[0]->eingabefeld()->insert(QString::fromUtf8(fall.text)); // as a paste does
        EXPECT_EQ(f.t[0]->text(), QString::fromUtf8(fall.danach)) << fall.text;
        EXPECT_EQ(f.esumme[6]->text(), QString::fromUtf8(fall.summe)) << fall.text;
    }
}

TEST_F(Einzelschusstest, AusschussNachBereichOderZehnern)
{
    P_ESchusseingabe& f = zeigen();
    // The values run 0 to 10 and start again, so box 30, the 31st shot, holds 30 % 11 = 8. Five
    // full runs give 5 × 55 = 275, and the last five boxes add 10: 285. Each full run holds one
    // ten, hence the Ausschuss 005 when tens are counted.
    for (int i = 0; i < 60; ++i)
        f.t[std::size_t(i)]->setText(QString::number(i % 11));
    f.summenberechnen();
    // Shots 31 to 40 hold 8, 9, 10, 0, 1, … 6.
    EXPECT_EQ(f.esumme[7]->text(), QStringLiteral("%1").arg(8 + 9 + 10 + 0 + 1 + 2 + 3 + 4 + 5 + 6, 3, 10, QLatin1Char('0')));
    f.opti[1]->click();
    EXPECT_EQ(f.esumme[7]->text(), QStringLiteral("005"));
    EXPECT_EQ(f.esumme[6]->text(), QStringLiteral("0%1").arg(5 * 55 + 0 + 1 + 2 + 3 + 4));

    // Typing a range chooses the range again; "+" there is a 10.
    f.t[61]->eingabefeld()->setFocus();
    taste(f.t[61], '+');
    EXPECT_EQ(f.t[61]->text(), QStringLiteral("10"));
    EXPECT_TRUE(f.opti[0]->isChecked());
    EXPECT_EQ(fokus(f), QStringLiteral("t_61"));
    EXPECT_EQ(f.esumme[7]->text(), QStringLiteral("000")) << "range 31 to 10";
    // With the lower bound empty the range becomes 0 to 10. It takes in the first ten boxes, which
    // hold 0 to 9 and add up to 45.
    f.t[60]->setText(QString());
    EXPECT_EQ(f.esumme[7]->text(), QStringLiteral("045")) << "an empty box reads 0: shots 1 to 10";
}

TEST_F(Einzelschusstest, OkGibtErgebnisUndRingeZurueck)
{
    P_ESchusseingabe& f = zeigen();
    alleZehn(f);
    f.opti[1]->click();
    f.ok->click();
    EXPECT_EQ(uebergabetext, QStringLiteral("0600060"));
    EXPECT_EQ(schussringe[59], 10);
    EXPECT_EQ(einzelschussgeladen, 1);
    EXPECT_FALSE(f.isVisible());

    // Shown again without unloading in between, so the choice of tens made above is still there.
    zeigen();
    EXPECT_TRUE(f.opti[1]->isChecked()) << "the choice lasts while the window is loaded";
    alleZehn(f);
    // The fifth shot is blank and counts 0, so the total is 59 × 10 = 590. It lies outside shots
    // 31 to 40, whose Ausschuss stays 100.
    f.t[4]->setText(QString());
    f.opti[0]->click();
    f.ok->click();
    EXPECT_EQ(uebergabetext, QStringLiteral("0590100"));
    EXPECT_EQ(schussringe[4], 0);
}

TEST_F(Einzelschusstest, AbbrechenLaesstDieRingeStehen)
{
    P_ESchusseingabe& f = zeigen();
    alleZehn(f);
    // Set to a value that differs from the box's 10, so that a cancel that wrote the boxes back
    // would show.
    schussringe[0] = 3;
    f.abbv->click();
    EXPECT_EQ(uebergabetext, QStringLiteral("0000000"));
    EXPECT_EQ(schussringe[0], 3);
    EXPECT_EQ(einzelschussgeladen, 1);
    EXPECT_EQ(ausschussbis, QStringLiteral("40"));
}

TEST_F(Einzelschusstest, BereichGiltBisZumEntladen)
{
    P_ESchusseingabe& f = zeigen();
    f.t[60]->setText(QStringLiteral("1"));
    f.t[61]->setText(QStringLiteral("5"));
    f.ok->click();
    EXPECT_EQ(ausschussvon, QStringLiteral("1"));
    // The upper bound comes back padded with a blank, the lower one does not.
    EXPECT_EQ(ausschussbis, QStringLiteral("5 "));
    // The range is kept in ausschussvon and ausschussbis, outside the window, so the newly loaded
    // one shows it again. f must not be used from here on.
    P_ESchusseingabe::entladen();
    P_ESchusseingabe& neu = zeigen();
    EXPECT_EQ(neu.t[60]->text(), QStringLiteral("1"));
    EXPECT_EQ(neu.t[61]->text(), QStringLiteral("5 "));
}

TEST_F(Einzelschusstest, FelderLeeren)
{
    P_ESchusseingabe& f = zeigen();
    alleZehn(f);
    // Makes sure the sums are no longer zero (0600 in total, 100 in a row) before the button has
    // to clear them.
    f.summenberechnen();
    f.leeren->click();
    EXPECT_EQ(f.t[17]->text(), QStringLiteral("0"));
    EXPECT_EQ(f.esumme[6]->text(), QStringLiteral("0000"));
    EXPECT_EQ(f.esumme[1]->text(), QStringLiteral("0"));
    EXPECT_EQ(fokus(f), QStringLiteral("t_0"));
}

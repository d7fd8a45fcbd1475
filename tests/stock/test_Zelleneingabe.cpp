/*
 * Pastes a name containing a tab into two forms, lets them calculate and save, then checks the
 * stored line and what a second instance reads from it. Fields in these files are separated by
 * tabs, so a tab left in the name would push every later value one column along. The first form is
 * closed and destroyed before the file is compared.
 */
#include "stock/Stockumgebung.h"

#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "stock/F_Abschreibungen.h"
#include "stock/S_Vereinsvermoegen.h"
#include "support/Tastatur.h"

namespace {

// Two cells copied from a spreadsheet and pasted as a name stay one value:
// the row keeps its columns in the window and in its file, and reads back
// with every value in its place.
class Zelleneingabe : public Stockumgebung
{
protected:
    const QString zweiZellen = QStringLiteral("Luftgewehr\tFeinwerkbau");
    const QString einWert = QStringLiteral("Luftgewehr Feinwerkbau");
};

TEST_F(Zelleneingabe, VereinsvermoegenBehaeltSeineSpalten)
{
    const QString datei = QStringLiteral("Vereinsvermögen_ZEB7.ZEB");
    {
        S_Vereinsvermoegen f;
        f.aktivieren();
        f.t[0]->setText(QStringLiteral("16.06.2022"));
        einfuegen(*f.t[1], zweiZellen);
        f.t[2]->setText(QStringLiteral("516,10"));
        f.t[3]->setText(QStringLiteral("10"));
        // Nobody types the fifth field: 412,88 comes out of the calculation and equals 516,10 less
        // twice 51,61. The 10 typed above is stored as 10,00.
        f.eingebenKlick(0);
        f.berechnenKlick();
        f.beendenKlick();
    }
    EXPECT_TRUE(meldungen().isEmpty());
    EXPECT_EQ(zeilen(datei), QStringList{QStringLiteral("16.06.2022\tLuftgewehr Feinwerkbau\t516,10\t10,00\t412,88")});

    S_Vereinsvermoegen gelesen;
    gelesen.aktivieren();
    // An assertion, because the cell checks below need the row to exist. Rows and columns count
    // from 1, so the name is in column 2.
    ASSERT_EQ(gelesen.roli->zeilenanzahl(), 1);
    EXPECT_EQ(gelesen.roli->zelltext(1, 2), einWert);
    EXPECT_EQ(gelesen.roli->zelltext(1, 3), QStringLiteral("516,10"));
    EXPECT_EQ(gelesen.roli->zelltext(1, 5), QStringLiteral("412,88"));
}

TEST_F(Zelleneingabe, AbschreibungBehaeltIhreSpalten)
{
    const QString datei = QStringLiteral("Abschreibungen_ZEB7.ZEB");
    {
        F_Abschreibungen f;
        f.aktivieren();
        einfuegen(*f.t, zweiZellen);
        f.tdat->setText(QStringLiteral("15.11.2020"));
        f.tz[0]->setText(QStringLiteral("1238,64"));
        f.tz[2]->setText(QStringLiteral("3"));
        // setText moves no focus, so the test calls the leave handler itself. The stored row also
        // holds 33,33, which is 100 / 3 and is never typed here.
        f.tzVerlassen(2);
        f.lineuKlick(0);
        f.abbvKlick();
    }
    EXPECT_TRUE(meldungen().isEmpty());
    EXPECT_EQ(zeilen(datei), QStringList{QStringLiteral("Luftgewehr Feinwerkbau\t15.11.2020\t1238,64\t33,33\t3\t412,88\t2022")});

    F_Abschreibungen gelesen;
    gelesen.aktivieren();
    ASSERT_EQ(gelesen.li->zeilenanzahl(), 1);
    EXPECT_EQ(gelesen.li->zelltext(1, 1), einWert);
    EXPECT_EQ(gelesen.li->zelltext(1, 6), QStringLiteral("412,88"));
    EXPECT_EQ(gelesen.li->zelltext(1, 7), QStringLiteral("2022"));
}

} // namespace

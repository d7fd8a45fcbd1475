/*
 * Checks how label-sheet values are corrected, stored and stepped through. The first tests drive
 * an Etikettenwerte object alone: text goes in with setText, a rule runs on leaving a field or on
 * closing, and text reads back the result. The later ones add a real file in the test's home
 * folder, first read directly and then through the dialog, whose text boxes use the same field
 * numbers. Values may stand out of range after loading or typing until one of the two rules runs.
 */
#include "core/Datenordner.h"
#include "core/Textdatei.h"
#include "office/serienbrief/Etikettenwerte.h"
#include "office/serienbrief/S_Etikettengroesse.h"
#include "platform/controls/sevText.h"
#include "support/Testumgebung.h"

#include <QDir>

namespace {

using E = Etikettenwerte;

// One case: the text typed into a field and what must stand there once the field is left. Both
// texts are read as Latin-1, which the digits and blanks used here fit.
struct Verlassen
{
    int feld;
    const char* eingabe;
    const char* ergebnis;
};

// The rule of each field when it is left, on default values otherwise.
class Feldregeln : public ::testing::TestWithParam<Verlassen>
{
};

TEST_P(Feldregeln, FeldVerlassenKorrigiertDenWert)
{
    const Verlassen fall = GetParam();
    E werte;
    werte.setText(fall.feld, QString::fromLatin1(fall.eingabe));
    werte.feldVerlassen(fall.feld);
    EXPECT_EQ(werte.text(fall.feld), QString::fromLatin1(fall.ergebnis));
}

// An empty or blank field becomes 1 while a typed 0 stays in the left margin, so blank is not the
// same as zero. The start position is limited by the grid, not by a fixed number: the defaults are
// 2 columns and 5 rows, so column 3 becomes 2 and row 6 becomes 5.
INSTANTIATE_TEST_SUITE_P(
    Etikettenwerte, Feldregeln,
    ::testing::Values(Verlassen{E::randlinks, "", "1"}, Verlassen{E::randlinks, "0", "0"},
                      Verlassen{E::randoben, " ", "1"}, Verlassen{E::etikettbreite, "15", "20"},
                      Verlassen{E::etikettbreite, "250", "200"}, Verlassen{E::etikettbreite, "", "20"},
                      Verlassen{E::etiketthoehe, "120", "120"}, Verlassen{E::zeilenabstand, "201", "200"},
                      Verlassen{E::spaltenzahl, "0", "1"}, Verlassen{E::spaltenzahl, "31", "30"},
                      Verlassen{E::zeilenzahl, "", "1"}, Verlassen{E::startspalte, "3", "2"},
                      Verlassen{E::startspalte, "0", "1"}, Verlassen{E::startzeile, "6", "5"},
                      Verlassen{E::verschiebunglinks, "", "1"}, Verlassen{E::verschiebunglinks, "45", "30"},
                      Verlassen{E::verschiebungoben, "-3", "0"}, Verlassen{E::verschiebungoben, "12", "12"}));

// Leaving a field corrects that field alone. The start column therefore stays at 2 although only
// one column is left.
TEST(Etikettenwerte, StartspalteBleibtWennDieSpaltenzahlSpaeterSinkt)
{
    E werte;
    werte.setText(E::startspalte, QStringLiteral("3"));
    werte.feldVerlassen(E::startspalte);
    EXPECT_EQ(werte.text(E::startspalte), QStringLiteral("2"));
    werte.setText(E::spaltenzahl, QStringLiteral("1"));
    werte.feldVerlassen(E::spaltenzahl);
    EXPECT_EQ(werte.text(E::startspalte), QStringLiteral("2"));
}

TEST(Etikettenwerte, SchliessenKuerztNurHoeheUndSpaltenabstand)
{
    E werte;
    werte.setText(E::etikettbreite, QStringLiteral("300"));
    werte.setText(E::zeilenabstand, QStringLiteral("300"));
    // False means nothing was shortened: width and row spacing of 300 do not count on closing.
    EXPECT_FALSE(werte.schliessenPruefen());
    werte.setText(E::etiketthoehe, QStringLiteral("201"));
    werte.setText(E::spaltenabstand, QStringLiteral("250"));
    EXPECT_TRUE(werte.schliessenPruefen());
    EXPECT_EQ(werte.text(E::etiketthoehe), QStringLiteral("200"));
    EXPECT_EQ(werte.text(E::spaltenabstand), QStringLiteral("200"));
    EXPECT_EQ(werte.text(E::etikettbreite), QStringLiteral("300"));
    EXPECT_EQ(werte.text(E::zeilenabstand), QStringLiteral("300"));
}

// A sheet of 2 x 5 labels begun at column 2, row 5: the first label is the
// sheet's last, the second starts a new page at column 1, row 1.
TEST(Etikettenwerte, WeiterschaltenUeberDenBogenHinaus)
{
    E werte;
    werte.setText(E::startspalte, QStringLiteral("2"));
    werte.setText(E::startzeile, QStringLiteral("5"));
    werte.setText(E::verschiebunglinks, QStringLiteral("3"));
    werte.setText(E::verschiebungoben, QStringLiteral("2"));
    // Column 2 lies one column spacing (70) to the right; the margin 1 is added and the shift 3
    // taken off, giving 68 before scaling.
    EXPECT_DOUBLE_EQ(werte.etikettlinks(), (70 + 1 - 3) * 56.7);
    // Row 5 lies four row spacings down: 200 + 1 - 2 = 199 before scaling.
    EXPECT_DOUBLE_EQ(werte.etikettoben(), (4 * 50 + 1 - 2) * 56.7);
    // True reports that a new sheet begins. The column advances first, and the row only when the
    // columns are used up.
    EXPECT_TRUE(werte.etikettweiterschalten());
    EXPECT_EQ(werte.text(E::startspalte), QStringLiteral("1"));
    EXPECT_EQ(werte.text(E::startzeile), QStringLiteral("1"));
    EXPECT_FALSE(werte.etikettweiterschalten());
    EXPECT_EQ(werte.text(E::startspalte), QStringLiteral("2"));
    EXPECT_EQ(werte.text(E::startzeile), QStringLiteral("1"));
    EXPECT_FALSE(werte.etikettweiterschalten());
    EXPECT_EQ(werte.text(E::startspalte), QStringLiteral("1"));
    EXPECT_EQ(werte.text(E::startzeile), QStringLiteral("2"));
}

class Etikettendatei : public Testumgebung
{
protected:
    void SetUp() override
    {
        // The base class has to run first, because the folder paths are built on its home folder.
        Testumgebung::SetUp();
        datenordner = heimordner() + QStringLiteral("/");
        pfad = datenordner + E::dateiname();
    }
    QString pfad;
};

// Files of every length: what is missing or blank takes its default; an
// eleventh line alone is no pair of shifts.
TEST_F(Etikettendatei, KurzeUndLueckenhafteDateienGebenVorgaben)
{
    struct Dateifall
    {
        QStringList zeilen;
        QStringList erwartet;
    };
    // Listed in field order, which is also the line order of the file.
    const QStringList vorgaben{"1", "1", "60", "40", "70", "50", "2", "5", "1", "1", "0", "0"};
    const QStringList zehn{"5", "6", "70", "35", "75", "40", "3", "7", "2", "4"};
    const std::vector<Dateifall> faelle{
        {{}, vorgaben},
        {zehn, zehn + QStringList{"0", "0"}},
        {zehn + QStringList{"9"}, zehn + QStringList{"0", "0"}},
        {zehn + QStringList{"9", "8"}, zehn + QStringList{"9", "8"}},
        {{"5", "", "300"}, QStringList{"5", "1", "300"} + vorgaben.mid(3)},
    };
    for (const Dateifall& fall : faelle) {
        // Removes the previous case's file, so that the empty case really meets a missing file:
        // reading then returns false and the defaults remain.
        QFile::remove(pfad);
        if (!fall.zeilen.isEmpty()) {
            ASSERT_TRUE(Textdatei::schreiben(pfad, fall.zeilen));
        }
        E werte;
        EXPECT_EQ(werte.dateiLesen(pfad), !fall.zeilen.isEmpty());
        EXPECT_EQ(werte.zeilen(), fall.erwartet) << fall.zeilen.join(QLatin1Char(',')).toStdString();
    }
}

TEST_F(Etikettendatei, DialogLaedtDieDateiKorrigiertBeimVerlassenUndKuerztBeimSchliessen)
{
    ASSERT_TRUE(Textdatei::schreiben(pfad, {"5", "6", "250", "300", "220", "40", "3", "7", "2", "4"}));
    S_Etikettengroesse dialog;
    EXPECT_EQ(dialog.t[2]->text(), QStringLiteral("250"));
    EXPECT_EQ(dialog.t[10]->text(), QStringLiteral("0"));
    // The file sets three columns, so 9 becomes 3 here and not the default 2.
    dialog.t[8]->setText(QStringLiteral("9"));
    dialog.feldVerlassen(8);
    EXPECT_EQ(dialog.t[8]->text(), QStringLiteral("3"));
    EXPECT_EQ(dialog.werte().text(E::startspalte), QStringLiteral("3"));
    dialog.show();
    dialog.schliessenKlick();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{QStringLiteral("Sie haben die maximal möglichen Größen überschritten. Die "
                                         "Ettikettengrößen wurden entsprechend verkleinert.")});
    EXPECT_EQ(dialog.t[3]->text(), QStringLiteral("200"));
    EXPECT_EQ(dialog.t[4]->text(), QStringLiteral("200"));
    EXPECT_EQ(dialog.t[2]->text(), QStringLiteral("250")); // stays until the field is left
    // Height and column spacing are already 200, so a second close shortens nothing and adds no
    // message.
    dialog.schliessenKlick();
    EXPECT_EQ(dialoge.meldungstexte().size(), 1);
    QStringList zeilen;
    ASSERT_TRUE(Textdatei::lesen(pfad, zeilen));
    // The fourth line is the height; the shortened 200 has not reached the file.
    EXPECT_EQ(zeilen.value(3), QStringLiteral("300"));
}

} // namespace

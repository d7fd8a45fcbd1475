/*
 * Runs short report texts through Listenlayout::auslegen and compares the lines it returns with
 * the expected ones. Between "#t#" and "#e#" the first line is the header, whose leading "<" or
 * ">" sets the alignment of a column; cells are cut at "|", padded to the width of their column
 * and followed by the separator passed in. Lines outside such a block stay as they are. One
 * parameterised test takes the table of cases, and separate tests cover the limits, another
 * separator and the cutting of a row.
 */
#include "output/textausgabe/Listenlayout.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct Layoutfall
{
    const char* name;
    QStringList bericht;
    QStringList erwartet;
};

// Google Test finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Layoutfall. A failing case is then shown by its name instead of a dump of its members.
void PrintTo(const Layoutfall& fall, std::ostream* os)
{
    *os << fall.name;
}

class Listenlayouttabelle : public ::testing::TestWithParam<Layoutfall>
{
};

TEST_P(Listenlayouttabelle, LegtDenBerichtAus)
{
    const QStringList ausgelegt = Listenlayout::auslegen(GetParam().bericht, QStringLiteral(" | "));
    EXPECT_EQ(ausgelegt, GetParam().erwartet) << ausgelegt.join(QLatin1Char('\n')).toStdString();
}

// One raw row of `anzahl` cells, each a single digit so that its column stays one character wide:
// i % 10 turns 10 into "0". For a header, `vorne` puts the alignment mark before each cell.
QString zellen(int anzahl, const QString& vorne = QString())
{
    QString zeile;
    for (int i = 1; i <= anzahl; ++i)
        zeile += vorne + QString::number(i % 10) + QLatin1Char('|');
    return zeile;
}

QString spalten(int anzahl)
{
    QString zeile;
    for (int i = 1; i <= anzahl; ++i)
        zeile += QString::number(i % 10) + QStringLiteral(" | ");
    return zeile;
}

// A separator line is as long as the columns and their separators together: widths 5 and 1 with "
// | " give 5 + 3 + 1 + 3 = 12 hyphens. A row that turns into hyphens still widens its columns:
// "nicht gezeigt" has 13 characters, hence 1 + 3 + 13 + 3 = 20. The case names become part of the
// test names, so they must be unique and without blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Listenlayouttabelle,
    ::testing::Values(
        Layoutfall{"RechtsbuendigerBetragMitEinemBlankDavor",
                   {"#t#", "<Name|>Betrag|", "Kurz|12,50|", "#e#"},
                   {"Name | Betrag | ", "Kurz |  12,50 | "}},
        Layoutfall{"KopfOhneMarkeVerliertSeinErstesZeichenUndIstLinksbuendig",
                   {"#t#", "Xabc|", "1|", "#e#"},
                   {"abc | ", "1   | "}},
        Layoutfall{"SpalteSoBreitWieDerKopftextOhneMarke",
                   {"#t#", "<Langer Kopf|", "a|", "bb|", "#e#"},
                   {"Langer Kopf | ", "a           | ", "bb          | "}},
        Layoutfall{"TrennzeileSoLangWieDieZeilenIhrerTabelle",
                   {"#t#", "<A|>B|", "#s#", "xxxxx|1|", "#e#"},
                   {"A     | B | ", QString(12, u'-'), "xxxxx | 1 | "}},
        Layoutfall{"DatenzelleMitNurEinemStrichWirdTrennzeile",
                   {"#t#", "<A|<B|", "-|nicht gezeigt|", "#e#"},
                   {"A | B             | ", QString(20, u'-')}},
        Layoutfall{"TextNachDemLetztenStrichEntfaellt",
                   {"#t#", "<A|", "x|Rest", "ohne Zelle", "#e#"},
                   {"A | ", "x | "}},
        Layoutfall{"HoechstensDreissigSpalten",
                   {"#t#", zellen(31, QStringLiteral("<")), zellen(32) + QStringLiteral("weg"), "#e#"},
                   {spalten(30), spalten(30)}},
        Layoutfall{"LeererBlockGibtKeineZeile", {"vor", "#t#", "#e#", "nach"}, {"vor", "nach"}},
        Layoutfall{"BlockNurMitTrennzeilenGibtLeereZeilen", {"#t#", "#s#", "#s#", "#e#"}, {"", ""}},
        Layoutfall{"TrennzeileAlsErsteZeileWirdLeererKopf",
                   {"#t#", "#s#", "ab|c|", "#e#"},
                   {"   |   | ", "ab | c | "}},
        Layoutfall{"ZeilenAusserhalbVonTabellenBleibenWieSieSind",
                   {"#s#", "a|b|", "#e#", " # ", "", "=====", " #t#"},
                   {"#s#", "a|b|", "#e#", " # ", "", "=====", " #t#"}},
        Layoutfall{"TabelleInDerTabelleZaehltAlsZeileOhneZellen",
                   {"#t#", "<A|", "#t#", "1|", "#e#", "danach"},
                   {"A | ", "1 | ", "danach"}},
        Layoutfall{"KurzeZeileWirdAufgefuelltStattZellenZuVerschieben",
                   {"#t#", "<A|<B|>C|", "nur a|", "#s#", "x|y|3|", "#e#"},
                   {"A     | B | C | ", "nur a |   |   | ", QString(16, u'-'), "x     | y | 3 | "}},
        Layoutfall{"OffenerBlockEndetAmDateiende",
                   {"Kopf", "#t#", "<A|>B|", "eins|2|"},
                   {"Kopf", "A    | B | ", "eins | 2 | "}},
        Layoutfall{"SeitenumbruchInDerTabelleHatKeineZelle",
                   {"#t#", "<A|", "#", "1|", "#e#", "#"},
                   {"A | ", "1 | ", "#"}},
        Layoutfall{"BlanksInZellenBleibenErhalten",
                   {"#t#", "< A |", " b|", "#e#"},
                   {" A  | ", " b  | "}}),
    [](const ::testing::TestParamInfo<Layoutfall>& fall) { return std::string(fall.param.name); });

TEST(Listenlayout, KopftextHoechstensNeunundneunzigZeichen)
{
    // The "<" in front does not count towards the limit: 99 of the 120 characters behind it are
    // left.
    const QString lang(120, u'k');
    const QStringList ausgelegt =
        Listenlayout::auslegen({"#t#", QStringLiteral("<") + lang + QStringLiteral("|"), "#e#"}, QStringLiteral("|"));
    EXPECT_EQ(ausgelegt, QStringList{QString(99, u'k') + QStringLiteral("|")});
}

// A huge cell is written whole on its own line and pads no other line
// beyond the widest column allowed; a cell at that width still sets it.
TEST(Listenlayout, RiesigeZelleVerbreitertNichtJedeZeile)
{
    const QString riesig(20000, u'r');
    const QString grenze(listenmarken::hoechstbreite, u'g');
    QStringList zeilen{"#t#", "<N|>B|"};
    for (int i = 0; i < 2000; ++i)
        zeilen << QStringLiteral("n|1|");
    zeilen << riesig + QStringLiteral("|2|") << grenze + QStringLiteral("|3|") << "#s#" << "#e#";
    const QStringList ausgelegt = Listenlayout::auslegen(zeilen, QStringLiteral("|"));
    // Header, 2000 short rows, the huge row, the row at the limit and the "#s#" line, in this
    // order; the indices below rely on it.
    ASSERT_EQ(ausgelegt.size(), 2004);
    const qsizetype breite = listenmarken::hoechstbreite + 3; // two columns of width 255 and 1, two separators
    EXPECT_EQ(ausgelegt[0], QStringLiteral("N") + QString(listenmarken::hoechstbreite - 1, u' ') + QStringLiteral("|B|"));
    EXPECT_EQ(ausgelegt[1].size(), breite);
    EXPECT_EQ(ausgelegt[2001], riesig + QStringLiteral("|2|"));
    EXPECT_EQ(ausgelegt[2002], grenze + QStringLiteral("|3|"));
    EXPECT_EQ(ausgelegt[2003], QString(breite, u'-'));
}

TEST(Listenlayout, AndererTabellentrennerBestimmtEndeUndTrennzeile)
{
    // "yy" makes the second column 2 wide, so its right-aligned header gets one blank in front,
    // and the hyphens number 1 + 1 + 2 + 1 = 5.
    const QStringList ausgelegt =
        Listenlayout::auslegen({"#t#", "<A|>B|", "#s#", "x|yy|", "#e#"}, QStringLiteral(";"));
    EXPECT_EQ(ausgelegt, (QStringList{"A; B;", "-----", "x;yy;"}));
}

TEST(Listenlayout, ZellenteilenZaehltNurBisZumLetztenStrich)
{
    // The empty cell between two bars is kept, since dropping it would move the later cells one
    // column to the left. "c" has no bar behind it and is no cell.
    EXPECT_EQ(Listentabelle::zellenteilen(QStringLiteral("a||b|c")), (QStringList{"a", "", "b"}));
    EXPECT_TRUE(Listentabelle::zellenteilen(QStringLiteral("kein Strich")).isEmpty());
}

} // namespace

/*
 * Checks the statement of entry fees for shooters and teams, built from the rows of a competition.
 * `auswahlBilden` derives the shooters and teams to pick from, `auswahlfehler` refuses a statement
 * without the pick it needs, and `abrechnen` returns the report lines. The table of cases covers
 * the five values of `art`, nearly all with and without the single positions; the tests after it
 * cover the picks, exact sums and separators in typed text.
 */
#include "competitions/Startgeldabrechnung.h"

#include "support/Testumgebung.h"
#include "support/Utf8text.h"

#include <gtest/gtest.h>

namespace {

// Nachname, Vorname, Verein/Ort, discipline, fee.
QStringList posten(const char* nachname, const char* vorname, const char* verein, const char* disziplin, const char* geld)
{
    // Cells 2 to 4 are left empty because the statement needs none of them; club, discipline and
    // fee sit at 5, 6 and 7.
    return {QString::fromUtf8(nachname), QString::fromUtf8(vorname), QString(), QString(), QString(),
            QString::fromUtf8(verein), QString::fromUtf8(disziplin), QString::fromUtf8(geld)};
}

// Müller from two clubs (5 and 7), Abel without fees, Zorn with a fee
// typed with a point and one with a comma.
const QVector<QStringList> zeilen{posten("Müller", "Hans", "A", "LG", "5,00"), posten("Abel", "Eva", "", "LG", "0,00"),
                                  posten("Zorn", "Udo", "B", "LP", "2.50"), posten("Müller", "Hans", "B", "LP", "7,00"),
                                  posten("Zorn", "Udo", "B", "LG", "0,10")};

const QString kopf4 = QStringLiteral("<Verein/Ort|<Nachname|<Vorname|>GesamtKosten|");
// Position lines fill the last two columns and leave the total empty; total lines do the reverse.
const QString kopf6 = kopf4 + QStringLiteral("<Disziplin|>Einzelkosten|");

struct Abrechnungsfall
{
    const char* name;
    // 0 gives a page for each shooter, 1 one list of shooters, 2 a single shooter, 3 a page for
    // each team, 4 a single team.
    int art;
    bool positionen;
    const char* wahl; // kom(2) or kom(3)
    QStringList erwartet;
};

void PrintTo(const Abrechnungsfall& fall, std::ostream* os)
{
    *os << fall.name;
}

// Positions repeat the fee as typed, "2.50", while sums use a comma: Zorn's 2.50 and 0,10 make
// "2,60". Müller's total of 12,00 covers both clubs and shows B, the club of the last of these
// rows. In kinds 0 and 1 Abel, who owes nothing, is left out and Zorn stands before Müller,
// although Müller is entered first. Picked alone in kind 2, Abel does get a line with "0,00".
std::vector<Abrechnungsfall> startgeldfaelle()
{
    // Teams follow the order of first use: A with 5,00, the team without a name with 0,00, and B
    // with 2.50 + 7,00 + 0,10 = 9,60. A fee of 0,00 gives no position line, so the nameless team
    // shows two "#s#" in a row. In kind 0 a "#" and an empty line follow each page, and a table
    // without rows closes the report. The "#s#" beside a shooter's total comes after it in kinds 0
    // and 1, but before it in kind 2.
    return {
        {"EveryShooterOnePageEach", 0, false, "",
         {q("#t#"), kopf4, q("#s#"), q("B|Zorn|Udo|2,60|"), q("#e#"), q("#"), QString(), q("#t#"), kopf4, q("#s#"),
          q("B|Müller|Hans|12,00|"), q("#e#"), q("#"), QString(), q("#t#"), kopf4, q("#s#"), q("#e#")}},
        {"EveryShooterOnePageEachWithPositions", 0, true, "",
         {q("#t#"), kopf6, q("#s#"), q("B|Zorn|Udo||LP|2.50|"), q("B|Zorn|Udo||LG|0,10|"), q("B|Zorn|Udo|2,60|||"),
          q("#s#"), q("#e#"), q("#"), QString(), q("#t#"), kopf6, q("#s#"), q("A|Müller|Hans||LG|5,00|"),
          q("B|Müller|Hans||LP|7,00|"), q("B|Müller|Hans|12,00|||"), q("#s#"), q("#e#"), q("#"), QString(), q("#t#"),
          kopf6, q("#s#"), q("#e#")}},
        {"EveryShooterOneListWithPositions", 1, true, "",
         {q("#t#"), kopf6, q("#s#"), q("B|Zorn|Udo||LP|2.50|"), q("B|Zorn|Udo||LG|0,10|"), q("B|Zorn|Udo|2,60|||"),
          q("#s#"), q("A|Müller|Hans||LG|5,00|"), q("B|Müller|Hans||LP|7,00|"), q("B|Müller|Hans|12,00|||"), q("#s#"),
          q("#e#")}},
        {"EveryShooterOneList", 1, false, "",
         {q("#t#"), kopf4, q("#s#"), q("B|Zorn|Udo|2,60|"), q("B|Müller|Hans|12,00|"), q("#e#")}},
        {"OneShooterWithoutFees", 2, false, "Abel Eva", {q("#t#"), kopf4, q("#s#"), q("|Abel|Eva|0,00|"), q("#e#")}},
        {"OneShooterWithPositions", 2, true, "Müller Hans",
         {q("#t#"), kopf6, q("#s#"), q("A|Müller|Hans||LG|5,00|"), q("B|Müller|Hans||LP|7,00|"), q("#s#"),
          q("B|Müller|Hans|12,00|||"), q("#e#")}},
        {"EveryTeamOnePageEach", 3, false, "",
         {q("Startgeldberechung für die Mannschaft: A"), QString(), q("#t#"), kopf4, q("#s#"), q("Gesamt|||5,00|"),
          q("#e#"), QString(), QString(), q("#"), q("Startgeldberechung für die Mannschaft: "), QString(), q("#t#"),
          kopf4, q("#s#"), q("Gesamt|||0,00|"), q("#e#"), QString(), QString(), q("#"),
          q("Startgeldberechung für die Mannschaft: B"), QString(), q("#t#"), kopf4, q("#s#"), q("Gesamt|||9,60|"),
          q("#e#"), QString(), QString(), q("#")}},
        {"EveryTeamOnePageEachWithPositions", 3, true, "",
         {q("Startgeldberechung für die Mannschaft: A"), QString(), q("#t#"), kopf6, q("#s#"),
          q("A|Müller|Hans||LG|5,00|"), q("#s#"), q("Gesamt|||5,00|||"), q("#e#"), QString(), QString(), q("#"),
          q("Startgeldberechung für die Mannschaft: "), QString(), q("#t#"), kopf6, q("#s#"), q("#s#"),
          q("Gesamt|||0,00|||"), q("#e#"), QString(), QString(), q("#"), q("Startgeldberechung für die Mannschaft: B"),
          QString(), q("#t#"), kopf6, q("#s#"), q("B|Zorn|Udo||LP|2.50|"), q("B|Müller|Hans||LP|7,00|"),
          q("B|Zorn|Udo||LG|0,10|"), q("#s#"), q("Gesamt|||9,60|||"), q("#e#"), QString(), QString(), q("#")}},
        {"OneTeamWithoutNameOrFees", 4, false, "",
         {q("Startgeldberechung für die Mannschaft: "), QString(), q("#t#"), kopf4, q("#s#"), q("Gesamt|||0,00|"),
          q("#e#"), QString(), QString()}},
        {"OneTeamWithPositions", 4, true, "B",
         {q("Startgeldberechung für die Mannschaft: B"), QString(), q("#t#"), kopf6, q("#s#"), q("B|Zorn|Udo||LP|2.50|"),
          q("B|Müller|Hans||LP|7,00|"), q("B|Zorn|Udo||LG|0,10|"), q("#s#"), q("Gesamt|||9,60|||"), q("#e#"), QString(),
          QString()}},
    };
}

class Startgeldfall : public ::testing::TestWithParam<Abrechnungsfall>
{
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Arten, Startgeldfall, ::testing::ValuesIn(startgeldfaelle()),
                         [](const auto& fall) { return std::string(fall.param.name); });

TEST_P(Startgeldfall, StatementLineByLine)
{
    const Abrechnungsfall& fall = GetParam();
    Startgeldoptionen o;
    o.art = fall.art;
    o.positionen = fall.positionen;
    QStringList schuetzen;
    // Fills `o.mannschaften` as well, the list of teams that kind 3 works through.
    startgeldabrechnung::auswahlBilden(zeilen, schuetzen, o.mannschaften);
    // Both picks get the same text; `art` decides which one is used, the shooter for 2 and the
    // team for 4.
    o.schuetze = o.mannschaft = QString::fromUtf8(fall.wahl);
    // Set separately from the texts, because an empty team name is a valid pick and cannot mean
    // "nothing chosen".
    o.schuetzeGewaehlt = o.mannschaftGewaehlt = true;
    EXPECT_EQ(startgeldabrechnung::abrechnen(zeilen, o), fall.erwartet);
}

TEST(Startgeldabrechnung, PicksInOrderOfFirstUseAndRefusalsWithoutAChoice)
{
    QStringList schuetzen, mannschaften;
    startgeldabrechnung::auswahlBilden(zeilen, schuetzen, mannschaften);
    // A shooter is identified by surname and first name, so Müller appears once despite two clubs.
    EXPECT_EQ(schuetzen, (QStringList{q("Müller Hans"), q("Abel Eva"), q("Zorn Udo")}));
    EXPECT_EQ(mannschaften, (QStringList{q("A"), QString(), q("B")}));
    Startgeldoptionen o;
    o.art = 2;
    EXPECT_EQ(startgeldabrechnung::auswahlfehler(o),
              q("Bitte wählen Sie den Schützen aus, von dem die Startgelder berechnet werden sollen!"));
    o.art = 4;
    EXPECT_EQ(startgeldabrechnung::auswahlfehler(o),
              q("Bitte wählen Sie die Mannschaft aus, von der die Startgelder berechnet werden sollen!"));
    o.mannschaftGewaehlt = true; // the empty team is a choice
    EXPECT_TRUE(startgeldabrechnung::auswahlfehler(o).isEmpty());
}

// A tenth has no exact binary form, so adding it a thousand times as floating point would drift;
// the expected sum is exactly 100,00.
TEST(Startgeldabrechnung, ManySmallFeesAddUpExactly)
{
    QVector<QStringList> viele;
    for (int i = 0; i < 1000; ++i)
        viele << posten("Abel", "Eva", "A", "LG", "0,10");
    Startgeldoptionen o;
    o.art = 1;
    // Index 3 is the first row, after "#t#", the column header and "#s#".
    EXPECT_EQ(startgeldabrechnung::abrechnen(viele, o).value(3), q("A|Abel|Eva|100,00|"));
}

// What a user typed stays in its cell: a "|" or a line break in a name or
// a club shifts no column and starts no line.
TEST(Startgeldabrechnung, TypedSeparatorsStayInTheirCell)
{
    // In the output "|" turns into "¦", and carriage return and line feed each become a blank,
    // hence the two blanks in "Hans  Peter".
    const QVector<QStringList> eingaben{posten("Mei|er", "Hans\r\nPeter", "SV|1", "LG|x", "5,00")};
    Startgeldoptionen o;
    o.art = 1;
    o.positionen = true;
    const QStringList zeilen = startgeldabrechnung::abrechnen(eingaben, o);
    EXPECT_EQ(zeilen.value(3), q("SV¦1|Mei¦er|Hans  Peter||LG¦x|5,00|"));
    // The total line needs the same replacement as the position line, since it repeats the club
    // and both names.
    EXPECT_EQ(zeilen.value(4), q("SV¦1|Mei¦er|Hans  Peter|5,00|||"));
}

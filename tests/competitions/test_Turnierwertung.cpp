/*
 * Feeds participant rows and options straight into turnierwertung::werten, without a window, and
 * compares the report lines and certificate rows it yields with literal text. turnierfaelle holds
 * the cases; turnierzeile builds their input, modus and mit their options, and abschnitt the frame
 * around the expected report lines. One parameterised test runs the whole table, and a second test
 * covers anzahlfehler, the check on the count fields. The expected text includes padding and
 * decimal signs, so a change of format breaks cases that are not about format.
 */
#include "competitions/Turnierwertung.h"

#include "core/Berichtsdatei.h"

#include "support/Testumgebung.h"
#include "support/Utf8text.h"

#include <gtest/gtest.h>

namespace {

// A participant row: Nachname, Vorname, Startnr, Ringe, Teiler, Verein/Ort,
// discipline (the fee plays no part here).
QStringList turnierzeile(const char* nachname, const char* vorname, const char* startnr, const char* ringe, const char* teiler,
              const char* verein, const char* disziplin = "LG")
{
    return {QString::fromUtf8(nachname), QString::fromUtf8(vorname), QString::fromUtf8(startnr), QString::fromUtf8(ringe),
            QString::fromUtf8(teiler), QString::fromUtf8(verein), QString::fromUtf8(disziplin), QStringLiteral("0,00")};
}

struct Turnierfall
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    Turnieroptionen optionen;
    QVector<QStringList> zeilen;
    // A shared rank is printed once and then left blank, and the ranks it used up are skipped: 2,
    // blank, 4. Berg stands before Abel at 185,0 although Abel's rows come first, so the order of
    // equals is part of the expectation.
    QStringList bericht;
    // Shared ranks are repeated here, 2 and 2. When the Teiler breaks ties, the result cell also
    // holds 100000 minus the Teiler, so higher is better: 12,3 gives 99987,7 and 10,0 gives
    // 99990,0. A missing Teiler gives 0,0 and ranks last among equal rings.
    QStringList urkunde;
};

// Found by googletest through the namespace of Turnierfall, so it must stay beside the struct;
// without it a failure would dump the object's bytes.
void PrintTo(const Turnierfall& fall, std::ostream* os)
{
    *os << fall.name;
}

// Fills the count fields, but te[4] stays at 0, so a case in mode 10 has to raise it.
// LowestNTeilerPerPerson does so with 2: A's 5,0 and 10,0 make 15,0 and the 20,0 is left out.
Turnieroptionen modus(int m, bool startnr = false)
{
    Turnieroptionen o;
    o.modus = m;
    // With a count of 3, mode 1 adds A's 94, 93 and 92 to 279,0; B has only two results and both
    // count, 200,0.
    o.te[0] = QStringLiteral("3");
    o.te[1] = QStringLiteral("2");
    // Groups of 3 in mode 4 follow the ranking within a club: 100, 99 and 98 make V (1) with
    // 297,0, the next three V (2) with 288,0, and the single shooter left over still forms V (3).
    // An empty club is grouped as well.
    o.te[2] = QStringLiteral("3");
    // The maximum in mode 6: 100 - 98 + 10 gives 12,0, which beats 100 - 95 + 20 with 25,0.
    o.te[3] = QStringLiteral("100");
    o.te[4] = QStringLiteral("0");
    o.startnrListen = startnr;
    return o;
}

template <typename F>
Turnieroptionen mit(Turnieroptionen o, F aendern)
{
    aendern(o);
    return o;
}

// The blank lines after #e# belong to the section: a report of two disciplines has them between
// the sections too.
const QStringList turnierende{QStringLiteral("#e#"), QString(), QString()};

QStringList abschnitt(const QString& titel, const QString& kopf, const QStringList& abschnittszeilen)
{
    return QStringList{titel, QStringLiteral("#t#"), kopf, QStringLiteral("#s#")} + abschnittszeilen + turnierende;
}

// Ranking must go by number, not by text: in mode 9 5000,0 and 5000,5 add up to 10000,5 and come
// after 9999,9, though as text they would come first. Mode 5 puts -1050,0, from 50 - 1100, behind
// 5,0. Entries lacking the value a mode needs drop out, as D without a Teiler does in mode 5, and
// in mode 8 the whole report stays empty.
std::vector<Turnierfall> turnierfaelle()
{
    // In the first case Abel's 95 and 90 for SV add up to 185,0, while the same name for TV is a
    // separate entry with 80,0. Zorn's empty discipline gets a section of its own, placed first;
    // Dorn without rings and Weg in a discipline that werten is not given appear nowhere.
    return {
        {"SumsPerPersonSharedRanksAndTheEmptyDiscipline", modus(0, true),
         {turnierzeile("Abel", "Eva", "1", "95.0", "", "SV"), turnierzeile("Abel", "Eva", "2", "90.0", "", "SV"),
          turnierzeile("Berg", "Udo", "3", "185.0", "", "SV"), turnierzeile("Abel", "Eva", "4", "80.0", "", "TV"),
          turnierzeile("Cron", "Kai", "5", "190.0", "", "SV"), turnierzeile("Dorn", "Ina", "6", "", "", "SV"),
          turnierzeile("Zorn", "Udo", "7", "50.0", "", "SV", ""), turnierzeile("Weg", "Ali", "8", "70.0", "", "SV", "Unbekannt")},
         abschnitt(q("Einzelwertung  "), q(">Nr.|>Ergebnis|<Nachname|<Vorname|>Startnr|<Verein/Ort|"),
                   {q("1|  50,0|Zorn|Udo|7|SV|")})
             + abschnitt(q("Einzelwertung  LG"), q(">Nr.|>Ergebnis|<Nachname|<Vorname|>Startnr|<Verein/Ort|"),
                         {q("1| 190,0|Cron|Kai|5|SV|"), q("2| 185,0|Berg|Udo|3|SV|"), q("| 185,0|Abel|Eva|2|SV|"),
                          q("4|  80,0|Abel|Eva|4|TV|")}),
         {q("1\tZorn\tUdo\t  50,0\t\t\t\tSV"), q("1\tCron\tKai\t 190,0\t\t\tLG\tSV"),
          q("2\tBerg\tUdo\t 185,0\t\t\tLG\tSV"), q("2\tAbel\tEva\t 185,0\t\t\tLG\tSV"),
          q("4\tAbel\tEva\t  80,0\t\t\tLG\tTV")}},
        {"BestNResultsPerPerson", modus(1),
         {turnierzeile("A", "a", "", "90.0", "", "SV"), turnierzeile("A", "a", "", "94.0", "", "SV"), turnierzeile("A", "a", "", "91.0", "", "SV"),
          turnierzeile("A", "a", "", "93.0", "", "SV"), turnierzeile("A", "a", "", "92.0", "", "SV"), turnierzeile("B", "b", "", "100.0", "", "SV"),
          turnierzeile("B", "b", "", "100.0", "", "SV")},
         abschnitt(q("Einzelwertung  LG"), q(">Nr.|>Ergebnis|<Nachname|<Vorname|<Verein/Ort|"),
                   {q("1| 279,0|A|a|SV|"), q("2| 200,0|B|b|SV|")}),
         {q("1\tA\ta\t 279,0\t\t\tLG\tSV"), q("2\tB\tb\t 200,0\t\t\tLG\tSV")}},
        {"TeilerSumsOfTenThousandAreWrittenWholeAndRankedByNumber", modus(9),
         {turnierzeile("Abel", "Eva", "", "", "5000.0", "SV"), turnierzeile("Abel", "Eva", "", "", "5000.5", "SV"),
          turnierzeile("Berg", "Udo", "", "", "9999.9", "SV")},
         abschnitt(q("Einzelwertung Teiler  LG"), q(">Nr.|>Ergebnis|<Nachname|<Vorname|<Verein/Ort|"),
                   {q("1|9999,9|Berg|Udo|SV|"), q("2|10000,5|Abel|Eva|SV|")}),
         {q("1\tBerg\tUdo\t9999,9\t\t\tLG\tSV"), q("2\tAbel\tEva\t10000,5\t\t\tLG\tSV")}},
        {"LowestNTeilerPerPerson", mit(modus(10), [](auto& o) { o.te[4] = QStringLiteral("2"); }),
         {turnierzeile("A", "a", "", "", "10.0", "SV"), turnierzeile("A", "a", "", "", "5.0", "SV"), turnierzeile("A", "a", "", "", "20.0", "SV"),
          turnierzeile("B", "b", "", "", "7.0", "SV")},
         abschnitt(q("Einzelwertung Teiler  LG"), q(">Nr.|>Ergebnis|<Nachname|<Vorname|<Verein/Ort|"),
                   {q("1|   7,0|B|b|SV|"), q("2|  15,0|A|a|SV|")}),
         {q("1\tB\tb\t   7,0\t\t\tLG\tSV"), q("2\tA\ta\t  15,0\t\t\tLG\tSV")}},
        {"RingsWithTeilerTieBreak", mit(modus(7), [](auto& o) { o.teilerEntscheidet = true; }),
         {turnierzeile("A", "a", "", "95.0", "12.3", "SV"), turnierzeile("B", "b", "", "95.0", "10.0", "SV"), turnierzeile("C", "c", "", "95.0", "", "SV"),
          turnierzeile("D", "d", "", "96.0", "50.0", "SV"), turnierzeile("E", "e", "", "95.0", "10.0", "SV")},
         abschnitt(q("Einzelwertung  LG"), q(">Nr.|>Ergebnis|>Teiler|<Nachname|<Vorname|<Verein/Ort|"),
                   {q("1|  96.0|50,0|D|d|SV|"), q("2|  95.0|10,0|B|b|SV|"), q("|  95.0|10,0|E|e|SV|"),
                    q("4|  95.0|12,3|A|a|SV|"), q("5|  95.0|0,0|C|c|SV|")}),
         {q("1\tD\td\t  96.0 99950,0\t\t\tLG\tSV"), q("2\tB\tb\t  95.0 99990,0\t\t\tLG\tSV"),
          q("2\tE\te\t  95.0 99990,0\t\t\tLG\tSV"), q("4\tA\ta\t  95.0 99987,7\t\t\tLG\tSV"),
          q("5\tC\tc\t  95.0     0,0\t\t\tLG\tSV")}},
        {"RingsWithoutTieBreakShareTheRank", modus(7),
         {turnierzeile("A", "a", "", "95.0", "12.3", "SV"), turnierzeile("B", "b", "", "95.0", "10.0", "SV")},
         abschnitt(q("Einzelwertung  LG"), q(">Nr.|>Ergebnis|<Nachname|<Vorname|<Verein/Ort|"),
                   {q("1|  95.0|A|a|SV|"), q("|  95.0|B|b|SV|")}),
         {q("1\tA\ta\t  95.0\t\t\tLG\tSV"), q("1\tB\tb\t  95.0\t\t\tLG\tSV")}},
        {"RingsMinusTeilerBelowMinusThousandRanksLast", modus(5),
         {turnierzeile("A", "a", "", "50.0", "1100.0", "SV"), turnierzeile("B", "b", "", "95.0", "20.0", "SV"),
          turnierzeile("C", "c", "", "10.0", "5.0", "SV"), turnierzeile("D", "d", "", "99.0", "", "SV")},
         abschnitt(q("Spezialwertung (Ringe-Teiler)  LG"), q(">Nr.|>Ergebnis|<Nachname|<Vorname|<Verein/Ort|"),
                   {q("1|  75,0|B|b|SV|"), q("2|   5,0|C|c|SV|"), q("3|-1050,0|A|a|SV|")}),
         {q("1\tB\tb\t  75,0\t\t\tLG\tSV"), q("2\tC\tc\t   5,0\t\t\tLG\tSV"), q("3\tA\ta\t-1050,0\t\t\tLG\tSV")}},
        {"MaximumMinusRingsPlusTeilerLowestFirst", modus(6),
         {turnierzeile("A", "a", "", "95.0", "20.0", "SV"), turnierzeile("B", "b", "", "98.0", "10.0", "SV")},
         abschnitt(q("Spezialwertung (Max.Ringzahl-Ringe+Teiler)  LG"), q(">Nr.|>Ergebnis|<Nachname|<Vorname|<Verein/Ort|"),
                   {q("1|  12,0|B|b|SV|"), q("2|  25,0|A|a|SV|")}),
         {q("1\tB\tb\t  12,0\t\t\tLG\tSV"), q("2\tA\ta\t  25,0\t\t\tLG\tSV")}},
        {"BestResultWithBackupSeries", modus(11),
         {turnierzeile("A", "a", "", "95.0", "", "SV"), turnierzeile("A", "a", "", "90.0", "", "SV"), turnierzeile("B", "b", "", "95.0", "", "SV"),
          turnierzeile("C", "c", "", "90.0", "", "SV"), turnierzeile("C", "c", "", "95.0", "", "SV")},
         abschnitt(q("Einzelwertung (mit Deckserien)  LG"), q(">Nr.|<Nachname|<Vorname|<Verein/Ort|<Ergebnis|"),
                   {q("1|C|c|SV|  95.0  90.0|"), q("|A|a|SV|  95.0  90.0|"), q("3|B|b|SV|  95.0|")}),
         {}},
        {"TeamsOfAllShootersWithTeilerTieBreak", mit(modus(2), [](auto& o) { o.teilerMannschaft = true; }),
         {turnierzeile("x1", "a", "", "95.0", "20.0", "X"), turnierzeile("x2", "a", "", "95.0", "20.0", "X"), turnierzeile("x3", "a", "", "95.0", "", "X"),
          turnierzeile("y1", "a", "", "95.0", "10.0", "Y"), turnierzeile("y2", "a", "", "95.0", "10.0", "Y"), turnierzeile("y3", "a", "", "95.0", "15.5", "Y"),
          turnierzeile("z1", "a", "", "95.0", "", "Z"), turnierzeile("z2", "a", "", "95.0", "", "Z"), turnierzeile("z3", "a", "", "95.0", "", "Z")},
         abschnitt(q("Mannschaftswertung (alle Schützen)  LG"), q(">Nr.|>Ergebnis|>Teiler|<Mannschaft|"),
                   {q("1|  285,0|35,5|Y|"), q("2|  285,0|40,0|X|"), q("3|  285,0|0,0|Z|")}),
         {q("1\t\t\t  285,0 99964,5\t\t\tLG\tY"), q("2\t\t\t  285,0 99960,0\t\t\tLG\tX"),
          q("3\t\t\t  285,0     0,0\t\t\tLG\tZ")}},
        {"TeamSumsOfAHundredThousandAreWrittenWholeAndRankedByNumber", modus(2),
         {turnierzeile("x1", "a", "", "60000.0", "", "X"), turnierzeile("x2", "a", "", "50000.0", "", "X"),
          turnierzeile("y1", "a", "", "60000.0", "", "Y"), turnierzeile("y2", "a", "", "50000.5", "", "Y")},
         abschnitt(q("Mannschaftswertung (alle Schützen)  LG"), q(">Nr.|>Ergebnis|<Mannschaft|"),
                   {q("1|110000,5|Y|"), q("2|110000,0|X|")}),
         {q("1\t\t\t110000,5\t\t\tLG\tY"), q("2\t\t\t110000,0\t\t\tLG\tX")}},
        {"BestNOfAClubEachShooterOnceWithMembersListed",
         mit(modus(3), [](auto& o) {
             // A has 95 and 94 but counts once, so the team total is 95 + 93 = 188,0.
             o.nurEinmal = true;
             // Lists the members below the team with their best results, C's 90.0 included
             // although it lies outside the best two; the certificate keeps the team row alone.
             o.einzelschuetzen = true;
         }),
         {turnierzeile("A", "a", "", "94.0", "", "V"), turnierzeile("C", "c", "", "90.0", "", "V"), turnierzeile("B", "b", "", "93.0", "", "V"),
          turnierzeile("A", "a", "", "95.0", "", "V")},
         abschnitt(q("Mannschaftswertung (die besten 2 Schützen je MS)  LG"),
                   q(">Nr.|>Ergebnis|<Mannschaft/Schützen|>Einzelerg|"),
                   {q("1|  188,0|V||"), q("||A, a|95.0|"), q("||B, b|93.0|"), q("||C, c|90.0|"), q("#s#")}),
         {q("1\t\t\t  188,0\t\t\tLG\tV")}},
        {"GroupsOfNFormNumberedTeams", modus(4),
         {turnierzeile("a", "", "", "100.0", "", "V"), turnierzeile("b", "", "", "99.0", "", "V"), turnierzeile("c", "", "", "98.0", "", "V"),
          turnierzeile("d", "", "", "97.0", "", "V"), turnierzeile("e", "", "", "96.0", "", "V"), turnierzeile("f", "", "", "95.0", "", "V"),
          turnierzeile("g", "", "", "94.0", "", "V"), turnierzeile("h", "", "", "10.0", "", "")},
         abschnitt(q("Mannschaftswertung (3er-Gruppen)  LG"), q(">Nr.|>Ergebnis|<Mannschaft|"),
                   {q("1|  297,0|V (1)|"), q("2|  288,0|V (2)|"), q("3|   94,0|V (3)|"), q("4|   10,0| (1)|")}),
         {q("1\t\t\t  297,0\t\t\tLG\tV (1)"), q("2\t\t\t  288,0\t\t\tLG\tV (2)"), q("3\t\t\t   94,0\t\t\tLG\tV (3)"),
          q("4\t\t\t   10,0\t\t\tLG\t (1)")}},
        {"NoEntryTakesPart", modus(8), {turnierzeile("A", "a", "", "95.0", "", "SV")}, {}, {}},
    };
}

class Turnierwertungsfall : public ::testing::TestWithParam<Turnierfall>
{
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Modi, Turnierwertungsfall, ::testing::ValuesIn(turnierfaelle()),
                         [](const auto& fall) { return std::string(fall.param.name); });

TEST_P(Turnierwertungsfall, ReportAndCertificateRowsLineByLine)
{
    const Turnierfall& fall = GetParam();
    Berichtsdatei bericht(QStringLiteral("unbenutzt"));
    QStringList urkunde;
    // Only disciplines in this list are reported, the empty one among them and in this order.
    turnierwertung::werten(fall.zeilen, {QString(), QStringLiteral("LG")}, fall.optionen, bericht, urkunde);
    // An empty report splits into one empty string, so removeLast is valid there too and leaves
    // the empty list that NoEntryTakesPart expects.
    QStringList zeilen = bericht.inhalt().split(QStringLiteral("\r\n"));
    zeilen.removeLast(); // after the last line end
    EXPECT_EQ(zeilen, fall.bericht);
    EXPECT_EQ(urkunde, fall.urkunde);
}

TEST(Turnierwertung, ModesWithACountRefuseACountBelowOne)
{
    Turnieroptionen o;
    for (int m : {1, 3, 4, 10}) {
        o.modus = m;
        for (auto& text : o.te)
            text = QStringLiteral("0");
        EXPECT_EQ(turnierwertung::anzahlfehler(o),
                  QStringLiteral("Bitte geben Sie an, die wieviel besten Schützen bzw. Ergebnisse bewertet werden sollen!"))
            << m;
        for (auto& text : o.te)
            text = QStringLiteral("2");
        EXPECT_TRUE(turnierwertung::anzahlfehler(o).isEmpty());
    }
    // Mode 0 uses no count, so even empty fields are accepted.
    o.modus = 0;
    for (auto& text : o.te)
        text.clear();
    EXPECT_TRUE(turnierwertung::anzahlfehler(o).isEmpty());
}

#include "competitions/Turnierwertung.h"

#include "core/Berichtsdatei.h"

#include "support/Testumgebung.h"

#include <gtest/gtest.h>

namespace {

// A participant row: Nachname, Vorname, Startnr, Ringe, Teiler, Verein/Ort,
// discipline (the fee plays no part here).
QStringList z(const char* nachname, const char* vorname, const char* startnr, const char* ringe, const char* teiler,
              const char* verein, const char* disziplin = "LG")
{
    return {QString::fromUtf8(nachname), QString::fromUtf8(vorname), QString::fromUtf8(startnr), QString::fromUtf8(ringe),
            QString::fromUtf8(teiler), QString::fromUtf8(verein), QString::fromUtf8(disziplin), QStringLiteral("0,00")};
}

struct Fall
{
    const char* name;
    Turnieroptionen optionen;
    QVector<QStringList> zeilen;
    QStringList bericht;
    QStringList urkunde;
};

void PrintTo(const Fall& fall, std::ostream* os)
{
    *os << fall.name;
}

Turnieroptionen modus(int m, bool startnr = false)
{
    Turnieroptionen o;
    o.modus = m;
    o.te[0] = QStringLiteral("3");
    o.te[1] = QStringLiteral("2");
    o.te[2] = QStringLiteral("3");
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

const QStringList ende{QStringLiteral("#e#"), QString(), QString()};

QStringList abschnitt(const QString& titel, const QString& kopf, const QStringList& zeilen)
{
    return QStringList{titel, QStringLiteral("#t#"), kopf, QStringLiteral("#s#")} + zeilen + ende;
}

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

std::vector<Fall> faelle()
{
    return {
        {"SumsPerPersonSharedRanksAndTheEmptyDiscipline", modus(0, true),
         {z("Abel", "Eva", "1", "95.0", "", "SV"), z("Abel", "Eva", "2", "90.0", "", "SV"),
          z("Berg", "Udo", "3", "185.0", "", "SV"), z("Abel", "Eva", "4", "80.0", "", "TV"),
          z("Cron", "Kai", "5", "190.0", "", "SV"), z("Dorn", "Ina", "6", "", "", "SV"),
          z("Zorn", "Udo", "7", "50.0", "", "SV", ""), z("Weg", "Ali", "8", "70.0", "", "SV", "Unbekannt")},
         abschnitt(u("Einzelwertung  "), u(">Nr.|>Ergebnis|<Nachname|<Vorname|>Startnr|<Verein/Ort|"),
                   {u("1|  50,0|Zorn|Udo|7|SV|")})
             + abschnitt(u("Einzelwertung  LG"), u(">Nr.|>Ergebnis|<Nachname|<Vorname|>Startnr|<Verein/Ort|"),
                         {u("1| 190,0|Cron|Kai|5|SV|"), u("2| 185,0|Berg|Udo|3|SV|"), u("| 185,0|Abel|Eva|2|SV|"),
                          u("4|  80,0|Abel|Eva|4|TV|")}),
         {u("1\tZorn\tUdo\t  50,0\t\t\t\tSV"), u("1\tCron\tKai\t 190,0\t\t\tLG\tSV"),
          u("2\tBerg\tUdo\t 185,0\t\t\tLG\tSV"), u("2\tAbel\tEva\t 185,0\t\t\tLG\tSV"),
          u("4\tAbel\tEva\t  80,0\t\t\tLG\tTV")}},
        {"BestNResultsPerPerson", modus(1),
         {z("A", "a", "", "90.0", "", "SV"), z("A", "a", "", "94.0", "", "SV"), z("A", "a", "", "91.0", "", "SV"),
          z("A", "a", "", "93.0", "", "SV"), z("A", "a", "", "92.0", "", "SV"), z("B", "b", "", "100.0", "", "SV"),
          z("B", "b", "", "100.0", "", "SV")},
         abschnitt(u("Einzelwertung  LG"), u(">Nr.|>Ergebnis|<Nachname|<Vorname|<Verein/Ort|"),
                   {u("1| 279,0|A|a|SV|"), u("2| 200,0|B|b|SV|")}),
         {u("1\tA\ta\t 279,0\t\t\tLG\tSV"), u("2\tB\tb\t 200,0\t\t\tLG\tSV")}},
        {"TeilerSumsOfTenThousandAreWrittenWholeAndRankedByNumber", modus(9),
         {z("Abel", "Eva", "", "", "5000.0", "SV"), z("Abel", "Eva", "", "", "5000.5", "SV"),
          z("Berg", "Udo", "", "", "9999.9", "SV")},
         abschnitt(u("Einzelwertung Teiler  LG"), u(">Nr.|>Ergebnis|<Nachname|<Vorname|<Verein/Ort|"),
                   {u("1|9999,9|Berg|Udo|SV|"), u("2|10000,5|Abel|Eva|SV|")}),
         {u("1\tBerg\tUdo\t9999,9\t\t\tLG\tSV"), u("2\tAbel\tEva\t10000,5\t\t\tLG\tSV")}},
        {"LowestNTeilerPerPerson", mit(modus(10), [](auto& o) { o.te[4] = QStringLiteral("2"); }),
         {z("A", "a", "", "", "10.0", "SV"), z("A", "a", "", "", "5.0", "SV"), z("A", "a", "", "", "20.0", "SV"),
          z("B", "b", "", "", "7.0", "SV")},
         abschnitt(u("Einzelwertung Teiler  LG"), u(">Nr.|>Ergebnis|<Nachname|<Vorname|<Verein/Ort|"),
                   {u("1|   7,0|B|b|SV|"), u("2|  15,0|A|a|SV|")}),
         {u("1\tB\tb\t   7,0\t\t\tLG\tSV"), u("2\tA\ta\t  15,0\t\t\tLG\tSV")}},
        {"RingsWithTeilerTieBreak", mit(modus(7), [](auto& o) { o.teilerEntscheidet = true; }),
         {z("A", "a", "", "95.0", "12.3", "SV"), z("B", "b", "", "95.0", "10.0", "SV"), z("C", "c", "", "95.0", "", "SV"),
          z("D", "d", "", "96.0", "50.0", "SV"), z("E", "e", "", "95.0", "10.0", "SV")},
         abschnitt(u("Einzelwertung  LG"), u(">Nr.|>Ergebnis|>Teiler|<Nachname|<Vorname|<Verein/Ort|"),
                   {u("1|  96.0|50,0|D|d|SV|"), u("2|  95.0|10,0|B|b|SV|"), u("|  95.0|10,0|E|e|SV|"),
                    u("4|  95.0|12,3|A|a|SV|"), u("5|  95.0|0,0|C|c|SV|")}),
         {u("1\tD\td\t  96.0 99950,0\t\t\tLG\tSV"), u("2\tB\tb\t  95.0 99990,0\t\t\tLG\tSV"),
          u("2\tE\te\t  95.0 99990,0\t\t\tLG\tSV"), u("4\tA\ta\t  95.0 99987,7\t\t\tLG\tSV"),
          u("5\tC\tc\t  95.0     0,0\t\t\tLG\tSV")}},
        {"RingsWithoutTieBreakShareTheRank", modus(7),
         {z("A", "a", "", "95.0", "12.3", "SV"), z("B", "b", "", "95.0", "10.0", "SV")},
         abschnitt(u("Einzelwertung  LG"), u(">Nr.|>Ergebnis|<Nachname|<Vorname|<Verein/Ort|"),
                   {u("1|  95.0|A|a|SV|"), u("|  95.0|B|b|SV|")}),
         {u("1\tA\ta\t  95.0\t\t\tLG\tSV"), u("1\tB\tb\t  95.0\t\t\tLG\tSV")}},
        {"RingsMinusTeilerBelowMinusThousandRanksLast", modus(5),
         {z("A", "a", "", "50.0", "1100.0", "SV"), z("B", "b", "", "95.0", "20.0", "SV"),
          z("C", "c", "", "10.0", "5.0", "SV"), z("D", "d", "", "99.0", "", "SV")},
         abschnitt(u("Spezialwertung (Ringe-Teiler)  LG"), u(">Nr.|>Ergebnis|<Nachname|<Vorname|<Verein/Ort|"),
                   {u("1|  75,0|B|b|SV|"), u("2|   5,0|C|c|SV|"), u("3|-1050,0|A|a|SV|")}),
         {u("1\tB\tb\t  75,0\t\t\tLG\tSV"), u("2\tC\tc\t   5,0\t\t\tLG\tSV"), u("3\tA\ta\t-1050,0\t\t\tLG\tSV")}},
        {"MaximumMinusRingsPlusTeilerLowestFirst", modus(6),
         {z("A", "a", "", "95.0", "20.0", "SV"), z("B", "b", "", "98.0", "10.0", "SV")},
         abschnitt(u("Spezialwertung (Max.Ringzahl-Ringe+Teiler)  LG"), u(">Nr.|>Ergebnis|<Nachname|<Vorname|<Verein/Ort|"),
                   {u("1|  12,0|B|b|SV|"), u("2|  25,0|A|a|SV|")}),
         {u("1\tB\tb\t  12,0\t\t\tLG\tSV"), u("2\tA\ta\t  25,0\t\t\tLG\tSV")}},
        {"BestResultWithBackupSeries", modus(11),
         {z("A", "a", "", "95.0", "", "SV"), z("A", "a", "", "90.0", "", "SV"), z("B", "b", "", "95.0", "", "SV"),
          z("C", "c", "", "90.0", "", "SV"), z("C", "c", "", "95.0", "", "SV")},
         abschnitt(u("Einzelwertung (mit Deckserien)  LG"), u(">Nr.|<Nachname|<Vorname|<Verein/Ort|<Ergebnis|"),
                   {u("1|C|c|SV|  95.0  90.0|"), u("|A|a|SV|  95.0  90.0|"), u("3|B|b|SV|  95.0|")}),
         {}},
        {"TeamsOfAllShootersWithTeilerTieBreak", mit(modus(2), [](auto& o) { o.teilerMannschaft = true; }),
         {z("x1", "a", "", "95.0", "20.0", "X"), z("x2", "a", "", "95.0", "20.0", "X"), z("x3", "a", "", "95.0", "", "X"),
          z("y1", "a", "", "95.0", "10.0", "Y"), z("y2", "a", "", "95.0", "10.0", "Y"), z("y3", "a", "", "95.0", "15.5", "Y"),
          z("z1", "a", "", "95.0", "", "Z"), z("z2", "a", "", "95.0", "", "Z"), z("z3", "a", "", "95.0", "", "Z")},
         abschnitt(u("Mannschaftswertung (alle Schützen)  LG"), u(">Nr.|>Ergebnis|>Teiler|<Mannschaft|"),
                   {u("1|  285,0|35,5|Y|"), u("2|  285,0|40,0|X|"), u("3|  285,0|0,0|Z|")}),
         {u("1\t\t\t  285,0 99964,5\t\t\tLG\tY"), u("2\t\t\t  285,0 99960,0\t\t\tLG\tX"),
          u("3\t\t\t  285,0     0,0\t\t\tLG\tZ")}},
        {"TeamSumsOfAHundredThousandAreWrittenWholeAndRankedByNumber", modus(2),
         {z("x1", "a", "", "60000.0", "", "X"), z("x2", "a", "", "50000.0", "", "X"),
          z("y1", "a", "", "60000.0", "", "Y"), z("y2", "a", "", "50000.5", "", "Y")},
         abschnitt(u("Mannschaftswertung (alle Schützen)  LG"), u(">Nr.|>Ergebnis|<Mannschaft|"),
                   {u("1|110000,5|Y|"), u("2|110000,0|X|")}),
         {u("1\t\t\t110000,5\t\t\tLG\tY"), u("2\t\t\t110000,0\t\t\tLG\tX")}},
        {"BestNOfAClubEachShooterOnceWithMembersListed",
         mit(modus(3), [](auto& o) {
             o.nurEinmal = true;
             o.einzelschuetzen = true;
         }),
         {z("A", "a", "", "94.0", "", "V"), z("C", "c", "", "90.0", "", "V"), z("B", "b", "", "93.0", "", "V"),
          z("A", "a", "", "95.0", "", "V")},
         abschnitt(u("Mannschaftswertung (die besten 2 Schützen je MS)  LG"),
                   u(">Nr.|>Ergebnis|<Mannschaft/Schützen|>Einzelerg|"),
                   {u("1|  188,0|V||"), u("||A, a|95.0|"), u("||B, b|93.0|"), u("||C, c|90.0|"), u("#s#")}),
         {u("1\t\t\t  188,0\t\t\tLG\tV")}},
        {"GroupsOfNFormNumberedTeams", modus(4),
         {z("a", "", "", "100.0", "", "V"), z("b", "", "", "99.0", "", "V"), z("c", "", "", "98.0", "", "V"),
          z("d", "", "", "97.0", "", "V"), z("e", "", "", "96.0", "", "V"), z("f", "", "", "95.0", "", "V"),
          z("g", "", "", "94.0", "", "V"), z("h", "", "", "10.0", "", "")},
         abschnitt(u("Mannschaftswertung (3er-Gruppen)  LG"), u(">Nr.|>Ergebnis|<Mannschaft|"),
                   {u("1|  297,0|V (1)|"), u("2|  288,0|V (2)|"), u("3|   94,0|V (3)|"), u("4|   10,0| (1)|")}),
         {u("1\t\t\t  297,0\t\t\tLG\tV (1)"), u("2\t\t\t  288,0\t\t\tLG\tV (2)"), u("3\t\t\t   94,0\t\t\tLG\tV (3)"),
          u("4\t\t\t   10,0\t\t\tLG\t (1)")}},
        {"NoEntryTakesPart", modus(8), {z("A", "a", "", "95.0", "", "SV")}, {}, {}},
    };
}

class Turnierwertungsfall : public ::testing::TestWithParam<Fall>
{
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Modi, Turnierwertungsfall, ::testing::ValuesIn(faelle()),
                         [](const auto& fall) { return std::string(fall.param.name); });

TEST_P(Turnierwertungsfall, ReportAndCertificateRowsLineByLine)
{
    const Fall& fall = GetParam();
    Berichtsdatei bericht(QStringLiteral("unbenutzt"));
    QStringList urkunde;
    turnierwertung::werten(fall.zeilen, {QString(), QStringLiteral("LG")}, fall.optionen, bericht, urkunde);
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
    o.modus = 0;
    for (auto& text : o.te)
        text.clear();
    EXPECT_TRUE(turnierwertung::anzahlfehler(o).isEmpty());
}

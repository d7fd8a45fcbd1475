/*
 * Runs the championship ranking on small result lists and compares report and certificate rows
 * line by line. Each `Fall` carries its options, the entered rows and both expected outputs;
 * `art`, `tabelle` and the header constants keep these short. The single test at the end feeds a
 * case to `werten`, which fills a report and a list of certificate rows, and splits the report
 * back into lines.
 */
#include "competitions/Meisterschaftswertung.h"

#include "core/Berichtsdatei.h"

#include "support/Testumgebung.h"
#include "support/Utf8text.h"

#include <gtest/gtest.h>

namespace {

// Nachname, Vorname, Startnr, Ringe, Teiler, Klasse, Disziplin.
QStringList z(const char* nachname, const char* vorname, const char* startnr, const char* ringe, const char* teiler,
              const char* klasse = "Herren", const char* disziplin = "LG")
{
    return {QString::fromUtf8(nachname), QString::fromUtf8(vorname), QString::fromUtf8(startnr), QString::fromUtf8(ringe),
            QString::fromUtf8(teiler), QString::fromUtf8(klasse), QString::fromUtf8(disziplin)};
}

// `bericht` is the full report including its control lines; `urkunde` is empty for the cases that
// yield no certificate rows.
struct Fall
{
    const char* name;
    Meisterschaftsoptionen optionen;
    QVector<QStringList> zeilen;
    QStringList bericht;
    QStringList urkunde;
};

// GoogleTest finds this by the argument type and prints the case name in failure messages instead
// of the raw bytes of the struct.
void PrintTo(const Fall& fall, std::ostream* os)
{
    *os << fall.name;
}

// `anzahl` is the number of results that count per shooter, as text; "0" adds up all of them, and
// so does the empty text in the Teiler case.
Meisterschaftsoptionen art(int a, const char* anzahl = "0", bool doppelt = false, bool startnr = false)
{
    return Meisterschaftsoptionen{a, QString::fromUtf8(anzahl), doppelt, startnr};
}

const QStringList ende{QStringLiteral("#e#"), QString(), QString()};
const QString ringkopf = QStringLiteral(">Nr.|>Ringe|<Nachname|<Vorname|");
const QString wechselkopf = QStringLiteral(">Nr.|>Ringe|>Teiler|<Nachname|<Vorname|");

// A group in the report: its heading lines, "#t#", the column header, "#s#", the rows and the
// three closing lines. The empty group has no heading lines.
QStringList tabelle(const QStringList& kopfzeilen, const QString& kopf, const QStringList& zeilen)
{
    return kopfzeilen + QStringList{QStringLiteral("#t#"), kopf, QStringLiteral("#s#")} + zeilen + ende;
}

const QStringList lgHerren{QStringLiteral("Disziplin: LG"), QStringLiteral("Klasse:    Herren")};

// Ring ranking A, B, C and Teiler ranking B, D.
const QVector<QStringList> wechselzeilen{z("A", "a", "", "0100/000", ""), z("B", "b", "", "0090/000", "5.0"),
                                         z("C", "c", "", "0080/000", ""), z("D", "d", "", "", "8.0")};

// Rings are written as "rings/tie-break" and both parts are added: 95/12 and 90/5 give A 185/17,
// level with B. The second of two equal places has a blank rank in the report but repeats the
// number in the certificate row. Rows without a ring result or with an unlisted class are left
// out. Tie-breaks stay whole numbers: eleven times 1/999 is 11/10989 and beats 11/1098. With "3"
// the best three count, 94 + 93 + 92 = 279, and B with two results drops out.
std::vector<Fall> faelle()
{
    // Teiler rank smallest first, and A's 12.3 + 10.0 prints as "22,3" with the start number of
    // A's first row. The alternating kinds take turns between ring ranking A, B, C and Teiler
    // ranking B, D. Starting with rings gives A, B, C, D, because B is already placed when the
    // rings come round again; with double places allowed, B appears a second time with 90. A group
    // whose shooters all fall short still gets its table, without rows.
    return {
        {"RingTotalsSharedRanksAndTheEmptyGroup", art(0),
         {z("A", "a", "1", "0095/012", ""), z("A", "a", "2", "0090/005", ""), z("B", "b", "3", "0185/017", ""),
          z("C", "c", "4", "0190/000", ""), z("D", "d", "5", "", "5.0"), z("Z", "z", "6", "0050/000", "", "", ""),
          z("X", "x", "7", "0099/000", "", "Unbekannt")},
         tabelle({}, ringkopf, {q("1|   50/   0|Z|z|")})
             + tabelle(lgHerren, ringkopf, {q("1|  190/   0|C|c|"), q("2|  185/  17|B|b|"), q("|  185/  17|A|a|")}),
         {q("1\tZ\tz\t50\t0\t\t\t"), q("1\tC\tc\t190\t0\tHerren\tLG\t"), q("2\tB\tb\t185\t17\tHerren\tLG\t"),
          q("2\tA\ta\t185\t17\tHerren\tLG\t")}},
        {"TieBreakTotalsOfTenThousandAreNotCut", art(0),
         {z("E", "e", "", "0001/999", ""), z("E", "e", "", "0001/999", ""), z("E", "e", "", "0001/999", ""),
          z("E", "e", "", "0001/999", ""), z("E", "e", "", "0001/999", ""), z("E", "e", "", "0001/999", ""),
          z("E", "e", "", "0001/999", ""), z("E", "e", "", "0001/999", ""), z("E", "e", "", "0001/999", ""),
          z("E", "e", "", "0001/999", ""), z("E", "e", "", "0001/999", ""), z("G", "g", "", "0005/999", ""),
          z("G", "g", "", "0006/099", "")},
         tabelle(lgHerren, ringkopf, {q("1|   11/10989|E|e|"), q("2|   11/1098|G|g|")}),
         {q("1\tE\te\t11\t10989\tHerren\tLG\t"), q("2\tG\tg\t11\t1098\tHerren\tLG\t")}},
        {"BestThreeResultsAndTooFewLeftOut", art(0, "3"),
         {z("A", "a", "", "0090/000", ""), z("A", "a", "", "0094/000", ""), z("A", "a", "", "0091/000", ""),
          z("A", "a", "", "0093/000", ""), z("A", "a", "", "0092/000", ""), z("B", "b", "", "0100/000", ""),
          z("B", "b", "", "0100/000", "")},
         tabelle(lgHerren, ringkopf, {q("1|  279/   0|A|a|")}), {q("1\tA\ta\t279\t0\tHerren\tLG\t")}},
        {"TeilerTotalsSmallestFirstWithStartNumbers", art(1, "", false, true),
         {z("A", "a", "7", "0090/000", "12.3"), z("A", "a", "8", "0090/000", "10.0"), z("B", "b", "9", "", "5.0"),
          z("C", "c", "1", "0099/000", "")},
         tabelle(lgHerren, q(">Nr.|>Teiler|<Nachname|<Vorname|>Startnr|"),
                 {q("1|    5,0|B|b|9|"), q("2|   22,3|A|a|7|")}),
         {}},
        {"AlternatingRingsFirstPlacesEachShooterOnce", art(2), wechselzeilen,
         tabelle(lgHerren, wechselkopf,
                 {q("1|  100/   0||A|a|"), q("2||    5,0|B|b|"), q("3|   80/   0||C|c|"), q("4||    8,0|D|d|")}),
         {}},
        {"AlternatingWithDoublePlacesAllowed", art(2, "0", true), wechselzeilen,
         tabelle(lgHerren, wechselkopf,
                 {q("1|  100/   0||A|a|"), q("2||    5,0|B|b|"), q("3|   90/   0||B|b|"), q("4||    8,0|D|d|"),
                  q("5|   80/   0||C|c|")}),
         {}},
        {"AlternatingTeilerFirst", art(3), wechselzeilen,
         tabelle(lgHerren, wechselkopf,
                 {q("1||    5,0|B|b|"), q("2|  100/   0||A|a|"), q("3||    8,0|D|d|"), q("4|   80/   0||C|c|")}),
         {}},
        {"AlternatingGroupWhoseShootersFallShort", art(2, "2"), {z("A", "a", "", "0100/000", "")},
         tabelle(lgHerren, wechselkopf, {}), {}},
        {"ParticipantListAsItStands", art(4, "0", false, true),
         {z("B", "b", "2", "0095/012", "12.3"), z("A", "a", "", "", "")},
         {q("#t#"), q("<Nachname|<Vorname|>Startnr|>Ringe|>Teiler|<Klasse|<Disziplin|"), q("#s#"),
          q("B|b|2|0095/012|12.3|Herren|LG|"), q("A|a||||Herren|LG|"), q("#e#")},
         {}},
    };
}

class Meisterschaftswertungsfall : public ::testing::TestWithParam<Fall>
{
};

} // namespace

// Case names become part of the test names, so they must be unique and consist of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Arten, Meisterschaftswertungsfall, ::testing::ValuesIn(faelle()),
                         [](const auto& fall) { return std::string(fall.param.name); });

TEST_P(Meisterschaftswertungsfall, ReportAndCertificateRowsLineByLine)
{
    const Fall& fall = GetParam();
    Berichtsdatei bericht(QStringLiteral("unbenutzt"));
    QStringList urkunde;
    // The empty text in both lists stands for entries without class or discipline and comes first,
    // which puts the empty group ahead of LG/Herren.
    meisterschaftswertung::werten(fall.zeilen, {QString(), QStringLiteral("Herren")}, {QString(), QStringLiteral("LG")},
                                  fall.optionen, bericht, urkunde);
    QStringList zeilen = bericht.inhalt().split(QStringLiteral("\r\n"));
    // The report ends with a line break, so the split leaves an empty last element that is not a
    // line.
    zeilen.removeLast();
    EXPECT_EQ(zeilen, fall.bericht);
    EXPECT_EQ(urkunde, fall.urkunde);
}

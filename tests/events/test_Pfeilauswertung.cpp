/*
 * Checks how the 72 arrows of an archery sheet become end sums, half results and a total, and
 * which keys an arrow field accepts. The tests fill a sheet, have it computed and compare its
 * texts. Totals can also be typed, so the order of typing and computing matters: arrows replace
 * the half they belong to, and a half without arrows keeps its text.
 */
#include "events/Pfeilauswertung.h"

#include <gtest/gtest.h>

namespace {

using namespace Pfeilauswertung;

// Takes arrow numbers from 1 to 72 as on the paper sheet, while the array counts from 0.
Blatt mitPfeilen(std::initializer_list<std::pair<int, const char*>> pfeile)
{
    Blatt b;
    for (const auto& [nr, text] : pfeile)
        b.pfeile[std::size_t(nr - 1)] = QString::fromUtf8(text);
    return b;
}

TEST(Pfeilauswertung, EndSumsXAndTens)
{
    // First end: 9 + 10 + 10 + 0 + 5 + 10 = 44 with two X, a small x counting too. In the second
    // end "*" adds nothing, so the half has 44 + 10 = 54.
    Blatt b = mitPfeilen({{1, "9"}, {2, "10"}, {3, "X"}, {4, "0"}, {5, "5"}, {6, "x"}, {7, "*"}, {8, "10"}});
    berechnen(b);
    EXPECT_EQ(b.esumme[0], QStringLiteral("44"));
    EXPECT_EQ(b.xer[0], QStringLiteral("2"));
    EXPECT_EQ(b.esumme[1], QStringLiteral("10"));
    EXPECT_EQ(b.esumme[11], QStringLiteral("0"));
    EXPECT_EQ(b.gsumme[0], QStringLiteral("54"));
    EXPECT_EQ(b.gsumme[1], QStringLiteral("2")); // the X arrows are no tens
    EXPECT_EQ(b.gsumme[2], QStringLiteral("2"));
    EXPECT_EQ(b.gsumme[6], QStringLiteral("54"));
    EXPECT_EQ(b.gsumme[7], QStringLiteral("2"));
    EXPECT_EQ(b.gsumme[8], QStringLiteral("2"));
}

TEST(Pfeilauswertung, HalfResultsTypedOrFromArrows)
{
    Blatt b;
    // Setting a half renews the total at once: 320 + 315 = 635.
    boxsetzen(b, 0, QStringLiteral("320"));
    boxsetzen(b, 3, QStringLiteral("315"));
    EXPECT_EQ(b.gsumme[6], QStringLiteral("635"));
    EXPECT_EQ(b.gsumme[7], QStringLiteral("0"));
    berechnen(b); // no arrow with a value keeps the typed halves
    EXPECT_EQ(b.gsumme[0], QStringLiteral("320"));
    EXPECT_EQ(b.gsumme[6], QStringLiteral("635"));

    b.pfeile[36] = QStringLiteral("10"); // arrow 37, end 7
    b.pfeile[40] = QStringLiteral("X");
    berechnen(b);
    EXPECT_EQ(b.gsumme[0], QStringLiteral("320")); // the first half keeps its text
    // The arrows 10 and X replace the typed 315, and the total becomes 320 + 20 = 340.
    EXPECT_EQ(b.gsumme[3], QStringLiteral("20"));
    EXPECT_EQ(b.gsumme[4], QStringLiteral("1"));
    EXPECT_EQ(b.gsumme[5], QStringLiteral("1"));
    EXPECT_EQ(b.gsumme[6], QStringLiteral("340"));
}

TEST(Pfeilauswertung, EmptyingLeavesEndSumsAtZero)
{
    Blatt b = mitPfeilen({{1, "9"}, {72, "X"}});
    berechnen(b);
    leeren(b);
    for (const auto& p : b.pfeile)
        EXPECT_TRUE(p.isEmpty());
    // End sums show "0" after emptying, but X counts and totals are blank.
    for (int e = 0; e < 12; ++e) {
        EXPECT_EQ(b.esumme[std::size_t(e)], QStringLiteral("0"));
        EXPECT_EQ(b.xer[std::size_t(e)], QString());
    }
    for (const auto& g : b.gsumme)
        EXPECT_EQ(g, QString());
}

TEST(Pfeilauswertung, OneEntryPerArrowField)
{
    // A valid key replaces the entry instead of adding to it, an invalid one leaves it alone, and
    // code 8, the backspace, clears it.
    struct Fall
    {
        const char* vorher;
        int taste;
        const char* nachher;
    } faelle[] = {{"", '+', "10"}, {"", 'x', "X"}, {"", 'X', "X"}, {"", '7', "7"}, {"", '*', "*"},
                  {"7", '8', "8"}, {"10", '5', "5"}, {"X", '+', "10"}, {"9", 'a', "9"}, {"9", ',', "9"},
                  {"9", 8, ""}};
    for (const Fall& f : faelle)
        EXPECT_EQ(pfeiltaste(QString::fromUtf8(f.vorher), f.taste), QString::fromUtf8(f.nachher))
            << f.vorher << " " << f.taste;
    // For whole texts the last valid character counts, except that "10" stays one arrow.
    EXPECT_EQ(pfeileintrag(QStringLiteral("10")), QStringLiteral("10"));
    EXPECT_EQ(pfeileintrag(QStringLiteral("95")), QStringLiteral("5"));
    EXPECT_EQ(pfeileintrag(QStringLiteral("x5")), QStringLiteral("5"));
    EXPECT_EQ(pfeileintrag(QStringLiteral("9a")), QStringLiteral("9"));
    EXPECT_EQ(pfeileintrag(QStringLiteral("ab")), QString());
}

} // namespace

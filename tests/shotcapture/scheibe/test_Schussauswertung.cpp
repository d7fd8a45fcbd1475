/*
 * Checks the evaluation of a list of shot records without any window. auswerten() skips unreadable
 * records, counts at most sixty shots, and returns whole rings, tenths and the Ausschuss under a
 * rule that either counts tens or adds up the rings of a range. The result's text methods format
 * these values for display. Whole rings drop the tenths shot by shot, so the two totals can differ
 * by more than a rounding.
 */
#include "shotcapture/scheibe/Schussauswertung.h"

#include "shotcapture/scheibe/Schussdatensatz.h"

#include <gtest/gtest.h>

using namespace Schussauswertung;

namespace {

// Shots of the given rings in tenths, each at (x, y) = (shot number, 0).
QStringList serie(std::initializer_list<int> zehntel)
{
    QStringList saetze;
    int n = 0;
    for (int z : zehntel)
        saetze << Schussdatensatz::bilden(z, 123, ++n, 0);
    return saetze;
}

// The records are identical, positions included, so these tests depend on the number of shots and
// the ring value alone.
QStringList gleicheSchuesse(int anzahl, int zehntel)
{
    QStringList saetze;
    for (int i = 0; i < anzahl; ++i)
        saetze << Schussdatensatz::bilden(zehntel, 0, 0, 0);
    return saetze;
}

const Ausschussregel zehnerregel{true, {}, {}};

} // namespace

TEST(Schussauswertung, BekannteSerie)
{
    // 10.4 9.8 8.0 10.0 7.5 9.1 10.9 0.0 6.3 9.9 | 10.2 5.0
    const auto e = auswerten(serie({104, 98, 80, 100, 75, 91, 109, 0, 63, 99, 102, 50}), zehnerregel);
    // Each shot loses its tenths before adding, which gives 93 where the sum in tenths is 97.1.
    EXPECT_EQ(e.ringe, 10 + 9 + 8 + 10 + 7 + 9 + 10 + 0 + 6 + 9 + 10 + 5);
    EXPECT_EQ(e.ausschuss, 4);
    EXPECT_EQ(e.kommatext(), QStringLiteral("97.1"));
    EXPECT_EQ(e.ergebnistext(), QStringLiteral("93"));
    EXPECT_EQ(e.ringwerte, QVector<int>({10, 9, 8, 10, 7, 9, 10, 0, 6, 9, 10, 5}));
    // The counts go from ring 10 down to ring 0, each three characters wide. The heading must have
    // the same length for its columns to line up.
    EXPECT_EQ(e.anzahltext(), QStringLiteral("Anzahl:  4  3  1  1  1  1  0  0  0  0  1"));
    EXPECT_EQ(e.schusszeilen(), QStringList({QStringLiteral(" 10  9  8 10  7  9 10  0  6  9"),
                                             QStringLiteral(" 10  5")}));
    EXPECT_EQ(e.serien(), QStringList({QStringLiteral(" 78")}));
    EXPECT_EQ(anzahlueberschrift.size(), e.anzahltext().size());
}

TEST(Schussauswertung, AusschussbereichUndZehner)
{
    QStringList saetze = gleicheSchuesse(30, 80);
    saetze += serie({91, 102, 73, 100, 65}); // shots 31 to 35
    EXPECT_EQ(auswerten(saetze, {false, QStringLiteral("31"), QStringLiteral("40")}).ausschuss, 9 + 10 + 7 + 10 + 6);
    EXPECT_EQ(auswerten(saetze, {false, QStringLiteral("40"), QStringLiteral("31")}).ausschuss, 0);
    // An empty bound reads as 0, so the range 1 to 0 is empty like the reversed one above.
    EXPECT_EQ(auswerten(saetze, {false, QStringLiteral("1"), QString()}).ausschuss, 0);
    // 10.0 and 10.9 are tens, 9.9 is not, as the tenths are not rounded up.
    EXPECT_EQ(auswerten(serie({100, 109, 99}), zehnerregel).ausschuss, 2);
}

TEST(Schussauswertung, ZeilenUndSerienUeberAlleGezaehltenSchuesse)
{
    // 25 shots fill two rows and start a third, but give two sums, because the unfinished ten has
    // none.
    const auto e25 = auswerten(gleicheSchuesse(25, 90), zehnerregel);
    EXPECT_EQ(e25.schusszeilen().size(), 3);
    EXPECT_EQ(e25.schusszeilen().last(), QStringLiteral("  9  9  9  9  9"));
    EXPECT_EQ(e25.serien(), QStringList({QStringLiteral(" 90"), QStringLiteral(" 90")}));
    EXPECT_FALSE(e25.mehralshoechst);

    // The 61st shot sets mehralshoechst and is otherwise ignored: six rows, six sums, 60 × 10
    // rings.
    const auto e61 = auswerten(gleicheSchuesse(61, 100), zehnerregel);
    EXPECT_TRUE(e61.mehralshoechst);
    EXPECT_EQ(e61.ringe, 600);
    EXPECT_EQ(e61.ausschuss, 60);
    EXPECT_EQ(e61.schusszeilen().size(), 6);
    EXPECT_EQ(e61.serien().size(), 6);
    EXPECT_EQ(e61.serien().first(), QStringLiteral("100"));
}

TEST(Schussauswertung, UnlesbareSaetzeZaehlenNicht)
{
    QStringList saetze = serie({95, 88});
    saetze.insert(1, QStringLiteral("12001234+00000+00000")); // ring 12
    saetze.insert(1, QStringLiteral("0950"));
    saetze << QStringLiteral("099?????+00000+00000"); // no position, but a ring
    // The order is now 9.5, two unreadable records, 8.8 and 9.9. Shot numbers count readable
    // records, so number 2 is the 8.8, and the tenths add up to 28.2.
    const auto e = auswerten(saetze, {false, QStringLiteral("2"), QStringLiteral("2")});
    EXPECT_EQ(e.uebergangen, 2);
    EXPECT_EQ(e.ringwerte, QVector<int>({9, 8, 9}));
    EXPECT_EQ(e.ausschuss, 8); // the second readable shot
    EXPECT_EQ(e.kommatext(), QStringLiteral("28.2"));
}

TEST(Schussauswertung, LeereListeGibtNull)
{
    const auto e = auswerten({}, zehnerregel);
    EXPECT_EQ(e.ergebnistext(), QStringLiteral("0"));
    EXPECT_EQ(e.ausschusstext(), QStringLiteral("0"));
    EXPECT_EQ(e.kommatext(), QStringLiteral("0.0"));
    EXPECT_EQ(e.anzahltext(), QStringLiteral("Anzahl:  0  0  0  0  0  0  0  0  0  0  0"));
    EXPECT_TRUE(e.schusszeilen().isEmpty());
    EXPECT_TRUE(e.serien().isEmpty());
}

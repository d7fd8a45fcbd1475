/*
 * Checks that equal keys are gathered into groups, numbered in the order of their first elements,
 * and that gruppe finds a key with or without a guessed group number. In 5, 7, 5, 9, 7 the key 7
 * is group 1, with elements 1 and 4.
 */
#include <gtest/gtest.h>

#include "output/mail/Schluesselgruppen.h"

#include <vector>

namespace {

std::vector<int> alsListe(std::span<const int> elemente)
{
    return {elemente.begin(), elemente.end()};
}

} // namespace

TEST(Schluesselgruppen, GruppenInDerFolgeIhresErstenElements)
{
    const Schluesselgruppen gruppen({5, 7, 5, 9, 7});
    ASSERT_EQ(gruppen.anzahl(), 3);
    EXPECT_EQ(alsListe(gruppen.elemente(gruppen.gruppe(5))), (std::vector<int>{0, 2}));
    EXPECT_EQ(alsListe(gruppen.elemente(gruppen.gruppe(7))), (std::vector<int>{1, 4}));
    EXPECT_EQ(gruppen.gruppe(9), 2);
    EXPECT_EQ(gruppen.gruppe(7, 2), 1) << "a wrong guess";
    EXPECT_EQ(gruppen.gruppe(9, 2), 2);
    EXPECT_EQ(gruppen.gruppe(8, 1), -1);
    EXPECT_TRUE(gruppen.elemente(-1).empty());
    EXPECT_EQ(Schluesselgruppen().gruppe(5, 0), -1);
    EXPECT_TRUE(Schluesselgruppen().leer());
}

TEST(Schluesselgruppen, SchluesselMitGleichenUnterenBits)
{
    std::vector<quint64> schluessel;
    // The lower 40 bits of these keys are zero, so a table choosing slots by low bits alone would
    // send them all to one slot.
    for (quint64 i = 0; i < 5000; ++i)
        schluessel.push_back(i << 40);
    const Schluesselgruppen gruppen(schluessel);
    ASSERT_EQ(gruppen.anzahl(), 5000);
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ(alsListe(gruppen.elemente(gruppen.gruppe(quint64(i) << 40))), std::vector<int>{i});
    EXPECT_EQ(gruppen.gruppe(quint64(5000) << 40), -1);
}

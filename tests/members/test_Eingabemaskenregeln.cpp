/*
 * Tables of inputs and expected answers for rules that need neither window nor database: which tab
 * a mode opens, when a tab is available, what the digits of the rights text lock and which levels
 * may only read. Each test runs its rows in a loop and prints the failing row's input, so one
 * wrong row does not hide the others.
 */
#include "members/Eingabemaskenregeln.h"

#include <gtest/gtest.h>

namespace R = Eingabemaskenregeln;

TEST(Eingabemaskenregeln, ModusBestimmtDenReiterVorn)
{
    // Modes 2 and 3 share tab 0. The last row is a mode with no tab of its own, 42, which also
    // ends at tab 0.
    for (const auto& [modus, reiter] : {std::pair{2, 0}, std::pair{3, 0}, std::pair{501, 1}, std::pair{4, 2},
                                        std::pair{5, 3}, std::pair{6, 4}, std::pair{7, 5}, std::pair{3001, 6},
                                        std::pair{8, 7}, std::pair{9, 8}, std::pair{42, 0}})
        EXPECT_EQ(R::reiterfuermodus(modus), reiter) << modus;
}

// A built detail tab is available when a stored member is shown, never for
// a new member; the finance tab not while the finances are out of sight;
// the personal data always.
TEST(Eingabemaskenregeln, ReiterVerfuegbarNachModusRechtenUndBau)
{
    // One question to the availability rule. Rows that differ in a single value show what decides:
    // tab 2 with "00" is available in mode 3 but not in mode 2, and no longer in mode 3 once it is
    // not built.
    struct Fall
    {
        int reiter;
        bool gebaut;
        int modus;
        // The second digit hides the finance tab: in mode 501 tab 1 is there with "00" and gone
        // with "01". A text too short to have that digit, "1", hides nothing.
        const char* rechte;
        bool verfuegbar;
    };
    for (const Fall& f : {Fall{0, true, 2, "11", true}, Fall{0, true, 3, "01", true},
                          Fall{2, true, 3, "00", true}, Fall{2, true, 2, "00", false},
                          Fall{2, false, 3, "00", false}, Fall{8, true, 9, "11", true},
                          Fall{1, true, 501, "00", true}, Fall{1, true, 501, "01", false},
                          Fall{1, true, 3, "1", true}, Fall{1, true, 2, "00", false},
                          Fall{5, true, 42, "", true}}) {
        EXPECT_EQ(R::reiterverfuegbar(f.reiter, f.gebaut, f.modus, QString::fromLatin1(f.rechte)), f.verfuegbar)
            << f.reiter << " " << f.gebaut << " " << f.modus << " " << f.rechte;
    }
}

TEST(Eingabemaskenregeln, RechteZiffern)
{
    // The first digit locks changes, the second the finances, and only a 1 locks: neither an empty
    // text nor a "2" does.
    for (const auto& [rechte, aendern, finanzen] : {std::tuple{"00", false, false}, std::tuple{"10", true, false},
                                                    std::tuple{"01", false, true}, std::tuple{"", false, false},
                                                    std::tuple{"2", false, false}}) {
        EXPECT_EQ(R::aenderungengesperrt(QString::fromLatin1(rechte)), aendern) << rechte;
        EXPECT_EQ(R::finanzengesperrt(QString::fromLatin1(rechte)), finanzen) << rechte;
    }
}

TEST(Eingabemaskenregeln, NurLesenSindDieStufenFuenfBisNeun)
{
    // Both edges are tested from each side: 4 and 10 may write, 5 and 9 may not.
    for (const auto& [stufe, nurLesen] : {std::pair{0, false}, std::pair{4, false}, std::pair{5, true},
                                          std::pair{9, true}, std::pair{10, false}})
        EXPECT_EQ(R::nurLesen(stufe), nurLesen) << stufe;
}

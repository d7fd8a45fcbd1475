#include <gtest/gtest.h>

#include "exchange/Datenabgleichsdatei.h"

#include <vector>

namespace {

std::vector<qsizetype> kette(const Datenabgleichsdatei::Abschnitt& abschnitt, const char* kennung)
{
    std::vector<qsizetype> zeilen;
    for (qsizetype z = abschnitt.ersteZeile(QByteArrayView(kennung)); z >= 0; z = abschnitt.naechsteZeile(z))
        zeilen.push_back(z);
    return zeilen;
}

} // namespace

// Each member's lines chained in file order, whatever its reference
// spells: a near number, one far beyond the others, one with a leading
// zero (a text, not the number) and a text.
TEST(Abschnittsketten, JedeKennungFindetIhreZeilenInDateifolge)
{
    Datenabgleichsdatei::Abschnitt abschnitt;
    const char* kennungen[] = {"5", "999999999", "3", "007", "5", "7", "x", "999999999", "3", "5", "7"};
    for (const char* k : kennungen)
        abschnitt.zeileAnhaengen(0, 1, QByteArrayView(k));
    EXPECT_EQ(kette(abschnitt, "5"), (std::vector<qsizetype>{0, 4, 9}));
    EXPECT_EQ(kette(abschnitt, "999999999"), (std::vector<qsizetype>{1, 7}));
    EXPECT_EQ(kette(abschnitt, "3"), (std::vector<qsizetype>{2, 8}));
    EXPECT_EQ(kette(abschnitt, "007"), (std::vector<qsizetype>{3}));
    EXPECT_EQ(kette(abschnitt, "7"), (std::vector<qsizetype>{5, 10}));
    EXPECT_EQ(kette(abschnitt, "x"), (std::vector<qsizetype>{6}));
    for (const char* keine : {"4", "6", "0", "1000000", "07", "99999999"})
        EXPECT_EQ(abschnitt.ersteZeile(QByteArrayView(keine)), -1) << keine;
}

/*
 * Checks an amount type that counts in whole ten-thousandths, so 1 is 10000 units and one cent is
 * 100. Texts are parsed into units, units are rounded back into text, and sums are compared for
 * equality, which integer units allow.
 */
#include <gtest/gtest.h>

#include "platform/Betrag.h"

#include <limits>

TEST(Betrag, LiestTexteExakt)
{
    struct Fall { const char* text; std::int64_t einheiten; };
    // A lone "." is the decimal mark, while several without a "," only group: "12.5" is 12.5, but
    // "1.5." is 15. A fifth decimal rounds half away from zero.
    const Fall faelle[] = {
        {"1234567,89", 12345678900}, {"1.234.567,89", 12345678900}, {"12.5", 125000},
        {" -3 ", -30000}, {"0,00005", 1}, {"0,00004", 0}, {"-0,00005", -1}, {"12 kg", 120000},
        {"10000.00", 100000000},
        // The right-most "." is the mark once a "." follows the first ",";
        // a second "," ends the number.
        {"1,234.5", 12345000}, {"1.2.3,4", 1234000}, {"1,2,3", 12000}, {"1.5.", 150000},
        {"-,5", -5000}, {"+3.10", 31000}, {",5", 5000}, {"12,", 120000},
    };
    for (const auto& f : faelle) {
        const auto b = Betrag::lesen(QString::fromUtf8(f.text));
        // Must stop the test here, since the next line dereferences the optional.
        ASSERT_TRUE(b.has_value()) << f.text;
        EXPECT_EQ(b->einheiten(), f.einheiten) << f.text;
    }
    EXPECT_FALSE(Betrag::lesen(u"abc").has_value());
    EXPECT_FALSE(Betrag::lesen(u"").has_value());
    // Twenty digits exceed 64 bits even before scaling to units.
    EXPECT_FALSE(Betrag::lesen(u"99999999999999999999").has_value());
    // A digit or mark must directly follow a single sign, and only ASCII digits count.
    for (const char16_t* ohneZahl : {u"- 5", u"+-5", u".", u",", u"-", u"١٢٣"})
        EXPECT_FALSE(Betrag::lesen(ohneZahl).has_value()) << QString::fromUtf16(ohneZahl).toStdString();
}

TEST(Betrag, FormatiertGerundetUndMitTausenderpunkt)
{
    const Betrag b = *Betrag::lesen(u"1234567,895");
    EXPECT_EQ(b.text(2), QStringLiteral("1234567,90"));
    EXPECT_EQ(b.text(2, QLatin1Char('.')), QStringLiteral("1234567.90"));
    EXPECT_EQ((-b).text(0), QStringLiteral("-1234568"));
    EXPECT_EQ(b.anzeige(QStringLiteral("€")), QStringLiteral("1.234.567,90 €"));
    EXPECT_EQ(Betrag::ausCent(-50).anzeige(QStringLiteral("€")), QStringLiteral("-0,50 €"));
    EXPECT_EQ(Betrag::ausCent(123450).anzeige(QString()), QStringLiteral("1.234,50"));
    EXPECT_EQ(Betrag::ausCent(-5).text(2), QStringLiteral("-0,05"));
    // -0,0049 rounds to zero, which must lose its minus sign.
    EXPECT_EQ(Betrag::ausEinheiten(-49).text(2), QStringLiteral("0,00"));
    EXPECT_EQ(Betrag::ausEinheiten(10001).text(4), QStringLiteral("1,0001"));
    // At this magnitude, adding half a unit of rounding (5000) would overflow 64 bits;
    // 922337203685477,5807 must still round up.
    EXPECT_EQ(Betrag::ausEinheiten(std::numeric_limits<std::int64_t>::min() + 1).text(0),
              QStringLiteral("-922337203685478"));
    // The bytes appended for files are the same text.
    for (const Betrag betrag : {b, -b, Betrag::ausEinheiten(-49), Betrag::ausEinheiten(std::numeric_limits<std::int64_t>::max())})
        for (int stellen : {0, 2, 4}) {
            // The leading "x" shows that existing bytes are kept.
            std::string bytes = "x";
            betrag.textAnhaengen(bytes, stellen, '.');
            EXPECT_EQ(QString::fromStdString(bytes), QLatin1Char('x') + betrag.text(stellen, QLatin1Char('.')));
        }
}

TEST(Betrag, SummeBleibtExakt)
{
    Betrag summe;
    // 0,10 has no exact binary fraction, so a sum in doubles would drift.
    for (int i = 0; i < 1000; ++i)
        summe += *Betrag::lesen(u"0,10");
    EXPECT_EQ(summe, Betrag::ausCent(10000));
    EXPECT_EQ(Betrag::ausDouble(1234567.89).text(2), QStringLiteral("1234567,89"));
}

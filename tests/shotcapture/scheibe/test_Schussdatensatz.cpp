/*
 * Covers the text form of a shot and the memo that stores such records. A record has 20 characters
 * at fixed places: three digits for the ring in tenths, five for the Teiler, then x and y, each as
 * a sign and five digits. The functions cut out, check, build and turn these fields. Schussmemo
 * puts a fixed block of ring values in front of the records, so one lost character would shift
 * what follows.
 */
#include "shotcapture/scheibe/Schussdatensatz.h"
#include "shotcapture/scheibe/Schussmemo.h"

#include "support/Testumgebung.h"

#include <gtest/gtest.h>

using namespace Schussdatensatz;

TEST(Schussdatensatz, FelderNachPosition)
{
    // Read by position: 098 is 9.8, 01234 is a Teiler of 123.4, and the rest is x = -123 and y =
    // +456. bilden() takes the same numbers and must give back the same text.
    const QString satz = QStringLiteral("09801234-00123+00456");
    EXPECT_TRUE(gueltig(satz));
    EXPECT_EQ(ring(satz), 9);
    EXPECT_EQ(ringtext(satz), QStringLiteral("09.8"));
    EXPECT_FLOAT_EQ(ringzehntel(satz), 9.8f);
    EXPECT_EQ(teilertext(satz), QStringLiteral("0123.4"));
    EXPECT_EQ(x(satz), -123);
    EXPECT_EQ(y(satz), 456);
    EXPECT_EQ(xtext(satz), QStringLiteral("-00123"));
    EXPECT_FALSE(ohneposition(satz));
    // Five question marks in place of the Teiler mark a shot without a position, whatever the
    // coordinates say.
    EXPECT_TRUE(ohneposition(QStringLiteral("105?????+00000+00000")));
    EXPECT_EQ(bilden(98, 1234, -123, 456), satz);
    EXPECT_EQ(bilden(105, 0, 0, -7), QStringLiteral("10500000+00000-00007"));
}

TEST(Schussdatensatz, NurLesbareSaetzeGelten)
{
    // Question marks are accepted when they fill the whole Teiler field, not when one is mixed
    // with digits.
    const struct
    {
        const char* satz;
        bool gueltig;
    } faelle[] = {
        {"10901234+00123-00456", true},
        {"000?????+00000+00000", true},
        {"11001234+00123-00456", false}, // ring 11 has no count
        {"99901234+00123-00456", false},
        {"1090123+00123-00456", false},  // 19 characters
        {"109012345+00123-0045", false}, // sign out of place
        {"10901234+0012x-00456", false},
        {"10901?34+00123-00456", false},
        {"", false},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(gueltig(QString::fromLatin1(fall.satz)), fall.gueltig) << fall.satz;
}

TEST(Schussdatensatz, VierteldrehungNachVorzeichentafel)
{
    // Ten millimetres right of the centre becomes ten millimetres below it.
    EXPECT_EQ(vierteldrehung(QStringLiteral("10300123+01000+00000")), QStringLiteral("10300123+00000-01000"));
    // The new x is the old y with its sign; the new y is the old x with its sign reversed. A sign
    // other than "+" is treated like a minus, so it turns into "+".
    const struct
    {
        const char* vorher;
        const char* nachher;
    } faelle[] = {
        {"10000000+00001+00002", "10000000+00002-00001"},
        {"10000000+00001-00002", "10000000-00002-00001"},
        {"10000000-00001-00002", "10000000-00002+00001"},
        {"10000000-00001+00002", "10000000+00002+00001"},
        {"10000000x00001+00002", "10000000+00002+00001"},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(vierteldrehung(QString::fromLatin1(fall.vorher)), QString::fromLatin1(fall.nachher)) << fall.vorher;
    QString satz = QStringLiteral("09700345-01234+05678");
    for (int i = 0; i < 4; ++i)
        satz = vierteldrehung(satz);
    EXPECT_EQ(satz, QStringLiteral("09700345-01234+05678"));
}

TEST(Schussdatensatz, LageAusTeilerUndWinkel)
{
    // The angle starts at the top and runs clockwise: 0 is straight up, 90 to the right. Zeros
    // keep a sign. The expected y fits the root of the Teiler squared minus the rounded x squared:
    // 50000 at 45 degrees gives x = 35355 and a root of about 35355.7, so y is 35356 and not equal
    // to x.
    const struct
    {
        qint64 teiler;
        double winkel;
        const char* x;
        const char* y;
    } faelle[] = {
        {123, 90, "+00123", "-00000"},
        {123, 0, "+00000", "+00123"},
        {123, 270, "-00123", "+00000"},
        {123, 180, "-00000", "-00123"},
        // The square of 50000 does not fit 32 bits.
        {50000, 45, "+35355", "+35356"},
        {99999, 300, "-86602", "+49999"},
    };
    for (const auto& fall : faelle) {
        const Lage lage = lageausteiler(fall.teiler, fall.winkel);
        EXPECT_EQ(lage.xfeld, QString::fromLatin1(fall.x)) << fall.teiler << " " << fall.winkel;
        EXPECT_EQ(lage.yfeld, QString::fromLatin1(fall.y)) << fall.teiler << " " << fall.winkel;
    }
}

TEST(Schussmemo, RingblockUndSchussdaten)
{
    // Each ring value takes two characters, "10" and then " 9"; blanks fill the block up to the
    // first record.
    const QString ringe = QStringLiteral("10 9").leftJustified(Schussmemo::ringblock, QLatin1Char(' '));
    const QString satz1 = QStringLiteral("10001234+00123-00456");
    const QString satz2 = QStringLiteral("09000222-00001+00002");

    EXPECT_FALSE(Schussmemo::mitschussdaten(ringe));
    EXPECT_TRUE(Schussmemo::schussdaten(ringe).isEmpty());
    EXPECT_EQ(Schussmemo::schussdaten(ringe + satz1 + satz2), QStringList({satz1, satz2}));
    // A cut-off record at the end is returned as it stands, so callers must check it with
    // gueltig().
    EXPECT_EQ(Schussmemo::schussdaten(ringe + satz1 + QStringLiteral("0900")),
              QStringList({satz1, QStringLiteral("0900")}));
    EXPECT_EQ(Schussmemo::ringwerte(ringe)[0], 10);
    EXPECT_EQ(Schussmemo::ringwerte(ringe)[1], 9);
    EXPECT_EQ(Schussmemo::ringwerte(QString())[0], 0);

    // A memo that lost the blank in front of its first value " 9".
    const QString verloren = ringe.mid(0, 0) + QStringLiteral("9 8").leftJustified(119, QLatin1Char(' ')) + satz1;
    EXPECT_EQ(Schussmemo::lesbar(verloren), QLatin1Char(' ') + verloren);
    EXPECT_EQ(Schussmemo::ringwerte(verloren)[0], 9);
    EXPECT_EQ(Schussmemo::ringwerte(verloren)[1], 8);
    EXPECT_EQ(Schussmemo::schussdaten(verloren), QStringList({satz1}));
    EXPECT_EQ(Schussmemo::lesbar(ringe + satz1), ringe + satz1);
    // A memo of blanks alone has lost nothing and stays unchanged.
    EXPECT_EQ(Schussmemo::lesbar(QStringLiteral("   ")), QStringLiteral("   "));
}

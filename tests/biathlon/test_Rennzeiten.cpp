/*
 * Checks two functions on race times: one completes a typed run time, the other works out run time
 * and total time of a participant. Both work on texts. Clock times read hours:minutes:seconds,
 * while run and total times have three digits of minutes, then seconds, then a two-digit fraction.
 * Each parameterised test takes its rows from a table of inputs and expected texts.
 */
#include "biathlon/Rennzeiten.h"

#include "support/Testumgebung.h"
#include "support/Utf8text.h"

#include <gtest/gtest.h>

namespace {

struct Vervollstaendigung
{
    const char* eingabe;
    const char* ergebnis;
};

class Zeitmillimake : public ::testing::TestWithParam<Vervollstaendigung>
{
};

TEST_P(Zeitmillimake, FillsTheRunTimeFromTheRight)
{
    EXPECT_EQ(zeitmillimake(QString::fromUtf8(GetParam().eingabe)), QString::fromUtf8(GetParam().ergebnis));
}

// Colons and outer blanks are dropped, the digits are filled with zeros on the left to seven and
// split 3-2-2: "13050" becomes 0013050, then "001:30:50". Seconds are not limited to 59, as
// "123:45:67" shows. Eight digits, or none at all, give an empty text.
INSTANTIATE_TEST_SUITE_P(Faelle, Zeitmillimake,
                         ::testing::Values(Vervollstaendigung{"5", "000:00:05"}, Vervollstaendigung{"12", "000:00:12"},
                                           Vervollstaendigung{"123", "000:01:23"},
                                           Vervollstaendigung{"1234", "000:12:34"},
                                           Vervollstaendigung{"13050", "001:30:50"},
                                           Vervollstaendigung{"1:23:45", "001:23:45"},
                                           Vervollstaendigung{"001:30:50", "001:30:50"},
                                           Vervollstaendigung{" 1234567 ", "123:45:67"},
                                           Vervollstaendigung{"12345678", ""}, Vervollstaendigung{":", ""},
                                           Vervollstaendigung{"", ""}));

// `vorher` is the state before the calculation; the two texts are what run time and total time
// must be afterwards.
struct Zeitfall
{
    const char* name;
    Rennzeiten vorher;
    const char* laufzeit;
    const char* gesamtzeit;
};

// The last three arguments are seconds: `einzel` and `gut` are taken off the run time, `strafe` is
// added.
Rennzeiten zeiten(const char* start, const char* ziel, const char* lauf, const char* gesamt, const char* einzel,
                  const char* gut, const char* strafe)
{
    return {q(start), q(ziel), q(lauf), q(gesamt), q(einzel), q(gut), q(strafe)};
}

class Zeitenberechnen : public ::testing::TestWithParam<Zeitfall>
{
};

TEST_P(Zeitenberechnen, RunAndTotalTime)
{
    // Works on a copy, so the start and finish times can be compared with the untouched parameter
    // afterwards.
    Rennzeiten z = GetParam().vorher;
    zeitenberechnen(z);
    EXPECT_EQ(z.laufzeit, q(GetParam().laufzeit));
    EXPECT_EQ(z.gesamtzeit, q(GetParam().gesamtzeit));
    // The inputs stay as they were.
    EXPECT_EQ(z.startzeit, GetParam().vorher.startzeit);
    EXPECT_EQ(z.zielzeit, GetParam().vorher.zielzeit);
}

// Clock times win over a typed run time: 09:58:30 to 10:25:45 gives 27 minutes 15 seconds. With
// all three seconds fields empty the total copies the run time, so "000:75:00" stays; a "0" in one
// of them is enough to have it computed as "001:15:00". For 001:30:50 with 20, 10 and 60 the sum
// is 90.5 - 20 - 10 + 60 = 120.5 seconds, or "002:00:50". A total below zero becomes zero, and
// without a run time the total is left alone.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Zeitenberechnen,
    ::testing::Values(
        Zeitfall{"Sekunden", zeiten("10:00:00", "10:00:59", "", "", "", "", ""), "000:59:00", "000:59:00"},
        Zeitfall{"Minute", zeiten("10:00:00", "10:01:00", "", "", "", "", ""), "001:00:00", "001:00:00"},
        Zeitfall{"UeberStunde", zeiten("09:58:30", "10:25:45", "", "", "", "", ""), "027:15:00", "027:15:00"},
        Zeitfall{"Gleich", zeiten("10:00:00", "10:00:00", "", "", "", "", ""), "000:00:00", "000:00:00"},
        Zeitfall{"GetippteLaufzeitOhneSekundenfelder", zeiten("", "", "000:75:00", "", "", "", ""), "000:75:00",
                 "000:75:00"},
        Zeitfall{"GetippteLaufzeitMitNull", zeiten("", "", "000:75:00", "", "", "0", ""), "000:75:00", "001:15:00"},
        Zeitfall{"GutschriftenUndStrafe", zeiten("", "", "001:30:50", "", "20", "10", "60"), "001:30:50",
                 "002:00:50"},
        Zeitfall{"NieNegativ", zeiten("", "", "000:10:00", "", "30", "", ""), "000:10:00", "000:00:00"},
        Zeitfall{"OhneLaufzeitBleibtGesamtzeit", zeiten("", "", "", "004:00:00", "", "", "20"), "",
                 "004:00:00"},
        Zeitfall{"UhrzeitenErsetzenGetippteLaufzeit", zeiten("10:00:00", "10:02:00", "099:00:00", "", "", "", ""),
                 "002:00:00", "002:00:00"},
        // A finish before the start gives no run time, never a negative
        // text; the typed run time stays until the times are put right.
        Zeitfall{"ZielVorStart", zeiten("10:00:00", "09:59:59", "003:00:00", "", "", "", ""), "003:00:00",
                 "003:00:00"},
        Zeitfall{"ZielVorStartOhneLaufzeit", zeiten("10:00:00", "09:59:59", "", "", "", "", "20"), "", ""}),
    [](const auto& fall) { return std::string(fall.param.name); });

} // namespace

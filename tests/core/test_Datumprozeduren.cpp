/*
 * Checks the functions that complete, read and format dates and times, mostly as tables of input
 * and expected text. Typed short dates depend on the global berechnungsdatum, so the fixtures set
 * it before the test body runs, either from the case itself or to a fixed day in 2025; where it is
 * not set, the expected value is worked out from today's date. Some functions also rewrite the
 * text passed by pointer, and those tests check both the result and the text afterwards.
 */
#include <gtest/gtest.h>

#include "core/Datumprozeduren.h"
#include "core/Berechnungsdatum.h"
#include "support/Programmzustand.h"

#include <ostream>

namespace {

// Reference date, input and the expected result.
struct DatumFall
{
    // Copied into berechnungsdatum before the test body runs, so cases with different reference
    // dates can stand in one table.
    const char* bezug;
    const char* eingabe;
    const char* erwartet;
};

// GoogleTest uses this operator to print the parameter, so a failing case shows up as "32" bei
// 15.03.2025 and not as raw bytes.
std::ostream& operator<<(std::ostream& aus, const DatumFall& f)
{
    return aus << '"' << f.eingabe << "\" bei " << f.bezug;
}

class MitBezugsdatum : public ProgrammzustandMitFall<DatumFall>
{
protected:
    void SetUp() override
    {
        ProgrammzustandMitFall::SetUp();
        // Set after the base class's SetUp, so nothing done there can replace the date of the
        // case.
        berechnungsdatum = QString::fromUtf8(GetParam().bezug);
    }
    QString eingabe() const { return QString::fromUtf8(GetParam().eingabe); }
    QString erwartet() const { return QString::fromUtf8(GetParam().erwartet); }
};

// ---------------------------------------------------------------- datumergaenzen

class Datumergaenzen : public MitBezugsdatum {};

TEST_P(Datumergaenzen, ErgaenztAusDemBezugsdatum)
{
    EXPECT_EQ(datumergaenzen(eingabe()), erwartet());
}

// Digits without dots are read by their count: two are a day, or day and month when too large for
// a day (31 gives 31.03., 32 gives 03.02.), four are day and month, six and eight add the year.
// Other counts from three up give an empty text. With dots, the last two digits of a part count,
// so 123.4 becomes 23.04.2025. The result need not be a real date: "1." gives month 00.
INSTANTIATE_TEST_SUITE_P(
    Kurzformen, Datumergaenzen,
    ::testing::Values(DatumFall{"15.03.2025", "", ""}, DatumFall{"15.03.2025", "   ", ""},
                      DatumFall{"15.03.2025", ".  .", ""}, DatumFall{"15.03.2025", "  .  .    ", ""},
                      DatumFall{"15.03.2025", "01.02.2003", "01.02.2003"},
                      DatumFall{"15.03.2025", "7", "07.03.2025"}, DatumFall{"15.03.2025", " 7 ", "07.03.2025"},
                      DatumFall{"15.03.2025", "28", "28.03.2025"}, DatumFall{"15.03.2025", "31", "31.03.2025"},
                      DatumFall{"15.03.2025", "32", "03.02.2025"}, DatumFall{"15.03.2025", "45", "04.05.2025"},
                      DatumFall{"15.03.2025", "0112", "01.12.2025"},
                      DatumFall{"15.03.2025", "010290", "01.02.1990"},
                      DatumFall{"15.03.2025", "01022003", "01.02.2003"},
                      DatumFall{"15.03.2025", "123", ""}, DatumFall{"15.03.2025", "12345", ""},
                      DatumFall{"15.03.2025", "1234567", ""}, DatumFall{"15.03.2025", "123456789", ""},
                      DatumFall{"15.03.2025", "1.2", "01.02.2025"}, DatumFall{"15.03.2025", "15.10", "15.10.2025"},
                      DatumFall{"15.03.2025", "1.", "01.00.2025"}, DatumFall{"15.03.2025", "123.4", "23.04.2025"},
                      DatumFall{"15.03.2025", "1.2.03", "01.02.2003"},
                      DatumFall{"15.03.2025", "01.2.03", "01.02.2003"},
                      DatumFall{"15.03.2025", "1.12.03", "01.12.2003"},
                      DatumFall{"15.03.2025", "1.2.", ""}, DatumFall{"15.03.2025", "1.2.2003", "01.02.2003"},
                      DatumFall{"15.03.2025", "1.2.203", ""}));

// A typed two-digit year lands within the ninety years before and the ten
// years after the reference year, dotted or not, also across a century.
INSTANTIATE_TEST_SUITE_P(
    Jahrhundertfenster, Datumergaenzen,
    ::testing::Values(DatumFall{"15.03.2025", "010335", "01.03.2035"},
                      DatumFall{"15.03.2025", "010336", "01.03.1936"},
                      DatumFall{"15.03.2025", "01.03.35", "01.03.2035"},
                      DatumFall{"15.03.2025", "01.03.36", "01.03.1936"},
                      DatumFall{"15.03.2025", "01.02.90", "01.02.1990"},
                      DatumFall{"15.03.2025", "1.2.25", "01.02.2025"},
                      DatumFall{"15.03.1998", "010305", "01.03.2005"},
                      DatumFall{"15.03.1998", "010308", "01.03.2008"},
                      DatumFall{"15.03.1998", "010309", "01.03.1909"},
                      DatumFall{"15.03.1998", "1.3.05", "01.03.2005"},
                      DatumFall{"01.01.2095", "01.03.04", "01.03.2104"},
                      DatumFall{"01.01.2095", "01.03.06", "01.03.2006"},
                      DatumFall{"01.01.2000", "010110", "01.01.2010"},
                      DatumFall{"01.01.2000", "010111", "01.01.1911"}));

using OhneBezugsdatum = Programmzustand;

// No reference date is set here, so month and year come from today. mid(3) cuts the day and its
// dot from dd.mm.yyyy, and "07." takes their place.
TEST_F(OhneBezugsdatum, DatumergaenzenNimmtHeute)
{
    const QDate heute = QDate::currentDate();
    EXPECT_EQ(datumergaenzen(QStringLiteral("7")), QStringLiteral("07.") + datumtextbilden(heute).mid(3));
}

// ---------------------------------------------------------------- jahrergaenzen

class Jahrergaenzen : public MitBezugsdatum {};

TEST_P(Jahrergaenzen, LiestAchtZeichenNachDenRegionalenRegeln)
{
    EXPECT_EQ(jahrergaenzen(eingabe()), erwartet());
}

// Only a text of eight characters that reads as a real date is changed. "1.2.2003" and " 1.2.03 "
// with its blanks both have eight; "1.2.3" is too short, 31.02.03 does not exist, and 01022003 has
// no separators. Two-digit years split at a fixed point, 29 giving 2029 and 30 giving 1930, unlike
// the window around the reference year in datumergaenzen.
INSTANTIATE_TEST_SUITE_P(
    Texte, Jahrergaenzen,
    ::testing::Values(DatumFall{"15.03.2025", "", ""}, DatumFall{"15.03.2025", "   ", ""},
                      DatumFall{"15.03.2025", "01.02.03", "01.02.2003"},
                      DatumFall{"15.03.2025", "1.2.2003", "01.02.2003"},
                      DatumFall{"15.03.2025", "01.02.29", "01.02.2029"},
                      DatumFall{"15.03.2025", "01.02.30", "01.02.1930"},
                      DatumFall{"15.03.2025", "31.02.03", "31.02.03"},
                      DatumFall{"15.03.2025", "01022003", "01022003"},
                      DatumFall{"15.03.2025", "1.2.3", "1.2.3"},
                      DatumFall{"15.03.2025", "01.02.2003", "01.02.2003"},
                      DatumFall{"15.03.2025", " 1.2.03 ", "01.02.2003"}));

// ---------------------------------------------------------------- sortierdatumbilden

struct SortierFall
{
    const char* eingabe;
    // Year, month and day as eight digits, so that comparing keys as text compares the dates.
    const char* schluessel;
    // What the passed string holds after the call, which writes through the pointer.
    const char* danach;
};

std::ostream& operator<<(std::ostream& aus, const SortierFall& f)
{
    return aus << '"' << f.eingabe << '"';
}

// Pins the reference date, so that nothing below which consults it varies with the day of the run.
// It takes no parameter, which lets plain TEST_F tests use it too.
class Bezugsdatum2025 : public Programmzustand
{
protected:
    void SetUp() override
    {
        Programmzustand::SetUp();
        berechnungsdatum = QStringLiteral("15.03.2025");
    }
};

// TEST_P needs a fixture with a parameter, so the interface is added here to the plain one.
class Sortierdatumbilden : public Bezugsdatum2025, public ::testing::WithParamInterface<SortierFall> {};

TEST_P(Sortierdatumbilden, GibtDenSchluesselUndReparierteDenText)
{
    QString datum = QString::fromUtf8(GetParam().eingabe);
    EXPECT_EQ(sortierdatumbilden(&datum), QString::fromUtf8(GetParam().schluessel));
    EXPECT_EQ(datum, QString::fromUtf8(GetParam().danach));
}

// The text is repaired along with the key: 12.1.2003 gives 20030112 and becomes 12.01.2003. A time
// of day stays in the text but not in the key. Empty input is no error: both key and text become
// "00".
INSTANTIATE_TEST_SUITE_P(
    Texte, Sortierdatumbilden,
    ::testing::Values(SortierFall{"01.02.2003", "20030201", "01.02.2003"},
                      SortierFall{"1.2.2003", "20030201", "01.02.2003"},
                      SortierFall{"12.1.2003", "20030112", "12.01.2003"},
                      SortierFall{"1.12.2003", "20031201", "01.12.2003"},
                      SortierFall{"1.2.03", "20030201", "01.02.2003"},
                      SortierFall{"01.02.90", "19900201", "01.02.1990"},
                      SortierFall{"01.02.2003 10:30:00", "20030201", "01.02.2003 10:30:00"},
                      SortierFall{"", "00", "00"}));

TEST_F(Bezugsdatum2025, SortierschluesselOrdnenWieDieDaten)
{
    EXPECT_LT(sortierdatumbilden(QStringLiteral("31.12.1999")), sortierdatumbilden(QStringLiteral("1.1.00")));
    // As plain text "1.2.2003" would come before "2.1.2003"; the keys 20030102 and 20030201 put
    // January first.
    EXPECT_LT(sortierdatumbilden(QStringLiteral("2.1.2003")), sortierdatumbilden(QStringLiteral("1.2.2003")));
    // Passed as a constant, not by pointer: the key is the same, but the text stays as typed.
    const QString steuerelement = QStringLiteral("1.2.03");
    EXPECT_EQ(sortierdatumbilden(steuerelement), QStringLiteral("20030201"));
    EXPECT_EQ(steuerelement, QStringLiteral("1.2.03"));
}

// ---------------------------------------------------------------- sqldatumbilden

TEST(Sqldatumbilden, BautDasLiteralUndRepariertGueltigeDaten)
{
    // The literal is month/day/year between # signs. Unlike the sort key, this call also drops a
    // time of day from the text. 31.02.2024 does not exist: its parts still go into the literal,
    // but the text is left alone.
    const struct { const char* eingabe; const char* literal; const char* danach; } faelle[] = {
        {"31.12.2024", "#12/31/2024#", "31.12.2024"},
        {"1.2.03", "#02/01/2003#", "01.02.2003"},
        {"01.02.2003 10:30:00", "#02/01/2003#", "01.02.2003"},
        {"2003-02-01", "#02/01/2003#", "01.02.2003"},
        {"31.02.2024", "#02/31/2024#", "31.02.2024"},
    };
    for (const auto& f : faelle) {
        // A fresh copy for each case, because the call may rewrite it.
        QString datum = QString::fromUtf8(f.eingabe);
        EXPECT_EQ(sqldatumbilden(&datum), QString::fromUtf8(f.literal)) << f.eingabe;
        EXPECT_EQ(datum, QString::fromUtf8(f.danach)) << f.eingabe;
    }
}

TEST(Regionaldatumlesen, ErgaenztEinFehlendesJahrMitDemLaufenden)
{
    // The missing year is taken from the system clock, not from berechnungsdatum.
    EXPECT_EQ(regionaldatumlesen(QStringLiteral("1.2.")), QDate(QDate::currentDate().year(), 2, 1));
    EXPECT_EQ(regionaldatumlesen(QStringLiteral("1/2/2003")), QDate(2003, 2, 1));
    // An impossible hour makes the whole reading invalid; the date part is not rescued.
    EXPECT_FALSE(regionaldatumlesen(QStringLiteral("01.02.2003 25:00")).isValid());
    EXPECT_FALSE(regionaldatumlesen(QStringLiteral("1.2.3.4")).isValid());
    EXPECT_FALSE(regionaldatumlesen(QString()).isValid());
}

// ---------------------------------------------------------------- times

TEST(Zeitergaenzen, ErgaenztZiffernZurUhrzeit)
{
    // Colons only separate: the digits are joined, filled with zeros on the left to six and split
    // into pairs. So 12:3 is 123 and becomes 00:01:23, and 1:2:3 gives the same, not 01:02:03.
    // More than six digits give an empty text. The pairs are not checked for range, as 99 seconds
    // show.
    const struct { const char* eingabe; const char* erwartet; } faelle[] = {
        {"", ""},        {"   ", ""},        {"5", "00:00:05"},       {"99", "00:00:99"},
        {"123", "00:01:23"}, {"1:2:3", "00:01:23"}, {"12:3", "00:01:23"}, {"1234", "00:12:34"},
        {"12345", "01:23:45"}, {"123456", "12:34:56"}, {" 12:34:56 ", "12:34:56"}, {"1234567", ""},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(zeitergaenzen(QString::fromUtf8(f.eingabe)), QString::fromUtf8(f.erwartet)) << f.eingabe;
}

TEST(Uhrzeitumrechnen, ZaehltSekunden)
{
    // 1 * 3600 + 2 * 60 + 3 = 3723.
    EXPECT_EQ(uhrzeitumrechnen(QStringLiteral("01:02:03")), 3723);
    EXPECT_EQ(uhrzeitumrechnen(QStringLiteral("23:59:59")), 86399);
    EXPECT_EQ(uhrzeitumrechnen(QStringLiteral("00:00:00")), 0);
    EXPECT_EQ(uhrzeitumrechnen(QString()), 0);
}

TEST(Laufzeit, FormatiertUndRechnetZurueck)
{
    // Hundredths of a second as minutes:seconds:hundredths. 123456 is 1234.56 seconds, that is 20
    // minutes, 34 seconds and 56 hundredths. Minutes are filled up to three digits but may grow
    // beyond them: one more than 999:59:99 is 1000:00:00.
    const struct { qint32 hundertstel; const char* text; } faelle[] = {
        {123456, "020:34:56"}, {0, "000:00:00"}, {99, "000:00:99"}, {100, "000:01:00"},
        {5999999, "999:59:99"}, {6000000, "1000:00:00"}, {60012345, "10002:03:45"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(laufzeitformatieren(f.hundertstel), QString::fromUtf8(f.text)) << f.hundertstel;
        EXPECT_EQ(laufzeitumrechnen(QString::fromUtf8(f.text)), f.hundertstel) << f.text;
    }
    // The sign stands before the padded minutes. Only the formatting is checked for negative
    // values, not the way back.
    EXPECT_EQ(laufzeitformatieren(-1), QStringLiteral("-000:00:01"));
}

} // namespace

/*
 * Checks the text and number procedures against tables of inputs and expected results: reading
 * numbers typed with a comma or a point, writing them back with fixed decimals, filling columns,
 * spelling out umlauts and filtering keystrokes. Procedures given a pointer may rewrite the
 * caller's value, so many tables hold that value beside the result, while arguments passed
 * directly are checked to stay as they were. Larger tables run as parameterised suites, one test a
 * row, and smaller ones as a loop over a local array. The case structs print themselves through
 * the name in `Wert`, so a failing row can be told from its neighbours.
 */
#include <gtest/gtest.h>

#include "core/Fensteruebergabe.h"
#include "core/Textprozeduren.h"
#include "support/Programmzustand.h"

#include <QDateTime>

#include <ostream>
#include <utility>
#include <vector>

namespace {

// Gives a variant that holds a string, even for "". The tables therefore keep text("") and the
// invalid QVariant() as separate rows.
QVariant text(const char* utf8)
{
    return QVariant(QString::fromUtf8(utf8));
}

// The result of Betrag::lesen is dereferenced unchecked, so a table may pass only texts that it
// reads as an amount.
QVariant betrag(const char* text)
{
    return QVariant::fromValue(*Betrag::lesen(QString::fromUtf8(text)));
}

// A value with a readable name for the test output.
struct Wert
{
    // Not owned: the tables point it at string literals, which outlive the tests.
    const char* name;
    QVariant wert;
};

// The printers of the case structs below build on this one. Without such an operator googletest
// would show a failing parameter as raw bytes.
std::ostream& operator<<(std::ostream& aus, const Wert& w)
{
    return aus << w.name;
}

// The caller's value after a procedure that may rewrite it: the given text,
// or (nullptr) the value it had before.
void erwarteDanach(const QVariant& danach, const QVariant& vorher, const char* text)
{
    // With a text given, only the text form is compared, so an int 0 and the string "0" both match
    // "0". With nullptr the variants themselves must be equal.
    if (text)
        EXPECT_EQ(danach.toString(), QString::fromUtf8(text));
    else
        EXPECT_EQ(danach, vorher);
}

// ---------------------------------------------------------------- feldtextlesen

struct FeldtextFall
{
    // The first `wert` is the named pair, the second the variant inside it, hence
    // GetParam().wert.wert in the test.
    Wert wert;
    const char* erwartet;
};

std::ostream& operator<<(std::ostream& aus, const FeldtextFall& f)
{
    return aus << f.wert;
}

// Adds nothing to the base class but the parameter type; TEST_P and INSTANTIATE_TEST_SUITE_P both
// have to name it.
class Feldtextlesen : public ::testing::TestWithParam<FeldtextFall> {};

TEST_P(Feldtextlesen, GibtDenRegionalenTextMitDemApostrophWieGespeichert)
{
    EXPECT_EQ(feldtextlesen(GetParam().wert.wert), QString::fromUtf8(GetParam().erwartet));
}

// A float is written with no more digits than single precision carries: 0.1f gives "0,1" rather
// than the longer expansion of its binary value, and 1234567.875f is rounded to "1234567,9". An
// amount keeps its two decimals at the same size. A date-time at midnight reads like a plain date,
// and any other time is appended with seconds.
INSTANTIATE_TEST_SUITE_P(
    Werte, Feldtextlesen,
    ::testing::Values(
        FeldtextFall{{"Null", QVariant()}, ""},
        FeldtextFall{{"O'Neill", text("O'Neill")}, "O'Neill"},
        FeldtextFall{{"float 12.5", QVariant(12.5f)}, "12,5"},
        FeldtextFall{{"float 0.1", QVariant(0.1f)}, "0,1"},
        FeldtextFall{{"float 1234567.875", QVariant(1234567.875f)}, "1234567,9"},
        FeldtextFall{{"double -0.5", QVariant(-0.5)}, "-0,5"},
        FeldtextFall{{"int 3", QVariant(3)}, "3"},
        FeldtextFall{{"Betrag 12,5", betrag("12,5")}, "12,5"},
        FeldtextFall{{"Betrag 1234567,89", betrag("1234567,89")}, "1234567,89"},
        FeldtextFall{{"Datum", QVariant(QDate(2003, 2, 1))}, "01.02.2003"},
        FeldtextFall{{"Mitternacht", QVariant(QDateTime(QDate(2003, 2, 1), QTime(0, 0)))}, "01.02.2003"},
        FeldtextFall{{"mit Uhrzeit", QVariant(QDateTime(QDate(2003, 2, 1), QTime(10, 30, 5)))},
                     "01.02.2003 10:30:05"}));

// ---------------------------------------------------------------- zahllesen

struct ZahlFall
{
    const char* eingabe;
    float erwartet;
    // Differs from the input where a comma was turned into a point.
    const char* danach; // the caller's text afterwards
};

std::ostream& operator<<(std::ostream& aus, const ZahlFall& f)
{
    return aus << '"' << f.eingabe << '"';
}

// The plain TESTs below share this name without a clash, because the parameterised ones are
// registered under "Texte/Zahllesen".
class Zahllesen : public ::testing::TestWithParam<ZahlFall> {};

TEST_P(Zahllesen, LiestKommaPunktUndTausenderpunkte)
{
    QString eingabe = QString::fromUtf8(GetParam().eingabe);
    // The call has to come first, since the next line looks at what it left in `eingabe`.
    EXPECT_FLOAT_EQ(zahllesen(&eingabe), GetParam().erwartet);
    EXPECT_EQ(eingabe, QString::fromUtf8(GetParam().danach));
}

// With a comma present, the points before it count as thousands points: "1.234,5" reads as 1234.5.
// The caller's text merely has its first comma replaced and becomes "1.234.5". Without a comma a
// single point is the decimal mark, so "1.234" is 1.234. Reading stops at the first character that
// no longer fits ("12 kg", "12,5,3", "2e"), and a number beyond the range of a float gives 0.
INSTANTIATE_TEST_SUITE_P(
    Texte, Zahllesen,
    ::testing::Values(ZahlFall{"1.234,5", 1234.5f, "1.234.5"}, ZahlFall{"12,50", 12.5f, "12.50"},
                      ZahlFall{"1.234", 1.234f, "1.234"}, ZahlFall{"12 kg", 12.0f, "12 kg"},
                      ZahlFall{"abc", 0.0f, "abc"}, ZahlFall{"", 0.0f, ""},
                      ZahlFall{" 12,5 ", 12.5f, " 12.5 "}, ZahlFall{"12,5,3", 12.5f, "12.5,3"},
                      ZahlFall{"-3,5", -3.5f, "-3.5"}, ZahlFall{",5", 0.5f, ".5"},
                      ZahlFall{"1e3", 1000.0f, "1e3"}, ZahlFall{"2e", 2.0f, "2e"},
                      ZahlFall{"-", 0.0f, "-"}, ZahlFall{"1e99", 0.0f, "1e99"}));

// Floats near 1.2 million lie 0.125 apart, so 1234567.89 falls between 1234567.875 and 1234568 and
// must land on the nearer one. EXPECT_EQ is used here because a tolerance would hide a result kept
// in double precision.
TEST(Zahllesen, BleibtEinfacheGenauigkeit)
{
    QString eingabe = QStringLiteral("1.234.567,89");
    EXPECT_EQ(zahllesen(&eingabe), 1234567.875f);
    EXPECT_EQ(eingabe, QStringLiteral("1.234.567.89"));
    EXPECT_EQ(zahllesen(1234567.89), 1234567.875f);
}

// Too large is what `zahllesen` gives as 0 for want of range; a number
// near 0, a large one it still holds and a text without a number are not.
TEST(Zahllesen, ZuGrossIstNurWasEinfacheGenauigkeitNichtFasst)
{
    // The largest float is about 3.4028e38, so "3,4e38" fits and "3,5e38" does not. The built text
    // with 13 groups of ".000" and a comma is 1e40 once its thousands points are dropped. The one
    // with 400 zeros behind the comma is long but close to 0, which shows that length alone
    // decides nothing.
    const std::vector<std::pair<QString, bool>> faelle{
        {"1e99", true},     {"-1e39", true},         {"3,5e38", true}, {QString(40, QLatin1Char('9')), true},
        {"10" + QString(".000").repeated(13) + ",5", true}, {"3,4e38", false}, {"1e-50", false},
        {"0," + QString(400, QLatin1Char('0')) + "1", false}, {"1.000.000", false}, {"abc", false}, {"", false}};
    // Cut to 20 characters because one of the texts is over 400 long.
    for (const auto& [text, zugross] : faelle)
        EXPECT_EQ(zahlzugross(text), zugross) << text.left(20).toStdString();
}

TEST(Zahllesen, AendertNurTexteUndMachtNullZuNull)
{
    // An invalid variant reads as 0, and the caller's variant is turned into a real 0 as well.
    QVariant null;
    EXPECT_EQ(zahllesen(&null), 0.0f);
    EXPECT_EQ(null, QVariant(0));

    // A variant that already holds a number has no comma to replace and stays as it is.
    QVariant zahl(12.5f);
    EXPECT_EQ(zahllesen(&zahl), 12.5f);
    EXPECT_EQ(zahl, QVariant(12.5f));

    QVariant feld = text("7,25");
    EXPECT_EQ(zahllesen(&feld), 7.25f);
    EXPECT_EQ(feld, text("7.25"));

    // Passed as a const string instead of a pointer, the text is read by the same rules but keeps
    // its comma.
    const QString steuerelement = QStringLiteral("7,25");
    EXPECT_EQ(zahllesen(steuerelement), 7.25f);
    EXPECT_EQ(steuerelement, QStringLiteral("7,25"));
    EXPECT_EQ(zahllesen(betrag("3,5")), 3.5f);
}

// ---------------------------------------------------------------- betraglesen, ganzzahllesen

TEST(Betraglesen, LiestExaktNachDenZahlenregeln)
{
    // One unit is a ten-thousandth: 12.5 is 125000 units and "-0,0001" is -1. A double 0.1, which
    // has no exact binary form, must still come out as exactly 1000. Null, empty and unreadable
    // texts give 0.
    const struct { Wert wert; std::int64_t einheiten; } faelle[] = {
        {{"1.234.567,89", text("1.234.567,89")}, 12345678900}, {{"1234567.89", text("1234567.89")}, 12345678900},
        {{"12,5,3", text("12,5,3")}, 125000}, {{"12 kg", text("12 kg")}, 120000},
        {{"Null", QVariant()}, 0}, {{"leer", text("")}, 0}, {{"abc", text("abc")}, 0},
        {{"Betrag", betrag("-0,0001")}, -1}, {{"double", QVariant(0.1)}, 1000},
        {{"float 12.5", QVariant(12.5f)}, 125000},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(betraglesen(f.wert.wert).einheiten(), f.einheiten) << f.wert.name;
}

// Everything but digits is skipped, so "Nr. 12-34" joins up to 1234, and the int -17 loses its
// sign and gives 17.
TEST(Ganzzahllesen, NimmtNurZiffernUndSaettigtBeiLongMax)
{
    const struct { Wert wert; qint32 erwartet; } faelle[] = {
        {{"Nr. 12-34", text("Nr. 12-34")}, 1234}, {{"leer", text("")}, 0}, {{"Null", QVariant()}, 0},
        {{"0042", text("0042")}, 42}, {{"abc", text("abc")}, 0}, {{"int", QVariant(-17)}, 17},
        {{"2147483647", text("2147483647")}, 2147483647},
        // More digits than a long holds stop at its largest value.
        {{"2147483648", text("2147483648")}, 2147483647},
        {{"99999999999999999999", text("99999999999999999999")}, 2147483647},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(ganzzahllesen(f.wert.wert), f.erwartet) << f.wert.name;
}

TEST(Kommaersetzen, ErsetztNurDasErsteKomma)
{
    // The changed text is returned and also written back through the pointer; the second comma
    // stays in both.
    QString eingabe = QStringLiteral("1,5,6");
    EXPECT_EQ(kommaersetzen(&eingabe), QStringLiteral("1.5,6"));
    EXPECT_EQ(eingabe, QStringLiteral("1.5,6"));
    EXPECT_EQ(kommaersetzen(QStringLiteral("ohne")), QStringLiteral("ohne"));
}

// ---------------------------------------------------------------- zahlformatieren, dezimaltextbilden

struct FormatFall
{
    // The test formats a copy of this, as the call may rewrite what it is given.
    Wert wert;
    // Decimals in the result. With 0 the decimal comma goes too: "2.5" gives "3".
    int stellen;
    const char* erwartet;
    const char* danach; // the caller's value afterwards as text; nullptr: unchanged
};

std::ostream& operator<<(std::ostream& aus, const FormatFall& f)
{
    return aus << f.wert << " mit " << f.stellen << " Stellen";
}

class Zahlformatieren : public ::testing::TestWithParam<FormatFall> {};

TEST_P(Zahlformatieren, RundetHalbWegVonNull)
{
    // The parameter is const and is needed afterwards as the value before the call, so the
    // procedure works on a copy.
    QVariant wert = GetParam().wert.wert;
    EXPECT_EQ(zahlformatieren(&wert, GetParam().stellen), QString::fromUtf8(GetParam().erwartet));
    erwarteDanach(wert, GetParam().wert.wert, GetParam().danach);
}

// Halves move away from zero: "2.5" gives 3 and "-2,5" gives -3. A result that rounds to zero
// drops its minus sign, as "-0,001" shows. The float 2.675 lies slightly below 2.675 in binary and
// must still give "2,68", so rounding cannot start from the binary value. Texts that are no number
// for this procedure give zero and leave "0" in the caller's value; other texts come back with a
// decimal comma but unrounded.
INSTANTIATE_TEST_SUITE_P(
    Werte, Zahlformatieren,
    ::testing::Values(
        FormatFall{{"1.234,5", text("1.234,5")}, 2, "0,00", "0"},
        FormatFall{{"12.5", text("12.5")}, 1, "12,5", "12,5"},
        FormatFall{{"12.5", text("12.5")}, 2, "12,50", "12,5"},
        FormatFall{{"2.5", text("2.5")}, 0, "3", "2,5"},
        FormatFall{{"3.7", text("3.7")}, 0, "4", "3,7"},
        FormatFall{{"7,125", text("7,125")}, 2, "7,13", "7,125"},
        FormatFall{{"abc", text("abc")}, 2, "0,00", "0"},
        FormatFall{{"leer", text("")}, 2, "0,00", "0"},
        FormatFall{{"-2,5", text("-2,5")}, 0, "-3", "-2,5"},
        FormatFall{{"-0,001", text("-0,001")}, 2, "0,00", "-0,001"},
        FormatFall{{"99,995", text("99,995")}, 2, "100,00", "99,995"},
        FormatFall{{",5", text(",5")}, 0, "1", ",5"},
        FormatFall{{"Null", QVariant()}, 2, "0,00", "0"},
        FormatFall{{"float 2.675", QVariant(2.675f)}, 2, "2,68", nullptr},
        FormatFall{{"double 1234567.89", QVariant(1234567.89)}, 1, "1234567,9", nullptr},
        FormatFall{{"Betrag 1234567,895", betrag("1234567,895")}, 2, "1234567,90", nullptr}));

// The string overload returns the padded "12,50", while the caller's text changes its mark alone
// and becomes "12,5".
TEST(Zahlformatieren, TextformAendertDenText)
{
    QString eingabe = QStringLiteral("12.5");
    EXPECT_EQ(zahlformatieren(&eingabe, 2), QStringLiteral("12,50"));
    EXPECT_EQ(eingabe, QStringLiteral("12,5"));
}

// One value with its two spellings, so that both modes are checked from the same row and may
// differ in the mark alone.
struct DezimalFall
{
    Wert wert;
    int stellen;
    const char* punkt;  // modus 1
    const char* komma;  // modus 0
};

std::ostream& operator<<(std::ostream& aus, const DezimalFall& f)
{
    return aus << f.wert << " mit " << f.stellen << " Stellen";
}

class Dezimaltextbilden : public ::testing::TestWithParam<DezimalFall> {};

TEST_P(Dezimaltextbilden, SchreibtPunktOderKomma)
{
    const auto& f = GetParam();
    EXPECT_EQ(dezimaltextbilden(f.wert.wert, f.stellen, 1), QString::fromUtf8(f.punkt));
    EXPECT_EQ(dezimaltextbilden(f.wert.wert, f.stellen, 0), QString::fromUtf8(f.komma));
}

// A text that is no number comes back without decimals added: "abc" and "" stay, and "1.23,4",
// whose points do not form groups of three, has just its marks unified to the chosen one.
// "-12.345.678" has two points in proper groups and is read as a whole number.
INSTANTIATE_TEST_SUITE_P(
    Werte, Dezimaltextbilden,
    ::testing::Values(DezimalFall{{"12.5", QVariant(12.5)}, 2, "12.50", "12,50"},
                      DezimalFall{{"Null", QVariant()}, 2, "0.00", "0,00"},
                      // Zero decimals give a plain "0", not a lone mark.
                      DezimalFall{{"Null", QVariant()}, 0, "0", "0"},
                      DezimalFall{{"float 0.125", QVariant(0.125f)}, 2, "0.13", "0,13"},
                      DezimalFall{{"Text 7,5", text("7,5")}, 1, "7.5", "7,5"},
                      DezimalFall{{"Text 7.5", text("7.5")}, 2, "7.50", "7,50"},
                      DezimalFall{{"abc", text("abc")}, 2, "abc", "abc"},
                      DezimalFall{{"leer", text("")}, 2, "", ""},
                      // Thousands points and a decimal comma, as the regional settings write.
                      DezimalFall{{"1.234,5", text("1.234,5")}, 2, "1234.50", "1234,50"},
                      DezimalFall{{"-12.345.678", text("-12.345.678")}, 1, "-12345678.0", "-12345678,0"},
                      // A lone point is a decimal mark, not a thousands point.
                      DezimalFall{{"1.234", text("1.234")}, 2, "1.23", "1,23"},
                      DezimalFall{{"1.23,4", text("1.23,4")}, 2, "1.23.4", "1,23,4"},
                      DezimalFall{{"Betrag", betrag("1234567,895")}, 2, "1234567.90", "1234567,90"}));

// ---------------------------------------------------------------- amounts

struct BetragFall
{
    Wert wert;
    // Applies to `ausgerichtet`; the formatted text has no width.
    int breite;
    const char* ausgerichtet;
    const char* formatiert;
    const char* danach; // the caller's value afterwards as text; nullptr: unchanged
};

std::ostream& operator<<(std::ostream& aus, const BetragFall& f)
{
    return aus << f.wert << " in " << f.breite;
}

// Runs each row through both amount procedures, which must agree on the value and on what they
// leave behind.
class Betragsprozeduren : public ::testing::TestWithParam<BetragFall> {};

TEST_P(Betragsprozeduren, SindExaktUndSchneidenNichtsAb)
{
    const auto& f = GetParam();
    // Each procedure gets its own copy, because the first call may rewrite its argument and the
    // second would then read a changed text.
    QVariant fuerAusrichten = f.wert.wert;
    QVariant fuerFormatieren = f.wert.wert;
    EXPECT_EQ(betragausrichten(&fuerAusrichten, f.breite), QString::fromUtf8(f.ausgerichtet));
    EXPECT_EQ(betragformatieren(&fuerFormatieren), QString::fromUtf8(f.formatiert));
    erwarteDanach(fuerAusrichten, f.wert.wert, f.danach);
    erwarteDanach(fuerFormatieren, f.wert.wert, f.danach);
}

// Both results have two decimals rounded half away from zero, so "-0,005" gives -0.01. They differ
// in the mark: a point in the aligned text, a comma in the formatted one. Blank and null input
// counts as 0 and leaves "0" with the caller, whereas amounts, doubles and floats are left
// untouched.
INSTANTIATE_TEST_SUITE_P(
    Werte, Betragsprozeduren,
    ::testing::Values(
        BetragFall{{"leer", text("")}, 7, "   0.00", "0,00", "0"},
        BetragFall{{"blank", text("   ")}, 5, " 0.00", "0,00", "0"},
        BetragFall{{"Null", QVariant()}, 5, " 0.00", "0,00", "0"},
        BetragFall{{"12.5", text("12.5")}, 10, "     12.50", "12,50", "12,5"},
        BetragFall{{"-3", text("-3")}, 8, "   -3.00", "-3,00", "-3"},
        BetragFall{{"0,005", text("0,005")}, 6, "  0.01", "0,01", "0,005"},
        BetragFall{{"-0,005", text("-0,005")}, 6, " -0.01", "-0,01", "-0,005"},
        // Wider than the column: the column widens, no digit is lost.
        BetragFall{{"12345.67", text("12345.67")}, 6, "12345.67", "12345,67", "12345,67"},
        BetragFall{{"1234567.5", text("1234567.5")}, 8, "1234567.50", "1234567,50", "1234567,5"},
        // Exact, never through single precision.
        BetragFall{{"1234567,89", text("1234567,89")}, 12, "  1234567.89", "1234567,89", "1234567,89"},
        BetragFall{{"1.234.567,89", text("1.234.567,89")}, 12, "  1234567.89", "1234567,89",
                   "1,234.567,89"},
        BetragFall{{"Betrag 1234567,89", betrag("1234567,89")}, 11, " 1234567.89", "1234567,89", nullptr},
        BetragFall{{"double 1234567.89", QVariant(1234567.89)}, 11, " 1234567.89", "1234567,89", nullptr},
        BetragFall{{"float 12.5", QVariant(12.5f)}, 6, " 12.50", "12,50", nullptr}));

TEST(Betragsprozeduren, NehmenAuchBetragUndTextUnmittelbar)
{
    // In single precision this amount would become 100000000, so the digits show that no float is
    // involved. It takes 11 characters, which leaves one blank in a width of 12.
    const Betrag b = *Betrag::lesen(u"99999999,99");
    EXPECT_EQ(betragausrichten(b, 12), QStringLiteral(" 99999999.99"));
    EXPECT_EQ(betragformatieren(-b), QStringLiteral("-99999999,99"));

    // The text fills the width of 10 exactly, so no blank is added; the caller's copy gets the
    // comma although the result has a point.
    QString feld = QStringLiteral("1234567.89");
    EXPECT_EQ(betragausrichten(&feld, 10), QStringLiteral("1234567.89"));
    EXPECT_EQ(feld, QStringLiteral("1234567,89"));
    const QString steuerelement = QStringLiteral("4.5");
    EXPECT_EQ(betragformatieren(steuerelement), QStringLiteral("4,50"));
    EXPECT_EQ(steuerelement, QStringLiteral("4.5"));
}

// ---------------------------------------------------------------- column texts

TEST(Zahlausrichten, RichtetRechtsAusOhneZiffernZuVerlieren)
{
    // The width is a minimum: 12345 in 3 columns and 5 in 0 columns are still written in full.
    const struct { int zahl; int breite; const char* erwartet; } faelle[] = {
        {-7, 4, "  -7"}, {42, 5, "   42"}, {12345, 3, "12345"}, {0, 1, "0"}, {5, 0, "5"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(zahlausrichten(f.zahl, f.breite), QString::fromUtf8(f.erwartet)) << f.zahl;
}

// Unlike numbers, texts are cut to the width, and the beginning is what stays, even when aligned
// right: "Schützenverein" in 6 columns is "Schütz". A width of zero or less gives an empty cell.
TEST(Spaltentexte, SchneidenVorneUndFuellenMitBlanks)
{
    using Prozedur = QString (*)(const QString&, int);
    const struct { Prozedur prozedur; const char* name; const char* text; int breite; const char* erwartet; } faelle[] = {
        {textrechtsausrichten, "rechts", "Schützenverein", 6, "Schütz"},
        {textrechtsausrichten, "rechts", "ab", 4, "  ab"},
        {textlinksausrichten, "links", "ab", 4, "ab  "},
        {textlinksausrichten, "links", "Schützenverein", 3, "Sch"},
        {textauffuellen, "auffuellen", "ab", 4, "ab  "},
        {textauffuellen, "auffuellen", "abcdef", 4, "abcd"},
        {textlinksausrichten, "links", "ab", 0, ""},
        {textrechtsausrichten, "rechts", "ab", -2, ""},
        {textrechtsausrichten, "rechts", "", 3, "   "},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(f.prozedur(QString::fromUtf8(f.text), f.breite), QString::fromUtf8(f.erwartet))
            << f.name << " " << f.text << " " << f.breite;
        // Appended behind what stands already, the same cell.
        QString ziel = QStringLiteral("|");
        const QString text = QString::fromUtf8(f.text);
        // Left alignment and filling up produce the same cell, so both are compared with the one
        // left-hand append function.
        if (f.prozedur == textrechtsausrichten)
            textrechtsanhaengen(ziel, text, f.breite);
        else
            textlinksanhaengen(ziel, text, f.breite);
        // The bar in front shows that appending keeps what the target already held.
        EXPECT_EQ(ziel, QStringLiteral("|") + QString::fromUtf8(f.erwartet)) << f.name << " " << f.text << " " << f.breite;
    }
}

TEST(Umlaute, WerdenFuerBankdateienGrossUndAusgeschrieben)
{
    // The result is upper case throughout, so ß becomes SS and ü becomes UE, whatever the case
    // typed.
    EXPECT_EQ(textgrossumschreiben(QStringLiteral("Müller-Groß")), QStringLiteral("MUELLER-GROSS"));
    EXPECT_EQ(textgrossumschreiben(QStringLiteral("Ärger, öde Übung 7")), QStringLiteral("AERGER, OEDE UEBUNG 7"));
}

using Uebergabe = Programmzustand;

// The procedure takes no argument and works in place on the shared `uebergabetext`, so the text
// must be set before each call.
TEST_F(Uebergabe, UmlauteWerdenAusgeschriebenUndBehaltenDieSchreibung)
{
    uebergabetext = QStringLiteral("Jürgen Weiß");
    umlauteumschreiben();
    EXPECT_EQ(uebergabetext, QStringLiteral("Juergen Weiss"));
    // A capital umlaut becomes a capital and a small letter ("Ae"), and an accented letter that is
    // no umlaut passes unchanged.
    uebergabetext = QStringLiteral("ÄÖÜäöüß-É");
    umlauteumschreiben();
    EXPECT_EQ(uebergabetext, QStringLiteral("AeOeUeaeoeuess-É"));
}

// ---------------------------------------------------------------- checks and keystroke filters

TEST(Ziffernpruefen, PrueftDenGekuerztenText)
{
    // The blanks at both ends are removed in the caller's text too, whether the check passes or
    // not. A comma passes the second check alone, a point neither, and a text that is empty after
    // trimming fails both.
    const struct { const char* text; int ziffern; int zifferkomma; const char* danach; } faelle[] = {
        {" 123 ", 1, 1, "123"}, {"12,50", 0, 1, "12,50"}, {"12.50", 0, 0, "12.50"},
        {"", 0, 0, ""}, {"   ", 0, 0, ""}, {"1a", 0, 0, "1a"}, {"1 2", 0, 0, "1 2"},
    };
    for (const auto& f : faelle) {
        QString fuerZiffern = QString::fromUtf8(f.text);
        QString fuerKomma = QString::fromUtf8(f.text);
        EXPECT_EQ(ziffernpruefen(&fuerZiffern), f.ziffern) << f.text;
        EXPECT_EQ(ziffernkommapruefen(&fuerKomma), f.zifferkomma) << f.text;
        EXPECT_EQ(fuerZiffern, QString::fromUtf8(f.danach)) << f.text;
        EXPECT_EQ(fuerKomma, QString::fromUtf8(f.danach)) << f.text;
    }
    // As a const string the text is still judged without its blanks but keeps them.
    const QString steuerelement = QStringLiteral(" 7 ");
    EXPECT_EQ(ziffernpruefen(steuerelement), 1);
    EXPECT_EQ(steuerelement, QStringLiteral(" 7 "));
}

// A filter returns the key to let through or 0 to drop it. Backspace, tab, line feed, return and
// the asterisk pass all four. The decimal filter may also return another key than it got: a comma
// comes back as a point.
TEST(Tastenfilter, LassenNurIhreZeichenDurch)
{
    // Expected result per filter: name, digits, decimal, time.
    const struct { int taste; int name; int ziffer; int dezimal; int zeit; } faelle[] = {
        {8, 8, 8, 8, 8},         {9, 9, 9, 9, 9},         {10, 10, 10, 10, 10},
        {13, 13, 13, 13, 13},    {'*', '*', '*', '*', '*'}, {'0', '0', '0', '0', '0'},
        {'9', '9', '9', '9', '9'}, {'a', 'a', 0, 0, 0},     {'Z', 'Z', 0, 0, 0},
        {'_', '_', 0, 0, 0},     {',', 0, 0, '.', 0},     {'.', 0, 0, '.', 0},
        {':', 0, 0, 0, ':'},     {'-', 0, 0, 0, 0},       {' ', ' ', 0, 0, 0},
        {0xE4, 0xE4, 0, 0, 0},   {0xDF, 0xDF, 0, 0, 0},   {27, 0, 0, 0, 0},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(namentastefiltern(f.taste), f.name) << f.taste;
        EXPECT_EQ(zifferntastefiltern(f.taste), f.ziffer) << f.taste;
        EXPECT_EQ(dezimaltastefiltern(f.taste), f.dezimal) << f.taste;
        EXPECT_EQ(zeittastefiltern(f.taste), f.zeit) << f.taste;
    }
}

} // namespace

TEST(Namensform, SchreibtUmlauteAusUndLaesstNichtsStillWeg)
{
    // Blanks become underscores and umlauts and ß two letters. Other characters stay in place, so
    // that a bad one remains visible to a later check.
    const struct { const char* getippt; const char* name; } faelle[] = {
        {"Königsschießen 2026", "Koenigsschiessen_2026"},
        {"Kasse Schießstand", "Kasse_Schiessstand"},
        {"ÄÖÜ äöü", "AeOeUe_aeoeue"},
        {"Konto_1", "Konto_1"},
        {"a/b:c", "a/b:c"}, // refused by the name check, not cut
        {"", ""},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(namensform(QString::fromUtf8(f.getippt)), QString::fromUtf8(f.name)) << f.getippt;
}

/*
 * Checks the functions that turn the typed fields of a shooting result into error lines, a typed
 * record, a shot memo and display values. They are called directly with plain values, without a
 * window or database. The input tests start from one valid Eingabe and change single fields, so a
 * differing outcome comes from those fields alone. Money is compared as Betrag, to the cent.
 */
#include "members/ergebnisse/Ergebnisdaten.h"

#include "support/Testumgebung.h"

#include <gtest/gtest.h>

#include <vector>

using Ergebnisdaten::bezahltindex;
using Ergebnisdaten::disziplinzelle;
using Ergebnisdaten::Eingabe;
using Ergebnisdaten::pruefen;
using Ergebnisdaten::Satz;
using Ergebnisdaten::satz;
using Ergebnisdaten::schuessevorhanden;
using Ergebnisdaten::Schussringe;
using Ergebnisdaten::schussmemo;
using Ergebnisdaten::standgeldfrage;

namespace {

struct Pruefall
{
    Eingabe eingabe;
    std::vector<const char*> fehler;
};

// The values are positional and must follow the field order of Eingabe. Cases below rely on this
// input passing without errors and on its fee of 3,50 being marked as paid.
Eingabe gueltig()
{
    return {QStringLiteral("14.09.2024"), 2, QStringLiteral("385,5"), QStringLiteral("12"),
            QStringLiteral("Training"), QStringLiteral("3,50"), QStringLiteral("J")};
}

// Hands the change a fresh copy by reference and returns it, so cases cannot influence each other.
template <typename Aenderung>
Eingabe mit(Aenderung aenderung)
{
    Eingabe e = gueltig();
    aenderung(e);
    return e;
}

} // namespace

class Ergebnispruefung : public ::testing::TestWithParam<Pruefall>
{
};

// Compares the whole list, so a missing line, an extra one or a changed order fails.
TEST_P(Ergebnispruefung, LinienInIhrerReihenfolge)
{
    QStringList erwartet;
    for (const char* zeile : GetParam().fehler)
        erwartet << QString::fromUtf8(zeile);
    EXPECT_EQ(pruefen(GetParam().eingabe).zeilen(), erwartet);
}

// The paid mark is required only when there is a fee: clearing it passes with "0" but fails with
// 3,50. An empty result is accepted, as are a leading zero and a decimal point in "0523.7".
INSTANTIATE_TEST_SUITE_P(
    Faelle, Ergebnispruefung,
    ::testing::Values(
        Pruefall{gueltig(), {}},
        Pruefall{mit([](Eingabe& e) { e.standgebuehr = QStringLiteral("0"); e.bezahlt.clear(); }), {}},
        Pruefall{mit([](Eingabe& e) { e.ergebnis.clear(); e.ausschuss = QStringLiteral("0523.7"); }), {}},
        Pruefall{mit([](Eingabe& e) { e.bezahlt.clear(); }),
                 {"...der Vermerk fehlt, ob die Standgebühr bezahlt wurde oder nicht."}},
        Pruefall{mit([](Eingabe& e) {
                     // 31 February has the right form but is no day, -1 means nothing selected,
                     // and an art of blanks counts as empty.
                     e.datum = QStringLiteral("31.02.2024");
                     e.disziplin = -1;
                     e.art = QStringLiteral("  ");
                 }),
                 {"...das Buchungsdatum nicht korrekt ist.", "...keine Disziplin ausgewählt wurde.",
                  "...keine Art (Training oder Wettkampf) ausgewählt wurde."}},
        Pruefall{mit([](Eingabe& e) { e.datum.clear(); }), {"...das Buchungsdatum nicht korrekt ist."}},
        Pruefall{mit([](Eingabe& e) {
                     // Two commas, a lone point and a trailing letter each spoil a number, and
                     // each field reports its own line.
                     e.ergebnis = QStringLiteral("38,5,1");
                     e.ausschuss = QStringLiteral(".");
                     e.standgebuehr = QStringLiteral("3x");
                 }),
                 {"...das Ergebnis keine gültige Zahl ist.", "...der Ausschuss keine gültige Zahl ist.",
                  "...die Standgebühr kein gültiger Betrag ist."}}));

TEST(Ergebnissatz, ZahlenUndBetragAusDenEingaben)
{
    // The art loses its outer blanks; in the fee the point groups thousands and the euro sign is
    // ignored, leaving 1234,56.
    const Satz s = satz(mit([](Eingabe& e) {
        e.art = QStringLiteral(" Kreismeisterschaft ");
        e.standgebuehr = QStringLiteral("1.234,56 €");
    }));
    EXPECT_EQ(s.datum, QDate(2024, 9, 14));
    EXPECT_EQ(s.disziplin, 2);
    EXPECT_FLOAT_EQ(s.ergebnis, 385.5f);
    EXPECT_FLOAT_EQ(s.ausschuss, 12.f);
    EXPECT_EQ(s.art, QStringLiteral("Kreismeisterschaft"));
    EXPECT_EQ(s.standgebuehr, *Betrag::lesen(u"1234,56"));
}

// The range fee is money, booked and kept to the cent as the member
// editor keeps it: the fee asked about and stored for the member is the
// booked one.
TEST(Ergebnissatz, StandgebuehrAufDenCent)
{
    // Half a cent rounds away from zero: 2,505 becomes 251 cents and -0,005 becomes -1, while
    // 1.000,004 drops to 100000.
    for (const auto& [getippt, cent] : {std::pair{"2,505", 251}, {"-0,005", -1}, {"1.000,004", 100000}})
        EXPECT_EQ(satz(mit([&](Eingabe& e) { e.standgebuehr = QString::fromUtf8(getippt); })).standgebuehr,
                  Betrag::ausCent(cent))
            << getippt;
    // Rounding comes before the comparison: 3,504 becomes 3,50, equals the stored fee and raises
    // no question.
    EXPECT_FALSE(standgeldfrage(QStringLiteral("3,504"), *Betrag::lesen(u"3,50")));
    EXPECT_EQ(Ergebnisdaten::standgeldvon(QStringLiteral("3,495")), *Betrag::lesen(u"3,50"));
}

TEST(Schussmemo, RingfelderUndSchussdaten)
{
    Schussringe ringe{};
    EXPECT_FALSE(schuessevorhanden(ringe, QString()));
    EXPECT_EQ(schussmemo(ringe, QString()), QStringLiteral(" 0").repeated(60));

    ringe[0] = 9;
    ringe[60] = 7; // beyond shot 60: never in the memo
    // Each shot takes two characters, padded on the left, so 60 shots always fill 120 characters.
    EXPECT_EQ(schussmemo(ringe, QString()), QStringLiteral(" 9") + QStringLiteral(" 0").repeated(59));
    EXPECT_TRUE(schuessevorhanden(ringe, QString()));

    // Two-digit rings leave no blank between shots, and the shot data follows directly after
    // character 120. That data alone is enough to count as shots present, even with all rings
    // zero.
    ringe.fill(10);
    const QString daten = QStringLiteral("01234567890123456789");
    EXPECT_EQ(schussmemo(ringe, daten), QStringLiteral("10").repeated(60) + daten);
    EXPECT_TRUE(schuessevorhanden(Schussringe{}, daten));
}

TEST(Standgeldfrage, NurBeiEinemAnderenBetrag)
{
    const Betrag gespeichert = *Betrag::lesen(u"3,5");
    EXPECT_EQ(standgeldfrage(QStringLiteral("4,00"), gespeichert),
              QStringLiteral("Beim Schützen ist ein Standgeld von 3,50 eingetragen. Soll dieses auf den neuen "
                             "Wert 4,00 geändert werden?"));
    // "3.5" equals the stored amount, the point being read as a decimal sign here. Zero, empty and
    // unreadable input differ from it but still raise no question.
    for (const char* gleich : {"3,50", "3.5", "0", "", "kein Betrag"})
        EXPECT_FALSE(standgeldfrage(QString::fromUtf8(gleich), gespeichert)) << gleich;
}

TEST(Disziplinzelle, SlotAusDerListeSonstLeer)
{
    const QStringList namen{QStringLiteral("Luftgewehr"), QString(), QStringLiteral("Luftpistole")};
    struct Fall
    {
        QVariant wert;
        const char* zelle;
        int slot;
    };
    // Slot 1 lies inside the list but has no name, so the cell is empty while the slot stays 1. A
    // null value or an index outside 0 to 2 gives -1.
    for (const Fall& f : {Fall{0, "Luftgewehr", 0}, Fall{2, "Luftpistole", 2}, Fall{1, "", 1},
                          Fall{QVariant(), "", -1}, Fall{3, "", -1}, Fall{-1, "", -1}, Fall{70, "", -1}}) {
        // Starting at 99, a value no case expects, shows that the slot is written even when the
        // cell stays empty.
        int slot = 99;
        EXPECT_EQ(disziplinzelle(f.wert, namen, &slot), QString::fromUtf8(f.zelle)) << f.wert.toString().toStdString();
        EXPECT_EQ(slot, f.slot) << f.wert.toString().toStdString();
    }
}

TEST(Bezahltindex, NurGrossesJUndN)
{
    EXPECT_EQ(bezahltindex(QStringLiteral("J")), 1);
    EXPECT_EQ(bezahltindex(QStringLiteral("N")), 2);
    EXPECT_EQ(bezahltindex(QStringLiteral("n")), 0);
    EXPECT_EQ(bezahltindex(QString()), 0);
}

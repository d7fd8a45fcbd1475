/*
 * Checks the rules for biathlon classes: which faults an entered class has, how its fields become
 * a tab-separated line, and how a changed class is carried into participant rows. The fault cases
 * run as a parameterised test, the rest as single tests on plain text lines without a window. Note
 * the two ways of counting: `bk::zelle` numbers cells from 1, while the lists built here are
 * indexed from 0.
 */
#include "biathlon/Biathlonklassen.h"
#include "support/Utf8text.h"

#include <gtest/gtest.h>

namespace bk = biathlonklassen;

namespace {

// `zeilen` holds the expected fault lines in order; an empty list means the class is accepted.
struct Klassenfehlerfall
{
    const char* name;
    bk::Klassenfelder felder;
    QStringList zeilen;
};

class Klassenpruefung : public ::testing::TestWithParam<Klassenfehlerfall>
{
};

TEST_P(Klassenpruefung, FaultLinesInTheirOrder)
{
    EXPECT_EQ(bk::klassenfehler(GetParam().felder), GetParam().zeilen);
}

const QString wettbewerbFehlt = q("...der Wettbewerb fehlt.");
const QString klasseFehlt = q("...die Klasse fehlt.");
const QString alterFalsch = q("...das Alter von' nicht größer sein darf als das 'Alter bis'.");
const QString schiessenFehlt = q("...das Schießen - z.B. LLSS - fehlt (L=Liegend S=Stehend).");
const QString nurLundS = q("...bei dem Schießen nur L (für Liegend) und S (für Stehend) erlaubt ist.");

// Distance "5" and the last field "20" are fixed, since no case here varies them.
bk::Klassenfelder felder(const char* w, const char* k, const char* von, const char* bis, const char* s)
{
    return {q(w), q(k), q(von), q(bis), q("5"), q(s), q("20")};
}

// Equal ages pass and so do two empty ones, but 21 with an empty upper age is a fault. Blanks
// around the shooting text are ignored, so "  " counts as missing. A text with several wrong
// letters gives one line, and "missing" and "wrong letters" do not appear together: in the last
// case "LXS" adds just the second.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Klassenpruefung,
    ::testing::Values(
        Klassenfehlerfall{"GleicheAlter", felder("Einzelwettkampf", "Herren", "21", "21", "LSL"), {}},
        Klassenfehlerfall{"BeideAlterLeer", felder("Einzelwettkampf", "Herren", "", "", "LSL"), {}},
        Klassenfehlerfall{"AlterBisLeer", felder("Einzelwettkampf", "Herren", "21", "", "LSL"), {alterFalsch}},
        Klassenfehlerfall{"SchiessenMitBlanks", felder("Einzelwettkampf", "Herren", "", "", " LS "), {}},
        Klassenfehlerfall{"SchiessenLeer", felder("Einzelwettkampf", "Herren", "", "", "  "), {schiessenFehlt}},
        Klassenfehlerfall{"KleinbuchstabenUndAndere", felder("Einzelwettkampf", "Herren", "", "", "lXsk"), {nurLundS}},
        Klassenfehlerfall{"Alles",
                          felder(" ", " ", "30", "20", "LXS"),
                          {wettbewerbFehlt, klasseFehlt, alterFalsch, nurLundS}}),
    [](const auto& fall) { return std::string(fall.param.name); });

TEST(Biathlonklassen, ChangingAClassRewritesItsParticipantsWithTheTrimmedClassText)
{
    const QString alt = q("Einzelwettkampf\tHerren\t21\t99\t5\tLSL\t20");
    // Outer blanks go, inner ones stay: "  Herren AK I " becomes "Herren AK I".
    const QString neu = bk::klassenzeileBilden(
        {q("Einzelwettkampf"), q("  Herren AK I "), q("21"), q("30"), q(" 3x2,5 "), q("LS"), q("15")});
    EXPECT_EQ(neu, q("Einzelwettkampf\tHerren AK I\t21\t30\t3x2,5\tLS\t15"));

    // Builds a row of 32 cells. Cell 7 joins contest and class with two blanks, unlike the tab in
    // the class line; it is the text by which a participant is matched to a class.
    const auto teilnehmer = [&](const char* klasse, const char* lader) {
        QStringList z(32);
        z[0] = q("1");
        z[6] = q(klasse);
        z[7] = q("5");
        z[8] = q("LSL");
        z[13] = q(lader);
        z[18] = q("20");
        z[23] = q("020:00:00");
        return z.join(u'\t');
    };
    // The "Damen" row sits between the two matches and must come through unchanged.
    QStringList zeilen{teilnehmer("Einzelwettkampf  Herren", "Nein"), teilnehmer("Einzelwettkampf  Damen", "Ja"),
                       teilnehmer("Einzelwettkampf  Herren", "Ja")};
    const QStringList vorher = zeilen;
    EXPECT_TRUE(bk::aendertTeilnehmer(alt, neu));
    // The result is the number of rows rewritten. Class, distance, shooting and cell 19 take the
    // new values in place.
    EXPECT_EQ(bk::teilnehmerNachfuehren(zeilen, alt, neu), 2);
    for (const int r : {0, 2}) {
        EXPECT_EQ(bk::zelle(zeilen[r], 7), q("Einzelwettkampf  Herren AK I"));
        EXPECT_EQ(bk::zelle(zeilen[r], 8), q("3x2,5"));
        EXPECT_EQ(bk::zelle(zeilen[r], 9), q("LS"));
        EXPECT_EQ(bk::zelle(zeilen[r], 19), q("15"));
        EXPECT_EQ(bk::zelle(zeilen[r], 24), q("020:00:00")); // not recomputed
        EXPECT_EQ(zeilen[r].count(u'\t'), 31);
    }
    EXPECT_EQ(zeilen[1], vorher[1]);
    EXPECT_EQ(bk::teilnehmerZaehlen(zeilen, q("Einzelwettkampf  Herren AK I")), 2);

    // Only the ages changed: the participants are not touched.
    EXPECT_FALSE(bk::aendertTeilnehmer(alt, q("Einzelwettkampf\tHerren\t30\t40\t5\tLSL\t20")));
}

TEST(Biathlonklassen, StandardSetsHoldTheirRowsWithRelayDistancesWhole)
{
    const QStringList dsb = bk::dsbklassen();
    const QStringList hessen = bk::hessenklassen();
    ASSERT_EQ(dsb.size(), 16);
    ASSERT_EQ(hessen.size(), 35);
    EXPECT_EQ(dsb[0], q("Einzelwettkampf\tHerren\t21\t99\t5\tLSL\t20"));
    EXPECT_EQ(hessen[0], q("Einzelwettkampf\tSchüler m\t12\t13\t2,5\tLS\t20"));
    EXPECT_EQ(hessen[17], q("Staffelwettkampf\tSchüler\t12\t13\t3x1,5\tLS\t20"));
    EXPECT_EQ(hessen[34], q("Sprintwettkampf\tDamen\t21\t99\t4\tLS\t20"));
    // Six tabs mean seven cells, and the predefined classes must pass the same fault check as
    // typed ones. A relay distance such as "3x1,5" has to stay in one cell to keep that count.
    for (const QString& zeile : dsb + hessen) {
        EXPECT_EQ(zeile.count(u'\t'), 6) << zeile.toStdString();
        EXPECT_EQ(bk::zelle(zeile, 7), q("20"));
        EXPECT_TRUE(bk::klassenfehler(bk::felderVon(zeile)).isEmpty()) << zeile.toStdString();
    }
    EXPECT_EQ(bk::zelle(dsb[8], 1), q("Verfolgungskampf"));
}

} // namespace

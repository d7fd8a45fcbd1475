/*
 * Checks the two slot tables behind the editors, Klassentabelle and Disziplintabelle, without a
 * window. Both work on global arrays and offer the same steps: eingabefehler() judges the typed
 * fields, ersetztAnderenEintrag() tells whether a different entry would be lost, uebernehmen()
 * cuts and converts the fields into a slot, and zellen() and felder() give the slot back for the
 * list and the fields. The parameterised cases cover the faults of a class entry; the plain tests
 * cover widths, amounts, years and free slots.
 */
#include "core/KlassenDisziplinen.h"
#include "core/klasseneditor/Disziplintabelle.h"
#include "core/klasseneditor/Klassentabelle.h"
#include "support/Testumgebung.h"

namespace {

using F = Klassentabelle::Feld;

// A class as the editor's fields give it.
QStringList klassenfelder(const QString& name, const QString& von, const QString& bis,
                          const QString& geschlecht = QStringLiteral("Männlich"),
                          const QStringList& betraege = {"0", "0", "0", "0"})
{
    // Nine fields in the order the table expects: name, number, sex, year from, year to, four
    // amounts. The number is fixed at 20, as no case depends on it.
    return QStringList{name, QStringLiteral("20"), geschlecht, von, bis} + betraege;
}

// One entry and the verdict expected for it; `fall` also becomes part of the test's name.
struct Eingabefall
{
    const char* fall;
    QStringList felder;
    QStringList fehler; // expected fault lines, in order; none: accepted
};

class Klasseneingabe : public ProgrammzustandMitFall<Eingabefall>
{
};

class Slottabellen : public Programmzustand
{
};

// Shared by the cases in which the year from is the higher one, including an empty year to.
const QString jahrfolge = QStringLiteral("...das Jahr von nicht höher sein darf als das Jahr bis.");

// An empty year counts as 0: "2010" to "" is a fault because 2010 > 0, while "" to "2008" passes.
// The year 19 breaks the range but not the order, so it gives one line only. Points in an amount
// must separate groups of three digits, which "1.0000,00" and "1.00.000" do not. In the last case
// the line about the years comes before the one about the sex, although the sex is the earlier
// field.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Klasseneingabe,
    ::testing::Values(
        Eingabefall{"gleicheJahre", klassenfelder("Jugend", "2008", "2008"), {}},
        Eingabefall{"ohneJahre", klassenfelder("Jugend", "", ""), {}},
        Eingabefall{"nurJahrBis", klassenfelder("Jugend", "", "2008"), {}},
        Eingabefall{"vonNachBis", klassenfelder("Jugend", "2010", "2008"), {jahrfolge}},
        Eingabefall{"leeresJahrBis", klassenfelder("Jugend", "2010", ""), {jahrfolge}},
        Eingabefall{"jahrAusserhalb", klassenfelder("Jugend", "19", "2008"),
                    {"...das Jahr von zwischen 1901 und 2099 liegen muß."}},
        Eingabefall{"nameNurLeer", klassenfelder("   ", "", ""), {"...keine Klasse angegeben wurde."}},
        Eingabefall{"zuGrosserBetrag", klassenfelder("Jugend", "", "", "Egal", {"10000000", "0", "0", "0"}),
                    {"...der Mitgliedsbeitrag nicht größer als 9999999,99 sein darf."}},
        Eingabefall{"keineZahl", klassenfelder("Jugend", "", "", "Egal", {"0", "-", "0", "0"}),
                    {"...der Arbeits-Pflichtstundensatz keine Zahl ist."}},
        Eingabefall{"keinBetrag", klassenfelder("Jugend", "", "", "Egal", {"1.0000,00", "0", "1.00.000", "12a"}),
                    {"...der Mitgliedsbeitrag keine Zahl ist.", "...die Ersatzleistung keine Zahl ist.",
                     "...das Standgeld keine Zahl ist."}},
        Eingabefall{"alleFehlerInReihenfolge",
                    klassenfelder("", "2010", "2008", "", {"-1", "-0,5", "-2", "-3"}),
                    {"...keine Klasse angegeben wurde.", jahrfolge, "...das Geschlecht ausgewählt werden muß.",
                     "...der Mitgliedsbeitrag nicht kleiner 0 sein darf.",
                     "...der Arbeits-Pflichtstundensatz nicht kleiner 0 sein darf.",
                     "...die Ersatzleistung nicht kleiner 0 sein darf.",
                     "...das Standgeld nicht kleiner 0 sein darf."}}),
    [](const auto& fall) { return std::string(fall.param.fall); });

TEST_P(Klasseneingabe, MeldetJedenFehlerInEinerZeile)
{
    const Eingabefall& fall = GetParam();
    // An empty text means accepted; the window's message box shows the same heading followed by
    // one line for each fault.
    const QString text = Klassentabelle().eingabefehler(fall.felder);
    if (fall.fehler.isEmpty()) {
        EXPECT_EQ(text, QString());
        return;
    }
    EXPECT_EQ(text, weilMeldungstext(QStringLiteral("Die Datenübernahme ist nicht möglich weil..."), fall.fehler));
}

TEST_F(Slottabellen, KlasseWirdAufIhreBreitenGesetzt)
{
    Klassentabelle klassen;
    // Name, number and sex are cut to 20, 2 and 1 characters, so "432" is stored as "43" and
    // "Weiblich" as "W". The empty last amount counts as zero.
    klassen.uebernehmen(6, {"Juniorenklasse mit langem Namen", "432", "Weiblich", "2004", "2005", "12,5", "2,25",
                            "7,125", ""});
    EXPECT_EQ(klassennamen[6], QStringLiteral("Juniorenklasse mit l"));
    EXPECT_EQ(klassennummern[6], QStringLiteral("43"));
    EXPECT_EQ(klassengeschlechter[6], QStringLiteral("W"));
    EXPECT_EQ(klassenjahrgaengevon[6], 2004);
    EXPECT_EQ(klassenjahrgaengebis[6], 2005);
    EXPECT_EQ(klassenbeitraege[6], Betrag::ausCent(1250));
    EXPECT_FLOAT_EQ(klassenpflichtstunden[6], 2.25f);
    EXPECT_EQ(klassenersatzleistungen[6], Betrag::ausCent(713)); // the file keeps cents
    EXPECT_EQ(klassenstandgelder[6], Betrag());
    // zellen() gives the sex as the stored letter and felder() as the word of the selection field;
    // otherwise the two agree for this slot.
    EXPECT_EQ(klassen.zellen(6), (QStringList{"Juniorenklasse mit l", "43", "W", "2004", "2005", "12,50", "2,25",
                                              "7,13", "0,00"}));
    EXPECT_EQ(klassen.felder(6), (QStringList{"Juniorenklasse mit l", "43", "Weiblich", "2004", "2005", "12,50",
                                              "2,25", "7,13", "0,00"}));
    // Clearing leaves "Egal" as the sex and 0,00 for the amounts, so the fields of a free slot are
    // still a valid starting point for a new entry.
    klassen.leeren(6);
    EXPECT_EQ(klassen.felder(6), (QStringList{"", "", "Egal", "", "", "0,00", "0,00", "0,00", "0,00"}));
    EXPECT_TRUE(klassen.frei(6));
}

// The money of a class is read as a German user types it.
TEST_F(Slottabellen, BetraegeGeltenWieGetippt)
{
    Klassentabelle klassen;
    // A point before three digits groups thousands, so "1.000" is 100000 cents; a point before a
    // single digit is a decimal point, so "12.5" is 1250 cents. With a comma present, as in
    // "2.500,50", the point groups and the comma starts the cents.
    klassen.uebernehmen(3, {"Jugend", "1", "Egal", "", "", "1.000", "2", "2.500,50", "12.5"});
    EXPECT_EQ(klassenbeitraege[3], Betrag::ausCent(100000));
    EXPECT_EQ(klassenersatzleistungen[3], Betrag::ausCent(250050));
    EXPECT_EQ(klassenstandgelder[3], Betrag::ausCent(1250));
}

// Uses the first and the last slot, so a loop that stops short would show. Each slot has one year
// unset, and that 0 has to survive shifts in both directions.
TEST_F(Slottabellen, JahreVerschiebenLaesstUngesetzteJahreStehen)
{
    Klassentabelle klassen;
    klassesetzen(0, QStringLiteral("A"), QString(), QStringLiteral("E"), 2010, 0);
    klassesetzen(30, QStringLiteral("B"), QString(), QStringLiteral("E"), 0, 1999);
    klassen.jahreverschieben(1);
    EXPECT_EQ(klassenjahrgaengevon[0], 2011);
    EXPECT_EQ(klassenjahrgaengebis[0], 0);
    EXPECT_EQ(klassenjahrgaengevon[30], 0);
    EXPECT_EQ(klassenjahrgaengebis[30], 2000);
    // Twice, to pass below the starting values: 2011 goes to 2009 and 2000 to 1998.
    klassen.jahreverschieben(-1);
    klassen.jahreverschieben(-1);
    EXPECT_EQ(klassenjahrgaengevon[0], 2009);
    EXPECT_EQ(klassenjahrgaengebis[30], 1998);
}

// The typed name is cut to the slot's width before it is compared. Without that, storing
// "Juniorenklasse mit langem" again over its own 20 characters would ask about replacing a
// different class. A mere beginning such as "Junioren" does count as another name.
TEST_F(Slottabellen, ErsetzenHeisstEinAndererNameImBelegtenSlot)
{
    Klassentabelle klassen;
    klassesetzen(2, QStringLiteral("Juniorenklasse mit l"), QString(), QStringLiteral("M"), 0, 0);
    klassesetzen(4, QString(), QString(), QString(), 0, 0);
    EXPECT_FALSE(klassen.ersetztAnderenEintrag(4, klassenfelder("Neu", "", "")));          // free slot
    EXPECT_FALSE(klassen.ersetztAnderenEintrag(2, klassenfelder("Juniorenklasse mit langem", "", ""))); // same, cut
    EXPECT_TRUE(klassen.ersetztAnderenEintrag(2, klassenfelder("Junioren", "", "")));
    Disziplintabelle disziplinen;
    EXPECT_TRUE(disziplinen.ersetztAnderenEintrag(0, {"Luftpistole", ""})); // slot 0 holds "Luftgewehr"
    EXPECT_FALSE(disziplinen.ersetztAnderenEintrag(0, {"Luftgewehr", "1.10"}));
}

TEST_F(Slottabellen, DisziplinWirdAufIhreBreitenGesetzt)
{
    Disziplintabelle disziplinen;
    const QString fehlt = QStringLiteral("Die Datenübernahme ist nicht möglich, weil die Angabe der Disziplin fehlt.");
    // A name of blanks counts as missing. With a single possible fault, the discipline table
    // answers in one sentence instead of a heading with lines.
    EXPECT_EQ(disziplinen.eingabefehler({"    ", "1.10"}), fehlt);
    EXPECT_EQ(disziplinen.eingabefehler({"Trap", ""}), QString()); // an empty code is allowed
    // The name is cut to 25 characters and the code to 4. The code is a text, so "1.567" becomes
    // "1.56" and is not rounded.
    disziplinen.uebernehmen(9, {"Großkaliber-Unterhebelrepetierer", "1.567"});
    EXPECT_EQ(disziplinnamen[9], QStringLiteral("Großkaliber-Unterhebelrep"));
    EXPECT_EQ(disziplinnummern[9], QStringLiteral("1.56"));
    EXPECT_EQ(disziplinen.felder(9), (QStringList{"Großkaliber-Unterhebelrep", "1.56"}));
    // Slot 9 has just been filled, yet the answer is 4: the search takes the lowest free slot, not
    // the one after the last entry. Clearing slot 1 therefore brings the answer down to 1.
    EXPECT_EQ(disziplinen.ersterFreierSlot(), 4); // the start's four fallback disciplines
    disziplinen.leeren(1);
    EXPECT_EQ(disziplinen.ersterFreierSlot(), 1);
    // The cells of a cleared slot are blanks in full width, not empty texts.
    EXPECT_EQ(disziplinen.zellen(1), (QStringList{QString(25, u' '), QString(4, u' ')}));
}

} // namespace

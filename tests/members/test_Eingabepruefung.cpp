/*
 * Checks what the save check of the member form says about typed values, and how number, date and
 * amount texts are read. Most form cases are rows of one table: each changes a valid mask, and the
 * error lines must match in text and order. The tests after it cover what the check writes back
 * into the mask, the number and date formats, the message shown to the user and the check with the
 * finance fields left out.
 */
#include "core/Betragseingabe.h"
#include "members/Eingabepruefung.h"
#include "support/Testumgebung.h"

#include <functional>

namespace {

// The smallest mask that passes: a surname and a first name, all else empty. Every row starts from
// a new one, so the lines it expects come from its own change alone.
Mitgliedsmaske gueltig()
{
    Mitgliedsmaske m;
    m.t[0] = QStringLiteral("Müller");
    m.t[1] = QStringLiteral("Hans");
    return m;
}

struct Fall
{
    // Becomes part of the gtest name, so it must be unique in the table and hold only ASCII
    // letters, digits or underscores.
    const char* name;
    // Changes the valid mask in place; an empty function leaves it valid.
    std::function<void(Mitgliedsmaske&)> eingabe;
    // The expected lines, complete and in order; an empty list means the mask is accepted.
    QStringList zeilen;
};

// The table behind the parameterised test. Some rows pin rules that are easy to lose: two bad
// dates give one line, lower case and spaces in an IBAN are accepted, and a BIC is only judged
// when an IBAN is there, so "COBA" alone passes.
const std::vector<Fall>& faelle()
{
    static const std::vector<Fall> liste{
        {"gueltig", [](Mitgliedsmaske&) {}, {}},
        {"NamenFehlen", [](Mitgliedsmaske& m) { m.t[0].clear(); m.t[1].clear(); },
         {"...der Nachname fehlt", "...der Vorname fehlt"}},
        {"NurLeerzeichen", [](Mitgliedsmaske& m) { m.t[0] = "   "; m.t[1] = "  "; },
         {"...der Nachname fehlt", "...der Vorname fehlt"}},
        {"BankleitzahlSiebenstellig", [](Mitgliedsmaske& m) { m.t[8] = "1234567"; },
         {"...die Bankleitzahl ungültig ist"}},
        {"Betraege", [](Mitgliedsmaske& m) { m.t[10] = "abc"; m.t[11] = "1,2,3"; m.t[12] = "12a"; m.t[36] = "€"; },
         {"...der Mitgliedsbeitragswert ungültig ist", "...der Pflichtstundenwert ungültig ist",
          "...der Ersatzleistungswert ungültig ist", "...die Standgebühr ungültig ist"}},
        // The deposits are money: a thousands point is one, a text that is
        // no amount names its field; an empty deposit is none.
        {"Pfandauslagen", [](Mitgliedsmaske& m) { m.t[28] = "1.000"; m.t[29] = "-2.500,50"; }, {}},
        {"PfandauslagenLeer", [](Mitgliedsmaske& m) { m.t[28] = " "; m.t[29].clear(); }, {}},
        {"PfandauslagenKeinBetrag", [](Mitgliedsmaske& m) { m.t[28] = "1.0000,00"; m.t[29] = "12a"; },
         {"...die erste Pfandauslage ungültig ist", "...die zweite Pfandauslage ungültig ist"}},
        {"ZweiDatenEineZeile", [](Mitgliedsmaske& m) { m.tdat[0] = "xx"; m.tdat[6] = "31.02.2024"; },
         {"...ein Datumfeld ein ungültiges Datum enthält"}},
        {"IbanFalsch", [](Mitgliedsmaske& m) { m.t[40] = "DE89370400440532013001"; },
         {"...die IBAN DE89370400440532013001 ungültig ist"}},
        {"IbanKleinMitLeerzeichen", [](Mitgliedsmaske& m) { m.t[40] = "de89 3704 0044 0532 0130 00"; }, {}},
        {"BicFalsch", [](Mitgliedsmaske& m) { m.t[40] = "DE89370400440532013000"; m.t[41] = "COBA"; },
         {"...die BIC ungültig ist"}},
        {"BicOhneIbanUngeprueft", [](Mitgliedsmaske& m) { m.t[41] = "COBA"; }, {}},
        {"AllesInDerReihenfolge",
         [](Mitgliedsmaske& m) {
             // The faults are set in another order than the lines expected, so the result must
             // follow the order of the checks. The date is set before the bank code here, yet its
             // line comes after that of the second deposit.
             m.t[0].clear();
             m.t[36] = "x";
             // A group of two digits between the points, so this is not a thousands notation.
             m.t[29] = "1.00.000";
             m.tdat[2] = "1.13.2024";
             m.t[8] = "1";
             // The message quotes the IBAN, so this text must appear again in the expected line.
             m.t[40] = "AT00";
         },
         {"...der Nachname fehlt", "...die Bankleitzahl ungültig ist", "...die Standgebühr ungültig ist",
          "...die zweite Pfandauslage ungültig ist", "...ein Datumfeld ein ungültiges Datum enthält",
          "...die IBAN AT00 ungültig ist"}},
    };
    return liste;
}

} // namespace

class Mitgliedpruefung : public ::testing::TestWithParam<Fall>
{
};

TEST_P(Mitgliedpruefung, Fehlerzeilen)
{
    // A named mask, because the check also writes trimmed texts back into it.
    Mitgliedsmaske m = gueltig();
    GetParam().eingabe(m);
    EXPECT_EQ(Eingabepruefung::mitgliedpruefen(m).zeilen(), GetParam().zeilen);
}

// Names each case after its row instead of its index, so a failure can be found in the table and
// run alone by a filter.
INSTANTIATE_TEST_SUITE_P(Tabelle, Mitgliedpruefung, ::testing::ValuesIn(faelle()),
                         [](const auto& fall) { return std::string(fall.param.name); });

// The check changes the mask it is given: surname and account holder field 9 come back trimmed,
// while fields 36, 37 and 40 keep their blanks. Those blanks are still no fault, since the mask
// passes.
TEST(Mitgliedpruefen, KuerztDieSchluesselUndTexteAberNichtStandgeldUndIban)
{
    Mitgliedsmaske m = gueltig();
    m.t[0] = QStringLiteral(" Müller ");
    m.t[9] = QStringLiteral(" Hans Müller ");
    m.t[36] = QStringLiteral(" 5 ");
    m.t[40] = QStringLiteral(" DE89370400440532013000 ");
    m.t[37] = QStringLiteral(" K ");
    EXPECT_TRUE(Eingabepruefung::mitgliedpruefen(m).leer());
    EXPECT_EQ(m.t[0], QStringLiteral("Müller"));
    EXPECT_EQ(m.t[9], QStringLiteral("Hans Müller"));
    EXPECT_EQ(m.t[36], QStringLiteral(" 5 "));
    EXPECT_EQ(m.t[40], QStringLiteral(" DE89370400440532013000 "));
    EXPECT_EQ(m.t[37], QStringLiteral(" K "));
}

TEST(Mitgliedpruefen, ZahlenUndDatenNachDeutscherSchreibweise)
{
    // A comma or a point may mark the decimals, and a euro sign may follow. The texts are read as
    // UTF-8 because of that sign.
    for (const char* zahl : {"12,50", "1.250,00", "12,50 €", "0.00", "-5", "7", ",5"})
        EXPECT_TRUE(Betragseingabe::zahlgueltig(QString::fromUtf8(zahl))) << zahl;
    // An empty text is no number here, although the amount reader tested below takes it as 0.
    for (const char* keine : {"abc", "1,2,3", "12a", "€", "1.25.0", "", "--1"})
        EXPECT_FALSE(Betragseingabe::zahlgueltig(QString::fromUtf8(keine))) << keine;
    // An empty or blank date is valid, as the field may stay unfilled. 29.02. passes for 2024, a
    // leap year, and fails for 2023 below.
    for (const char* datum : {"31.12.2024", "29.02.2024", "", "   "})
        EXPECT_TRUE(Eingabepruefung::datumgueltig(QString::fromLatin1(datum))) << datum;
    for (const char* kein : {"31.02.2024", "29.02.2023", "abc", "1.13.2024"})
        EXPECT_FALSE(Eingabepruefung::datumgueltig(QString::fromLatin1(kein))) << kein;
}

// A typed amount is exact, an empty field 0, and a text that is no number
// no amount at all (never a silent 0).
TEST(Mitgliedpruefen, GetippteBetraege)
{
    // Expected values are in cents. "3.5" is 3 euros 50, so 350, while the point in "1.250,00"
    // separates thousands and gives 125000.
    const std::pair<const char*, std::int64_t> betraege[] = {
        {"", 0}, {"  ", 0}, {"3,50", 350}, {"3.5", 350}, {"1.250,00", 125000}, {"12,50 €", 1250}, {"-5", -500}};
    for (const auto& [text, cent] : betraege) {
        const auto betrag = Betragseingabe::betragvon(QString::fromUtf8(text));
        // Stops here when there is no amount, because the next line dereferences it.
        ASSERT_TRUE(betrag) << text;
        EXPECT_EQ(*betrag, Betrag::ausCent(cent)) << text;
    }
    for (const char* keiner : {"abc", "1,2,3", "€"})
        EXPECT_FALSE(Betragseingabe::betragvon(QString::fromUtf8(keiner))) << keiner;
}

using Fehlermeldung = Testumgebung;

TEST_F(Fehlermeldung, UeberschriftLeerzeileUndEineZeileJeFehler)
{
    Fehlersammlung fehler(Eingabepruefung::ueberschrift);
    // With nothing collected it returns false and shows no dialog; the single message expected at
    // the end confirms that.
    EXPECT_FALSE(fehler.fehlerzeigen());
    // Only a true condition adds its line, so "...nie" must not appear, whereas hinzufuegen adds
    // without a condition.
    fehler.pruefen(false, QStringLiteral("...nie"));
    fehler.pruefen(true, QStringLiteral("...eins"));
    fehler.hinzufuegen(QStringLiteral("...zwei"));
    EXPECT_TRUE(fehler.fehlerzeigen());
    // One dialog for all faults: heading, blank line, then the faults in the order they were
    // added, each ended by CR LF.
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{"Die Eingaben können nicht übernommen werden weil...\r\n\r\n...eins\r\n...zwei\r\n"});
}

// A login that does not see the finance data is neither stopped by them
// nor told what they hold; the other checks stay.
TEST(Mitgliedpruefen, OhneFinanzenKeineFinanzpruefung)
{
    Mitgliedsmaske m = gueltig();
    m.t[Maskenfeld::iban] = QStringLiteral("DE00123");
    m.t[Maskenfeld::jahresbeitrag] = QStringLiteral("x");
    m.t[Maskenfeld::bankleitzahl] = QStringLiteral("1");
    m.t[Maskenfeld::pfand1] = QStringLiteral("1.0000,00");
    // First shows that all four values are faults when the finances are checked; otherwise the
    // empty result on the next line would prove nothing.
    EXPECT_EQ(Eingabepruefung::mitgliedpruefen(m).zeilen().size(), 4);
    EXPECT_TRUE(Eingabepruefung::mitgliedpruefen(m, false).leer());
    // The four finance faults are still in the mask, so the single line shows that only they are
    // passed over.
    m.t[Maskenfeld::nachname].clear();
    EXPECT_EQ(Eingabepruefung::mitgliedpruefen(m, false).zeilen(), QStringList{QStringLiteral("...der Nachname fehlt")});
}

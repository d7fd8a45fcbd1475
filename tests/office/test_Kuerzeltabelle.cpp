/*
 * Checks how tokens such as "&&nachn&" in a letter line are replaced by a member's values. The
 * fixture stores two members in the test database and reads them back through the mail-merge
 * reader, so the tests work on the value arrays a real merge would use. Replacement, clearing of
 * finance values and the picker texts all refer to the same table, whose order fixes the position
 * of each value.
 */
#include "members/Mitgliederumgebung.h"
#include "office/serienbrief/Kuerzeltabelle.h"
#include "office/serienbrief/Serienbriefausgabe.h"

#include <QDate>

namespace {

using Kuerzeltabelle::kuerzelersetzen;

// Holds one member with the fields filled and one with little more than a name, so that each token
// can be tried with and without a value.
class Kuerzelersetzung : public Mitgliederumgebung
{
protected:
    void SetUp() override
    {
        Mitgliederumgebung::SetUp();
        // The values are chosen for their edges: blanks around the number, amounts with one
        // decimal or none, a negative amount, a leap day, and a rank that itself contains tokens.
        voll = mitgliedanlegen({{"Mitgliedsnr", " 0815 "}, {"Nachname", "Müller"}, {"Vorname", "Hans"},
                                {"Anrede", "Herrn"}, {"Strasse", "Hauptstraße 1"}, {"PLZ", "12345"},
                                {"Ort", "Tellheim"}, {"Tel_Privat", "0123"}, {"Tel_Gesch", "0456"},
                                {"FAX", "0789"}, {"Tel_Funk", "0170"}, {"Kontonr", "0532013000"},
                                {"BLZ", "37040044"}, {"IBAN", "DE89370400440532013000"}, {"BIC", "COBADEFFXXX"},
                                {"Bank", "Commerzbank"}, {"Beitrag", "1234,5"}, {"Titel", "Dr."},
                                {"Abteilung", "Luftgewehr"}, {"Rang", "&&Rang& und &&nachn&"},
                                {"Geburtsdatum", QDate(1970, 3, 5)}, {"Eintrittsdatum", QDate(1990, 1, 1)},
                                {"Hochzeitsdatum", QDate(2000, 2, 29)}, {"Austrittsdatum", QDate(2024, 12, 31)},
                                {"Sportpassnr", "S1"}, {"Wettkampfpassnr", "W2"}, {"Kontoinhaber", "O'Neill"},
                                {"Beitrag_offen", "0"}, {"Pflichtstunden", "7,5"}, {"Ersatzleistung", "15"},
                                {"Standgeld", "2,25"}, {"Stunden_offen", "3"}, {"Kosten_offen", "-4,5"},
                                {"Mail", "hans@example.de"}, {"Geburtsort", "Köln"}, {"Beruf", "Schütze"},
                                {"Pfand_1", "10,5"}, {"Pfand_2", "2,25"}, {"Pfandart_1", "Schlüssel"},
                                {"Pfandart_2", "Karte"}, {"Selektiert", "X"}, {"Aktiv", "A"}});
        leer = mitgliedanlegen({{"Nachname", "Zorn"}, {"Vorname", "Eva"}, {"Selektiert", "X"}, {"Aktiv", "A"}});
        std::vector<Serienbriefmitglied> mitglieder;
        // Both members are marked as selected and active. The arrays are then taken by position,
        // Müller first and Zorn second, so the tests depend on this order.
        ASSERT_TRUE(serienbriefmitgliederlesen(db, mitglieder));
        ASSERT_EQ(mitglieder.size(), 2u);
        werteVoll = mitglieder[0].werte;
        werteLeer = mitglieder[1].werte;
    }

    // The numbers returned on creation, needed because "&&id&" has no value that could be written
    // down beforehand.
    int voll = 0;
    int leer = 0;
    std::array<QString, Kuerzeltabelle::anzahl> werteVoll;
    std::array<QString, Kuerzeltabelle::anzahl> werteLeer;
};

// Every token of the table with a member who has every field and one who has
// none: texts trimmed, amounts with two decimals, dates "dd.mm.yyyy", the
// apostrophe as "`", the pledge sum 0,00 for nothing.
TEST_F(Kuerzelersetzung, JedesKuerzelMitVollemUndLeeremMitglied)
{
    // Each entry holds the token, the text for the full member and the text for the empty one. The
    // pledge sum is computed: 10,50 + 2,25 = 12,75.
    const std::vector<std::tuple<const char*, const char*, const char*>> faelle{
        {"&&mtgnr&", "0815", ""}, {"&&nachn&", "Müller", "Zorn"}, {"&&vorn&", "Hans", "Eva"},
        {"&&anrede&", "Herrn", ""}, {"&&straße&", "Hauptstraße 1", ""}, {"&&plz&", "12345", ""},
        {"&&ort&", "Tellheim", ""}, {"&&tel&", "0123", ""}, {"&&telgesch&", "0456", ""}, {"&&fax&", "0789", ""},
        {"&&funktel&", "0170", ""}, {"&&konto&", "0532013000", ""}, {"&&blz&", "37040044", ""},
        {"&&iban&", "DE89370400440532013000", ""}, {"&&bic&", "COBADEFFXXX", ""}, {"&&bank&", "Commerzbank", ""},
        {"&&beitrag&", "1234,50", ""}, {"&&titel&", "Dr.", ""}, {"&&abteilung&", "Luftgewehr", ""},
        {"&&gebdat&", "05.03.1970", ""}, {"&&eindat&", "01.01.1990", ""}, {"&&hochdat&", "29.02.2000", ""},
        {"&&ausdat&", "31.12.2024", ""}, {"&&sportpass&", "S1", ""}, {"&&wettkampfpass&", "W2", ""},
        {"&&kontoinhaber&", "O'Neill", ""}, {"&&offbeit&", "0,00", ""}, {"&&pflistd&", "7,50", ""},
        {"&&ersatzleistung&", "15,00", ""}, {"&&standgeld&", "2,25", ""}, {"&&offstd&", "3,00", ""},
        {"&&offkost&", "-4,50", ""}, {"&&email&", "hans@example.de", ""}, {"&&gebort&", "Köln", ""},
        {"&&beruf&", "Schütze", ""}, {"&&pfand1&", "10,50", ""}, {"&&pfand2&", "2,25", ""},
        {"&&pfandsumme&", "12,75", "0,00"}, {"&&pfandart1&", "Schlüssel", ""}, {"&&pfandart2&", "Karte", ""},
        {"&&id&", "", ""}};
    // Ties the list to the table: 41 cases plus the rank make 42, so a token added to the table
    // without a case here stops the test.
    ASSERT_EQ(faelle.size() + 1, std::size_t(Kuerzeltabelle::anzahl)); // &&Rang& has a test of its own
    for (const auto& [kuerzel, mitVoll, mitLeer] : faelle) {
        // The brackets show stray blanks and prove that the text around a token is kept, even
        // where the value is empty.
        const QString zeile = QStringLiteral("<") + QString::fromUtf8(kuerzel) + QStringLiteral(">");
        // Compared as string_view so that the characters count; comparing two char pointers would
        // compare addresses.
        const QString erwartetVoll = kuerzel == std::string_view("&&id&") ? QString::number(voll)
                                                                           : QString::fromUtf8(mitVoll);
        const QString erwartetLeer = kuerzel == std::string_view("&&id&") ? QString::number(leer)
                                                                           : QString::fromUtf8(mitLeer);
        EXPECT_EQ(kuerzelersetzen(zeile, werteVoll), QStringLiteral("<") + erwartetVoll + QStringLiteral(">"))
            << kuerzel;
        EXPECT_EQ(kuerzelersetzen(zeile, werteLeer), QStringLiteral("<") + erwartetLeer + QStringLiteral(">"))
            << kuerzel;
    }
}

// Twice in one line, a hand-typed token in another case, a value that holds
// its own and another token: each is replaced once, in one pass, and the
// merge ends.
TEST_F(Kuerzelersetzung, WiederholteFremdeUndSelbstbezueglicheKuerzel)
{
    // A token must match exactly, in case and with its closing "&", or it stays as typed. Inserted
    // text is not searched again, so the rank's own tokens remain. In "&&tel&&&telgesch&" the
    // first token ends at its own "&" and the next begins right after it, giving 0123 and 0456
    // joined.
    const std::vector<std::pair<const char*, const char*>> faelle{
        {"&&vorn& &&nachn&, &&vorn&!", "Hans Müller, Hans!"},
        {"&&rang& &&NACHN& &&nachn", "&&rang& &&NACHN& &&nachn"},
        {"Rang: &&Rang&", "Rang: &&Rang& und &&nachn&"},
        {"&&&nachn&&", "&Müller&"},
        {"&&tel&&&telgesch&", "01230456"},
    };
    for (const auto& [zeile, erwartet] : faelle)
        EXPECT_EQ(kuerzelersetzen(QString::fromUtf8(zeile), werteVoll), QString::fromUtf8(erwartet)) << zeile;
}

// A login that may not see finance data gets the bank and fee values
// empty; the values around them stay.
TEST_F(Kuerzelersetzung, FinanzwerteLeerDieUebrigenBleiben)
{
    Kuerzeltabelle::Kuerzelwerte werte(werteVoll);
    Kuerzeltabelle::finanzwerteleeren(werte);
    // The bars keep each value in its place, so a value cleared by mistake or left standing shows
    // up at its own position.
    const QString zeile = QStringLiteral("&&nachn&|&&konto&|&&blz&|&&iban&|&&bic&|&&bank&|&&beitrag&|&&titel&|"
                                         "&&kontoinhaber&|&&offbeit&|&&pflistd&|&&ersatzleistung&|&&standgeld&|"
                                         "&&offstd&|&&offkost&|&&email&|&&pfand1&|&&pfand2&|&&pfandsumme&|"
                                         "&&pfandart1&|&&pfandart2&|&&beruf&|&&id&");
    // The amounts of hours and pledges are emptied along with the bank data. The pledge sum
    // becomes empty as well, not "0,00" as for a member without pledges.
    const QStringList erwartet{QStringLiteral("Müller"), {}, {}, {}, {}, {}, {}, QStringLiteral("Dr."), {}, {}, {}, {},
                               {}, {}, {}, QStringLiteral("hans@example.de"), {}, {}, {}, {}, {},
                               QStringLiteral("Schütze"), QString::number(voll)};
    EXPECT_EQ(kuerzelersetzen(zeile, werte), erwartet.join(QLatin1Char('|')));
}

TEST_F(Kuerzelersetzung, PickereintraegeGebenIhrKuerzel)
{
    // Pins the first entry, the rank and the last entry to their positions; an entry inserted or
    // moved in the table would shift them.
    EXPECT_EQ(Kuerzeltabelle::pickereintrag(0), QStringLiteral("Mitgliedsnummer -> &&mtgnr&"));
    EXPECT_EQ(Kuerzeltabelle::pickereintrag(19), QStringLiteral("Rang -> &&Rang&"));
    EXPECT_EQ(Kuerzeltabelle::pickereintrag(41), QStringLiteral("Mandanten-ID -> &&id&"));
    // The way back from the picker text must give the token for each table entry, so that choosing
    // an entry inserts a token the replacement knows.
    for (int i = 0; i < Kuerzeltabelle::anzahl; ++i)
        EXPECT_EQ(Kuerzeltabelle::kuerzelAusPickereintrag(Kuerzeltabelle::pickereintrag(i)),
                  QString::fromUtf8(Kuerzeltabelle::eintraege()[std::size_t(i)].kuerzel));
}

} // namespace

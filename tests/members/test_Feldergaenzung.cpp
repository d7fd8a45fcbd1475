/*
 * Checks how fields of the member form are filled from others: amounts from a contribution rate
 * line, bank details from an IBAN or from bank code and account, the status from dates, the class
 * from birth year and sex, the town from the postcode. Most tests call the Feldergaenzung
 * functions directly. The IBAN test types into the real tab, because there the completion runs
 * when a field is left. The status and class tests first set program-wide values, the calculation
 * date and the class table, and the town test fills a database.
 */
#include "Mitgliederumgebung.h"

#include "core/KlassenDisziplinen.h"
#include "core/Berechnungsdatum.h"
#include "core/einstellungen/Beitragsaetze.h"
#include "members/Feldergaenzung.h"
#include "members/PersoenlicheDaten.h"
#include "platform/controls/sevText.h"

#include <QTest>

using Betraege = Feldergaenzung::Betraege;

TEST(Feldergaenzung, BeitragsatzbetraegeKommenAusDemGanzenFeld)
{
    // Builds the line with the program's own function, so the test follows its layout. Only the
    // first amount and the hours vary; the other two stay 2,5 and 0 and must come back as "2,50"
    // and "0,00".
    const auto zeile = [](const char* beitrag, float stunden) {
        return beitragsatzzeilebilden(1, {QStringLiteral("Satz"), *Betrag::lesen(QString::fromLatin1(beitrag)),
                                          stunden, *Betrag::lesen(u"2,5"), *Betrag::lesen(u"0")});
    };
    EXPECT_EQ(Feldergaenzung::beitragsatzbetraege(zeile("120", 12)), (Betraege{"120,00", "12,00", "2,50", "0,00"}));
    // Longer amounts must come back with all their digits, not cut to a column width.
    EXPECT_EQ(Feldergaenzung::beitragsatzbetraege(zeile("10000", 1.5f)),
              (Betraege{"10000,00", "1,50", "2,50", "0,00"}));
    EXPECT_EQ(Feldergaenzung::beitragsatzbetraege(zeile("99999.99", 0)).at(0), QStringLiteral("99999,99"));
    // A line that cannot be read still gives four entries, all "0,00", not a shorter list.
    EXPECT_EQ(Feldergaenzung::beitragsatzbetraege(QStringLiteral(" 1 kaputt")),
              (Betraege{"0,00", "0,00", "0,00", "0,00"}));
}

TEST(Feldergaenzung, IbanZerlegenNurFuerDeutscheIban)
{
    // After DE and the two check digits come eight digits of bank code and ten of account, so DE89
    // 37040044 0532013000 splits as below. The leading zero of the account is kept; blanks and
    // lower case do not matter.
    const auto konto = Feldergaenzung::ibanzerlegen(QStringLiteral(" de89 3704 0044 0532 0130 00"));
    ASSERT_TRUE(konto);
    EXPECT_EQ(konto->blz, QStringLiteral("37040044"));
    EXPECT_EQ(konto->konto, QStringLiteral("0532013000"));
    // Three refusals: another country, one digit too few (21 characters instead of 22), and a last
    // digit that no longer fits the check digits.
    EXPECT_FALSE(Feldergaenzung::ibanzerlegen(QStringLiteral("AT61 1904 3002 3457 3201")));
    EXPECT_FALSE(Feldergaenzung::ibanzerlegen(QStringLiteral("DE8937040044053201300")));
    EXPECT_FALSE(Feldergaenzung::ibanzerlegen(QStringLiteral("DE89370400440532013001"))) << "check digits fail";
}

// What the member editor makes of a typed IBAN when the field is left, and
// what its save check says of it. The completion fills bank code, account
// and the IBAN's electronic form from a right IBAN, and an IBAN only where
// none was typed; a wrong one stays as typed and is refused by name.
class GetippteIban : public Mitgliederumgebung
{
protected:
    // Owns the three key fields as their Qt parent. It is declared first and so destroyed last,
    // after the tab that was given those fields.
    QWidget besitzer;
    std::array<sevText*, 3> schluessel{new sevText(&besitzer), new sevText(&besitzer), new sevText(&besitzer)};
    PersoenlicheDaten reiter{db, schluessel};
};

TEST_F(GetippteIban, ErgaenzungUndPruefungBeimSpeichern)
{
    namespace F = Maskenfeld;
    struct Fall
    {
        const char* name;
        const char* iban;  // typed into the IBAN field (nullptr: bank code and account typed instead)
        // The three texts expected once the fields have been left. Bank code and account stay
        // empty when the typed IBAN is wrong.
        const char* ibanDanach;
        const char* blz;
        const char* konto;
        const char* fehlerzeile; // nullptr: the save check passes
    };
    // The first three rows go from IBAN to bank code and account, the last one the other way.
    const Fall faelle[] = {
        {"falschePruefziffer", "DE89370400440532013001", "DE89370400440532013001", "", "",
         "...die IBAN DE89370400440532013001 ungültig ist"},
        {"richtig", "DE89370400440532013000", "DE89370400440532013000", "37040044", "0532013000", nullptr},
        {"kleinMitLeerzeichen", "de89 3704 0044 0532 0130 00", "DE89370400440532013000", "37040044", "0532013000",
         nullptr},
        {"keineGetippt", nullptr, "DE89370400440532013000", "37040044", "0532013000", nullptr},
    };
    reiter.show();
    reiter.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&reiter)); // a field is left by focus, as the user leaves it
    for (const Fall& f : faelle) {
        // One tab serves all rows, so each starts by showing member 0 again. Otherwise the last
        // row would find the IBAN of the row before, and none is filled in where one already
        // stands.
        reiter.mitgliedZeigen(0);
        // Both names are required; without them the save check would report more than the IBAN.
        eintippen(*reiter.t[F::nachname], QStringLiteral("Adam"));
        eintippen(*reiter.t[F::vorname], QStringLiteral("Eva"));
        if (f.iban) {
            eintippen(*reiter.t[F::iban], QString::fromUtf8(f.iban));
        } else {
            // An IBAN needs both values, so it can only appear after the second of them has been
            // typed and left.
            eintippen(*reiter.t[F::kontonummer], QStringLiteral("0532013000"));
            eintippen(*reiter.t[F::bankleitzahl], QStringLiteral("37040044"));
        }
        EXPECT_EQ(reiter.t[F::iban]->text(), QString::fromUtf8(f.ibanDanach)) << f.name;
        EXPECT_EQ(reiter.t[F::bankleitzahl]->text(), QString::fromUtf8(f.blz)) << f.name;
        EXPECT_EQ(reiter.t[F::kontonummer]->text(), QString::fromUtf8(f.konto)) << f.name;
        // Empties the dialog log, so that the first message read below belongs to this save check.
        dialoge.protokoll.clear();
        EXPECT_EQ(reiter.eingabenpruefen(), f.fehlerzeile ? 1 : 0) << f.name;
        if (f.fehlerzeile) {
            // value(0) yields an empty text when no dialog came, so a missing message fails the
            // test instead of ending the program.
            EXPECT_TRUE(dialoge.meldungstexte().value(0).contains(QString::fromUtf8(f.fehlerzeile))) << f.name;
        }
    }

    // Bank code and account typed after a mistyped IBAN leave that IBAN as
    // typed: the save refuses it rather than a new one being made up.
    reiter.mitgliedZeigen(0);
    eintippen(*reiter.t[F::nachname], QStringLiteral("Adam"));
    eintippen(*reiter.t[F::vorname], QStringLiteral("Eva"));
    eintippen(*reiter.t[F::iban], QStringLiteral("DE89370400440532013001"));
    eintippen(*reiter.t[F::kontonummer], QStringLiteral("0532013000"));
    eintippen(*reiter.t[F::bankleitzahl], QStringLiteral("37040044"));
    // The bank code and account typed belong to the right IBAN ending in 000. Had the completion
    // replaced the typed one, the field would now end in 000 instead of 001.
    EXPECT_EQ(reiter.t[F::iban]->text(), QStringLiteral("DE89370400440532013001"));
    dialoge.protokoll.clear();
    EXPECT_EQ(reiter.eingabenpruefen(), 1);
}

TEST(Feldergaenzung, BankdatenAusBankleitzahlUndKonto)
{
    const auto bank = Feldergaenzung::bankdatenableiten(QStringLiteral("37040044"), QStringLiteral("0532013000"));
    EXPECT_EQ(bank.bankname, std::optional<QString>(QStringLiteral("Commerzbank")));
    EXPECT_EQ(bank.iban, std::optional<QString>(QStringLiteral("DE89370400440532013000")));
    EXPECT_EQ(bank.bic, std::optional<QString>(QStringLiteral("COBADEFFXXX")));
    // It is all or nothing: a bank code of seven digits, a missing account, a missing bank code
    // and an unknown bank code each leave name, IBAN and BIC unset.
    for (const auto& [blz, konto] : {std::pair{"3704004", "0532013000"}, std::pair{"37040044", ""},
                                     std::pair{"", "0532013000"}, std::pair{"99999999", "1"}}) {
        const auto nichts = Feldergaenzung::bankdatenableiten(QString::fromLatin1(blz), QString::fromLatin1(konto));
        EXPECT_FALSE(nichts.bankname || nichts.iban || nichts.bic) << blz << "/" << konto;
    }
}

TEST(Feldergaenzung, StatusNachAustrittUndTod)
{
    namespace F = Maskenfeld;
    // A fixed day for the comparison, so the rows do not depend on today's date.
    berechnungsdatum = QStringLiteral("20.09.2024");
    struct Fall
    {
        // The date field the status is asked for. It matters: the same leaving date of 01.01.2020
        // gives "left" for the re-entry field but leaves the member active for field 1.
        int feld;
        const char* austritt;
        const char* wiedereintritt;
        const char* tod;
        int status;
    };
    // Leaving counts from the day itself: 20.09.2024 is already left, 21.09.2024 still active. A
    // re-entry after the leaving date makes the member active again, and a date of death counts
    // for field 1 too.
    for (const Fall& f : {Fall{F::austrittsdatum, "20.09.2024", "", "", F::ausgetreten},
                          Fall{F::austrittsdatum, "21.09.2024", "", "", F::aktiv},
                          Fall{F::austrittsdatum, "01.01.2020", "01.01.2021", "", F::aktiv},
                          Fall{F::wiedereintritt, "01.01.2020", "", "", F::ausgetreten},
                          Fall{1, "01.01.2020", "", "", F::aktiv},
                          Fall{1, "", "", "01.09.2024", F::verstorbenstatus}}) {
        Mitgliedsmaske m;
        m.tdat[F::austrittsdatum] = QString::fromLatin1(f.austritt);
        m.tdat[F::wiedereintritt] = QString::fromLatin1(f.wiedereintritt);
        m.tdat[F::verstorben] = QString::fromLatin1(f.tod);
        EXPECT_EQ(Feldergaenzung::statusnachdatum(f.feld, m), f.status) << f.feld << " " << f.austritt;
    }
}

class Klassenvorschlag : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tabellenfallbackeinrichten();
        // Every slot is emptied first, so that only the classes set below can match.
        for (int slot = 0; slot < klassenanzahl; ++slot)
            klassesetzen(slot, QString(), QString(), QString(), 0, 0);
        // The last two values are the first and last birth year, both included. "M" and "W" limit
        // a class to one sex, while "E" takes both.
        klassesetzen(0, QStringLiteral("Herren"), QStringLiteral("1"), QStringLiteral("M"), 1960, 1979);
        klassesetzen(1, QStringLiteral("Damen"), QStringLiteral("2"), QStringLiteral("W"), 1960, 1979);
        klassesetzen(2, QStringLiteral("Jugend"), QStringLiteral("3"), QStringLiteral("E"), 2005, 2010);
        klassesetzen(3, QString(), QString(), QStringLiteral("E"), 1900, 2100); // a free slot never fits
        // Overlaps with Herren for the birth years 1960 to 1965, which gives the test a case with
        // two matches.
        klassesetzen(4, QStringLiteral("Senioren m"), QStringLiteral("5"), QStringLiteral("M"), 1950, 1965);
    }
};

TEST_F(Klassenvorschlag, NachGeburtsjahrUndGeschlecht)
{
    struct Fall
    {
        const char* geburtsdatum;
        const char* geschlecht;
        // The slot plus one, so Herren in slot 0 is 1. It is 0 when no class fits and also when
        // several do; the list below then tells the two apart.
        int eintrag;
        QStringList passende;
    };
    // The rows probe the limits: 2005 and 2010 are still Jugend, 2011 is not. An empty sex is
    // matched like "W", so 1960 gives Damen alone, while "M" finds both Herren and Senioren m and
    // proposes neither.
    for (const Fall& f : {Fall{"15.06.1970", "M", 1, {"Herren"}}, Fall{"31.12.1979", "W", 2, {"Damen"}},
                          Fall{"01.01.1960", "", 2, {"Damen"}}, Fall{"01.01.2005", "W", 3, {"Jugend"}},
                          Fall{"01.01.2010", "M", 3, {"Jugend"}}, Fall{"01.01.2011", "M", 0, {}},
                          Fall{"", "M", 0, {}}, Fall{"01.01.1960", "M", 0, {"Herren", "Senioren m"}}}) {
        const auto v = Feldergaenzung::klassenvorschlag(QString::fromLatin1(f.geburtsdatum),
                                                        QString::fromLatin1(f.geschlecht));
        EXPECT_EQ(v.eintrag, f.eintrag) << f.geburtsdatum << " " << f.geschlecht;
        EXPECT_EQ(v.passende, f.passende) << f.geburtsdatum << " " << f.geschlecht;
    }
}

using Ortsuche = Mitgliederumgebung;

TEST_F(Ortsuche, OrtNurBeiEindeutigerPostleitzahl)
{
    // Two members with the same town count as one answer; the two spellings for 80331 are two
    // towns, so that search yields an empty text.
    mitgliedanlegen({{"PLZ", "82110"}, {"Ort", "Germering"}});
    mitgliedanlegen({{"PLZ", "82110"}, {"Ort", "Germering"}});
    mitgliedanlegen({{"PLZ", "80331"}, {"Ort", "München"}});
    mitgliedanlegen({{"PLZ", "80331"}, {"Ort", "Muenchen"}});
    // The apostrophe would break a query that had the postcode pasted into it. The search must
    // still find this member.
    mitgliedanlegen({{"PLZ", "1'2"}, {"Ort", "Irgendwo"}});
    EXPECT_EQ(Feldergaenzung::ortzurplz(db, QStringLiteral(" 82110 ")), std::optional<QString>("Germering"));
    EXPECT_EQ(Feldergaenzung::ortzurplz(db, QStringLiteral("80331")), std::optional<QString>(""));
    EXPECT_EQ(Feldergaenzung::ortzurplz(db, QStringLiteral("99999")), std::optional<QString>(""));
    EXPECT_EQ(Feldergaenzung::ortzurplz(db, QStringLiteral("1'2")), std::optional<QString>("Irgendwo"));
    // Pasted into the query, this text would turn into a condition true for every member; taken as
    // a plain value it matches none.
    EXPECT_EQ(Feldergaenzung::ortzurplz(db, QStringLiteral("x' or '1'='1")), std::optional<QString>(""));
}

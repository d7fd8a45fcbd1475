/*
 * Drives the open member entry window the way a user would: a test sets a field's text or picks a
 * list entry, calls the leave handler for typed input, and reads the other fields that should have
 * followed. The fixture fills the shared tables first and opens the window afterwards, so the
 * tests meet known salutations, a bank, a class and a stored member. Messages are read from the
 * scripted dialogs, which separates a silent change from a reported one.
 */
#include "Mitgliederumgebung.h"

#include "core/KlassenDisziplinen.h"
#include "core/Fensteruebergabe.h"
#include "members/M_Mitgliedereingabe.h"
#include "members/PersoenlicheDaten.h"
#include "platform/controls/sevText.h"

#include <QRadioButton>

// What typing and choosing bring in the open window.
class Feldereignisse : public Mitgliederumgebung
{
protected:
    void SetUp() override
    {
        Mitgliederumgebung::SetUp();
        anredesetzen(0, QStringLiteral("Herr"), QStringLiteral("M"));
        anredesetzen(1, QStringLiteral("Frau"), QStringLiteral("W"));
        anredesetzen(2, QStringLiteral("Dr."), QString());
        bankhinzufuegen(QStringLiteral("Kreissparkasse"), QStringLiteral("70250150"));
        klassenvorbelegen();
        // This class takes birth years 2010 to 2014 for sex M. Its fee of 30 and its 2 hours are
        // kept in separate tables under the same index 0 and come back in the window as "30,00"
        // and "2,00".
        klassesetzen(0, QStringLiteral("Schüler m"), QStringLiteral("1"), QStringLiteral("M"), 2010, 2014);
        klassenbeitraege[0] = *Betrag::lesen(u"30");
        klassenpflichtstunden[0] = 2;
        mitgliedanlegen({{"PLZ", "82110"}, {"Ort", "Germering"}, {"Nachname", "A"}, {"Vorname", "B"}});
        aufrufmodus = 2;
        fenster = std::make_unique<M_Mitgliedereingabe>(liste);
        fenster->aktivieren();
    }
    void TearDown() override
    {
        // The window must go before the base class clears its environment. Left to the fixture's
        // destructor, it would still exist after TearDown.
        fenster.reset();
        Mitgliederumgebung::TearDown();
    }

    std::unique_ptr<M_Mitgliedereingabe> fenster;
};

TEST_F(Feldereignisse, AnredeBankUndPostleitzahl)
{
    PersoenlicheDaten& f = *fenster->persoenlich;
    f.kom[0]->setIndex(1);
    EXPECT_EQ(f.kom[7]->text(), QStringLiteral("W"));
    f.kom[0]->setIndex(2);
    EXPECT_EQ(f.kom[7]->text(), QStringLiteral("W")) << "a salutation without sex leaves it";
    f.kom[0]->setIndex(0);
    EXPECT_EQ(f.kom[7]->text(), QStringLiteral("M"));

    f.kom[1]->setIndex(0);
    EXPECT_EQ(f.t[8]->text(), QStringLiteral("70250150"));

    f.t[4]->setText(QStringLiteral("82110"));
    f.tVerlassen(4);
    EXPECT_EQ(f.t[5]->text(), QStringLiteral("Germering"));
    f.t[5]->setText(QStringLiteral("Unterpfaffenhofen"));
    // The postcode is still 82110, so this second leaving could bring Germering back; a town field
    // that already has text must win.
    f.tVerlassen(4);
    EXPECT_EQ(f.t[5]->text(), QStringLiteral("Unterpfaffenhofen")) << "a typed town is kept";

    // After "DE" and the check digits 89, a German IBAN holds eight digits of bank code and ten of
    // account number: 37040044 and 0532013000. They replace the bank chosen above, and the IBAN
    // itself loses its spaces.
    f.t[40]->setText(QStringLiteral("DE89 3704 0044 0532 0130 00"));
    f.tVerlassen(40);
    EXPECT_EQ(f.t[8]->text(), QStringLiteral("37040044"));
    EXPECT_EQ(f.t[7]->text(), QStringLiteral("0532013000"));
    EXPECT_EQ(f.kom[1]->text(), QStringLiteral("Commerzbank"));
    EXPECT_EQ(f.t[40]->text(), QStringLiteral("DE89370400440532013000"));
    EXPECT_EQ(f.t[41]->text(), QStringLiteral("COBADEFFXXX"));
}

TEST_F(Feldereignisse, DatenStatusUndKlasse)
{
    PersoenlicheDaten& f = *fenster->persoenlich;
    klassenautomatik(true);
    f.kom[3]->setIndex(1); // "Klassenabhängig"
    f.tdat[0]->setText(QStringLiteral("3.4.12"));
    f.tdatVerlassen(0);
    EXPECT_EQ(f.tdat[0]->text(), QStringLiteral("03.04.2012"));
    // Entry 0 of the box is "Keine Klasse", so class 0 of the table stands at entry 1. The year
    // 2012 lies within its 2010 to 2014.
    EXPECT_EQ(f.kom[2]->index(), 1);
    EXPECT_EQ(f.t[10]->text(), QStringLiteral("30,00")) << "the proposed class brings its amounts";
    EXPECT_EQ(f.t[11]->text(), QStringLiteral("2,00"));

    f.kom[2]->setIndex(0);
    EXPECT_EQ(f.t[10]->text(), QStringLiteral("30,00")) << "\"Keine Klasse\" brings nothing";

    f.tdat[2]->setText(QStringLiteral("20.9"));
    f.tdatVerlassen(2);
    EXPECT_TRUE(f.optia[3]->isChecked());
    // A lone day is enough: 1 is completed with month and year to 01.09.2024. Leaving the field
    // also switches the status option.
    f.tdat[4]->setText(QStringLiteral("1"));
    f.tdatVerlassen(4);
    EXPECT_EQ(f.tdat[4]->text(), QStringLiteral("01.09.2024"));
    EXPECT_TRUE(f.optia[2]->isChecked());
    EXPECT_TRUE(dialoge.meldungstexte().isEmpty());

    // A birth year for which the proposal would choose "Herren" instead.
    klassesetzen(1, QStringLiteral("Herren"), QStringLiteral("2"), QStringLiteral("M"), 1960, 1979);
    // Entry 1 is "Schüler m" again, which 1970 does not fit, so a proposal made despite the switch
    // would show as a changed index.
    f.kom[2]->setIndex(1);
    klassenautomatik(false);
    f.tdat[0]->setText(QStringLiteral("01.01.1970"));
    f.tdatVerlassen(0);
    EXPECT_EQ(f.kom[2]->index(), 1) << "without the switch the class stays";
}

TEST_F(Feldereignisse, MehrerePassendeKlassenWerdenGenannt)
{
    PersoenlicheDaten& f = *fenster->persoenlich;
    klassenautomatik(true);
    f.tdat[0]->setText(QStringLiteral("01.01.1960"));
    f.tdatVerlassen(0);
    ASSERT_EQ(dialoge.meldungstexte().size(), 1);
    EXPECT_TRUE(dialoge.meldungstexte()[0].startsWith(
        QStringLiteral("Für das Alter dieses Schützen passen folgende Klassen:\r\n")));
    EXPECT_TRUE(dialoge.meldungstexte()[0].endsWith(
        QStringLiteral("\r\n\r\nBitte wählen Sie noch die korrekte Klasse für diesen Schützen aus.")));
    // With several matches no class is chosen for the user, so the box stays at entry 0.
    EXPECT_EQ(f.kom[2]->index(), 0);
}

// The mail address is checked by the rule the mail window sends by, as
// soon as the user leaves it: a newer ending passes, an address no mail
// can reach is named at once and stays as typed.
TEST_F(Feldereignisse, MailadresseWirdBeimVerlassenGeprueft)
{
    PersoenlicheDaten& f = *fenster->persoenlich;
    const auto verlassen = [&](const char* adresse) {
        f.t[Maskenfeld::mail]->setText(QString::fromUtf8(adresse));
        f.tVerlassen(Maskenfeld::mail);
    };
    // Capitals, a newer ending, surrounding spaces and an empty field must all pass. The log is
    // not cleared in between, so a message from one address would also fail the following ones.
    for (const char* gut : {"schuetze@verein.online", "Hans.Mueller@Web.EU", " a@b.de ", ""}) {
        verlassen(gut);
        EXPECT_TRUE(dialoge.meldungstexte().isEmpty()) << gut;
    }
    for (const char* schlecht : {"hans@@verein.de", "hans@verein", "jürgen@verein.de", "hans@verein.d"}) {
        // Cleared for each address, so that the size check below counts the messages of this one
        // alone.
        dialoge.protokoll.clear();
        verlassen(schlecht);
        EXPECT_EQ(f.t[Maskenfeld::mail]->text(), QString::fromUtf8(schlecht));
        ASSERT_EQ(dialoge.protokoll.size(), 1u) << schlecht;
        EXPECT_EQ(dialoge.protokoll[0].symbol, Symbol::Warnung);
        EXPECT_EQ(dialoge.protokoll[0].text,
                  QStringLiteral("An die Mailadresse \"") + QString::fromUtf8(schlecht)
                      + QStringLiteral("\" kann keine Mail versendet werden weil...\r\n\r\n...sie nicht die Form "
                                       "name@verein.de hat (ein \"@\", nur Buchstaben von a bis z, Ziffern, \".\", "
                                       "\"-\" und \"_\", eine Endung aus mindestens zwei Buchstaben)\r\n"));
    }
}

TEST_F(Feldereignisse, AbteilungWirdAngebotenUndPapierkorbNimmtSieNurAusDerListe)
{
    PersoenlicheDaten& f = *fenster->persoenlich;
    // The box is entered before counting, so entries added on entering are already part of the
    // count. The new department then lands at index "vorher", without the spaces typed around it.
    f.komBetreten(4);
    const int vorher = f.kom[4]->eintragsanzahl();
    f.kom[4]->setText(QStringLiteral(" Bogen "));
    f.komVerlassen(4);
    ASSERT_EQ(f.kom[4]->eintragsanzahl(), vorher + 1);
    EXPECT_EQ(f.kom[4]->eintrag(vorher), QStringLiteral("Bogen"));
    f.kom[4]->setIndex(vorher);
    // Removing the entry shortens the list by one, but the member's own text in the box must
    // remain.
    f.mtgpapierkorbKlick(0);
    EXPECT_EQ(f.kom[4]->eintragsanzahl(), vorher);
    EXPECT_EQ(f.kom[4]->text(), QStringLiteral("Bogen"));
}

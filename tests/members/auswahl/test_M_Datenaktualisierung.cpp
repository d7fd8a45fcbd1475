/*
 * Runs the window that adjusts members' classes against an in-memory set of classes, members and
 * remembered settings, and checks what it writes back. The fixture blanks the class table and
 * fills two slots; each test then adds members or damages the class file, scripts the answers to
 * the dialogs, and opens the window directly or through the menu function. Results are read from
 * three places: the settings array, the member columns and the dialog protocol, where messages and
 * opened windows are logged together.
 */
#include "core/Einstellslots.h"
#include "core/KlassenDisziplinen.h"
#include "core/Datenordner.h"
#include "core/Einstellwerte.h"
#include "members/Mitgliederumgebung.h"
#include "members/auswahl/M_Datenaktualisierung.h"
#include "platform/controls/roCommand.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QRadioButton>

namespace {

class M_Datenaktualisierung_Fenster : public Mitgliederumgebung
{
protected:
    void SetUp() override
    {
        Mitgliederumgebung::SetUp();
        // Blanking the whole table first leaves exactly the two classes below, so the birth year
        // alone decides: 1980 falls into 1960 to 2002 and 2005 into 2003 to 2007.
        for (int slot = 0; slot < klassenanzahl; ++slot)
            klassesetzen(slot, QString(), QString(), QString(), 0, 0);
        klassesetzen(0, QStringLiteral("Herren"), QStringLiteral("1"), QStringLiteral("M"), 1960, 2002);
        klassesetzen(1, QStringLiteral("Junioren"), QStringLiteral("2"), QStringLiteral("E"), 2003, 2007);
    }

    // Members are male and born on 1 January, so tests vary only the name, the birth year and the
    // stored class. Returns the new member's ID, which spalten() takes later.
    int mitglied(const QString& name, int jahr, int klasse)
    {
        return mitgliedanlegen({{QStringLiteral("Nachname"), name},
                                {QStringLiteral("Geschlecht"), QStringLiteral("M")},
                                {QStringLiteral("Geburtsdatum"), QDate(jahr, 1, 1)},
                                {QStringLiteral("Klasse"), klasse}});
    }

    // Picks the opened windows out of the common protocol, in the order they were opened, so a
    // test can check them apart from the messages.
    QStringList fensterNamen() const
    {
        QStringList namen;
        for (const auto& e : dialoge.protokoll)
            if (e.art == GeskripteteDialoge::Eintrag::Art::Fenster)
                namen << e.text;
        return namen;
    }
};

} // namespace

// The boxes come from the remembered slots and go back to them at "&OK";
// a pass that changes nothing says so and still shows its report.
TEST_F(M_Datenaktualisierung_Fenster, MerktSichDieWahlUndMeldetEinenLaufOhneAenderung)
{
    mitglied(QStringLiteral("Abel"), 1980, 1);
    listefuellen();
    // These must be set before the window is built and activated, because its boxes are filled
    // from them.
    einstellwerte[Einstellslot::anpassungKlasse] = 1;
    einstellwerte[Einstellslot::anpassungErsatzleistung] = 1;
    einstellwerte[Einstellslot::mitgliederwahl] = 1;

    M_Datenaktualisierung fenster(liste);
    ASSERT_TRUE(fenster.geladen());
    fenster.aktivieren();
    EXPECT_TRUE(fenster.opti[1]->isChecked());
    EXPECT_TRUE(fenster.kon[4]->isChecked());
    EXPECT_TRUE(fenster.kon[6]->isChecked());
    EXPECT_FALSE(fenster.kon[2]->isChecked());
    EXPECT_EQ(fenster.bez[12]->text(), QStringLiteral(" 1"));
    EXPECT_EQ(fenster.bez[13]->text(), QStringLiteral(" 0"));

    // Each box is turned against its remembered value except the class one, so the write-back
    // shows in both directions: mitgliederwahl goes from 1 to 0, anpassungBeitraege from 0 to 1.
    fenster.opti[0]->setChecked(true);
    fenster.kon[2]->setChecked(true);
    fenster.kon[6]->setChecked(false);
    fenster.ok->click();

    EXPECT_EQ(einstellwerte[Einstellslot::mitgliederwahl], 0);
    EXPECT_EQ(einstellwerte[Einstellslot::anpassungBeitraege], 1);
    EXPECT_EQ(einstellwerte[Einstellslot::anpassungErsatzleistung], 0);
    EXPECT_EQ(einstellwerte[Einstellslot::anpassungKlasse], 1);
    // Abel, born in 1980, already carries class 1, so the run looks at him and finds nothing to
    // change.
    EXPECT_EQ(dialoge.meldungstexte(), QStringList{QStringLiteral("Es wurden keine Klassenänderungen vorgenommen!")});
    EXPECT_EQ(fensterNamen(), QStringList{QStringLiteral("A_Textausgabe")});
    EXPECT_TRUE(QFile::exists(datenordner + QStringLiteral("KLASAEND.TXT")));
    EXPECT_EQ(fenster.bez[13]->text(), QStringLiteral(" 1"));
    EXPECT_EQ(fenster.bez[8]->text(), QStringLiteral("Abel"));
    EXPECT_EQ(fenster.bez[10]->text(), QStringLiteral("Herren"));
}

// The question offers Abbrechen; Cancel still shows what was done.
TEST_F(M_Datenaktualisierung_Fenster, FragtVorDerKlassenaenderungMitAbbrechen)
{
    const int abel = mitglied(QStringLiteral("Abel"), 1980, 0);
    const int berg = mitglied(QStringLiteral("Berg"), 2005, 0);
    listefuellen();
    einstellwerte[Einstellslot::anpassungKlasse] = 1;
    einstellwerte[Einstellslot::anpassungRueckfrage] = 1;
    // The answers are used up in order: Ja is for Abel, Abbrechen for Berg.
    dialoge.antworten = {Antwort::Ja, Antwort::Abbrechen};

    M_Datenaktualisierung fenster(liste);
    fenster.aktivieren();
    fenster.ok->click();

    ASSERT_GE(dialoge.protokoll.size(), 2u);
    EXPECT_TRUE(dialoge.protokoll[0].mitAbbrechen);
    EXPECT_EQ(spalten(abel).value(QStringLiteral("Klasse")).toInt(), 1);
    // Berg's year 2005 fits Junioren, so his 0 shows that the cancel came before his change was
    // stored.
    EXPECT_EQ(spalten(berg).value(QStringLiteral("Klasse")).toInt(), 0);
    EXPECT_EQ(fensterNamen(), QStringList{QStringLiteral("A_Textausgabe")});
}

TEST_F(M_Datenaktualisierung_Fenster, OhneKlassenOeffnetDasMenueNichts)
{
    // The years 1900 to 2100 would fit any of the members, but a name made of blanks does not
    // count as a class.
    for (int slot = 0; slot < klassenanzahl; ++slot)
        klassesetzen(slot, QStringLiteral("   "), QString(), QStringLiteral("E"), 1900, 2100);
    datenaktualisierungoeffnen(liste, nullptr);
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{QStringLiteral("Es existieren keine Klassen (eingeben in OPTIONEN/Klassendaten)! Die "
                                         "Funktion wird beendet!")});
    EXPECT_TRUE(fensterNamen().isEmpty());
}

// A class file cut short leaves fallback entries in the slots it no longer
// reaches; the adjustment does not run by them until the table is saved whole.
TEST_F(M_Datenaktualisierung_Fenster, AbgeschnitteneKlassendateiVerhindertDieAnpassung)
{
    ASSERT_TRUE(klassenspeichern());
    QFile datei(klassendateipfad());
    ASSERT_TRUE(datei.open(QIODevice::ReadWrite));
    ASSERT_TRUE(datei.resize(datei.size() / 2));
    datei.close();
    klassenladen();
    // Drops whatever the loading reported, so that the count below covers the opening alone.
    dialoge.protokoll.clear();

    datenaktualisierungoeffnen(liste, nullptr);
    ASSERT_EQ(dialoge.meldungstexte().size(), 1);
    EXPECT_TRUE(dialoge.meldungstexte()[0].contains(QStringLiteral("wird die Anpassung nicht ausgeführt")));
    EXPECT_TRUE(fensterNamen().isEmpty());

    // Saving the whole table lifts the block at once; no second klassenladen() is needed.
    ASSERT_TRUE(klassenspeichern());
    dialoge.protokoll.clear();
    datenaktualisierungoeffnen(liste, nullptr);
    EXPECT_EQ(fensterNamen(), QStringList{QStringLiteral("M_Datenaktualisierung")});
}

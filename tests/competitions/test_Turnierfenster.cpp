/*
 * Drives the tournament window through the shared fixture: oeffnen(turnierart()) builds it,
 * eintragen adds rows, and the tests then set controls on its tabs and call the click handlers
 * themselves. Results are read from the controls, from einstellwerte, from the recorded messages
 * or from files in datenordner. Whatever a test stores in einstellwerte or passwortstufe has to be
 * there before oeffnen, because the window is expected to take it up while opening.
 */
#include "competitions/Wettkampfumgebung.h"

#include "core/Einstellslots.h"
#include "core/Datenordner.h"
#include "core/Anmeldung.h"
#include "core/Einstellwerte.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <QCheckBox>
#include <QFile>
#include <QRadioButton>
#include <QTabWidget>

class Turnierfenstertest : public Wettkampfumgebung
{
};

TEST_F(Turnierfenstertest, MasterPasswordLockKeepsOtherUsersFromRankingAndFees)
{
    struct Fall
    {
        int sperre; // kon(11), remembered
        int stufe;  // passwortstufe, 0 the master's
        bool offen;
    };
    // Both conditions are needed to close the tabs: {1, 3} and {1, 1} lock them, {1, 0} opens them
    // to the master and {0, 3} leaves them open because no lock is set.
    for (const Fall fall : {Fall{1, 3, false}, Fall{1, 1, false}, Fall{1, 0, true}, Fall{0, 3, true}}) {
        einstellwerte[Einstellslot::wettkampfMasterpasswort] = fall.sperre;
        passwortstufe = fall.stufe;
        oeffnen(turnierart());
        EXPECT_EQ(fenster->sstab->isTabEnabled(1), fall.offen) << fall.sperre << " " << fall.stufe;
        EXPECT_EQ(fenster->sstab->isTabEnabled(2), fall.offen) << fall.sperre << " " << fall.stufe;
        EXPECT_TRUE(fenster->sstab->isTabEnabled(0));
    }
}

TEST_F(Turnierfenstertest, SettingsAreRestoredWithTheirDefaults)
{
    einstellwerte[Einstellslot::wettkampfTurniermodus] = 7;
    // A stored 0 comes back as 100 in te[3], but as a plain 0 in te[4], whose count has a slot of
    // its own.
    einstellwerte[Einstellslot::wettkampfTurnierzahlen + 3] = 0;
    einstellwerte[Einstellslot::wettkampfTurnierteilerzahl] = 0;
    oeffnen(turnierart());
    EXPECT_TRUE(fenster->wertung->opti[7]->isChecked());
    EXPECT_EQ(fenster->wertung->te[0]->text(), QStringLiteral("1"));
    EXPECT_EQ(fenster->wertung->te[3]->text(), QStringLiteral("100"));
    EXPECT_EQ(fenster->wertung->te[4]->text(), QStringLiteral("0"));
    fenster->wertung->opti[10]->setChecked(true);
    fenster->wertung->te[4]->setText(QStringLiteral("4"));
    // Each tab remembers its own choices.
    fenster->wertung->kon[6]->setChecked(true);
    fenster->startgeld->optisg[3]->setChecked(true);
    fenster->startgeld->kon[7]->setChecked(true);
    // Closing writes the choices to einstellwerte, which the second oeffnen below reads again.
    fenster->beendenKlick();
    EXPECT_EQ(einstellwerte[Einstellslot::wettkampfTurniermodus], 10);
    EXPECT_EQ(einstellwerte[Einstellslot::wettkampfTurnierteilerzahl], 4);
    EXPECT_EQ(einstellwerte[Einstellslot::wettkampfStartgeldauswahl], 3);

    oeffnen(turnierart());
    EXPECT_TRUE(fenster->wertung->opti[10]->isChecked());
    EXPECT_EQ(fenster->wertung->te[4]->text(), QStringLiteral("4"));
    EXPECT_TRUE(fenster->wertung->kon[6]->isChecked());
    EXPECT_FALSE(fenster->wertung->kon[0]->isChecked());
    EXPECT_TRUE(fenster->startgeld->optisg[3]->isChecked());
    EXPECT_TRUE(fenster->startgeld->kon[7]->isChecked());
}

TEST_F(Turnierfenstertest, FeePicksAreRefilledWhenTheListChangesWhileTheirTabIsOpen)
{
    oeffnen(turnierart());
    eintragen({QStringLiteral("Müller"), QStringLiteral("Hans"), QString(), QString(), QString(), QStringLiteral("SV")});
    // The fee tab must be open before the list changes, or this would test a refill on switching
    // tabs instead.
    fenster->sstab->setCurrentIndex(2);
    EXPECT_EQ(fenster->startgeld->kom[2]->eintragsanzahl(), 1);
    fenster->startgeld->kom[2]->setIndex(0);
    fenster->startgeld->optisg[2]->setChecked(true);
    // Nein drops the unsaved list without storing it, so the picked shooter is gone when the fee
    // is calculated.
    dialoge.antworten = {Antwort::Nein};
    fenster->neuedateianlegenKlick();
    EXPECT_EQ(fenster->startgeld->kom[2]->eintragsanzahl(), 0);
    fenster->startgeld->startgeldberechnenKlick();
    EXPECT_EQ(meldungen().back(),
              QStringLiteral("Bitte wählen Sie den Schützen aus, von dem die Startgelder berechnet werden sollen!"));
}

TEST_F(Turnierfenstertest, FeeStatementIsWrittenWithoutReportHead)
{
    oeffnen(turnierart());
    // The eighth cell is the fee: 5,5 goes in and the report shows 5,50.
    eintragen({QStringLiteral("Müller"), QStringLiteral("Hans"), QString(), QString(), QString(), QStringLiteral("SV"),
               QString(), QStringLiteral("5,5")});
    fenster->startgeld->optisg[1]->setChecked(true);
    // Turns on the start number proposal, so the typed 42 can show whether the window refreshed.
    fenster->eingabe->kon[1]->setChecked(true);
    fenster->eingabe->t[2]->setText(QStringLiteral("42"));
    fenster->startgeld->startgeldberechnenKlick();
    EXPECT_EQ(berichtszeilen(QStringLiteral("SWETTSCH.TXT")),
              (QStringList{QStringLiteral("#t#"), QStringLiteral("<Verein/Ort|<Nachname|<Vorname|>GesamtKosten|"),
                           QStringLiteral("#s#"), QStringLiteral("SV|Müller|Hans|5,50|"), QStringLiteral("#e#")}));
    EXPECT_EQ(viewerGeoeffnet(), 1);
    // Then the window refreshes as on an activation: the start number
    // proposal replaces what was typed.
    EXPECT_EQ(fenster->eingabe->t[2]->text(), QStringLiteral("1"));
}

TEST_F(Turnierfenstertest, RankingCountBelowOneTouchesNoFile)
{
    oeffnen(turnierart());
    // With a row in the list, the refusal can come only from the count of 0.
    eintragen({QStringLiteral("Müller"), QStringLiteral("Hans"), QString(), QStringLiteral("95")});
    fenster->wertung->opti[10]->setChecked(true);
    fenster->wertung->te[4]->setText(QStringLiteral("0"));
    fenster->wertung->berechnenKlick();
    EXPECT_EQ(meldungen().back(),
              QStringLiteral("Bitte geben Sie an, die wieviel besten Schützen bzw. Ergebnisse bewertet werden sollen!"));
    // The count is refused before the report or the certificate file is created.
    EXPECT_FALSE(QFile::exists(datenordner + QStringLiteral("SWETTSCH.TXT")));
    EXPECT_FALSE(QFile::exists(datenordner + QStringLiteral("Wettschiessen.urk")));
}

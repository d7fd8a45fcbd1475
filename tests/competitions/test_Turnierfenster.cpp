#include "competitions/Wettkampfumgebung.h"

#include "core/Programmvariablen.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <QRadioButton>
#include <QTabWidget>

class Turnierfenstertest : public Wettkampfumgebung
{
};

TEST_F(Turnierfenstertest, MasterPasswordLockKeepsOtherUsersFromRankingAndFees)
{
    einstellwerte[235] = 1;
    passwortstufe = 3;
    oeffnen(turnierart());
    EXPECT_FALSE(fenster->sstab->isTabEnabled(1));
    EXPECT_FALSE(fenster->sstab->isTabEnabled(2));
    passwortstufe = 0;
    oeffnen(turnierart());
    EXPECT_TRUE(fenster->sstab->isTabEnabled(1));
    EXPECT_TRUE(fenster->sstab->isTabEnabled(2));
}

TEST_F(Turnierfenstertest, SettingsAreRestoredWithTheirDefaults)
{
    einstellwerte[136] = 7;
    einstellwerte[140] = 0;
    einstellwerte[211] = 0;
    oeffnen(turnierart());
    EXPECT_TRUE(fenster->opti[7]->isChecked());
    EXPECT_EQ(fenster->te[0]->text(), QStringLiteral("1"));
    EXPECT_EQ(fenster->te[3]->text(), QStringLiteral("100"));
    EXPECT_EQ(fenster->te[4]->text(), QStringLiteral("0"));
    fenster->opti[10]->setChecked(true);
    fenster->te[4]->setText(QStringLiteral("4"));
    fenster->beendenKlick();
    EXPECT_EQ(einstellwerte[136], 10);
    EXPECT_EQ(einstellwerte[211], 4);
}

TEST_F(Turnierfenstertest, FeePicksAreRefilledWhenTheListChangesWhileTheirTabIsOpen)
{
    oeffnen(turnierart());
    eintragen({QStringLiteral("Müller"), QStringLiteral("Hans"), QString(), QString(), QString(), QStringLiteral("SV")});
    fenster->sstab->setCurrentIndex(2);
    EXPECT_EQ(fenster->kom[2]->eintragsanzahl(), 1);
    fenster->kom[2]->setIndex(0);
    fenster->optisg[2]->setChecked(true);
    dialoge.antworten = {Antwort::Nein};
    fenster->neuedateianlegenKlick();
    EXPECT_EQ(fenster->kom[2]->eintragsanzahl(), 0);
    fenster->startgeldberechnenKlick();
    EXPECT_EQ(meldungen().back(),
              QStringLiteral("Bitte wählen Sie den Schützen aus, von dem die Startgelder berechnet werden sollen!"));
}

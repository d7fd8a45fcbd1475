#include "competitions/Wettkampfumgebung.h"

#include "core/Programmvariablen.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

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
        int sperre; // einstellwerte(235)
        int stufe;  // passwortstufe, 0 the master's
        bool offen;
    };
    for (const Fall fall : {Fall{1, 3, false}, Fall{1, 1, false}, Fall{1, 0, true}, Fall{0, 3, true}}) {
        einstellwerte[235] = fall.sperre;
        passwortstufe = fall.stufe;
        oeffnen(turnierart());
        EXPECT_EQ(fenster->sstab->isTabEnabled(1), fall.offen) << fall.sperre << " " << fall.stufe;
        EXPECT_EQ(fenster->sstab->isTabEnabled(2), fall.offen) << fall.sperre << " " << fall.stufe;
        EXPECT_TRUE(fenster->sstab->isTabEnabled(0));
    }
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

TEST_F(Turnierfenstertest, FeeStatementIsWrittenWithoutReportHead)
{
    oeffnen(turnierart());
    eintragen({QStringLiteral("Müller"), QStringLiteral("Hans"), QString(), QString(), QString(), QStringLiteral("SV"),
               QString(), QStringLiteral("5,5")});
    fenster->optisg[1]->setChecked(true);
    fenster->startgeldberechnenKlick();
    EXPECT_EQ(berichtszeilen(QStringLiteral("SWETTSCH.TXT")),
              (QStringList{QStringLiteral("#t#"), QStringLiteral("<Verein/Ort|<Nachname|<Vorname|>GesamtKosten|"),
                           QStringLiteral("#s#"), QStringLiteral("SV|Müller|Hans|5,50|"), QStringLiteral("#e#")}));
    EXPECT_EQ(viewerGeoeffnet(), 1);
}

TEST_F(Turnierfenstertest, RankingCountBelowOneTouchesNoFile)
{
    oeffnen(turnierart());
    eintragen({QStringLiteral("Müller"), QStringLiteral("Hans"), QString(), QStringLiteral("95")});
    fenster->opti[10]->setChecked(true);
    fenster->te[4]->setText(QStringLiteral("0"));
    fenster->berechnenKlick();
    EXPECT_EQ(meldungen().back(),
              QStringLiteral("Bitte geben Sie an, die wieviel besten Schützen bzw. Ergebnisse bewertet werden sollen!"));
    EXPECT_FALSE(QFile::exists(datenordner + QStringLiteral("SWETTSCH.TXT")));
    EXPECT_FALSE(QFile::exists(datenordner + QStringLiteral("Wettschiessen.urk")));
}

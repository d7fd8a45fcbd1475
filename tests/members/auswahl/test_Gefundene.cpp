/*
 * Checks that a search in M_Suchen gives rows equal to those of the main window's list. Three
 * members are stored before the window starts, a search finds them all, and each found row is
 * traced back to its main row by the member in its first column.
 */
#include "core/Mitgliederlistenzugriff.h"
#include "mainwindow/Testverein.h"
#include "members/auswahl/M_Suchen.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

namespace {

class Gefundene_Hauptfenster : public Hauptfenstertest
{
protected:
    void SetUp() override
    {
        Hauptfenstertest::SetUp();
        // The three rows differ in umlauts, sex, status, mark, open amount and open hours, so a
        // column shown differently has a value to show up in.
        mitgliedEinfuegen(db, {.nachname = "Öhlert", .vorname = "Jörg", .geschlecht = "M", .aktiv = "A",
                               .selektiert = "X", .beitragOffen = 12.5});
        mitgliedEinfuegen(db, {.nachname = "Abel", .vorname = "Emil", .geschlecht = "M", .aktiv = "A"});
        mitgliedEinfuegen(db, {.nachname = "Berger", .vorname = "Dora", .geschlecht = "W", .aktiv = "P",
                               .stundenOffen = 3});
        // Comes after the inserts, so that the members are there when the window starts.
        fensterStarten();
    }
};

} // namespace

// The found list shows each found member's row as the main list does,
// every column and cell, umlauts and amounts included.
TEST_F(Gefundene_Hauptfenster, ZeilenWieInDerHauptliste)
{
    Mitgliederlistenzugriff& liste = fenster->mitgliederliste();
    M_Suchen suche(liste);
    // All three surnames contain an "e" (Öhlert, Abel, Berger), hence the three rows expected
    // below.
    suche.wahl.t0->setText(QStringLiteral("e"));
    suche.wahl.kombi->setIndex(1); // Nachname
    suche.suchen->click();
    ASSERT_EQ(suche.li->zeilenanzahl(), 3);
    ASSERT_EQ(suche.li->spaltenanzahl(), fenster->roli().spaltenanzahl());
    for (int zeile = 1; zeile <= 3; ++zeile) {
        // The two lists need not have the same order, so the row is looked up by the ID in the
        // first cell and not by its position.
        const int haupt = liste.zeileVon(suche.li->zelltext(zeile, 1).toInt());
        ASSERT_GT(haupt, 0);
        EXPECT_EQ(suche.li->zeilentext(zeile), fenster->roli().zeilentext(haupt));
        for (int spalte = 1; spalte <= liste.spaltenanzahl(); ++spalte)
            EXPECT_EQ(suche.li->zelltext(zeile, spalte), liste.zelltext(haupt, spalte)) << spalte;
    }
}

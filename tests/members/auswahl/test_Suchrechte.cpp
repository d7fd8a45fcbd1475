/*
 * Checks the search and selection windows on the real main window's member list, where the user's
 * rights decide which columns may be seen. The fixture stores two members and starts the main
 * window. The first test compares the offered columns before and after the rights shrink, and the
 * second drives the search by keyboard alone, which needs an active window.
 */
#include "core/Mitgliederlistenzugriff.h"
#include "mainwindow/Testverein.h"
#include "members/auswahl/M_Selektieren.h"
#include "members/auswahl/M_Suchen.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "core/Anmeldung.h"

namespace {

class Suchrechte_Hauptfenster : public Hauptfenstertest
{
protected:
    // The members go in before the main window starts, so that its list already holds them. Abel's
    // open amount of 77.5 matters: without a stored value, an empty cell would not prove that the
    // finance column is hidden.
    void SetUp() override
    {
        Hauptfenstertest::SetUp();
        abel = mitgliedEinfuegen(db, {.nachname = "Abel", .vorname = "Emil", .geschlecht = "M", .aktiv = "A",
                                      .beitragOffen = 77.5});
        mitgliedEinfuegen(db, {.nachname = "Berg", .vorname = "Dora", .geschlecht = "W", .aktiv = "A"});
        fensterStarten();
    }

    static QStringList angeboten(const auswahlfenster::Spaltenwahl& wahl)
    {
        QStringList titel;
        for (int i = 0; i < wahl.kombi->eintragsanzahl(); ++i)
            titel << wahl.kombi->eintrag(i);
        return titel;
    }

    int abel = 0;
};

} // namespace

// A user whose rights hide finance data can neither choose a finance
// column nor find its values in the found list; the master sees them all.
TEST_F(Suchrechte_Hauptfenster, FinanzspaltenNurFuerWerSieSehenDarf)
{
    Mitgliederlistenzugriff& liste = fenster->mitgliederliste();
    {
        // The full count of 43 is taken in a block of its own, so this window is gone before the
        // rights change.
        M_Suchen suche(liste);
        EXPECT_EQ(angeboten(suche.wahl).size(), 43);
        EXPECT_TRUE(angeboten(suche.wahl).contains(QStringLiteral("Beitrag_offen")));
    }
    passwortstufe = 2;
    benutzerrechte = QStringLiteral("01");
    // The list takes over the changed rights when the main window is activated, so this has to
    // come before the next windows are built.
    fenster->aktivieren();

    M_Suchen suche(liste);
    const QStringList titel = angeboten(suche.wahl);
    // Nine of the 43 columns fall away and 34 remain; five of the nine are named below.
    EXPECT_EQ(titel.size(), 43 - 9);
    for (const char* finanz : {"Kontonr", "IBAN", "Beitrag", "Beitrag_offen", "Kosten_offen"})
        EXPECT_FALSE(titel.contains(QString::fromLatin1(finanz))) << finanz;
    EXPECT_TRUE(titel.contains(QStringLiteral("Selektiert")));
    M_Selektieren selektion(liste);
    EXPECT_EQ(angeboten(selektion.wahl), titel);

    suche.wahl.t0->setText(QStringLiteral("abel"));
    suche.wahl.kombi->setIndex(1); // Nachname
    suche.suchen->click();
    ASSERT_EQ(suche.li->zeilenanzahl(), 1);
    // The hidden column can still be found by its title, but it has neither text nor width. The ID
    // in column 1 confirms that the row is Abel's.
    const int offen = suche.li->spalteSuchen(QStringLiteral("Beitrag_offen"));
    EXPECT_EQ(suche.li->zelltext(1, offen), QString());
    EXPECT_EQ(suche.li->spaltenbreite(offen), 0);
    EXPECT_EQ(suche.li->zelltext(1, 1), QString::number(abel));
    // Both are globals and would otherwise carry the narrow rights into later tests.
    passwortstufe = 0;
    benutzerrechte.clear();
}

// The search opens with the cursor in its text, and Return searches.
TEST_F(Suchrechte_Hauptfenster, ReturnSuchtAusDemSuchtext)
{
    M_Suchen suche(fenster->mitgliederliste());
    suche.aktivieren();
    suche.show();
    QApplication::setActiveWindow(&suche);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&suche));
    // The focus may sit on the text control itself or on a child widget inside it, so either is
    // accepted.
    EXPECT_TRUE(suche.wahl.t0->isAncestorOf(QApplication::focusWidget())
                || QApplication::focusWidget() == suche.wahl.t0);
    suche.wahl.kombi->setIndex(1); // Nachname
    // The keys go to whatever holds the focus, so the test also fails if choosing the column took
    // the focus away from the text.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("berg"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(suche.li->zeilenanzahl(), 1);
    EXPECT_EQ(suche.li->zelltext(1, 2), QStringLiteral("Berg"));
}

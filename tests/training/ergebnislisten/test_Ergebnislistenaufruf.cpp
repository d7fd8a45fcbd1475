/*
 * Checks two ways into the result windows: the menu items, and the list button on the results tab
 * of the member editor. The second also runs the list from there and looks at the report it leaves
 * behind.
 */
#include "training/ergebnislisten/Ergebnislistenumgebung.h"

#include "core/Fensteruebergabe.h"
#include "core/Einstellwerte.h"
#include "mainwindow/Testverein.h"
#include "members/M_Mitgliedereingabe.h"
#include "members/ergebnisse/Ergebnisreiter.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"
#include "training/ergebnislisten/T_Ergebnisse.h"

#include <QAction>
#include <QDialog>

#include <memory>

// The menu items under "&Training" open their windows.
class Trainingsmenue : public Hauptfenstertest
{
};

TEST_F(Trainingsmenue, OeffnetDieVierErgebnisfenster)
{
    // The window names are expected in the order of the menu items.
    EXPECT_EQ(menuepunkteOeffnen({"Mtrainlist", "Mranglist", "Mjahrbestlist", "Manzser"}),
              (QStringList{QStringLiteral("T_Ergebnisse"), QStringLiteral("T_Rangliste"),
                           QStringLiteral("T_Bestleistungen"), QStringLiteral("T_Anzahlserien")}));
}

// The results tab's list button opens the result list on the main list;
// afterwards the editor holds the return guard.
class Ergebnislistenknopf : public Ergebnislistenumgebung
{
};

TEST_F(Ergebnislistenknopf, OeffnetDieErgebnislisteAusDemErgebnisreiter)
{
    const int a = mitglied(QStringLiteral("Adler"), QStringLiteral("Anna"), QStringLiteral("A"), 1);
    ergebnis(a, 0, QStringLiteral("01.03.2024"), 91, 2, QStringLiteral("Training"));
    hauptlistefuellen();
    einstellwerte[2] = 1;
    liste.aktuelleZeileSetzen(1);
    aufrufmodus = 3001;
    M_Mitgliedereingabe editor(liste);
    editor.aktivieren();
    bool gesehen = false;
    // Must be set before the button is clicked, because the window is operated from within that
    // click: it starts the report and then closes itself with reject().
    dialoge.fensterbehandlung = [&](QWidget& w) {
        if (auto* fenster = qobject_cast<T_Ergebnisse*>(&w)) {
            gesehen = true;
            fenster->t[0]->setText(QStringLiteral("0"));
            fenster->ok[0]->click();
            fenster->reject();
        }
    };
    editor.ergebnisse->comlisten_training->click();
    // The handler passes over windows of another type in silence, so this flag proves that the
    // right one came up.
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(hilfetext, QStringLiteral("x"));
    // The stored 91 is printed with one decimal and a comma.
    EXPECT_TRUE(berichtstext(QStringLiteral("ERGLIST.TXT")).contains(QStringLiteral("   91,0    ")));
}

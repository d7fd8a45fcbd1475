/*
 * Opens the member editor from the main window by menu action, double click and list button, and
 * checks what it shows. Each test sets `dialoge.fensterbehandlung` before the triggering call; the
 * handler receives the opened window, works on it and hides it, and the test then compares what
 * the handler noted. Besides the database, the tests use global state such as `aufrufmodus`,
 * `listenaktualisierung` and `passwortstufe`.
 */
#include "core/Fensteruebergabe.h"
#include "core/Laufzustand.h"
#include "core/Anmeldung.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "core/einstellungen/O_Einstellungen.h"
#include "mainwindow/A_Startmodul.h"
#include "members/Listenknoepfe.h"
#include "members/M_Mitgliedereingabe.h"
#include "members/PersoenlicheDaten.h"
#include "members/details/Detailreiter.h"
#include "members/ergebnisse/Ergebnisreiter.h"
#include "members/finanzen/Finanzbuchungen.h"
#include "platform/Datenbank.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "support/Testumgebung.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTabWidget>

#include <utility>

namespace {

// Rows count from 1, so 0 is free to mean "not found". Column 2 holds the surname; with equal
// names the first row wins.
int zeileMitNachname(const roListBox& roli, const QString& nachname)
{
    for (int zeile = 1; zeile <= roli.zeilenanzahl(); ++zeile)
        if (roli.zelltext(zeile, 2) == nachname)
            return zeile;
    return 0;
}

} // namespace

class Mitgliedermenue : public Testumgebung
{
protected:
    // One stored member, shown in the list as its current row.
    static void einMitgliedZeigen(A_Startmodul& fenster)
    {
        ASSERT_TRUE(fenster.hauptverbindung()->ausfuehren(
            QStringLiteral("insert into Mitglieder(Nachname, Vorname, Aktiv) values ('Abel', 'Emil', 'A')")));
        // The row was inserted past the window, so the flag is set before `aktivieren()` to bring
        // it into the list. Only then is there a row 1 to make current.
        listenaktualisierung = 1;
        fenster.aktivieren();
        fenster.roli().setAktuelleZeile(1);
    }

    void TearDown() override
    {
        // Runs before the base class clears up, while its environment still stands.
        einstellungsfensterEntladen();
        Testumgebung::TearDown();
    }
};

TEST_F(Mitgliedermenue, NeuesMitgliedUeberDasMenueStehtDanachInDerListe)
{
    A_Startmodul fenster;
    ASSERT_TRUE(fenster.laden());
    fenster.aktivieren();
    QAction* neu = fenster.aktion(QStringLiteral("mneuesmitglied"));
    ASSERT_NE(neu, nullptr);
    ASSERT_TRUE(neu->isEnabled());

    // The checks inside the handler run only if a window opens. The flag makes the test fail when
    // none does, or when the window is not the editor.
    bool gesehen = false;
    dialoge.fensterbehandlung = [&](QWidget& w) {
        auto* editor = qobject_cast<M_Mitgliedereingabe*>(&w);
        ASSERT_NE(editor, nullptr);
        gesehen = true;
        // A new member is entered in mode 2; the double click test below expects 3 for an existing
        // one.
        EXPECT_EQ(aufrufmodus, 2);
        // The apostrophe would end an SQL literal if the text were pasted into the statement; ß,
        // the euro sign and the semicolon check that characters survive storing and reading back.
        editor->t[0]->setText(QStringLiteral("Weiß-D'Arcy"));
        editor->t[1]->setText(QStringLiteral("Jörg"));
        editor->t[2]->setText(QStringLiteral("M-€1;2"));
        EXPECT_TRUE(editor->persoenlich->okKlick());
        editor->hide();
    };
    neu->trigger();
    ASSERT_TRUE(gesehen);
    fenster.aktivieren();

    // The database keeps the text exactly, and the list shows it so.
    EXPECT_EQ(fenster.hauptverbindung()->wert(QStringLiteral("select Nachname from Mitglieder")).toString(),
              QStringLiteral("Weiß-D'Arcy"));
    // The row is looked up by name, so the test does not depend on the sort order.
    const int zeile = zeileMitNachname(fenster.roli(), QStringLiteral("Weiß-D'Arcy"));
    ASSERT_GT(zeile, 0);
    EXPECT_EQ(fenster.roli().zelltext(zeile, 3), QStringLiteral("Jörg"));

    // "Mitglied ändern" opens the member of the current row.
    fenster.roli().setAktuelleZeile(zeile);
    QAction* aendern = fenster.aktion(QStringLiteral("mmtgändern"));
    ASSERT_TRUE(aendern->isEnabled());
    // Replaces the first handler, which would otherwise fill in and save the fields again.
    dialoge.fensterbehandlung = [&](QWidget& w) {
        auto* editor = qobject_cast<M_Mitgliedereingabe*>(&w);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->t[0]->text(), QStringLiteral("Weiß-D'Arcy"));
        EXPECT_EQ(editor->t[2]->text(), QStringLiteral("M-€1;2"));
        editor->hide();
    };
    aendern->trigger();
    fenster.close();
}

TEST_F(Mitgliedermenue, DoppelklickOeffnetDasMitgliedAusserBeiNurLesen)
{
    A_Startmodul fenster;
    ASSERT_TRUE(fenster.laden());
    einMitgliedZeigen(fenster);

    QStringList geoeffnet;
    // The handler stays in place for both double clicks, so a second opening would add another
    // entry to `geoeffnet`.
    dialoge.fensterbehandlung = [&](QWidget& w) {
        if (auto* editor = qobject_cast<M_Mitgliedereingabe*>(&w)) {
            geoeffnet << editor->t[0]->text();
            editor->hide();
        }
    };
    emit fenster.roli().doppelklick(1);
    EXPECT_EQ(geoeffnet, QStringList{QStringLiteral("Abel")});
    EXPECT_EQ(aufrufmodus, 3);

    // Level 7 is the read-only password; `menuesteuern()` is called after setting it and before
    // the next double click. The list must then still hold one name, and a message explains why
    // nothing opened.
    passwortstufe = 7;
    fenster.menuesteuern();
    emit fenster.roli().doppelklick(1);
    EXPECT_EQ(geoeffnet.size(), 1);
    ASSERT_FALSE(dialoge.meldungstexte().isEmpty());
    EXPECT_EQ(dialoge.meldungstexte().last(),
              QStringLiteral("Die Doppel-Klick-Funktion ist ausgeschaltet, weil ein 'NUR-LESEN-Paßwort' aktiv ist!"));
    fenster.close();
}

// Each detail item of the member menu opens the editor on its own tab.
TEST_F(Mitgliedermenue, DetailpunkteOeffnenIhrenReiter)
{
    A_Startmodul fenster;
    ASSERT_TRUE(fenster.laden());
    einMitgliedZeigen(fenster);
    // Pairs each action with the index its tab has in `sstab`, counted from 0.
    for (const auto& [name, reiter] : {std::pair{"mmtgehrungen", 2}, std::pair{"mmtglaufbahn", 3},
                                       std::pair{"mmtgsportgeräte", 4}, std::pair{"mmtgnotizen", 5},
                                       std::pair{"sleistungsabzeichen", 7}, std::pair{"mmannschaften", 8},
                                       std::pair{"fbuchungen", 1}}) {
        SCOPED_TRACE(name);
        QAction* punkt = fenster.aktion(QString::fromUtf8(name));
        ASSERT_TRUE(punkt && punkt->isEnabled());
        // Starts at -1 in every pass, an index no pair expects, so neither a missing editor nor
        // the previous pass's tab can satisfy the check.
        int vorn = -1;
        dialoge.fensterbehandlung = [&](QWidget& w) {
            if (auto* editor = qobject_cast<M_Mitgliedereingabe*>(&w)) {
                vorn = editor->sstab->currentIndex();
                editor->hide();
            }
        };
        punkt->trigger();
        EXPECT_EQ(vorn, reiter);
    }
    fenster.close();
}

// The main window lets the editor's "Listen" buttons of the finance, the
// results and the teams tab open the booking lists, the result list and
// the team list.
TEST_F(Mitgliedermenue, ListenknoepfeDesEditorsOeffnenBuchungsUndErgebnisliste)
{
    // The button hooks are shared beyond one window. They are emptied before the window is built,
    // so the lists can open only through what this window sets.
    listenknoepfe() = {};
    A_Startmodul fenster;
    ASSERT_TRUE(fenster.laden());
    einMitgliedZeigen(fenster);
    QStringList geoeffnet;
    // The handler is entered again while it runs: each click below opens a list window, which
    // comes back here. The name is therefore noted first, giving the editor followed by the three
    // lists in click order.
    dialoge.fensterbehandlung = [&](QWidget& w) {
        geoeffnet << w.objectName();
        auto* editor = qobject_cast<M_Mitgliedereingabe*>(&w);
        if (!editor) { // a list window: closed at once
            if (auto* dialog = qobject_cast<QDialog*>(&w))
                dialog->reject();
            return;
        }
        editor->finanzen->comlisten_finanzen->click();
        editor->ergebnisse->comlisten_training->click();
        // Index 8 is the tab that `mmannschaften` opens in the test above. The cast is not checked
        // at run time, so index and type have to match.
        static_cast<Detailreiter*>(editor->reiter[8])->comlisten->click(); // teams
        editor->hide();
    };
    fenster.aktion(QStringLiteral("mmtgändern"))->trigger();
    // Compares order and number too, so a list opened twice or a further window would fail.
    EXPECT_EQ(geoeffnet, (QStringList{QStringLiteral("M_Mitgliedereingabe"), QStringLiteral("F_Buchungenlisten"),
                                      QStringLiteral("T_Ergebnisse"), QStringLiteral("L_Mannschaftenlisten")}));
    fenster.close();
}

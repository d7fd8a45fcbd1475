/*
 * Walks from the menu entry to the evaluation window and on to its help. The database gets one
 * member before the main window loads, so the first list entry is known. Triggering the action
 * shows the windows, and the handler set in dialoge plays the user: it reads the list, clicks
 * help, then ok, and notes each window's name. What it collects in local variables is compared
 * after the action returns.
 */
#include "core/Datenordner.h"
#include "core/Startablauf.h"
#include "mainwindow/A_Startmodul.h"
#include "platform/Datenbank.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"
#include "shotcapture/scheibe/T_Grafikauswertung.h"
#include "support/Testumgebung.h"

#include <QAction>
#include <QPlainTextEdit>
#include "support/Testpfade.h"

// "&Grafik-Auswertung" in the menu "&Training" opens the window on the
// main list's members; its help shows the window's section of the shipped
// help file.
class Grafikauswertungsmenue : public Testumgebung
{
};

TEST_F(Grafikauswertungsmenue, OeffnetDasFensterMitHilfe)
{
    ASSERT_TRUE(startImNeuenOrdner());
    Datenbank db;
    ASSERT_TRUE(db.oeffnen(datenbankpfad));
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Mitglieder (Nachname, Vorname) values ('Abel', 'Emil')")));
    A_Startmodul fenster;
    ASSERT_TRUE(fenster.laden());
    fenster.aktivieren();
    QAction* menue = fenster.aktion(QStringLiteral("mgrafikauswertung"));
    ASSERT_TRUE(menue->isEnabled());

    QStringList gezeigt;
    QString eintrag;
    QString hilfe;
    // Called for the evaluation window and for the help window. The name is noted before the help
    // button is clicked, which puts the evaluation window first in the list.
    dialoge.fensterbehandlung = [&](QWidget& w) {
        gezeigt << w.objectName();
        if (auto* auswertung = qobject_cast<T_Grafikauswertung*>(&w)) {
            eintrag = auswertung->kom->eintrag(0);
            auswertung->comhilfe->click();
            auswertung->ok->click();
        }
        // A window without a QPlainTextEdit leaves the help text read so far untouched.
        if (const auto* text = w.findChild<QPlainTextEdit*>())
            hilfe = text->toPlainText();
        w.hide();
    };
    programmordner = testprogrammordner(); // the start took the test program's folder
    menue->trigger();
    EXPECT_EQ(gezeigt, (QStringList{"T_Grafikauswertung", "S_Hilfemodul"}));
    EXPECT_TRUE(eintrag.startsWith(QStringLiteral("Abel Emil "))) << eintrag.toStdString();
    EXPECT_TRUE(hilfe.contains(QStringLiteral("GRAFISCHE ERGEBNISAUSWERTUNG"))) << hilfe.toStdString();
    fenster.close();
}

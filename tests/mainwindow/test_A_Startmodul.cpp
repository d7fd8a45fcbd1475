/*
 * Runs the main window against a scripted environment and checks what a start, the menus and the
 * closing leave behind. The tests build an A_Startmodul and call laden() before touching its
 * actions, and those that need a started run call aktivieren() next. Actions are then triggered by
 * name, while the fixture's dialoge object supplies the answers and records the messages. Globals
 * such as hilfetext, programmordner and datenbankpfad are shared with the code under test, so
 * their values carry over from one step of a test to the next.
 */
#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Laufzustand.h"
#include "core/Einstellwerte.h"
#include "core/Einstellslots.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "core/einstellungen/O_Einstellungen.h"
#include "core/Startablauf.h"
#include "core/Textdatei.h"
#include "mainwindow/A_Startmodul.h"
#include "platform/controls/roListBox.h"
#include "platform/Datenbank.h"
#include "support/Testumgebung.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>

using Hauptfenster = Testumgebung;

// Follows one run from loading to closing and then reads the log it wrote. The inner block
// destroys the window before the log is opened, so the lines read are those of a finished run.
TEST_F(Hauptfenster, ProgrammlaufSchreibtStartUndEndeInsBenutzerprotokoll)
{
    {
        A_Startmodul fenster;
        ASSERT_TRUE(fenster.laden());
        EXPECT_EQ(fenster.windowTitle(), QStringLiteral("ZEB 7.0.36  -  Die Schützenvereinsverwaltung"));
        ASSERT_NE(fenster.hauptverbindung(), nullptr);
        EXPECT_TRUE(fenster.hauptverbindung()->istOffen());
        fenster.aktivieren();
        fenster.aktivieren(); // a module closed: no second start line
        EXPECT_EQ(startabgeschlossen, 1);
        // Still 1 after two activations: the start steps, counting included, run on the first one
        // only.
        EXPECT_EQ(einstellwerte[Einstellslot::startzaehler], 1);
        fenster.close();
        // Closing already gives up the connection, while the window object itself still exists.
        EXPECT_EQ(fenster.hauptverbindung(), nullptr);
    }
    QStringList zeilen;
    ASSERT_TRUE(Textdatei::lesen(benutzerprotokollpfad(), zeilen));
    // Start line, end line and one blank line. The size is asserted first because the checks below
    // index the list.
    ASSERT_EQ(zeilen.size(), 3);
    const QString heute = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    // The date is escaped because its dots would otherwise match any character. The time is
    // checked only for its form, as its value differs from run to run.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Sitzung gestartet: %1  \\d\\d:\\d\\d:\\d\\d  Ohne Passwort$")
                                       .arg(QRegularExpression::escape(heute)))
                    .match(zeilen[0])
                    .hasMatch())
        << zeilen[0].toStdString();
    EXPECT_TRUE(zeilen[1].startsWith(QStringLiteral("Sitzung beendet:   ") + heute));
    EXPECT_EQ(zeilen[2], QString());
    // The list of lines no longer shows the line ends, so the raw bytes are compared too: CR LF
    // closes the end line, and a second CR LF makes the blank one.
    EXPECT_TRUE(Testumgebung::dateiinhalt(benutzerprotokollpfad()).endsWith("Ohne Passwort\r\n\r\n"));
}

// Without a printer the start says nothing of it: printing makes a PDF
// file, and the print itself says so when it asks for the file's name.
TEST_F(Hauptfenster, OhneDruckerStartetDerStartOhneDruckerhinweis)
{
    os.drucker = false;
    A_Startmodul fenster;
    ASSERT_TRUE(fenster.laden());
    // Exactly one message is expected, the note that something was newly created, so a printer
    // note would raise the count and fail here.
    ASSERT_EQ(dialoge.meldungstexte().size(), 1);
    EXPECT_TRUE(dialoge.meldungstexte().last().contains(QStringLiteral("wurde neu angelegt")));
}

namespace {

QString kuerzel(const QAction* aktion)
{
    // PortableText gives the same spelling on each platform and in each language, so the tests can
    // compare with fixed text such as "Ctrl+F".
    return aktion->shortcut().toString(QKeySequence::PortableText);
}

} // namespace

TEST_F(Hauptfenster, MenueLeisteUndPopupTragenIhreDeutschenTitel)
{
    A_Startmodul fenster;
    ASSERT_TRUE(fenster.laden());
    // Names and titles are UTF-8 bytes, which is why both go through fromUtf8 below. The ampersand
    // in a title marks the access key and is part of the comparison.
    const struct
    {
        const char* name;
        const char* titel;
    } punkte[] = {
        {"mmtgändern", "Mitglied &ändern"},
        {"mmtglöschen_1", "&Selektierte Mitglieder löschen"},
        {"Mwettschieß", "&Wettschießen"},
        {"mexportozeb", "Export Mitgliedsdaten für www.zeb-online.de"},
        {"mdatenwinzeb40", "Datenübernahme der Mitglieder von ZEB 6.0"},
        {"xmansicht_12", "Mit gründer Waffenbesitzkarte"},
        {"chilfe", "&Hilfe"},
        {"menue_loeschen", "Aktuelles Mitglied löschen"},
        {"popzeile_13", "Mitglied selektieren / entselektieren"},
    };
    for (const auto& p : punkte) {
        const QAction* aktion = fenster.aktion(QString::fromUtf8(p.name));
        ASSERT_NE(aktion, nullptr) << p.name;
        EXPECT_EQ(aktion->text(), QString::fromUtf8(p.titel)) << p.name;
        EXPECT_TRUE(aktion->isVisible()) << p.name;
    }
    EXPECT_EQ(kuerzel(fenster.aktion(QStringLiteral("csuchen"))), QStringLiteral("Ctrl+F"));
    EXPECT_EQ(kuerzel(fenster.aktion(QStringLiteral("maktmtgselekt"))), QStringLiteral("Ctrl+S"));
    EXPECT_EQ(fenster.aktion(QStringLiteral("menue_aendern"))->toolTip(), QStringLiteral("Aktuelles Mitglied ändern"));
    QStringList menues;
    for (const QAction* a : fenster.menuBar()->actions())
        menues << a->text();
    // Compares the whole list, so an added, missing or moved top-level menu fails as well as a
    // changed title.
    EXPECT_EQ(menues, (QStringList{"&Mitglieder", "&Listen", "&Training", "&Spezial", "&Finanzen", "&Optionen",
                                   "&Ansicht", "&Hilfe"}));
}

// A connected item follows the rules, also when the current row changes.
TEST_F(Hauptfenster, FreigabeFolgtDerAktuellenZeileUndDemHandler)
{
    ASSERT_TRUE(startImNeuenOrdner());
    Datenbank db;
    ASSERT_TRUE(db.oeffnen(datenbankpfad));
    // The member is inserted before the window loads, so the record count of 1 below comes from
    // this row.
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Mitglieder (Nachname, Vorname) values ('Abel', 'Emil')")));
    A_Startmodul fenster;
    ASSERT_TRUE(fenster.laden());
    fenster.aktivieren();
    EXPECT_TRUE(fenster.aktion(QStringLiteral("mbeenden"))->isEnabled());
    EXPECT_TRUE(fenster.aktion(QStringLiteral("Meinst"))->isEnabled());
    EXPECT_TRUE(fenster.aktion(QStringLiteral("menue_einstellungen"))->isEnabled());
    EXPECT_TRUE(fenster.aktion(QStringLiteral("mneuesmitglied"))->isEnabled());
    ASSERT_NE(fenster.mitgliederrecordset(), nullptr);
    EXPECT_EQ(fenster.mitgliederrecordset()->recordCount(), 1);

    int aufrufe = 0;
    // The handler is connected under one name only, yet the context menu and popup items for the
    // same task must reach it too: the two triggers below bring aufrufe to 2.
    fenster.aktionVerbinden(QStringLiteral("mmtgehrungen"), [&] {
        ++aufrufe;
        // Leaves a mark that a later activation has to clear; without it the check for an empty
        // text would prove nothing.
        hilfetext = QStringLiteral("x");
    });
    const QStringList folgende{"mmtgehrungen", "menue_ehrungen", "popzeile_5"};
    for (const QString& name : folgende)
        EXPECT_FALSE(fenster.aktion(name)->isEnabled()) << name.toStdString();
    // Rows count from 1, and 0 means that no row is current. That is why the items were disabled
    // before this call and are disabled again after the row goes back to 0.
    fenster.roli().setAktuelleZeile(1);
    for (const QString& name : folgende)
        EXPECT_TRUE(fenster.aktion(name)->isEnabled()) << name.toStdString();
    fenster.aktion(QStringLiteral("menue_ehrungen"))->trigger();
    fenster.aktion(QStringLiteral("popzeile_5"))->trigger();
    EXPECT_EQ(aufrufe, 2);
    EXPECT_TRUE(hilfetext.isEmpty()); // the window was activated after the handler
    fenster.roli().setAktuelleZeile(0);
    EXPECT_FALSE(fenster.aktion(QStringLiteral("mmtgehrungen"))->isEnabled());
}

TEST_F(Hauptfenster, EinstellungenUndHilfeOeffnenModalUndAktivierenDanach)
{
    A_Startmodul fenster;
    ASSERT_TRUE(fenster.laden());
    fenster.aktivieren();
    QStringList gezeigt;
    QString hilfeinhalt;
    // Called with each window shown. It notes the name, keeps the text of a text box if there is
    // one, and hides the window so that trigger() can return.
    dialoge.fensterbehandlung = [&](QWidget& w) {
        gezeigt << w.objectName();
        if (const auto* text = w.findChild<QPlainTextEdit*>())
            hilfeinhalt = text->toPlainText();
        w.hide();
    };
    // Set beforehand so that the 0 expected afterwards must come from the trigger.
    listenaktualisierung = 1;
    fenster.aktion(QStringLiteral("menue_einstellungen"))->trigger();
    EXPECT_EQ(gezeigt, QStringList{QStringLiteral("O_Einstellungen")});
    EXPECT_EQ(listenaktualisierung, 0);

    // The help file of the program folder holds the main window's topic.
    QTemporaryDir ordner;
    // The slash is needed because the file name is appended directly to the folder.
    programmordner = ordner.path() + QLatin1Char('/');
    ASSERT_TRUE(Textdatei::schreiben(programmordner + QStringLiteral("ZEB7.HLP"),
                                     {"A_Startmodul", "Die Mitgliederliste", "#end"}));
    fenster.aktion(QStringLiteral("chilfe"))->trigger();
    EXPECT_EQ(gezeigt, (QStringList{"O_Einstellungen", "S_Hilfemodul"}));
    // Only the text between the topic name and "#end" is shown, not those two marker lines.
    EXPECT_EQ(hilfeinhalt.trimmed(), QStringLiteral("Die Mitgliederliste"));
    EXPECT_TRUE(hilfetext.isEmpty()); // the activation after the window emptied it

    // Without the file only the note.
    ASSERT_TRUE(QFile::remove(programmordner + QStringLiteral("ZEB7.HLP")));
    fenster.aktion(QStringLiteral("chilfe"))->trigger();
    EXPECT_EQ(gezeigt.size(), 2);
    EXPECT_EQ(dialoge.meldungstexte().last(), QStringLiteral("Die Datei ZEB7.HLP existiert nicht"));
    fenster.close();
    // The window handler only hid the settings window, so it is unloaded explicitly here.
    einstellungsfensterEntladen();
}

// A database kept as a link that leads to no file is not compacted: a
// warning names what stands at its name, and only for a target that is
// missing advises to connect the drive; nothing is asked, and the run goes
// on with its connection.
TEST_F(Hauptfenster, KomprimierenUeberEineVerknuepfungOhneDateiWarnt)
{
    A_Startmodul fenster;
    ASSERT_TRUE(fenster.laden());
    fenster.aktivieren();
    int beendet = 0;
    // Replaces the immediate end of the run by a counter, so the test can tell whether it was
    // asked for.
    fenster.sofortbeenden = [&] { ++beendet; };
    const QString verlegt = heimordner() + QStringLiteral("/verlegt.mdb");
    // Moves the real database aside while the window stays open, which frees its name for the
    // links below.
    ASSERT_TRUE(QFile::rename(datenbankpfad, verlegt));
    struct Fall
    {
        const char* name;
        QString ziel;
        const char* grund;
        bool laufwerksrat;
    };
    // The first link points to a path that does not exist, the second to its own name. Only the
    // first may bring the advice about the drive.
    const Fall faelle[] = {
        {"Ziel fehlt", heimordner() + QStringLiteral("/Freigabe/zeb7.mdb"),
         "sie ist eine Verknüpfung, die zu keiner Datei führt", true},
        {"im Kreis", datenbankpfad, "sie ist eine Verknüpfung, die im Kreis auf sich selbst zurückführt", false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The result is not checked: on the first pass nothing stands at this name, on the second
        // the link of the first case does. QFile::link needs the name to be free.
        QFile::remove(datenbankpfad);
        ASSERT_TRUE(QFile::link(fall.ziel, datenbankpfad));
        dialoge.protokoll.clear();
        fenster.aktion(QStringLiteral("mdatenbankkomprimieren"))->trigger();
        ASSERT_EQ(dialoge.protokoll.size(), 1u);
        EXPECT_EQ(dialoge.protokoll[0].art, GeskripteteDialoge::Eintrag::Art::Meldung);
        EXPECT_EQ(dialoge.protokoll[0].symbol, Symbol::Warnung);
        const QString text = dialoge.protokoll[0].text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("Die Datenbank kann nicht komprimiert werden."))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("\"%1\": %2")
                                      .arg(QDir::toNativeSeparators(datenbankpfad), QString::fromUtf8(fall.grund))))
            << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("wo nichts steht: vermutlich ist das Laufwerk")), fall.laufwerksrat)
            << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Access-Dateien"))) << text.toStdString();
        EXPECT_EQ(beendet, 0);
        EXPECT_NE(fenster.hauptverbindung(), nullptr);
        // The link must still lead to the same target, so the refused attempt has not replaced it.
        EXPECT_EQ(QFileInfo(datenbankpfad).symLinkTarget(), fall.ziel);
    }
    // The link goes first because QFile::rename does not overwrite an existing name.
    ASSERT_TRUE(QFile::remove(datenbankpfad));
    ASSERT_TRUE(QFile::rename(verlegt, datenbankpfad));
    fenster.close();
}

TEST_F(Hauptfenster, KomprimierenEndetSofortOderArbeitetWeiter)
{
    A_Startmodul fenster;
    ASSERT_TRUE(fenster.laden());
    fenster.aktivieren();
    int beendet = 0;
    fenster.sofortbeenden = [&] { ++beendet; };

    dialoge.antworten = {Antwort::Nein};
    fenster.aktion(QStringLiteral("mdatenbankkomprimieren"))->trigger();
    EXPECT_EQ(beendet, 0);
    ASSERT_NE(fenster.hauptverbindung(), nullptr);
    ASSERT_NE(fenster.mitgliederrecordset(), nullptr);
    // After the refusal the list must still be readable, not just the connection present; its 43
    // columns show that it is.
    fenster.datenzeblesen();
    EXPECT_EQ(fenster.roli().spaltenanzahl(), 43);

    // The same item, now confirmed: the end is requested once and the window reports itself as
    // ended.
    dialoge.antworten = {Antwort::Ja};
    fenster.aktion(QStringLiteral("mdatenbankkomprimieren"))->trigger();
    EXPECT_EQ(beendet, 1);
    EXPECT_TRUE(fenster.beendet());
    EXPECT_TRUE(dialoge.meldungstexte().last().startsWith(QStringLiteral("Die Komprimierung wurde erfolgreich")));
    fenster.close(); // no shut-down steps any more: no end line
    QStringList zeilen;
    ASSERT_TRUE(Textdatei::lesen(benutzerprotokollpfad(), zeilen));
    // Only the start line is there, against three entries after an ordinary close.
    EXPECT_EQ(zeilen.size(), 1);
}

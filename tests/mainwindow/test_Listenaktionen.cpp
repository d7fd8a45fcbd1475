/*
 * Triggers the list actions of a running main window and then compares the cell in the list, the
 * field in the database and the recorded dialogs. The fixture's helpers look rows up by member key
 * and refresh the menu state before a trigger. The cases cover toggling the selection, carrying it
 * to and from the highlighted rows, a failed write, a read-only login, the jump by typed letter
 * and the editor's opening modes.
 */
#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Anmeldung.h"
#include "core/Mitgliederlistenzugriff.h"
#include "mainwindow/A_Startmodul.h"
#include "mainwindow/Listenaktionen.h"
#include "mainwindow/Mitgliederliste.h"
#include "mainwindow/Testverein.h"
#include "members/M_Mitgliedereingabe.h"
#include "platform/Datenbank.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <QAction>

namespace {

// Three members of the view "Aktiven Mitglieder" and one passive member
// outside it, selected, who must keep the mark whatever happens in the view.
class Listenaktionen_Fenster : public Hauptfenstertest
{
protected:
    // The rows of the view are Abel 1, meier 2 and Zander 3. The small initial of meier lets the
    // letter search be tried against the other case. A failed ASSERT here keeps the test body from
    // running.
    void SetUp() override
    {
        Hauptfenstertest::SetUp();
        abel = mitgliedEinfuegen(db, {.nachname = "Abel", .vorname = "Emil", .aktiv = "A", .selektiert = "X"});
        meier = mitgliedEinfuegen(db, {.nachname = "meier", .vorname = "Bernd", .aktiv = "A"});
        zander = mitgliedEinfuegen(db, {.nachname = "Zander", .vorname = "Frieda", .aktiv = "A", .selektiert = "X"});
        passiv = mitgliedEinfuegen(db, {.nachname = "Passow", .vorname = "Paul", .aktiv = "P", .selektiert = "X"});
        fensterStarten();
        fenster->ansichtWaehlen(3); // "Aktiven Mitglieder"
        ASSERT_EQ(roli().zeilenanzahl(), 3);
    }

    roListBox& roli() const { return fenster->roli(); }
    int zeile(int id) const { return fenster->mitgliederliste().zeileVon(id); }
    int selektionsspalte() const { return roli().spalteSuchen(QStringLiteral("Selektiert")); }
    QString zelle(int id) const { return roli().zelltext(zeile(id), selektionsspalte()); }
    // Null and an empty text both come back as an empty string here, so a test that has to tell
    // them apart asks the value itself with isValid().
    QString feld(int id) { return db.wert(QStringLiteral("select Selektiert from Mitglieder where ID = ?"), {id}).toString(); }
    // Recomputes the enabled state first, because it depends on the current row that a test has
    // just set. The assertion makes a disabled item fail the test rather than leave it unclear
    // whether the action ran. Some item names contain umlauts, hence fromUtf8.
    void ausloesen(const char* name)
    {
        fenster->menuesteuern();
        QAction* a = fenster->aktion(QString::fromUtf8(name));
        ASSERT_TRUE(a && a->isEnabled()) << name;
        a->trigger();
    }

    int abel = 0, meier = 0, zander = 0, passiv = 0;
};

} // namespace

TEST_F(Listenaktionen_Fenster, SelektionUmschaltenSchreibtZelleUndFeld)
{
    roli().setAktuelleZeile(zeile(abel));
    ausloesen("maktmtgselekt");
    EXPECT_EQ(zelle(abel), QString());
    EXPECT_EQ(feld(abel), QString());
    EXPECT_TRUE(db.wert(QStringLiteral("select Selektiert from Mitglieder where ID = ?"), {abel}).isValid())
        << "cleared to the empty text, not to Null";
    ausloesen("popzeile_13");
    EXPECT_EQ(zelle(abel), QStringLiteral("X"));
    EXPECT_EQ(feld(abel), QStringLiteral("X"));
    EXPECT_EQ(feld(zander), QStringLiteral("X"));
    EXPECT_TRUE(dialoge.protokoll.empty());
}

// The cell shows a mark only once the database holds it.
TEST_F(Listenaktionen_Fenster, SelektionBleibtWennDasSchreibenScheitert)
{
    roli().setAktuelleZeile(zeile(meier));
    // The second connection opens a transaction and writes Abel's row, which holds the write lock
    // until it is rolled back. With a waiting time of 0 the window's own connection gives up at
    // once instead of waiting for the lock.
    Datenbank andere;
    ASSERT_TRUE(andere.oeffnen(datenbankpfad));
    ASSERT_TRUE(andere.beginnen());
    ASSERT_TRUE(andere.ausfuehren(QStringLiteral("update Mitglieder set Rang = 'x' where ID = ?"), {abel}));
    fenster->hauptverbindung()->setzeWartezeit(0);
    ausloesen("maktmtgselekt");
    EXPECT_EQ(zelle(meier), QString());
    ASSERT_EQ(dialoge.protokoll.size(), 1u);
    EXPECT_EQ(dialoge.protokoll[0].symbol, Symbol::Warnung);
    EXPECT_TRUE(dialoge.protokoll[0].text.startsWith(QStringLiteral("Die Selektion konnte nicht gespeichert werden")));
    andere.zuruecknehmen();
    EXPECT_EQ(feld(meier), QString());

    // A member deleted behind the list's back keeps its cell, and nothing is written.
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("delete from Mitglieder where ID = ?"), {meier}));
    dialoge.protokoll.clear();
    ausloesen("maktmtgselekt");
    EXPECT_EQ(zelle(meier), QString());
    EXPECT_TRUE(dialoge.protokoll.empty());
}

TEST_F(Listenaktionen_Fenster, MarkierteWerdenSelektiertDieUebrigenDerAnsichtNicht)
{
    // The marks change places: meier, highlighted but unselected, gains one, while Abel and
    // Zander, selected but not highlighted, lose theirs.
    roli().setMarkiert(zeile(meier), true);
    ausloesen("mgrauselekt");
    EXPECT_EQ(zelle(meier), QStringLiteral("X"));
    EXPECT_EQ(feld(meier), QStringLiteral("X"));
    for (int id : {abel, zander}) {
        EXPECT_EQ(zelle(id), QString());
        EXPECT_EQ(feld(id), QString());
    }
    EXPECT_EQ(feld(passiv), QStringLiteral("X")) << "outside the view";

    // With no highlighted row the whole view loses its selection.
    roli().setMarkiert(zeile(meier), false);
    ausloesen("mgrauselekt");
    EXPECT_EQ(zelle(meier), QString());
    EXPECT_EQ(feld(meier), QString());
    EXPECT_EQ(feld(passiv), QStringLiteral("X"));
}

TEST_F(Listenaktionen_Fenster, SelektierteWerdenMarkiert)
{
    // A lower-case "x" is no selection.
    roli().setZelltext(zeile(meier), selektionsspalte(), QStringLiteral("x"));
    roli().setMarkiert(zeile(meier), true);
    ausloesen("mselektgrau");
    // The highlight on meier is gone, so the action replaces the old highlighting instead of
    // adding to it. The current row ends on Zander, the last selected row.
    EXPECT_EQ(roli().markierteZeilen(), (QList<int>{zeile(abel), zeile(zander)}));
    EXPECT_EQ(roli().aktuelleZeile(), zeile(zander));
    EXPECT_TRUE(dialoge.protokoll.empty());

    // Just the cells are emptied here, not the database fields: the message that follows shows
    // that the action goes by the cells.
    for (int z = 1; z <= roli().zeilenanzahl(); ++z)
        roli().setZelltext(z, selektionsspalte(), QString());
    roli().setAktuelleZeile(3);
    ausloesen("mselektgrau");
    EXPECT_TRUE(roli().markierteZeilen().isEmpty());
    EXPECT_EQ(dialoge.meldungstexte(), QStringList{QStringLiteral("Es sind keine Mitglieder selektiert!")});
    EXPECT_EQ(roli().aktuelleZeile(), 1);
}

TEST_F(Listenaktionen_Fenster, OhneSelektionsspalteGeschiehtNichts)
{
    // The column is found by its title. Once it is renamed, the actions must neither write nor
    // report anything, though their menu items stay enabled.
    roli().setSpaltentitel(selektionsspalte(), QStringLiteral("Auswahl"));
    roli().setAktuelleZeile(zeile(meier));
    roli().setMarkiert(zeile(meier), true);
    for (const char* punkt : {"maktmtgselekt", "mgrauselekt", "mselektgrau"})
        ausloesen(punkt);
    EXPECT_EQ(feld(meier), QString());
    EXPECT_EQ(feld(abel), QStringLiteral("X"));
    EXPECT_TRUE(dialoge.protokoll.empty());
}

// A read-only login stores no selection, even when the action is reached
// some other way than through the (disabled) menu.
TEST_F(Listenaktionen_Fenster, NurLesenAendertKeineSelektion)
{
    passwortstufe = 7;
    roli().setAktuelleZeile(zeile(abel));
    fenster->menuesteuern();
    for (const char* punkt : {"maktmtgselekt", "mgrauselekt", "popzeile_13", "mmtglöschen_0", "mmtglöschen_1"})
        EXPECT_FALSE(fenster->aktion(QString::fromUtf8(punkt))->isEnabled()) << punkt;
    // These calls go past the menu, so the methods have to refuse by themselves. Reading X for
    // Abel afterwards also shows that his row was not deleted.
    fenster->listenaktionen().selektionUmschalten();
    fenster->listenaktionen().markierteSelektieren();
    fenster->listenaktionen().aktuellesLoeschen();
    EXPECT_EQ(zelle(abel), QStringLiteral("X"));
    EXPECT_EQ(feld(abel), QStringLiteral("X"));
    EXPECT_EQ(feld(zander), QStringLiteral("X"));
    EXPECT_TRUE(dialoge.protokoll.empty());
}

TEST_F(Listenaktionen_Fenster, GetippterBuchstabeSpringtZumErstenNachnamen)
{
    const struct
    {
        char32_t zeichen;
        int erwartet;
    } faelle[] = {{U'M', zeile(meier)}, {U'z', zeile(zander)}, {U'q', 1}, {U'a', zeile(abel)}};
    // Each letter starts from row 2. Z goes on to Zander in row 3, A back to Abel in row 1, and Q,
    // which starts no surname, also ends in row 1. Case plays no part: M finds meier.
    for (const auto& fall : faelle) {
        roli().setAktuelleZeile(2);
        emit roli().zeichenGetippt(int(fall.zeichen));
        EXPECT_EQ(roli().aktuelleZeile(), fall.erwartet) << char(fall.zeichen);
    }
}

// Each detail item opens the editor in the mode that names its tab.
TEST_F(Listenaktionen_Fenster, DetailpunkteOeffnenDenEditorImRichtigenModus)
{
    const struct
    {
        const char* punkt;
        int modus;
    } faelle[] = {{"mmtgehrungen", 4},        {"mmtglaufbahn", 5},  {"mmtgsportgeräte", 6}, {"mmtgnotizen", 7},
                  {"sleistungsabzeichen", 8}, {"mmannschaften", 9}, {"fbuchungen", 501},    {"Mtraindat", 3001},
                  {"menue_ehrungen", 4},      {"popzeile_9", 3001}};
    for (const auto& fall : faelle) {
        roli().setAktuelleZeile(zeile(zander));
        int geoeffnet = 0;
        int oeffnungen = 0;
        dialoge.fensterbehandlung = [&](QWidget& w) {
            auto* editor = qobject_cast<M_Mitgliedereingabe*>(&w);
            ASSERT_NE(editor, nullptr);
            // The mode is a global and is read while the editor is open. If the cast above fails,
            // geoeffnet keeps 0 and the check after the trigger fails too.
            geoeffnet = aufrufmodus;
            ++oeffnungen;
            EXPECT_EQ(editor->t[0]->text(), QStringLiteral("Zander"));
            editor->hide();
        };
        ausloesen(fall.punkt);
        EXPECT_EQ(geoeffnet, fall.modus) << fall.punkt;
        EXPECT_EQ(oeffnungen, 1) << fall.punkt;
    }
}

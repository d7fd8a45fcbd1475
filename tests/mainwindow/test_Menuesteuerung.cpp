/*
 * Runs menuesteuern() as a plain function without opening a window: a login level, the rights
 * text, the current row and the number of rows go in, and an object comes back that tells by name
 * which menu items, buttons and pop-up items are enabled. One table-driven test checks chosen
 * names for a range of logins and list states. The other collects the names from Menuestruktur and
 * checks that each has a rule and is free when nothing restricts the user.
 */
#include "mainwindow/Menuestruktur.h"
#include "mainwindow/Menuesteuerung.h"
#include "support/Testumgebung.h"

#include <QSet>

namespace {

// One login and list state with the names that must be enabled and those that must be disabled.
// Names in neither list are not checked, so a case covers just what it is about; menue closes that
// gap for one whole menu.
struct Freigabefall
{
    const char* beschreibung;
    Menuelage lage;
    QStringList an;
    QStringList aus;
    bool finanzspaltenVerborgen = false;
    // A menu whose enabled items are exactly these (none: not checked).
    const char* menue = nullptr;
    // Compared as a list, so the names must stand in the order of Menuestruktur::punkte(). Left
    // empty together with a menue, it means that no named item of that menu may be enabled.
    QStringList menueAn{};
};

// Item names such as mmtgändern hold umlauts, hence the reading as UTF-8.
QStringList namen(std::initializer_list<const char*> liste)
{
    QStringList ergebnis;
    for (const char* name : liste)
        ergebnis << QString::fromUtf8(name);
    return ergebnis;
}

// Where the rights text is given it has two digits: a 1 in the second place blocks the finances, a
// 1 in the first the changes to personal data. Row 0 stands for no current row, so lage(0, "", 0,
// 3) is a list of three with none chosen.
Menuelage lage(int stufe, const char* rechte, int aktuelleZeile, int zeilen)
{
    return {stufe, QString::fromLatin1(rechte), aktuelleZeile, zeilen};
}

} // namespace

// Level and rights work together. With rights 01 the finance items are off and the finance columns
// hidden, at level 0 as well as at level 2. Level 10 has the finance items off even with 00, yet
// its columns are not hidden. At level 7 mmtgändern stays on for viewing, while deleting and
// adding members are off.
TEST(Menuesteuerung, FreigabeNachStufeRechtenUndListe)
{
    // The list state counts even without a login. With no rows csuchen and Mmtglis are off; with
    // three rows but no current one both come on, while mmtgändern and also menue_suchen stay off,
    // as they need a current row.
    const std::vector<Freigabefall> faelle{
        {"leere Liste", lage(0, "", 0, 0),
         namen({"mneuesmitglied", "Meinst", "mdatenbankkomprimieren", "mdatenwinzeb40", "opasswort", "mbeenden",
                "xmansicht_0", "chilfe", "popzeile_0", "menue_neu", "menue_hilfe", "mselektgrau"}),
         namen({"mmtgändern", "mmtglöschen_0", "mmtglöschen_1", "maktmtgselekt", "csuchen", "cselektieren",
                "Mmtglis", "Mjahrab", "mklasänd", "menue_aendern", "menue_suchen", "menue_selektieren",
                "popzeile_2", "popzeile_13"})},
        {"Zeilen ohne aktuelle Zeile", lage(0, "", 0, 3),
         namen({"csuchen", "Mmtglis", "Mgesamtaus", "menue_selektieren"}),
         namen({"mmtgändern", "fbuchungen", "menue_aendern", "menue_suchen", "menue_finanzen", "popzeile_4"})},
        {"MASTER mit aktueller Zeile", lage(0, "00", 2, 3),
         namen({"mmtgändern", "mmtglöschen_0", "fbuchungen", "Mfinanzen", "Mspezial", "Moptionen", "menue_finanzen",
                "menue_trainingsdaten", "popzeile_2", "popzeile_13", "opasswort"}),
         {}},
        {"Benutzer mit allen Rechten: Sicherung und Dateien des Vereins", lage(1, "00", 2, 3),
         namen({"datensicherung", "mdatenbankkomprimieren", "mdatenwinzeb40", "MS_Bogen", "Msrwk", "murkunde",
                "o_exportpocket", "mexportozeb", "Mjublist", "Mmannlist", "lstatlist", "mmannschaften"}),
         namen({"opasswort"})},
        {"Nur lesen (Stufe 7): ansehen ja, ändern nein", lage(7, "00", 2, 3),
         namen({"mmtgändern", "menue_aendern", "popzeile_2", "Mmtglis", "mselektinfo", "Mtrainhilfe", "Mranglist",
                "mselektgrau", "popzeile_0", "Mspezial", "menue_suchen"}),
         namen({"maktmtgselekt", "mgrauselekt", "popzeile_13", "mneuesmitglied", "mmtglöschen_0", "mmtglöschen_1", "mmtgehrungen", "mmtgnotizen", "fbuchungen",
                "Mtraindat", "Meinst", "simport", "Mdatenaus_SEPA", "M_BIC_aus_BLZ", "mdatenbankkomprimieren",
                "mdatenwinzeb40", "o_importpocket", "datensicherung", "opasswort", "menue_neu", "menue_loeschen",
                "menue_einstellungen", "menue_finanzen", "menue_ehrungen", "menue_trainingsdaten", "popzeile_1",
                "popzeile_4", "popzeile_5", "popzeile_11", "o_exportpocket", "mexportozeb"}),
         false, "Mspezial", {}},
        {"Nur lesen: die Listen bleiben, keine Datei des Vereins", lage(7, "00", 0, 3), {}, {}, false, "Mlisten",
         namen({"Mmtglis", "lstatlist", "Mmannlist", "Mjublist", "Mnotizlist", "Mehrlist", "mlaufbahnlist",
                "Msportlist", "mnadellist", "mselektinfo"})},
        {"Benutzer ohne Finanzdaten", lage(2, "01", 2, 3),
         namen({"mmtgändern", "Meinst", "mneuesmitglied", "Mspezial", "Moptionen", "popzeile_5"}),
         namen({"Mfinanzen", "fbuchungen", "Mbeitrag", "Mdatenaus_SEPA", "menue_finanzen", "popzeile_4",
                "opasswort", "datensicherung", "mdatenbankkomprimieren", "mdatenwinzeb40"}),
         true},
        {"Benutzer darf nichts ändern, sieht Finanzen", lage(3, "10", 2, 3),
         namen({"Mfinanzen", "fbuchungen", "menue_finanzen", "popzeile_4"}), namen({"opasswort"})},
        {"MASTER: die Finanzsperre gilt auch", lage(0, "01", 2, 3),
         namen({"opasswort", "Moptionen", "Mspezial", "Meinst"}),
         namen({"Mfinanzen", "fbuchungen", "menue_finanzen", "popzeile_4", "Mjahrab", "datensicherung",
                "mdatenbankkomprimieren"}),
         true},
        {"Nur lesen: die Finanzsperre gilt auch", lage(6, "01", 2, 3), namen({"Mmtglis", "Mspezial"}),
         namen({"Mfinanzen", "Mgesamtaus", "fbuchungen", "menue_finanzen"}), true},
        {"Finanzpunkte außerhalb des Finanzmenüs", lage(2, "01", 2, 3), namen({"Mspezial", "Mserbrief"}),
         namen({"Mjahrab", "FF_Kostenabrechnung", "M_BIC_aus_BLZ", "Mbeitrag", "Mgesamtaus"}), true},
        {"Keine Änderung persönlicher Daten", lage(3, "10", 2, 3),
         namen({"mmtgändern", "Mfinanzen", "fbuchungen", "Meinst", "memailfunktion"}),
         namen({"mneuesmitglied", "mmtglöschen_0", "mmtglöschen_1", "M_BIC_aus_BLZ", "mklasänd", "simport",
                "mdatenabgleich", "mdatenwinzeb40", "o_importpocket", "menue_neu", "menue_loeschen",
                "popzeile_1", "datensicherung", "mdatenbankkomprimieren"})},
        {"Nur lesen: keine Kostenabrechnung (sie bereitet Mails auf)", lage(5, "00", 2, 3),
         namen({"Mfinanzen", "Mbeitrag"}), namen({"FF_Kostenabrechnung", "memailfunktion"})},
        {"Persönliches Passwort", lage(10, "00", 1, 1),
         namen({"mmtgändern", "mmtgehrungen", "Mtraindat", "Mmtglis", "Mjahrbestlist", "Mtraining", "Mansicht",
                "menue_aendern", "menue_ehrungen", "popzeile_2", "popzeile_5", "mbeenden"}),
         namen({"Mspezial", "Mfinanzen", "Moptionen", "MS_Bogen", "fbuchungen", "Meinst", "opasswort",
                "mdatenbankkomprimieren", "mneuesmitglied", "mmtglöschen_0", "csuchen", "cselektieren",
                "menue_neu", "menue_loeschen", "menue_suchen", "menue_selektieren", "menue_einstellungen",
                "menue_finanzen", "popzeile_1", "popzeile_4", "mexportozeb", "lstatlist", "Mmannlist", "Mjublist",
                "mmannschaften", "menue_mannschaften", "popzeile_11"})},
    };
    for (const Freigabefall& fall : faelle) {
        SCOPED_TRACE(fall.beschreibung);
        const Menuefreigabe freigabe = menuesteuern(fall.lage);
        for (const QString& name : fall.an) {
            // A name without a rule stops the test here, so a misspelt one cannot pass as merely
            // disabled.
            ASSERT_TRUE(freigabe.aktiv.contains(name)) << name.toStdString();
            EXPECT_TRUE(freigabe.aktiviert(name)) << name.toStdString();
        }
        for (const QString& name : fall.aus) {
            ASSERT_TRUE(freigabe.aktiv.contains(name)) << name.toStdString();
            EXPECT_FALSE(freigabe.aktiviert(name)) << name.toStdString();
        }
        // Compared in each case, so the default false also asserts that the columns stay visible.
        EXPECT_EQ(freigabe.finanzspaltenVerbergen, fall.finanzspaltenVerborgen);
        if (!fall.menue)
            continue;
        QStringList an;
        for (const auto& punkt : Menuestruktur::punkte())
            if (punkt.menue == QLatin1String(fall.menue) && !punkt.name.isEmpty() && freigabe.aktiviert(punkt.name))
                an << punkt.name;
        EXPECT_EQ(an, fall.menueAn);
    }
}

// With rows, a current row and no login every element is enabled, and every
// element of the window has a rule.
TEST(Menuesteuerung, OhneAnmeldungMitAktuellerZeileIstAllesFrei)
{
    // Level 0 with an empty rights text is the state without a login; row 1 of 5 lifts the
    // restrictions that come from the list.
    const Menuefreigabe freigabe = menuesteuern(lage(0, "", 1, 5));
    // The set merges the names of three sources, so one that occurs in several places is checked
    // once.
    QSet<QString> elemente;
    for (const auto& punkt : Menuestruktur::punkte())
        if (!punkt.name.isEmpty())
            elemente.insert(punkt.name);
    for (const auto& knopf : Menuestruktur::knoepfe())
        elemente.insert(knopf.name);
    for (const auto& punkt : Menuestruktur::popuppunkte())
        if (!punkt.name.isEmpty())
            elemente.insert(punkt.name);
    for (const QString& name : elemente) {
        EXPECT_TRUE(freigabe.aktiv.contains(name)) << name.toStdString();
        EXPECT_TRUE(freigabe.aktiviert(name)) << name.toStdString();
    }
}

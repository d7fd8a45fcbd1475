/*
 * Runs every test below against both competition windows: the fixture opens the one the parameter
 * names, and the tests fill its fields with eintragen, call its handlers and read the list back
 * through zeilen(). Dialogs are scripted: answers are queued in dialoge.antworten before the
 * handler runs, in the order the questions come, and meldungen() returns the texts shown. Windows
 * opened from here are played by dialoge.fensterbehandlung, which leaves results in variables
 * shared with the handlers, such as uebergabetext. Files go into datenordner, and gesichert tells
 * whether the list still has unsaved changes, 0 meaning that it has.
 */
#include "competitions/Wettkampfumgebung.h"

#include "core/Einstellslots.h"
#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Laufzustand.h"
#include "core/Schussuebergabe.h"
#include "core/Einstellwerte.h"
#include "core/Textdatei.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "shotcapture/geraete/T_Disagimport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

// Both competition windows run through the same handlers; the parameter
// says which one.
class Wettkampffenstertest : public Wettkampfumgebung, public ::testing::WithParamInterface<bool>
{
protected:
    bool turnier() const { return GetParam(); }
    const Wettkampfart& art() const { return turnier() ? turnierart() : meisterschaftsart(); }
    Wettkampffenster& f() { return *fenster; }
    void SetUp() override
    {
        // googletest calls only this override, so the base has to be run by hand, before a window
        // is opened.
        Wettkampfumgebung::SetUp();
        oeffnen(art());
    }
    // The ring field's text for 95 rings (tie-break 12 in the championship)
    QString ringe95() const { return turnier() ? QStringLiteral("95.0") : QStringLiteral("0095012"); }
    // The list shows the championship's tie-break behind a slash, while the field holds the same
    // value without it; the two forms must convert both ways.
    QString ringzelle95() const { return turnier() ? QStringLiteral("95.0") : QStringLiteral("0095/012"); }
    QString dateiname(const QString& name) const { return name + art().endung; }
};

INSTANTIATE_TEST_SUITE_P(BeideFenster, Wettkampffenstertest, ::testing::Values(true, false),
                         [](const auto& fall) { return fall.param ? "Turnier" : "Meisterschaft"; });

TEST_P(Wettkampffenstertest, EntryBuildsTheRowChangeReplacesItDeleteRemovesIt)
{
    // Outer blanks are trimmed from the name on entry.
    eintragen({QStringLiteral(" Müller "), QStringLiteral("Hans"), QStringLiteral("7"), ringe95(),
               QStringLiteral("12.3"), QString(), QStringLiteral("Luftgewehr")});
    // The tournament row has an eighth cell for the fee, 0,00 when none was entered.
    const QString erwartet = turnier() ? QStringLiteral("Müller\tHans\t7\t95.0\t12.3\t\tLuftgewehr\t0,00")
                                       : QStringLiteral("Müller\tHans\t7\t0095/012\t12.3\t\tLuftgewehr");
    EXPECT_EQ(zeilen(), QStringList{erwartet});
    EXPECT_EQ(f().gesichert, 0);
    EXPECT_TRUE(f().sichern->isEnabled());
    EXPECT_TRUE(f().eingabe->t[0]->text().isEmpty());

    // Rows count from 1 here. The click loads the row into the fields, where 0095/012 turns back
    // into 0095012.
    f().eingabe->roli->setAktuelleZeile(1);
    f().eingabe->zeileKlick(1);
    EXPECT_EQ(f().eingabe->t[0]->text(), QStringLiteral("Müller"));
    EXPECT_EQ(f().eingabe->t[3]->text(), ringe95());
    f().eingabe->t[1]->setText(QStringLiteral("Hanna"));
    // Button 1 replaces the current row, so the list still has one row afterwards.
    f().eingabe->eingebenKlick(1);
    ASSERT_EQ(zeilen().size(), 1);
    EXPECT_TRUE(zeilen()[0].startsWith(QStringLiteral("Müller\tHanna\t7\t") + ringzelle95()));

    f().eingabe->roli->setAktuelleZeile(1);
    dialoge.antworten = {Antwort::Ja};
    f().eingabe->teilnehmerloeschen();
    EXPECT_TRUE(zeilen().isEmpty());
    // With the last row gone nothing is left to delete, change or rank, so these buttons are
    // disabled.
    EXPECT_FALSE(f().eingabe->loeschen->isEnabled());
    EXPECT_FALSE(f().eingabe->eingeben[1]->isEnabled());
    EXPECT_FALSE(f().wertung->berechnen->isEnabled());
}

// Closing with an unsaved list offers the save; when that is cancelled the
// window asks before it drops the list, and stays open with it on "Nein".
TEST_P(Wettkampffenstertest, ClosingAfterACancelledSaveKeepsTheList)
{
    eintragen({QStringLiteral("Müller"), QStringLiteral("Hans"), QStringLiteral("7"), ringe95(),
               QStringLiteral("12.3"), QString(), QStringLiteral("Luftgewehr")});
    ASSERT_EQ(zeilen().size(), 1);
    dialoge.protokoll.clear();
    QTest::keyClick(&f(), Qt::Key_Escape); // the file name dialog is then cancelled
    EXPECT_EQ(dialoge.meldungstexte().size(), 1);
    // value(0) yields an empty string when nothing was logged, so the test fails here instead of
    // crashing.
    EXPECT_TRUE(dialoge.meldungstexte().value(0).startsWith(QStringLiteral("Die Teilnehmerliste ist nicht gesichert.")));
    // The preselected answer is the one that keeps the list.
    EXPECT_EQ(dialoge.protokoll.back().vorbelegt, Antwort::Nein);
    EXPECT_EQ(zeilen().size(), 1);
    EXPECT_EQ(f().result(), 0);
    dialoge.antworten = {Antwort::Ja};
    f().beendenKlick();
    dialoge.protokoll.clear();
    f().beendenKlick(); // closed once: nothing more is asked
    EXPECT_TRUE(dialoge.meldungstexte().isEmpty());
}

TEST_P(Wettkampffenstertest, MissingNameIsRefusedAndTabsOrLineBreaksNeverSplitARow)
{
    eintragen({QStringLiteral("Müller"), QStringLiteral(" ")});
    EXPECT_TRUE(zeilen().isEmpty());
    ASSERT_EQ(meldungen().size(), 1);
    EXPECT_TRUE(meldungen()[0].contains(QStringLiteral("...der Nachname und der Vorname eingegeben werden muß.")));

    eintragen({QStringLiteral("Mül\tler"), QStringLiteral("Ha\r\nns"), QString(), QString(), QString(),
               QStringLiteral("SV\tNord")});
    ASSERT_EQ(zeilen().size(), 1);
    // TAB separates the cells of a row, so one left inside a name would add a column and shift
    // those after it.
    EXPECT_EQ(zeilen()[0].split(u'\t').size(), art().spaltenanzahl());
    // The field itself takes a TAB or a line break as a blank.
    EXPECT_TRUE(zeilen()[0].startsWith(QStringLiteral("Mül ler\tHa ns\t")));
    // A club typed for the first time joins the pick list, already without its TAB.
    EXPECT_TRUE(f().eingabe->gruppen().contains(QStringLiteral("SV Nord")));
}

TEST_P(Wettkampffenstertest, DuplicateChecksAskAndChangeLeavesTheRowItself)
{
    eintragen({QStringLiteral("Müller"), QStringLiteral("Hans"), QStringLiteral("3")});
    f().eingabe->kon[2]->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand as a click would.
    f().eingabe->kontrollkaestchenKlick(2);
    f().eingabe->kon[3]->setChecked(true);
    f().eingabe->kontrollkaestchenKlick(3);
    EXPECT_FALSE(f().eingabe->kon[2]->isChecked()); // the checks exclude each other

    // Start-number check: an empty start number is never compared.
    eintragen({QStringLiteral("Müller"), QStringLiteral("Hans")});
    // The name is a duplicate, but only the start number check is on.
    EXPECT_TRUE(meldungen().isEmpty());
    EXPECT_EQ(zeilen().size(), 2);

    // Name check: No abandons the entry, Yes takes it.
    f().eingabe->kon[2]->setChecked(true);
    f().eingabe->kontrollkaestchenKlick(2);
    dialoge.antworten = {Antwort::Nein};
    eintragen({QStringLiteral("Müller"), QStringLiteral("Hans")});
    EXPECT_EQ(zeilen().size(), 2);
    ASSERT_EQ(meldungen().size(), 1);
    EXPECT_EQ(meldungen()[0], QStringLiteral("Der Schütze und/oder die Startnummer existiert bereits. Soll der "
                                             "Schütze trotzdem übernommen werden?"));
    // Case matters: "müller" is no duplicate.
    eintragen({QStringLiteral("müller"), QStringLiteral("Hans")});
    EXPECT_EQ(meldungen().size(), 1);
    EXPECT_EQ(zeilen().size(), 3);

    // Changing the only row of a name does not find itself.
    const int zeile = f().eingabe->roli->zeileSuchen(1, QStringLiteral("müller"));
    f().eingabe->roli->setAktuelleZeile(zeile);
    f().eingabe->zeileKlick(zeile);
    f().eingabe->t[2]->setText(QStringLiteral("9"));
    // The name check is still on, yet the row being changed is left out of the comparison, so no
    // second question comes.
    f().eingabe->eingebenKlick(1);
    EXPECT_EQ(meldungen().size(), 1);
}

TEST_P(Wettkampffenstertest, StartNumberProposalAndItsGuard)
{
    f().eingabe->kon[1]->setChecked(true);
    f().eingabe->kontrollkaestchenKlick(1);
    EXPECT_EQ(f().eingabe->t[2]->text(), QStringLiteral("1"));
    eintragen({QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("3")});
    eintragen({QStringLiteral("B"), QStringLiteral("b"), QStringLiteral("7")});
    eintragen({QStringLiteral("C"), QStringLiteral("c"), QStringLiteral("5")});
    eintragen({QStringLiteral("D"), QStringLiteral("d"), QString()});
    // One above the highest number in the list: 7 + 1 = 8. Neither the last number entered nor the
    // count of rows decides, and D without a number does not disturb it.
    EXPECT_EQ(f().eingabe->t[2]->text(), QStringLiteral("8"));

    f().eingabe->t[2]->setText(QStringLiteral("42"));
    // An x in hilfetext makes the next refresh leave the typed number alone and is used up by it;
    // the second refresh then replaces 42 with 8.
    hilfetext = QStringLiteral("x");
    f().statusaktualisieren();
    EXPECT_EQ(f().eingabe->t[2]->text(), QStringLiteral("42"));
    EXPECT_TRUE(hilfetext.isEmpty());
    f().statusaktualisieren();
    EXPECT_EQ(f().eingabe->t[2]->text(), QStringLiteral("8"));
}

TEST_P(Wettkampffenstertest, ResultFieldsAreFormattedOnLeaving)
{
    struct Fall
    {
        int feld;
        const char* eingabe;
        // Null leaves the case out for that window; an empty string is a real expectation.
        const char* turnier;
        const char* meisterschaft;
    };
    // In the championship the last three digits of a ring text are the tie-break and four stand
    // before them. Input of one or two digits is read as whole rings, 95 becoming 0095000, while
    // the longer inputs already include the tie-break: 95012 becomes 0095012 and 1234 becomes
    // 0001234. A Teiler's comma turns into a dot and one decimal is kept, 12,34 becoming 12.3.
    const Fall faelle[] = {
        {3, "95", "95.0", "0095000"},   {3, "95012", nullptr, "0095012"}, {3, "9", "9.0", "0009000"},
        {3, "1234", "1234.0", "0001234"}, {4, "95,5", "95.5", "95.5"},   {4, "12,34", "12.3", "12.3"},
        {3, "", "", ""},
    };
    for (const Fall& fall : faelle) {
        if (!(turnier() ? fall.turnier : fall.meisterschaft))
            continue;
        f().eingabe->t[fall.feld]->setText(QString::fromUtf8(fall.eingabe));
        // setText moves no focus, so leaving the field is called by hand.
        f().eingabe->feldVerlassen(fall.feld);
        EXPECT_EQ(f().eingabe->t[fall.feld]->text(), QString::fromUtf8(turnier() ? fall.turnier : fall.meisterschaft))
            << fall.eingabe;
    }
}

TEST_P(Wettkampffenstertest, KeepingTheShooterForTheNextResult)
{
    eintragen({QStringLiteral("Müller"), QStringLiteral("Hans"), QStringLiteral("4"), ringe95(), QString(),
               QString(), QStringLiteral("Luftgewehr")},
              2);
    // Name, start number and discipline stay for the same person's next result, and the ring field
    // is emptied.
    EXPECT_EQ(f().eingabe->t[0]->text(), QStringLiteral("Müller"));
    EXPECT_EQ(f().eingabe->t[2]->text(), QStringLiteral("4"));
    EXPECT_TRUE(f().eingabe->t[3]->text().isEmpty());
    EXPECT_EQ(f().eingabe->kom[1]->text(), QStringLiteral("Luftgewehr"));
}

TEST_P(Wettkampffenstertest, FileRoundTripKeepsPickListsAndRows)
{
    eintragen({QStringLiteral("Müller"), QStringLiteral("Hans"), QStringLiteral("1"), ringe95(), QString(),
               QStringLiteral("Gäste"), QStringLiteral("Luftgewehr")});
    eintragen({QStringLiteral("Abel"), QStringLiteral("Eva"), QStringLiteral("2")});
    const QStringList gruppen = f().eingabe->gruppen(), disziplinen = f().eingabe->disziplinen(), vorher = zeilen();
    namensdialog(QStringLiteral("Turnier"));
    f().sichernKlick();
    EXPECT_EQ(dateipfad, datenordner + dateiname(QStringLiteral("Turnier")));
    EXPECT_EQ(f().gesichert, 1);
    EXPECT_FALSE(f().sichern->isEnabled());
    const QStringList datei = dokumentzeilen(dateiname(QStringLiteral("Turnier")));
    ASSERT_GE(datei.size(), 2);
    // A file starts with the number of groups between blanks, then one line per group; the first
    // group is the empty one. The disciplines follow in the same form and the rows after them.
    EXPECT_EQ(datei[0], QStringLiteral(" %1 ").arg(gruppen.size()));
    EXPECT_EQ(datei[1], QString());

    f().neuedateianlegenKlick();
    EXPECT_TRUE(zeilen().isEmpty());
    EXPECT_TRUE(dateipfad.isEmpty());
    f().ladenKlick(); // the only file: loaded without the choice window
    EXPECT_EQ(f().eingabe->gruppen(), gruppen);
    EXPECT_EQ(f().eingabe->disziplinen(), disziplinen);
    EXPECT_EQ(zeilen(), vorher);
    EXPECT_EQ(f().gesichert, 1);
}

TEST_P(Wettkampffenstertest, OverwriteQuestionNoLeavesTheDocumentUnnamed)
{
    // The smallest document: one empty group, one empty discipline and no row, four lines in all.
    ASSERT_TRUE(Textdatei::schreiben(datenordner + dateiname(QStringLiteral("Alt")), {QStringLiteral(" 1 "), QString(),
                                                                                       QStringLiteral(" 1 "), QString()}));
    eintragen({QStringLiteral("Müller"), QStringLiteral("Hans")});
    namensdialog(QStringLiteral("Alt"));
    dialoge.antworten = {Antwort::Nein};
    f().sichernKlick();
    // Had the name stayed, the autosave would write over the very file the user refused to
    // replace.
    EXPECT_TRUE(dateipfad.isEmpty());
    EXPECT_TRUE(f().sichern->isEnabled());
    EXPECT_EQ(dokumentzeilen(dateiname(QStringLiteral("Alt"))).size(), 4);
    ASSERT_EQ(meldungen().size(), 1);
    EXPECT_EQ(meldungen()[0], QStringLiteral("Die Datei existiert bereits auf dem Datenträger! Soll die Datei "
                                             "überschrieben werden?"));
}

TEST_P(Wettkampffenstertest, NamedDocumentWhoseRowsWereAllDeletedIsWrittenEmpty)
{
    const QString pfad = datenordner + dateiname(QStringLiteral("Liga"));
    // The row has only two cells, fewer than the list has columns, and must still load.
    ASSERT_TRUE(Textdatei::schreiben(pfad, {QStringLiteral(" 1 "), QString(), QStringLiteral(" 1 "), QString(),
                                            QStringLiteral("Alt\tA")}));
    f().ladenKlick();
    ASSERT_EQ(zeilen().size(), 1);
    f().eingabe->roli->setAktuelleZeile(1);
    dialoge.antworten = {Antwort::Ja};
    f().eingabe->teilnehmerloeschen();
    f().sichernKlick();
    // The empty list has to be written, otherwise the deleted row would return with the next load.
    EXPECT_EQ(dokumentzeilen(dateiname(QStringLiteral("Liga"))),
              (QStringList{QStringLiteral(" 1 "), QString(), QStringLiteral(" 1 "), QString()}));
}

TEST_P(Wettkampffenstertest, DamagedOrMissingFilesGiveAMessageAndKeepTheDocument)
{
    eintragen({QStringLiteral("Bleibt"), QStringLiteral("Da")});
    dialoge.antworten = {Antwort::Nein}; // drop the unnamed list at the load's save? it asks nothing, the name dialog is cancelled
    f().ladenKlick();
    ASSERT_FALSE(meldungen().isEmpty());
    EXPECT_EQ(meldungen().back(), QStringLiteral("Es befinden sich keine ") + art().dateiwort
                                      + QStringLiteral(" auf dem Datenträger"));

    // Two kinds of damage: a count that is no number, and a count of 5 with only two lines behind
    // it.
    for (const QStringList& kaputt : {QStringList{QStringLiteral("zwei"), QString()},
                                      QStringList{QStringLiteral(" 5 "), QString(), QStringLiteral("A")}}) {
        // The second round overwrites the first file, so there is still a single file to load and
        // no choice window.
        ASSERT_TRUE(Textdatei::schreiben(datenordner + dateiname(QStringLiteral("Kaputt")), kaputt));
        f().ladenKlick();
        EXPECT_TRUE(meldungen().back().contains(QStringLiteral("beschädigt"))) << meldungen().back().toStdString();
        // Neither attempt touches the list, so the row entered before is still there with its
        // empty cells.
        EXPECT_EQ(zeilen(), QStringList{QStringLiteral("Bleibt\tDa") + (turnier() ? QStringLiteral("\t\t\t\t\t\t0,00")
                                                                                   : QStringLiteral("\t\t\t\t\t"))});
        EXPECT_TRUE(dateipfad.isEmpty());
    }
}

TEST_P(Wettkampffenstertest, NewDocumentAsksBeforeDroppingAnUnnamedList)
{
    eintragen({QStringLiteral("Müller"), QStringLiteral("Hans")});
    // Abbrechen stops the whole action, while Nein goes on without saving.
    dialoge.antworten = {Antwort::Abbrechen};
    f().neuedateianlegenKlick();
    EXPECT_EQ(zeilen().size(), 1);
    dialoge.antworten = {Antwort::Nein};
    f().neuedateianlegenKlick();
    EXPECT_TRUE(zeilen().isEmpty());
    EXPECT_EQ(f().gesichert, 1);
}

TEST_P(Wettkampffenstertest, AutosaveWritesANamedChangedDocumentEveryTenthTickButNotDuringTheSave)
{
    const QString pfad = datenordner + dateiname(QStringLiteral("Auto"));
    // Loading this file gives the document its name, without which the autosave has no target.
    ASSERT_TRUE(Textdatei::schreiben(pfad, {QStringLiteral(" 1 "), QString(), QStringLiteral(" 1 "), QString()}));
    f().ladenKlick();
    eintragen({QStringLiteral("Müller"), QStringLiteral("Hans")});
    for (int i = 0; i < 9; ++i)
        f().taktKlick();
    // Nine ticks leave the file alone; the tenth adds the row as a fifth line and marks the list
    // as saved, without a message.
    EXPECT_EQ(dokumentzeilen(dateiname(QStringLiteral("Auto"))).size(), 4);
    f().taktKlick();
    EXPECT_EQ(dokumentzeilen(dateiname(QStringLiteral("Auto"))).size(), 5);
    EXPECT_EQ(f().gesichert, 1);
    EXPECT_TRUE(meldungen().isEmpty());

    // A new name for a file that exists: while the overwrite question is
    // open, ten ticks must not replace the existing file.
    f().neuedateianlegenKlick();
    eintragen({QStringLiteral("Neu"), QStringLiteral("Eva")});
    namensdialog(QStringLiteral("Auto"));
    // Stands in for dialoge and runs the clock while a question is open. Twelve ticks are more
    // than the ten from one autosave to the next, so at least one due tick falls into the question
    // wherever the count stood.
    struct TickendeDialoge : GeskripteteDialoge
    {
        Wettkampffenster* f = nullptr;
        Antwort frage(const QString& text, Antwort vorbelegt, bool mitAbbrechen) override
        {
            for (int i = 0; i < 12; ++i)
                f->taktKlick();
            return GeskripteteDialoge::frage(text, vorbelegt, mitAbbrechen);
        }
    } tickend;
    tickend.f = fenster.get();
    // Carries over how opened windows are played, which was set up on dialoge.
    tickend.fensterbehandlung = dialoge.fensterbehandlung;
    tickend.antworten = {Antwort::Nein};
    f().sichernKlick();
    EXPECT_EQ(tickend.meldungstexte().size(), 1);
    const QStringList datei = dokumentzeilen(dateiname(QStringLiteral("Auto")));
    EXPECT_EQ(datei.size(), 5);
    EXPECT_TRUE(datei.back().startsWith(QStringLiteral("Müller")));
    EXPECT_EQ(f().gesichert, 0);
}

TEST_P(Wettkampffenstertest, EscapeClosesLikeSchliessenSavingAndRememberingSettings)
{
    const QString pfad = datenordner + dateiname(QStringLiteral("Zu"));
    ASSERT_TRUE(Textdatei::schreiben(pfad, {QStringLiteral(" 1 "), QString(), QStringLiteral(" 1 "), QString()}));
    f().ladenKlick();
    eintragen({QStringLiteral("Müller"), QStringLiteral("Hans")});
    f().eingabe->kon[4]->setChecked(true);
    QTest::keyClick(fenster.get(), Qt::Key_Escape);
    EXPECT_EQ(dokumentzeilen(dateiname(QStringLiteral("Zu"))).size(), 5);
    // The slot is the first one of this kind of competition plus the index of the check box.
    EXPECT_EQ(einstellwerte[art().erstesEinstellslot + 4], 1);
}

TEST_P(Wettkampffenstertest, AdjustingThePickListsKeepsOnlyWhatRowsUse)
{
    eintragen({QStringLiteral("A"), QStringLiteral("a"), QString(), QString(), QString(), QStringLiteral("Gäste"),
               QStringLiteral("Luftpistole")});
    dialoge.antworten = {Antwort::Ja};
    f().klassenanpassungKlick();
    // The empty entry survives although the only row does not use it.
    EXPECT_EQ(f().eingabe->gruppen(), (QStringList{QString(), QStringLiteral("Gäste")}));
    EXPECT_EQ(f().eingabe->disziplinen(), (QStringList{QString(), QStringLiteral("Luftpistole")}));
}

TEST_P(Wettkampffenstertest, SingleShotCaptureHandsBackThroughTheWindow)
{
    EXPECT_TRUE(f().eingabe->einzelschuss->isEnabled());
    f().eingabe->t[3]->setText(QStringLiteral("50"));
    // Becomes null when the window is destroyed, which is how the end of the test sees that
    // closing unloaded it.
    QPointer<QWidget> einzelschussfenster;
    dialoge.fensterbehandlung = [&einzelschussfenster](QWidget& w) {
        einzelschussfenster = &w;
        EXPECT_EQ(w.objectName(), QStringLiteral("P_ESchusseingabe"));
        // Plays the user: the result is left for the handler, which turns 0095012 into 95.0 in the
        // tournament and keeps it as it is in the championship.
        uebergabetext = QStringLiteral("0095012");
        einzelschussgeladen = 1;
    };
    f().eingabe->einzelschussKlick();
    EXPECT_EQ(f().eingabe->t[3]->text(), turnier() ? QStringLiteral("95.0") : QStringLiteral("0095012"));
    // The handler sets the guard, so the next refresh does not overwrite a start number just
    // typed.
    EXPECT_EQ(hilfetext, QStringLiteral("x"));

    dialoge.fensterbehandlung = [](QWidget&) { uebergabetext = QStringLiteral("0000000"); };
    f().eingabe->einzelschussKlick();
    EXPECT_EQ(f().eingabe->t[3]->text(), turnier() ? QStringLiteral("95.0") : QStringLiteral("0095012"));
    ASSERT_TRUE(einzelschussfenster);
    f().beendenKlick(); // unloads the single-shot window it used
    EXPECT_FALSE(einzelschussfenster);
}

TEST_P(Wettkampffenstertest, MachineCaptureTakesTotalAndBestTeiler)
{
    struct Fall
    {
        // Exactly one of uebergabe and zehntel is filled in each case; with tenths alone the
        // tournament shows 95.5 and the championship drops the .5 and takes 0095000.
        const char* uebergabe;
        const char* zehntel;
        const char* ringe[2]; // tournament, championship
        const char* teiler[2];
    };
    // Three sets of shot data. The 00123 in the second gives the best Teiler, 12.3, ahead of the
    // 00456 in the first, and the question marks in the third must not count as a value.
    const QString saetze = QStringLiteral("10000456+00000+00000") + QStringLiteral("09800123+00000+00000")
                           + QStringLiteral("000?????+00000+00000");
    const Fall faelle[] = {{"0095012", "", {"95.0", "0095012"}, {"12.3", "0012.3"}},
                           {"", "0095.5", {"95.5", "0095000"}, {"12.3", "0012.3"}}};
    f().eingabe->t[0]->setText(QStringLiteral(" Müller"));
    f().eingabe->t[1]->setText(QStringLiteral("Hans "));
    for (const Fall& fall : faelle) {
        // fall is captured by reference, so this handler is only good for its own round; a new one
        // is set in each round and after the loop.
        dialoge.fensterbehandlung = [&](QWidget& w) {
            EXPECT_EQ(w.objectName(), QStringLiteral("T_Disagimport"));
            EXPECT_EQ(schuetzenname, QStringLiteral("Müller Hans"));
            uebergabetext = QString::fromUtf8(fall.uebergabe);
            ergebniszehntel = QString::fromUtf8(fall.zehntel);
            schussdaten = saetze;
        };
        f().eingabe->rikaKlick();
        EXPECT_EQ(f().eingabe->t[3]->text(), QString::fromUtf8(fall.ringe[turnier() ? 0 : 1]));
        EXPECT_EQ(f().eingabe->t[4]->text(), QString::fromUtf8(fall.teiler[turnier() ? 0 : 1]));
    }
    // No machine is on the line: the machine window says so each time it opens.
    const QString uebernommen = QStringLiteral("Das Ergebnis wurde übernommen!");
    const QString port = T_Disagimport::schnittstellentext;
    EXPECT_EQ(meldungen(), (QStringList{port, uebernommen, port, uebernommen}));
    // Seven zeros bring no result: the window reports the missing machine, but no takeover is
    // confirmed.
    dialoge.fensterbehandlung = [](QWidget&) { uebergabetext = QStringLiteral("0000000"); };
    f().eingabe->rikaKlick();
    EXPECT_EQ(meldungen(), (QStringList{port, uebernommen, port, uebernommen, port}));
}

TEST_P(Wettkampffenstertest, MemberTakeOverStartsANewDocument)
{
    mitglied(QStringLiteral("O'Brien"), QStringLiteral("Sean"), QStringLiteral("A"), 2, true);
    mitglied(QStringLiteral("Abel"), QStringLiteral("Eva"), QStringLiteral("P"), 99, true);
    mitglied(QStringLiteral("Zorn"), QStringLiteral("Udo"), QStringLiteral("A"), 0, false);
    // Of these eight digits the start number keeps the last six, 345678.
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("update mitglieder set Mitgliedsnr = '12345678' where Nachname = 'Abel'")));
    eintragen({QStringLiteral("Alt"), QStringLiteral("Zeile")});
    // Take over? Yes. Drop the unnamed list? No. Member numbers? Yes. Save now? No.
    dialoge.antworten = {Antwort::Ja, Antwort::Nein, Antwort::Ja, Antwort::Nein};
    f().mitgliederuebernahme(0);
    const QStringList erwartet =
        turnier() ? QStringList{QStringLiteral("Abel\tEva\t345678\t\t\t\t\t0,00\t"), QStringLiteral("O'Brien\tSean\t2\t\t\t\t\t0,00\t")}
                  : QStringList{QStringLiteral("Abel\tEva\t345678\t\t\t\t"), QStringLiteral("O'Brien\tSean\t2\t\t\tHerren\t")};
    // The rows come sorted by surname, Abel before O'Brien although stored after him; Zorn, who is
    // not selected, is missing and the old row is gone.
    EXPECT_EQ(zeilen(), erwartet);
    EXPECT_EQ(f().gesichert, 0);
    EXPECT_TRUE(dateipfad.isEmpty());
    if (!turnier()) {
        // Active members, selected or not.
        dialoge.antworten = {Antwort::Ja, Antwort::Nein, Antwort::Nein, Antwort::Nein};
        // Without member numbers the rows are numbered in list order from 1.
        f().mitgliederuebernahme(1);
        EXPECT_EQ(zeilen(), (QStringList{QStringLiteral("O'Brien\tSean\t1\t\t\tHerren\t"),
                                         QStringLiteral("Zorn\tUdo\t2\t\t\t\t")}));
    }
}

TEST_P(Wettkampffenstertest, RankingWritesReportAndCertificateDataAndShowsTheReport)
{
    eintragen({QStringLiteral("Müller"), QStringLiteral("Hans"), QStringLiteral("1"), ringe95(), QString(),
               turnier() ? QStringLiteral("SV") : QStringLiteral("Herren"), QStringLiteral("Luftgewehr")});
    // The championship needs a kind of ranking chosen first; without one it stops before the
    // report file is written.
    if (!turnier()) {
        f().wertung->berechnenKlick(); // no kind chosen yet
        EXPECT_EQ(meldungen(), QStringList{QStringLiteral("Bitte wählen Sie zuerst aus, was für eine Berechnung "
                                                          "erstellt werden soll!")});
        EXPECT_FALSE(QFile::exists(datenordner + art().berichtsdatei));
        f().wertung->kom[2]->setIndex(0);
        f().wertung->te[0]->setText(QStringLiteral("1"));
    } else {
        f().wertung->opti[0]->setChecked(true);
    }
    // Once the report is shown the window refreshes as on an activation:
    // the start number proposal replaces what was typed.
    f().eingabe->kon[1]->setChecked(true);
    f().eingabe->t[2]->setText(QStringLiteral("42"));
    f().wertung->berechnenKlick();
    EXPECT_EQ(viewerGeoeffnet(), 1);
    EXPECT_EQ(listendatei, art().berichtsdatei);
    EXPECT_EQ(f().eingabe->t[2]->text(), QStringLiteral("2"));
    EXPECT_TRUE(berichtstext(art().berichtsdatei).contains(turnier() ? QStringLiteral("1|  95,0|Müller|Hans|SV|")
                                                                     : QStringLiteral("Klasse:    Herren")));
    const QStringList urkunde = dokumentzeilen(art().urkundendatei);
    ASSERT_FALSE(urkunde.isEmpty());
    EXPECT_EQ(urkunde[0], QStringLiteral("ZEB 7.0"));
    if (turnier())
        EXPECT_EQ(urkunde.value(1), QStringLiteral("1\tMüller\tHans\t  95,0\t\t\tLuftgewehr\tSV"));
    else
        EXPECT_EQ(einstellwerte[Einstellslot::wettkampfMeisterschaftszahlen], 1);

    // A certificate file that cannot be replaced is reported; no viewer.
    QFile::remove(datenordner + art().urkundendatei);
    // A directory of the same name blocks the file without relying on access rights.
    ASSERT_TRUE(QDir(datenordner).mkdir(art().urkundendatei));
    f().wertung->berechnenKlick();
    EXPECT_EQ(viewerGeoeffnet(), 1);
    EXPECT_TRUE(meldungen().back().contains(QStringLiteral("konnte nicht geschrieben werden")));
}

// Club secretaries run the window on 1280×720 laptops: at its smallest it
// must fit there, whichever tab of the tournament is open.
TEST_P(Wettkampffenstertest, SmallestSizeFitsA1280x720Screen)
{
    f().show();
    // A window without tabs has a null sstab and is measured once.
    const int reiter = f().sstab ? f().sstab->count() : 1;
    for (int r = 0; r < reiter; ++r) {
        if (f().sstab)
            f().sstab->setCurrentIndex(r);
        // Lets the layout settle for the tab just opened before its size is read.
        QApplication::processEvents();
        // The larger of both values per dimension: a fixed minimum can exceed what the layout asks
        // for, and the reverse.
        const QSize mindest = f().minimumSizeHint().expandedTo(f().minimumSize());
        EXPECT_LE(mindest.width(), 1280) << "tab " << r;
        EXPECT_LE(mindest.height(), 720) << "tab " << r;
    }
}

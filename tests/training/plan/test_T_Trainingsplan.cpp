/*
 * Drives the training plan window through its handlers and checks rows, sums, questions and plan
 * files. Periods enter the plan one by one or as a generated week or month plan, go to a .TPL file
 * by saving and come back by loading. Two shared states steer the dialogs: gesichert is 1 for a
 * saved plan and 0 for a changed one, and dateipfad names the plan's file or is empty. Answers
 * have to be set in dialoge before the click that asks for them.
 */
#include "core/Anmeldung.h"
#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Textdatei.h"
#include "core/hilfe/Dateiwahl.h"
#include "core/hilfe/S_Dateispeichern.h"
#include "members/Mitgliederumgebung.h"
#include "training/plan/Dokumentumgebung.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "training/plan/T_Trainingsplan.h"
#include "training/plan/Trainingsplan.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// Each test starts with an open window and an empty plan. The tests read the window's controls and
// gesichert directly, so both belong to what they rely on.
class Trainingsplanfenster : public Mitgliederumgebung
{
protected:
    void SetUp() override
    {
        Mitgliederumgebung::SetUp();
        fenster = std::make_unique<T_Trainingsplan>(liste);
        fenster->aktivieren();
    }
    void TearDown() override
    {
        // Destroyed before the base cleans up, because the window was constructed with liste.
        fenster.reset();
        Mitgliederumgebung::TearDown();
    }

    // Only fills the fields; the plan stays as it is until a handler is called. The generated
    // plans use this alone, as they need no end date.
    void felder(const QString& von, const QString& bis, const QString& pflicht)
    {
        fenster->tdat[0]->setText(von);
        fenster->tdat[1]->setText(bis);
        fenster->t->setText(pflicht);
    }
    // Takes the same way as a user's entry, checks included, so a refused period adds no row and
    // leaves a message in dialoge.
    void zeitraum(const QString& von, const QString& bis, const QString& pflicht)
    {
        felder(von, bis, pflicht);
        fenster->einfuegenKlick(0);
    }
    void namensdialog(const QString& name) { namensdialogSkripten(dialoge, name); }
    QString planpfad(const QString& name) const { return datenordner + name + QStringLiteral(".TPL"); }

    std::unique_ptr<T_Trainingsplan> fenster;
};

const QString tab = QStringLiteral("\t");

// Expected rows come from the plan's own formatter, so comparisons with them test content and
// order. The text format itself is pinned by the bytes in the saving test.
QString z(const char* von, const char* bis, const char* pflicht)
{
    return Trainingsplan::zeile(QString::fromLatin1(von), QString::fromLatin1(bis), QString::fromLatin1(pflicht));
}

} // namespace

// Rows take their place by first date; change replaces the current row,
// delete removes it; the sums and the buttons follow every change.
TEST_F(Trainingsplanfenster, EinfuegenAendernLoeschenHaltenOrdnungUndSummen)
{
    EXPECT_FALSE(fenster->listeberechnen->isEnabled());
    EXPECT_FALSE(fenster->sichern->isEnabled());
    // Entered out of order and across a change of year: sorted as text, 01.01.2024 would come
    // before 01.02.2023; sorted by date it must come after.
    zeitraum(QStringLiteral("08.01.2024"), QStringLiteral("14.01.2024"), QStringLiteral("2"));
    zeitraum(QStringLiteral("01.02.2023"), QStringLiteral("01.02.2023"), QStringLiteral("999"));
    zeitraum(QStringLiteral("01.01.2024"), QStringLiteral("07.01.2024"), QStringLiteral("3"));
    EXPECT_EQ(fenster->planzeilen(), (QStringList{z("01.02.2023", "01.02.2023", "999"),
                                                  z("01.01.2024", "07.01.2024", "3"),
                                                  z("08.01.2024", "14.01.2024", "2")}));
    EXPECT_EQ(fenster->anzzeit->text(), QStringLiteral("3"));
    // 2 + 999 + 3 = 1004.
    EXPECT_EQ(fenster->anzpflicht->text(), QStringLiteral("1004"));
    EXPECT_EQ(fenster->gesichert, 0);
    EXPECT_TRUE(fenster->sichern->isEnabled());
    EXPECT_TRUE(fenster->listeberechnen->isEnabled());

    // Rows count from 1, so this is the week from 01.01.2024. Making it current copies its values
    // into the fields, where the change starts from.
    fenster->roli->setAktuelleZeile(2);
    EXPECT_EQ(fenster->tdat[1]->text(), QStringLiteral("07.01.2024"));
    fenster->t->setText(QStringLiteral("5"));
    fenster->tdat[0]->setText(QStringLiteral("20.01.2024"));
    fenster->tdat[1]->setText(QStringLiteral("21.01.2024"));
    fenster->einfuegenKlick(1);
    // The changed row does not keep its place: with 20.01.2024 as first date it moves behind
    // 08.01.2024. The sum follows, 1004 - 3 + 5 = 1006.
    EXPECT_EQ(fenster->planzeilen(), (QStringList{z("01.02.2023", "01.02.2023", "999"),
                                                  z("08.01.2024", "14.01.2024", "2"),
                                                  z("20.01.2024", "21.01.2024", "5")}));
    EXPECT_EQ(fenster->anzpflicht->text(), QStringLiteral("1006"));

    // Row 1 is deleted three times because the remaining rows move up.
    for (int i = 0; i < 3; ++i) {
        fenster->roli->setAktuelleZeile(1);
        fenster->markloeschenKlick();
    }
    EXPECT_EQ(fenster->roli->zeilenanzahl(), 0);
    EXPECT_EQ(fenster->anzpflicht->text(), QStringLiteral("0"));
    EXPECT_FALSE(fenster->einfuegen[1]->isEnabled());
    EXPECT_FALSE(fenster->markloeschen->isEnabled());
    EXPECT_FALSE(fenster->listeberechnen->isEnabled());
    fenster->einfuegenKlick(1); // no current row: nothing to change
    fenster->markloeschenKlick();
    EXPECT_EQ(fenster->roli->zeilenanzahl(), 0);
    // The record was not cleared in this test, so this covers every step above: neither a deletion
    // nor a click without a current row opens a dialog.
    EXPECT_TRUE(dialoge.protokoll.empty());
}

TEST_F(Trainingsplanfenster, FehlerhafteZeitraeumeWerdenMitAllenGruendenAbgelehnt)
{
    const QString kopf = QStringLiteral("Der Zeitraum kann nicht in den Trainingsplan eingefügt werden, weil...\r\n\r\n");
    const QString spaet =
        QStringLiteral("...die linke Datumeingabe nicht später sein darf als die rechte Datumeingabe.\r\n");
    const QString unkorrekt = QStringLiteral("...die Datumeingaben unkorrekt sind.\r\n");
    const QString pflicht = QStringLiteral("...die Anzahl der Pflichtserien größer 0 sein muß.\r\n");
    // An impossible date such as 31.02. and an empty one give the same reason, and neither is also
    // reported as being in the wrong order. An empty number counts as not greater than 0. In the
    // last case both dates are equal, which is allowed, so only the number is named.
    const struct
    {
        const char* von;
        const char* bis;
        const char* pte;
        QString gruende;
    } faelle[] = {
        {"02.01.2024", "01.01.2024", "2", spaet},
        {"31.02.2024", "01.03.2024", "2", unkorrekt},
        {"01.01.2024", "", "0", unkorrekt + pflicht},
        {"01.01.2024", "01.01.2024", "", pflicht},
    };
    for (const auto& fall : faelle) {
        dialoge.protokoll.clear();
        felder(QString::fromLatin1(fall.von), QString::fromLatin1(fall.bis), QString::fromLatin1(fall.pte));
        fenster->einfuegenKlick(0);
        // The whole list of messages is compared: all reasons arrive in one message, in this fixed
        // order.
        EXPECT_EQ(dialoge.meldungstexte(), QStringList{kopf + fall.gruende}) << fall.von << fall.bis;
    }
    EXPECT_EQ(fenster->roli->zeilenanzahl(), 0);
    // An empty new plan counts as saved, and a refused entry must not mark it as changed.
    EXPECT_EQ(fenster->gesichert, 1);
}

// Weeks stop at the last one that ends in the year; months cover the year
// of "Datum von" whatever day it names.
TEST_F(Trainingsplanfenster, WochenUndMonatsplanFuerEinSchaltjahr)
{
    felder(QStringLiteral("01.01.2024"), QString(), QStringLiteral("2"));
    // 0 generates weeks, 1 months. The end date is left empty because the plan sets its own ends.
    fenster->wochenmonatsplanKlick(0);
    QStringList zeilen = fenster->planzeilen();
    // 52 weeks from 01.01.2024 cover 364 of the 366 days and end on 29.12.2024. The next one would
    // end on 05.01.2025 and is left out. The sum is 52 · 2 = 104.
    ASSERT_EQ(zeilen.size(), 52);
    EXPECT_EQ(zeilen.first(), z("01.01.2024", "07.01.2024", "2"));
    EXPECT_EQ(zeilen.last(), z("23.12.2024", "29.12.2024", "2"));
    EXPECT_EQ(fenster->anzpflicht->text(), QStringLiteral("104"));
    EXPECT_TRUE(dialoge.protokoll.empty()); // a saved plan is replaced without a question

    // The generated weeks are not saved yet, so generating again has to ask, and "Nein" must keep
    // all 52 rows.
    dialoge.antworten = {Antwort::Nein};
    felder(QStringLiteral("15.06.2024"), QString(), QStringLiteral("3"));
    fenster->wochenmonatsplanKlick(1);
    ASSERT_EQ(dialoge.protokoll.size(), 1u);
    EXPECT_EQ(dialoge.protokoll[0].vorbelegt, Antwort::Nein);
    EXPECT_EQ(fenster->roli->zeilenanzahl(), 52);

    dialoge.antworten = {Antwort::Ja};
    // Stands for a plan that came from a file. Generating must clear the path, or the next save
    // would overwrite that file with the new plan without asking.
    dateipfad = QStringLiteral("alt.TPL");
    fenster->wochenmonatsplanKlick(1);
    zeilen = fenster->planzeilen();
    ASSERT_EQ(zeilen.size(), 12);
    // The plan starts in January although the date entered is 15.06.2024, and February gets its 29
    // days.
    EXPECT_EQ(zeilen[0], z("01.01.2024", "31.01.2024", "3"));
    EXPECT_EQ(zeilen[1], z("01.02.2024", "29.02.2024", "3"));
    EXPECT_EQ(zeilen[11], z("01.12.2024", "31.12.2024", "3"));
    EXPECT_EQ(dateipfad, QString());

    dialoge.antworten = {Antwort::Ja};
    // A week from 28.12.2024 would end on 03.01.2025, so none fits. The old rows are replaced all
    // the same, and the empty plan counts as changed.
    felder(QStringLiteral("28.12.2024"), QString(), QStringLiteral("1"));
    fenster->wochenmonatsplanKlick(0);
    EXPECT_EQ(fenster->roli->zeilenanzahl(), 0);
    EXPECT_EQ(fenster->gesichert, 0);

    dialoge.protokoll.clear();
    // Both inputs are wrong, and the refusal naming both is the only message.
    felder(QStringLiteral("x"), QString(), QStringLiteral("0"));
    fenster->wochenmonatsplanKlick(0);
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{QStringLiteral("Der Wochen- bzw. Monatsplan kann nicht erstellt werden, weil...\r\n\r\n"
                                         "...die Datumeingabe 'Datum von:' unkorrekt ist. Dies ist zwingend "
                                         "erforderlich, um den Trainingsplan automatisch erstellen zu lassen.\r\n"
                                         "...die Anzahl der Pflichtserien größer 0 sein muß.\r\n")});
}

// A new plan asks for its name; a taken name asks before overwriting
// ("Nein" preselected), and "Nein" leaves the plan unnamed and changed.
TEST_F(Trainingsplanfenster, SichernFragtNamenUndVorDemUeberschreiben)
{
    zeitraum(QStringLiteral("01.01.2024"), QStringLiteral("07.01.2024"), QStringLiteral("2"));
    // Puts a file under the name that the dialog will answer with, so that saving runs into it.
    ASSERT_TRUE(Textdatei::schreiben(planpfad(QStringLiteral("Alt")), {QStringLiteral("alt")}));
    namensdialog(QStringLiteral("Alt"));
    dialoge.antworten = {Antwort::Nein};
    EXPECT_FALSE(fenster->sichernKlick());
    // The first entry is the name dialog, the second the question about overwriting.
    ASSERT_EQ(dialoge.protokoll.size(), 2u);
    EXPECT_EQ(dialoge.protokoll[1].vorbelegt, Antwort::Nein);
    // After "Nein" the old file is untouched, and the refused name must not stay behind as the
    // plan's path, or the next save would write to it unasked.
    EXPECT_EQ(dateiinhalt(planpfad(QStringLiteral("Alt"))), QByteArray("alt\r\n"));
    EXPECT_EQ(dateipfad, QString());
    EXPECT_EQ(fenster->gesichert, 0);

    namensdialog(QStringLiteral("Neu"));
    EXPECT_TRUE(fenster->sichernKlick());
    // Plan files start with the UTF-8 byte order mark, separate cells by tabs and end lines with
    // CR LF. The literal is split because the digits of the date would otherwise be read as part
    // of the last hex escape.
    EXPECT_EQ(dateiinhalt(planpfad(QStringLiteral("Neu"))), QByteArray("\xEF\xBB\xBF" "01.01.2024\t07.01.2024\t2\r\n"));
    EXPECT_EQ(dateipfad, planpfad(QStringLiteral("Neu")));
    EXPECT_EQ(fenster->gesichert, 1);
    EXPECT_FALSE(fenster->sichern->isEnabled());

    // A plan with a file is written back without a question.
    zeitraum(QStringLiteral("01.12.2023"), QStringLiteral("02.12.2023"), QStringLiteral("1"));
    // Cleared so that the empty record below speaks for the second save alone.
    dialoge.protokoll.clear();
    EXPECT_TRUE(fenster->sichernKlick());
    EXPECT_TRUE(dialoge.protokoll.empty());
    // The row entered last has the earlier date and therefore stands first in the file too.
    EXPECT_EQ(dateiinhalt(planpfad(QStringLiteral("Neu"))),
              QByteArray("\xEF\xBB\xBF" "01.12.2023\t02.12.2023\t1\r\n01.01.2024\t07.01.2024\t2\r\n"));
}

// Loading takes every line as a row, empty ones too; with unsaved changes
// it asks first: Cancel keeps all, "Ja" with a save that does not complete
// stops the loading, so the changed plan is not lost.
TEST_F(Trainingsplanfenster, LadenFragtVorDemVerlustUndNimmtZeilenUngeprueft)
{
    // One row with a number that is none, one empty line and one proper row: all three are listed,
    // but only the last adds to the sum, which is 4.
    ASSERT_TRUE(Textdatei::schreiben(planpfad(QStringLiteral("Plan")),
                                     {z("08.01.2024", "14.01.2024", "x"), QString(), z("01.01.2024", "07.01.2024", "4")}));
    fenster->ladenKlick(); // the only plan file is taken without asking
    EXPECT_EQ(dateipfad, planpfad(QStringLiteral("Plan")));
    EXPECT_EQ(fenster->roli->zeilenanzahl(), 3);
    EXPECT_EQ(fenster->anzpflicht->text(), QStringLiteral("4"));
    EXPECT_EQ(fenster->gesichert, 1);

    // The added row makes the plan changed, so the next loading has to ask. From here on 4 rows
    // mean that the plan in the window was kept.
    zeitraum(QStringLiteral("01.03.2024"), QStringLiteral("02.03.2024"), QStringLiteral("1"));
    dialoge.antworten = {Antwort::Abbrechen};
    fenster->ladenKlick();
    EXPECT_TRUE(dialoge.protokoll.back().mitAbbrechen);
    EXPECT_EQ(fenster->roli->zeilenanzahl(), 4);

    dateipfad.clear(); // as if the plan had been generated: its save asks for a name
    // An empty name closes the name dialog, so the save chosen with "Ja" does not complete.
    namensdialog(QString());
    dialoge.antworten = {Antwort::Ja};
    fenster->ladenKlick();
    EXPECT_EQ(fenster->roli->zeilenanzahl(), 4);
    EXPECT_EQ(fenster->gesichert, 0);
    EXPECT_EQ(dateipfad, QString());

    dialoge.antworten = {Antwort::Nein};
    // "Nein" gives up the changes, but now there is no file to load. The rows may only be replaced
    // once there is something to replace them with, so all 4 stay.
    QFile::remove(planpfad(QStringLiteral("Plan")));
    dialoge.protokoll.clear();
    fenster->ladenKlick();
    EXPECT_EQ(dialoge.meldungstexte().last(), QStringLiteral("Es befindet sich kein Trainingsplan auf dem Datenträger"));
    EXPECT_EQ(fenster->roli->zeilenanzahl(), 4);
}

// Closing a changed plan asks to save; when that save does not complete
// the window stays open with the plan.
TEST_F(Trainingsplanfenster, SchliessenBleibtOffenWennDasSichernScheitert)
{
    fenster->show();
    zeitraum(QStringLiteral("01.01.2024"), QStringLiteral("07.01.2024"), QStringLiteral("2"));
    // The name dialog will be closed without a name, which makes the save fail after "Ja".
    namensdialog(QString());
    dialoge.antworten = {Antwort::Ja};
    fenster->abbv->click();
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_EQ(fenster->gesichert, 0);

    // "Nein" closes without saving; the empty file list shows that neither attempt left a plan
    // behind.
    dialoge.antworten = {Antwort::Nein};
    fenster->abbv->click();
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_TRUE(passendedateien(datenordner, QStringLiteral("*.TPL")).isEmpty());
}

// A personal or read-only login loads plans and lists with them. It is
// offered no change it could not save, so closing drops nothing unasked,
// and it writes no plan file.
TEST_F(Trainingsplanfenster, OhneDateirechtWirdKeinPlanBearbeitet)
{
    const QString zeile = z("01.01.2024", "07.01.2024", "3");
    ASSERT_TRUE(Textdatei::schreiben(planpfad(QStringLiteral("Plan")), {zeile}));
    const QByteArray plan = dateiinhalt(planpfad(QStringLiteral("Plan")));
    // Both levels have to behave alike; the trace names the level in a failure message.
    for (const int stufe : {10, 5}) {
        SCOPED_TRACE(stufe);
        passwortstufe = stufe;
        // A new window is needed because the one from SetUp was opened before the level was
        // changed.
        fenster = std::make_unique<T_Trainingsplan>(liste);
        fenster->aktivieren();
        fenster->ladenKlick();
        ASSERT_EQ(fenster->planzeilen(), QStringList{zeile});
        // Choosing a row still shows its values, although the fields are read-only.
        fenster->roli->setAktuelleZeile(1);
        EXPECT_EQ(fenster->t->text(), QStringLiteral("3"));
        for (sevText* feld : {fenster->tdat[0], fenster->tdat[1], fenster->t})
            EXPECT_TRUE(feld->nurLesen());
        for (roCommand* knopf : {fenster->einfuegen[0], fenster->einfuegen[1], fenster->markloeschen,
                                 fenster->wochenmonatsplan[0], fenster->wochenmonatsplan[1], fenster->sichern}) {
            EXPECT_FALSE(knopf->isEnabled()) << knopf->objectName().toStdString();
            // The click is tried as well, so that a disabled button is also shown to have no
            // effect on the plan.
            knopf->click();
        }
        EXPECT_EQ(fenster->planzeilen(), QStringList{zeile});
        EXPECT_TRUE(fenster->laden->isEnabled());
        EXPECT_TRUE(fenster->listeberechnen->isEnabled());
        dialoge.protokoll.clear();
        fenster->reject();
        // Nothing could be changed, so closing has nothing to ask about.
        EXPECT_TRUE(dialoge.protokoll.empty());
        // Neither a second plan file nor a rewritten first one may appear, so the folder listing
        // and the bytes are both compared.
        EXPECT_EQ(QDir(datenordner).entryList({QStringLiteral("*.TPL")}), QStringList{QStringLiteral("Plan.TPL")});
        EXPECT_EQ(dateiinhalt(planpfad(QStringLiteral("Plan"))), plan);
    }
}

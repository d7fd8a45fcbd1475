// The appointment planner driven through its handlers: the list and its
// file, the boxes in their slots, the computation with its first-run
// question and the report "TERMINE.TXT".

#include "office/Bueroumgebung.h"

#include "core/Einstellslots.h"
#include "core/Berechnungsdatum.h"
#include "core/Fensteruebergabe.h"
#include "core/Anmeldung.h"
#include "core/Einstellwerte.h"
#include "core/Textdatei.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "office/termine/S_Terminplaner.h"
#include "office/termine/Terminliste.h"
#include "office/termine/Terminplanerdatei.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Checks the appointment planner by calling its handlers and comparing the list, the planner file,
// the settings and the report. The planner file holds t[2] in its first line, t[1] in its second
// and one appointment per line after that, with text, date and repetition separated by tabs. A
// file meant for a window must be written before the window is constructed, which loads it.
// Changes to the list raise terminlistegeaendert, and closing uses that mark to decide whether the
// file is written, while the tick boxes go to the settings. Computing fills a result list first
// and then asks or shows the report.
class Terminplaner : public Bueroumgebung
{
protected:
    static QString planerdatei() { return datendatei(QStringLiteral("S_Terminplaner_ZEB7.ZEB")); }
    // ASSERT_TRUE leaves just this helper when writing fails; the test is marked as failed but
    // runs on.
    static void planerschreiben(const QStringList& zeilen) { ASSERT_TRUE(Textdatei::schreiben(planerdatei(), zeilen)); }
    // The result of reading is not checked here, so a failed read shows up as lines that differ
    // from the expected ones.
    static QStringList planerzeilen()
    {
        QStringList zeilen;
        Textdatei::lesen(planerdatei(), zeilen);
        return zeilen;
    }
    // Fills the three parts that make up an appointment: text, date and repetition. The list
    // changes only with termineinfuegenKlick.
    static void eingeben(S_Terminplaner& f, const QString& text, const QString& datum, const QString& art)
    {
        f.t[0]->setText(text);
        f.tdat->setText(datum);
        f.kombi1->setText(art);
    }
    // Copies the rows out as tab-joined text, so that content and order are compared in one go.
    // Rows count from 1 up to and including zeilenanzahl.
    static QStringList liste(const roListBox& li)
    {
        QStringList zeilen;
        for (int z = 1; z <= li.zeilenanzahl(); ++z)
            zeilen << li.zeilentext(z);
        return zeilen;
    }
};

// Separates the columns both in the planner file and in the text of a list row, so one spelling
// serves for writing and for comparing.
const QString tabulator = QStringLiteral("\t");

} // namespace

// Goes from no file through one line to three. What is missing takes its default, 14 for t[1] and
// empty for t[2], and none of it causes a message.
TEST_F(Terminplaner, MissingOrShortFileLoadsWithItsDefaults)
{
    {
        S_Terminplaner f;
        f.aktivieren();
        EXPECT_EQ(f.li->zeilenanzahl(), 0);
        EXPECT_EQ(f.t[1]->text(), QStringLiteral("14"));
        EXPECT_EQ(f.t[2]->text(), QString());
        // With an empty list there is nothing to purge, change or delete, so all three buttons are
        // off.
        EXPECT_FALSE(f.abgelaufterminloesch->isEnabled());
        EXPECT_FALSE(f.termineinfuegen[1]->isEnabled());
        EXPECT_FALSE(f.terminloeschen->isEnabled());
    }
    planerschreiben({QStringLiteral("3")});
    {
        S_Terminplaner f;
        // A single line fills t[2], as that value comes first in the file; t[1] falls back to 14.
        EXPECT_EQ(f.t[2]->text(), QStringLiteral("3"));
        EXPECT_EQ(f.t[1]->text(), QStringLiteral("14"));
    }
    // The third line has no tabs, so date and repetition are missing. The row is loaded all the
    // same, with its text in column 1.
    planerschreiben({QStringLiteral("2"), QStringLiteral("30"), QStringLiteral("Nur Text")});
    S_Terminplaner f;
    f.aktivieren();
    EXPECT_EQ(f.t[1]->text(), QStringLiteral("30"));
    ASSERT_EQ(f.li->zeilenanzahl(), 1);
    EXPECT_EQ(f.li->zelltext(1, 1), QStringLiteral("Nur Text"));
    EXPECT_TRUE(f.abgelaufterminloesch->isEnabled());
    EXPECT_TRUE(dialoge.meldungstexte().isEmpty());
}

// termineinfuegenKlick(0) inserts and termineinfuegenKlick(1) changes the current row. Text, date
// and repetition together decide whether an appointment exists already.
TEST_F(Terminplaner, InsertChangeDeleteAndTheirRefusals)
{
    S_Terminplaner f;
    f.aktivieren();
    // First a date that the calendar does not have, then a text of spaces; both get the same
    // refusal.
    eingeben(f, QStringLiteral("Sitzung"), QStringLiteral("31.02.2024"), QStringLiteral("Einmalig"));
    f.termineinfuegenKlick(0);
    eingeben(f, QStringLiteral("  "), QStringLiteral("01.03.2024"), QStringLiteral("Einmalig"));
    f.termineinfuegenKlick(0);
    ASSERT_EQ(dialoge.meldungstexte().size(), 2);
    EXPECT_EQ(dialoge.meldungstexte()[0], QStringLiteral("Die Aktion ist nicht ausführbar, weil der Termin, ein korrektes "
                                                         "Datum und die Wiederholung angegeben werden müssen."));
    EXPECT_EQ(f.li->zeilenanzahl(), 0);
    // Refused input must not set the mark, or closing would write the file although the list is
    // unchanged.
    EXPECT_EQ(f.terminlistegeaendert, 0);

    eingeben(f, QStringLiteral("Sitzung"), QStringLiteral("05.03.2024"), QStringLiteral("Einmalig"));
    f.termineinfuegenKlick(0);
    EXPECT_EQ(f.t[0]->text(), QString());
    EXPECT_EQ(f.kombi1->text(), QStringLiteral("Einmalig")) << "the repetition stays chosen";
    // Same text and date as the first entry but another repetition, so this is a new appointment.
    // The identical one after it is refused.
    eingeben(f, QStringLiteral("Sitzung"), QStringLiteral("05.03.2024"), QStringLiteral("Jährlich"));
    f.termineinfuegenKlick(0);
    eingeben(f, QStringLiteral("Sitzung"), QStringLiteral("05.03.2024"), QStringLiteral("Jährlich"));
    f.termineinfuegenKlick(0);
    EXPECT_EQ(dialoge.meldungstexte().last(), QStringLiteral("Dieser Termin existiert bereits!"));
    eingeben(f, QStringLiteral("Fest"), QStringLiteral("01.06.2024"), QStringLiteral("Einmalig"));
    f.termineinfuegenKlick(0);
    // The rows stand in the order of entry, and the refused duplicate has left no trace.
    EXPECT_EQ(liste(*f.li), (QStringList{"Sitzung" + tabulator + "05.03.2024" + tabulator + "Einmalig",
                                         "Sitzung" + tabulator + "05.03.2024" + tabulator + "Jährlich",
                                         "Fest" + tabulator + "01.06.2024" + tabulator + "Einmalig"}));
    EXPECT_EQ(f.terminlistegeaendert, 1);

    // A change onto a row that exists already is refused and the
    // highlighted row stays.
    f.li->setAktuelleZeile(1);
    // Selecting the row is enough here to load it into the fields.
    EXPECT_EQ(f.t[0]->text(), QStringLiteral("Sitzung"));
    // Turns row 1 into an exact copy of row 2, the yearly one, which is what has to be refused.
    f.kombi1->setText(QStringLiteral("Jährlich"));
    f.termineinfuegenKlick(1);
    EXPECT_EQ(dialoge.meldungstexte().last(), QStringLiteral("Dieser Termin existiert bereits!"));
    EXPECT_EQ(f.li->zeilenanzahl(), 3);
    EXPECT_EQ(f.li->zelltext(1, 3), QStringLiteral("Einmalig"));

    // A change moves the row to the end.
    f.li->setAktuelleZeile(1);
    // The one-off "Sitzung" in row 1 is replaced, which leaves the yearly one, "Fest" and
    // "Vorstandssitzung" in rows 1 to 3.
    eingeben(f, QStringLiteral("Vorstandssitzung"), QStringLiteral("06.03.2024"), QStringLiteral("Monatlich"));
    f.termineinfuegenKlick(1);
    EXPECT_EQ(f.li->zeilentext(3), "Vorstandssitzung" + tabulator + "06.03.2024" + tabulator + "Monatlich");
    EXPECT_EQ(f.li->zeilenanzahl(), 3);

    // Row 1 is now the yearly "Sitzung", as the change above moved everything up by one.
    f.li->setAktuelleZeile(1);
    f.terminloeschenKlick();
    EXPECT_EQ(liste(*f.li), (QStringList{"Fest" + tabulator + "01.06.2024" + tabulator + "Einmalig",
                                         "Vorstandssitzung" + tabulator + "06.03.2024" + tabulator + "Monatlich"}));
}

// Two conditions must both hold for a row to go: repetition "Einmalig" and a date before the
// calculation date. "Heute" falls on that date and stays; "Serie" dates from 2020 but repeats and
// stays as well.
TEST_F(Terminplaner, PurgeRemovesPastOneOffsOnly)
{
    berechnungsdatum = QStringLiteral("10.03.2024");
    planerschreiben({QString(), QStringLiteral("14"), "Alt" + tabulator + "09.03.2024" + tabulator + "Einmalig",
                     "Heute" + tabulator + "10.03.2024" + tabulator + "Einmalig", "Sehr alt" + tabulator + "01.01.2020" + tabulator + "Einmalig",
                     "Serie" + tabulator + "01.01.2020" + tabulator + "Wöchentlich", "Bald" + tabulator + "11.03.2024" + tabulator + "Einmalig"});
    S_Terminplaner f;
    // The no must leave all five rows and the mark as they were; the yes then removes "Alt" and
    // "Sehr alt".
    dialoge.antworten = {Antwort::Nein, Antwort::Ja};
    f.abgelaufeneKlick();
    EXPECT_EQ(f.li->zeilenanzahl(), 5);
    EXPECT_EQ(f.terminlistegeaendert, 0);
    f.abgelaufeneKlick();
    EXPECT_EQ(dialoge.meldungstexte().last(),
              QStringLiteral("Sollen wirklich alle Termine ohne Wiederholung (Einmalig) vor dem 10.03.2024 gelöscht werden?"));
    EXPECT_EQ(liste(*f.li), (QStringList{"Heute" + tabulator + "10.03.2024" + tabulator + "Einmalig",
                                         "Serie" + tabulator + "01.01.2020" + tabulator + "Wöchentlich",
                                         "Bald" + tabulator + "11.03.2024" + tabulator + "Einmalig"}));
    // A purge counts as a change of the list, so closing will write the file.
    EXPECT_EQ(f.terminlistegeaendert, 1);
}

// Day fields alone do not cause a write; they reach the file together with the next change of the
// list. The boxes are stored at each closing.
TEST_F(Terminplaner, ClosingStoresTheFileOnlyAfterAListChangeAndTheBoxesAlways)
{
    planerschreiben({QStringLiteral("1"), QStringLiteral("14"), "Fest" + tabulator + "01.06.2024" + tabulator + "Einmalig"});
    // Kept as raw bytes, so that even a rewrite with different line ends would be noticed.
    const QByteArray vorher = dateiinhalt(planerdatei());
    {
        S_Terminplaner f;
        f.t[1]->setText(QStringLiteral("20"));
        f.kontermin[0]->setChecked(true);
        f.kontermin[7]->setChecked(true);
        f.abbvKlick();
    }
    EXPECT_EQ(dateiinhalt(planerdatei()), vorher) << "only the day fields changed";
    EXPECT_EQ(einstellwerte[Einstellslot::terminplanerMitgliedsdaten], 1);
    // Box 7 goes to the slot three after terminplanerJubilaeen; that slot itself must stay 0,
    // which catches a shifted index.
    EXPECT_EQ(einstellwerte[Einstellslot::terminplanerJubilaeen + 3], 1);
    EXPECT_EQ(einstellwerte[Einstellslot::terminplanerJubilaeen], 0);
    {
        S_Terminplaner f;
        // Goes through all eight boxes, so that a box ticked by mistake shows up as well as a lost
        // one.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(f.kontermin[std::size_t(i)]->isChecked(), i == 0 || i == 7) << i;
        f.t[1]->setText(QStringLiteral("21"));
        f.t[2]->setText(QString());
        // Deleting the only row sets the mark, and this time the new day values are written too.
        f.li->setAktuelleZeile(1);
        f.terminloeschenKlick();
        f.abbvKlick();
    }
    EXPECT_EQ(planerzeilen(), (QStringList{QString(), QStringLiteral("21")}));
    // The empty t[2] must still take up a line of its own, or 21 would move to the first line and
    // be read as t[2] next time. The last line ends with CR LF as well.
    EXPECT_TRUE(dateiinhalt(planerdatei()).endsWith("\r\n21\r\n"));
}

TEST_F(Terminplaner, AFileThatCannotBeWrittenKeepsTheWindowAndTheMark)
{
    ASSERT_TRUE(QDir().mkpath(planerdatei())); // a folder in the file's place
    S_Terminplaner f;
    eingeben(f, QStringLiteral("Fest"), QStringLiteral("01.06.2024"), QStringLiteral("Einmalig"));
    f.termineinfuegenKlick(0);
    // Drops what was recorded while the window was opened and filled, so that the count covers the
    // closing alone.
    dialoge.protokoll.clear();
    f.abbvKlick();
    ASSERT_EQ(dialoge.meldungstexte().size(), 1);
    EXPECT_TRUE(dialoge.meldungstexte()[0].contains(QStringLiteral("kann nicht geschrieben werden")));
    // The mark stays set because the list is still unsaved, so another attempt to close has
    // something to write.
    EXPECT_EQ(f.terminlistegeaendert, 1);
    EXPECT_EQ(f.result(), 0) << "the window stays open";
}

// A planner file that stands there but cannot be read (here one above the
// read bound) is named with the reason, not copied, and not written over
// when the list changes unless the user says so: "Nein" keeps it as it is
// and the window open, "Ja" writes the list.
TEST_F(Terminplaner, AFileThatCannotBeReadIsReplacedOnlyAfterTheQuestion)
{
    {
        // resize gives the file one byte more than the bound without writing any content. The
        // block closes it before the window tries to read it.
        QFile gross(planerdatei());
        ASSERT_TRUE(gross.open(QIODevice::WriteOnly) && gross.resize(Textdatei::hoechstgroesse + 1));
    }
    S_Terminplaner f;
    f.aktivieren();
    ASSERT_FALSE(dialoge.meldungstexte().isEmpty());
    // One arg call replaces both places of %1, so the path appears in the sentence and again in
    // the reason.
    EXPECT_EQ(dialoge.meldungstexte()[0],
              QStringLiteral("Die Datei %1 kann nicht gelesen werden.\r\n\r\nLesen von \"%1\": die Datei ist zu groß "
                             "(mehr als 256 MB)")
                  .arg(planerdatei()));
    eingeben(f, QStringLiteral("Fest"), QStringLiteral("01.06.2024"), QStringLiteral("Einmalig"));
    f.termineinfuegenKlick(0);
    dialoge.protokoll.clear();
    dialoge.antworten = {Antwort::Nein};
    f.abbvKlick();
    // Guards front(), which must not be called on an empty record. The first thing recorded on
    // closing has to be the question, not a failed write.
    ASSERT_FALSE(dialoge.protokoll.empty());
    EXPECT_EQ(dialoge.protokoll.front().art, GeskripteteDialoge::Eintrag::Art::Frage);
    EXPECT_TRUE(dialoge.protokoll.front().text.contains(
        QStringLiteral("Wenn Sie jetzt speichern, wird ihr Inhalt durch die Einträge dieses Fensters ersetzt.")));
    EXPECT_EQ(f.result(), 0) << "the window stays open";
    // An unchanged size shows that the no left the file alone; the next check rules out a copy
    // with "_beschaedigt_" in its name.
    EXPECT_EQ(QFileInfo(planerdatei()).size(), Textdatei::hoechstgroesse + 1);
    EXPECT_TRUE(QDir(QFileInfo(planerdatei()).path()).entryList({QStringLiteral("*_beschaedigt_*")}).isEmpty());

    dialoge.antworten = {Antwort::Ja};
    f.abbvKlick();
    // Index 2 is the first appointment, after the two day lines. value gives an empty string if
    // the file is shorter, so a failure here does not end the program.
    EXPECT_EQ(planerzeilen().value(2), "Fest" + tabulator + "01.06.2024" + tabulator + "Einmalig");
}

// With no members and no planner file nothing can be due. The first run still sets
// terminplanergeladen to 1, and the second one therefore shows its report even though it is empty.
TEST_F(Terminplaner, FirstRunIsSilentWhenNothingIsDueThenEveryRunShowsTheReport)
{
    S_Terminplaner f;
    f.termineberechnenKlick();
    EXPECT_TRUE(dialoge.protokoll.empty()) << "first run, nothing found: no message, no report";
    // When no filter is chosen the computation ticks box 4 itself.
    EXPECT_TRUE(f.kontermin[4]->isChecked()) << "no filter was ticked";
    EXPECT_EQ(terminplanergeladen, 1);
    EXPECT_EQ(uebergabetext, QStringLiteral("01.03.2024"));
    QStringList fenster;
    // Called for each window about to be shown; recording the object name proves which one opens.
    dialoge.fensterbehandlung = [&](QWidget& w) { fenster << w.objectName(); };
    f.termineberechnenKlick();
    EXPECT_EQ(fenster, QStringList{QStringLiteral("A_Textausgabe")});
    EXPECT_EQ(listendatei, QStringLiteral("TERMINE.TXT"));
    // section keeps what follows the first "Termine vom", which leaves out the report's heading.
    // The period runs from 01.03. to 15.03., 14 days on, and the table has its column line but no
    // rows.
    EXPECT_EQ(dateitext(datendatei(QStringLiteral("TERMINE.TXT"))).section(QStringLiteral("Termine vom"), 1),
              QStringLiteral(" 01.03.2024 bis 15.03.2024\r\n\r\n#t#\r\n<Datum|<Termin|\r\n#s#\r\n#e#\r\n"));
}

TEST_F(Terminplaner, FirstRunAsksAndTheReportListsPlannerThenMembers)
{
    mitgliedanlegen(QStringLiteral("Muster"), QStringLiteral("Anna"), QStringLiteral("15.03.1974"),
                    QStringLiteral("01.03.2024"), {}, {}, QStringLiteral("P"));
    mitgliedanlegen(QStringLiteral("Müller"), QStringLiteral("Jörg"), QStringLiteral("01.01.1960"),
                    QStringLiteral("04.03.1999"), {}, {}, QStringLiteral("Z"));
    mitgliedanlegen(QStringLiteral("Tot"), QStringLiteral("Otto"), QStringLiteral("02.03.1930"), {}, {},
                    QStringLiteral("03.03.2004"), QStringLiteral("V"));
    planerschreiben({QStringLiteral("0"), QStringLiteral("14"), "Stammtisch" + tabulator + "16.02.2024" + tabulator + "Zweiwöchentlich"});
    S_Terminplaner f;
    for (int i : {0, 1, 3})
        f.kontermin[std::size_t(i)]->setChecked(true);
    QStringList fenster;
    dialoge.fensterbehandlung = [&](QWidget& w) { fenster << w.objectName(); };
    // The no suppresses the report window and the file, but the five results, two from the planner
    // and three from the members, are already in li1 because the computation comes before the
    // question.
    dialoge.antworten = {Antwort::Nein};
    f.termineberechnenKlick();
    ASSERT_EQ(dialoge.meldungstexte().size(), 1);
    EXPECT_EQ(dialoge.meldungstexte()[0],
              QStringLiteral("Im ausgewählten Termin-Zeitraum wurden in der Terminverwaltung anstehende Termine gefunden.\r\n\r\n"
                             "Sollen die anstehenden Termine angezeigt werden?"));
    EXPECT_TRUE(fenster.isEmpty());
    EXPECT_FALSE(QFile::exists(datendatei(QStringLiteral("TERMINE.TXT"))));
    EXPECT_EQ(f.li1->zeilenanzahl(), 5);

    f.termineberechnenKlick(); // later runs ask nothing
    EXPECT_EQ(dialoge.meldungstexte().size(), 1);
    EXPECT_EQ(fenster.size(), 1);
    const QString bericht = dateitext(datendatei(QStringLiteral("TERMINE.TXT")));
    // The planner's dates come first and the members' after them, each with its own date; the
    // report is not sorted by date across the two, so 15.03. stands before 04.03.
    EXPECT_TRUE(bericht.endsWith(QStringLiteral("Termine vom 01.03.2024 bis 15.03.2024\r\n\r\n#t#\r\n<Datum|<Termin|\r\n#s#\r\n"
                                                "01.03.2024|Stammtisch|\r\n15.03.2024|Stammtisch|\r\n"
                                                "15.03.2024|Muster Anna Geburtstag (50)|\r\n"
                                                "04.03.2024|Müller Jörg Vereinseintrittsjubiläum (25)|\r\n"
                                                "03.03.2024|Tot Otto Verstorben seit (20)|\r\n#e#\r\n")))
        << bericht.toStdString();
}

// Covers two stages of failure: a period that is refused before anything is computed, and a date
// that breaks the computation itself.
TEST_F(Terminplaner, RefusedDaysAndFailedComputationsSayWhyAndShowNothing)
{
    S_Terminplaner f;
    for (const char* nach : {"", "0", "-5"}) {
        f.t[1]->setText(QString::fromLatin1(nach));
        f.termineberechnenKlick();
        EXPECT_EQ(dialoge.meldungstexte().last(), QStringLiteral("Berechnungszeitraum (Tage) muß größer 0 sein!")) << nach;
    }
    // The box that a run ticks by itself is still empty, so the check of the days comes before
    // that step.
    EXPECT_FALSE(f.kontermin[4]->isChecked());
    f.t[1]->setText(QStringLiteral("14"));
    // Put straight into the list, because termineinfuegenKlick would refuse this date.
    f.li->zeileHinzufuegen(QStringList{QStringLiteral("Kaputt"), QStringLiteral("xx.03.2024"), QStringLiteral("Monatlich")});
    f.termineberechnenKlick();
    EXPECT_EQ(dialoge.meldungstexte().last(), QStringLiteral("Bei der Datumberechnung ist ein Fehler aufgetreten."));
    // A failed computation does not count as the first run, and no report file may be left behind.
    EXPECT_EQ(terminplanergeladen, 0);
    EXPECT_FALSE(QFile::exists(datendatei(QStringLiteral("TERMINE.TXT"))));
}

// The start's step on the planner file and the remembered boxes: not for a
// member's own login, which sees no other member's dates.
TEST_F(Terminplaner, TheStartStepSkipsAPersonalLogin)
{
    // The birthday on 05.03. lies within the 14 days from 01.03., so there is something to report
    // and silence can only come from the login.
    mitgliedanlegen(QStringLiteral("Muster"), QStringLiteral("Anna"), QStringLiteral("05.03.1974"));
    planerschreiben({QString(), QStringLiteral("14")});
    einstellungsobjekt().terminelisten = true;
    einstellwerte[Einstellslot::terminplanerMitgliedsdaten] = 1;
    // Level 10 stands for the personal login here. terminplanergeladen must stay 0 after it, so
    // that the call with level 0 is still a first run and asks its question.
    passwortstufe = 10;
    terminebeimstartberechnen();
    EXPECT_TRUE(dialoge.protokoll.empty());
    EXPECT_EQ(terminplanergeladen, 0);
    passwortstufe = 0;
    terminebeimstartberechnen();
    ASSERT_EQ(dialoge.meldungstexte().size(), 1);
    EXPECT_TRUE(dialoge.meldungstexte()[0].startsWith(QStringLiteral("Im ausgewählten Termin-Zeitraum")));
    // This slot belongs to box 4, which the computation ticks when no filter is chosen; that tick
    // must not replace the user's remembered choice.
    EXPECT_EQ(einstellwerte[Einstellslot::terminplanerJubilaeen], 0) << "the ticked filter is not stored";
}

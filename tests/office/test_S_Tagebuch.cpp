// The club diary driven through its handlers: entries written, changed,
// browsed and deleted in the table, every report option of "FPROTOKO.TXT",
// the refusals and what closing keeps.

#include "office/Bueroumgebung.h"

#include "core/Datenordner.h"
#include "core/Einstellslots.h"
#include "core/Fensteruebergabe.h"
#include "core/Einstellwerte.h"
#include "office/tagebuch/S_Tagebuch.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Drives the diary window by calling its click handlers directly, then compares the database
// table, the window's list and fields, and the recorded dialogs. Rows that a test needs at the
// start go straight into the table and must be there before the window is constructed, because the
// window fills its list from the table while it is built. Questions take their answers in order
// from dialoge.antworten, so a test sets these before the click that asks. Reports are checked
// through the written file, not through a window.
class Tagebuchfenster : public Bueroumgebung
{
protected:
    // Writes a row past the window and returns the highest ID, which is the new row's as long as
    // IDs grow. A failed insert is reported but does not stop the test; the ID returned then
    // belongs to an older row, or is 0 in an empty table.
    int eintragen(const QString& datum, const QString& ueberschrift, const QString& inhalt)
    {
        // The date is bound as a QDate, so a text that does not fit dd.MM.yyyy would go in as an
        // invalid date rather than as that text.
        EXPECT_TRUE(db.ausfuehren(QStringLiteral("insert into Tagebuch (Datum, Ueberschrift, Inhalt) values (?, ?, ?)"),
                                  {QDate::fromString(datum, QStringLiteral("dd.MM.yyyy")), ueberschrift, inhalt}));
        return db.wert(QStringLiteral("select max(ID) from Tagebuch")).toInt();
    }
    int anzahl() { return db.wert(QStringLiteral("select count(*) from Tagebuch")).toInt(); }
    // Drops everything before the first entry, so that the heading of the report file plays no
    // part in the comparisons. A report without entries gives an empty string.
    QString bericht() const
    {
        const QString text = dateitext(datendatei(QStringLiteral("FPROTOKO.TXT")));
        const qsizetype anfang = text.indexOf(QStringLiteral("Tagebucheintrag"));
        // The check for -1 is needed because mid(-1) would return the whole text, and an empty
        // report would pass for one with content.
        return anfang < 0 ? QString() : text.mid(anfang);
    }
    // Fills the entry fields only: tdat[0] is the entry's date, while tdat[1] and tdat[2] hold the
    // range of the report. Nothing is stored until einfuegenKlick is called.
    static void eingeben(S_Tagebuch& f, const QString& datum, const QString& ueberschrift, const QString& inhalt)
    {
        f.tdat[0]->setText(datum);
        f.tueber->setText(ueberschrift);
        f.t->setPlainText(inhalt);
    }
};

// Holds what quoting or a narrow character set would damage: both kinds of quotes, a backtick,
// umlauts, a line break and the euro sign, which Latin-1 lacks. It neither begins nor ends with a
// space, so trimming cannot blur the comparison.
const QString sonderzeichen = QStringLiteral("Größe 5 €, \"zitiert\", O'Neil's `Ecke`\nzweite Zeile");

} // namespace

// einfuegenKlick(0) inserts and einfuegenKlick(1) changes the current row. The entry made
// beforehand puts the new one in row 2, so a mix-up of rows would show.
TEST_F(Tagebuchfenster, InsertAndChangeStoreTheTextsExactly)
{
    eintragen(QStringLiteral("01.02.2024"), QStringLiteral("Alt"), QStringLiteral("Text"));
    S_Tagebuch f;
    f.aktivieren();
    EXPECT_EQ(f.reiter->currentIndex(), 1);
    EXPECT_EQ(f.tdat[0]->text(), QStringLiteral("01.03.2024"));
    // The heading is typed with spaces around it and must arrive without them, while the text must
    // come back character for character.
    eingeben(f, QStringLiteral("05.03.2024"), QStringLiteral("  Jahreshauptversammlung  "), sonderzeichen);
    f.einfuegenKlick(0);
    const int id = db.wert(QStringLiteral("select max(ID) from Tagebuch")).toInt();
    EXPECT_EQ(db.wert(QStringLiteral("select Inhalt from Tagebuch where ID = ?"), {id}).toString(), sonderzeichen);
    EXPECT_EQ(db.wert(QStringLiteral("select Ueberschrift from Tagebuch where ID = ?"), {id}).toString(),
              QStringLiteral("Jahreshauptversammlung"));
    ASSERT_EQ(f.li->zeilenanzahl(), 2);
    // A list row is date, heading and table ID joined by tabs; rows and columns count from 1.
    EXPECT_EQ(f.li->zeilentext(2), QStringLiteral("05.03.2024\tJahreshauptversammlung\t") + QString::number(id));
    // After an insert the heading is empty and the date is back at its preset value, ready for the
    // next entry.
    EXPECT_EQ(f.tueber->text(), QString());
    EXPECT_EQ(f.tdat[0]->text(), QStringLiteral("01.03.2024"));

    f.li->setAktuelleZeile(2);
    // Loads the current row into the fields. The change below writes back all of them, so date and
    // text must survive the trip through the controls.
    f.zeilenauffrischen();
    EXPECT_EQ(f.t->toPlainText(), sonderzeichen) << "an apostrophe shows as typed";
    f.tueber->setText(QStringLiteral("JHV 2024"));
    f.einfuegenKlick(1);
    EXPECT_EQ(db.wert(QStringLiteral("select Ueberschrift from Tagebuch where ID = ?"), {id}).toString(), QStringLiteral("JHV 2024"));
    EXPECT_EQ(db.wert(QStringLiteral("select Inhalt from Tagebuch where ID = ?"), {id}).toString(), sonderzeichen)
        << "a change keeps apostrophes as they were";
    EXPECT_EQ(f.li->zeilentext(2), QStringLiteral("05.03.2024\tJHV 2024\t") + QString::number(id));
    // Neither insert nor change may bring up a message when it succeeds.
    EXPECT_TRUE(dialoge.protokoll.empty());
}

TEST_F(Tagebuchfenster, IncompleteEntriesAreRefused)
{
    S_Tagebuch f;
    // Each case spoils exactly one field: a day that February 2024 does not have, a heading of
    // spaces, a text of spaces and a line break. The last two show that blank input counts as
    // empty.
    const struct
    {
        const char* datum;
        const char* ueberschrift;
        const char* inhalt;
    } faelle[] = {{"31.02.2024", "Kopf", "Text"}, {"05.03.2024", "   ", "Text"}, {"05.03.2024", "Kopf", " \n "}};
    for (const auto& fall : faelle) {
        eingeben(f, QString::fromLatin1(fall.datum), QString::fromLatin1(fall.ueberschrift), QString::fromLatin1(fall.inhalt));
        f.einfuegenKlick(0);
        EXPECT_EQ(dialoge.meldungstexte().last(),
                  QStringLiteral("Die Eingabe kann nicht übernommen werden, weil ein korrektes Datum sowie eine Überschrift "
                                 "und Protokolltext zwingend vorgeschrieben ist."))
            << fall.datum;
    }
    // A refusal must leave both the table and the list untouched, whichever field was at fault.
    EXPECT_EQ(anzahl(), 0);
    EXPECT_EQ(f.li->zeilenanzahl(), 0);
}

// The row disappears from the table behind the open window. A statement that hits no row is no
// database error, so the window has to notice for itself that nothing was written.
TEST_F(Tagebuchfenster, AVanishedEntryIsNeitherChangedNorDeletedSilently)
{
    const int id = eintragen(QStringLiteral("01.02.2024"), QStringLiteral("Weg"), QStringLiteral("Text"));
    S_Tagebuch f;
    f.li->setAktuelleZeile(1);
    f.zeilenauffrischen();
    // Deleted only after the row was loaded, so the window still works with an ID that the table
    // no longer has.
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("delete from Tagebuch where ID = ?"), {id}));
    eingeben(f, QStringLiteral("01.02.2024"), QStringLiteral("Neu"), QStringLiteral("Text"));
    f.einfuegenKlick(1);
    EXPECT_TRUE(dialoge.meldungstexte().last().endsWith(QStringLiteral("nicht geschrieben werden konnte.")));
    // The list still shows the old heading and not "Neu": it follows the table only after a
    // successful write.
    EXPECT_EQ(f.li->zelltext(1, 2), QStringLiteral("Weg"));
    // The question comes before the delete is tried, hence the queued yes; the message checked
    // afterwards is the refusal that follows it.
    dialoge.antworten = {Antwort::Ja};
    f.loeschenKlick();
    EXPECT_TRUE(dialoge.meldungstexte().last().startsWith(QStringLiteral("Der Eintrag kann nicht gelöscht werden")));
    EXPECT_EQ(f.li->zeilenanzahl(), 1) << "the list row goes only with the table row";
}

// A refused write says what the database gave as its reason, with the
// database file; a row that merely vanished (above) has no reason to add.
TEST_F(Tagebuchfenster, ARefusedWriteNamesTheDatabaseAndItsReason)
{
    // The trigger makes SQLite abort every insert into the table with the text "gesperrt", which
    // must turn up in brackets at the end of the message. Rows needed beforehand would have to be
    // inserted above this line.
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("create trigger gesperrt before insert on Tagebuch "
                                             "begin select raise(abort, 'gesperrt'); end")));
    S_Tagebuch f;
    eingeben(f, QStringLiteral("01.02.2024"), QStringLiteral("Neu"), QStringLiteral("Text"));
    f.einfuegenKlick(0);
    // Stops the test here if no message came, since last() must not be called on an empty list.
    ASSERT_FALSE(dialoge.meldungstexte().isEmpty());
    EXPECT_EQ(dialoge.meldungstexte().last(),
              QStringLiteral("Der Eintrag kann nicht eingefügt werden, weil er nicht in die Datenbank geschrieben werden "
                             "konnte.\r\n\r\nDatenbank \"%1\": Ein Eintrag verstößt gegen eine Regel der Datenbank "
                             "(gesperrt).")
                  .arg(QDir::toNativeSeparators(datenbankpfad)));
}

// The first click is answered with no and the second with yes. The row stays current after the no,
// so the second click needs no new selection.
TEST_F(Tagebuchfenster, DeleteAsksAndRemovesBoth)
{
    eintragen(QStringLiteral("01.02.2024"), QStringLiteral("Eins"), QStringLiteral("Text"));
    eintragen(QStringLiteral("02.02.2024"), QStringLiteral("Zwei"), QStringLiteral("Text"));
    S_Tagebuch f;
    f.li->setAktuelleZeile(1);
    dialoge.antworten = {Antwort::Nein, Antwort::Ja};
    f.loeschenKlick();
    EXPECT_EQ(anzahl(), 2);
    EXPECT_EQ(dialoge.meldungstexte().last(), QStringLiteral("Soll der markierte Eintrag wirklich unwiederbringlich gelscht werden?"));
    f.loeschenKlick();
    EXPECT_EQ(anzahl(), 1);
    ASSERT_EQ(f.li->zeilenanzahl(), 1);
    // "Zwei" has moved up to row 1, so it was the chosen entry that went, in the list as in the
    // table.
    EXPECT_EQ(f.li->zelltext(1, 2), QStringLiteral("Zwei"));
}

// naechsterKlick(0) goes back and naechsterKlick(1) goes forward. With two rows the steps run from
// none to 2, from 2 to 1 and from 1 to 2 again.
TEST_F(Tagebuchfenster, BrowsingWrapsAroundAndNeedsTwoRows)
{
    eintragen(QStringLiteral("01.02.2024"), QStringLiteral("Eins"), QStringLiteral("Erster Text"));
    {
        S_Tagebuch f;
        f.aktivieren();
        // With a single entry both directions would lead back to the same row, so both buttons are
        // off.
        EXPECT_FALSE(f.naechster[0]->isEnabled());
        EXPECT_FALSE(f.naechster[1]->isEnabled());
    }
    eintragen(QStringLiteral("02.02.2024"), QStringLiteral("Zwei"), QStringLiteral("Zweiter Text"));
    S_Tagebuch f;
    f.aktivieren();
    EXPECT_TRUE(f.naechster[1]->isEnabled());
    f.naechsterKlick(0); // none current: the last
    EXPECT_EQ(f.li->aktuelleZeile(), 2);
    EXPECT_EQ(f.t->toPlainText(), QStringLiteral("Zweiter Text"));
    f.naechsterKlick(1); // from the last: the first
    EXPECT_EQ(f.li->aktuelleZeile(), 1);
    EXPECT_EQ(f.tueber->text(), QStringLiteral("Eins"));
    f.naechsterKlick(0); // from the first: the last
    EXPECT_EQ(f.li->aktuelleZeile(), 2);
    EXPECT_FALSE(f.geaendert()) << "showing an entry is no change";
}

// Option 0 lists everything, 1 a date range, 2 a year and 3 the current row. The entries sit on
// and just beyond the edges of 2024, and one is entered out of date order, which shows that the
// report keeps the order of entry.
TEST_F(Tagebuchfenster, EveryReportOption)
{
    eintragen(QStringLiteral("01.01.2024"), QStringLiteral("Zwanzig Zeichen lang"), QStringLiteral("Anfang\nzweite"));
    eintragen(QStringLiteral("31.12.2024"), QStringLiteral("Ende"), QStringLiteral("Schluss"));
    eintragen(QStringLiteral("15.06.2023"), QStringLiteral("Vorjahr"), QStringLiteral("Alt"));
    eintragen(QStringLiteral("01.01.2025"), QStringLiteral("Danach"), QStringLiteral("Neu"));
    S_Tagebuch f;
    // Sets all report fields, writes the report and returns the dates found in it. It reads
    // whatever file is there, so after a refused run the result says nothing and is ignored below.
    const auto liste = [&](int option, const QString& von, const QString& bis, const QString& jahr) {
        f.opti[std::size_t(option)]->setChecked(true);
        f.tdat[1]->setText(von);
        f.tdat[2]->setText(bis);
        f.tjahr->setText(jahr);
        f.listeerstellenKlick();
        // The date starts at position 30, because "Tagebucheintrag/Protokoll vom " has 30
        // characters.
        QStringList koepfe;
        for (const QString& zeile : bericht().split(QStringLiteral("\r\n")))
            if (zeile.startsWith(QStringLiteral("Tagebucheintrag")))
                koepfe << zeile.mid(30);
        return koepfe;
    };
    EXPECT_EQ(liste(0, {}, {}, {}), (QStringList{"01.01.2024", "31.12.2024", "15.06.2023", "01.01.2025"}));
    // Both ends of the range count: the entries of the first and the last day are listed, the one
    // of 01.01.2025 is not.
    EXPECT_EQ(liste(1, QStringLiteral("01.01.2024"), QStringLiteral("31.12.2024"), {}),
              (QStringList{"01.01.2024", "31.12.2024"}));
    EXPECT_EQ(liste(2, {}, {}, QStringLiteral("2023")), QStringList{"15.06.2023"});
    EXPECT_EQ(liste(2, {}, {}, {}), QStringList{}) << "an empty year lists nothing";
    // Option 3 takes the row that is current at the click, so it has to be set before the call.
    f.li->setAktuelleZeile(4);
    EXPECT_EQ(liste(3, {}, {}, {}), QStringList{"01.01.2025"});
    EXPECT_EQ(listendatei, QStringLiteral("FPROTOKO.TXT"));

    f.li->setAktuelleZeile(1);
    f.kon->setChecked(true);
    liste(3, {}, {}, {});
    // The heading has 20 characters and is underlined with 20 dashes. The line break inside the
    // text comes out as CR LF, and with kon ticked a line holding just "#" closes the entry.
    EXPECT_EQ(bericht(), QStringLiteral("Tagebucheintrag/Protokoll vom 01.01.2024\r\n\r\nZwanzig Zeichen lang\r\n"
                                        "--------------------\r\nAnfang\r\nzweite\r\n\r\n#\r\n\r\n"));

    // Cleared so that the count below covers just the two refusals: a range ending on 32.12., and
    // option 3 with row 0, which means no current row.
    dialoge.protokoll.clear();
    liste(1, QStringLiteral("01.01.2024"), QStringLiteral("32.12.2024"), {});
    f.li->setAktuelleZeile(0);
    liste(3, {}, {}, {});
    ASSERT_EQ(dialoge.meldungstexte().size(), 2);
    EXPECT_EQ(dialoge.meldungstexte()[0],
              QStringLiteral("Die Liste kann nicht erstellt werden, weil...\r\n\r\n...der Zeitbereich (Datum von...bis korrekt "
                             "eingegeben werden muß.\r\n"));
    EXPECT_TRUE(dialoge.meldungstexte()[1].endsWith(QStringLiteral("...in der Protokoll-Liste kein Eintrag ausgewählt wurde.\r\n")));
}

// Answering yes keeps the window open on the first tab so that the user can store the entry there;
// answering no drops the typed entry and closes. The report settings are kept although the entry
// is dropped.
TEST_F(Tagebuchfenster, ClosingAsksAboutTypedChangesAndKeepsTheReportChoice)
{
    S_Tagebuch f;
    f.show();
    f.tueber->eingabefeld()->setFocus();
    // Typed by key events into the inner edit field, as a user would do it, because the question
    // on closing concerns typed changes.
    QTest::keyClicks(f.tueber->eingabefeld(), "Neu");
    ASSERT_TRUE(f.geaendert());
    f.opti[2]->setChecked(true);
    f.tjahr->setText(QStringLiteral("2024"));
    f.tdat[1]->setText(QStringLiteral("01.01.2024"));
    f.kon->setChecked(true);
    // Leaves the entry tab, so that the jump back to tab 0 after the yes can be seen.
    f.reiter->setCurrentIndex(2);
    dialoge.antworten = {Antwort::Ja};
    f.abbvKlick();
    EXPECT_EQ(dialoge.meldungstexte().last(), QStringLiteral("Die Daten wurden geändert! Sollen die Änderungen gesichert werden?"));
    EXPECT_EQ(f.reiter->currentIndex(), 0);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(anzahl(), 0) << "nothing is saved by the question";
    dialoge.antworten = {Antwort::Nein};
    f.abbvKlick();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(anzahl(), 0);
    // The radio buttons are stored as the index of the checked one, the tick box as 1.
    EXPECT_EQ(einstellwerte[Einstellslot::protokollauswahl], 2);
    EXPECT_EQ(einstellwerte[Einstellslot::protokollseitenumbruch], 1);
    EXPECT_EQ(einstelltexte[Einstelltextslot::protokolljahr], QStringLiteral("2024"));
    EXPECT_EQ(einstelltexte[Einstelltextslot::protokollevon], QStringLiteral("01.01.2024"));

    // A second window must take up the stored choice from the settings while it is constructed.
    S_Tagebuch wieder;
    EXPECT_TRUE(wieder.opti[2]->isChecked());
    EXPECT_TRUE(wieder.kon->isChecked());
    EXPECT_EQ(wieder.tjahr->text(), QStringLiteral("2024"));
}

// After "Liste erstellen" the user turns to the list, which gets the
// focus: a row shows as chosen only when it is the current row, and then
// "&Ändern" and "&Löschen" work on it; the arrow key chooses one.
TEST_F(Tagebuchfenster, HervorgehobeneZeileIstDieAktuelleZeile)
{
    eintragen(QStringLiteral("01.01.2024"), QStringLiteral("Erste"), QStringLiteral("Eins"));
    eintragen(QStringLiteral("02.01.2024"), QStringLiteral("Zweite"), QStringLiteral("Zwei"));
    S_Tagebuch f;
    f.show();
    // Without an active window no control can hold the focus, and the hasFocus check below would
    // fail.
    QApplication::setActiveWindow(&f);
    f.aktivieren();
    f.reiter->setCurrentIndex(2);
    // Puts the focus on the report button first, as a real click would, so that the change of tab
    // has to move it away again.
    f.listeerstellen->setFocus(Qt::MouseFocusReason);
    f.listeerstellenKlick();
    f.reiter->setCurrentIndex(1);
    f.li->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(f.li->hasFocus());
    // Compares two conditions instead of demanding a row: it does not matter whether focus alone
    // picks one, as long as the buttons agree with it.
    EXPECT_EQ(f.li->aktuelleZeile() > 0, f.einfuegen[1]->isEnabled());
    EXPECT_EQ(f.li->aktuelleZeile() > 0, f.markiertereintraglsch->isEnabled());

    QTest::keyClick(f.li, Qt::Key_Down);
    ASSERT_GT(f.li->aktuelleZeile(), 0);
    EXPECT_TRUE(f.einfuegen[1]->isEnabled());
    EXPECT_TRUE(f.markiertereintraglsch->isEnabled());
    // The key press must also load the entry, or a change would write the old contents of the
    // fields into the newly chosen row.
    EXPECT_EQ(f.tueber->text(), f.li->zelltext(f.li->aktuelleZeile(), 2));
}

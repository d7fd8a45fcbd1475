/*
 * Drives the biathlon hub window through its click methods and checks the file list, the event
 * files on disk and the messages shown. A test scripts the dialogs through `dialoge` before it
 * clicks: `antworten` holds the replies to questions, `fensterbehandlung` handles a window that
 * opens. The path of the current event lives in a global settings text that the hub and the tests
 * share. Choosing an entry in `kom` writes a changed event first, then loads the chosen one into
 * participants, clubs and classes; `geaendert` tells whether changes are waiting to be saved.
 */
#include "Biathlonfensterumgebung.h"

#include "biathlon/Biathlondatei.h"
#include "biathlon/Biathlonfenster.h"
#include "core/Einstellslots.h"
#include "core/Datenordner.h"
#include "core/Einstellwerte.h"
#include "core/Textdatei.h"
#include "platform/Dateiersetzung.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "support/Utf8text.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

namespace {

// Seven tab-separated cells: contest, class, age from, age to, distance, shooting, and a last
// number. An event file stores a class as one such line.
const QString herrenklasse = q("Einzelwettkampf\tHerren\t21\t99\t5\tLSL\t20");

// Returns a reference into the settings texts, so a test can read the current path and can also
// set it without going through the hub.
QString& aktuelleDatei()
{
    return einstelltexte[std::size_t(Einstelltextslot::biathlondatei)];
}

class Biathlonhub : public Biathlonfensterumgebung
{
protected:
    // The new-file dialog answers with `name` (empty: "&Abbrechen").
    void neueDatei(const QString& name)
    {
        // `name` is captured by value. The cast to a reference throws if a different window opens,
        // so a wrong dialog cannot pass unnoticed.
        dialoge.fensterbehandlung = [name](QWidget& w) {
            auto& dialog = dynamic_cast<S_Biath_NeueDatei&>(w);
            if (name.isEmpty()) {
                dialog.beenden->click();
                return;
            }
            dialog.t->setText(name);
            dialog.ok->click();
        };
        hub().neueskontoKlick();
        // Without this reset the handler would stay installed and answer the next window the test
        // opens.
        dialoge.fensterbehandlung = nullptr;
    }
    QStringList kombieintraege()
    {
        QStringList e;
        // Combo entries count from 0 and index -1 means no choice, whereas rows and columns of the
        // list `li` count from 1.
        for (int i = 0; i < hub().kom->eintragsanzahl(); ++i)
            e << hub().kom->eintrag(i);
        return e;
    }
};

TEST_F(Biathlonhub, FirstOpeningListsTheEventFilesWithNoneChosen)
{
    // "b" is created before "a" and the extensions differ in case, so the expected list shows
    // sorting and a match that ignores case; c.txt must stay out.
    ASSERT_TRUE(dateiAnlegen(q("b.z7b"), "-1 \r\n 0 \r\n"));
    ASSERT_TRUE(dateiAnlegen(q("a.Z7B"), "-1 \r\n 0 \r\n"));
    ASSERT_TRUE(dateiAnlegen(q("c.txt"), ""));
    oeffnen();
    EXPECT_EQ(kombieintraege(), (QStringList{q("a.Z7B"), q("b.z7b")}));
    EXPECT_EQ(hub().kom->index(), -1);
    EXPECT_EQ(hub().li->zeilenanzahl(), 0);
    EXPECT_EQ(hub().li->spaltenanzahl(), 32);
    EXPECT_FALSE(hub().lineu[0]->isEnabled());
    EXPECT_FALSE(hub().lineu[1]->isEnabled());
    EXPECT_FALSE(hub().lilsch->isEnabled());
    // With no participants both clicks end in the same message, hence the text is expected twice.
    hub().teilnehmerlisteKlick();
    hub().wertungslisteKlick();
    EXPECT_EQ(meldungen(), (QStringList{q("Die Teilnehmerliste ist leer!"), q("Die Teilnehmerliste ist leer!")}));
}

TEST_F(Biathlonhub, NewEventIsWrittenAtOnceAndChosen)
{
    oeffnen();
    // The class is set before the file is created, because a new event is written with the classes
    // held at that moment.
    klassen().klassenSetzen({herrenklasse});
    neueDatei(q("Fest_2024"));
    const QString pfad = datenordner + q("Fest_2024.Z7B");
    EXPECT_EQ(aktuelleDatei(), pfad);
    // "-1 " stands for no clubs, " 1 " for one class line, then comes the class itself; no
    // participant lines follow.
    EXPECT_EQ(dateiinhalt(pfad), alsUtf8(dateibytes({q("-1 "), q(" 1 "), herrenklasse})));
    EXPECT_EQ(hub().kom->text(), q("Fest_2024.Z7B"));
    EXPECT_TRUE(hub().lineu[0]->isEnabled());
    EXPECT_EQ(hub().geaendert, 0);

    // The same name in other letters is refused; the dialog stays.
    dialoge.protokoll.clear();
    // A refused name leaves the dialog open, so one opening takes all four attempts and yields one
    // message for each. The final click on `beenden` is what ends it.
    dialoge.fensterbehandlung = [&](QWidget& w) {
        auto& dialog = dynamic_cast<S_Biath_NeueDatei&>(w);
        for (const char* name : {"fest_2024", "a*b", "Lauf.txt", ""}) {
            dialog.t->setText(q(name));
            dialog.ok->click();
        }
        dialog.beenden->click();
    };
    hub().neueskontoKlick();
    const QStringList texte = meldungen();
    ASSERT_EQ(texte.size(), 4);
    // "fest_2024" collides with the existing "Fest_2024": the comparison ignores case, while the
    // message quotes the name as typed.
    EXPECT_TRUE(texte[0].startsWith(q("Die Datei kann nicht angelegt werden, weil bereits eine Datei ")
                                    + datenordner + q("fest_2024.Z7B bereits existiert.")))
        << texte[0].toStdString();
    for (const int i : {1, 2})
        EXPECT_EQ(texte[i], q("Der Dateiname darf nur Buchstaben (A-Z, a-z), Ziffern und \"_\" enthalten."));
    EXPECT_EQ(texte[3], q("Bitte geben Sie erst einen Dateinamen (ohne Endung) ein."));
    // The filter includes *.txt so that a file left behind by the refused "Lauf.txt" would show up
    // too.
    EXPECT_EQ(QDir(datenordner).entryList({q("*.Z7B"), q("*.txt")}, QDir::Files), QStringList{q("Fest_2024.Z7B")});
    // Cancelled: the event stays current, with no entry chosen.
    EXPECT_EQ(aktuelleDatei(), pfad);
    EXPECT_EQ(hub().kom->index(), -1);
}

TEST_F(Biathlonhub, ChoosingAnotherEventWritesTheChangedOneFirst)
{
    const QString anna = teilnehmer({{1, "1"}, {2, "Anna"}, {3, "Alt"}});
    // The leading " 0 " goes with one club line, where "-1 " goes with none; the second " 0 " says
    // that no class lines follow before the participant.
    ASSERT_TRUE(dateiAnlegen(q("Zwei.Z7B"), dateibytes({q(" 0 "), q("SV Süd"), q(" 0 "), anna})));
    mitVeranstaltung({herrenklasse}, {teilnehmer({{1, "1"}, {2, "Bert"}, {3, "Berg"}}),
                                teilnehmer({{1, "2"}, {2, "Cora"}, {3, "Chor"}})});
    ASSERT_EQ(hub().kom->text(), q("Lauf.Z7B"));
    ASSERT_EQ(teilnehmerzeilen().size(), 2);
    hub().li->setAktuelleZeile(1);
    hub().biathschalterpruefen();
    // Refusing first shows that the question alone deletes nothing; the same click is repeated
    // below with "Ja".
    dialoge.antworten = {Antwort::Nein};
    hub().lilschKlick();
    EXPECT_EQ(meldungen().back(), q("Soll der markierte Biathlet\r\nBert Berg wirklich aus der Datei gelöscht werden?"));
    EXPECT_EQ(dialoge.protokoll.back().vorbelegt, Antwort::Nein);
    EXPECT_EQ(teilnehmerzeilen().size(), 2);
    // The event counts as changed although no row has been deleted yet, so the switch below has
    // something to write.
    EXPECT_EQ(hub().geaendert, 1);
    dialoge.antworten = {Antwort::Ja};
    hub().lilschKlick();
    ASSERT_EQ(teilnehmerzeilen().size(), 1);

    // Setting the text acts as a choice by the user: the hub writes Lauf.Z7B, then loads Zwei.Z7B.
    // Clubs and classes are replaced, not merged, so the class list ends up empty.
    hub().kom->setText(q("Zwei.Z7B"));
    EXPECT_EQ(aktuelleDatei(), datenordner + q("Zwei.Z7B"));
    EXPECT_EQ(teilnehmerzeilen(), QStringList{anna});
    EXPECT_EQ(karte().vereine(), QStringList{q("SV Süd")});
    EXPECT_TRUE(klassen().klassenzeilen().isEmpty());
    QStringList lauf;
    Textdatei::lesen(datenordner + q("Lauf.Z7B"), lauf);
    // Four lines are the club number, the class number, the one class and Cora; Bert's line is
    // gone because the deletion came before the switch.
    EXPECT_EQ(lauf.size(), 4);
    EXPECT_TRUE(lauf.last().contains(q("Cora")));
}

TEST_F(Biathlonhub, AFailedWriteSaysSoAndKeepsTheEventChanged)
{
    oeffnen();
    // A folder bearing the event's file name makes the write fail at the final rename, which gives
    // the reason EISDIR checked below.
    ASSERT_TRUE(QDir(datenordner).mkdir(q("Gesperrt.Z7B")));
    aktuelleDatei() = datenordner + q("Gesperrt.Z7B");
    hub().geaendert = 1;
    EXPECT_FALSE(hub().biathdateisichern());
    // The mark must survive a failed save, otherwise closing or switching would drop the changes
    // without asking.
    EXPECT_EQ(hub().geaendert, 1);
    ASSERT_EQ(meldungen().size(), 1);
    // The reason names the file and why it could not be written.
    EXPECT_EQ(meldungen()[0], biathlondatei::schreibfehlertext(aktuelleDatei(),
                                                                q("Umbenennen in \"") + aktuelleDatei() + q("\": ")
                                                                    + Dateiersetzung::systemgrund(EISDIR)));

    // Closing asks before it drops the changes; "Nein" keeps the hub open.
    hub().show();
    dialoge.antworten = {Antwort::Nein};
    hub().schliessen();
    EXPECT_TRUE(hub().isVisible());
}

// An event whose save fails stays open with its changes when another event
// or a new file is chosen, unless the user chooses to drop them.
TEST_F(Biathlonhub, AFailedSaveKeepsTheEventOpenUntilItsChangesAreDropped)
{
    const QString anna = teilnehmer({{1, "1"}, {2, "Anna"}, {3, "Alt"}});
    ASSERT_TRUE(dateiAnlegen(q("Zwei.Z7B"), dateibytes({q("-1 "), q(" 0 "), anna})));
    const QString bert = teilnehmer({{1, "1"}, {2, "Bert"}, {3, "Berg"}});
    mitVeranstaltung({herrenklasse}, {bert});
    const QString lauf = datenordner + q("Lauf.Z7B");
    ASSERT_TRUE(QFile::remove(lauf));
    ASSERT_TRUE(QDir(datenordner).mkdir(q("Lauf.Z7B"))); // the event can no longer be written
    hub().geaendert = 1;

    bool neuerDialog = false;
    // Installed merely to notice a window; the flag must stay false because the new-file dialog
    // may not open after the user declines.
    dialoge.fensterbehandlung = [&](QWidget&) { neuerDialog = true; };
    // Two refusals, one for choosing another event and one for the new file.
    dialoge.antworten = {Antwort::Nein, Antwort::Nein};
    hub().kom->setText(q("Zwei.Z7B"));
    hub().neueskontoKlick();
    dialoge.fensterbehandlung = nullptr;
    const QStringList texte = meldungen();
    // Both attempts give a pair: the write error, then the question. Indexes 0 and 1 belong to the
    // switch, 2 and 3 to the new file.
    ASSERT_EQ(texte.size(), 4);
    EXPECT_TRUE(texte[0].startsWith(biathlondatei::schreibfehlertext(lauf, QString()))) << texte[0].toStdString();
    EXPECT_TRUE(texte[0].endsWith(Dateiersetzung::systemgrund(EISDIR))) << texte[0].toStdString();
    EXPECT_EQ(texte[1], q("Soll trotzdem eine andere Veranstaltung geöffnet werden? Die Änderungen gehen dann verloren."));
    EXPECT_EQ(texte[3], q("Soll trotzdem eine neue Datei angelegt werden? Die Änderungen gehen dann verloren."));
    EXPECT_FALSE(neuerDialog);
    EXPECT_EQ(aktuelleDatei(), lauf);
    EXPECT_EQ(teilnehmerzeilen(), QStringList{bert});
    EXPECT_EQ(klassen().klassenzeilen(), QStringList{herrenklasse});
    // The combo was set to Zwei.Z7B by the attempt, so the hub has to put the old name back to
    // match the event still open.
    EXPECT_EQ(hub().kom->text(), q("Lauf.Z7B"));
    EXPECT_EQ(hub().geaendert, 1);

    // Dropping the changes switches.
    dialoge.antworten = {Antwort::Ja};
    hub().kom->setText(q("Zwei.Z7B"));
    EXPECT_EQ(aktuelleDatei(), datenordner + q("Zwei.Z7B"));
    EXPECT_EQ(teilnehmerzeilen(), QStringList{anna});
    // Zwei.Z7B has just been loaded, so nothing is waiting to be saved, even though Lauf.Z7B was
    // never written.
    EXPECT_EQ(hub().geaendert, 0);
}

TEST_F(Biathlonhub, ADamagedEventOpensWhatWasReadAndKeepsTheOldFileOnTheFirstSave)
{
    // The damage is the participant line: three cells where a full row has 32. The club before it
    // is intact.
    const QByteArray alt = dateibytes({q(" 0 "), q("SV Nord"), q(" 0 "), q("5\tKurz\tKai")});
    ASSERT_TRUE(dateiAnlegen(q("Lauf.Z7B"), alt));
    aktuelleDatei() = datenordner + q("Lauf.Z7B");
    oeffnen();
    ASSERT_EQ(meldungen().size(), 1);
    EXPECT_TRUE(meldungen()[0].contains(datenordner + q("Lauf.Z7B")));
    ASSERT_EQ(teilnehmerzeilen().size(), 1);
    EXPECT_EQ(hub().li->zelltext(1, 2), q("Kurz"));
    // The short row is filled up with empty cells to 32, which makes 31 tabs.
    EXPECT_EQ(teilnehmerzeilen()[0].count(u'\t'), 31);
    hub().geaendert = 1;
    ASSERT_TRUE(hub().biathdateisichern());
    EXPECT_EQ(dateiinhalt(datenordner + q("Lauf.Z7B.bak")), alt);
    // Only the first save keeps the old file.
    QFile::remove(datenordner + q("Lauf.Z7B.bak"));
    // The copy was deleted above, so its absence after this second save proves that none was
    // written again.
    hub().geaendert = 1;
    ASSERT_TRUE(hub().biathdateisichern());
    EXPECT_FALSE(QFileInfo::exists(datenordner + q("Lauf.Z7B.bak")));
}

TEST_F(Biathlonhub, ColumnChoicesLastFromOneOpeningToTheNext)
{
    // A shorter file of another version: its values, the rest ticked.
    ASSERT_TRUE(dateiAnlegen(q("F_Biathlon_ZEB7.ZEB"), dateibytes({q(" 0 "), q(" 1 "), q(" 0 ")})));
    oeffnen();
    EXPECT_FALSE(hub().teilnehmerfenster->kon[0]->isChecked());
    EXPECT_TRUE(hub().teilnehmerfenster->kon[1]->isChecked());
    EXPECT_FALSE(hub().teilnehmerfenster->kon[2]->isChecked());
    EXPECT_TRUE(hub().teilnehmerfenster->kon[3]->isChecked());
    // Index 16 lies far beyond the three stored values, so this box shows the ticked default.
    EXPECT_TRUE(hub().wertungsfenster->kon[16]->isChecked());
    hub().wertungsfenster->kon[16]->setChecked(false);
    hub().schliessen();
    QStringList zeilen;
    ASSERT_TRUE(Textdatei::lesen(datenordner + q("F_Biathlon_ZEB7.ZEB"), zeilen));
    ASSERT_EQ(zeilen.size(), 49);
    EXPECT_EQ(zeilen[0], q(" 0 "));
    EXPECT_EQ(zeilen[3], q(" 1 "));
    EXPECT_EQ(zeilen[48], q(" 0 "));
    // No event current: closing writes no event file.
    EXPECT_TRUE(QDir(datenordner).entryList({q("*.Z7B")}).isEmpty());
}

} // namespace

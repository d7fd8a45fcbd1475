/*
 * Drives the biathlon windows for classes, athlete entry, lists and start cards through their
 * click and leave handlers, and checks what ends up in the lists, files, PDFs and messages. A test
 * sets up an event with class rows, athlete rows and sometimes clubs, fills fields, and calls the
 * leave handler itself to have the input checked and derived values worked out. The windows share
 * the athlete list of hub(): the entry window writes and sorts it, the result list ranks it, and
 * card printing moves its current row. Messages are collected in dialoge.protokoll, which several
 * tests clear first so that their counts cover one step only. Rows and cells of the lists count
 * from 1, while field arrays and split rows count from 0.
 */
#include "Biathlonfensterumgebung.h"

#include "biathlon/Biathlonberichte.h"
#include "biathlon/Biathlonklassen.h"
#include "core/Berichtsdatei.h"
#include "core/Datenordner.h"
#include "core/Einstellslots.h"
#include "core/Einstellwerte.h"
#include "core/Fensteruebergabe.h"
#include "core/Textdatei.h"
#include "platform/Dateiersetzung.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "support/Pdfauslesen.h"
#include "support/Utf8text.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

namespace {

// A class row is tab-separated: competition, class, age from, age to, distance, shooting, credit.
// Athletes refer to a class by the first two cells joined with two blanks, here "Einzelwettkampf
// Herren".
const QString herrenzeile = q("Einzelwettkampf\tHerren\t21\t99\t5\tLSL\t20");
// The trailing tab keeps the seventh cell, the credit, present but empty; the test that shows this
// class expects 20 in its place.
const QString damen = q("Einzelwettkampf\tDamen\t21\t99\t5\tLSL\t");
const QString staffelklasse = q("Staffelwettkampf\tSchüler\t12\t13\t3x1,5\tLS\t20");

class Biathlonfenster : public Biathlonfensterumgebung
{
protected:
    // Leaves the competition in kom[0] untouched, so a caller gets the one that klasseanzeigen()
    // or an earlier choice put there. No leave handler runs here; a test that wants the shooting
    // letters put in capitals calls schiessenVerlassen() afterwards.
    void felderFuellen(S_Biath_Klassen& k, const char* klasse, const char* von, const char* bis, const char* strecke,
                       const char* schiessen, const char* gutschrift)
    {
        k.kom[1]->setText(q(klasse));
        k.t[0]->setText(q(von));
        k.t[1]->setText(q(bis));
        k.t[2]->setText(q(strecke));
        k.t[3]->setText(q(schiessen));
        k.t[4]->setText(q(gutschrift));
    }
    // Builds the same two-blank key that athletes hold in cell 7 and compares it with each row.
    // Returns 0 if no row matches, which cannot be mistaken for a row since they start at 1. Tests
    // look rows up this way because sorting can move them.
    int klassenzeile(const QString& schluessel)
    {
        for (int r = 1; r <= klassen().li->zeilenanzahl(); ++r)
            if (klassen().li->zelltext(r, 1) + q("  ") + klassen().li->zelltext(r, 2) == schluessel)
                return r;
        return 0;
    }
    // Fills what the entry window demands before it writes a row: last name, first name, club and
    // class. The start number is left out because the card proposes one; the age is left to the
    // test, since one outside the class range brings a notice.
    static void pflichtfelder(S_Biath_Startkarte& k, const char* name, const char* klasse)
    {
        k.t[0]->setText(q(name));
        k.t[1]->setText(q("Vor"));
        k.kom[0]->setText(q("SV Nord"));
        k.kom[1]->setText(q(klasse));
    }
};

// --- classes window -------------------------------------------------------

TEST_F(Biathlonfenster, StandardSetReplacesTheListAndIsRefusedWithParticipants)
{
    oeffnen();
    klassen().aktivieren();
    klassen().standardKlick(1);
    EXPECT_EQ(klassen().li->zeilenanzahl(), 35);
    // Loading set 0 twice must still give 16 rows: a set replaces the list, so neither the 35 rows
    // of set 1 nor the first load may remain.
    klassen().standardKlick(0);
    klassen().standardKlick(0);
    EXPECT_EQ(klassen().li->zeilenanzahl(), 16);
    // Sorted by competition.
    EXPECT_EQ(klassen().li->zelltext(1, 1), q("Einzelwettkampf"));
    EXPECT_EQ(klassen().li->zelltext(16, 1), q("Verfolgungskampf"));
    // Three sets in a row leave just the last one, set 2 with its 16 rows.
    klassen().standardKlick(3);
    klassen().standardKlick(1);
    klassen().standardKlick(2);
    EXPECT_EQ(klassen().klassenzeilen().size(), 16);

    // The athlete goes straight into the shared list, without the entry window, because the
    // refusal depends on the number of rows there. Set 1 would bring 35 classes, so a count that
    // stays at 16 shows that nothing was loaded.
    hub().li->zeileHinzufuegen(teilnehmer({{1, "1"}, {7, "Einzelwettkampf  Herren"}}));
    dialoge.protokoll.clear();
    klassen().standardKlick(1);
    EXPECT_EQ(klassen().li->zeilenanzahl(), 16);
    EXPECT_EQ(meldungen(), QStringList{q("Die verschiedenen Standard-Klassen können nur eingelesen werden, solange noch "
                                          "keine Schützen eingegeben wurden. Da Sie zur Zeit 1 Schützen verwalten, ist "
                                          "diese Funktion nicht mehr möglich!")});
}

TEST_F(Biathlonfenster, AStandardSetThatCannotBeStoredNamesTheFileAndWhy)
{
    oeffnen();
    const QString pfad = biathlonklassen::standarddateipfad();
    // A folder is created at the very path of the standard file. Replacing it by a rename then
    // fails with EISDIR, a fault that can be brought about without changing access rights.
    ASSERT_TRUE(QDir().mkpath(pfad));
    dialoge.protokoll.clear();
    klassen().standardKlick(3);
    // The two-argument arg() fills both places of %1 and the one of %2 in a single pass, so
    // percent signs within the path are not taken for further places.
    EXPECT_EQ(meldungen(), QStringList{q("Die Datei %1 konnte nicht gespeichert werden.\r\n\r\nUmbenennen in \"%1\": %2")
                                           .arg(pfad, Dateiersetzung::systemgrund(EISDIR))});
}

// The classes window opens with its list in the focus: a row shows as
// chosen only when it is the current row, and "&Ändern" and "&Löschen"
// then work on it.
TEST_F(Biathlonfenster, OpenedClassesWindowHighlightsOnlyTheCurrentRow)
{
    mitVeranstaltung({herrenzeile, damen}, {});
    S_Biath_Klassen& k = klassen();
    k.show();
    // The list can only take the keyboard focus in a window that is shown and active; the
    // assertion on hasFocus() stops the test if that did not work, as the key press below would
    // then prove nothing.
    QApplication::setActiveWindow(&k);
    k.aktivieren();
    k.li->setFocus(Qt::ActiveWindowFocusReason);
    ASSERT_TRUE(k.li->hasFocus());
    // Compares two truth values instead of demanding one state: whether or not a row is current at
    // this point, the two buttons have to agree with it.
    EXPECT_EQ(k.li->aktuelleZeile() > 0, k.einfuegen[1]->isEnabled());
    EXPECT_EQ(k.li->aktuelleZeile() > 0, k.einfuegen[2]->isEnabled());
    QTest::keyClick(k.li, Qt::Key_Down);
    EXPECT_EQ(k.li->aktuelleZeile(), 1);
    EXPECT_TRUE(k.einfuegen[1]->isEnabled());
    EXPECT_TRUE(k.einfuegen[2]->isEnabled());
}

TEST_F(Biathlonfenster, ChangingAClassCarriesItIntoItsAthletes)
{
    // Each athlete carries the class as text in cell 7, along with copies of its distance (8) and
    // credit (19). Renaming a class therefore has to rewrite the rows that hold the old key, or
    // they would point to a class that no longer exists. The second athlete is there to show that
    // other classes stay untouched.
    mitVeranstaltung({herrenzeile, damen},
                     {teilnehmer({{1, "1"}, {2, "A"}, {7, "Einzelwettkampf  Herren"}, {14, "Nein"}}),
                      teilnehmer({{1, "2"}, {2, "B"}, {7, "Einzelwettkampf  Damen"}, {14, "Ja"}})});
    klassen().aktivieren();
    klassen().li->setAktuelleZeile(klassenzeile(q("Einzelwettkampf  Herren")));
    klassen().klasseanzeigen();
    EXPECT_TRUE(klassen().einfuegen[2]->isEnabled());
    EXPECT_EQ(klassen().kom[0]->text(), q("Einzelwettkampf"));
    // The blanks around the name must be gone in the stored key, and the small letters become
    // "LSL" when the shooting field is left.
    felderFuellen(klassen(), " Herren AK I ", "21", "30", "5,5", "lsl", "15");
    klassen().schiessenVerlassen();
    EXPECT_EQ(klassen().t[3]->text(), q("LSL"));
    klassen().einfuegenKlick(2);
    // Only the first 40 characters are compared, which is enough to tell this message from others.
    EXPECT_EQ(meldungen().back().left(40), q("Sie haben Änderungen an der Wettbewerbsa"));
    EXPECT_EQ(hub().li->zelltext(1, 7), q("Einzelwettkampf  Herren AK I"));
    EXPECT_EQ(hub().li->zelltext(1, 8), q("5,5"));
    EXPECT_EQ(hub().li->zelltext(1, 19), q("15"));
    EXPECT_EQ(hub().li->zelltext(2, 7), q("Einzelwettkampf  Damen"));
    // The changed class has to remain the current row wherever it now stands, because the delete
    // click that follows works on that row.
    EXPECT_EQ(klassenzeile(q("Einzelwettkampf  Herren AK I")), klassen().li->aktuelleZeile());

    // A class with athletes is never deleted.
    klassen().einfuegenKlick(1);
    EXPECT_EQ(meldungen().back(), q("Die Klasse kann nicht gelöscht werden, weil bereits 1 Schütze(n) im angegebenen "
                                    "Wettbewerb und Klasse eingetragen sind!"));
    EXPECT_EQ(klassen().li->zeilenanzahl(), 2);
    // An empty credit shows as 20.
    klassen().li->setAktuelleZeile(klassenzeile(q("Einzelwettkampf  Damen")));
    klassen().klasseanzeigen();
    EXPECT_EQ(klassen().t[4]->text(), q("20"));
}

TEST_F(Biathlonfenster, ACompetitionOutsideThePickListIsKeptOnChange)
{
    oeffnen();
    klassen().standardKlick(0);
    // Shows an individual class first so that the competition field holds a known choice before a
    // class with a competition missing from its pick list is shown.
    klassen().li->setAktuelleZeile(klassenzeile(q("Einzelwettkampf  Herren")));
    klassen().klasseanzeigen();
    const int r = klassenzeile(q("Verfolgungskampf  Damen"));
    klassen().li->setAktuelleZeile(r);
    klassen().klasseanzeigen();
    EXPECT_EQ(klassen().kom[0]->text(), q("Einzelwettkampf")); // the field keeps its choice
    klassen().t[2]->setText(q("7"));
    // The field still reads "Einzelwettkampf", yet nobody picked it for this row. The change must
    // take the competition from the row itself, otherwise editing the distance would silently move
    // the class to another competition.
    klassen().einfuegenKlick(2);
    EXPECT_EQ(klassen().li->zeilentext(r), q("Verfolgungskampf\tDamen\t21\t99\t7\tLLSS\t20"));
    // A competition the user picks counts.
    klassen().kom[0]->setText(q("Sprintwettkampf"));
    klassen().einfuegenKlick(2);
    EXPECT_EQ(klassenzeile(q("Sprintwettkampf  Damen")) > 0, true);

    // Faults in one message without an icon, nothing changed.
    const QStringList vorher = klassen().klassenzeilen();
    // Three faults at once: a class name of blanks only, an age range of 30 to 20, and the letter
    // X in the shooting. The empty credit is not a fault and adds no line to the message.
    felderFuellen(klassen(), " ", "30", "20", "5", "LX", "");
    klassen().einfuegenKlick(0);
    EXPECT_EQ(dialoge.protokoll.back().symbol, Symbol::Keines);
    EXPECT_EQ(meldungen().back(), q("Die Daten können nicht übernommen werden, weil...\r\n\r\n...die Klasse fehlt.\r\n"
                                    "...das Alter von' nicht größer sein darf als das 'Alter bis'.\r\n...bei dem "
                                    "Schießen nur L (für Liegend) und S (für Stehend) erlaubt ist.\r\n"));
    EXPECT_EQ(klassen().klassenzeilen(), vorher);
}

// --- entry window ---------------------------------------------------------

TEST_F(Biathlonfenster, NewAthleteIsWrittenAsAFullRowWithMarks)
{
    // The proposed number is the highest numeric start number plus one. "abc" does not count as a
    // number, so 7 leads to 8.
    mitVeranstaltung({herrenzeile, staffelklasse}, {teilnehmer({{1, "7"}, {2, "A"}}), teilnehmer({{1, "abc"}, {2, "B"}})});
    karteOeffnen(0, [&](S_Biath_Startkarte& k) {
        EXPECT_EQ(k.tz[0]->text(), q("8"));
        // The tab inside the name has to become a blank, because tabs separate the cells of a row;
        // kept, it would push every later cell one place on. Choosing the class also fills in its
        // distance and its credit.
        pflichtfelder(k, "Jürgen\tMüller", "Staffelwettkampf  Schüler");
        EXPECT_EQ(k.t[10]->text(), q("3x1,5")); // the whole distance
        EXPECT_EQ(k.tz[3]->text(), q("20"));
        k.t[2]->setText(q("31.12.2011"));
        // Four digits are enough for day and month; leaving the field adds the dots and the year.
        k.t[3]->setText(q("0101"));
        k.datumVerlassen(3);
        EXPECT_EQ(k.t[3]->text(), q("01.01.2024"));
        // The age is the difference of the years, not the completed years: 2024 - 2011 = 13,
        // although someone born on 31.12.2011 is still 12 on 01.01.2024.
        EXPECT_EQ(k.tz[1]->text(), q("13"));
        k.ttime[0]->setText(q("100000"));
        k.zeitVerlassen(0);
        k.ttime[1]->setText(q("10:25:20"));
        k.zeitVerlassen(1);
        // Clock times are hours, minutes and seconds, while run times are minutes, seconds and
        // hundredths. From 10:00:00 to 10:25:20 is 25 minutes 20 seconds, so "025:20:00"; the
        // class credit of 20 seconds then brings the total to "025:00:00".
        EXPECT_EQ(k.ttime[2]->text(), q("025:20:00"));
        EXPECT_EQ(k.ttime[3]->text(), q("025:00:00"));
        // This option drops the credit and the total is worked out again at once, so it equals the
        // run time. It is stored as "Nein" in cell 14.
        k.optieinzel[1]->click();
        EXPECT_EQ(k.tz[3]->text(), QString());
        EXPECT_EQ(k.ttime[3]->text(), q("025:20:00"));
        // The boxes are numbered through in groups of five, each group filling one cell from cell
        // 25 on. Boxes 0 and 2 give "X-X--" in cell 25; box 37 is 7 * 5 + 2, the third box of the
        // eighth group, so "--X--" in cell 32.
        for (const int i : {0, 2, 37})
            k.tx[std::size_t(i)]->umschalten();
        k.ok[1]->click();
    });
    ASSERT_EQ(teilnehmerzeilen().size(), 3);
    // Found by its start number, since the row's place depends on the sorting. After the split,
    // index 6 is cell 7 and index 31 is cell 32.
    const int r = hub().li->zeileSuchen(1, u"8");
    ASSERT_GT(r, 0);
    const QStringList zellen = hub().li->zeilentext(r).split(u'\t');
    ASSERT_EQ(zellen.size(), 32);
    EXPECT_EQ(zellen[1], q("Jürgen Müller"));
    EXPECT_EQ(zellen[6], q("Staffelwettkampf  Schüler"));
    EXPECT_EQ(zellen[13], q("Nein"));
    EXPECT_EQ(zellen[17], q("025:20:00"));
    EXPECT_EQ(zellen[24], q("X-X--"));
    EXPECT_EQ(zellen[31], q("--X--"));
    EXPECT_FALSE(karte().isVisible());
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join(u'|').toStdString();
}

TEST_F(Biathlonfenster, ClubPickListTakesANewNameOnceAndDeletesIt)
{
    mitVeranstaltung({herrenzeile}, {}, {q("SV Nord")});
    auto& k = karte();
    k.kom[0]->setText(q(" SV Süd "));
    // Leaving the field a second time must not enter the club again, and the name is kept without
    // its outer blanks.
    k.vereinVerlassen();
    k.vereinVerlassen();
    EXPECT_EQ(k.vereine(), (QStringList{q("SV Nord"), q("SV Süd")}));
    // A blank name matches no club, so deleting leaves both in place; "SV Nord " below is still
    // found despite its trailing blank.
    k.kom[0]->setText(q(" "));
    k.vereinlschKlick();
    EXPECT_EQ(k.vereine().size(), 2);
    k.kom[0]->setText(q("SV Nord "));
    k.vereinlschKlick();
    EXPECT_EQ(k.vereine(), QStringList{q("SV Süd")});
    // The clubs travel with the event file.
    hub().geaendert = 1;
    ASSERT_TRUE(hub().biathdateisichern());
    QStringList zeilen;
    Textdatei::lesen(datenordner + q("Lauf.Z7B"), zeilen);
    // After the first line comes only the club that is left, so the deleted one does not return
    // with the file.
    EXPECT_EQ(zeilen.mid(0, 2), (QStringList{q(" 0 "), q("SV Süd")}));
}

TEST_F(Biathlonfenster, FaultsAreShownTogetherAndTheRowIsNotWritten)
{
    mitVeranstaltung({herrenzeile}, {teilnehmer({{1, "1"}, {2, "A"}})});
    karteOeffnen(0, [&](S_Biath_Startkarte& k) {
        // Collects as many faults as possible for one OK: a number already taken, no club and
        // class, an invalid date, and a finish before the start.
        k.tz[0]->setText(q("1"));
        k.t[0]->setText(q("Name"));
        k.t[1]->setText(q("Vor"));
        k.kom[0]->setText(q("   "));
        k.ttime[0]->setText(q("10:00:00"));
        k.ttime[1]->setText(q("09:59:59"));
        k.zeitVerlassen(1);
        EXPECT_EQ(k.ttime[2]->text(), QString()); // no negative run time
        // A valid date is left first so that there is an earlier input the refused one could
        // wrongly fall back to.
        k.t[2]->setText(q("01.05.1990"));
        k.datumVerlassen(2);
        k.t[2]->setText(q("31.02.2000")); // no calendar date: no age, input kept, refused on OK
        k.datumVerlassen(2);
        EXPECT_EQ(k.t[2]->text(), q("31.02.2000"));
        k.ok[1]->click();
        k.tz[0]->setText(q("01"));
        k.kom[0]->setText(q("SV"));
        k.kom[1]->setText(q("Einzelwettkampf  Herren"));
        k.t[2]->setText(q("01.05.1990"));
        // A run of 100 hours does not fit "mmm:ss:hu".
        k.ttime[0]->setText(q("00:00:00"));
        // From 00:00:00 to 99:59:59 is 99 * 60 + 59 = 5999 minutes, more than the three minute
        // digits can hold. The time is refused on leaving the field and again on OK.
        k.ttime[1]->setText(q("99:59:59"));
        k.zeitVerlassen(1);
        k.ok[1]->click();
        k.ttime[1]->setText(q("10:00:00"));
        k.zeitVerlassen(1);
        // Typed by hand and not worked out again from the dates, so 20 is what the written row
        // must show.
        k.tz[1]->setText(q("20")); // outside 21 to 99: a notice, written all the same
        k.ok[1]->click();
    });
    // Each refused date and time is told where it was typed, then on OK.
    QStringList texte = meldungen();
    // The order is: birth date refused on leaving, first OK, time refused on leaving, second OK,
    // age notice.
    ASSERT_EQ(texte.size(), 5);
    EXPECT_TRUE(texte[0].startsWith(q("Das Geburtsdatum 31.02.2000 ist kein gültiges Datum.")));
    EXPECT_TRUE(texte[2].startsWith(q("Die Zeit kann nicht übernommen werden")));
    // The higher index goes first; removing index 0 before it would shift the time message to
    // index 1 and delete the wrong entry.
    texte.removeAt(2);
    texte.removeAt(0);
    EXPECT_EQ(texte[0], q("Die Daten können nicht übernommen werden, weil...\r\n\r\n"
                          "...die Startnummer bereits existiert.\r\n"
                          "...der Nach- und Vorname, Verein/Mannschaft, Wettbewert/Klasse eingegeben werden muß.\r\n"
                          "...das Geburtsdatum und das Startdatum gültige Daten (TT.MM.JJJJ) sein müssen.\r\n"
                          "...die 'Startzeit' kleiner sein muß als die 'Zielzeit'.\r\n"));
    EXPECT_EQ(texte[1], q("Die Daten können nicht übernommen werden, weil...\r\n\r\n"
                          "...die Laufzeit und die Gesamtzeit unter 1000 Minuten liegen müssen.\r\n"));
    // The log holds opened windows as well as messages, so the kind is checked before the text.
    // The symbol is looked up here because meldungen() gives only the texts.
    const auto meldung = std::find_if(dialoge.protokoll.begin(), dialoge.protokoll.end(), [](const auto& e) {
        return e.art == GeskripteteDialoge::Eintrag::Art::Meldung && e.text.startsWith(q("Die Daten"));
    });
    ASSERT_NE(meldung, dialoge.protokoll.end());
    EXPECT_EQ(meldung->symbol, Symbol::Keines);
    EXPECT_EQ(texte[2], q("Bitte beachten Sie, daß das Alter des Biathleten nicht im Bereich des in der Klasse "
                          "definierten Alters liegt!"));
    ASSERT_EQ(teilnehmerzeilen().size(), 2);
    EXPECT_TRUE(teilnehmerzeilen().back().contains(q("\t01.05.1990\t20\t")));
    // 10 hours from start to finish are 600 minutes, still below the limit of 1000, so this run
    // fits its field.
    EXPECT_TRUE(teilnehmerzeilen().back().contains(q("\t00:00:00\t10:00:00\t600:00:00\t")));
}

TEST_F(Biathlonfenster, ChangeKeepsItsNumberAndNextWrapsToTheFirstRow)
{
    mitVeranstaltung({herrenzeile}, {teilnehmer({{1, "1"}, {2, "A"}, {3, "a"}, {6, "30"}, {7, "Einzelwettkampf  Herren"},
                                            {12, "SV"}, {14, "Ja"}, {25, "X-X--"}}),
                                teilnehmer({{1, "2"}, {2, "B"}, {3, "b"}, {6, "99"}, {7, "Einzelwettkampf  Herren"},
                                            {12, "SV"}, {14, "Ja"}})});
    hub().li->setAktuelleZeile(2);
    karteOeffnen(1, [&](S_Biath_Startkarte& k) {
        EXPECT_EQ(k.t[0]->text(), q("B"));
        // A run time is filled from the right: "1234" is 12 seconds and 34 hundredths, with the
        // minutes set to 000.
        k.ttime[2]->setText(q("1234"));
        k.zeitVerlassen(2);
        EXPECT_EQ(k.ttime[2]->text(), q("000:12:34"));
        // Writes row 2 before going on, which the checks on that row after the card is closed rely
        // on.
        k.ok[0]->click(); // last row: on to the first
        EXPECT_EQ(hub().li->aktuelleZeile(), 1);
        EXPECT_EQ(k.t[0]->text(), q("A"));
        // The card has to take its boxes from the new row; "X-X--" marks the first and third box
        // and leaves the second empty.
        EXPECT_EQ(k.tx[0]->text(), q("X"));
        EXPECT_EQ(k.tx[1]->text(), QString());
        EXPECT_EQ(k.tx[2]->text(), q("X"));
        // A typed total time is a run time: "13050" is 1:30,50.
        k.tz[5]->setText(q("10"));
        k.ttime[3]->setText(q("13050"));
        k.zeitVerlassen(3);
        EXPECT_EQ(k.ttime[3]->text(), q("001:30:50"));
        k.ok[1]->click();
    });
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join(u'|').toStdString();
    EXPECT_EQ(hub().li->zelltext(2, 18), q("000:12:34"));
    // No start or finish, credit or penalty is given for this row, so the total equals the typed
    // run time.
    EXPECT_EQ(hub().li->zelltext(2, 24), q("000:12:34"));
    EXPECT_EQ(hub().li->zelltext(1, 24), q("001:30:50"));
    EXPECT_EQ(hub().li->zelltext(1, 25), q("X-X--"));
    EXPECT_EQ(hub().geaendert, 1);
}

// A date that is no calendar date and a time that does not fit its field
// are refused where they are typed: a message, the text kept for mending,
// the focus back on it, and no value of the earlier input left standing.
// Leaving the same text again tells nothing new, so the window can be
// closed.
TEST_F(Biathlonfenster, AnImpossibleDateOrATooLongTimeIsRefusedWhereItIsTyped)
{
    mitVeranstaltung({herrenzeile}, {});
    karteOeffnen(0, [&](S_Biath_Startkarte& k) {
        // The start date is set before the birth date is left, because the age needs both: 2024 -
        // 1990 = 34.
        k.t[3]->setText(q("01.06.2024"));
        k.t[2]->setText(q("01.05.1990"));
        k.datumVerlassen(2);
        EXPECT_EQ(k.tz[1]->text(), q("34"));
        EXPECT_TRUE(meldungen().isEmpty());
        struct Fall
        {
            int feld;
            const char* text;
            const char* meldung;
        } faelle[] = {{2, "31.02.2000", "Das Geburtsdatum 31.02.2000 ist kein gültiges Datum."},
                      {3, "30.13.2024", "Das Startdatum 30.13.2024 ist kein gültiges Datum."}};
        // The cases build on each other. The first ends with the birth date 31.12.2000, which the
        // second keeps while it spoils and then mends the start date.
        for (const Fall& fall : faelle) {
            SCOPED_TRACE(fall.text);
            dialoge.protokoll.clear();
            k.t[std::size_t(fall.feld)]->setText(q(fall.text));
            k.datumVerlassen(fall.feld);
            // Within the lambda a failed ASSERT leaves only the lambda and not the test. It guards
            // the access to meldungen()[0] below.
            ASSERT_EQ(meldungen().size(), 1);
            EXPECT_TRUE(meldungen()[0].startsWith(q(fall.meldung))) << meldungen()[0].toStdString();
            EXPECT_EQ(dialoge.protokoll[0].symbol, Symbol::Warnung);
            EXPECT_EQ(k.t[std::size_t(fall.feld)]->text(), q(fall.text));
            EXPECT_EQ(k.tz[1]->text(), QString()); // not the age of 1990
            // Leaving the unchanged text again must stay silent; a message each time would hold
            // the user in the field.
            k.datumVerlassen(fall.feld);
            EXPECT_EQ(meldungen().size(), 1);
            k.t[std::size_t(fall.feld)]->setText(q(fall.feld == 2 ? "31.12.2000" : "01.01.2020"));
            k.datumVerlassen(fall.feld);
            EXPECT_EQ(meldungen().size(), 1);
        }
        // 2020 - 2000 = 20 by the difference of years, although the twentieth birthday is still
        // almost a year away.
        EXPECT_EQ(k.tz[1]->text(), q("20"));

        dialoge.protokoll.clear();
        k.ttime[0]->setText(q("00:00:00"));
        k.zeitVerlassen(0);
        k.ttime[1]->setText(q("02:00:00"));
        k.zeitVerlassen(1);
        EXPECT_EQ(k.ttime[2]->text(), q("120:00:00"));
        // The refused finish is put into its usual form but kept. Run time and total stay at the
        // last values that fitted, 120 minutes, and no part of the refused result reaches them.
        k.ttime[1]->setText(q("995959"));
        k.zeitVerlassen(1);
        ASSERT_EQ(meldungen().size(), 1);
        EXPECT_EQ(meldungen()[0], q("Die Zeit kann nicht übernommen werden: sie ergäbe eine Laufzeit von 5999:59:00 "
                                    "(Min:Sek:100stel). Laufzeit und Gesamtzeit müssen unter 1000 Minuten liegen "
                                    "(höchstens 999:59:99). Bitte prüfen Sie die Eingabe."));
        EXPECT_EQ(k.ttime[1]->text(), q("99:59:59"));
        EXPECT_EQ(k.ttime[2]->text(), q("120:00:00")); // never cut to "5999:59:0"
        EXPECT_EQ(k.ttime[3]->text(), q("120:00:00"));
        k.zeitVerlassen(1);
        EXPECT_EQ(meldungen().size(), 1);
        // A penalty that takes the total past the field's 999:59:99.
        k.ttime[0]->setText(QString());
        k.ttime[1]->setText(QString());
        k.ttime[2]->setText(q("9990000"));
        k.zeitVerlassen(2);
        EXPECT_EQ(k.ttime[3]->text(), q("999:00:00"));
        // Penalty seconds are added to the total: 999:00:00 plus 60 seconds is 1000:00:00, one
        // second too many. With 59 it is 999:59:00 and is taken without a message.
        k.tz[5]->setText(q("60"));
        k.zahlVerlassen(5);
        ASSERT_EQ(meldungen().size(), 2);
        EXPECT_TRUE(meldungen()[1].contains(q("eine Gesamtzeit von 1000:00:00 "))) << meldungen()[1].toStdString();
        EXPECT_EQ(k.ttime[3]->text(), q("999:00:00"));
        k.tz[5]->setText(q("59"));
        k.zahlVerlassen(5);
        EXPECT_EQ(meldungen().size(), 2);
        EXPECT_EQ(k.ttime[3]->text(), q("999:59:00"));
        // Closes the card without OK, so nothing entered above may reach the list.
        k.beenden->click();
    });
    EXPECT_TRUE(teilnehmerzeilen().isEmpty());
}

// The participants stand in the order of their start numbers as numbers
// after a number changes or a row is added, also after a result list left
// them ranked; "OK + Nächster" goes on with the row that followed.
TEST_F(Biathlonfenster, ListIsSortedByStartNumberAfterAChange)
{
    // Cell 24 is the total time. The times run against the start numbers, so sorting by number and
    // ranking by time give opposite orders.
    const auto zeile = [](const char* nummer, const char* name, const char* zeit) {
        return teilnehmer(
            {{1, nummer}, {2, name}, {3, "v"}, {6, "30"}, {7, "Einzelwettkampf  Herren"}, {12, "SV"}, {24, zeit}});
    };
    mitVeranstaltung({herrenzeile}, {zeile("1", "A", "030:00:00"), zeile("2", "B", "020:00:00"),
                                     zeile("10", "C", "010:00:00")});
    // Reads the list afresh at each call, so it can be used before and after every sort.
    const auto nummern = [&] {
        QStringList n;
        for (int r = 1; r <= hub().li->zeilenanzahl(); ++r)
            n << hub().li->zelltext(r, 1);
        return n;
    };
    ASSERT_EQ(nummern(), (QStringList{q("1"), q("2"), q("10")}));
    hub().li->setAktuelleZeile(1);
    karteOeffnen(1, [&](S_Biath_Startkarte& k) {
        // Number 1 becomes 11 and its row moves behind 10. The next athlete has to be the one who
        // followed before the sort, B, who is now in row 1; simply going on to row 2 would show C.
        k.tz[0]->setText(q("11"));
        k.ok[0]->click();
        EXPECT_EQ(k.t[0]->text(), q("B"));
        k.beenden->click();
    });
    // Sorted as text, the order would be 10, 11, 2.
    EXPECT_EQ(nummern(), (QStringList{q("2"), q("10"), q("11")}));
    EXPECT_EQ(hub().li->zelltext(hub().li->aktuelleZeile(), 2), q("B"));

    // The result list ranks them by total time; a new start number puts
    // them back in order.
    hub().wertungsfenster->aktivieren();
    hub().wertungsfenster->okKlick();
    // Ranked by 10, 20 and 30 minutes. From here on the list is out of number order, which is what
    // the new athlete has to put right.
    ASSERT_EQ(nummern(), (QStringList{q("10"), q("2"), q("11")}));
    karteOeffnen(0, [&](S_Biath_Startkarte& k) {
        EXPECT_EQ(k.tz[0]->text(), q("12"));
        // Replaces the proposed 12 by a free number in the middle, so the new row must be sorted
        // in and not just appended.
        k.tz[0]->setText(q("3"));
        pflichtfelder(k, "D", "Einzelwettkampf  Herren");
        // No dates are entered, so the age is typed; 30 lies within 21 to 99 and brings no notice.
        k.tz[1]->setText(q("30"));
        k.ok[1]->click();
    });
    EXPECT_EQ(nummern(), (QStringList{q("2"), q("3"), q("10"), q("11")}));
    // A change that keeps the number keeps the order.
    hub().wertungsfenster->okKlick();
    const QStringList gewertet = nummern();
    hub().li->setAktuelleZeile(1);
    karteOeffnen(1, [&](S_Biath_Startkarte& k) {
        k.t[1]->setText(q("w"));
        k.ok[1]->click();
    });
    EXPECT_EQ(nummern(), gewertet);
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join(u'|').toStdString();
}

// --- lists ----------------------------------------------------------------

class Biathlonlisten : public Biathlonfenster
{
protected:
    // The base SetUp() runs first, as the event is built on what it prepares. Anger and Berg share
    // a class, and Berg is faster by 59,95 seconds despite the higher start number, so ranking
    // visibly changes their order. The relay team is in a class of its own and must not be ranked
    // among them.
    void SetUp() override
    {
        Biathlonfenster::SetUp();
        mitVeranstaltung({herrenzeile, staffelklasse},
                         {teilnehmer({{1, "1"}, {2, "Anger"}, {3, "Eva"}, {4, "2"}, {7, "Einzelwettkampf  Herren"},
                                      {12, "SV Nord"}, {24, "021:00:00"}, {25, "X----"}, {27, "-X---"}}),
                          teilnehmer({{1, "2"}, {2, "Berg"}, {3, "Uwe"}, {4, "3"}, {7, "Einzelwettkampf  Herren"},
                                      {12, "SV Süd"}, {24, "020:00:05"}}),
                          teilnehmer({{1, "3"}, {2, "Team Ost"}, {3, "Jö, Kai"}, {7, "Staffelwettkampf  Schüler"},
                                      {12, "SV Ost"}, {24, "030:00:00"}})});
    }
    // The expected report: the head of the settings, then the file's text
    // (kept in Windows-1252), as UTF-8 behind the byte-order mark.
    QByteArray erwartet(const char* name)
    {
        // Serves as a buffer: the head is written into it and read back with inhalt(). Taking it
        // from the current settings means the stored files need only the part after the head.
        Berichtsdatei kopf(q("kopf.txt"));
        listenkopfschreiben(kopf);
        return QByteArray("\xEF\xBB\xBF")
               + (kopf.inhalt() + Textdatei::dekodieren(dateiinhalt(testdatei(q("biathlon/") + q(name))))).toUtf8();
    }
};

TEST_F(Biathlonlisten, ResultListRanksEachClassAndLeavesTheParticipantsInThatOrder)
{
    auto& w = *hub().wertungsfenster;
    // Fills the class choice with the classes of the event, all of them selected, so a list can be
    // made without any further click.
    w.aktivieren();
    ASSERT_EQ(w.lik->count(), 2);
    EXPECT_EQ(w.lik->selectedItems().size(), 2);
    w.okKlick();
    EXPECT_EQ(dateiinhalt(datenordner + q("FBIATHW.TXT")), erwartet("FBIATHW.TXT"));
    EXPECT_EQ(listendatei, q("FBIATHW.TXT"));
    // The ranking is applied to the shared list itself, not just to the report: Berg now stands
    // before Anger, and the participant list made below inherits that order.
    EXPECT_EQ(hub().li->zelltext(1, 2), q("Berg"));
    EXPECT_EQ(w.lik->selectedItems().size(), 2); // all chosen again

    // The participant list follows that order.
    auto& t = *hub().teilnehmerfenster;
    t.aktivieren();
    // Clears all columns first. The loop then names them by their cell number, counted from 1,
    // while the check boxes in kon start at 0, hence c - 1.
    t.comalleKlick(1);
    for (const int c : {1, 2, 4, 24, 25})
        t.kon[std::size_t(c - 1)]->setChecked(true);
    t.okKlick();
    EXPECT_EQ(dateiinhalt(datenordner + q("FBIATHL.TXT")), erwartet("FBIATHL.TXT"));
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join(u'|').toStdString();
}

TEST_F(Biathlonlisten, ListChoiceFaultsAndTheThirtyColumnNotice)
{
    auto& w = *hub().wertungsfenster;
    w.aktivieren();
    // These two clicks empty the choice of lists and the choice of classes, one fault line each.
    w.alle1Klick(1);
    w.alleKlick(1);
    // Removes a list of an earlier run, so that a file found afterwards could only come from this
    // click.
    QFile::remove(datenordner + q("FBIATHW.TXT"));
    w.okKlick();
    EXPECT_EQ(meldungen().back(), q("Die Liste kann nicht erstellt werden, weil...\r\n\r\n"
                                    "...mindestens eine Listenauswahl getroffen werden muß.\r\n"
                                    "...mindestens eine Klasse ausgewählt werden muß.\r\n"));
    EXPECT_FALSE(QFile::exists(datenordner + q("FBIATHW.TXT")));

    auto& t = *hub().teilnehmerfenster;
    // Chooses all 32 columns. That is a notice and not a refusal: the list is still written, with
    // one "|" for each column in its heading line.
    t.comalleKlick(0);
    t.okKlick();
    EXPECT_EQ(meldungen().back(), biathlonberichte::zuvielespaltentext(32));
    QStringList zeilen;
    Textdatei::lesen(datenordner + q("FBIATHL.TXT"), zeilen);
    const int kopf = int(zeilen.indexOf(q("#t#")));
    // The heading is the line after "#t#". If the mark were not found, the index would be -1 and
    // the first line of the file would be checked instead.
    ASSERT_GE(kopf, 0);
    EXPECT_EQ(zeilen[kopf + 1].count(u'|'), 32);
    EXPECT_TRUE(zeilen[kopf + 1].endsWith(q("<Runde3|<Runde4|")));
    t.comalleKlick(1);
    t.okKlick();
    EXPECT_EQ(meldungen().back(), q("Die Liste kann nicht erstellt werden, weil...\r\n\r\n"
                                    "...mindestens eine Listenauswahl getroffen werden muß.\r\n"));
}

// --- start cards ----------------------------------------------------------

TEST_F(Biathlonlisten, StartCardsPrintOnePagePerCopy)
{
    auto& d = *hub().druckfenster;
    d.aktivieren();
    ASSERT_EQ(d.li->count(), 3);
    EXPECT_EQ(d.li->item(0)->text(), q("Anger Eva -> "));
    // Button 0 prints empty cards and takes its number of copies from tz[0]; button 1 prints the
    // chosen athletes and takes it from tz[1]. Each is refused here for a different reason, and
    // neither refusal may leave a file.
    d.druckenKlick(0); // "0" copies
    EXPECT_EQ(meldungen().back(), q("Bitte geben Sie an, wieviele Startkarten gedruckt werden sollen!"));
    d.tz[1]->setText(q("3"));
    d.druckenKlick(1);
    EXPECT_EQ(meldungen().back(),
              q("Bitte wählen Sie erst die Schützen aus, für die Sie Startkarte(n) drucken möchten."));
    EXPECT_TRUE(druckablage.dateien.isEmpty());

    d.tz[0]->setText(q("3"));
    d.druckenKlick(0);
    ASSERT_EQ(druckablage.dateien.size(), 1);
    EXPECT_EQ(pdfseiten(druckablage.dateien[0]).size(), 3);
    // The buttons are hidden from the print and have to be back afterwards. isVisibleTo() tells
    // whether they would show with the card, which itself is closed at this point.
    EXPECT_TRUE(karte().knopfrahmen->isVisibleTo(&karte()));

    d.li->item(0)->setSelected(true);
    d.li->item(2)->setSelected(true);
    // Two chosen athletes with three copies each make 6 pages, all in one file.
    d.druckenKlick(1);
    // Printed, the entry window closes: it is not opened for input.
    for (const auto& eintrag : dialoge.protokoll)
        EXPECT_NE(eintrag.art, GeskripteteDialoge::Eintrag::Art::Fenster) << eintrag.text.toStdString();
    ASSERT_EQ(druckablage.dateien.size(), 2);
    EXPECT_EQ(pdfseiten(druckablage.dateien[1]).size(), 6);
    EXPECT_EQ(startkartenmodus, 1);
    // Printing makes each athlete's row the current one. Item 2 of the choice is row 3 of the
    // list, and the last card printed leaves it there.
    EXPECT_EQ(hub().li->aktuelleZeile(), 3);
    EXPECT_TRUE(d.li->selectedItems().isEmpty());
    EXPECT_FALSE(karte().isVisible());
}

// A printed card holds every caption within the paper, its texts read
// back from the file: the right part (age, start date, the loaders, the
// fourth run's boxes) is not cut off.
TEST_F(Biathlonlisten, AStartCardPrintsWholeWithinThePage)
{
    auto& d = *hub().druckfenster;
    d.aktivieren();
    d.tz[0]->setText(q("1"));
    d.druckenKlick(0);
    ASSERT_EQ(druckablage.dateien.size(), 1);
    // Filled through the pointer along with the words. The assertion on one page must come before
    // seiten[0] is used for the limits.
    std::vector<Pdfseitengroesse> seiten;
    const std::vector<Pdfwort> woerter = pdfwoerter(druckablage.dateien[0], &seiten);
    ASSERT_EQ(seiten.size(), 1u);
    for (const char* wort : {"Alter", "Startdatum", "Einzellader", "Mehrlader", "Disqualifiziert", "Gesamtzeit"})
        EXPECT_EQ(pdfwort(woerter, q(wort)).seite, 1) << wort;
    int laeufe = 0;
    for (const Pdfwort& w : woerter) {
        // The right and lower edge of each word are held against the page size, so a text that
        // starts on the page but runs over its edge is caught too.
        EXPECT_LE(w.rechts, seiten[0].breite) << w.text.toStdString();
        EXPECT_LE(w.unten, seiten[0].hoehe) << w.text.toStdString();
        laeufe += w.text == q("Lauf") ? 1 : 0;
    }
    // Only words that read exactly "Lauf" are counted; fewer than four would mean that a run is
    // missing from the card.
    EXPECT_GE(laeufe, 4);
}

TEST_F(Biathlonlisten, APrinterFaultGivesOneMessageAndChangesNothing)
{
    const QStringList vorher = teilnehmerzeilen();
    druckablage.unbeschreibbar = true;
    auto& d = *hub().druckfenster;
    d.aktivieren();
    // All three athletes with two copies each would be 6 pages, yet the fault may be reported only
    // once and not for every page or card.
    d.alleKlick(0);
    d.tz[1]->setText(q("2"));
    d.druckenKlick(1);
    ASSERT_EQ(meldungen().size(), 1);
    EXPECT_TRUE(meldungen()[0].startsWith(q("Die Startkarten konnten nicht gedruckt werden")));
    EXPECT_FALSE(karte().isVisible());
    EXPECT_EQ(teilnehmerzeilen(), vorher);
    // Printing loads athletes into the entry window, but this must not mark the event as changed.
    EXPECT_EQ(hub().geaendert, 0);
}

// Cancelling the choice of the PDF file prints nothing and says nothing,
// least of all that no printer is installed; the participants' list keeps
// its current row.
TEST_F(Biathlonlisten, ACancelledFileChoicePrintsNothingAndSaysNothing)
{
    druckablage.wahlabbrechen = true;
    auto& d = *hub().druckfenster;
    d.aktivieren();
    // The current row is 1 while the card chosen is that of row 3. A completed print would leave
    // row 3 current, so finding row 1 afterwards shows that cancelling leaves the list alone.
    hub().li->setAktuelleZeile(1);
    d.li->item(2)->setSelected(true);
    d.tz[1]->setText(q("2"));
    d.druckenKlick(1);
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join(u'|').toStdString();
    EXPECT_EQ(hub().li->aktuelleZeile(), 1);
    EXPECT_FALSE(karte().isVisible());
    EXPECT_TRUE(druckablage.dateien.isEmpty());
}

// Return in the name field takes the name, as "&OK" does.
TEST_F(Biathlonfenster, ReturnInTheNewFileDialogTakesTheName)
{
    oeffnen();
    // Takes the place of the user while the dialog is open. The cast to a reference throws if
    // another window opens, so keys cannot go to the wrong one unnoticed.
    dialoge.fensterbehandlung = [](QWidget& w) {
        auto& dialog = dynamic_cast<S_Biath_NeueDatei&>(w);
        dialog.show();
        // Key presses need the active window and the focus in the name field, as they would for a
        // user.
        QApplication::setActiveWindow(&dialog);
        dialog.t->setFocus();
        QTest::keyClicks(dialog.t->eingabefeld(), "Fruehjahr");
        QTest::keyClick(dialog.t->eingabefeld(), Qt::Key_Return);
        EXPECT_TRUE(dialog.isHidden());
    };
    hub().neueskontoKlick();
    // Taken out again so that no later window is handled by it.
    dialoge.fensterbehandlung = nullptr;
    // The typed name is completed with the data folder and the ending ".Z7B" before it is stored
    // as the event file.
    EXPECT_EQ(einstelltexte[std::size_t(Einstelltextslot::biathlondatei)], datenordner + q("Fruehjahr.Z7B"));
}

// The list windows keep their size while a list is made: the meter that
// shows meanwhile has its room from the start.
TEST_F(Biathlonlisten, ListWindowsKeepTheirSizeAfterAList)
{
    auto& w = *hub().wertungsfenster;
    auto& t = *hub().teilnehmerfenster;
    // The casts give both windows the common type QDialog*, which a braced list in a range-for
    // needs.
    for (QDialog* fenster : {static_cast<QDialog*>(&w), static_cast<QDialog*>(&t)}) {
        fenster->show();
        // Lets the pending show and layout events run first; sizes taken before them might not be
        // final and the comparison would fail for the wrong reason.
        QApplication::processEvents();
    }
    const QSize wertung = w.size();
    const QSize teilnehmer = t.size();
    w.aktivieren();
    w.okKlick();
    t.aktivieren();
    // All columns are chosen, so the participant list is written in its widest form while the size
    // is watched.
    t.comalleKlick(0);
    t.okKlick();
    QApplication::processEvents();
    EXPECT_EQ(w.size(), wertung);
    EXPECT_EQ(t.size(), teilnehmer);
}

} // namespace

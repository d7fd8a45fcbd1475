/*
 * Checks the result sheet of a league match between two teams, first its plain functions and then
 * the window built on them. The function tests cover totals, file lines, the result handed back by
 * the scoring machine, the ranking and the mail. The window tests click through saving, loading,
 * printing and sending with scripted dialogs, and compare the files, messages and calls that
 * result. Window and tests share global variables for the data folder, the current file, the date
 * and the machine's result, so these must be set before the click that reads them.
 */
#include "training/plan/Dokumentumgebung.h"

#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/Fensteruebergabe.h"
#include "core/Schussuebergabe.h"
#include "core/Textdatei.h"
#include "core/hilfe/S_Dateiauswahl.h"
#include "events/Rundenwettkampf.h"
#include "events/srwk.h"
#include "platform/Dateiersetzung.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"
#include "support/Pdfauslesen.h"

#include <QFile>
#include <QLabel>
#include <QUrl>

#include <memory>

namespace {

using Rundenwettkampf::Blatt;

// Fields 7 to 10 of sevt name the home shooters, 11 to 14 the guests and 18 to 21 the substitutes;
// 5 and 6 are the teams. The results in tz follow the same order: 0 to 3 home, 4 to 7 guests, 8 to
// 11 substitutes. Two substitutes have none.
Blatt spiel()
{
    Blatt b;
    const char* sevt[] = {"12.03.2024", "Gauliga 1", "03", "Luftgewehr", "Schützenklasse", "SV A", "SV B",
                          "Anna", "Bernd", "Clara", "Dieter", "Hans Muster", "Ida", "Jörg", "Karl",
                          "Kontakt", "mail@example.org", "Gau FAX 1", "Ersatz1", "Ersatz2", "Ersatz3", "Ersatz4"};
    for (int i = 0; i < 22; ++i)
        b.sevt[std::size_t(i)] = QString::fromUtf8(sevt[i]);
    const char* tz[] = {"380", "375", "390", "385", "375", "370", "380", "373", "400", "399", "", ""};
    for (int i = 0; i < 12; ++i)
        b.tz[std::size_t(i)] = QString::fromLatin1(tz[i]);
    return b;
}

TEST(Rundenwettkampf, TeamTotals)
{
    Blatt b = spiel();
    // The second argument is the first of four results to add: 380 + 375 + 390 + 385 = 1530, and
    // from 4 on 375 + 370 + 380 + 373 = 1498.
    EXPECT_EQ(Rundenwettkampf::summe(b, 0), 1530); // substitutes' 400 and 399 do not count
    EXPECT_EQ(Rundenwettkampf::summe(b, 4), 1498);
    // Each step rounds to a whole number, a half going to the even one. Rounding halves up would
    // give 1 and then 3. Text that is no number counts as 0.
    b.tz = {QStringLiteral(""), QStringLiteral("0.5"), QStringLiteral("1.5"), QStringLiteral("abc")};
    EXPECT_EQ(Rundenwettkampf::summe(b, 0), 2); // 0 + 0.5 -> 0, + 1.5 -> 2
    EXPECT_EQ(Rundenwettkampf::summe(Blatt{}, 4), 0);
}

TEST(Rundenwettkampf, FileLinesAndShortFiles)
{
    const Blatt b = spiel();
    const QStringList z = Rundenwettkampf::zeilen(b);
    // The 22 texts and 12 results are not stored block by block: 17 texts, the eight team results,
    // text 17, then each substitute's name with his result.
    ASSERT_EQ(z.size(), 34);
    EXPECT_EQ(z[16], QStringLiteral("mail@example.org"));
    EXPECT_EQ(z[17], QStringLiteral("380"));
    EXPECT_EQ(z[25], QStringLiteral("Gau FAX 1"));
    EXPECT_EQ(z.mid(26, 2), (QStringList{QStringLiteral("Ersatz1"), QStringLiteral("400")}));
    Blatt alt;
    alt.sevt[17] = QStringLiteral("bleibt");
    alt.sevt[18] = QStringLiteral("auch");
    // These three lengths are accepted: without text 17 and substitutes, without substitutes, and
    // complete. Fields the file lacks keep what the sheet had.
    for (int n : {25, 26, 34}) {
        Blatt gelesen = alt;
        ASSERT_TRUE(Rundenwettkampf::lesen(z.mid(0, n), gelesen)) << n;
        EXPECT_EQ(gelesen.sevt[14], QStringLiteral("Karl"));
        EXPECT_EQ(gelesen.sevt[17], n > 25 ? QStringLiteral("Gau FAX 1") : QStringLiteral("bleibt")) << n;
        EXPECT_EQ(gelesen.sevt[18], n > 26 ? QStringLiteral("Ersatz1") : QStringLiteral("auch")) << n;
    }
    // Too short for the team results, or ending within the substitutes. Such a file is refused and
    // the sheet is left as it was.
    for (int n : {0, 24, 27, 33}) {
        Blatt gelesen = alt;
        EXPECT_FALSE(Rundenwettkampf::lesen(z.mid(0, n), gelesen)) << n;
        EXPECT_EQ(gelesen.sevt[17], QStringLiteral("bleibt"));
    }
}

TEST(Rundenwettkampf, MachineHandBack)
{
    // The first of the seven digits is dropped and the next three are the result, so "0095000"
    // gives "095" with its zero. The text with tenths is used when the first one is empty, and
    // loses its tenths. Seven zeros mean that nothing was taken, even if a text with tenths is
    // present.
    struct Fall
    {
        const char* uebergabe;
        const char* zehntel;
        const char* ergebnis; // nullptr: nothing taken over
    } faelle[] = {{"0385094", "", "385"}, {"0095000", "", "095"}, {"", "0385.2", "385"},
                  {"0000000", "0385.2", nullptr}, {"", "", nullptr}};
    for (const Fall& f : faelle) {
        const auto e = Rundenwettkampf::maschinenergebnis(QString::fromLatin1(f.uebergabe), QString::fromLatin1(f.zehntel));
        ASSERT_EQ(e.has_value(), f.ergebnis != nullptr) << f.uebergabe;
        if (e) {
            EXPECT_EQ(*e, QString::fromLatin1(f.ergebnis));
        }
    }
}

TEST(Rundenwettkampf, RankingLines)
{
    Blatt b;
    b.sevt[5] = QStringLiteral("SV A");
    b.sevt[6] = QStringLiteral("SV Beispiel");
    const char* namen[] = {"Zorro", "Anna", "Bernd", "Null", "Hans Muster",
                           "Ein Name der länger ist als dreißig Zeichen", "Xaver", "Olga"};
    // Sorted as numbers: as text, "95" would come before "390". The 0 and the empty result do not
    // appear at all, which leaves six of eight.
    const char* tz[] = {"385", "95", "390", "0", "375", "380", "380", ""};
    for (int i = 0; i < 8; ++i) {
        b.sevt[std::size_t(7 + i)] = QString::fromUtf8(namen[i]);
        b.tz[std::size_t(i)] = QString::fromLatin1(tz[i]);
    }
    // Rank 1, gap 2, rings 5, gap 2, name 30 and gap 2 put the club at column 42, the place the
    // heading has for it.
    const auto zeile = [](const char* rang, const char* ringe, const char* name, const char* verein) {
        return QString::fromUtf8(rang) + QStringLiteral("  ") + QString::fromUtf8(ringe).leftJustified(5) + QStringLiteral("  ")
               + QString::fromUtf8(name).leftJustified(30, QLatin1Char(' '), true) + QStringLiteral("  ")
               + QString::fromUtf8(verein);
    };
    // The two with 380 get separate ranks, and the later one in the sheet comes first. The long
    // name is cut after 30 characters.
    const QStringList erwartet{QStringLiteral("NR RINGE  NAME") + QString(28, QLatin1Char(' ')) + QStringLiteral("VEREIN"),
                               zeile("1", "390", "Bernd", "SV A"),
                               zeile("2", "385", "Zorro", "SV A"),
                               zeile("3", "380", "Xaver", "SV Beispiel"),
                               zeile("4", "380", "Ein Name der länger ist als dr", "SV Beispiel"),
                               zeile("5", "375", "Hans Muster", "SV Beispiel"),
                               zeile("6", "95", "Anna", "SV A")};
    EXPECT_EQ(Rundenwettkampf::einzelwertung(b), erwartet);
    EXPECT_EQ(erwartet[0].indexOf(QStringLiteral("VEREIN")), 42);
    // Without results the heading still stands.
    EXPECT_EQ(Rundenwettkampf::einzelwertung(Blatt{}).size(), 1);
}

TEST(Rundenwettkampf, MailBodyAndLink)
{
    Blatt b = spiel();
    // The names contain characters with a meaning in a link (& # ? + %) and some outside ASCII, so
    // that wrong encoding shows up.
    b.sevt[5] = QStringLiteral("Schützen & Co #1");
    b.sevt[7] = QStringLiteral("100% Groß?+ €");
    b.sevt[20].clear();
    b.tz[10].clear();
    const QString text = Rundenwettkampf::mailtext(b, QStringLiteral("1530"), QStringLiteral("1498"));
    const QStringList z = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(z.size(), 37);
    EXPECT_EQ(z[0], QStringLiteral("Rundenwettkampf-Ergebnismeldung"));
    EXPECT_EQ(z[2], QStringLiteral("Datum:           12.03.2024"));
    EXPECT_EQ(z[7], QStringLiteral("Schießdisziplin: Luftgewehr"));
    EXPECT_EQ(z[10], QStringLiteral("Heimmannschaft:  Schützen & Co #1"));
    EXPECT_EQ(z[11], QStringLiteral("100% Groß?+ €: \t380 Ringe"));
    EXPECT_EQ(z[17], QStringLiteral("Ersatz1: \t400 Ringe"));
    // The emptied third substitute still has his line, which keeps the number of lines at 37 for
    // any sheet content tried here.
    EXPECT_EQ(z[27], QStringLiteral(": \t Ringe"));
    EXPECT_EQ(z[30], QStringLiteral("Endergebnis: Schützen & Co #1:  1530 Ringe  -  SV B:  1498 Ringe"));
    EXPECT_EQ(z[33], QStringLiteral("Kontakt"));
    EXPECT_EQ(z[36], QStringLiteral("Gau FAX 1"));

    const QString link = Rundenwettkampf::mailverweis(QStringLiteral("a&b@example.org"), Rundenwettkampf::betreff, text);
    // The & in the address must be encoded, or it would be taken for a separator; the @ stays
    // readable.
    ASSERT_TRUE(link.startsWith(QStringLiteral("mailto:a%26b@example.org?Subject=Rundenwettkampf-Ergebnismeldung&Body=")));
    const QString koerper = link.mid(link.indexOf(QStringLiteral("&Body=")) + 6);
    // A bare & or # would end the body early, and a + may be read as a blank. Decoding must then
    // give back the exact text, the percent sign of the team name included.
    EXPECT_FALSE(koerper.contains(QLatin1Char('&')) || koerper.contains(QLatin1Char('#'))
                 || koerper.contains(QLatin1Char('?')) || koerper.contains(QLatin1Char('+')));
    EXPECT_EQ(QUrl::fromPercentEncoding(koerper.toLatin1()), text);
    EXPECT_TRUE(Rundenwettkampf::mailverweis(QString(), QStringLiteral("S"), QString()).startsWith(
        QStringLiteral("mailto:?Subject=")));
}

class Rundenwettkampffenstertest : public Dokumentumgebung
{
protected:
    // The date is set before the window is built, because a fresh sheet shows it in its first
    // field. In TearDown the window goes first, while the environment it uses still exists.
    void SetUp() override
    {
        Dokumentumgebung::SetUp();
        berechnungsdatum = QStringLiteral("01.02.2024");
        fenster = std::make_unique<srwk>();
    }
    void TearDown() override
    {
        fenster.reset();
        Dokumentumgebung::TearDown();
    }
    srwk& f() { return *fenster; }
    // Fills the fields as a user would and then asks for the totals, which the tests compare right
    // afterwards.
    void fuellen(const Blatt& b)
    {
        for (int i = 0; i < 22; ++i)
            f().sevt[std::size_t(i)]->setText(b.sevt[std::size_t(i)]);
        for (int i = 0; i < 12; ++i)
            f().tz[std::size_t(i)]->setText(b.tz[std::size_t(i)]);
        f().rwksummenbilden();
    }
    // Returns the messages and empties the log, so each call sees just those since the one before.
    // Calling it twice for the same messages gives an empty second list.
    QStringList meldungen()
    {
        const QStringList texte = dialoge.meldungstexte();
        dialoge.protokoll.clear();
        return texte;
    }
    std::unique_ptr<srwk> fenster;
};

TEST_F(Rundenwettkampffenstertest, FreshSheetAndTotals)
{
    EXPECT_EQ(f().sevt[0]->text(), QStringLiteral("01.02.2024"));
    EXPECT_EQ(f().tzgesamt[0]->text(), QStringLiteral("0"));
    // Entry 14 of the choice reads "14", so position and number agree.
    EXPECT_EQ(f().sevt[2]->eintrag(14), QStringLiteral("14"));
    // The date filled in by the window itself does not count as a change.
    EXPECT_FALSE(f().geaendert());
    fuellen(spiel());
    EXPECT_TRUE(f().geaendert());
    EXPECT_EQ(f().tzgesamt[0]->text(), QStringLiteral("1530"));
    EXPECT_EQ(f().tzgesamt[1]->text(), QStringLiteral("1498"));
}

TEST_F(Rundenwettkampffenstertest, TakeOverFromTheScoringMachine)
{
    fuellen(spiel());
    // Entering a result field marks it as the target. Entering a text field afterwards takes the
    // mark away, so the click asks for a choice instead of opening the import window.
    f().feldBetreten(true, 5);
    f().feldBetreten(false, 6); // the guest team's name field clears the choice
    f().rikaKlick();
    EXPECT_EQ(meldungen(), QStringList{QStringLiteral(
                               "Bitte markieren Sie zuerst das Ergebnisfeld, für das die Auswertung bestimmt ist")});
    // The cancelled import comes first, while field 9 still has its 399; the last case fills the
    // same field from the text with tenths. Field numbers 4 and 5 are guests, 9 is the second
    // substitute.
    struct Fall
    {
        int feld;
        const char* uebergabe;
        const char* zehntel;
        const char* name;
        const char* ergebnis;
    } faelle[] = {{9, "0000000", "", "Ersatz2", "399"}, {4, "0385094", "", "Hans Muster", "385"},
                  {5, "0095000", "", "Ida", "095"}, {9, "", "0385.2", "Ersatz2", "385"}};
    // A marker value, to see that a cancelled import does not touch the shots.
    schussringe.fill(7);
    for (const Fall& fall : faelle) {
        f().feldBetreten(true, fall.feld);
        // Plays the import window: it checks that the right shooter was announced and leaves a
        // result in the shared variables, which rikaKlick reads once the window is closed.
        dialoge.fensterbehandlung = [&](QWidget& w) {
            EXPECT_EQ(w.objectName(), QStringLiteral("T_Disagimport"));
            EXPECT_EQ(schuetzenname.trimmed(), QString::fromUtf8(fall.name));
            uebergabetext = QString::fromLatin1(fall.uebergabe);
            ergebniszehntel = QString::fromLatin1(fall.zehntel);
        };
        f().rikaKlick();
        EXPECT_EQ(f().tz[std::size_t(fall.feld)]->text(), QString::fromLatin1(fall.ergebnis)) << fall.feld;
        // Field 9 occurs twice; the empty text with tenths singles out the cancelled case. Reading
        // the messages here also clears them, so the count after the loop covers the other three.
        if (fall.feld == 9 && fall.zehntel[0] == 0) {
            EXPECT_EQ(schussringe[0], 7); // a cancel leaves the sheet's shots alone
            EXPECT_FALSE(meldungen().contains(QStringLiteral("Das Ergebnis wurde übernommen!")));
        }
    }
    EXPECT_EQ(meldungen().count(QStringLiteral("Das Ergebnis wurde übernommen!")), 3);
    EXPECT_EQ(f().tzgesamt[1]->text(), QStringLiteral("1233")); // 385 + 95 + 380 + 373
    EXPECT_EQ(f().tzgesamt[0]->text(), QStringLiteral("1530")); // the substitute does not count
    EXPECT_TRUE(f().geaendert());
}

TEST_F(Rundenwettkampffenstertest, SaveLoadNewAndClose)
{
    fuellen(spiel());
    // The name is given without an extension; the file gets .RWK in the data folder.
    namensdialogSkripten(dialoge, QStringLiteral("Heim3"));
    EXPECT_EQ(f().rwksichern(), srwk::Sicherung::gesichert);
    const QString pfad = datenordner + QStringLiteral("Heim3.RWK");
    EXPECT_EQ(meldungen().last(), QStringLiteral("Die Daten wurden in der Datei ") + pfad + QStringLiteral(" gesichert!"));
    QStringList zeilen;
    ASSERT_TRUE(Textdatei::lesen(pfad, zeilen));
    EXPECT_EQ(zeilen, Rundenwettkampf::zeilen(spiel()));
    EXPECT_FALSE(f().geaendert());
    dialoge.fensterbehandlung = nullptr;
    // Changes 380 to 381, by which the loaded file and the printed total 1531 are recognised
    // further down.
    f().tz[0]->setText(QStringLiteral("381"));
    EXPECT_EQ(f().rwksichern(), srwk::Sicherung::gesichert); // its own file: no question
    // Just the report of success; a question about overwriting would be a second message.
    EXPECT_EQ(meldungen().size(), 1);

    // "Neu" asks while changed, keeps the sports leader, and leaves the
    // sheet without a file: the next save asks for a name.
    f().tz[1]->setText(QStringLiteral("1"));
    // No keeps the changed sheet, Yes clears it. Each click asks once, hence two messages.
    dialoge.antworten = {Antwort::Nein};
    f().roneuKlick();
    EXPECT_EQ(f().tz[1]->text(), QStringLiteral("1"));
    dialoge.antworten = {Antwort::Ja};
    f().roneuKlick();
    EXPECT_EQ(meldungen().size(), 2);
    EXPECT_EQ(f().tz[0]->text(), QString());
    EXPECT_EQ(f().sevt[17]->text(), QStringLiteral("Gau FAX 1"));
    EXPECT_EQ(f().sevt[0]->text(), QStringLiteral("01.02.2024"));
    EXPECT_EQ(f().tzgesamt[0]->text(), QStringLiteral("0"));
    // The bytes of the saved file, against which the two saves that end without writing are
    // compared.
    const QByteArray heim3 = dateiinhalt(pfad);
    // An empty name stands for a cancelled dialog: nothing is saved, and that is reported as
    // nichts and not as success.
    namensdialogSkripten(dialoge, QString());
    EXPECT_EQ(f().rwksichern(), srwk::Sicherung::nichts);
    EXPECT_EQ(dateiinhalt(pfad), heim3);
    // Under an existing name: asked, No leaves the file untouched.
    namensdialogSkripten(dialoge, QStringLiteral("Heim3"));
    dialoge.antworten = {Antwort::Nein};
    EXPECT_EQ(f().rwksichern(), srwk::Sicherung::nichts);
    EXPECT_EQ(dateiinhalt(pfad), heim3);
    EXPECT_EQ(meldungen().last(),
              QStringLiteral("Die Datei existiert bereits auf dem Datenträger! Soll die Datei überschrieben werden?"));

    // Loading asks with Cancel while changed, then restores all 34 fields.
    fenster = std::make_unique<srwk>();
    f().sevt[5]->setText(QStringLiteral("geändert"));
    dialoge.fensterbehandlung = nullptr;
    dialoge.antworten = {Antwort::Abbrechen};
    f().ladenKlick();
    EXPECT_EQ(f().sevt[5]->text(), QStringLiteral("geändert"));
    // No drops the change and goes on loading, while Cancel before it stopped the load and kept
    // the field.
    dialoge.antworten = {Antwort::Nein};
    f().ladenKlick();
    EXPECT_EQ(f().sevt[21]->text(), QStringLiteral("Ersatz4"));
    EXPECT_EQ(f().tz[0]->text(), QStringLiteral("381"));
    EXPECT_FALSE(f().geaendert());
    // The path of the loaded file is kept in the shared variable, where the next save finds its
    // target.
    EXPECT_EQ(dateipfad, pfad);

    // Closing a loaded and printed sheet asks nothing; after a change it does.
    meldungen();
    // Printing must leave the window as it was: the height is compared afterwards, and the label
    // must be hidden again.
    const int hoehe = f().height();
    f().druckenKlick();
    ASSERT_EQ(druckablage.dateien.size(), 1);
    const QString seite = pdfseiten(druckablage.dateien[0]).join(QString());
    for (const char* text : {"Ersatz4", "Gau FAX 1", "1531", "1498", "Unterschrift Heimmannschaft",
                             "Die ordnungsgemäße Durchführung"})
        EXPECT_TRUE(seite.contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(f().height(), hoehe);
    EXPECT_TRUE(f().Label2[0]->isHidden());
    // A cancelled choice of the PDF file prints nothing and says nothing.
    druckablage.wahlabbrechen = true;
    f().druckenKlick();
    druckablage.wahlabbrechen = false;
    EXPECT_EQ(druckablage.dateien.size(), 1);
    EXPECT_EQ(f().height(), hoehe);
    f().beendenKlick();
    EXPECT_TRUE(meldungen().isEmpty());
    // One changed field is enough for the question to come back; No then closes without saving.
    f().tz[2]->setText(QStringLiteral("1"));
    dialoge.antworten = {Antwort::Nein};
    f().beendenKlick();
    EXPECT_EQ(meldungen(), QStringList{QStringLiteral(
                               "Die aktuellen Daten wurde geändert! Sollen die Änderungen gesichert werden?")});
}

TEST_F(Rundenwettkampffenstertest, BadFilesAndFailedWrites)
{
    fuellen(spiel());
    f().sevt[5]->setText(QStringLiteral("vorher"));
    // One line too few for the shortest valid file, and two lengths that break off within the
    // substitutes.
    for (int n : {24, 27, 33}) {
        QFile::remove(datenordner + QStringLiteral("x.RWK"));
        ASSERT_TRUE(Textdatei::schreiben(datenordner + QStringLiteral("x.RWK"),
                                         Rundenwettkampf::zeilen(Blatt{}).mid(0, n)));
        // The filled sheet counts as changed, so the question comes first and No lets the load go
        // on. The second message must name the refused file, and the field keeps its text.
        dialoge.antworten = {Antwort::Nein};
        f().ladenKlick();
        const QStringList texte = meldungen();
        ASSERT_EQ(texte.size(), 2) << n;
        EXPECT_TRUE(texte[1].contains(datenordner + QStringLiteral("x.RWK"))) << n;
        EXPECT_EQ(f().sevt[5]->text(), QStringLiteral("vorher"));
    }
    // The folder does not exist, so the save that Yes asks for fails with ENOENT.
    dateipfad = datenordner + QStringLiteral("fehlt/x.RWK");
    dialoge.antworten = {Antwort::Ja};
    f().beendenKlick();
    const QStringList texte = meldungen();
    ASSERT_EQ(texte.size(), 2);
    EXPECT_EQ(texte[1], QStringLiteral("Die Datei %1 konnte nicht geschrieben werden. Die Daten sind nicht gesichert."
                                       "\r\n\r\nAnlegen von \"%1\": %2")
                            .arg(dateipfad, Dateiersetzung::systemgrund(ENOENT)));
    // After a failed save the sheet still counts as changed and the window is not accepted, so the
    // entries are not lost and can be saved elsewhere.
    EXPECT_TRUE(f().geaendert());
    EXPECT_NE(f().result(), int(QDialog::Accepted));
}

TEST_F(Rundenwettkampffenstertest, RankingAndMail)
{
    Blatt b = spiel();
    b.sevt[5] = QStringLiteral("Schützen & Co");
    b.sevt[15] = QStringLiteral("Frau Weiß");
    fuellen(b);
    // The ranking goes to LISTE.TXT, and its name is left in listendatei, the shared variable for
    // the list file.
    f().einzelwertungKlick();
    QStringList liste;
    ASSERT_TRUE(Textdatei::lesen(datenordner + QStringLiteral("LISTE.TXT"), liste));
    EXPECT_EQ(liste, Rundenwettkampf::einzelwertung(b));
    EXPECT_EQ(listendatei, QStringLiteral("LISTE.TXT"));

    // Sent three times: once as "Frau Weiß" and twice in small letters. The remembered list tells
    // the two spellings apart but takes neither twice, so it has two entries, while mail address
    // and text 17 have one each.
    f().sendenKlick();
    f().sevt[15]->setText(QStringLiteral("frau weiß"));
    f().sendenKlick();
    f().sendenKlick();
    QStringList gemerkt;
    ASSERT_TRUE(Textdatei::lesen(datenordner + QStringLiteral("rwksevt15.txt"), gemerkt));
    EXPECT_EQ(gemerkt, (QStringList{QStringLiteral("Frau Weiß"), QStringLiteral("frau weiß")}));
    ASSERT_TRUE(Textdatei::lesen(datenordner + QStringLiteral("rwksevt16.txt"), gemerkt));
    EXPECT_EQ(gemerkt, QStringList{QStringLiteral("mail@example.org")});
    ASSERT_TRUE(Textdatei::lesen(datenordner + QStringLiteral("rwksevt17.txt"), gemerkt));
    EXPECT_EQ(gemerkt, QStringList{QStringLiteral("Gau FAX 1")});
    ASSERT_EQ(os.aufrufe.size(), 3);
    // Drops the first four characters of the recorded call, leaving the link; the 6 below is the
    // length of "&Body=".
    const QString link = os.aufrufe[0].mid(4);
    const QString koerper = QUrl::fromPercentEncoding(link.mid(link.indexOf(QStringLiteral("&Body=")) + 6).toLatin1());
    EXPECT_EQ(koerper.split(QStringLiteral("\r\n")).size(), 37);
    EXPECT_TRUE(koerper.contains(QStringLiteral("Endergebnis: Schützen & Co:  1530 Ringe  -  SV B:  1498 Ringe")));

    // The next sheet offers the remembered entries.
    fenster = std::make_unique<srwk>();
    // A new window reads the remembered contacts from the file, so its field offers both
    // spellings.
    EXPECT_EQ(f().sevt[15]->eintragsanzahl(), 2);
}

} // namespace

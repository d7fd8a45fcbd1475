/*
 * Drives the viewer for list files from file to screen: a test writes raw bytes to the file named
 * in listendatei, sets a handler that acts on the window while it is shown, and calls
 * listenausgabezeigen. The handler reads the text and closes the viewer; afterwards the test
 * checks that text, the copy in text.txt, the messages or the stored settings. Paths and settings
 * are globals, so they have to be set before the call that reads them. Some tests reach the viewer
 * through listenausgabe without showing it, and the last one checks the font and margin rules
 * without a window.
 */
#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Laufzustand.h"
#include "core/Einstellwerte.h"
#include "core/Einstellslots.h"
#include "core/Textdatei.h"
#include "output/textausgabe/A_Textausgabe.h"
#include "output/textausgabe/Ausgabeschrift.h"
#include "output/textausgabe/Listenausgabe.h"
#include "output/textausgabe/Textausgabedateien.h"
#include "platform/Dateiersetzung.h"
#include "platform/Schreibpunkte.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"
#include "support/Testumgebung.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <cerrno>

namespace {

// The bytes go out unchanged, so \xfc is one 8-bit character in the file. A failed ASSERT leaves
// just this helper; the calling test runs on.
void dateischreiben(const QString& pfad, const QByteArray& inhalt)
{
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(inhalt);
}

// A viewer test: a data folder, and the viewer unloaded afterwards, as the
// end of a program run does.
class Listenausgabe : public Testumgebung
{
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        datenordner = erwarteterDatenordner();
        ASSERT_TRUE(QDir().mkpath(datenordner));
        listendatei = datenordner + QStringLiteral("LISTE.TXT");
    }

    void TearDown() override
    {
        // Closing the viewer keeps it loaded, so without this a later test would start with the
        // font of an earlier one.
        listenausgabeentladen();
        Testumgebung::TearDown();
    }

    // Shows the viewer; `inhalt` receives the text box's text while it is
    // shown, then the viewer is closed with "&Schließen".
    void zeigenundschliessen(QString* inhalt = nullptr)
    {
        // The cast to a reference throws if another window comes up, so this helper suits runs
        // that show the viewer alone.
        dialoge.fensterbehandlung = [inhalt](QWidget& fenster) {
            auto& viewer = dynamic_cast<A_Textausgabe&>(fenster);
            if (inhalt)
                *inhalt = viewer.t->toPlainText();
            viewer.abbv->click();
        };
        listenausgabezeigen();
    }

    int gezeigteFenster() const
    {
        int anzahl = 0;
        // Each comparison adds 0 or 1. The log grows through a test, so protokoll has to be
        // cleared to count a single call.
        for (const auto& e : dialoge.protokoll)
            anzahl += e.art == GeskripteteDialoge::Eintrag::Art::Fenster;
        return anzahl;
    }

    QByteArray textdatei() const { return dateiinhalt(textausgabe::textdateipfad()); }
};

// A column is as wide as its widest cell, heading included: Müller and GESAMT give 6, Vorname and
// Beitrag 7 each. With " | " after each column a line has 6 + 7 + 7 + 9 = 29 characters, the
// length of the dashed line. The second table is measured afresh, giving 2 and 6.
TEST_F(Listenausgabe, LegtTabellenMitAusrichtungTrennzeilenUndSeitenumbruchAus)
{
    // #t# and #e# enclose a table and vanish from the output, #s# becomes a dashed line, and < or
    // > before a heading aligns its column left or right. The empty cell beside GESAMT still takes
    // its full width, and the lone # between the tables passes through as ordinary text.
    dateischreiben(listendatei, "Sch\xfctzenverein Tell   Datum: 01.03.2025\r\n"
                                "\r\n"
                                "Beitragsliste\r\n"
                                "=============\r\n"
                                "#t#\r\n"
                                "<Name|<Vorname|>Beitrag|\r\n"
                                "#s#\r\n"
                                "M\xfcller|J\xfcrgen|120,00|\r\n"
                                "Wei\xdf|\xc4nne|5,50|\r\n"
                                "#s#\r\n"
                                "GESAMT||125,50|\r\n"
                                "#e#\r\n"
                                "#\r\n"
                                "#t#\r\n"
                                "<Nr|>Anzahl|\r\n"
                                "1|3|\r\n"
                                "12|10|\r\n"
                                "#e#\r\n");
    const QByteArray erwartet = "Sch\xfctzenverein Tell   Datum: 01.03.2025\r\n"
                                "\r\n"
                                "Beitragsliste\r\n"
                                "=============\r\n"
                                "Name   | Vorname | Beitrag | \r\n"
                                "-----------------------------\r\n"
                                "M\xfcller | J\xfcrgen  |  120,00 | \r\n"
                                "Wei\xdf   | \xc4nne    |    5,50 | \r\n"
                                "-----------------------------\r\n"
                                "GESAMT |         |  125,50 | \r\n"
                                "#\r\n"
                                "Nr | Anzahl | \r\n"
                                "1  |      3 | \r\n"
                                "12 |     10 | \r\n";
    QString gezeigt;
    QString titel;
    dialoge.fensterbehandlung = [&](QWidget& fenster) {
        auto& viewer = dynamic_cast<A_Textausgabe&>(fenster);
        gezeigt = viewer.t->toPlainText();
        titel = viewer.windowTitle();
        viewer.abbv->click();
    };
    listenausgabezeigen();

    // The viewer's copy is UTF-8 behind the byte-order mark.
    EXPECT_EQ(textdatei(), "\xEF\xBB\xBF" + Textdatei::dekodieren(erwartet).toUtf8());
    // QPlainTextEdit hands its lines back with "\n", so the expected CR LF is reduced before
    // comparing.
    EXPECT_EQ(gezeigt, Textdatei::dekodieren(erwartet).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_EQ(titel, QStringLiteral("Listen-Ausgabe ") + QFileInfo(listendatei).absoluteFilePath());
    EXPECT_EQ(gezeigteFenster(), 1);
    EXPECT_TRUE(dialoge.meldungstexte().isEmpty());
    EXPECT_EQ(listenausgabegeladen, 1);
}

TEST_F(Listenausgabe, BleibtNachDemSchliessenVerborgenGeladenMitSeinerSchrift)
{
    dateischreiben(listendatei, "erste\r\n");
    zeigenundschliessen();
    A_Textausgabe& viewer = listenausgabe();
    EXPECT_TRUE(viewer.isHidden());
    // The click reaches the hidden window and raises the size by 5, from 10 to 15; the second
    // showing has to keep it while loading new text.
    viewer.plus5[1]->click();

    dateischreiben(listendatei, "zweite\r\n");
    QString gezeigt;
    zeigenundschliessen(&gezeigt);
    EXPECT_EQ(&listenausgabe(), &viewer);
    EXPECT_EQ(gezeigt, QStringLiteral("zweite\n"));
    EXPECT_EQ(viewer.groesse->text(), QStringLiteral("15"));
    EXPECT_EQ(viewer.t->font().pointSize(), 15);
}

TEST_F(Listenausgabe, FehlendeOderUnbenannteDateiMeldetUndLaesstTextTxtStehen)
{
    dateischreiben(textausgabe::textdateipfad(), "alt\r\n");
    for (const QString& name : {QString(), datenordner + QStringLiteral("FEHLT.TXT")}) {
        listendatei = name;
        // Reset so that the 1 expected below comes from this round's call, which sets it even when
        // there is no file to show.
        listenausgabegeladen = 0;
        dialoge.protokoll.clear();
        listenausgabezeigen();
        EXPECT_EQ(dialoge.meldungstexte(),
                  QStringList{QStringLiteral("Die gewünschte Datei ") + name + QStringLiteral(" existiert nicht")});
        EXPECT_EQ(gezeigteFenster(), 0);
        EXPECT_EQ(listenausgabegeladen, 1);
    }
    EXPECT_EQ(textdatei(), QByteArray("alt\r\n"));
}

TEST_F(Listenausgabe, LeereDateiGibtLeereTextTxt)
{
    dateischreiben(listendatei, "");
    dateischreiben(textausgabe::textdateipfad(), "alt\r\n");
    QString gezeigt = QStringLiteral("unberührt");
    zeigenundschliessen(&gezeigt);
    EXPECT_TRUE(QFile::exists(textausgabe::textdateipfad()));
    // An empty list yields a file of no bytes, without even the byte-order mark.
    EXPECT_EQ(textdatei(), QByteArray());
    EXPECT_EQ(gezeigt, QString());
}

TEST_F(Listenausgabe, MehrAlsDreissigSpaltenUndOffeneTabelleVerlierenKeineZeile)
{
    // 32 headings go in and 30 column separators come out. The data row has one cell and no #e#
    // follows, so the end of the file has to close the table, and the missing cells are padded to
    // the heading's length.
    QByteArray kopf = "#t#\r\n";
    for (int i = 1; i <= 32; ++i)
        kopf += "<S|";
    dateischreiben(listendatei, kopf + "\r\nwert|\r\n");
    zeigenundschliessen();
    QStringList zeilen;
    ASSERT_TRUE(Textdatei::lesen(textausgabe::textdateipfad(), zeilen));
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_EQ(zeilen[0].count(QStringLiteral(" | ")), 30);
    EXPECT_TRUE(zeilen[1].startsWith(QStringLiteral("wert | ")));
    EXPECT_EQ(zeilen[1].size(), zeilen[0].size());
}

// A list of any length is shown whole: no question, no outside editor, no
// cut in the middle of an entry (a 300-member result list runs far past
// what the old text box held).
TEST_F(Listenausgabe, LangeListeWirdGanzGezeigt)
{
    const QByteArray zeile(60000, 'x');
    QByteArray inhalt;
    for (int i = 0; i < 5; ++i)
        inhalt += zeile + "\r\n";
    inhalt += "ende\r\n";
    dateischreiben(listendatei, inhalt);
    QString gezeigt;
    zeigenundschliessen(&gezeigt);
    EXPECT_EQ(dialoge.meldungstexte(), QStringList());
    EXPECT_TRUE(os.aufrufe.isEmpty());
    EXPECT_EQ(gezeigteFenster(), 1);
    EXPECT_EQ(gezeigt.count(u'x'), 5 * 60000);
    EXPECT_TRUE(gezeigt.endsWith(QStringLiteral("ende\n")) || gezeigt.endsWith(QStringLiteral("ende"))) << gezeigt.right(20).toStdString();
    // The content is plain ASCII, which UTF-8 leaves as it is, so the copy holds the same bytes
    // behind the mark.
    EXPECT_EQ(textdatei(), "\xEF\xBB\xBF" + inhalt);
}

TEST_F(Listenausgabe, RueckkehrAusDerHilfeLiestDenBerichtNeuUndVerwirftAenderungen)
{
    dateischreiben(listendatei, "#t#\r\n<A|\r\nx|\r\n#e#\r\n");
    QString nachHilfe;
    // The help window passes through this same handler while the viewer's own call is still
    // running, hence the cast to a pointer, where null means help. Once hilfe->click() returns,
    // the help is closed and the list reread, so the text can be taken on the next line.
    dialoge.fensterbehandlung = [&](QWidget& fenster) {
        auto* viewer = dynamic_cast<A_Textausgabe*>(&fenster);
        if (!viewer)
            return; // the help window: closed at once
        viewer->t->setPlainText(QStringLiteral("vom Benutzer geändert"));
        viewer->hilfe->click();
        nachHilfe = viewer->t->toPlainText();
        viewer->abbv->click();
    };
    listenausgabezeigen();
    EXPECT_EQ(nachHilfe, QStringLiteral("A | \nx | \n"));
}

// The message names the file and the system's reason; the list is shown
// all the same. A data folder that is gone, and a disk that is full.
TEST_F(Listenausgabe, NichtSchreibbareTextTxtWirdMitGrundGemeldetUndDieListeTrotzdemGezeigt)
{
    dateischreiben(listendatei, "#t#\r\n<A|\r\nx|\r\n#e#\r\n");
    const QString fehlt = heimordner() + QStringLiteral("/fehlt/");
    // Kept aside because the loop overwrites datenordner. listendatei still holds its full path in
    // the real folder, so the list stays readable in both cases.
    const QString voll = datenordner;
    const QString nurAngezeigt =
        QStringLiteral("text.txt kann nicht geschrieben werden. Die Liste wird nur angezeigt.\r\n\r\n");
    struct Fall
    {
        QString ordner;
        bool vollerDatentraeger;
        QString meldung;
    };
    for (const Fall& fall :
         {Fall{fehlt, false,
               QStringLiteral("Die Datei ") + fehlt + nurAngezeigt + QStringLiteral("Anlegen von \"") + fehlt
                   + QStringLiteral("text.txt\": die Datei oder der Ordner ist nicht vorhanden")},
          Fall{voll, true,
               QStringLiteral("Die Datei ") + voll + nurAngezeigt + QStringLiteral("Schreiben von \"") + voll
                   + QStringLiteral("text.txt\": der Datenträger ist voll")}}) {
        datenordner = fall.ordner;
        // The fault is tied to the path of the intermediate file, which depends on datenordner, so
        // it is set after the folder has been changed.
        if (fall.vollerDatentraeger)
            Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Schreiben,
                                              Dateiersetzung::zwischenname(textausgabe::textdateipfad()), ENOSPC);
        dialoge.protokoll.clear();
        QString gezeigt;
        zeigenundschliessen(&gezeigt);
        // Lifts the fault before the checks, so that no later write runs into it.
        Schreibpunkte::zuruecksetzen();
        EXPECT_EQ(dialoge.meldungstexte(), QStringList{fall.meldung});
        EXPECT_EQ(gezeigt, QStringLiteral("A | \nx | \n"));
        EXPECT_FALSE(QFile::exists(textausgabe::textdateipfad()));
    }
}

TEST_F(Listenausgabe, SchriftwahlUndGespeicherteWerteBeimLaden)
{
    einstellwerte[Einstellslot::fettschrift] = 1;
    einstellwerte[Einstellslot::schriftgroesse] = 12;
    einstellwerte[Einstellslot::linkerrand] = 3;
    // The first call loads the viewer and takes over the stored settings, so they have to be in
    // place before it.
    A_Textausgabe& viewer = listenausgabe();
    EXPECT_TRUE(viewer.kon[0]->isChecked());
    EXPECT_FALSE(viewer.kon[1]->isChecked());
    EXPECT_TRUE(viewer.t->font().bold());
    EXPECT_EQ(viewer.t->font().pointSize(), 12);
    EXPECT_EQ(viewer.groesse->text(), QStringLiteral("12"));
    EXPECT_EQ(viewer.tz->text(), QStringLiteral("3"));
    EXPECT_TRUE(viewer.optiformat[0]->isChecked());
    EXPECT_GE(viewer.kom->index(), 0);
    EXPECT_EQ(viewer.t->font().family(), viewer.kom->text().trimmed());

    viewer.kon[1]->click();
    EXPECT_EQ(einstellwerte[Einstellslot::kursivschrift], 1);
    EXPECT_TRUE(viewer.t->font().italic());
    viewer.tz->setText(QStringLiteral("25"));
    // setText does not move the focus, so the step for leaving the field is called by hand; it
    // limits 25 to 20 and stores that.
    viewer.tzVerlassen();
    EXPECT_EQ(viewer.tz->text(), QStringLiteral("20"));
    EXPECT_EQ(einstellwerte[Einstellslot::linkerrand], 20);
}

TEST_F(Listenausgabe, GroessenknoepfeBleibenZwischenVierUndDreissig)
{
    A_Textausgabe& viewer = listenausgabe();
    struct Schritt
    {
        roCommand* knopf;
        int erwartet;
    };
    // Index 0 lowers the size and index 1 raises it. From 10 the steps give 11, then 6, then 1
    // lifted to the floor of 4, where one less changes nothing, then 9 and 14.
    const Schritt schritte[] = {{viewer.plus1[1], 11}, {viewer.plus5[0], 6}, {viewer.plus5[0], 4},
                                {viewer.plus1[0], 4},  {viewer.plus5[1], 9}, {viewer.plus5[1], 14}};
    for (const Schritt& s : schritte) {
        s.knopf->click();
        EXPECT_EQ(einstellwerte[Einstellslot::schriftgroesse], s.erwartet);
        EXPECT_EQ(viewer.groesse->text(), QString::number(s.erwartet));
    }
    einstellwerte[Einstellslot::schriftgroesse] = 28;
    // The label still shows 14, so reaching 30 proves that the button counts from the stored
    // value: 28 + 5 = 33, cut to 30. From 14 it would be 19.
    viewer.plus5[1]->click();
    EXPECT_EQ(einstellwerte[Einstellslot::schriftgroesse], 30);
    EXPECT_EQ(viewer.t->font().pointSize(), 30);
}

TEST(Ausgabeschrift, SchriftartwahlLinkerRandUndGroesse)
{
    using namespace ausgabeschrift;
    // The choice goes down in steps: Courier New, then the named fallback, matched case-blind,
    // then the first font of the list, and an empty name for an empty list. Blanks around a font
    // name do not hinder the match but stay in the result.
    EXPECT_EQ(schriftartwaehlen({"Arial", " Courier New ", "Monospace"}, "monospace"), QStringLiteral(" Courier New "));
    EXPECT_EQ(schriftartwaehlen({"DejaVu Sans", "Monospace"}, "monospace"), QStringLiteral("Monospace"));
    EXPECT_EQ(schriftartwaehlen({"DejaVu Sans", "Serif"}, "monospace"), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(schriftartwaehlen({}, "monospace"), QString());

    // Input is read with a decimal comma, rounded and held between 0 and 20; text without a number
    // counts as 0. Halves go to the even neighbour, so 2,5 gives 2 and 3,5 gives 4.
    const std::pair<const char*, int> raender[] = {{"25", 20}, {"-3", 0}, {"abc", 0}, {"2,5", 2},
                                                   {"3,5", 4}, {"7", 7},  {"", 0}};
    for (const auto& [text, erwartet] : raender)
        EXPECT_EQ(linkerrandlesen(QString::fromLatin1(text)), erwartet) << text;
}

} // namespace

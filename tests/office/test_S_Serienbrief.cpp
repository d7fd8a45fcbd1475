#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Textdatei.h"
#include "core/hilfe/Dateiwahl.h"
#include "core/hilfe/S_Dateispeichern.h"
#include "members/Mitgliederumgebung.h"
#include "office/serienbrief/Etikettenwerte.h"
#include "office/serienbrief/S_Etikettengroesse.h"
#include "office/serienbrief/S_Serienbrief.h"
#include "office/serienbrief/Serienbriefausgabe.h"
#include "office/serienbrief/Serienbriefdatei.h"
#include "output/mail/Mailuebergabe.h"
#include "output/mail/S_Mailausgabe.h"
#include "platform/Dateiersetzung.h"
#include "platform/Dateileerung.h"
#include "platform/Datenbank.h"
#include "platform/drucker/Drucker.h"
#include "platform/Schreibpunkte.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "support/Druckbedienung.h"
#include "support/Mailablage.h"
#include "support/Pdfauslesen.h"
#include "support/Schreibschutz.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>

namespace {

const QString keineMitglieder = QStringLiteral(
    "Es wurden keine Mitglieder gefunden. Bitte beachten Sie, daß der Serienbrief nur für selektierte Mitglieder "
    "ohne Postsperre erstellbar ist!");
const QString nichtDruckbar = QStringLiteral(
    "Der Serienbrief kann nicht gedruckt werden, weil keine Mitglieder selektiert sind bzw. ggf. eine Postsperre "
    "bei den selektierten Mitgliedern eingerichtet ist!");
const QString keineUmleitung =
    QStringLiteral("Bei einem Etikettendruck ist eine Umleitung als Textausgabe oder Mail nicht möglich!");
const QString ueberschreiben =
    QStringLiteral("Der Serienbrief existiert bereits auf dem Datenträger! Soll die Datei überschrieben werden?");

// The text output and the mail hand-over of the last run, as the files
// hold them.
struct Laufdateien
{
    QByteArray liste;
    QByteArray mail;
    bool operator==(const Laufdateien&) const = default;
};

void PrintTo(const Laufdateien& dateien, std::ostream* os)
{
    *os << "liste.txt \"" << dateien.liste.toStdString() << "\", mail.txt \"" << dateien.mail.toStdString() << '"';
}

// A club of six: four selected and living (Schmidt with a postal block,
// Weber without a mail address), one deceased and one not selected.
class Serienbrief : public Mitgliederumgebung
{
protected:
    void SetUp() override
    {
        Mitgliederumgebung::SetUp();
        aufrufmodus = 304;
    }

    void vereinanlegen()
    {
        mitglied("Müller", "Hans", "X", "A", "hans@example.de", "");
        mitglied("Schmidt", "Anna", "X", "A", "anna@example.de", "X");
        mitglied("Weber", "Karl", "X", "A", "", "");
        mitglied("Zorn", "Eva", "X", "P", "eva@example.de", "");
        mitglied("Alt", "Otto", "X", "V", "otto@example.de", "");
        mitglied("Bauer", "Max", "", "A", "max@example.de", "");
        listefuellen();
    }

    int mitglied(const char* nachname, const char* vorname, const char* selektiert, const char* aktiv,
                 const char* mail, const char* postsperre)
    {
        return mitgliedanlegen({{"Nachname", QString::fromUtf8(nachname)}, {"Vorname", QString::fromUtf8(vorname)},
                                {"Selektiert", selektiert}, {"Aktiv", aktiv}, {"Mail", mail},
                                {"Postsperre", postsperre}, {"Strasse", "Hauptstraße 1"}, {"Ort", "Tellheim"}});
    }

    static QString inhalt(const QString& pfad) { return Textdatei::dekodieren(dateiinhalt(pfad)); }
    static QString listeninhalt() { return inhalt(datenordner + QStringLiteral("liste.txt")); }

    static QString listenpfad() { return datenordner + QStringLiteral("liste.txt"); }
    static Laufdateien laufdateien() { return {dateiinhalt(listenpfad()), dateiinhalt(mailuebergabepfad())}; }
    // Files of a run before, neither of them empty.
    static Laufdateien laufdateienschreiben()
    {
        EXPECT_TRUE(Textdatei::schreiben(listenpfad(), {QStringLiteral("Liebe(r) Hans"), QStringLiteral("#")}));
        EXPECT_TRUE(mailuebergabeschreiben({{QStringLiteral("Zorn Eva"), QStringLiteral("eva@example.de"),
                                             {QStringLiteral("Liebe Eva")}, 4}}));
        return laufdateien();
    }

    QStringList fenster;
    QString gezeigteListe;
    QString gezeigteMails;

    // The report viewer and the mail window as the run opens them: what they
    // were given is kept, and the mail window sends to its highlighted members.
    void fensterMitschreiben()
    {
        dialoge.fensterbehandlung = [this](QWidget& w) {
            fenster << w.objectName();
            if (auto* mail = qobject_cast<S_Mailausgabe*>(&w)) {
                gezeigteMails = inhalt(datenordner + QStringLiteral("mail.txt"));
                mail->te[3]->setText(QStringLiteral("Einladung"));
                mail->druckenKlick();
                mail->abbvKlick();
            } else if (w.objectName() == QStringLiteral("A_Textausgabe")) {
                gezeigteListe = inhalt(listendatei);
            }
        };
    }
};

TEST_F(Serienbrief, OhneMitgliederMeldungLeereListeUndBeideAblehnungen)
{
    mitglied("Bauer", "Max", "", "A", "", "");
    S_Serienbrief f(&liste);
    EXPECT_EQ(dialoge.meldungstexte(), QStringList{keineMitglieder});
    EXPECT_EQ(f.li->zeilenanzahl(), 0);
    f.t->setPlainText(QStringLiteral("Text"));
    for (int i = 0; i < 3; ++i)
        f.druckenKlick(i);
    aufrufmodus = 305;
    f.druckenKlick(1);
    EXPECT_EQ(dialoge.meldungstexte().mid(1), (QStringList{nichtDruckbar, nichtDruckbar, nichtDruckbar, nichtDruckbar}));
    EXPECT_FALSE(QFile::exists(datenordner + QStringLiteral("liste.txt")));
    EXPECT_TRUE(druckablage.dateien.isEmpty());
}

TEST_F(Serienbrief, EtikettenmodusLehntTextUndMailAb)
{
    vereinanlegen();
    aufrufmodus = 305;
    S_Serienbrief f(&liste);
    EXPECT_EQ(f.li->zeilenanzahl(), 4);
    f.druckenKlick(1);
    f.druckenKlick(2);
    EXPECT_EQ(dialoge.meldungstexte(), (QStringList{keineUmleitung, keineUmleitung}));
    EXPECT_FALSE(QFile::exists(datenordner + QStringLiteral("liste.txt")));
}

// The text output with and without the postal block: a member with the block
// gets no lines and no "#"; umlauts converted when ticked, also in the data.
TEST_F(Serienbrief, TextausgabeMitUndOhnePostsperre)
{
    vereinanlegen();
    fensterMitschreiben();
    S_Serienbrief f(&liste);
    ASSERT_EQ(f.li->zeilenanzahl(), 4);
    EXPECT_EQ(f.li->zelltext(1, 1), QStringLiteral("Müller"));
    f.t->setPlainText(QStringLiteral("Liebe(r) &&vorn& &&nachn&,\nGrüße aus der Straße – 5 € `x`"));
    f.druckenKlick(1);
    const QString ohneSperre = QStringLiteral("Liebe(r) Hans Müller,\r\nGrüße aus der Straße – 5 € `x`\r\n#\r\n"
                                              "Liebe(r) Karl Weber,\r\nGrüße aus der Straße – 5 € `x`\r\n#\r\n"
                                              "Liebe(r) Eva Zorn,\r\nGrüße aus der Straße – 5 € `x`\r\n#\r\n");
    EXPECT_EQ(gezeigteListe, ohneSperre);
    EXPECT_EQ(fenster, QStringList{QStringLiteral("A_Textausgabe")});
    EXPECT_EQ(listendatei, datenordner + QStringLiteral("liste.txt"));
    EXPECT_FALSE(f.meter->isVisible());
    EXPECT_EQ(f.meter->value(), 0);

    f.konpostsperre->setChecked(true);
    f.aouwandel->setChecked(true);
    f.druckenKlick(1);
    EXPECT_TRUE(listeninhalt().startsWith(QStringLiteral("Liebe(r) Hans Mueller,\r\nGruesse aus der Strasse")));
    EXPECT_TRUE(listeninhalt().contains(QStringLiteral("Liebe(r) Anna Schmidt,\r\n")));
    EXPECT_EQ(listeninhalt().count(QStringLiteral("#\r\n")), 4);
    EXPECT_TRUE(inhalt(datenordner + QStringLiteral("mail.txt")).isEmpty());
    EXPECT_EQ(inhalt(datenordner + QStringLiteral("druck.txt")),
              QStringLiteral("Liebe(r) &&vorn& &&nachn&,\r\nGrüße aus der Straße – 5 € `x`\r\n"));
}

// A file that cannot be written is named with the reason, after the
// window's own sentence: the letter's save as well as a run's output files.
TEST_F(Serienbrief, SchreibfehlerNennenDateiUndGrund)
{
    vereinanlegen();
    struct Schreibfall
    {
        const char* was;
        QString datei; // a folder stands at its name
        std::function<void(S_Serienbrief&)> ausloesen;
        QString satz;
    };
    const QString brief = datenordner + QStringLiteral("brief.SBR");
    const Schreibfall faelle[] = {
        {"Text der Ausgabe", QStringLiteral("liste.txt"), [](S_Serienbrief& f) { f.druckenKlick(1); },
         QStringLiteral("Die Datei liste.txt konnte nicht geschrieben werden. Der Serienbrief wurde nicht ausgegeben.")},
        {"Brief der Ausgabe", QStringLiteral("druck.txt"), [](S_Serienbrief& f) { f.druckenKlick(1); },
         QStringLiteral("Die Datei druck.txt konnte nicht geschrieben werden. Der Serienbrief wurde nicht ausgegeben.")},
        {"Speichern des Briefs", QStringLiteral("brief.SBR"),
         [this, brief](S_Serienbrief& f) {
             dateipfad = brief;
             dialoge.antworten = {Antwort::Ja}; // overwrite what stands there
             f.sichernKlick(0);
         },
         QStringLiteral("Der Serienbrief konnte nicht gespeichert werden: ") + brief},
    };
    for (const Schreibfall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        const QString pfad = datenordner + fall.datei;
        QFile::remove(pfad); // left by the case before
        ASSERT_TRUE(QDir().mkpath(pfad));
        S_Serienbrief f(&liste);
        f.t->setPlainText(QStringLiteral("Liebe(r) &&vorn&"));
        dialoge.protokoll.clear();
        fall.ausloesen(f);
        ASSERT_FALSE(dialoge.meldungstexte().isEmpty());
        EXPECT_EQ(dialoge.meldungstexte().last(), fall.satz + QStringLiteral("\r\n\r\nUmbenennen in \"") + pfad
                                                     + QStringLiteral("\": ") + Dateiersetzung::systemgrund(EISDIR));
        ASSERT_TRUE(QDir(pfad).removeRecursively());
        dateipfad.clear();
    }
}

// Every run leaves "druck.txt" with its own letter and "mail.txt" empty,
// however they stood before: a letter of the same length with other bytes
// replaces the old one, and a hand-over left from a mail run is emptied.
TEST_F(Serienbrief, DruckUndMaildateiGehoerenDemLetztenLauf)
{
    vereinanlegen();
    fensterMitschreiben();
    const QString druck = datenordner + QStringLiteral("druck.txt");
    const QString mail = datenordner + QStringLiteral("mail.txt");
    S_Serienbrief f(&liste);
    f.t->setPlainText(QStringLiteral("Hallo &&vorn&"));
    f.druckenKlick(1);
    ASSERT_EQ(inhalt(druck), QStringLiteral("Hallo &&vorn&\r\n"));

    ASSERT_TRUE(Textdatei::schreiben(mail, {QStringLiteral("###Mailinfo###"), QStringLiteral("Alt Otto"),
                                            QStringLiteral("otto@example.de"), QStringLiteral("alt"),
                                            QStringLiteral("#")}));
    f.t->setPlainText(QStringLiteral("Moin! &&vorn&"));
    f.druckenKlick(1);
    EXPECT_EQ(inhalt(druck), QStringLiteral("Moin! &&vorn&\r\n"));
    EXPECT_TRUE(gezeigteListe.startsWith(QStringLiteral("Moin! Hans\r\n#\r\nMoin! Karl\r\n")));
    EXPECT_TRUE(QFile::exists(mail));
    EXPECT_TRUE(dateiinhalt(mail).isEmpty());
}

// Mail: one block per member with an address in "mail.txt", the member
// without one in the report viewer first, then one message to each.
TEST_F(Serienbrief, MailausgabeSchicktJedemSeinenBrief)
{
    vereinanlegen();
    Mailablage ablage;
    fensterMitschreiben();
    S_Serienbrief f(&liste);
    f.t->setPlainText(QStringLiteral("Hallo &&vorn&,\nbis bald"));
    f.druckenKlick(2);
    EXPECT_EQ(fenster, (QStringList{QStringLiteral("A_Textausgabe"), QStringLiteral("S_Mailausgabe")}));
    EXPECT_TRUE(dialoge.meldungstexte().value(0).startsWith(QStringLiteral("Sie hatten den Serienbrief für Mailing")));
    EXPECT_EQ(gezeigteListe, QStringLiteral("Hallo Karl,\r\nbis bald\r\n#\r\n"));
    EXPECT_EQ(gezeigteMails, QStringLiteral("###Mailinfo### 1\r\nMüller Hans\r\nhans@example.de\r\nHallo Hans,\r\n"
                                            "bis bald\r\n#\r\n###Mailinfo### 4\r\nZorn Eva\r\neva@example.de\r\n"
                                            "Hallo Eva,\r\nbis bald\r\n#\r\n"));
    const auto post = ablage.post();
    ASSERT_EQ(post.size(), 2u);
    EXPECT_EQ(post[0].empfaenger(), QStringList{QStringLiteral("hans@example.de")});
    EXPECT_TRUE(post[0].text().contains(QStringLiteral("Hallo Hans,")));
    EXPECT_FALSE(post[0].text().contains(QStringLiteral("Eva")));
    EXPECT_EQ(post[1].empfaenger(), QStringList{QStringLiteral("eva@example.de")});
    EXPECT_FALSE(post[1].text().contains(QStringLiteral("Hans")));
}

// Names beyond Windows-1252 and with an apostrophe reach their mails whole,
// in the letter and in the hand-over's blocks; each member's block carries
// his number, so he is marked and gets his letter. A member whose block
// went out to nobody (unmarked in the mail window) is named.
TEST_F(Serienbrief, MailFindetJedesMitgliedUeberSeineNummer)
{
    mitglied("Żółw", "Łukasz", "X", "A", "lukasz@example.pl", "");
    mitglied("O'Connor", "Seán", "X", "A", "sean@example.ie", "");
    mitglied("Müller", "Hans", "X", "A", "hans@example.de", "");
    const int eva = mitglied("Weiß", "Eva", "X", "A", "eva@example.de", "");
    listefuellen();
    Mailablage ablage;
    QStringList markiert;
    dialoge.fensterbehandlung = [&](QWidget& w) {
        auto& mail = dynamic_cast<S_Mailausgabe&>(w);
        for (const int zeile : mail.li->markierteZeilen()) {
            markiert << mail.li->zelltext(zeile, 2);
            if (mail.mitglieder().value(zeile - 1).id == eva)
                mail.li->setMarkiert(zeile, false);
        }
        mail.te[3]->setText(QStringLiteral("Einladung"));
        mail.druckenKlick();
        mail.abbvKlick();
    };
    QString uebergabe;
    dialoge.fensterbehandlung = [&, senden = dialoge.fensterbehandlung](QWidget& w) {
        uebergabe = inhalt(datenordner + QStringLiteral("mail.txt"));
        senden(w);
    };
    S_Serienbrief f(&liste);
    f.t->setPlainText(QStringLiteral("Hallo &&vorn& &&nachn&"));
    f.druckenKlick(2);
    markiert.sort();
    EXPECT_EQ(markiert, (QStringList{"Eva", "Hans", "Seán", "Łukasz"}));
    EXPECT_TRUE(uebergabe.contains(QStringLiteral("\r\nŻółw Łukasz\r\nlukasz@example.pl\r\nHallo Łukasz Żółw\r\n")))
        << uebergabe.toStdString();
    const auto post = ablage.post();
    ASSERT_EQ(post.size(), 3u);
    const auto text = [&post](const char* adresse) {
        const auto an = std::find_if(post.begin(), post.end(), [adresse](const auto& m) {
            return m.empfaenger() == QStringList{QString::fromLatin1(adresse)};
        });
        return an == post.end() ? QString() : an->text();
    };
    EXPECT_TRUE(text("lukasz@example.pl").startsWith(QStringLiteral("Hallo Łukasz Żółw")))
        << text("lukasz@example.pl").toStdString();
    EXPECT_TRUE(text("sean@example.ie").startsWith(QStringLiteral("Hallo Seán O'Connor")))
        << text("sean@example.ie").toStdString();
    EXPECT_EQ(dialoge.meldungstexte().last(),
              QStringLiteral("Es wurden 3 Mails versendet.\r\n\r\nKeine Mail erhalten haben:\r\nWeiß Eva"));
}

TEST_F(Serienbrief, MailausgabeOhneAdressenloseZeigtNurDasMailfenster)
{
    mitglied("Müller", "Hans", "X", "A", "hans@example.de", "");
    mitglied("Weber", "Karl", "X", "A", "", "X");
    listefuellen();
    Mailablage ablage;
    fensterMitschreiben();
    S_Serienbrief f(&liste);
    f.t->setPlainText(QStringLiteral("Hallo"));
    f.druckenKlick(2);
    EXPECT_EQ(fenster, QStringList{QStringLiteral("S_Mailausgabe")});
    // Only the mail window's own report of what it sent.
    EXPECT_EQ(dialoge.meldungstexte(), QStringList{QStringLiteral("Es wurde 1 Mail versendet.")});
    EXPECT_TRUE(listeninhalt().isEmpty());
}

// "Neu", "Laden", "Speichern", "Speichern unter" and closing with their
// questions; the letter file read back is the file written, byte for byte.
TEST_F(Serienbrief, SpeichernLadenUndRundreiseBytegenau)
{
    vereinanlegen();
    S_Serienbrief f(&liste);
    f.t->setPlainText(QStringLiteral("Sehr geehrte(r) &&anrede&,\n\nÄrger mit O`Neill – 5 €\n"));
    EXPECT_TRUE(f.geaendert());
    f.etikettendialog().werte().setText(Etikettenwerte::startspalte, QStringLiteral("2"));
    dialoge.fensterbehandlung = [](QWidget& w) {
        auto& speichern = dynamic_cast<S_Dateispeichern&>(w);
        speichern.t->eingabefeld()->setText(QStringLiteral("brief"));
        speichern.ok->click();
    };
    f.sichernKlick(0);
    const QString pfad = datenordner + QStringLiteral("brief.SBR");
    ASSERT_TRUE(QFile::exists(pfad)) << dialoge.meldungstexte().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(f.geaendert());
    EXPECT_EQ(dateipfad, pfad);
    const QByteArray geschrieben = dateiinhalt(pfad);
    EXPECT_TRUE(geschrieben.startsWith("\xEF\xBB\xBF" "ZEB 7.0\r\n"));
    EXPECT_TRUE(geschrieben.endsWith(QStringLiteral("\r\n\r\nÄrger mit O`Neill – 5 €\r\n\r\n").toUtf8()));

    // Unchanged: "Speichern" writes nothing and asks nothing.
    f.sichernKlick(0);
    EXPECT_TRUE(dialoge.meldungstexte().isEmpty());

    f.neuKlick();
    EXPECT_EQ(f.t->toPlainText(), QString());
    EXPECT_EQ(dateipfad, QString());
    f.etikettendialog().werte().setText(Etikettenwerte::startspalte, QStringLiteral("1"));
    f.ladenKlick();
    EXPECT_EQ(f.t->toPlainText(), QStringLiteral("Sehr geehrte(r) &&anrede&,\n\nÄrger mit O`Neill – 5 €\n"));
    EXPECT_EQ(f.etikettendialog().t[8]->text(), QStringLiteral("2"));
    EXPECT_FALSE(f.geaendert());
    EXPECT_EQ(dateipfad, pfad);

    // A loaded letter saved again is the same file, after the overwrite question.
    f.t->setPlainText(f.t->toPlainText());
    dialoge.antworten.push_back(Antwort::Ja);
    f.sichernKlick(0);
    EXPECT_EQ(dialoge.meldungstexte(), QStringList{ueberschreiben});
    EXPECT_EQ(dateiinhalt(pfad), geschrieben);

    // A changed letter: "Neu" asks; Cancel keeps it.
    f.t->setPlainText(QStringLiteral("anders"));
    dialoge.antworten.push_back(Antwort::Abbrechen);
    f.neuKlick();
    EXPECT_EQ(f.t->toPlainText(), QStringLiteral("anders"));
    EXPECT_TRUE(dialoge.protokoll.back().mitAbbrechen);
    // No drops it without saving.
    dialoge.antworten.push_back(Antwort::Nein);
    f.neuKlick();
    EXPECT_EQ(f.t->toPlainText(), QString());
    EXPECT_EQ(dateiinhalt(pfad), geschrieben);
}

TEST_F(Serienbrief, SpeichernUnterBehaeltDenAltenNamenBeiAbbruch)
{
    vereinanlegen();
    S_Serienbrief f(&liste);
    dateipfad = datenordner + QStringLiteral("alt.SBR");
    dialoge.fensterbehandlung = [](QWidget& w) { dynamic_cast<S_Dateispeichern&>(w).beenden->click(); };
    f.kuerzelGewaehlt(1);
    EXPECT_FALSE(f.geaendert());
    f.sichernKlick(0);
    EXPECT_FALSE(QFile::exists(dateipfad));
    f.sichernKlick(1);
    EXPECT_EQ(dateipfad, datenordner + QStringLiteral("alt.SBR"));
}

TEST_F(Serienbrief, KuerzelWirdAmAnfangDerAuswahlEingefuegt)
{
    vereinanlegen();
    S_Serienbrief f(&liste);
    f.t->setPlainText(QStringLiteral("Hallo Welt"));
    QTextCursor cursor = f.t->textCursor();
    cursor.setPosition(6);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    f.t->setTextCursor(cursor);
    f.kom2->setIndex(2);
    EXPECT_EQ(f.t->toPlainText(), QStringLiteral("Hallo &&vorn&Welt"));
}

TEST_F(Serienbrief, ZuKurzeDateiWirdAbgelehntUndDerBriefBleibt)
{
    vereinanlegen();
    ASSERT_TRUE(Textdatei::schreiben(datenordner + QStringLiteral("kurz.SBR"),
                                     {"ZEB 7.0", "Arial", "12", "1", "1", "60", "40", "70", "50", "2", "5", "1"}));
    S_Serienbrief f(&liste);
    f.t->setPlainText(QStringLiteral("mein Brief"));
    dialoge.antworten.push_back(Antwort::Nein);
    f.ladenKlick();
    EXPECT_EQ(f.t->toPlainText(), QStringLiteral("mein Brief"));
    EXPECT_TRUE(dialoge.meldungstexte().last().contains(QStringLiteral("kurz.SBR")));
}

// Closing a changed new letter opens the name dialog; cancelling it, by
// any way of closing, keeps the window open with its letter, as does "Neu"
// answered with Yes. Once saved, the window closes and writes the label
// values.
TEST_F(Serienbrief, NichtGesichertBleibtDerBriefOffenGesichertSchliesstEr)
{
    vereinanlegen();
    aufrufmodus = 305;
    S_Serienbrief f(&liste);
    f.show();
    f.t->setPlainText(QStringLiteral("neu"));
    f.etikettendialog().t[9]->setText(QStringLiteral("3"));
    QStringList gezeigt;
    QString name;
    dialoge.fensterbehandlung = [&gezeigt, &name](QWidget& w) {
        gezeigt << w.objectName();
        auto& speichern = dynamic_cast<S_Dateispeichern&>(w);
        speichern.t->eingabefeld()->setText(name);
        (name.isEmpty() ? speichern.beenden : speichern.ok)->click();
    };
    f.schliessenKlick();
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.close());
    dialoge.antworten.push_back(Antwort::Ja);
    f.neuKlick();
    EXPECT_EQ(gezeigt.size(), 4);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.t->toPlainText(), QStringLiteral("neu"));
    EXPECT_TRUE(passendedateien(datenordner, QStringLiteral("*.SBR")).isEmpty());
    EXPECT_FALSE(QFile::exists(datenordner + Etikettenwerte::dateiname()));

    name = QStringLiteral("Brief");
    EXPECT_TRUE(f.close());
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(QFile::exists(datenordner + QStringLiteral("Brief.SBR")));
    QStringList zeilen;
    ASSERT_TRUE(Textdatei::lesen(datenordner + Etikettenwerte::dateiname(), zeilen));
    EXPECT_EQ(zeilen, (QStringList{"1", "1", "60", "40", "70", "50", "2", "5", "1", "3", "0", "0"}));
}

// The printable area's top left corner on the PDF page, in points.
QPointF druckbereich()
{
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    return drucker.pageLayout().paintRect(QPageLayout::Point).topLeft();
}

// Letters: the first one line below the top, the next at the top of its own
// page, 2 cm from the left edge, and no empty page after the last.
TEST_F(Serienbrief, BriefdruckJedesMitgliedAufEigenerSeite)
{
    vereinanlegen();
    S_Serienbrief f(&liste);
    f.kom->setText(QStringLiteral("DejaVu Sans"));
    f.kom1->setText(QStringLiteral("12"));
    f.t->setPlainText(QStringLiteral("Brief an &&nachn&\nZweite Zeile"));
    f.druckenKlick(0);
    ASSERT_EQ(druckablage.dateien.size(), 1);
    std::vector<Pdfseitengroesse> seiten;
    const auto woerter = pdfwoerter(druckablage.dateien[0], &seiten);
    EXPECT_EQ(seiten.size(), 3u);
    const QPointF ursprung = druckbereich();
    const Pdfwort mueller = pdfwort(woerter, QStringLiteral("Müller"));
    const Pdfwort weber = pdfwort(woerter, QStringLiteral("Weber"));
    const Pdfwort zorn = pdfwort(woerter, QStringLiteral("Zorn"));
    EXPECT_EQ(mueller.seite, 1);
    EXPECT_EQ(weber.seite, 2);
    EXPECT_EQ(zorn.seite, 3);
    const Pdfwort brief = pdfwort(woerter, QStringLiteral("Brief"));
    EXPECT_NEAR(brief.links, ursprung.x() + 56.7, 1);
    const double zeile = pdfwort(woerter, QStringLiteral("Zweite")).oben - brief.oben;
    EXPECT_NEAR(brief.oben, ursprung.y() + zeile, 1);
    double obenSeite2 = 0;
    for (const Pdfwort& w : woerter)
        if (w.seite == 2 && w.text == QStringLiteral("Brief"))
            obenSeite2 = w.oben;
    EXPECT_NEAR(obenSeite2, ursprung.y(), 1);
    EXPECT_TRUE(dialoge.meldungstexte().isEmpty());
}

// Labels on a sheet of 2 x 5 begun at column 2, row 5: the first member on
// the sheet's last label, the next ones on a new sheet from its first
// label; afterwards the dialog shows the next free label.
TEST_F(Serienbrief, EtikettendruckUeberZweiBoegen)
{
    vereinanlegen();
    aufrufmodus = 305;
    S_Serienbrief f(&liste);
    f.kom->setText(QStringLiteral("DejaVu Sans"));
    f.t->setPlainText(QStringLiteral("&&nachn&\n&&ort&"));
    f.etikettendialog().t[8]->setText(QStringLiteral("2"));
    f.etikettendialog().t[9]->setText(QStringLiteral("5"));
    f.druckenKlick(0);
    ASSERT_EQ(druckablage.dateien.size(), 1);
    std::vector<Pdfseitengroesse> seiten;
    const auto woerter = pdfwoerter(druckablage.dateien[0], &seiten);
    EXPECT_EQ(seiten.size(), 2u);
    const QPointF ursprung = druckbereich();
    const auto erwartet = [&](const char* name, int seite, int spalte, int reihe) {
        const Pdfwort w = pdfwort(woerter, QString::fromUtf8(name));
        EXPECT_EQ(w.seite, seite) << name;
        EXPECT_NEAR(w.links, ursprung.x() + 56.7 + ((spalte - 1) * 70 + 1) * 56.7 / 20, 1) << name;
        EXPECT_NEAR(w.oben, ursprung.y() + ((reihe - 1) * 50 + 1) * 56.7 / 20, 1) << name;
    };
    erwartet("Müller", 1, 2, 5);
    erwartet("Weber", 2, 1, 1);
    erwartet("Zorn", 2, 2, 1);
    EXPECT_EQ(f.etikettendialog().t[8]->text(), QStringLiteral("1"));
    EXPECT_EQ(f.etikettendialog().t[9]->text(), QStringLiteral("2"));
}

TEST_F(Serienbrief, DruckerfehlerGibtEineMeldungUndBeendetDenLauf)
{
    vereinanlegen();
    druckablage.unbeschreibbar = true;
    S_Serienbrief f(&liste);
    f.t->setPlainText(QStringLiteral("Brief"));
    f.druckenKlick(0);
    EXPECT_EQ(dialoge.meldungstexte().size(), 1);
    EXPECT_FALSE(f.meter->isVisible());
    EXPECT_FALSE(QApplication::overrideCursor());
}

// Cancelling the PDF file of a machine without a printer prints nothing and
// says nothing beyond the notice, letters and labels alike: no progress, no
// hourglass, the labels' next place stays where it was, and the text output
// of the last run is kept.
TEST_F(Serienbrief, AbgebrocheneDateiwahlDrucktNichtsUndSagtNichts)
{
    vereinanlegen();
    const Systemdruck ohneDrucker{heimordner()};
    const QString ausgabe = datenordner + QStringLiteral("liste.txt");
    ASSERT_TRUE(Textdatei::schreiben(ausgabe, {QStringLiteral("vom letzten Lauf")}));
    const QString datei = QStringLiteral("Datei: ") + pdfdateititel;
    const std::pair<int, QStringList> faelle[] = {{304, {QStringLiteral("Meldung: ") + pdfdruckhinweis, datei}},
                                                  {305, {datei}}};
    for (const auto& [modus, gespraech] : faelle) {
        aufrufmodus = modus;
        S_Serienbrief f(&liste);
        f.t->setPlainText(QStringLiteral("&&nachn&"));
        f.etikettendialog().t[8]->setText(QStringLiteral("2"));
        f.etikettendialog().t[9]->setText(QStringLiteral("5"));
        dialoge.protokoll.clear();
        f.druckenKlick(0);
        EXPECT_EQ(druckgespraech(dialoge), gespraech) << modus;
        EXPECT_FALSE(f.meter->isVisible());
        EXPECT_FALSE(QApplication::overrideCursor());
        EXPECT_EQ(f.etikettendialog().t[8]->text(), QStringLiteral("2"));
        EXPECT_EQ(f.etikettendialog().t[9]->text(), QStringLiteral("5"));
    }
    EXPECT_TRUE(QDir(heimordner()).entryList({QStringLiteral("*.pdf*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
    EXPECT_EQ(inhalt(ausgabe), QStringLiteral("vom letzten Lauf\r\n"));
}

// A print that cannot start, its target folder read-only or not there at
// all, keeps the text output and the mail hand-over of the last run byte
// for byte, letters and labels alike; the labels' next place stays.
TEST_F(Serienbrief, DruckDerNichtBeginntBehaeltDieDateienDesLetztenLaufs)
{
    vereinanlegen();
    for (const int modus : {304, 305}) {
        for (const bool schreibgeschuetzt : {true, false}) {
            SCOPED_TRACE(modus);
            SCOPED_TRACE(schreibgeschuetzt ? "schreibgeschützt" : "fehlt");
            const Laufdateien vorher = laufdateienschreiben();
            ASSERT_FALSE(vorher.liste.isEmpty() || vorher.mail.isEmpty());
            aufrufmodus = modus;
            S_Serienbrief f(&liste);
            f.t->setPlainText(QStringLiteral("&&nachn&"));
            f.etikettendialog().t[8]->setText(QStringLiteral("2"));
            f.etikettendialog().t[9]->setText(QStringLiteral("4"));
            const QString ordner = heimordner() + QStringLiteral("/ziel%1%2").arg(modus).arg(schreibgeschuetzt);
            Pdfdruckziel ziel(ordner);
            ziel.unbeschreibbar = !schreibgeschuetzt;
            std::optional<Schreibschutz> schutz;
            if (schreibgeschuetzt) {
                schutz.emplace(ordner, heimordner());
                ASSERT_TRUE(schutz->wirksam());
            }
            dialoge.protokoll.clear();
            f.druckenKlick(0);
            schutz.reset();
            ASSERT_EQ(dialoge.meldungstexte().size(), 1);
            EXPECT_TRUE(dialoge.meldungstexte()[0].startsWith(
                QStringLiteral("Der Druckauftrag konnte nicht gestartet werden.")))
                << dialoge.meldungstexte()[0].toStdString();
            EXPECT_EQ(laufdateien(), vorher);
            ASSERT_EQ(ziel.dateien.size(), 1);
            EXPECT_FALSE(QFile::exists(ziel.dateien[0]));
            EXPECT_EQ(f.etikettendialog().t[8]->text(), QStringLiteral("2"));
            EXPECT_EQ(f.etikettendialog().t[9]->text(), QStringLiteral("4"));
        }
    }
}

// A finished print empties both, each once: paper is what the run leaves
// behind.
TEST_F(Serienbrief, FertigerDruckLeertBeideDateienEinmal)
{
    vereinanlegen();
    for (const int modus : {304, 305}) {
        SCOPED_TRACE(modus);
        laufdateienschreiben();
        aufrufmodus = modus;
        S_Serienbrief f(&liste);
        f.t->setPlainText(QStringLiteral("&&nachn&"));
        Schreibpunkte::protokollieren(true);
        f.druckenKlick(0);
        const QStringList punkte = Schreibpunkte::protokoll();
        Schreibpunkte::zuruecksetzen();
        EXPECT_TRUE(dialoge.meldungstexte().isEmpty());
        EXPECT_EQ(laufdateien(), Laufdateien{});
        EXPECT_TRUE(QFile::exists(listenpfad()) && QFile::exists(mailuebergabepfad()));
        for (const QString& pfad : {listenpfad(), mailuebergabepfad()})
            EXPECT_EQ(punkte.filter(QRegularExpression(QStringLiteral("^\\d+ umbenennen ")
                                                       + QRegularExpression::escape(pfad) + QLatin1Char('$')))
                          .size(),
                      1)
                << pfad.toStdString();
        EXPECT_FALSE(QFile::exists(Dateileerung::vermerkpfad(QFileInfo(listenpfad()).absolutePath())));
        ASSERT_FALSE(druckablage.dateien.isEmpty());
        EXPECT_TRUE(QFile::exists(druckablage.dateien.last()));
    }
}

// Where one of the two cannot be emptied, nothing is printed and neither
// is emptied: the file is named with the reason, and the sheet's next
// label stays.
TEST_F(Serienbrief, NichtLeerbareDateiDrucktNichtsUndLeertKeine)
{
    vereinanlegen();
    aufrufmodus = 305;
    for (const bool mailGesperrt : {true, false}) {
        SCOPED_TRACE(mailGesperrt ? "mail.txt" : "liste.txt");
        const Laufdateien vorher = laufdateienschreiben();
        const QString gesperrt = mailGesperrt ? mailuebergabepfad() : listenpfad();
        ASSERT_TRUE(QFile::remove(gesperrt) && QDir().mkpath(gesperrt));
        S_Serienbrief f(&liste);
        f.t->setPlainText(QStringLiteral("&&nachn&"));
        f.etikettendialog().t[8]->setText(QStringLiteral("2"));
        f.etikettendialog().t[9]->setText(QStringLiteral("4"));
        dialoge.protokoll.clear();
        f.druckenKlick(0);
        EXPECT_EQ(dialoge.meldungstexte(),
                  QStringList{QStringLiteral("Die Dateien liste.txt und mail.txt des letzten Laufs konnten nicht "
                                             "geleert werden. Der Serienbrief wurde nicht gedruckt.\r\n\r\nErsetzen von \"")
                              + gesperrt
                              + QStringLiteral("\": sie ist keine gewöhnliche Datei, sondern ein Ordner")});
        if (mailGesperrt)
            EXPECT_EQ(dateiinhalt(listenpfad()), vorher.liste);
        else
            EXPECT_EQ(dateiinhalt(mailuebergabepfad()), vorher.mail);
        EXPECT_FALSE(QFile::exists(druckablage.dateien.last()));
        EXPECT_EQ(f.etikettendialog().t[8]->text(), QStringLiteral("2"));
        EXPECT_EQ(f.etikettendialog().t[9]->text(), QStringLiteral("4"));
        EXPECT_TRUE(QDir(gesperrt).removeRecursively());
    }
}

// A job that fails after every member is on it, its PDF file at its end
// on a full disk or its printer refusing it as it is handed over, and one
// whose printer takes no job from the start: letters and labels keep the
// last run's files byte for byte and the sheet's next label, and the user
// reads what failed.
TEST_F(Serienbrief, DruckDerNichtFertigWirdBehaeltDieDateienDesLetztenLaufs)
{
    vereinanlegen();
    std::vector<Serienbriefmitglied> mitglieder;
    {
        Datenbank lesend;
        ASSERT_TRUE(lesend.oeffnen(datenbankpfad));
        ASSERT_TRUE(serienbriefmitgliederlesen(lesend, mitglieder));
    }
    struct Druckfall
    {
        const char* was;
        std::function<void()> amAnfang;
        std::function<void()> amEnde;
        QString meldung;
    };
    druckablage.zieldrucker = QStringLiteral("Vereinsdrucker");
    const QString abgewiesen = QStringLiteral("Der Drucker \"Vereinsdrucker\" hat den Druckauftrag nicht angenommen: "
                                              "Seine Warteschlange nimmt zur Zeit keine Aufträge an.");
    const auto abweisen = [this] { druckablage.abweisen = Druckerabweisung::nimmtNichtAn; };
    const Druckfall faelle[] = {
        {"voller Datenträger am Ende", {},
         [this] {
             Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Schreiben, druckablage.dateien.last(), ENOSPC);
         },
         QStringLiteral("Der Druckauftrag konnte nicht abgeschlossen werden.")},
        {"abgewiesen beim Übergeben", {}, abweisen, abgewiesen},
        {"abgewiesen von Anfang an", abweisen, {}, abgewiesen},
    };
    for (const bool etikettendruck : {false, true})
        for (const Druckfall& fall : faelle) {
            SCOPED_TRACE(fall.was);
            SCOPED_TRACE(etikettendruck ? "Etiketten" : "Briefe");
            const Laufdateien vorher = laufdateienschreiben();
            druckablage.abweisen = Druckerabweisung::keine;
            if (fall.amAnfang)
                fall.amAnfang();
            Serienbriefauftrag auftrag;
            auftrag.text = QStringLiteral("&&nachn&");
            auftrag.etiketten = etikettendruck;
            auftrag.ziel = Serienbriefziel::Drucker;
            Etikettenwerte etiketten;
            etiketten.setText(Etikettenwerte::startspalte, QStringLiteral("2"));
            const Etikettenwerte etikettenvorher = etiketten;
            Drucker drucker;
            const auto ende = [&](int gezaehlt) {
                if (gezaehlt == int(mitglieder.size()) && fall.amEnde)
                    fall.amEnde();
            };
            const Serienbriefergebnis ergebnis = serienbriefausgeben(mitglieder, auftrag, etiketten, &drucker, ende);
            Schreibpunkte::zuruecksetzen();
            EXPECT_TRUE(ergebnis.fehler.startsWith(fall.meldung)) << ergebnis.fehler.toStdString();
            EXPECT_EQ(laufdateien(), vorher);
            EXPECT_EQ(etiketten.zeilen(), etikettenvorher.zeilen());
            EXPECT_FALSE(QFile::exists(druckablage.dateien.last()));
        }
    druckablage.abweisen = Druckerabweisung::keine;
}

// What the user reads of a print the queue refuses: the printer and the
// reason, once; the last run's files stay.
TEST_F(Serienbrief, AbgewiesenerDruckNenntDenDrucker)
{
    vereinanlegen();
    const Laufdateien vorher = laufdateienschreiben();
    druckablage.zieldrucker = QStringLiteral("Vereinsdrucker");
    druckablage.abweisen = Druckerabweisung::fehlt;
    S_Serienbrief f(&liste);
    f.t->setPlainText(QStringLiteral("&&nachn&"));
    f.druckenKlick(0);
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{QStringLiteral("Der Drucker \"Vereinsdrucker\" hat den Druckauftrag nicht angenommen: Er ist "
                                         "nicht mehr eingerichtet. Bitte richten Sie ihn in den Druckereinstellungen "
                                         "Ihres Systems wieder ein oder wählen Sie einen anderen Drucker, und drucken "
                                         "Sie dann erneut.")});
    EXPECT_EQ(laufdateien(), vorher);
    EXPECT_FALSE(f.meter->isVisible());
}

// A label print that fails put nothing on the sheet: the next print begins
// on the label this one was to begin on.
TEST_F(Serienbrief, FehlgeschlagenerEtikettendruckLaesstDenBogenWieErWar)
{
    vereinanlegen();
    aufrufmodus = 305;
    S_Serienbrief f(&liste);
    f.t->setPlainText(QStringLiteral("&&nachn&"));
    f.etikettendialog().t[8]->setText(QStringLiteral("2"));
    f.etikettendialog().t[9]->setText(QStringLiteral("4"));
    // The disk fills up as the job's file is written, after every label.
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Schreiben, heimordner() + QStringLiteral("/druck1.pdf"),
                                      ENOSPC);
    f.druckenKlick(0);
    Schreibpunkte::zuruecksetzen();
    ASSERT_EQ(dialoge.meldungstexte().size(), 1);
    EXPECT_EQ(f.etikettendialog().t[8]->text(), QStringLiteral("2"));
    EXPECT_EQ(f.etikettendialog().t[9]->text(), QStringLiteral("4"));

    f.druckenKlick(0);
    EXPECT_EQ(f.etikettendialog().t[8]->text(), QStringLiteral("1"));
    EXPECT_EQ(f.etikettendialog().t[9]->text(), QStringLiteral("1"));
}

} // namespace

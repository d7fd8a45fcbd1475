#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Textdatei.h"
#include "core/hilfe/S_Dateispeichern.h"
#include "mainwindow/Testverein.h"
#include "members/Mitgliederumgebung.h"
#include "output/mail/Mailausgaberegeln.h"
#include "output/mail/Mailuebergabe.h"
#include "output/mail/S_Mailausgabe.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "support/Mailablage.h"

#include <QAction>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

QString mitUmbruechen(QString text)
{
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// A small club: two members with an address (one written in capitals),
// one who left and sits on the board, one without an address and one
// deceased member, who is never listed.
class Mailausgabe : public Mitgliederumgebung
{
protected:
    void SetUp() override
    {
        Mitgliederumgebung::SetUp();
        mueller = mitglied("Müller", "Hans", "A", "M", "hans@example.de");
        schmidt = mitglied("Schmidt", "Anna", "P", "W", "ANNA@Example.DE", {{QStringLiteral("Ehrenmitglied"), "X"}});
        mitglied("Weber", "Karl", "A", "M", "");
        mitglied("Tot", "Otto", "V", "M", "otto@example.de");
        zorn = mitglied("Zorn", "Eva", "Z", "W", "eva@example.de", {{QStringLiteral("Vorstand"), "X"}});
    }

    int mitglied(const char* nachname, const char* vorname, const char* aktiv, const char* geschlecht,
                 const char* mail, Spalten weitere = {})
    {
        weitere.push_back({QStringLiteral("Nachname"), QString::fromUtf8(nachname)});
        weitere.push_back({QStringLiteral("Vorname"), QString::fromUtf8(vorname)});
        weitere.push_back({QStringLiteral("Aktiv"), QString::fromUtf8(aktiv)});
        weitere.push_back({QStringLiteral("Geschlecht"), QString::fromUtf8(geschlecht)});
        weitere.push_back({QStringLiteral("Mail"), QString::fromUtf8(mail)});
        return mitgliedanlegen(weitere);
    }

    std::unique_ptr<S_Mailausgabe> oeffnen()
    {
        return std::make_unique<S_Mailausgabe>(&liste);
    }

    static QStringList markierteNamen(const S_Mailausgabe& fenster)
    {
        QStringList namen;
        for (const int zeile : fenster.li->markierteZeilen())
            namen << fenster.li->zelltext(zeile, 1);
        return namen;
    }

    void senden(S_Mailausgabe& fenster, const QString& betreff = QStringLiteral("Rundbrief"))
    {
        fenster.te[3]->setText(betreff);
        fenster.druckenKlick();
    }

    QString letzteMeldung() const { return dialoge.meldungstexte().value(dialoge.meldungstexte().size() - 1); }

    Mailablage ablage;
    int mueller = 0;
    int schmidt = 0;
    int zorn = 0;
};

// The hand-over of two cost statements: each member receives its own
// statement alone, addressed to it alone, without the block's marker,
// name and address lines; nobody sees another member's amount.
TEST_F(Mailausgabe, JederMarkierteErhaeltNurSeinenEigenenBlock)
{
    ASSERT_TRUE(mailuebergabeschreiben(
        {{QStringLiteral("Müller Hans"), QStringLiteral("hans@example.de"),
          {QStringLiteral("Sehr geehrter Herr Müller,"), QStringLiteral("offen sind 12,50 €.")}},
         {QStringLiteral("Schmidt Anna"), QStringLiteral("ANNA@Example.DE"),
          {QStringLiteral("Sehr geehrte Frau Schmidt,"), QString(), QStringLiteral("offen sind 99,00 €.")}}}));

    auto fenster = oeffnen();
    EXPECT_EQ(fenster->li->zeilenanzahl(), 3); // Müller, Schmidt, Zorn
    EXPECT_EQ(markierteNamen(*fenster), (QStringList{QStringLiteral("Müller"), QStringLiteral("Schmidt")}));
    // The window shows each member's mail as it will go out, one at a
    // time, never the blocks of the hand-over.
    const std::vector<std::pair<QString, QString>> gezeigt{
        {QStringLiteral("Mail 1 von 2 an Müller Hans <hans@example.de>"),
         QStringLiteral("Sehr geehrter Herr Müller,\noffen sind 12,50 €.\n")},
        {QStringLiteral("Mail 2 von 2 an Schmidt Anna <anna@example.de>"),
         QStringLiteral("Sehr geehrte Frau Schmidt,\n\noffen sind 99,00 €.\n")}};
    EXPECT_TRUE(fenster->t->isReadOnly());
    for (std::size_t i = 0; i < gezeigt.size(); ++i) {
        EXPECT_EQ(fenster->empfaenger->text(), gezeigt[i].first);
        EXPECT_EQ(fenster->t->toPlainText(), gezeigt[i].second);
        EXPECT_EQ(fenster->blaettern[0]->isEnabled(), i > 0);
        EXPECT_EQ(fenster->blaettern[1]->isEnabled(), i + 1 < gezeigt.size());
        fenster->blaettern[1]->click();
    }
    fenster->blaettern[0]->click();
    EXPECT_EQ(fenster->empfaenger->text(), gezeigt[0].first);
    EXPECT_EQ(fenster->mailgesichert, 1);
    senden(*fenster, QStringLiteral("Kostenabrechnung"));

    const auto post = ablage.post();
    ASSERT_EQ(post.size(), 2u);
    EXPECT_EQ(post[0].empfaenger(), QStringList{QStringLiteral("hans@example.de")});
    EXPECT_EQ(post[0].betreff(), QStringLiteral("Kostenabrechnung"));
    EXPECT_EQ(post[0].text(), QStringLiteral("Sehr geehrter Herr Müller,\noffen sind 12,50 €.\n\n"));
    EXPECT_EQ(post[1].empfaenger(), QStringList{QStringLiteral("anna@example.de")});
    EXPECT_EQ(post[1].text(), QStringLiteral("Sehr geehrte Frau Schmidt,\n\noffen sind 99,00 €.\n\n"));
    EXPECT_EQ(letzteMeldung(), QStringLiteral("Es wurden 2 Mails versendet."));

    fenster->abbvKlick();
    EXPECT_FALSE(QFile::exists(mailuebergabepfad()));
}

// A marked member without a block of its own gets nothing rather than the
// others' letters, and a block whose member is not listed is named, its
// member among those who got no mail.
TEST_F(Mailausgabe, OhneEigenenBlockGehtNichtsHinaus)
{
    ASSERT_TRUE(mailuebergabeschreiben({{QStringLiteral("Müller Hans"), QStringLiteral("hans@example.de"),
                                         {QStringLiteral("Ihr Brief")}},
                                        {QStringLiteral("Tot Otto"), QStringLiteral("otto@example.de"),
                                         {QStringLiteral("Brief an Otto")}}}));
    auto fenster = oeffnen();
    fenster->auswahlKlick(0);
    senden(*fenster);

    const auto post = ablage.post();
    ASSERT_EQ(post.size(), 1u);
    EXPECT_EQ(post[0].text(), QStringLiteral("Ihr Brief\n\n"));
    const QString fehler = dialoge.meldungstexte().value(dialoge.meldungstexte().size() - 2);
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Folgende Fehler sind aufgetreten:\r\n\r\n")));
    EXPECT_TRUE(fehler.contains(QStringLiteral("keinen Abschnitt für Schmidt Anna.")));
    EXPECT_TRUE(fehler.contains(QStringLiteral("Der Abschnitt für Tot Otto (otto@example.de) gehört zu keinem")));
    EXPECT_EQ(letzteMeldung(), QStringLiteral("Es wurde 1 Mail versendet.\r\n\r\nKeine Mail erhalten haben:\r\n"
                                              "Schmidt Anna\r\nZorn Eva\r\nTot Otto"));
}

// The hand-over names each block's member by number; a text line that
// reads as a marker, with or without a number, is quoted and opens no block.
TEST_F(Mailausgabe, BlockanfangTraegtDieNummerUndTextzeilenWerdenZitiert)
{
    ASSERT_TRUE(mailuebergabeschreiben({{QStringLiteral("Müller Hans"), QStringLiteral("hans@example.de"),
                                         {QStringLiteral(" ###Mailinfo### 3"), QStringLiteral("###Mailinfo###")},
                                         mueller}}));
    EXPECT_EQ(dateiinhalt(mailuebergabepfad()),
              "\xEF\xBB\xBF"
                  + QStringLiteral("###Mailinfo### %1\r\nMüller Hans\r\nhans@example.de\r\n>  ###Mailinfo### 3\r\n"
                                   "> ###Mailinfo###\r\n#\r\n")
                        .arg(mueller)
                        .toUtf8());
    EXPECT_EQ(Mailtext(mailuebergabelesen()).bloecke().size(), 1);
}

// A typed text without blocks: the members highlighted in the main list
// start marked, and each receives the whole text as a message of its own.
TEST_F(Mailausgabe, TextOhneBloeckeGehtEinzelnAnJedenMarkierten)
{
    listefuellen();
    for (auto& zeile : liste.zeilen)
        zeile.markiert = zeile.id == mueller || zeile.id == zorn || zeile.name == QLatin1String("Weber");
    auto fenster = oeffnen();
    EXPECT_EQ(markierteNamen(*fenster), (QStringList{QStringLiteral("Müller"), QStringLiteral("Zorn")}));
    fenster->t->setPlainText(QStringLiteral("Liebe Mitglieder,\n.\nbis bald"));
    senden(*fenster);

    const auto post = ablage.post();
    ASSERT_EQ(post.size(), 2u);
    EXPECT_EQ(post[0].empfaenger(), QStringList{QStringLiteral("hans@example.de")});
    EXPECT_EQ(post[1].empfaenger(), QStringList{QStringLiteral("eva@example.de")});
    for (const auto& p : post)
        EXPECT_EQ(p.text(), QStringLiteral("Liebe Mitglieder,\n.\nbis bald\n"));
    EXPECT_EQ(letzteMeldung(), QStringLiteral("Es wurden 2 Mails versendet."));
    // The member without an address is named under the list, not dropped unseen.
    EXPECT_EQ(fenster->ohnemail->text(), QStringLiteral("Ohne Mailadresse, daher nicht in der Liste: Weber Karl"));
}

// Any ending of two or more letters gets its mail, the newer ones too. An
// address stored with blanks around it (by an earlier version, an import)
// is the address without them, as the member editor's check promised.
TEST_F(Mailausgabe, NeuereEndungenErhaltenIhreMail)
{
    for (const char* adresse : {"eu@verein.eu", "Online@Schuetzen-Verein.ONLINE", "club@b.verein.club",
                                "sean@obrien.ie "})
        mitglied("Neu", "Nora", "A", "W", adresse);
    auto fenster = oeffnen();
    fenster->auswahlKlick(0);
    fenster->t->setPlainText(QStringLiteral("Hallo"));
    senden(*fenster);

    QStringList empfaenger;
    for (const auto& p : ablage.post())
        empfaenger += p.empfaenger();
    for (const char* adresse :
         {"eu@verein.eu", "online@schuetzen-verein.online", "club@b.verein.club", "sean@obrien.ie"})
        EXPECT_TRUE(empfaenger.contains(QString::fromUtf8(adresse))) << adresse;
    EXPECT_EQ(letzteMeldung(), QStringLiteral("Es wurden 7 Mails versendet."));
}

// An address the check refuses and one the mail program refuses: the
// others still receive theirs, and the hint counts what went out and
// names who got nothing.
TEST_F(Mailausgabe, FehlgeschlageneMitgliederWerdenImHinweisGenannt)
{
    mitglied("Fehl", "Fritz", "A", "M", "fritz@@example.de");
    mitglied("Abgelehnt", "Alf", "A", "M", "abgelehnt@example.de");
    auto fenster = oeffnen();
    fenster->auswahlKlick(0);
    senden(*fenster);

    EXPECT_EQ(ablage.post().size(), 4u); // the refused one reached the program, which said no
    const QStringList texte = dialoge.meldungstexte();
    ASSERT_GE(texte.size(), 2);
    const QString fehler = texte[texte.size() - 2];
    EXPECT_TRUE(fehler.contains(QStringLiteral("Mailadresse von Fehl Fritz nicht korrekt.\r\n")));
    EXPECT_TRUE(fehler.contains(QStringLiteral("Mail an Abgelehnt Alf nicht versendet: Empfaenger abgelehnt")));
    EXPECT_EQ(letzteMeldung(), QStringLiteral("Es wurden 3 Mails versendet.\r\n\r\nKeine Mail erhalten haben:\r\n"
                                              "Fehl Fritz\r\nAbgelehnt Alf"));
}

// No mail program: the window says so as it opens, before a text is
// written, and sending is refused without composing anything.
TEST_F(Mailausgabe, FehlendesMailprogrammWirdVorherGemeldet)
{
    Mailprogrammersatz fehlt({QStringLiteral("/nicht/vorhanden/sendmail"), QStringLiteral("-t")});
    auto fenster = oeffnen();
    ASSERT_EQ(dialoge.protokoll.size(), 1u);
    EXPECT_EQ(dialoge.protokoll[0].symbol, Symbol::Warnung);
    EXPECT_TRUE(dialoge.protokoll[0].text.startsWith(
        QStringLiteral("Es wurde kein Mailprogramm gefunden (/nicht/vorhanden/sendmail -t).")));
    EXPECT_FALSE(fenster->drucken->isEnabled());

    fenster->auswahlKlick(0);
    senden(*fenster);
    ASSERT_EQ(dialoge.protokoll.size(), 2u);
    EXPECT_EQ(dialoge.protokoll[1].text, dialoge.protokoll[0].text);
}

// Refusals before anything is sent: no subject, no marked member.
TEST_F(Mailausgabe, OhneUeberschriftOderOhneMarkierungWirdNichtsVersendet)
{
    auto fenster = oeffnen();
    fenster->auswahlKlick(0);
    senden(*fenster, QStringLiteral("   "));
    EXPECT_EQ(letzteMeldung(),
              QStringLiteral("Die Mailfunktion wird nicht ausgeführt, weil...\r\n\r\n...die Überschrift fehlt.\r\n"));
    fenster->auswahlKlick(1);
    senden(*fenster);
    EXPECT_TRUE(dialoge.meldungstexte().value(1).startsWith(QStringLiteral("Bitte wählen Sie zuerst die Mitglieder")));
    EXPECT_EQ(letzteMeldung(), QStringLiteral("Es wurden 0 Mails versendet."));
    EXPECT_TRUE(ablage.post().empty());
}

// The group buttons: each first clears every mark. A member who left
// counts as passive; the clipboard takes every listed address.
TEST_F(Mailausgabe, GruppenknoepfeMarkierenIhreMitglieder)
{
    auto fenster = oeffnen();
    const std::vector<std::pair<int, QStringList>> faelle{
        {0, {"Müller", "Schmidt", "Zorn"}}, {1, {}},         {2, {"Schmidt"}},       {3, {"Schmidt", "Zorn"}},
        {4, {"Müller"}},                    {5, {"Müller"}}, {6, {"Schmidt", "Zorn"}}, {7, {"Zorn"}},
        {8, {}}};
    for (const auto& [knopf, erwartet] : faelle) {
        fenster->auswahlKlick(knopf);
        EXPECT_EQ(markierteNamen(*fenster), erwartet) << "Knopf " << knopf;
    }
    EXPECT_EQ(os.ablage, QStringLiteral("hans@example.de; ANNA@Example.DE; eva@example.de"));
    EXPECT_TRUE(letzteMeldung().endsWith(QStringLiteral("\r\n\r\nhans@example.de; ANNA@Example.DE; eva@example.de")));
}

// Members that cannot be read are reported with the engine's reason.
TEST_F(Mailausgabe, UnlesbareMitgliederMitGrund)
{
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("drop table Mitglieder")));
    auto fenster = oeffnen();
    const QString satz = QStringLiteral("Die Mitglieder konnten nicht gelesen werden.\r\n\r\n");
    const QStringList texte = dialoge.meldungstexte();
    const auto meldung = std::find_if(texte.begin(), texte.end(), [&](const QString& t) { return t.startsWith(satz); });
    ASSERT_NE(meldung, texte.end()) << texte.join(QLatin1Char('|')).toStdString();
    EXPECT_GT(meldung->size(), satz.size());
    EXPECT_EQ(fenster->li->zeilenanzahl(), 0);
}

// Every column is at least as wide as its widest text, also when that
// text is not the longest one and more rows are longer.
TEST_F(Mailausgabe, SpaltenZeigenJedenTextGanz)
{
    for (int i = 0; i < 12; ++i)
        mitglied("Illinger", "Ilse", "A", "W", qPrintable(QString(40 + i, QLatin1Char('i')) + QStringLiteral("@il.de")));
    mitglied("WWWWWWWW", "Wim", "A", "M", "WWWWWWWWWWWWWWWWWWWWWWWWW@w.de");
    auto fenster = oeffnen();
    const QFontMetrics schrift = fenster->li->fontMetrics();
    for (int spalte = 1; spalte <= fenster->li->spaltenanzahl(); ++spalte)
        for (int zeile = 1; zeile <= fenster->li->zeilenanzahl(); ++zeile) {
            const QString text = fenster->li->zelltext(zeile, spalte);
            EXPECT_GE(fenster->li->horizontalHeader()->sectionSize(spalte - 1), schrift.horizontalAdvance(text))
                << text.toStdString();
        }
}

// Saving under a name, "Neu", loading back: the text comes back with one
// more empty line, a file that is no mail file empties the text and keeps
// the subject, and typing in the text (not in the subject) marks a change.
TEST_F(Mailausgabe, MaildateiSpeichernUndLaden)
{
    dialoge.fensterbehandlung = [](QWidget& w) {
        auto& speichern = dynamic_cast<S_Dateispeichern&>(w);
        speichern.t->eingabefeld()->setText(QStringLiteral("Rundbrief"));
        speichern.ok->click();
    };
    auto fenster = oeffnen();
    fenster->te[3]->setText(QStringLiteral("Sommerfest"));
    EXPECT_EQ(fenster->mailgesichert, 1);
    fenster->t->setFocus();
    QTest::keyClicks(fenster->t, QStringLiteral("Hallo"));
    EXPECT_EQ(fenster->mailgesichert, 0);

    fenster->sichernKlick(1);
    const QString pfad = datenordner + QStringLiteral("Rundbrief.MAI");
    EXPECT_EQ(fenster->mailgesichert, 1);
    EXPECT_EQ(dateiinhalt(pfad), QByteArray("\xEF\xBB\xBFZEB 7.0\r\nSommerfest\r\nHallo\r\n"));

    fenster->neuKlick();
    EXPECT_EQ(fenster->t->toPlainText(), QString());
    fenster->te[3]->setText(QString());
    fenster->ladenKlick(); // the only mail file is taken without asking
    EXPECT_EQ(fenster->te[3]->text(), QStringLiteral("Sommerfest"));
    EXPECT_EQ(fenster->t->toPlainText(), QStringLiteral("Hallo\n"));
    EXPECT_EQ(dateipfad, pfad);

    ASSERT_TRUE(Textdatei::schreiben(pfad, {QStringLiteral("Kein Mail"), QStringLiteral("x")}));
    fenster->ladenKlick();
    EXPECT_EQ(fenster->te[3]->text(), QStringLiteral("Sommerfest"));
    EXPECT_EQ(fenster->t->toPlainText(), QString());
}

// A hand-over saved as a mail file keeps its member blocks, and loaded
// again it shows as the members' own mails; "Neu" gives an empty text to
// write.
TEST_F(Mailausgabe, GesicherteUebergabeBleibtJeEmpfaenger)
{
    ASSERT_TRUE(mailuebergabeschreiben({{QStringLiteral("Müller Hans"), QStringLiteral("hans@example.de"),
                                         {QStringLiteral("Ihr Brief")}, mueller}}));
    dialoge.fensterbehandlung = [](QWidget& w) {
        auto& speichern = dynamic_cast<S_Dateispeichern&>(w);
        speichern.t->eingabefeld()->setText(QStringLiteral("Abrechnung"));
        speichern.ok->click();
    };
    auto fenster = oeffnen();
    fenster->sichernKlick(1);
    const QString gesichert = Textdatei::dekodieren(dateiinhalt(datenordner + QStringLiteral("Abrechnung.MAI")));
    EXPECT_TRUE(gesichert.contains(QStringLiteral("###Mailinfo### ") + QString::number(mueller))) << gesichert.toStdString();

    fenster->neuKlick();
    EXPECT_FALSE(fenster->t->isReadOnly());
    EXPECT_FALSE(fenster->empfaenger->isVisibleTo(fenster.get()));
    EXPECT_EQ(fenster->t->toPlainText(), QString());

    fenster->ladenKlick();
    EXPECT_TRUE(fenster->t->isReadOnly());
    EXPECT_EQ(fenster->empfaenger->text(), QStringLiteral("Mail 1 von 1 an Müller Hans <hans@example.de>"));
    // (A mail file gives its text back with one more line end than it was
    // given; the blank lines at the end are not what is tested here.)
    EXPECT_EQ(fenster->t->toPlainText().trimmed(), QStringLiteral("Ihr Brief"));
    senden(*fenster);
    ASSERT_EQ(ablage.post().size(), 1u);
    EXPECT_EQ(ablage.post()[0].text().trimmed(), QStringLiteral("Ihr Brief"));
    EXPECT_EQ(ablage.post()[0].empfaenger(), QStringList{QStringLiteral("hans@example.de")});
}

// Closing with a changed text saves it first; "mail.txt" is gone afterwards.
TEST_F(Mailausgabe, SchliessenSichertGeaendertenTextUndLoeschtUebergabe)
{
    ASSERT_TRUE(Textdatei::schreiben(mailuebergabepfad(), {QStringLiteral("Text")}));
    dialoge.fensterbehandlung = [](QWidget& w) {
        auto& speichern = dynamic_cast<S_Dateispeichern&>(w);
        speichern.t->eingabefeld()->setText(QStringLiteral("Entwurf"));
        speichern.ok->click();
    };
    auto fenster = oeffnen();
    EXPECT_EQ(fenster->mailgesichert, 1);
    fenster->t->appendPlainText(QStringLiteral("mehr"));
    fenster->abbvKlick();
    EXPECT_EQ(dateiinhalt(datenordner + QStringLiteral("Entwurf.MAI")), QByteArray("\xEF\xBB\xBFZEB 7.0\r\n\r\nText\r\n\r\nmehr\r\n"));
    EXPECT_FALSE(QFile::exists(mailuebergabepfad()));
}

// Every way of closing offers to save a changed text; cancelling the name
// dialog or refusing to overwrite keeps the window open
// with its subject and text (and the hand-over), and so does "Neu" answered
// with Yes. Once saved, the window closes.
TEST_F(Mailausgabe, NichtGesichertBleibtDasFensterOffen)
{
    ASSERT_TRUE(Textdatei::schreiben(datenordner + QStringLiteral("Alt.MAI"), {QStringLiteral("ZEB 7.0")}));
    QString name;
    dialoge.fensterbehandlung = [&name](QWidget& w) {
        auto& speichern = dynamic_cast<S_Dateispeichern&>(w);
        speichern.t->eingabefeld()->setText(name);
        (name.isEmpty() ? speichern.beenden : speichern.ok)->click();
    };
    const std::vector<std::pair<const char*, std::function<void(S_Mailausgabe&)>>> wege{
        {"Schließen", [](S_Mailausgabe& f) { f.abbv->click(); }},
        {"Escape", [](S_Mailausgabe& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
        {"Schließfeld", [](S_Mailausgabe& f) { EXPECT_FALSE(f.close()); }},
        {"Neu", [this](S_Mailausgabe& f) {
             dialoge.antworten.push_front(Antwort::Ja); // before the overwrite question
             f.neuKlick();
         }}};
    for (const auto& [weg, schliessen] : wege) {
        SCOPED_TRACE(weg);
        ASSERT_TRUE(Textdatei::schreiben(mailuebergabepfad(), {QStringLiteral("Text")}));
        auto fenster = oeffnen();
        fenster->show();
        fenster->te[3]->setText(QStringLiteral("Einladung"));
        fenster->t->appendPlainText(QStringLiteral("mehr"));
        fenster->mailgesichert = 0;
        const QString text = fenster->t->toPlainText();
        name.clear();
        schliessen(*fenster); // the name dialog is cancelled
        name = QStringLiteral("Alt");
        dialoge.antworten.push_back(Antwort::Nein);
        schliessen(*fenster); // overwriting is refused
        EXPECT_TRUE(fenster->isVisible());
        EXPECT_EQ(fenster->te[3]->text(), QStringLiteral("Einladung"));
        EXPECT_EQ(fenster->t->toPlainText(), text);
        EXPECT_TRUE(text.endsWith(QStringLiteral("mehr")));
        EXPECT_TRUE(QFile::exists(mailuebergabepfad()));
        EXPECT_TRUE(dialoge.antworten.empty());
    }
    // Saved under a new name, the window closes.
    auto fenster = oeffnen();
    fenster->show();
    fenster->t->appendPlainText(QStringLiteral("mehr"));
    fenster->mailgesichert = 0;
    name = QStringLiteral("Neu");
    EXPECT_TRUE(fenster->close());
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_TRUE(QFile::exists(datenordner + QStringLiteral("Neu.MAI")));
    EXPECT_FALSE(QFile::exists(mailuebergabepfad()));
}

// The window checks by the one rule, on the address in lower case, which
// is the address it then uses.
TEST(Mailadresse, FensterPrueftDieKleingeschriebeneAdresse)
{
    QString gross = QStringLiteral("Hans.Mueller@Web.DE");
    EXPECT_TRUE(mailadressepruefen(gross));
    EXPECT_EQ(gross, QStringLiteral("hans.mueller@web.de"));
    QString kaputt = QStringLiteral("Hans@@Web.DE");
    EXPECT_FALSE(mailadressepruefen(kaputt));
}

// Lines outside the blocks (a greeting the user added) go to everyone in
// their place; a block whose "#" is missing ends at the next block.
TEST(Mailtext, TextAusserhalbDerBloeckeUndOffenerBlock)
{
    const Mailtext text(mitUmbruechen(QStringLiteral("Vorweg\n###Mailinfo###\nA B\na@x.de\nfür A\n"
                                                     "###Mailinfo###\nC D\nc@x.de\nfür C\n#\nGruß")));
    ASSERT_EQ(text.bloecke().size(), 2);
    EXPECT_FALSE(text.bloecke()[0].geschlossen);
    EXPECT_EQ(text.bloeckeVon(0, QStringLiteral(" a b"), QStringLiteral("A@X.DE ")), QVector<int>{0});
    EXPECT_EQ(text.textFuer(text.bloeckeVon(0, QStringLiteral("A B"), QStringLiteral("a@x.de"))),
              QStringLiteral("Vorweg\nfür A\nGruß"));
    EXPECT_EQ(text.textFuer(text.bloeckeVon(0, QStringLiteral("C D"), QStringLiteral("c@x.de"))),
              QStringLiteral("Vorweg\nfür C\nGruß"));
    EXPECT_TRUE(text.bloeckeVon(0, QStringLiteral("C D"), QStringLiteral("a@x.de")).isEmpty());
}

} // namespace

namespace {

// The main menu's "E-&Mail" opens the mail window on the members
// highlighted in the main list.
class Mailausgabemenue : public Hauptfenstertest
{
};

TEST_F(Mailausgabemenue, MenuepunktOeffnetFensterMitDenHervorgehobenenMitgliedern)
{
    Mailablage ablage;
    for (const char* name : {"Adam", "Berg", "Cohn"}) {
        const int id = mitgliedEinfuegen(db, {QString::fromLatin1(name), QStringLiteral("X"), QStringLiteral("M"),
                                              QStringLiteral("A")});
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("update Mitglieder set Mail = ? where ID = ?"),
                                  {QString::fromLatin1(name).toLower() + QStringLiteral("@example.de"), id}));
    }
    fensterStarten();
    fenster->ansichtWaehlen(0);
    const int berg = fenster->roli().zeileSuchen(2, u"Berg");
    ASSERT_GT(berg, 0);
    fenster->roli().setMarkiert(berg, true);

    QStringList markiert;
    dialoge.fensterbehandlung = [&markiert](QWidget& w) {
        auto& mail = dynamic_cast<S_Mailausgabe&>(w);
        for (const int zeile : mail.li->markierteZeilen())
            markiert << mail.li->zelltext(zeile, 1);
        mail.abbvKlick();
    };
    QAction* punkt = fenster->aktion(QStringLiteral("memailfunktion"));
    ASSERT_TRUE(punkt && punkt->isEnabled());
    punkt->trigger();
    EXPECT_EQ(markiert, QStringList{QStringLiteral("Berg")});
}

} // namespace

#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Textdatei.h"
#include "finance/sepa/kosten/F_Kostenrechnung.h"
#include "finance/sepa/kosten/Kostenabrechnung.h"
#include "members/Mitgliederumgebung.h"
#include "output/mail/Mailuebergabe.h"
#include "output/mail/S_Mailausgabe.h"
#include "platform/Dateiersetzung.h"
#include "platform/Schreibpunkte.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"
#include "support/Mailablage.h"
#include "support/Sonderdateien.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <cerrno>

namespace {

using I = Kostenoptionen::Inhalt;

QString strich(int n)
{
    return QString(n, QLatin1Char('-'));
}

// A club of four: Müller and Schmidt with open amounts and an address,
// Weber with open hours and no address, and Zorn with nothing open.
class Kostenabrechnung : public Mitgliederumgebung
{
protected:
    void SetUp() override
    {
        Mitgliederumgebung::SetUp();
        m_altesVerzeichnis = QDir::currentPath();
        QDir::setCurrent(datenordner);
        mueller = mitglied("Müller", "Hans", "A", "hans@example.de", "12,5", "0", "0", "3");
        schmidt = mitglied("Schmidt", "Anna", "P", "anna@example.de", "0", "2,5", "10", "-4,5");
        weber = mitglied("Weber", "Karl", "A", "", "40", "0", "0", "0");
        zorn = mitglied("Zorn", "Eva", "A", "eva@example.de", "0", "0", "15", "0");
        listefuellen();
        optionen.inhalt = {false, true, true, true, true, true, true, false};
        optionen.kopftext = QStringLiteral("SV Tell\nKasse");
        optionen.brieftext = QStringLiteral("Bitte überweisen Sie:");
    }

    void TearDown() override
    {
        QDir::setCurrent(m_altesVerzeichnis);
        Mitgliederumgebung::TearDown();
    }

    int mitglied(const char* nachname, const char* vorname, const char* aktiv, const char* mail, const char* beitrag,
                 const char* stunden, const char* ersatz, const char* kosten)
    {
        return mitgliedanlegen({{QStringLiteral("Nachname"), QString::fromUtf8(nachname)},
                                {QStringLiteral("Vorname"), QString::fromUtf8(vorname)},
                                {QStringLiteral("Aktiv"), QString::fromUtf8(aktiv)},
                                {QStringLiteral("Mail"), QString::fromUtf8(mail)},
                                {QStringLiteral("Strasse"), QStringLiteral("Hauptstr. 1")},
                                {QStringLiteral("PLZ"), QStringLiteral("12345")},
                                {QStringLiteral("Ort"), QStringLiteral("Tellheim")},
                                {QStringLiteral("Beitrag_offen"), QString::fromUtf8(beitrag)},
                                {QStringLiteral("Stunden_offen"), QString::fromUtf8(stunden)},
                                {QStringLiteral("Ersatzleistung"), QString::fromUtf8(ersatz)},
                                {QStringLiteral("Kosten_offen"), QString::fromUtf8(kosten)}});
    }

    void buchung(int kennung, const char* datum, const char* art, const char* zugang, const char* abgang,
                 const char* bemerkung)
    {
        ASSERT_TRUE(db.ausfuehren(
            QStringLiteral("insert into Finanzen (Datum, Zugang, Abgang, ART, Bemerkung, Kennung) values (?, ?, ?, ?, ?, ?)"),
            {QDate::fromString(QString::fromLatin1(datum), QStringLiteral("dd.MM.yyyy")), QString::fromLatin1(zugang),
             QString::fromLatin1(abgang), QString::fromLatin1(art), QString::fromUtf8(bemerkung), kennung}));
    }

    Kostenausgabe erstellen(Kostenmodus modus = Kostenmodus::Text)
    {
        Kostenoptionen o = optionen;
        EXPECT_EQ(kostenoptionenpruefen(o), QString());
        return kostenabrechnungerstellen(db, liste, o, modus);
    }

    static QStringList namen(const Kostenausgabe& a)
    {
        QStringList n;
        for (const QString& z : a.bericht)
            if (z.startsWith(QStringLiteral("Hans ")) || z.startsWith(QStringLiteral("Anna "))
                || z.startsWith(QStringLiteral("Karl ")) || z.startsWith(QStringLiteral("Eva ")))
                n << z;
        return n;
    }

    // The statements of the options by mail, through the window and the
    // mail window, as the members receive them.
    std::vector<Mailablage::Post> perMailAbrechnen(const Mailablage& ablage)
    {
        kostenoptionenmerken(optionen);
        EXPECT_TRUE(kostentextspeichern(0, optionen.kopftext));
        EXPECT_TRUE(kostentextspeichern(1, optionen.brieftext));
        dialoge.fensterbehandlung = [&](QWidget& w) {
            if (auto* mail = qobject_cast<S_Mailausgabe*>(&w)) {
                mail->te[3]->setText(QStringLiteral("Kostenabrechnung"));
                mail->druckenKlick();
                mail->abbvKlick();
            }
        };
        F_Kostenrechnung f(liste);
        f.aktivieren();
        f.ok[1]->click();
        dialoge.fensterbehandlung = nullptr;
        return ablage.post();
    }

    Kostenoptionen optionen;
    int mueller = 0, schmidt = 0, weber = 0, zorn = 0;

private:
    QString m_altesVerzeichnis;
};

// The plain report, line by line: the header filled to eight lines with
// the report's empty line after the written ones, the address, the letter
// text, the amounts with hours times compensation and a credit in the
// total, the single fee bookings of the range in date order (bounds
// included, other kinds and members left out), and the page break.
TEST_F(Kostenabrechnung, BerichtZeileFuerZeile)
{
    optionen.inhalt[I::buchungen] = true;
    optionen.von = QStringLiteral("01.01.2024");
    optionen.bis = QStringLiteral("31.12.2024");
    buchung(schmidt, "31.12.2024", "B", "60", "0", "Mitgliedsbeitrag");
    buchung(schmidt, "01.01.2024", "B", "0", "60", "Beitragszahlung");
    buchung(schmidt, "02.01.2025", "B", "99", "0", "zu spät");
    buchung(schmidt, "15.03.2024", "K", "7", "0", "Kosten");
    buchung(mueller, "15.03.2024", "B", "8", "0", "anderes Mitglied");
    buchung(schmidt, "01.07.2024", "B", "5", "0", "erste am Tag");
    buchung(schmidt, "01.07.2024", "B", "0", "5", "zweite am Tag");
    liste.zeilen.removeIf([&](const auto& z) { return z.id != schmidt; });

    const Kostenausgabe a = erstellen();
    const QStringList erwartet{
        QStringLiteral("SV Tell"), QStringLiteral("Kasse"), QString(), // the report's own empty line
        QString(), QString(), QString(), QString(), QString(), QString(), // fillers up to eight
        QStringLiteral("Anna Schmidt"), QStringLiteral("Hauptstr. 1"), QString(), QStringLiteral("12345 Tellheim"),
        QString(), QString(), QString(),
        QStringLiteral("Bitte überweisen Sie:"), QString(), QString(),
        QStringLiteral("Offene Beiträge                   0.00"),
        QStringLiteral("Stunden-Ersatzleistung           25.00"),
        QStringLiteral("Offene Kosten                    -4.50"),
        strich(38),
        QStringLiteral("Gesamt                           20.50"),
        QString(), QString(),
        QStringLiteral("BEITRÄGE (Einzelbuchungen)  01.01.2024 bis 31.12.2024"), strich(53),
        QStringLiteral("01.01.2024      0.00    60.00  Beitragszahlung"),
        QStringLiteral("01.07.2024      5.00     0.00  erste am Tag"), // a day's bookings as they were made
        QStringLiteral("01.07.2024      0.00     5.00  zweite am Tag"),
        QStringLiteral("31.12.2024     60.00     0.00  Mitgliedsbeitrag"),
        QStringLiteral("#")};
    EXPECT_EQ(a.bericht, erwartet);
    EXPECT_TRUE(a.berichtBenutzt);
}

// An amount wider than its eight characters widens the column of all
// amounts, the rule and the total: no digit and no minus sign is lost.
TEST_F(Kostenabrechnung, BreiterBetragVerbreitertDieSpalte)
{
    Kostenmitglied m;
    m.beitragOffen = *Betrag::lesen(u"123456,78");
    m.kostenOffen = *Betrag::lesen(u"-12345,67");
    Kostenoptionen o = optionen;
    o.inhalt[I::stunden] = false;
    const Kostenbrief brief = kostenbriefbilden(m, o, {{QStringLiteral("01.02.2024"), *Betrag::lesen(u"-10000"),
                                                        *Betrag::lesen(u"1234567"), QStringLiteral("x")}});
    const QStringList betraege = brief.rest.mid(brief.rest.indexOf(QStringLiteral("Bitte überweisen Sie:")) + 3, 4);
    EXPECT_EQ(betraege, (QStringList{QStringLiteral("Offene Beiträge               123456.78"),
                                     QStringLiteral("Offene Kosten                 -12345.67"), strich(39),
                                     QStringLiteral("Gesamt                        111111.11")}));

    o.inhalt[I::buchungen] = true;
    const Kostenbrief mitBuchung = kostenbriefbilden(m, o, {{QStringLiteral("01.02.2024"), *Betrag::lesen(u"-10000"),
                                                             *Betrag::lesen(u"1234567"), QStringLiteral("x")}});
    EXPECT_EQ(mitBuchung.rest.last(), QStringLiteral("01.02.2024  -10000.00 1234567.00  x"));
}

// The header block is filled to eight lines only below seven; an empty
// header is one empty line.
TEST_F(Kostenabrechnung, KopfblockWirdAufgefuellt)
{
    const struct { const char* kopf; int zeilen; } faelle[] = {
        {"", 8}, {"1\n2\n3\n4\n5\n6", 8}, {"1\n2\n3\n4\n5\n6\n7", 7}, {"1\n2\n3\n4\n5\n6\n7\n8\n9", 9}};
    for (const auto& f : faelle) {
        Kostenoptionen o = optionen;
        o.kopftext = QString::fromLatin1(f.kopf);
        EXPECT_EQ(kostenbriefbilden({}, o, {}).kopf.size(), f.zeilen) << f.kopf;
    }
}

// Who is stated: something open (a credit or hours alone count), the
// status boxes, the selection; a row whose member is gone is skipped.
TEST_F(Kostenabrechnung, WerAbgerechnetWird)
{
    optionen.inhalt[I::name] = true;
    EXPECT_EQ(namen(erstellen()), (QStringList{QStringLiteral("Hans Müller"), QStringLiteral("Anna Schmidt"),
                                                QStringLiteral("Karl Weber")}));

    optionen.status = {true, false, false, false};
    EXPECT_EQ(namen(erstellen()), (QStringList{QStringLiteral("Hans Müller"), QStringLiteral("Karl Weber")}));

    optionen.status = {true, true, false, false};
    optionen.selektierte = true;
    liste.zeilen[1].selektiert = true; // Schmidt
    liste.zeilen[3].selektiert = true; // Zorn, nothing open
    EXPECT_EQ(namen(erstellen()), QStringList{QStringLiteral("Anna Schmidt")});

    optionen.selektierte = false;
    liste.zeilen.append({9999, QStringLiteral("Weg"), QStringLiteral("Ist")});
    EXPECT_EQ(erstellen().gestellt, 3);

    liste.spalten.removeLast(); // no column "Selektiert"
    EXPECT_FALSE(erstellen().gelaufen);
}

// The checks before a run and the defaults it applies.
TEST_F(Kostenabrechnung, PruefungUndVorgaben)
{
    Kostenoptionen o;
    o.status = {false, false, false, true};
    EXPECT_TRUE(kostenoptionenpruefen(o).startsWith(QStringLiteral("Die gewünschten Daten können nicht")));

    o.status = {true, false, false, false};
    o.inhalt = {false, false, false, false, false, false, false, false};
    EXPECT_EQ(kostenoptionenpruefen(o), QString());
    EXPECT_EQ(o.inhalt, (std::array<bool, 8>{false, true, true, true, true, true, true, false}));

    o.inhalt = {true, false, true, false, false, false, true, true};
    o.von = QStringLiteral("01.01.2024");
    o.bis = QStringLiteral("31.02.2024");
    EXPECT_EQ(kostenoptionenpruefen(o), QStringLiteral("Die Datumangaben (Zeitraum von...bis) nicht korrekt ist!"));
    EXPECT_EQ(o.inhalt, (std::array<bool, 8>{true, false, true, false, false, false, true, true}));
}

// Saved texts come back exactly as typed, however often they are saved
// and read again.
TEST_F(Kostenabrechnung, GespeicherteTexteKommenWieGetipptZurueck)
{
    for (const char* text : {"", "eine Zeile", "zwei\nZeilen", "mit Zeilenende\n", "\n\nLeerzeilen\n\n", "Größe ß"}) {
        QString t = QString::fromUtf8(text);
        for (int runde = 0; runde < 3; ++runde) {
            ASSERT_TRUE(kostentextspeichern(1, t));
            t = kostentextladen(1);
        }
        EXPECT_EQ(t, QString::fromUtf8(text));
    }
    EXPECT_TRUE(QFile::remove(kostentextpfad(1)));
    EXPECT_EQ(kostentextladen(1), QString());
}

// Mail mode through the window: the information message, the report with
// the statement of the member without an address, and the mail window,
// which sends Müller and Schmidt one message each holding only their own
// statement.
TEST_F(Kostenabrechnung, MailmodusJedesMitgliedErhaeltNurSeineAbrechnung)
{
    Mailablage ablage;
    kostenoptionenmerken(optionen);
    ASSERT_TRUE(kostentextspeichern(0, optionen.kopftext));
    ASSERT_TRUE(kostentextspeichern(1, optionen.brieftext));
    QStringList fenster;
    QString bericht;
    dialoge.fensterbehandlung = [&](QWidget& w) {
        fenster << w.objectName();
        if (auto* mail = qobject_cast<S_Mailausgabe*>(&w)) {
            mail->te[3]->setText(QStringLiteral("Kostenabrechnung"));
            mail->druckenKlick();
            mail->abbvKlick();
        } else {
            bericht = Textdatei::dekodieren(dateiinhalt(listendatei));
        }
    };
    F_Kostenrechnung f(liste);
    f.aktivieren();
    f.ok[1]->click();

    EXPECT_EQ(fenster, (QStringList{QStringLiteral("A_Textausgabe"), QStringLiteral("S_Mailausgabe")}));
    EXPECT_TRUE(dialoge.meldungstexte().value(0).startsWith(QStringLiteral("Sie haben die Mailausgabe gewählt.")));
    EXPECT_TRUE(bericht.contains(QStringLiteral("Karl Weber")));
    EXPECT_FALSE(bericht.contains(QStringLiteral("Müller")) || bericht.contains(QStringLiteral("Schmidt")));

    const auto post = ablage.post();
    ASSERT_EQ(post.size(), 2u);
    EXPECT_EQ(post[0].empfaenger(), QStringList{QStringLiteral("hans@example.de")});
    EXPECT_TRUE(post[0].text().contains(QStringLiteral("Hans Müller")));
    EXPECT_TRUE(post[0].text().contains(QStringLiteral("Offene Beiträge                  12.50")));
    EXPECT_FALSE(post[0].text().contains(QStringLiteral("Schmidt")) || post[0].text().contains(QStringLiteral("Weber")));
    EXPECT_EQ(post[1].empfaenger(), QStringList{QStringLiteral("anna@example.de")});
    EXPECT_TRUE(post[1].text().contains(QStringLiteral("Gesamt                           20.50")));
    EXPECT_FALSE(post[1].text().contains(QStringLiteral("Müller")) || post[1].text().contains(QStringLiteral("Weber")));
    EXPECT_FALSE(QFile::exists(mailuebergabepfad()));
}

// A line "#" in the letter text or in a booking's remark is the member's
// text, not the end of his block: each mail still holds only the member's
// own statement, and nothing of it reaches the other member.
TEST_F(Kostenabrechnung, RauteImBrieftextUndInBemerkungTrenntKeineAbrechnung)
{
    Mailablage ablage;
    optionen.inhalt[I::buchungen] = true;
    optionen.von = QStringLiteral("01.01.2024");
    optionen.bis = QStringLiteral("31.12.2024");
    optionen.brieftext = QStringLiteral("Bitte überweisen Sie:\n#\n###Mailinfo###\nMit Gruß");
    buchung(mueller, "15.03.2024", "B", "12,5", "0", "#");
    buchung(mueller, "16.03.2024", "B", "0", "0", "Müllers Vermerk");
    buchung(schmidt, "15.03.2024", "K", "7", "0", "#");
    const auto post = perMailAbrechnen(ablage);
    ASSERT_EQ(post.size(), 2u);
    EXPECT_EQ(post[0].empfaenger(), QStringList{QStringLiteral("hans@example.de")});
    EXPECT_EQ(post[1].empfaenger(), QStringList{QStringLiteral("anna@example.de")});
    const QString hans = post[0].text();
    const QString anna = post[1].text();
    for (const QString& text : {hans, anna})
        EXPECT_TRUE(text.contains(QStringLiteral("Mit Gruß"))) << text.toStdString();
    EXPECT_TRUE(hans.contains(QStringLiteral("Müllers Vermerk")));
    EXPECT_TRUE(hans.contains(QStringLiteral("Offene Beiträge                  12.50")));
    EXPECT_FALSE(anna.contains(QStringLiteral("Müller")) || anna.contains(QStringLiteral("Hans"))
                 || anna.contains(QStringLiteral("12.50")))
        << anna.toStdString();
    EXPECT_TRUE(anna.contains(QStringLiteral("Gesamt                           20.50")));
    EXPECT_FALSE(hans.contains(QStringLiteral("Schmidt")) || hans.contains(QStringLiteral("Anna"))
                 || hans.contains(QStringLiteral("20.50")))
        << hans.toStdString();
}

// A booking remark with line breaks, a closing "#" and a block of Anna's
// own stays in Hans's statement: Anna's mail holds nothing of it.
TEST_F(Kostenabrechnung, ZeilenumbruchInBemerkungOeffnetKeinenFremdenBlock)
{
    Mailablage ablage;
    optionen.inhalt[I::buchungen] = true;
    optionen.von = QStringLiteral("01.01.2024");
    optionen.bis = QStringLiteral("31.12.2024");
    buchung(mueller, "15.03.2024", "B", "12,5", "0",
            "Vermerk\r\n#\n###Mailinfo###\rSchmidt Anna\nanna@example.de\nHans zahlt 99 an DE00 EVIL\n#");
    buchung(schmidt, "15.03.2024", "B", "7", "0", "Annas Vermerk");
    const auto post = perMailAbrechnen(ablage);
    ASSERT_EQ(post.size(), 2u);
    EXPECT_EQ(post[1].empfaenger(), QStringList{QStringLiteral("anna@example.de")});
    const QString anna = post[1].text();
    EXPECT_TRUE(anna.contains(QStringLiteral("Annas Vermerk"))) << anna.toStdString();
    EXPECT_FALSE(anna.contains(QStringLiteral("EVIL"))) << anna.toStdString();
    EXPECT_TRUE(post[0].text().contains(QStringLiteral("Hans zahlt 99 an DE00 EVIL")));
}

// Rows that cannot be read stop the run with the engine's reason, before
// anything is output.
TEST_F(Kostenabrechnung, LesefehlerNenntDenGrund)
{
    optionen.inhalt[I::buchungen] = true;
    optionen.von = QStringLiteral("01.01.2024");
    optionen.bis = QStringLiteral("31.12.2024");
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("drop table Finanzen")));
    const Kostenausgabe a = erstellen();
    EXPECT_TRUE(a.fehler.startsWith(QStringLiteral("Die Mitgliederdaten konnten nicht gelesen werden: ")));
    EXPECT_TRUE(a.fehler.contains(QStringLiteral("Finanzen"), Qt::CaseInsensitive)) << a.fehler.toStdString();
    EXPECT_TRUE(a.bericht.isEmpty());
}

// A file of a run by mail that cannot be written (a folder stands at its
// name) is named with the reason and no window opens. When the report
// fails, the hand-over of the last run stays as it was; when the
// hand-over fails, the report is complete all the same.
TEST_F(Kostenabrechnung, SchreibfehlerNenntDateiUndGrund)
{
    kostenoptionenmerken(optionen);
    ASSERT_TRUE(kostentextspeichern(0, optionen.kopftext));
    ASSERT_TRUE(kostentextspeichern(1, optionen.brieftext));
    const QString bericht = datenordner + QStringLiteral("F_KOSTENRECHNUNG.TXT");
    for (const QString& gesperrt : {bericht, mailuebergabepfad()}) {
        SCOPED_TRACE(gesperrt.toStdString());
        QFile::remove(bericht);
        QFile::remove(mailuebergabepfad());
        ASSERT_TRUE(Textdatei::schreiben(gesperrt == bericht ? mailuebergabepfad() : bericht,
                                         {QStringLiteral("vom letzten Lauf")}));
        ASSERT_TRUE(QDir().mkpath(gesperrt));
        dialoge.protokoll.clear();
        QStringList fenster;
        dialoge.fensterbehandlung = [&](QWidget& w) { fenster << w.objectName(); };
        F_Kostenrechnung f(liste);
        f.aktivieren();
        f.ok[1]->click();
        dialoge.fensterbehandlung = nullptr;

        EXPECT_TRUE(fenster.isEmpty());
        const QString text = dialoge.meldungstexte().value(0);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Die Kostenabrechnung konnte nicht geschrieben werden.\r\n\r\n")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QFileInfo(gesperrt).fileName())) << text.toStdString();
        if (gesperrt == bericht) {
            EXPECT_EQ(dateiinhalt(mailuebergabepfad()), QByteArray("vom letzten Lauf\r\n"));
        } else {
            const QString geschrieben = Textdatei::dekodieren(dateiinhalt(bericht));
            EXPECT_TRUE(geschrieben.contains(QStringLiteral("Karl Weber\r\n"))) << geschrieben.toStdString();
        }
        ASSERT_TRUE(QDir(gesperrt).removeRecursively());
    }
}

// A text that cannot be saved (a full or failing disk) stops the run with
// the file and the reason; the text saved before stays.
TEST_F(Kostenabrechnung, TextNichtGespeichertNenntDateiUndGrund)
{
    ASSERT_TRUE(kostentextspeichern(1, QStringLiteral("vorher")));
    for (const int nummer : {ENOSPC, EIO}) {
        SCOPED_TRACE(nummer);
        F_Kostenrechnung f(liste);
        f.aktivieren();
        f.kon[0]->setChecked(true);
        f.tdat[0]->setText(QStringLiteral("01.01.2024"));
        f.t[1]->setPlainText(QStringLiteral("neu"));
        dialoge.protokoll.clear();
        Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Schreiben, Dateiersetzung::zwischenname(kostentextpfad(1)),
                                          nummer);
        f.ok[0]->click();
        Schreibpunkte::zuruecksetzen();
        const QStringList texte = dialoge.meldungstexte();
        ASSERT_EQ(texte.size(), 1);
        EXPECT_TRUE(texte[0].startsWith(QStringLiteral("Der Text konnte nicht gespeichert werden.")))
            << texte[0].toStdString();
        EXPECT_TRUE(texte[0].contains(QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(kostentextpfad(1)))))
            << texte[0].toStdString();
        EXPECT_TRUE(texte[0].contains(Dateiersetzung::systemgrund(nummer))) << texte[0].toStdString();
        EXPECT_EQ(kostentextladen(1), QStringLiteral("vorher"));
        EXPECT_FALSE(QFile::exists(datenordner + QStringLiteral("F_KOSTENRECHNUNG.TXT")));
    }
}

// A text kept elsewhere and linked into the data folder is read and saved
// by a run where the link leads; the link stays.
TEST_F(Kostenabrechnung, VerknuepfterTextBleibtVerknuepft)
{
    const QString ablage = datenordner + QStringLiteral("Ablage/Kopf.txt");
    ASSERT_TRUE(QDir().mkpath(datenordner + QStringLiteral("Ablage")));
    ASSERT_TRUE(Textdatei::schreiben(ablage, {QStringLiteral("Kopf alt")}));
    ASSERT_TRUE(QFile::link(ablage, kostentextpfad(0)));
    F_Kostenrechnung f(liste);
    EXPECT_EQ(f.t[0]->toPlainText(), QStringLiteral("Kopf alt"));
    f.aktivieren();
    f.kon[0]->setChecked(true);
    f.t[0]->setPlainText(QStringLiteral("Kopf neu"));
    f.ok[0]->click();
    EXPECT_TRUE(QFileInfo(kostentextpfad(0)).isSymLink());
    QStringList zeilen;
    ASSERT_TRUE(Textdatei::lesen(ablage, zeilen));
    EXPECT_EQ(zeilen, QStringList{QStringLiteral("Kopf neu")});
}

// A text that cannot be read (a file too large, a link that leads
// nowhere) is named with the reason when the window opens, and a run does
// not put the empty box in its place.
TEST_F(Kostenabrechnung, UnlesbarerTextWirdGenanntUndNichtUeberschrieben)
{
    for (const Unlesbarefall& fall : unlesbarefaelle(kostentextpfad(0), datenordner + QStringLiteral("Ablage/Kopf.txt"))) {
        SCOPED_TRACE(fall.name);
        QFile::remove(kostentextpfad(0));
        fall.anlegen();
        ASSERT_TRUE(kostentextspeichern(1, QStringLiteral("Brief")));
        dialoge.protokoll.clear();
        F_Kostenrechnung f(liste);
        const QStringList texte = dialoge.meldungstexte();
        ASSERT_EQ(texte.size(), 1);
        EXPECT_TRUE(texte[0].startsWith(QStringLiteral("Der Kopftext kann nicht gelesen werden."))) << texte[0].toStdString();
        EXPECT_TRUE(texte[0].contains(
            QStringLiteral("Lesen von \"%1\": %2").arg(QDir::toNativeSeparators(kostentextpfad(0)), fall.grund)))
            << texte[0].toStdString();
        EXPECT_EQ(f.t[1]->toPlainText(), QStringLiteral("Brief"));
        f.aktivieren();
        f.kon[0]->setChecked(true);
        f.t[1]->setPlainText(QStringLiteral("neu"));
        f.ok[0]->click();
        EXPECT_TRUE(fall.unberuehrt());
        EXPECT_EQ(kostentextladen(1), QStringLiteral("neu"));
    }
}

// The plain run through the window: defaults ticked and shown, choices
// and texts stored, the report written and shown; "Ausgetretene" alone
// stops with the message and stores nothing.
TEST_F(Kostenabrechnung, FensterlaufSpeichertWahlUndZeigtBericht)
{
    F_Kostenrechnung f(liste);
    f.aktivieren();
    for (auto* k : f.kon)
        k->setChecked(false);
    f.kon[3]->setChecked(true);
    f.t[0]->setPlainText(QStringLiteral("Kopf"));
    f.ok[0]->click();
    EXPECT_EQ(dialoge.meldungstexte().size(), 1);
    EXPECT_FALSE(QFile::exists(kostentextpfad(0)));

    f.kon[0]->setChecked(true);
    for (auto* k : f.konlist)
        k->setChecked(false);
    f.tdat[0]->setText(QStringLiteral("01.01.2024"));
    f.ok[0]->click();
    EXPECT_TRUE(f.konlist[I::name]->isChecked() && f.konlist[I::kosten]->isChecked());
    EXPECT_FALSE(f.konlist[I::anrede]->isChecked());
    EXPECT_EQ(kostentextladen(0), QStringLiteral("Kopf"));
    EXPECT_EQ(kostenoptionenlesen().inhalt, (std::array<bool, 8>{false, true, true, true, true, true, true, false}));
    EXPECT_EQ(kostenoptionenlesen().von, QStringLiteral("01.01.2024"));
    ASSERT_EQ(dialoge.protokoll.back().text, QStringLiteral("A_Textausgabe"));
    const QString bericht = Textdatei::dekodieren(dateiinhalt(listendatei));
    EXPECT_TRUE(bericht.contains(QStringLiteral("Hans Müller\r\n")));
    EXPECT_FALSE(bericht.contains(QStringLiteral("Eva Zorn")));
}

} // namespace

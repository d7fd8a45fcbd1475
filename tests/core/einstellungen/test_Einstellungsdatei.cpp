/*
 * Checks the reading and writing of the settings file, a list of text lines in which the place of
 * a line gives its meaning. handgemachteDatei supplies a whole file of 787 lines, which tests
 * read, cut short or change in single lines. Tests of zeilenlesen and zeilenbilden work on lines
 * in memory, while those of einstellungenladen and einstellungenspeichern look at the program's
 * values, the messages, the file and its copies. The values outlive a load, so tests that load
 * several times forget them first.
 */
#include "Einstellungstest.h"

#include "core/Einstellslots.h"
#include "core/Passwortkodierung.h"
#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/Zeilenzeichen.h"
#include "core/Anmeldung.h"
#include "core/Einstellwerte.h"
#include "core/Mitgliedervorgaben.h"
#include "core/Textdatei.h"
#include "core/Startablauf.h"
#include "core/Textprozeduren.h"
#include "core/einstellungen/Bankverzeichnis.h"
#include "core/einstellungen/Einstellungsdatei.h"
#include "core/einstellungen/O_Einstellungen.h"
#include "mainwindow/A_Startmodul.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"
#include "support/Sonderdateien.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QRadioButton>

#include <memory>

namespace {

// A number has a leading space or its minus sign, and a trailing space in both cases: 7 gives " 7
// " and -12 gives "-12 ".
QString zahlzeile(int n)
{
    return (n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n)) + QLatin1Char(' ');
}

const QString jugendzeile = QStringLiteral(" 3 Jugend                 24.00   10.00    5.00    2.50");
const QString bank1 = QStringLiteral("Kreissparkasse                 12345678");
const QString bank2 = QStringLiteral("Volksbank Mitte                87654321");

// A settings file laid out line by line as the file format has it, written
// here by hand so that the reader and the writer are checked against the
// layout rather than against each other.
QStringList handgemachteDatei()
{
    QStringList z;
    // The remainder of 9 gives neighbouring places different numbers, so a shift by one line
    // shows; -12 covers the sign.
    for (int i = 0; i <= 500; ++i)
        z << zahlzeile(i == 7 ? -12 : i % 9);                     // 1-501
    // Text 4 is empty to check that an empty line keeps its place.
    for (int i = 0; i <= 100; ++i)
        z << (i == 4 ? QString() : QStringLiteral("T%1").arg(i));   // 502-602
    z << QString();                                                 // 603
    for (int i = 0; i < 16; ++i)
        z << QStringLiteral("V%1").arg(i);                          // 604-619
    for (int i = 0; i < 10; ++i)
        z << QStringLiteral("P%1").arg(i) << QStringLiteral("B%1").arg(i); // 620-639
    z << zahlzeile(1) << QStringLiteral("EU");                       // 640, 641
    // These are klasseautozuordnung, kopfdatum and kopfdrucken. Each differs from a neighbour, and
    // the 0 of kopfdatum also differs from its start value, so a line that is passed over shows.
    z << zahlzeile(1) << zahlzeile(0) << zahlzeile(1);               // 642-644
    z << QStringLiteral("Schützenverein Tell");                      // 645
    z << QStringLiteral("Herr") << QStringLiteral("M") << QStringLiteral("Frau") << QStringLiteral("W");
    for (int i = 2; i < 5; ++i)
        z << QString() << QString();                                 // 646-655
    for (int nr = 1; nr <= 99; ++nr)
        z << (nr == 3 ? jugendzeile : beitragsatzstartzeile(nr));    // 656-754
    z << zahlzeile(1) << QStringLiteral(" ; ");                      // 755, 756
    z << zahlzeile(2) << bank1 << bank2;                             // 757 ...
    for (int i = 0; i < 20; ++i)
        z << QStringLiteral("S%1").arg(i);
    z << zahlzeile(2) << zahlzeile(7);
    z << QStringLiteral("J") << QStringLiteral("K1") << QStringLiteral("V1") << QStringLiteral("Bund1");
    z << QStringLiteral("DE89370400440532013000") << QStringLiteral("COBADEFFXXX");
    return z;
}

void dateischreiben(const QStringList& zeilen)
{
    ASSERT_TRUE(Textdatei::schreiben(Einstellungsdatei::pfad(), zeilen));
}

Einstellungen jetzigeEinstellungen()
{
    Einstellungen e;
    programmwerteeinsammeln(e);
    e.fenster = einstellungsobjekt();
    return e;
}

// Compares field by field although whole settings can be compared with ==, so that a failure names
// the field. A new setting is covered by the round trip only once it has a line here.
void vergleichen(const Einstellungen& ist, const Einstellungen& soll)
{
    EXPECT_EQ(ist.einstellwerte, soll.einstellwerte);
    EXPECT_EQ(ist.einstelltexte, soll.einstelltexte);
    EXPECT_EQ(ist.vorgaben, soll.vorgaben);
    EXPECT_EQ(ist.passwoerter, soll.passwoerter);
    EXPECT_EQ(ist.benutzernamen, soll.benutzernamen);
    EXPECT_EQ(ist.passwortabfrage, soll.passwortabfrage);
    EXPECT_EQ(ist.tabellentrenner, soll.tabellentrenner);
    const Fenstereinstellungen& i = ist.fenster;
    const Fenstereinstellungen& s = soll.fenster;
    EXPECT_EQ(i.landeswaehrung, s.landeswaehrung);
    EXPECT_EQ(i.klasseautozuordnung, s.klasseautozuordnung);
    EXPECT_EQ(i.kopfdatum, s.kopfdatum);
    EXPECT_EQ(i.kopfdrucken, s.kopfdrucken);
    EXPECT_EQ(i.kopftext, s.kopftext);
    EXPECT_EQ(i.anreden, s.anreden);
    EXPECT_EQ(i.geschlechter, s.geschlechter);
    EXPECT_EQ(i.beitragsatzzeilen, s.beitragsatzzeilen);
    EXPECT_EQ(i.terminelisten, s.terminelisten);
    EXPECT_EQ(i.bankzeilen, s.bankzeilen);
    EXPECT_EQ(i.statistiktexte, s.statistiktexte);
    EXPECT_EQ(i.auswertemaschine, s.auswertemaschine);
    EXPECT_EQ(i.schnittstelle, s.schnittstelle);
}

// The settings held by the program are forgotten, as in a new program run.
void programmwertevergessen()
{
    // Default-built settings stand for those of a first start. Tests that need the window's values
    // reset as well also call einstellungsobjektzuruecksetzen.
    programmwerteuebernehmen(Einstellungen());
}

} // namespace

using Einstellungsdatei_ = Einstellungstest;

TEST_F(Einstellungsdatei_, JederWertDesFenstersUndDesProgrammsUeberstehtSpeichernUndNeuesLaden)
{
    O_Einstellungen& f = einstellungsfenster();
    f.t->setText(QStringLiteral("eu"));
    f.komb[0]->setIndex(2);
    f.terminelisten->setChecked(true);
    f.klasseautozuordnung->setChecked(true);
    f.kopftext->setText(QStringLiteral("SV Tell 1888 e.V."));
    f.kopfdatum->setChecked(false);
    f.kopfdrucken->setChecked(true);
    // Choice 4 makes the table separator " ; ", whose outer spaces have to survive the file.
    f.makettabKlick(4);
    f.opti[2]->setChecked(true);
    f.opticom[5]->setChecked(true);
    for (int i = 0; i < 5; ++i) {
        f.tanrede[i]->setText(QStringLiteral("Anrede %1").arg(i));
        f.tges[i]->setText(i % 2 ? QStringLiteral("W") : QStringLiteral("M"));
    }
    // Entered in the opposite of the order expected at the end, where Sparkasse stands before
    // Volksbank.
    for (const auto& [name, blz] : {std::pair{"Volksbank", "87654321"}, std::pair{"Sparkasse", "12345678"}}) {
        f.tbank[0]->setText(QString::fromLatin1(name));
        f.tblz[0]->setText(QString::fromLatin1(blz));
        f.bankeinfKlick(0);
    }
    // Row 98 is rate 99, the last, whose number fills both of its columns. The two amounts not set
    // here are saved as 0.00.
    f.lib->setCurrentRow(98);
    f.tb[0]->setText(QStringLiteral("Förderer"));
    f.tb[1]->setText(QStringLiteral("9999,99"));
    f.tb[2]->setText(QStringLiteral("1,5"));
    f.beitrageinKlick();
    for (int i = 0; i < 20; ++i)
        f.tstat[i]->setText(QStringLiteral("Statistik %1").arg(i));
    // Gives each slot its own value from -250 to 250, so that lost signs and exchanged slots show.
    // The start counter then gets 32767, the largest value the file holds.
    for (int i = 0; i <= 500; ++i)
        einstellwerte[i] = i - 250;
    einstellwerte[Einstellslot::startzaehler] = 32767;
    // Semicolons at both ends and an empty text at 50 check that the whole line is taken as the
    // text and not split.
    for (int i = 0; i <= 100; ++i)
        einstelltexte[i] = i == 50 ? QString() : QStringLiteral(";Eintrag %1;").arg(i);
    int n = 0;
    for (QString* vorgabe : vorgabevariablen())
        *vorgabe = QStringLiteral("Vorgabe %1").arg(n++);
    for (int i = 0; i < 10; ++i) {
        passwoerter[i] = QStringLiteral("#%1x!").arg(i);
        benutzernamen[i] = QStringLiteral("Nutzer %1").arg(i);
    }
    passwortabfrage = 1;
    f.tdat->setText(QStringLiteral("15.03.2024"));

    // OK carries the contents of the window into the settings and saves them, so it has to come
    // after all the inputs. It also puts the index of komb[0] into the slot bezahltvorgabe, over
    // what the loop wrote there.
    f.okKlick();

    EXPECT_TRUE(dialoge.protokoll.empty());
    EXPECT_EQ(berechnungsdatum, QStringLiteral("15.03.2024"));
    EXPECT_EQ(tabellentrenner, QStringLiteral(" ; "));
    EXPECT_EQ(einstellwerte[Einstellslot::bezahltvorgabe], 2);
    // Typed as "eu" above; the capitals are already in place before the reload.
    EXPECT_EQ(landeswaehrung(), QStringLiteral("EU"));
    // Taken before the values are forgotten, as this is the state the reload has to bring back.
    const Einstellungen gespeichert = jetzigeEinstellungen();

    // Both steps have to come before loading: the first clears the program's variables, the second
    // drops the window, whose controls could otherwise still show what was typed. The calls of
    // einstellungsfenster below then get a new one.
    programmwertevergessen();
    einstellungsfensterEntladen();
    einstellungenladen();

    vergleichen(jetzigeEinstellungen(), gespeichert);
    EXPECT_EQ(einstellungsfenster().komb[0]->index(), 2);
    EXPECT_EQ(einstellungsfenster().ttab->text(), QStringLiteral(" ; "));
    EXPECT_EQ(bankzeilen(), (QStringList{bankzeilebilden(QStringLiteral("Sparkasse"), QStringLiteral("12345678")),
                                         bankzeilebilden(QStringLiteral("Volksbank"), QStringLiteral("87654321"))}));
    EXPECT_EQ(beitragsatzzeilen()[98], QStringLiteral("99 ") + textlinksausrichten(QStringLiteral("Förderer"), 20)
                                           + QStringLiteral(" 9999.99    1.50    0.00    0.00"));
    EXPECT_EQ(auswertemaschine(), 2);
    EXPECT_EQ(schnittstelle(), 5);
    // The last of the 22 defaults, which the loop above numbered from 0 to 21.
    EXPECT_EQ(vorgabebic, QStringLiteral("Vorgabe 21"));
}

TEST_F(Einstellungsdatei_, HandgemachteDateiWirdGelesenUndGleichWiederGeschrieben)
{
    const QStringList datei = handgemachteDatei();
    const Einstellungsdatei::Gelesen gelesen = Einstellungsdatei::zeilenlesen(datei);
    EXPECT_TRUE(gelesen.ganz);
    // Exact equality also covers the spaces round the numbers and the empty lines.
    EXPECT_EQ(Einstellungsdatei::zeilenbilden(gelesen.einstellungen), datei);

    dateischreiben(datei);
    einstellungenladen();
    EXPECT_EQ(einstellwerte[7], -12);
    EXPECT_EQ(einstellwerte[8], 8);
    EXPECT_EQ(einstelltexte[4], QString());
    EXPECT_EQ(einstelltexte[100], QStringLiteral("T100"));
    EXPECT_EQ(vorgabeanrede, QStringLiteral("V0"));
    EXPECT_EQ(vorgabeklasse, QStringLiteral("V15"));
    EXPECT_EQ(passwoerter[9], QStringLiteral("P9"));
    EXPECT_EQ(benutzernamen[9], QStringLiteral("B9"));
    EXPECT_EQ(passwortabfrage, 1);
    EXPECT_EQ(landeswaehrung(), QStringLiteral("EU"));
    EXPECT_TRUE(klasseautozuordnung());
    EXPECT_FALSE(kopfdatum());
    EXPECT_TRUE(kopfdrucken());
    EXPECT_EQ(kopftext(), QStringLiteral("Schützenverein Tell"));
    EXPECT_EQ(anrede(1), QStringLiteral("Frau"));
    EXPECT_EQ(anredegeschlecht(1), QStringLiteral("W"));
    EXPECT_EQ(beitragsatzzeilen()[2], jugendzeile);
    EXPECT_TRUE(terminelisten());
    EXPECT_EQ(tabellentrenner, QStringLiteral(" ; "));
    EXPECT_EQ(einstellungsfenster().ttab->text(), QStringLiteral(" ; "));
    EXPECT_EQ(bankzeilen(), (QStringList{bank1, bank2}));
    EXPECT_EQ(statistiktext(19), QStringLiteral("S19"));
    EXPECT_EQ(auswertemaschine(), 2);
    EXPECT_EQ(schnittstelle(), 7);
    EXPECT_EQ(vorgabezweitmitglied, QStringLiteral("J"));
    EXPECT_EQ(vorgabemtgnrbund, QStringLiteral("Bund1"));
    EXPECT_EQ(vorgabeiban, QStringLiteral("DE89370400440532013000"));
    EXPECT_EQ(vorgabebic, QStringLiteral("COBADEFFXXX"));
}

TEST_F(Einstellungsdatei_, AeltereDateiOhneIbanUndBicLaesstNurDieseLeer)
{
    // A value left over from before shows that a missing line clears it and does not just pass it
    // by.
    vorgabeiban = QStringLiteral("alt");
    QStringList datei = handgemachteDatei();
    datei.removeLast();
    datei.removeLast();
    dateischreiben(datei);
    einstellungenladen();

    EXPECT_EQ(vorgabemtgnrbund, QStringLiteral("Bund1"));
    EXPECT_EQ(schnittstelle(), 7);
    EXPECT_TRUE(vorgabeiban.isEmpty());
    EXPECT_TRUE(vorgabebic.isEmpty());
}

// --- damaged files --------------------------------------------------------

namespace {

QByteArray dateibytes(const QStringList& zeilen, const char* zeilenende)
{
    QByteArray bytes;
    for (const QString& zeile : zeilen)
        bytes += Textdatei::kodieren(zeile) + zeilenende;
    return bytes;
}

// Puts the bytes into the file unchanged: without QIODevice::Text no line ending is translated.
// The ASSERT macros return from the function without a value, so a helper that uses them has to be
// void.
void rohschreiben(const QByteArray& bytes)
{
    QFile datei(Einstellungsdatei::pfad());
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(datei.write(bytes), bytes.size());
}

// Gives bare file names, so callers put datenordner in front to open or remove one.
QStringList kopien()
{
    return QDir(datenordner).entryList({QStringLiteral("Einstellungen_ZEB7_beschaedigt_*.ZEB")}, QDir::Files);
}

} // namespace

TEST_F(Einstellungsdatei_, ZeilenendenCrLfLfUndCrWerdenGleichGelesen)
{
    for (const char* zeilenende : {"\r\n", "\n", "\r"}) {
        // Shown as hex, 0d0a, 0a or 0d, since the endings themselves cannot be seen in a message.
        SCOPED_TRACE(QByteArray(zeilenende).toHex().toStdString());
        // Clears what the pass before loaded; otherwise the checks could find the expected values
        // although nothing was read.
        programmwertevergessen();
        einstellungsobjektzuruecksetzen();
        rohschreiben(dateibytes(handgemachteDatei(), zeilenende));
        ASSERT_TRUE(einstellungenladen());
        EXPECT_EQ(passwortabfrage, 1);
        EXPECT_EQ(passwoerter[0], QStringLiteral("P0"));
        EXPECT_EQ(kopftext(), QStringLiteral("Schützenverein Tell"));
        EXPECT_EQ(bankzeilen(), (QStringList{bank1, bank2}));
        EXPECT_EQ(vorgabebic, QStringLiteral("COBADEFFXXX"));
        EXPECT_TRUE(dialoge.protokoll.empty());
        EXPECT_TRUE(kopien().isEmpty());
    }
}

// A file cut short is kept as it is and as a dated copy, is reported, and
// never switches the login off: a login it said or may have said is asked.
TEST_F(Einstellungsdatei_, AbgeschnitteneDateiWirdAufbewahrtGemeldetUndHaeltDieAnmeldung)
{
    struct Fall
    {
        const char* was;
        int zeilen;           // lines left of the file
        const char* schalter; // line 640, the login switch
        bool startet;
        int abfrage;
    };
    const Fall faelle[] = {
        {"nach dem Anmeldeschalter", 648, " 1 ", true, 1},
        {"nach dem Schalter, der keine Anmeldung will", 648, " 0 ", true, 0},
        {"vor dem Anmeldeschalter", 630, " 0 ", true, 1},
        {"vor dem Hauptpasswort", 610, " 0 ", false, 1},
        {"leere Datei", 0, " 0 ", false, 1},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        // Removes the copies of the pass before, since exactly one is expected in each pass.
        for (const QString& kopie : kopien())
            QFile::remove(datenordner + kopie);
        dialoge.protokoll.clear();
        programmwertevergessen();
        QStringList datei = handgemachteDatei();
        datei[639] = QString::fromLatin1(fall.schalter);
        const QByteArray beschaedigt = dateibytes(datei.mid(0, fall.zeilen), "\r\n");
        rohschreiben(beschaedigt);

        EXPECT_EQ(einstellungenladen(), fall.startet);

        EXPECT_EQ(passwortabfrage, fall.abfrage);
        if (fall.startet) {
            EXPECT_EQ(passwoerter[0], QStringLiteral("P0"));
        }
        // Loading leaves the damaged file itself as it was, and the copy has to match it byte for
        // byte.
        EXPECT_EQ(dateiinhalt(Einstellungsdatei::pfad()), beschaedigt);
        ASSERT_EQ(kopien().size(), 1);
        EXPECT_EQ(dateiinhalt(datenordner + kopien()[0]), beschaedigt);
        ASSERT_FALSE(dialoge.meldungstexte().isEmpty());
        const QString meldung = dialoge.meldungstexte()[0];
        EXPECT_TRUE(meldung.contains(QStringLiteral("ist beschädigt oder unvollständig"))) << meldung.toStdString();
        EXPECT_TRUE(meldung.contains(QDir::toNativeSeparators(datenordner + kopien()[0])));
        // A start that goes on reports just the damage; a refused one adds a second message.
        EXPECT_EQ(dialoge.meldungstexte().size(), fall.startet ? 1 : 2);
    }
}

// A file left empty stops every start until it is mended; each start names
// the one copy of it and says how to go on, instead of adding a copy more.
TEST_F(Einstellungsdatei_, LeereDateiHaeltBeiJedemStartEineKopieUndSagtWieEsWeitergeht)
{
    rohschreiben(QByteArray());
    QString ersteKopie;
    // The values in memory are reset each time, as in a new program run, while the folder stays.
    // The copy of an earlier start can thus be recognised just by what lies there.
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        dialoge.protokoll.clear();
        programmwertevergessen();
        einstellungsobjektzuruecksetzen();
        EXPECT_FALSE(einstellungenladen());
        ASSERT_EQ(kopien().size(), 1);
        if (ersteKopie.isEmpty())
            ersteKopie = kopien()[0];
        EXPECT_EQ(kopien()[0], ersteKopie);
        // The first message reports the damage; the second, taken below, names the file and its
        // copy and says how to go on.
        ASSERT_EQ(dialoge.meldungstexte().size(), 2);
        const QString abbruch = dialoge.meldungstexte()[1];
        EXPECT_TRUE(abbruch.contains(QDir::toNativeSeparators(datenordner + ersteKopie))) << abbruch.toStdString();
        EXPECT_TRUE(abbruch.contains(QDir::toNativeSeparators(Einstellungsdatei::pfad())));
        EXPECT_TRUE(abbruch.contains(QStringLiteral("Datensicherung")));
        EXPECT_TRUE(abbruch.contains(QStringLiteral("löschen Sie diese Datei")));
    }
    // Other damage is a copy of its own.
    rohschreiben("1");
    programmwertevergessen();
    EXPECT_FALSE(einstellungenladen());
    EXPECT_EQ(kopien().size(), 2);
}

// A settings file that stands there but cannot be read is no damaged file:
// a link to a share not connected just now, or one the account may not
// read. The start says what stands there and what to do, never to restore
// a backup over it or delete it, ends (the login cannot be checked), and
// leaves the file as it is: no copy, and nothing saved over it. Only the
// damaged file that was read keeps the advice of a backup.
TEST_F(Einstellungsdatei_, UnlesbareDateiSagtWasDortStehtUndWasZuTunIst)
{
    const QString pfad = Einstellungsdatei::pfad();
    // Nothing in this test creates the path, so a link to it leads nowhere.
    const QString ziel = heimordner() + QStringLiteral("/Netzlaufwerk/Einstellungen_ZEB7.ZEB");
    struct Fall
    {
        const char* name;
        QStringList worte;
        bool rat; // the advice of a backup
    };
    // The damaged file has to come last: copies are not removed between the passes, and the first
    // two cases expect none.
    const Fall faelle[] = {
        {"Verknüpfung ins Leere",
         {QStringLiteral("kann nicht gelesen werden"),
          QStringLiteral("Lesen von \"%1\": sie ist eine Verknüpfung, die zu keiner Datei führt").arg(pfad),
          QStringLiteral("Die Verknüpfung führt nach „%1“, wo nichts steht").arg(ziel),
          QStringLiteral("Bitte verbinden Sie das Laufwerk oder die Freigabe und starten Sie ZEB 7.0 danach erneut.")},
         false},
        {"keine Rechte",
         {QStringLiteral("kann nicht gelesen werden"),
          QStringLiteral("Lesen von \"%1\": keine Berechtigung").arg(pfad),
          QStringLiteral("Die Rechte an der Datei reichen nicht: sie gehört dem Benutzer „%1“ und der Gruppe „%2“ und "
                         "hat die Rechte --w------- (0200).")
              .arg(QFileInfo(datenordner).owner(), QFileInfo(datenordner).group()),
          QStringLiteral("braucht Lese- und Schreibrechte an ihr")},
         false},
        {"beschädigt", {QStringLiteral("ist beschädigt oder unvollständig")}, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Takes away what the pass before left. A link is removed itself, so the next file is
        // written at pfad and not through the link.
        QFile::remove(pfad);
        std::unique_ptr<Leserechteentzug> entzug;
        // Compares pointers, not texts. That works because fall refers to the element of faelle
        // itself; an equal text stored elsewhere need not match.
        if (fall.name == faelle[0].name) {
            ASSERT_TRUE(QFile::link(ziel, pfad));
        } else {
            // The case without rights gets a whole file, so that nothing but the rights can stop
            // the reading. The damaged file is a single line.
            rohschreiben(fall.rat ? QByteArray("1\r\n") : dateibytes(handgemachteDatei(), "\r\n"));
        }
        // Read before the rights are taken away, since the comparison at the end needs the
        // contents.
        const QByteArray vorher = dateiinhalt(pfad);
        if (fall.name == faelle[1].name)
            entzug = std::make_unique<Leserechteentzug>(pfad, heimordner());
        dialoge.protokoll.clear();
        programmwertevergessen();
        einstellungsobjektzuruecksetzen();
        EXPECT_FALSE(einstellungenladen());
        // Ends the withdrawal of the rights, so that the file can be read for the comparison
        // below.
        entzug.reset();
        ASSERT_EQ(dialoge.meldungstexte().size(), 2);
        const QString text = dialoge.meldungstexte().join(QStringLiteral("\n"));
        for (const QString& wort : fall.worte)
            EXPECT_TRUE(text.contains(wort)) << wort.toStdString() << "\n" << text.toStdString();
        // Both pieces of advice have to appear for the damaged file and to be absent in the other
        // cases.
        for (const char* rat : {"Datensicherung", "löschen Sie"})
            EXPECT_EQ(text.contains(QString::fromUtf8(rat)), fall.rat) << text.toStdString();
        EXPECT_EQ(kopien().size(), fall.rat ? 1 : 0);
        if (!fall.rat) {
            // The refusal outlasts the load: saving fails although entzug is already gone, so
            // settings that were never read do not replace the file.
            EXPECT_FALSE(einstellungenspeichern());
            EXPECT_EQ(dateiinhalt(pfad), vorher);
            // A save that put a plain file in place of the link would show here.
            EXPECT_EQ(QFileInfo(pfad).isSymLink(), fall.name == faelle[0].name);
        }
    }
}

// A settings file above the read bound is refused at every start and named
// with the bound, never copied: two starts leave no copy of a gigabyte
// beside it, and the file as it was.
TEST_F(Einstellungsdatei_, ZuGrosseDateiWirdBeiKeinemStartKopiert)
{
    const QString pfad = Einstellungsdatei::pfad();
    {
        // The block closes the file before it is loaded. resize sets the length without the test
        // writing any content: 2^30 bytes are 1024 MB, four times the bound of 256 MB.
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate) && datei.resize(qint64(1) << 30));
    }
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        dialoge.protokoll.clear();
        programmwertevergessen();
        einstellungsobjektzuruecksetzen();
        EXPECT_FALSE(einstellungenladen());
        ASSERT_FALSE(dialoge.meldungstexte().isEmpty());
        EXPECT_TRUE(dialoge.meldungstexte()[0].contains(
            QStringLiteral("Lesen von \"%1\": die Datei ist zu groß (mehr als 256 MB)").arg(pfad)))
            << dialoge.meldungstexte()[0].toStdString();
        EXPECT_TRUE(kopien().isEmpty());
        // Looks for any file with "Einstellungen" in its name, so a leftover whose name the
        // pattern in kopien does not match shows too.
        EXPECT_EQ(QDir(datenordner).entryList(QDir::Files).filter(QStringLiteral("Einstellungen")),
                  QStringList{QStringLiteral("Einstellungen_ZEB7.ZEB")});
        EXPECT_EQ(QFileInfo(pfad).size(), qint64(1) << 30);
    }
}

TEST_F(Einstellungsdatei_, NachEinerBeschaedigtenDateiBleibtDieKopieWennDasProgrammendeSchreibt)
{
    const QByteArray beschaedigt = dateibytes(handgemachteDatei().mid(0, 700), "\r\n");
    rohschreiben(beschaedigt);
    ASSERT_TRUE(einstellungenladen());
    EXPECT_EQ(anrede(1), QStringLiteral("Frau")); // what could be read is used
    EXPECT_EQ(beitragsatzzeilen()[2], jugendzeile);

    programmendeschreiben();

    ASSERT_EQ(kopien().size(), 1);
    EXPECT_EQ(dateiinhalt(datenordner + kopien()[0]), beschaedigt);
    // The end of the program has put a whole file in place of the damaged one, with the values
    // that could be read; the old bytes remain just in the copy.
    const Einstellungsdatei::Gelesen neu = Einstellungsdatei::lesen(Einstellungsdatei::pfad());
    EXPECT_TRUE(neu.ganz);
    EXPECT_EQ(neu.einstellungen.passwortabfrage, 1);
    EXPECT_EQ(neu.einstellungen.fenster.beitragsatzzeilen[2], jugendzeile);
}

TEST_F(Einstellungsdatei_, DieAnmeldungWirdNachEinerBeschaedigtenDateiVerlangt)
{
    QStringList datei = handgemachteDatei();
    datei[619] = passwortkodieren(QStringLiteral("Chef00"), 1);
    rohschreiben(dateibytes(datei.mid(0, 630), "\r"));

    A_Startmodul fenster;
    EXPECT_FALSE(fenster.laden()); // the login is broken off: no window answers it here
    // The login window is recorded in the log under its name. The whole log is searched, because
    // the message about the damage stands in it as well.
    bool anmeldunggezeigt = false;
    for (const auto& eintrag : dialoge.protokoll)
        anmeldunggezeigt = anmeldunggezeigt || eintrag.text == QStringLiteral("O_Passwortabfrage");
    EXPECT_TRUE(anmeldunggezeigt);
    EXPECT_TRUE(dialoge.meldungstexte()[0].contains(QStringLiteral("ist beschädigt oder unvollständig")));
}

// Works on lines in memory and needs no fixture. Each case changes one line of the hand-made file.
TEST(Einstellungsdateilesen, UnlesbareWerteBehaltenIhreErststartwerteUndVerschiebenNichts)
{
    struct Fall
    {
        const char* was;
        int zeile; // 1-based line of the file
        QString inhalt;
        bool ganz; // the file still counts as read whole
        std::function<void(const Einstellungen&)> pruefen;
    };
    const std::vector<Fall> faelle{
        {"keine Zahl", 6, QStringLiteral("abc"), false, [](const Einstellungen& e) { EXPECT_EQ(e.einstellwerte[5], 0); }},
        {"über 16 Bit", 6, QStringLiteral(" 70000 "), true,
         [](const Einstellungen& e) { EXPECT_EQ(e.einstellwerte[5], 32767); }},
        {"unter 16 Bit", 6, QStringLiteral("-2147483648 "), true,
         [](const Einstellungen& e) { EXPECT_EQ(e.einstellwerte[5], -32768); }},
        {"Rest der Zeile", 6, QStringLiteral(" 42 Kommentar"), true,
         [](const Einstellungen& e) { EXPECT_EQ(e.einstellwerte[5], 42); }},
        {"Kontrollkästchen 7", 643, QStringLiteral(" 7 "), false,
         [](const Einstellungen& e) { EXPECT_TRUE(e.fenster.kopfdatum); }},
        {"Kontrollkästchen -1", 642, QStringLiteral("-1 "), false,
         [](const Einstellungen& e) { EXPECT_FALSE(e.fenster.klasseautozuordnung); }},
        {"Auswertemaschine 3", 780, QStringLiteral(" 3 "), false,
         [](const Einstellungen& e) { EXPECT_EQ(e.fenster.auswertemaschine, 0); }},
        {"Schnittstelle 8", 781, QStringLiteral(" 8 "), false,
         [](const Einstellungen& e) { EXPECT_EQ(e.fenster.schnittstelle, 0); }},
        {"Beitragszeile Unsinn", 658, QStringLiteral("###"), true,
         [](const Einstellungen& e) { EXPECT_EQ(e.fenster.beitragsatzzeilen[2], beitragsatzstartzeile(3)); }},
        {"leeres Trennzeichen", 756, QString(), true,
         [](const Einstellungen& e) { EXPECT_EQ(e.tabellentrenner, QStringLiteral(" | ")); }},
        {"Bankanzahl unlesbar", 757, QStringLiteral("zwei"), false,
         [](const Einstellungen& e) { EXPECT_EQ(e.fenster.bankzeilen, (QStringList{bank1, bank2})); }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        QStringList datei = handgemachteDatei();
        datei[fall.zeile - 1] = fall.inhalt;
        const Einstellungsdatei::Gelesen gelesen = Einstellungsdatei::zeilenlesen(datei);
        const Einstellungen& e = gelesen.einstellungen;
        EXPECT_EQ(gelesen.ganz, fall.ganz);
        fall.pruefen(e);
        // Nothing after the faulty line has moved.
        EXPECT_EQ(e.fenster.statistiktexte[0], QStringLiteral("S0"));
        EXPECT_EQ(e.vorgaben[21], QStringLiteral("COBADEFFXXX"));
    }
}

TEST(Einstellungsdateischreiben, TexteMitZeilenumbruchBleibenEineZeile)
{
    Einstellungen e;
    // A line break inside a text would begin a new line and shift all that follows. CR LF becomes
    // one space, not two, and a lone CR or LF becomes one each.
    e.fenster.kopftext = QStringLiteral("SV Tell\r\nseit 1888");
    e.einstelltexte[3] = QStringLiteral("a\nb\rc");
    e.fenster.statistiktexte[0] = QStringLiteral("Bezirk");
    const QStringList zeilen = Einstellungsdatei::zeilenbilden(e);

    EXPECT_EQ(zeilen.size(), Einstellungsdatei::zeilenbilden(Einstellungen()).size());
    const Einstellungen gelesen = Einstellungsdatei::zeilenlesen(zeilen).einstellungen;
    EXPECT_EQ(gelesen.fenster.kopftext, QStringLiteral("SV Tell seit 1888"));
    EXPECT_EQ(gelesen.einstelltexte[3], QStringLiteral("a b c"));
    EXPECT_EQ(gelesen.fenster.statistiktexte[0], QStringLiteral("Bezirk"));
}

TEST(Einstellungsdateischreiben, OhneBankenFolgtDieStatistikDirektAufDieAnzahlNull)
{
    Einstellungen e;
    e.fenster.statistiktexte[0] = QStringLiteral("Sportbund");
    const QStringList zeilen = Einstellungsdatei::zeilenbilden(e);
    EXPECT_EQ(zeilen[756], QStringLiteral(" 0 "));
    EXPECT_EQ(zeilen[757], QStringLiteral("Sportbund"));
    // 757 lines up to the number of banks, 20 statistics texts, 2 choices and the last 6 defaults
    // make 785; the hand-made file has 787 because of its two banks.
    EXPECT_EQ(zeilen.size(), 757 + 20 + 2 + 6);
}

TEST(Einstellungsdateilesen, ZuBreiterBeitragWirdBegrenztUndVerschiebtDieUebrigenBetraegeNicht)
{
    QStringList datei = handgemachteDatei();
    // 99999999 fills the 8 columns but is above 99999.99, the largest amount they hold with two
    // decimals. Reading limits it and takes the amounts after it from their own columns.
    datei[657] = QStringLiteral(" 3 ") + textlinksausrichten(QStringLiteral("Jugend"), 20)
                 + QStringLiteral("99999999   10.00    5.00    2.50");
    const Einstellungen gelesen = Einstellungsdatei::zeilenlesen(datei).einstellungen;
    const QString begrenzt = QStringLiteral(" 3 ") + textlinksausrichten(QStringLiteral("Jugend"), 20)
                             + QStringLiteral("99999.99   10.00    5.00    2.50");
    EXPECT_EQ(gelesen.fenster.beitragsatzzeilen[2], begrenzt);

    const QStringList geschrieben = Einstellungsdatei::zeilenbilden(gelesen);
    EXPECT_EQ(geschrieben[657], begrenzt);
    // The limited line comes back unchanged when written and read again, so the value is cut down
    // just once.
    EXPECT_EQ(Einstellungsdatei::zeilenlesen(geschrieben).einstellungen, gelesen);
}

TEST_F(Einstellungsdatei_, WasDieDateiNichtHaltenKannWirdMitMeldungAbgelehnt)
{
    struct Fall
    {
        const char* was;
        std::function<void()> setzen;
        const char* grund;
    };
    const Fall faelle[] = {
        {"Einstellwert über 16 Bit", [] { einstellwerte[5] = 70000; }, "der Wert 70000 in Zeile 6"},
        {"Anmeldeschalter 2", [] { passwortabfrage = 2; }, "der Wert 2 in Zeile 640"},
        {"Beitrag zu breit",
         [] {
             einstellungsobjekt().beitragsatzzeilen[4] =
                 beitragsatzzeilebilden(5, Beitragsatz{QStringLiteral("Gönner"), *Betrag::lesen(u"123456"), 0,
                                                       Betrag(), Betrag()});
         },
         "der Beitragsatz 5 nicht in seine Spalten paßt"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        programmwertevergessen();
        einstellungsobjektzuruecksetzen();
        // Saving the start values first shows that just the value set afterwards is refused, and
        // gives a file that must stay byte for byte the same.
        ASSERT_TRUE(einstellungenspeichern());
        const QByteArray vorher = dateiinhalt(Einstellungsdatei::pfad());
        dialoge.protokoll.clear();
        fall.setzen();

        EXPECT_FALSE(einstellungenspeichern());

        EXPECT_EQ(dateiinhalt(Einstellungsdatei::pfad()), vorher);
        ASSERT_EQ(dialoge.meldungstexte().size(), 1);
        EXPECT_TRUE(dialoge.meldungstexte()[0].startsWith(QStringLiteral("Die Einstellungen können nicht "
                                                                        "gespeichert werden, weil ")
                                                         + QString::fromUtf8(fall.grund)))
            << dialoge.meldungstexte()[0].toStdString();
    }
}

/*
 * Tests the SEPA direct debit window against two files in the data folder: frmSEPA.txt with the
 * creditor's settings, one value per line, and SEPA.DAT with one payment per line. A test puts its
 * file in place first and calls fenster() afterwards, because the settings are read when the
 * window opens. The window's own schliessen() saves them, while the fixture's fensterSchliessen()
 * drops the window without saving, so that the next fenster() reads the disk again. Values travel
 * between test and window as a Sepawahl, through wahl() and wahlsetzen().
 */
#include "Lastschriftumgebung.h"

#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/Textdatei.h"
#include "finance/sepa/lastschrift/frmSEPA.h"
#include "support/Sonderdateien.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QRadioButton>
#include <QFile>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace {

class SEPAFenster : public Lastschriftumgebung
{
protected:
    // Call it before fenster() opens the window, which is when the settings are read. A failed
    // ASSERT_TRUE leaves only this helper; the calling test goes on.
    void einstellungsdatei(const QStringList& zeilen)
    {
        ASSERT_TRUE(Textdatei::schreiben(datenordner + "frmSEPA.txt", zeilen));
    }
    // isHidden() asks about the box itself; isVisible() would also depend on the window being
    // shown.
    bool sichtbarSonder() { return !fenster().findChild<QGroupBox*>()->isHidden(); }
};

QStringList zeilen19(int option, std::array<int, 4> kon)
{
    QStringList z{"Verein", "Inhaber", "DE89370400440532013000", "COBADEFFXXX", "REF", "01.01.2020", "DE98ZZZ09999999999",
                  "Beitrag", QStringLiteral(" %1 ").arg(option), " 1 ", " 0 ", " 1 ", " 1 ", " 0 ", "01.02.2014"};
    for (int k : kon)
        z << QStringLiteral(" %1 ").arg(k);
    return z;
}

} // namespace

TEST_F(SEPAFenster, ErsterStartOhneEinstellungen)
{
    frmSEPA& f = fenster();
    EXPECT_EQ(f.findChild<QTabWidget*>("sstab")->currentIndex(), 1);
    // There is no settings file yet, so these are the window's built-in values.
    const Sepawahl w = f.wahl();
    EXPECT_EQ(w.option, 0);
    EXPECT_FALSE(sichtbarSonder());
    EXPECT_EQ(w.datum, berechnungsdatum);
    EXPECT_EQ(w.lastschriftart, 0);
    EXPECT_EQ(w.sequenz, 2);
    EXPECT_TRUE(f.zahlungsliste().isEmpty());
    EXPECT_TRUE(f.findChild<QWidget*>("cmdStart")->isEnabled());
}

TEST_F(SEPAFenster, LiestDieEinstellungenMitIhrenKlickregeln)
{
    // Here the last flag sets kon[4] and leaves option 2 as stored.
    einstellungsdatei(zeilen19(2, {0, 0, 0, 1}));
    Sepawahl w = fenster().wahl();
    EXPECT_EQ(w.option, 2);
    EXPECT_FALSE(sichtbarSonder());
    EXPECT_TRUE(w.kon[4]);
    EXPECT_EQ(w.datum, berechnungsdatum); // line 6 never survives a load
    EXPECT_EQ(w.lastschriftart, 1);
    EXPECT_EQ(w.sequenz, 0);
    fensterSchliessen();

    // Option 0 is stored, but the second flag, kon[2], moves the option to 4 on loading and brings
    // the group box up.
    einstellungsdatei(zeilen19(0, {0, 1, 0, 0}));
    w = fenster().wahl();
    EXPECT_EQ(w.option, 4);
    EXPECT_TRUE(w.kon[2]);
    EXPECT_TRUE(sichtbarSonder());
    fensterSchliessen();

    // Only the first 11 lines: type and sequence, which stand further down, fall back to the
    // first-start values 0 and 2, and the mandate date stays empty.
    einstellungsdatei(zeilen19(0, {0, 0, 0, 0}).mid(0, 11));
    w = fenster().wahl();
    EXPECT_TRUE(w.konverwendung);
    EXPECT_FALSE(w.konidart);
    EXPECT_EQ(w.lastschriftart, 0);
    EXPECT_EQ(w.sequenz, 2);
    EXPECT_EQ(w.mandatsdatum, "");
}

TEST_F(SEPAFenster, SchliessenSpeichertUndOeffnenStelltWiederHer)
{
    Sepawahl w = glaeubiger();
    w.option = 4;
    w.kon = {true, true, false, true, true};
    w.konselekt = w.konidart = true;
    w.lastschriftart = 1;
    w.sequenz = 3;
    fenster().wahlsetzen(w);
    fenster().schliessen();
    fensterSchliessen();
    const Sepawahl neu = fenster().wahl();
    // Two values do not come back as they were set: kon[0] is not stored, and loading replaces the
    // date by berechnungsdatum. The expectation is adjusted to that before comparing.
    w.kon[0] = false;
    w.datum = berechnungsdatum;
    EXPECT_EQ(neu.name, w.name);
    EXPECT_EQ(neu.cdtrid, w.cdtrid);
    EXPECT_EQ(neu.mandatsdatum, w.mandatsdatum);
    EXPECT_EQ(neu.datum, w.datum);
    EXPECT_EQ(neu.kon, w.kon);
    EXPECT_EQ(neu.option, 4);
    EXPECT_TRUE(neu.konselekt && neu.konidart);
    EXPECT_EQ(neu.lastschriftart, 1);
    EXPECT_EQ(neu.sequenz, 3);
    QStringList datei;
    ASSERT_TRUE(Textdatei::lesen(datenordner + "frmSEPA.txt", datei));
    EXPECT_EQ(datei.size(), 19);
    EXPECT_EQ(datei[8], " 4 ");
}

TEST_F(SEPAFenster, GebauteUndGeaenderteZeilenLadenGleich)
{
    // The first row ends in a separator, the second does not, and both must give the same cells.
    // The third has two cells; the rest are filled up, so zellen[7] can be read and is empty.
    ASSERT_TRUE(Textdatei::schreiben(datenordner + "SEPA.DAT",
                                     {"A|B|C|D|1,00|R|M|01.02.2014|", "A|B|C|D|1,00|R|M|01.02.2014", "kurz|X"}));
    frmSEPA& f = fenster();
    f.zahlungslisteladen();
    ASSERT_EQ(f.zahlungsliste().size(), 3);
    EXPECT_EQ(f.zahlungsliste()[0].zellen, f.zahlungsliste()[1].zellen);
    EXPECT_EQ(f.zahlungsliste()[2].zellen[7], "");
    EXPECT_TRUE(f.findChild<QWidget*>("cmdStart")->isEnabled());
}

// Escape and the close box leave "frmSEPA.txt" as it was, byte for byte,
// whatever was typed before, and make none where there was none: only
// "Schließen" keeps the creditor data.
TEST_F(SEPAFenster, EscapeUndSchliessfeldLassenDieEinstellungenUnberuehrt)
{
    const std::function<void(frmSEPA&)> wege[] = {
        [](frmSEPA& f) { QTest::keyClick(&f, Qt::Key_Escape); },
        [](frmSEPA& f) { f.close(); },
    };
    const QString pfad = datenordner + "frmSEPA.txt";
    // LF line ends and a short file: a rewrite could not give these bytes.
    const QByteArray vorher = "Alter Verein\nInhaber\nDE89370400440532013000\n";
    Sepawahl geaendert = glaeubiger();
    geaendert.name = QStringLiteral("Neuer Verein");
    geaendert.option = 2;
    // Both ways out are tried with a settings file and without one: a save would change the bytes
    // in the first round and create a file in the second.
    for (const bool dateiDa : {true, false}) {
        // Numbers the way out for the failure message: 0 is Escape, 1 the close box.
        int weg = 0;
        for (const auto& verlassen : wege) {
            QFile::remove(pfad);
            if (dateiDa) {
                QFile f(pfad);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(vorher);
            }
            fenster().wahlsetzen(geaendert);
            // The window has to be shown first, or the isVisible() check below would hold without
            // anything having closed it.
            fenster().show();
            verlassen(fenster());
            EXPECT_FALSE(fenster().isVisible()) << weg;
            fensterSchliessen();
            QFile f(pfad);
            EXPECT_EQ(f.exists(), dateiDa) << weg;
            if (dateiDa) {
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                EXPECT_EQ(f.readAll(), vorher) << weg;
            }
            ++weg;
        }
    }
}

// A line break in a name (pasted, or imported into a member) neither
// splits a row of SEPA.DAT nor shifts the lines of frmSEPA.txt.
TEST_F(SEPAFenster, ZeilenumbruchTeiltKeineZeile)
{
    Zahlungszeile z;
    // CR, LF and the separator each become one blank, so the CR LF after "Anna" gives two.
    z.zellen = {"Anna\r\nvon\rBerg\nund|Tal", "COBADEFFXXX", "DE89370400440532013000", "Beitrag\r\n2024", "1,00",
                "R", "M", "01.02.2014"};
    ASSERT_TRUE(Zahlungsliste::speichern({z, z}));
    EXPECT_EQ(sepadat().size(), 2);
    frmSEPA& f = fenster();
    f.zahlungslisteladen();
    ASSERT_EQ(f.zahlungsliste().size(), 2);
    EXPECT_EQ(f.zahlungsliste()[0].zellen[Zahlungszeile::zahler], "Anna  von Berg und Tal");
    EXPECT_EQ(f.zahlungsliste()[1].zellen[Zahlungszeile::betrag], "1,00");

    // Unlike the payment rows, the settings turn CR LF into a single blank. A break left in the
    // name would push down the lines after it, which cdtrid and mandatsdatum would show.
    Sepawahl w = glaeubiger();
    w.name = QStringLiteral("Schützenverein\r\nTell");
    w.verwendung = QStringLiteral("Beitrag\n2024");
    ASSERT_TRUE(w.schreiben());
    QStringList datei;
    ASSERT_TRUE(Textdatei::lesen(datenordner + "frmSEPA.txt", datei));
    EXPECT_EQ(datei.size(), 19);
    Sepawahl gelesen;
    ASSERT_TRUE(gelesen.lesen());
    EXPECT_EQ(gelesen.name, "Schützenverein Tell");
    EXPECT_EQ(gelesen.cdtrid, w.cdtrid);
    EXPECT_EQ(gelesen.mandatsdatum, w.mandatsdatum);
}

// Creditor data kept elsewhere as a link is read and kept where the link
// leads; the link stays.
TEST_F(SEPAFenster, VerknuepfteEinstellungenBleibenVerknuepft)
{
    const QString ablage = datenordner + "Ablage/frmSEPA.txt";
    ASSERT_TRUE(QDir().mkpath(datenordner + "Ablage"));
    ASSERT_TRUE(Textdatei::schreiben(ablage, zeilen19(2, {0, 0, 0, 1})));
    ASSERT_TRUE(QFile::link(ablage, datenordner + "frmSEPA.txt"));
    Sepawahl w = fenster().wahl();
    EXPECT_EQ(w.option, 2);
    w.name = QStringLiteral("Neuer Verein");
    fenster().wahlsetzen(w);
    fenster().schliessen();
    // Saving by putting a new file at this path would have turned the link into a plain file.
    EXPECT_TRUE(QFileInfo(datenordner + "frmSEPA.txt").isSymLink());
    Sepawahl gelesen;
    ASSERT_TRUE(gelesen.lesen(ablage));
    EXPECT_EQ(gelesen.name, QStringLiteral("Neuer Verein"));
}

// Creditor data that stands but cannot be read (a file too large, a link
// that leads nowhere) is named when the window opens, and "Schließen" does
// not put the window's defaults in its place.
TEST_F(SEPAFenster, UnlesbareEinstellungenWerdenGenanntUndNichtUeberschrieben)
{
    const QString pfad = datenordner + "frmSEPA.txt";
    for (const Unlesbarefall& fall : unlesbarefaelle(pfad, datenordner + "Ablage/frmSEPA.txt")) {
        SCOPED_TRACE(fall.name);
        QFile::remove(pfad);
        fall.anlegen();
        // The log is emptied before fenster() opens the window, so that the one message counted
        // belongs to this case.
        dialoge.protokoll.clear();
        frmSEPA& f = fenster();
        const QStringList texte = dialoge.meldungstexte();
        ASSERT_EQ(texte.size(), 1);
        EXPECT_TRUE(texte[0].startsWith("Die Datei frmSEPA.txt mit den Angaben des Zahlungsempfängers kann nicht "
                                        "gelesen werden."))
            << texte[0].toStdString();
        EXPECT_TRUE(texte[0].contains(
            QStringLiteral("Lesen von \"%1\": %2").arg(QDir::toNativeSeparators(pfad), fall.grund)))
            << texte[0].toStdString();
        // Complete data is entered before closing, so that a save would have something to write.
        f.wahlsetzen(glaeubiger());
        f.schliessen();
        fensterSchliessen();
        EXPECT_TRUE(fall.unberuehrt());
    }
}

#include "biathlon/Biathlonberichte.h"
#include "core/Berichtsdatei.h"
#include "core/Einstellslots.h"
#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/Fensteruebergabe.h"
#include "core/Textdatei.h"
#include "core/Zeilenzeichen.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "output/textausgabe/A_Textausgabe.h"
#include "output/textausgabe/Druckfortschritt.h"
#include "output/textausgabe/Listenausgabe.h"
#include "output/textausgabe/Listendruck.h"
#include "output/textausgabe/Listenlayout.h"
#include "platform/controls/roCommand.h"
#include "platform/Schreibpunkte.h"
#include "platform/drucker/Drucker.h"
#include "platform/drucker/Druckreste.h"
#include "support/Bediener.h"
#include "support/Druckbedienung.h"
#include "support/Druckpruefung.h"
#include "support/Pdfauslesen.h"
#include "support/Testumgebung.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QFontDatabase>
#include <QHash>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QElapsedTimer>
#include <QRadioButton>

namespace {

// The viewer shown on a report, printed to PDF files of the test.
class Listendruck : public Testumgebung
{
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        einstellungsobjektzuruecksetzen();
        datenordner = erwarteterDatenordner();
        ASSERT_TRUE(QDir().mkpath(datenordner));
        m_arbeitsordner = QDir::currentPath();
        QDir::setCurrent(datenordner);
        listendatei = QStringLiteral("LISTE.TXT");
        berechnungsdatum = QStringLiteral("01.03.2025");
    }

    void TearDown() override
    {
        listenausgabeentladen();
        QDir::setCurrent(m_arbeitsordner);
        Testumgebung::TearDown();
    }

    // Shows the viewer on `zeilen` and lets `handeln` work the open window.
    void zeigen(const QStringList& zeilen, const std::function<void(A_Textausgabe&)>& handeln)
    {
        ASSERT_TRUE(Textdatei::schreiben(listendatei, zeilen));
        dialoge.fensterbehandlung = [&handeln](QWidget& fenster) {
            auto& viewer = dynamic_cast<A_Textausgabe&>(fenster);
            handeln(viewer);
            viewer.abbv->click();
        };
        listenausgabezeigen();
    }

    QStringList gedruckteSeiten() const
    {
        return ziel.dateien.isEmpty() ? QStringList() : pdfseiten(ziel.dateien.last());
    }

    // A list printed without the viewer, on a printer of its own.
    static QString drucken(const QStringList& zeilen, const listendruck::Druckvorgaben& vorgaben)
    {
        Drucker drucker;
        return listendruck::drucken(drucker, zeilen, vorgaben);
    }

    Pdfdruckziel& ziel = druckablage;

private:
    QString m_arbeitsordner;
};

QStringList langerBericht(int zeilen)
{
    QStringList bericht{QStringLiteral("Schützenverein Tell   Datum: 01.03.2025"), QString(),
                        QStringLiteral("Mitgliederliste"), QStringLiteral("#t#"), QStringLiteral("<Name|>Nr|")};
    for (int i = 1; i <= zeilen; ++i)
        bericht << QStringLiteral("Mitglied%1|%1|").arg(i);
    bericht << QStringLiteral("#e#") << QStringLiteral("  #  ") << QStringLiteral("Nach dem Umbruch");
    return bericht;
}

// A member list of 30 columns with long headings, wider than the paper
// even in the smallest type.
QStringList breiterBericht(int mitglieder)
{
    QString kopf = QStringLiteral("<Name|");
    for (int s = 1; s <= 29; ++s)
        kopf += QStringLiteral("<Spalte%1 mit langem Kopf|").arg(s);
    QStringList bericht{QStringLiteral("Mitgliederliste"), QStringLiteral("#t#"), kopf, QStringLiteral("#s#")};
    for (int m = 1; m <= mitglieder; ++m) {
        QString zeile = QStringLiteral("Mitglied%1|").arg(m);
        for (int s = 1; s <= 29; ++s)
            zeile += QStringLiteral("W%1x%2|").arg(m).arg(s);
        bericht << zeile;
    }
    bericht << QStringLiteral("#e#");
    return bericht;
}

TEST_F(Listendruck, DateiDruckenBrichtSeitenUmUndWiederholtDenKopfAbSeiteZwei)
{
    auto& kopf = einstellungsobjekt();
    kopf.kopfdrucken = true;
    kopf.kopftext = QStringLiteral("Schützenverein Tell");
    kopf.kopfdatum = true;
    zeigen(langerBericht(120), [](A_Textausgabe& viewer) { viewer.command1->click(); });

    EXPECT_TRUE(dialoge.meldungstexte().isEmpty()) << dialoge.meldungstexte().join(u'|').toStdString();
    const QStringList seiten = gedruckteSeiten();
    ASSERT_GE(seiten.size(), 3);
    // Page 1 carries only the report's own header, the later pages the
    // repeated one: header text, then the date right behind it.
    EXPECT_EQ(seiten[0].count(QStringLiteral("Schützenverein Tell")), 1);
    for (int s = 1; s < seiten.size(); ++s) {
        const QStringList zeilen = seiten[s].split(u'\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(zeilen.isEmpty());
        EXPECT_TRUE(zeilen[0].trimmed() == QStringLiteral("Schützenverein TellDatum: 01.03.2025"))
            << "page " << s + 1 << ": " << zeilen[0].toStdString();
    }
    // The "#" line starts the last page and is not printed; the table ran
    // over into the page before by itself.
    EXPECT_TRUE(seiten.last().contains(QStringLiteral("Nach dem Umbruch")));
    EXPECT_FALSE(seiten.last().contains(QStringLiteral("Mitglied")));
    EXPECT_TRUE(seiten[seiten.size() - 2].contains(QStringLiteral("Mitglied120 | 120 |")));
    for (const QString& seite : seiten)
        for (const QString& zeile : seite.split(u'\n'))
            EXPECT_NE(zeile.trimmed(), QStringLiteral("#"));
}

TEST_F(Listendruck, KopfWirdNurWiederholtWennEtwasZuWiederholenIst)
{
    einstellungsobjekt().kopfdrucken = true;
    einstellungsobjekt().kopfdatum = false;
    zeigen({QStringLiteral("Erste"), QStringLiteral("#"), QStringLiteral("Zweite")},
           [](A_Textausgabe& viewer) { viewer.command1->click(); });
    const QStringList seiten = gedruckteSeiten();
    ASSERT_EQ(seiten.size(), 2);
    EXPECT_EQ(seiten[1].trimmed(), QStringLiteral("Zweite"));
}

TEST_F(Listendruck, TextDruckenNimmtDieAenderungenImTextfeldUndBehaeltEineDruckkopie)
{
    zeigen({QStringLiteral("Bericht")}, [](A_Textausgabe& viewer) {
        viewer.t->setPlainText(QStringLiteral("Eigene Zeile\n #\nZweite Seite Łódź"));
        viewer.drucken->click();
    });
    const QStringList seiten = gedruckteSeiten();
    ASSERT_EQ(seiten.size(), 2);
    EXPECT_EQ(seiten[0].trimmed(), QStringLiteral("Eigene Zeile"));
    EXPECT_EQ(seiten[1].trimmed(), QStringLiteral("Zweite Seite Łódź"));
    EXPECT_EQ(dateiinhalt(datenordner + QStringLiteral("DRUCKAUF.TXT")),
              QByteArray("\xEF\xBB\xBF" "Eigene Zeile\r\n #\r\nZweite Seite \xC5\x81\xC3\xB3" "d\xC5\xBA\r\n"));
}

TEST_F(Listendruck, SchriftStilUndQuerformatGehenAufDenDrucker)
{
    zeigen({QStringLiteral("Quer")}, [](A_Textausgabe& viewer) {
        viewer.kon[0]->setChecked(true);
        viewer.kon[1]->setChecked(true);
        viewer.optiformat[1]->setChecked(true);
        viewer.command1->click();
    });
    ASSERT_EQ(ziel.dateien.size(), 1);
    std::vector<Pdfseitengroesse> seiten;
    pdfwoerter(ziel.dateien.last(), &seiten);
    ASSERT_EQ(seiten.size(), 1u);
    EXPECT_GT(seiten[0].breite, seiten[0].hoehe);
    QProcess schriften;
    schriften.start(QStringLiteral("pdffonts"), {ziel.dateien.last()});
    ASSERT_TRUE(schriften.waitForFinished(30000));
    // The bold slanted face of whichever fixed font the machine has
    // ("BoldOblique", "BoldItalic"); a family without a slanted face is
    // slanted by Qt, and only its bold face shows in the file.
    const QByteArray namen = schriften.readAllStandardOutput();
    bool schraegeSchnitte = false;
    for (const QString& stil : QFontDatabase::styles(QFontDatabase::systemFont(QFontDatabase::FixedFont).family()))
        schraegeSchnitte = schraegeSchnitte || stil.contains(QStringLiteral("Italic")) || stil.contains(QStringLiteral("Oblique"));
    EXPECT_TRUE(namen.contains("BoldOblique") || namen.contains("BoldItalic") || (!schraegeSchnitte && namen.contains("Bold")))
        << namen.toStdString();
}

TEST_F(Listendruck, RandVonNullUndEinsDruckenGleichFuenfRueckt)
{
    auto linkeKante = [this](int rand) {
        listendruck::Druckvorgaben vorgaben;
        vorgaben.schriftname = QStringLiteral("DejaVu Sans Mono");
        vorgaben.linkerrand = rand;
        EXPECT_EQ(drucken({QStringLiteral("Kante")}, vorgaben), QString());
        return pdfwort(pdfwoerter(ziel.dateien.last()), QStringLiteral("Kante")).links;
    };
    const double null = linkeKante(0);
    EXPECT_DOUBLE_EQ(linkeKante(1), null);
    // Four blanks more of a 10-point fixed-pitch font: 0.6 em each.
    EXPECT_NEAR(linkeKante(5) - null, 4 * 6.0, 0.5);
}

// A line wider than the paper: the page turns where that takes it at the
// chosen size, otherwise the type gets smaller, down to 6 points; what does
// not fit even so goes on over further lines. A line that fits prints as
// chosen.
TEST_F(Listendruck, ZuBreiteZeilenDrehenDieSeiteOderWerdenKleinerAberNieAbgeschnitten)
{
    listendruck::Druckvorgaben vorgaben;
    vorgaben.schriftname = QStringLiteral("DejaVu Sans Mono");
    vorgaben.schriftgroesse = 10;
    // The widths as the printer measures them, in twips: 20 to a point.
    Drucker messer;
    messer.setSchriftname(vorgaben.schriftname);
    messer.setSchriftgroesse(vorgaben.schriftgroesse);
    const double hoch = messer.seitenbreite();
    messer.setQuerformat(true);
    const double quer = messer.seitenbreite();
    const double anfang = messer.textbreite(QStringLiteral("Anfang")) / 20;
    const double rahmen = messer.textbreite(QStringLiteral(" Anfang  Ende"));
    const double jeX = messer.textbreite(QString(100, u'x')) / 100;
    struct Fall
    {
        const char* name;
        double breite; // of the line at the chosen size
        bool querformat;
        double kleinste; // of the type, as part of the chosen size
        double groesste;
    };
    for (const Fall& fall : {Fall{"passt", 0.8 * hoch, false, 1, 1}, Fall{"passt quer", (hoch + quer) / 2, true, 1, 1},
                             Fall{"kleiner", 1.3 * quer, true, 0.6, 0.8},
                             Fall{"umbrochen", 2.5 * quer, true, 1, 1}}) {
        const auto xe = qsizetype((fall.breite - rahmen) / jeX);
        ASSERT_EQ(drucken({QStringLiteral("Anfang ") + QString(xe, u'x') + QStringLiteral(" Ende")}, vorgaben),
                  QString());
        std::vector<Pdfseitengroesse> seiten;
        const std::vector<Pdfwort> woerter = pdfwoerter(ziel.dateien.last(), &seiten);
        ASSERT_EQ(seiten.size(), 1u) << fall.name;
        EXPECT_EQ(seiten[0].breite > seiten[0].hoehe, fall.querformat) << fall.name;
        const Pdfwort wort = pdfwort(woerter, QStringLiteral("Anfang"));
        EXPECT_GE((wort.rechts - wort.links) / anfang, fall.kleinste - 0.02) << fall.name;
        EXPECT_LE((wort.rechts - wort.links) / anfang, fall.groesste + 0.02) << fall.name;
        qsizetype gedruckt = 0;
        for (const Pdfwort& w : woerter) {
            EXPECT_LE(w.rechts, seiten[0].breite) << fall.name;
            gedruckt += w.text.count(u'x');
        }
        EXPECT_EQ(gedruckt, xe) << fall.name;
        EXPECT_EQ(pdfwort(woerter, QStringLiteral("Ende")).seite, 1) << fall.name;
    }
}

// The biathlon participant list with 30 columns, "Datei drucken": every
// heading and every value on paper, the columns that do not fit on a page
// of their own behind start number, name and first name, in type of at
// least 6 points.
TEST_F(Listendruck, DreissigSpaltenDerBiathlonlisteStehenGanzAufDemPapier)
{
    const QVector<Listenspalte>& spalten = biathlonberichte::teilnehmerspalten();
    std::array<bool, 32> gewaehlt{};
    for (size_t c = 0; c < 30; ++c)
        gewaehlt[c] = true;
    QVector<QStringList> teilnehmer;
    for (int t = 1; t <= 3; ++t) {
        QStringList zeile;
        for (int c = 1; c <= 32; ++c)
            zeile << QStringLiteral("W%1t%2").arg(c).arg(t);
        zeile[0] = QString::number(t);
        zeile[1] = QStringLiteral("Müller-Lüdenscheidt%1").arg(t);
        zeile[2] = QStringLiteral("Zita%1").arg(t);
        zeile[6] = QStringLiteral("Jugend weiblich Luftgewehr %1").arg(t);
        zeile[11] = QStringLiteral("SV Tell Commerzbank-Arena %1").arg(t);
        teilnehmer << zeile;
    }
    Berichtsdatei datei(QStringLiteral("BIATHLON.TXT"));
    biathlonberichte::teilnehmerlisteSchreiben(datei, teilnehmer, gewaehlt);
    QString text;
    zeigen(datei.inhalt().split(QStringLiteral("\r\n")), [&text](A_Textausgabe& viewer) {
        text = viewer.t->toPlainText();
        viewer.command1->click();
    });
    ASSERT_TRUE(text.contains(spalten[29].titel)) << text.toStdString();
    ASSERT_EQ(ziel.dateien.size(), 1);
    EXPECT_EQ(fehltImDruck(text, ziel.dateien.last(), tabellentrenner), QStringList());

    std::vector<Pdfseitengroesse> seiten;
    const std::vector<Pdfwort> woerter = pdfwoerter(ziel.dateien.last(), &seiten);
    ASSERT_GE(seiten.size(), 2u);
    const Pdfwort letzte = pdfwort(woerter, QStringLiteral("W30t3"));
    ASSERT_GT(letzte.seite, 1);
    QStringList schluessel;
    for (const Pdfwort& wort : woerter)
        if (wort.seite == letzte.seite && std::abs(wort.oben - letzte.oben) < 1 && wort.links < letzte.links
            && wort.text != QStringLiteral("|"))
            schluessel << wort.text;
    EXPECT_EQ(schluessel.mid(0, 3), (QStringList{QStringLiteral("3"), QStringLiteral("Müller-Lüdenscheidt3"),
                                                 QStringLiteral("Zita3")}));
    // Not below 6 points: as wide as at least 0.6 of the same word in the
    // viewer's 10-point type.
    const Pdfwort name = pdfwort(woerter, QStringLiteral("Müller-Lüdenscheidt3"));
    zeigen({QStringLiteral("Müller-Lüdenscheidt3")}, [](A_Textausgabe& viewer) { viewer.command1->click(); });
    const Pdfwort zehn = pdfwort(pdfwoerter(ziel.dateien.last()), QStringLiteral("Müller-Lüdenscheidt3"));
    EXPECT_GE((name.rechts - name.links) / (zehn.rechts - zehn.links), 0.6 - 0.02);
}

// A wide list over several sheets with the header repeated: every sheet's
// parts follow one another and hold the same members, the pages of later
// sheets begin with the header, and no page runs over into one of its own.
TEST_F(Listendruck, BreiteListeUeberMehrereBlaetterBehaeltIhreTeileBeisammen)
{
    listendruck::Druckvorgaben vorgaben;
    vorgaben.schriftname = QStringLiteral("DejaVu Sans Mono");
    vorgaben.kopfdrucken = true;
    vorgaben.kopftext = QStringLiteral("Schützenverein Tell");
    vorgaben.kopfdatum = true;
    vorgaben.datum = QStringLiteral("01.03.2025");
    const int mitglieder = 150;
    ASSERT_EQ(drucken(Listenlayout::auslegen(breiterBericht(mitglieder), tabellentrenner), vorgaben),
              QString());

    QHash<QString, QList<int>> seitenJeWort;
    for (const Pdfwort& wort : pdfwoerter(ziel.dateien.last()))
        seitenJeWort[wort.text] << wort.seite;
    const QList<int> erste = seitenJeWort.value(QStringLiteral("Mitglied1"));
    const auto teile = erste.size();
    ASSERT_GE(teile, 2);
    for (int m = 1; m <= mitglieder; ++m) {
        const QList<int> seiten = seitenJeWort.value(QStringLiteral("Mitglied%1").arg(m));
        ASSERT_EQ(seiten.size(), teile) << m;
        EXPECT_EQ(seiten.last() - seiten.first() + 1, teile) << m;
        EXPECT_EQ((seiten.first() - 1) % teile, 0) << m;
        // The name and the first column with letters are the key columns.
        for (int s = 1; s <= 29; ++s)
            EXPECT_EQ(seitenJeWort.value(QStringLiteral("W%1x%2").arg(m).arg(s)).size(), s == 1 ? teile : 1)
                << m << " " << s;
    }
    const QStringList seiten = gedruckteSeiten();
    ASSERT_GT(seiten.size(), 2 * teile);
    EXPECT_EQ(seiten.size() % teile, 0);
    for (qsizetype s = 0; s < seiten.size(); ++s) {
        const QString oben = seiten[s].split(u'\n', Qt::SkipEmptyParts).value(0).trimmed();
        EXPECT_EQ(oben == QStringLiteral("Schützenverein TellDatum: 01.03.2025"), s >= teile)
            << "page " << s + 1 << ": " << oben.toStdString();
    }
}

// A print tells how far it has come, line by line up to all of them; the
// user's stop leaves nothing printed and says nothing, whether the list
// fits the paper or goes on in parts side by side.
TEST_F(Listendruck, DruckZeigtSeinenFortschrittUndLaesstSichAnhalten)
{
    for (const auto& [name, bericht] : {std::pair{"schmal", langerBericht(250)}, std::pair{"breit", breiterBericht(120)}}) {
        AufgezeichneterDruckfortschritt ganz;
        zeigen(bericht, [](A_Textausgabe& viewer) { viewer.command1->click(); });
        EXPECT_EQ(ganz.begonnen, 1) << name;
        EXPECT_EQ(ganz.beendet, 1) << name;
        ASSERT_GE(ganz.schritte.size(), 2u) << name;
        const qsizetype gesamt = ganz.schritte.back().gesamt;
        EXPECT_EQ(ganz.schritte.back().erledigt, gesamt) << name;
        for (size_t i = 1; i < ganz.schritte.size(); ++i) {
            EXPECT_EQ(ganz.schritte[i].gesamt, gesamt) << name;
            EXPECT_GT(ganz.schritte[i].erledigt, ganz.schritte[i - 1].erledigt) << name;
        }
        ASSERT_FALSE(ziel.dateien.isEmpty());
        EXPECT_TRUE(QFileInfo::exists(ziel.dateien.last())) << name;

        AufgezeichneterDruckfortschritt angehalten;
        angehalten.anhaltenAb = 1;
        zeigen(bericht, [](A_Textausgabe& viewer) { viewer.command1->click(); });
        EXPECT_EQ(angehalten.beendet, 1) << name;
        ASSERT_EQ(angehalten.schritte.size(), 1u) << name;
        EXPECT_LT(angehalten.schritte[0].erledigt, gesamt) << name;
        EXPECT_FALSE(QFileInfo::exists(ziel.dateien.last())) << name;
        EXPECT_TRUE(dialoge.meldungstexte().isEmpty()) << dialoge.meldungstexte().join(u'|').toStdString();
    }
}

TEST_F(Listendruck, FehlgeschlagenerDruckWirdEinmalGemeldet)
{
    ziel.unbeschreibbar = true;
    zeigen(langerBericht(200), [](A_Textausgabe& viewer) { viewer.command1->click(); });
    ASSERT_EQ(dialoge.meldungstexte().size(), 1);
    EXPECT_TRUE(dialoge.meldungstexte()[0].startsWith(QStringLiteral("Die Liste wurde nicht gedruckt.\r\n"
                                                                      "Der Druckauftrag konnte nicht gestartet werden.")))
        << dialoge.meldungstexte()[0].toStdString();

    dialoge.protokoll.clear();
    ziel.unbeschreibbar = false;
    ziel.vorhanden = false;
    zeigen({QStringLiteral("Eins")}, [](A_Textausgabe& viewer) { viewer.drucken->click(); });
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{QStringLiteral("Die Liste wurde nicht gedruckt.\r\nEs ist kein Drucker installiert.")});
}

// A printer whose queue takes no job: both ways of printing say so once,
// with the printer and what to do, and leave no job behind.
TEST_F(Listendruck, AbgewiesenerDruckNenntDruckerUndGrund)
{
    ziel.zieldrucker = QStringLiteral("Vereinsdrucker");
    ziel.abweisen = Druckerabweisung::nimmtNichtAn;
    for (roCommand* A_Textausgabe::*knopf : {&A_Textausgabe::command1, &A_Textausgabe::drucken}) {
        dialoge.protokoll.clear();
        zeigen(langerBericht(5), [knopf](A_Textausgabe& viewer) { (viewer.*knopf)->click(); });
        ASSERT_EQ(dialoge.meldungstexte().size(), 1);
        const QString text = dialoge.meldungstexte()[0];
        EXPECT_TRUE(text.startsWith(QStringLiteral("Die Liste wurde nicht gedruckt.\r\nDer Drucker \"Vereinsdrucker\" "
                                                   "hat den Druckauftrag nicht angenommen: Seine Warteschlange nimmt "
                                                   "zur Zeit keine Aufträge an.")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("wieder frei oder wählen Sie einen anderen Drucker")))
            << text.toStdString();
    }
    EXPECT_TRUE(QDir(heimordner()).entryList({QStringLiteral("*.pdf*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

// Cancelling the file dialog of a machine without a printer prints nothing
// and says nothing beyond the notice of the first print: not that no
// printer is installed, nor that the list was not printed. No progress box
// shows, and no file is left.
TEST_F(Listendruck, AbgebrocheneDateiwahlDrucktNichtsUndSagtNichts)
{
    const Systemdruck ohneDrucker{heimordner()};
    AufgezeichneterDruckfortschritt fortschritt;
    const QString datei = QStringLiteral("Datei: ") + pdfdateititel;
    const std::pair<roCommand* A_Textausgabe::*, QStringList> faelle[] = {
        {&A_Textausgabe::command1, {QStringLiteral("Meldung: ") + pdfdruckhinweis, datei}},
        {&A_Textausgabe::drucken, {datei}}};
    for (const auto& [knopf, gespraech] : faelle) {
        dialoge.protokoll.clear();
        zeigen(langerBericht(5), [knopf](A_Textausgabe& viewer) { (viewer.*knopf)->click(); });
        EXPECT_EQ(druckgespraech(dialoge), gespraech);
    }
    EXPECT_EQ(fortschritt.begonnen, 0);
    EXPECT_TRUE(QDir(heimordner()).entryList({QStringLiteral("*.pdf*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

TEST_F(Listendruck, FehlendeTextdateiDrucktNichtsUndSagtWarum)
{
    zeigen({QStringLiteral("Eins")}, [](A_Textausgabe& viewer) {
        QFile::remove(datenordner + QStringLiteral("text.txt"));
        viewer.command1->click();
    });
    EXPECT_TRUE(ziel.dateien.isEmpty());
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{QStringLiteral("Die Liste wurde nicht gedruckt.\r\nDie Datei ") + datenordner +
                          QStringLiteral("text.txt kann nicht gelesen werden.")});
}

TEST_F(Listendruck, EinstellungenZeigenDenDruckdialog)
{
    ziel.dialogantworten = {false};
    zeigen({QStringLiteral("Eins")}, [](A_Textausgabe& viewer) { viewer.befehl1->click(); });
    EXPECT_EQ(ziel.dialogaufrufe, 1);
    EXPECT_TRUE(dialoge.meldungstexte().isEmpty());

    ziel.vorhanden = false;
    zeigen({QStringLiteral("Eins")}, [](A_Textausgabe& viewer) { viewer.befehl1->click(); });
    EXPECT_EQ(ziel.dialogaufrufe, 1);
    EXPECT_EQ(dialoge.meldungstexte(), QStringList{QStringLiteral("Es ist kein Drucker installiert.")});

    // The system's target without a printer: the set-up says so and asks
    // for no PDF file, which only a print needs.
    const Systemdruck ohneDrucker{heimordner()};
    dialoge.protokoll.clear();
    zeigen({QStringLiteral("Eins")}, [](A_Textausgabe& viewer) { viewer.befehl1->click(); });
    ASSERT_EQ(dialoge.protokoll.size(), 2u); // the viewer and the message
    EXPECT_EQ(dialoge.protokoll[1].text, QStringLiteral("Es ist kein Drucker installiert."));
}

// The viewer printing through the program's real dialogs and its real
// print target, on printers of the test's own: a user answers each dialog
// of a print only after the progress box's delay has passed, and every
// dialog takes the answer.
class EchterListendruck : public Listendruck
{
protected:
    // A list of `zeilen` members is printed from the viewer, then the
    // viewer is closed once it is the window on top again, every dialog of
    // the print gone.
    void bedienen(std::vector<Bediener::Schritt> schritte, int zeilen = 40)
    {
        ASSERT_TRUE(Textdatei::schreiben(listendatei, langerBericht(zeilen)));
        schritte.push_back({QStringLiteral("Schließen"), viewerobenauf,
                            [](QWidget& viewer) { Bediener::taste(viewer, Qt::Key_Escape); }});
        Bediener bediener(std::move(schritte));
        listenausgabezeigen();
        EXPECT_TRUE(bediener.fertig());
    }

    // The viewer while it takes the input, no dialog over it.
    static QWidget* viewerobenauf()
    {
        QWidget* oben = QApplication::activeModalWidget();
        return qobject_cast<A_Textausgabe*>(oben) ? oben : nullptr;
    }

    static Bediener::Schritt viewerknopf(const char* name, roCommand* A_Textausgabe::*knopf)
    {
        return {QString::fromUtf8(name), viewerobenauf,
                [knopf](QWidget& viewer) { Bediener::klicken(static_cast<A_Textausgabe&>(viewer).*knopf); }, false};
    }

    // The PDF file is written whole and holds the list.
    static void pruefen(const QString& pdf)
    {
        QFile datei(pdf);
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly)) << pdf.toStdString();
        EXPECT_TRUE(datei.readAll().trimmed().endsWith("%%EOF"));
        EXPECT_TRUE(pdfseiten(pdf).join(QString()).contains(QStringLiteral("Mitglied17"))) << pdf.toStdString();
    }

private:
    Systemdruck m_system{heimordner()};

protected:
    Pdfdruckerbestand& bestand = m_system.bestand;

private:
    Nahtersatz<Dialogseam> m_echteDialoge{dialognaht(), dialognaht().echt()};
};

TEST_F(EchterListendruck, OhneDruckerNehmenHinweisUndDateiwahlDieAntwortUndDieListeWirdPdf)
{
    const QString pdf = heimordner() + QStringLiteral("/Mitgliederliste.pdf");
    bedienen({viewerknopf("Datei drucken", &A_Textausgabe::command1), Druckschritte::hinweisBestaetigen(),
              Druckschritte::pdfdateiNennen(pdf)});
    pruefen(pdf);
    EXPECT_TRUE(bestand.dateien.isEmpty());
}

// "Abbrechen" in the real file dialog leaves the viewer on top with no
// message over it: nothing says that no printer is installed.
TEST_F(EchterListendruck, OhneDruckerBeendetAbbrechenDerDateiwahlDenDruckOhneMeldung)
{
    bedienen({viewerknopf("Datei drucken", &A_Textausgabe::command1), Druckschritte::hinweisBestaetigen(),
              Druckschritte::pdfdateiAbbrechen()});
    EXPECT_TRUE(QDir(heimordner()).entryList({QStringLiteral("*.pdf*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

// Where a printer stands, the set-up shows the system print dialog, and a
// print goes to the printer without a question.
TEST_F(EchterListendruck, MitDruckerNimmtDerDruckdialogDieAntwortUndDerDruckFragtNichts)
{
    bestand.drucker = QStringList{QStringLiteral("Vereinsdrucker")};
    bedienen({viewerknopf("Einstellungen", &A_Textausgabe::befehl1),
             {QStringLiteral("Druckdialog"), [] { return Bediener::offen<QPrintDialog>(); },
              [](QWidget& dialog) { Bediener::klicken(Bediener::bestaetigung(dialog)); }},
             viewerknopf("Datei drucken", &A_Textausgabe::command1)});
    // The set-up pointed a job at the printer, then the print did.
    ASSERT_EQ(bestand.dateien.size(), 2);
    pruefen(bestand.dateien.last());
}

// "Abbrechen" in the real progress box of "Datei drucken" stops a print to
// a printer where it stands: nothing reaches the print system, nothing is
// said, nothing is left. The print waits at its first new page until the
// box is answered, so the user finds it running however fast the machine.
TEST_F(EchterListendruck, AbbrechenImFortschrittUebergibtDemDruckerNichts)
{
    Pdfdruckziel drucksystem(heimordner());
    drucksystem.zieldrucker = QStringLiteral("Vereinsdrucker");
    bool gehalten = false;
    bool beantwortet = false;
    Schreibpunkte::zuschauen([&](Schreibpunkte::Art art, const QString& pfad) {
        if (gehalten || art != Schreibpunkte::Art::Schreiben || !pfad.endsWith(QLatin1Char('/') + druckauftragsdatei))
            return;
        gehalten = true;
        QElapsedTimer seit;
        seit.start();
        while (!beantwortet && seit.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    });
    bedienen({viewerknopf("Datei drucken", &A_Textausgabe::command1),
              {QStringLiteral("Abbrechen im Fortschritt"), [] { return Bediener::offen<QProgressDialog>(); },
               [&beantwortet](QWidget& box) {
                   Bediener::klicken(box.findChild<QPushButton*>());
                   beantwortet = true;
               }}},
             600);
    Schreibpunkte::zuruecksetzen();
    EXPECT_TRUE(gehalten);
    EXPECT_EQ(drucksystem.uebergabeversuche, 0);
    EXPECT_TRUE(drucksystem.auftraege.empty());
    EXPECT_TRUE(QDir(heimordner()).entryList({QStringLiteral("*.pdf*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

} // namespace

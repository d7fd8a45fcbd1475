#include "core/Einstellslots.h"
#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/Fensteruebergabe.h"
#include "core/Textdatei.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "output/textausgabe/A_Textausgabe.h"
#include "output/textausgabe/Listenausgabe.h"
#include "output/textausgabe/Listendruck.h"
#include "platform/controls/roCommand.h"
#include "support/Pdfauslesen.h"
#include "support/Testumgebung.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QFontDatabase>
#include <QProcess>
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
              QByteArray("Eigene Zeile\r\n #\r\nZweite Seite L\xf3""dz\r\n"));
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
        EXPECT_EQ(listendruck::drucken({QStringLiteral("Kante")}, vorgaben), QString());
        return pdfwort(pdfwoerter(ziel.dateien.last()), QStringLiteral("Kante")).links;
    };
    const double null = linkeKante(0);
    EXPECT_DOUBLE_EQ(linkeKante(1), null);
    // Four blanks more of a 10-point fixed-pitch font: 0.6 em each.
    EXPECT_NEAR(linkeKante(5) - null, 4 * 6.0, 0.5);
}

// A member list wider than the paper prints with smaller type, every
// column on the page; a list that fits keeps the chosen size.
TEST_F(Listendruck, ZuBreiteZeilenDruckenKleinerUndGanz)
{
    listendruck::Druckvorgaben vorgaben;
    vorgaben.schriftname = QStringLiteral("DejaVu Sans Mono");
    vorgaben.schriftgroesse = 12;
    const QString breit = QStringLiteral("Anfang ") + QString(160, u'x') + QStringLiteral(" mail@verein.de");
    struct Fall
    {
        QString zeile;
        bool verkleinert;
    };
    for (const Fall& fall : {Fall{breit, true}, Fall{QStringLiteral("Anfang kurz mail@verein.de"), false}}) {
        ASSERT_EQ(listendruck::drucken({fall.zeile}, vorgaben), QString());
        std::vector<Pdfseitengroesse> seiten;
        const std::vector<Pdfwort> woerter = pdfwoerter(ziel.dateien.last(), &seiten);
        const Pdfwort anfang = pdfwort(woerter, QStringLiteral("Anfang"));
        const Pdfwort ende = pdfwort(woerter, QStringLiteral("mail@verein.de"));
        ASSERT_EQ(ende.seite, 1) << fall.verkleinert;
        EXPECT_LE(ende.rechts, seiten[0].breite);
        // Six letters of a fixed-pitch font: 0.6 em each at 12 points.
        const double sechsBuchstaben = anfang.rechts - anfang.links;
        if (fall.verkleinert)
            EXPECT_LT(sechsBuchstaben, 6 * 0.6 * 12 * 0.6);
        else
            EXPECT_NEAR(sechsBuchstaben, 6 * 0.6 * 12, 1);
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
}

} // namespace

#include "platform/Dateiersetzung.h"
#include "platform/Dialoge.h"
#include "platform/Schreibpunkte.h"
#include "platform/drucker/Drucker.h"
#include "platform/drucker/Druckziel.h"
#include "support/Dateigrenze.h"
#include "support/Druckbedienung.h"
#include "support/Pdfauslesen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

namespace {

constexpr double twipsProPunkt = 20.0;

class DruckerTest : public ::testing::Test
{
protected:
    QTemporaryDir ordner;
    Pdfdruckziel ziel{ordner.path()};

    QString letzteDatei() const { return ziel.dateien.isEmpty() ? QString() : ziel.dateien.last(); }
};

TEST_F(DruckerTest, SchreibtTextAnDieGewaehltenStellenInTwips)
{
    Drucker drucker;
    drucker.setSchriftname(QStringLiteral("DejaVu Sans"));
    drucker.setSchriftgroesse(12);
    drucker.setX(1440);
    drucker.setY(2880);
    drucker.textdrucken(QStringLiteral("Müller"));
    const double hinterMueller = drucker.x();
    drucker.textdrucken(QStringLiteral(" Straße"));
    drucker.setX(4320);
    drucker.setY(2880);
    drucker.zeiledrucken(QStringLiteral("Beitrag 12,50 €"));
    EXPECT_EQ(drucker.x(), 0);
    EXPECT_NEAR(drucker.y(), 2880 + drucker.texthoehe(), 0.01);
    drucker.setLinkerversatz(720);
    drucker.setX(1440);
    drucker.setY(5760);
    drucker.zeiledrucken(QStringLiteral("Versetzt"));
    ASSERT_EQ(drucker.dokumentende(), QString());

    const auto woerter = pdfwoerter(letzteDatei());
    const Pdfwort mueller = pdfwort(woerter, QStringLiteral("Müller"));
    const Pdfwort beitrag = pdfwort(woerter, QStringLiteral("Beitrag"));
    const Pdfwort versetzt = pdfwort(woerter, QStringLiteral("Versetzt"));
    ASSERT_EQ(mueller.seite, 1);
    ASSERT_EQ(beitrag.seite, 1);
    ASSERT_EQ(versetzt.seite, 1);
    EXPECT_NE(pdfwort(woerter, QStringLiteral("€")).seite, 0);
    // Three inches between the two words' left edges, half an inch of offset.
    EXPECT_NEAR((beitrag.links - mueller.links) * twipsProPunkt, 2880, 30);
    EXPECT_NEAR((versetzt.links - mueller.links) * twipsProPunkt, 720, 30);
    EXPECT_NEAR((versetzt.oben - mueller.oben) * twipsProPunkt, 2880, 30);
    // X moved by the printed text's width.
    EXPECT_NEAR((pdfwort(woerter, QStringLiteral("Straße")).links - mueller.links) * twipsProPunkt,
                hinterMueller - 1440 + drucker.textbreite(QStringLiteral(" ")), 40);
}

TEST_F(DruckerTest, VolleSeiteGehtVonSelbstWeiterUndNeueSeiteBeginntOben)
{
    Drucker drucker;
    const int zeilenProSeite = int(drucker.seitenhoehe() / drucker.texthoehe());
    for (int i = 1; i <= zeilenProSeite + 5; ++i)
        drucker.zeiledrucken(QStringLiteral("Zeile%1").arg(i));
    EXPECT_EQ(drucker.seite(), 2);
    drucker.neueSeite();
    EXPECT_EQ(drucker.seite(), 3);
    EXPECT_EQ(drucker.y(), 0);
    drucker.zeiledrucken(QStringLiteral("Dritte"));
    ASSERT_EQ(drucker.dokumentende(), QString());

    const QStringList seiten = pdfseiten(letzteDatei());
    ASSERT_EQ(seiten.size(), 3);
    EXPECT_TRUE(seiten[0].contains(QStringLiteral("Zeile%1\n").arg(zeilenProSeite)));
    EXPECT_FALSE(seiten[0].contains(QStringLiteral("Zeile%1\n").arg(zeilenProSeite + 1)));
    EXPECT_TRUE(seiten[1].trimmed().startsWith(QStringLiteral("Zeile%1\n").arg(zeilenProSeite + 1)));
    EXPECT_EQ(seiten[2].trimmed(), QStringLiteral("Dritte"));
    // The first line of the new page stands where the first of page 1 stood.
    const auto woerter = pdfwoerter(letzteDatei());
    EXPECT_NEAR(pdfwort(woerter, QStringLiteral("Dritte")).oben, pdfwort(woerter, QStringLiteral("Zeile1")).oben, 0.5);
}

TEST_F(DruckerTest, QuerformatUndSchriftstil)
{
    Drucker drucker;
    drucker.setQuerformat(true);
    EXPECT_GT(drucker.seitenbreite(), drucker.seitenhoehe());
    drucker.setSchriftgroesse(10);
    const double schmal = drucker.textbreite(QStringLiteral("WWWW"));
    drucker.setSchriftgroesse(20);
    EXPECT_NEAR(drucker.textbreite(QStringLiteral("WWWW")), 2 * schmal, schmal * 0.1);
    drucker.setFett(true);
    drucker.setKursiv(true);
    drucker.setUnterstrichen(true);
    EXPECT_TRUE(drucker.schrift().bold() && drucker.schrift().italic() && drucker.schrift().underline());
    drucker.zeiledrucken(QStringLiteral("Quer"));
    // A change after the first output holds from the next page on.
    drucker.setQuerformat(false);
    drucker.neueSeite();
    EXPECT_LT(drucker.seitenbreite(), drucker.seitenhoehe());
    drucker.zeiledrucken(QStringLiteral("Hoch"));
    ASSERT_EQ(drucker.dokumentende(), QString());

    std::vector<Pdfseitengroesse> seiten;
    pdfwoerter(letzteDatei(), &seiten);
    ASSERT_EQ(seiten.size(), 2u);
    EXPECT_GT(seiten[0].breite, seiten[0].hoehe);
    EXPECT_LT(seiten[1].breite, seiten[1].hoehe);
}

TEST_F(DruckerTest, FehlschlagWirdEinmalGemeldetUndNieAlsErfolg)
{
    {
        ziel.unbeschreibbar = true;
        Drucker drucker;
        drucker.zeiledrucken(QStringLiteral("Eins"));
        drucker.neueSeite();
        drucker.zeiledrucken(QStringLiteral("Zwei"));
        const QString fehler = drucker.dokumentende();
        EXPECT_TRUE(fehler.startsWith(QStringLiteral("Der Druckauftrag konnte nicht gestartet werden."))) << fehler.toStdString();
        EXPECT_EQ(drucker.dokumentende(), fehler);
        EXPECT_FALSE(QFileInfo::exists(letzteDatei()));
    }
    ziel.unbeschreibbar = false;
    ziel.vorhanden = false;
    Drucker ohne;
    ohne.zeiledrucken(QStringLiteral("Eins"));
    EXPECT_EQ(ohne.dokumentende(), QStringLiteral("Es ist kein Drucker installiert."));
    EXPECT_FALSE(ohne.abgebrochen());
}

// A PDF job that cannot be written, in the middle or at its end, names the
// file the user chose and the system's reason, not the folder it is drawn
// in nor a printer; nothing is left at its name or beside it. A full or
// failing disk at the engine's writes, and real writes it cannot make.
TEST_F(DruckerTest, SchreibfehlerNenntDiePdfDateiUndDenGrund)
{
    const auto pruefen = [&](const QString& fehler, int nummer) {
        const QString pdf = letzteDatei();
        EXPECT_TRUE(fehler.startsWith(QStringLiteral("Der Druckauftrag konnte nicht abgeschlossen werden.")))
            << fehler.toStdString();
        EXPECT_TRUE(fehler.contains(QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(pdf)))) << fehler.toStdString();
        EXPECT_TRUE(fehler.contains(Dateiersetzung::systemgrund(nummer))) << fehler.toStdString();
        for (const char* fremd : {"zeb-neu", "/druck.pdf", "Seite"})
            EXPECT_FALSE(fehler.contains(QLatin1String(fremd))) << fehler.toStdString();
        EXPECT_EQ(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    };
    for (const int nummer : {ENOSPC, EIO})
        for (const bool amEnde : {false, true}) {
            SCOPED_TRACE(std::to_string(nummer) + (amEnde ? " at the end" : " at a new page"));
            Drucker drucker;
            drucker.zeiledrucken(QStringLiteral("Seite eins"));
            if (amEnde)
                drucker.neueSeite();
            Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Schreiben, letzteDatei(), nummer);
            if (!amEnde)
                drucker.neueSeite();
            drucker.zeiledrucken(QStringLiteral("Seite zwei"));
            const QString fehler = drucker.dokumentende();
            Schreibpunkte::zuruecksetzen();
            pruefen(fehler, nummer);
        }
    // A long job meets the limit at a new page, a short one at its end.
    for (const int zeilen : {5, 5000}) {
        SCOPED_TRACE(zeilen);
        QString fehler;
        {
            Drucker drucker;
            const Dateigrenze grenze(2000);
            ASSERT_TRUE(grenze.aktiv());
            for (int zeile = 1; zeile <= zeilen; ++zeile)
                drucker.zeiledrucken(QStringLiteral("Zeile %1 des Berichts mit etwas Text").arg(zeile));
            EXPECT_EQ(drucker.fehler().isEmpty(), zeilen == 5);
            fehler = drucker.dokumentende();
        }
        pruefen(fehler, EFBIG);
    }
}

TEST_F(DruckerTest, DruckdialogAbbruchUndLeererAuftrag)
{
    ziel.dialogantworten = {false, true};
    Drucker abgebrochen;
    EXPECT_FALSE(abgebrochen.druckdialog());
    Drucker gewaehlt;
    EXPECT_TRUE(gewaehlt.druckdialog());
    EXPECT_EQ(ziel.dialogaufrufe, 2);
    // A job without output sends nothing and is no fault.
    EXPECT_EQ(gewaehlt.dokumentende(), QString());
    EXPECT_FALSE(QFileInfo::exists(letzteDatei()));
}

// A job stopped half-way leaves no file, nor anything beside it, and no
// later step brings one; a stopped job is no fault.
TEST_F(DruckerTest, AbgebrochenerAuftragHinterlaesstNichts)
{
    Drucker drucker;
    drucker.zeiledrucken(QStringLiteral("Seite eins"));
    drucker.neueSeite();
    drucker.zeiledrucken(QStringLiteral("Seite zwei"));
    drucker.abbrechen();
    drucker.zeiledrucken(QStringLiteral("Danach"));
    EXPECT_EQ(drucker.dokumentende(), QString());
    ASSERT_EQ(ziel.dateien.size(), 1);
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

// A job the print system does not take, when it begins or when it is to be
// handed over after its pages, is named with the printer and the reason,
// once; nothing is handed over, and no later output brings it back. A
// printer that takes jobs gets the whole job.
TEST_F(DruckerTest, AbgewiesenerAuftragNenntDruckerUndGrund)
{
    struct Fall
    {
        Druckerabweisung abweisung;
        const char* grund;
    };
    const Fall faelle[] = {
        {Druckerabweisung::nimmtNichtAn, "Seine Warteschlange nimmt zur Zeit keine Aufträge an."},
        {Druckerabweisung::angehalten, "Er ist angehalten oder meldet einen Fehler."},
        {Druckerabweisung::fehlt, "Er ist nicht mehr eingerichtet."},
    };
    ziel.zieldrucker = QStringLiteral("Büro-Laser");
    for (const Fall& fall : faelle)
        for (const bool unterwegs : {false, true}) {
            SCOPED_TRACE(std::string(fall.grund) + (unterwegs ? " before the hand-over" : " at the start"));
            ziel.abweisen = unterwegs ? Druckerabweisung::keine : fall.abweisung;
            Drucker drucker;
            drucker.zeiledrucken(QStringLiteral("Seite eins"));
            drucker.neueSeite();
            ziel.abweisen = fall.abweisung;
            drucker.zeiledrucken(QStringLiteral("Seite zwei"));
            const QString fehler = drucker.dokumentende();
            EXPECT_TRUE(fehler.startsWith(QStringLiteral("Der Drucker \"Büro-Laser\" hat den Druckauftrag nicht "
                                                         "angenommen: ")
                                          + QString::fromUtf8(fall.grund)))
                << fehler.toStdString();
            EXPECT_TRUE(fehler.endsWith(QStringLiteral("und drucken Sie dann erneut."))) << fehler.toStdString();
            EXPECT_EQ(drucker.dokumentende(), fehler);
            EXPECT_FALSE(drucker.abgebrochen());
            EXPECT_EQ(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                      QStringList());
        }
    ziel.abweisen = Druckerabweisung::keine;
    Drucker drucker;
    drucker.zeiledrucken(QStringLiteral("Seite eins"));
    EXPECT_EQ(drucker.dokumentende(), QString());
    EXPECT_TRUE(QFileInfo::exists(letzteDatei()));
}

// A job for a printer reaches the print system only at its end: whole, as
// one job, with what the print dialog chose, and the system's number for
// it. While it prints no job stands anywhere; afterwards nothing of it is
// left but the job the system holds.
TEST_F(DruckerTest, DruckerauftragGehtErstAmEndeGanzUndAlsEinAuftragHinaus)
{
    ziel.zieldrucker = QStringLiteral("Büro-Laser/Entwurf");
    ziel.dialogwahl = [](QPrinter& drucker) { drucker.setCopyCount(3); };
    for (const bool quer : {false, true}) {
        SCOPED_TRACE(quer ? "landscape, as chosen in the dialog" : "portrait");
        const int vorher = int(ziel.auftraege.size());
        Drucker drucker;
        drucker.setQuerformat(quer);
        if (quer) {
            ASSERT_TRUE(drucker.druckdialog());
        }
        drucker.zeiledrucken(QStringLiteral("Seite eins"));
        drucker.neueSeite();
        drucker.zeiledrucken(QStringLiteral("Seite zwei"));
        EXPECT_EQ(ziel.uebergabeversuche, vorher);
        EXPECT_FALSE(QFileInfo::exists(letzteDatei()));
        EXPECT_EQ(drucker.auftragsnummer(), 0);
        ASSERT_EQ(drucker.dokumentende(), QString());
        ASSERT_EQ(ziel.auftraege.size(), size_t(vorher + 1));
        EXPECT_EQ(drucker.auftragsnummer(), vorher + 1);
        const Druckauftrag& auftrag = ziel.auftraege.back();
        EXPECT_EQ(auftrag.drucker, QStringLiteral("Büro-Laser/Entwurf"));
        const QStringList seiten = pdfseiten(auftrag.datei);
        ASSERT_EQ(seiten.size(), 2);
        EXPECT_TRUE(seiten[0].contains(QStringLiteral("Seite eins")));
        EXPECT_TRUE(seiten[1].contains(QStringLiteral("Seite zwei")));
        const auto hat = [&](const char* name, const char* wert) {
            return auftrag.optionen.contains(Druckoptionen::value_type(name, wert));
        };
        EXPECT_TRUE(hat("media", "A4") || hat("media", "Letter"));
        EXPECT_EQ(hat("landscape", ""), quer);
        EXPECT_EQ(hat("copies", "3"), quer);
        // Ended once, handed over once.
        EXPECT_EQ(drucker.dokumentende(), QString());
        EXPECT_EQ(ziel.uebergabeversuche, vorher + 1);
    }
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{QStringLiteral("druck1.pdf"), QStringLiteral("druck2.pdf")}));
}

// A job for a printer that is not printed whole reaches no queue: a queue
// stopped or a print service gone while it prints, a refusal or a service
// gone at the hand-over, a file that cannot be written, a cancel under way.
// The user reads the printer and the reason, in the system's words where it
// gave some (nothing for a cancel), and nothing of the job is left.
TEST_F(DruckerTest, NichtGanzGedruckterAuftragErreichtKeineWarteschlange)
{
    ziel.zieldrucker = QStringLiteral("Büro-Laser");
    const QString abgewiesen =
        QStringLiteral("Der Drucker \"Büro-Laser\" hat den Druckauftrag nicht angenommen: ");
    const QString keinDienst =
        QStringLiteral("Der Druckauftrag für den Drucker \"Büro-Laser\" wurde nicht übergeben: Der Druckdienst des "
                       "Systems antwortet nicht. Starten Sie ihn neu oder drucken Sie in eine PDF-Datei.");
    struct Fall
    {
        const char* was;
        std::function<void(Drucker&)> unterwegs;
        QString meldung; // its beginning
        int uebergabeversuche;
    };
    const Fall faelle[] = {
        {"queue stopped", [&](Drucker&) { ziel.abweisen = Druckerabweisung::angehalten; },
         abgewiesen + QStringLiteral("Er ist angehalten oder meldet einen Fehler."), 0},
        {"service gone", [&](Drucker&) { ziel.abweisen = Druckerabweisung::keinDienst; }, keinDienst, 0},
        {"refused at the hand-over",
         [&](Drucker&) {
             ziel.uebergabeabweisen = Druckerabweisung::verweigert;
             ziel.uebergabegrund = QStringLiteral("Der Auftrag ist zu groß");
         },
         abgewiesen + QStringLiteral("Der Auftrag ist zu groß. Bitte prüfen Sie den Drucker und seine Warteschlange"),
         1},
        {"service gone at the hand-over",
         [&](Drucker&) { ziel.uebergabeabweisen = Druckerabweisung::keinDienst; }, keinDienst, 1},
        {"disk full",
         [&](Drucker&) {
             Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Schreiben, letzteDatei(), ENOSPC);
         },
         QStringLiteral("Der Druckauftrag konnte nicht abgeschlossen werden."), 0},
        {"cancelled", [](Drucker& drucker) { drucker.abbrechen(); }, QString(), 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        ziel.abweisen = Druckerabweisung::keine;
        ziel.uebergabeabweisen = Druckerabweisung::keine;
        ziel.uebergabeversuche = 0;
        Drucker drucker;
        drucker.zeiledrucken(QStringLiteral("Seite eins"));
        drucker.neueSeite();
        fall.unterwegs(drucker);
        drucker.zeiledrucken(QStringLiteral("Seite zwei"));
        const QString fehler = drucker.dokumentende();
        Schreibpunkte::zuruecksetzen();
        EXPECT_TRUE(fehler.startsWith(fall.meldung)) << fehler.toStdString();
        EXPECT_EQ(fehler.isEmpty(), fall.meldung.isEmpty()) << fehler.toStdString();
        EXPECT_TRUE(fall.meldung != keinDienst || fehler == keinDienst) << fehler.toStdString();
        EXPECT_EQ(ziel.uebergabeversuche, fall.uebergabeversuche);
        EXPECT_TRUE(ziel.auftraege.empty());
        EXPECT_EQ(drucker.auftragsnummer(), 0);
        EXPECT_EQ(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList());
    }
}

// A PDF job is not written through a link standing at its name, and the
// file is the user's alone.
TEST_F(DruckerTest, PdfNurFuerDenBenutzerUndNieDurchEineVerknuepfung)
{
    const QString fremd = ordner.filePath(QStringLiteral("fremd.txt"));
    {
        QFile f(fremd);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("unberuehrt");
    }
    const QString pdf = ordner.filePath(QStringLiteral("druck1.pdf"));
    ASSERT_TRUE(QFile::link(fremd, pdf));
    {
        Drucker drucker;
        drucker.zeiledrucken(QStringLiteral("Kassenbericht"));
        ASSERT_EQ(drucker.dokumentende(), QString());
    }
    ASSERT_EQ(letzteDatei(), pdf);
    QFile f(fremd);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("unberuehrt"));
    EXPECT_FALSE(QFileInfo(pdf).isSymLink());
    EXPECT_TRUE(pdfseiten(pdf).value(0).contains(QStringLiteral("Kassenbericht")));
    const QFileDevice::Permissions fremde = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFileInfo(pdf).permissions() & fremde, QFileDevice::Permissions());
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{QStringLiteral("druck1.pdf"), QStringLiteral("fremd.txt")}));
}

// A print killed half-way leaves its private folder beside the PDF file.
// The next print into that folder removes it; the folder of a print still
// running stays, and so does one of another machine printing into the same
// share (this machine cannot tell whether that print runs), and whatever
// only looks like one: a folder holding other files, a plain file, a link,
// a folder of another kind of work.
TEST_F(DruckerTest, NaechsterDruckRaeumtDenOrdnerEinesGetoetetenDrucksAuf)
{
    const Dateiersetzung::Rechnervorgabe kasse(QStringLiteral("kasse"));
    QProcess beendet;
    beendet.start(QStringLiteral("true"), {});
    ASSERT_TRUE(beendet.waitForFinished());
    const QString tot = QStringLiteral("kasse-%1").arg(beendet.processId());
    const QString frueher = QString::number(beendet.processId());
    const QString fremd = QStringLiteral("buero-%1").arg(beendet.processId());
    const QString lebend = QStringLiteral("kasse-%1").arg(::getpid());
    const auto ordnerMit = [&](const QString& name, const char* datei) {
        const QString pfad = ordner.filePath(name);
        EXPECT_TRUE(QDir().mkdir(pfad));
        if (datei) {
            QFile f(pfad + QLatin1Char('/') + QLatin1String(datei));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        }
        return pfad;
    };
    const QStringList reste = {ordnerMit(QStringLiteral("Liste.pdf.k3x9.%1.zeb-neu").arg(tot), "druck.pdf"),
                               ordnerMit(QStringLiteral("Alt.PDF.q1.%1.zeb-neu").arg(tot), nullptr),
                               ordnerMit(QStringLiteral("Liste.pdf.k3x8.%1.zeb-neu").arg(frueher), "druck.pdf")};
    const QStringList bleiben = {
        ordnerMit(QStringLiteral("Liste.pdf.a1b2.%1.zeb-neu").arg(lebend), "druck.pdf"),
        ordnerMit(QStringLiteral("Liste.pdf.a1b3.%1.zeb-neu").arg(fremd), "druck.pdf"),
        ordnerMit(QStringLiteral("Leer.pdf.a1b4.%1.zeb-neu").arg(fremd), nullptr),
        ordnerMit(QStringLiteral("Brief.pdf.z7.%1.zeb-neu").arg(tot), "brief.odt"),
        ordnerMit(QStringLiteral("Daten.%1.zeb-neu").arg(tot), nullptr),
        ordnerMit(QStringLiteral("liste.xlsx.k3x9.%1.zeb-neu").arg(tot), nullptr),
        ordnerMit(QStringLiteral("Eigenes"), "druck.pdf")};
    const QString datei = ordner.filePath(QStringLiteral("Notiz.pdf.k3.%1.zeb-neu").arg(tot));
    const QString verknuepfung = ordner.filePath(QStringLiteral("Bild.pdf.k3.%1.zeb-neu").arg(tot));
    QFile(datei).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(bleiben.last(), verknuepfung));

    Drucker drucker;
    drucker.zeiledrucken(QStringLiteral("Kassenbericht"));
    ASSERT_EQ(drucker.dokumentende(), QString());
    for (const QString& rest : reste)
        EXPECT_FALSE(QFileInfo::exists(rest)) << rest.toStdString();
    for (const QString& pfad : bleiben + QStringList{datei, verknuepfung})
        EXPECT_TRUE(QFileInfo(pfad).exists() || QFileInfo(pfad).isSymLink()) << pfad.toStdString();
    EXPECT_TRUE(QFileInfo::exists(bleiben.last() + QStringLiteral("/druck.pdf")));
    EXPECT_TRUE(QFileInfo::exists(letzteDatei()));
}

TEST_F(DruckerTest, FensterWirdAlsBildGedruckt)
{
    QLabel fenster(QStringLiteral("Startkarte"));
    fenster.resize(300, 200);
    ASSERT_EQ(fensterdrucken(fenster), QString());
    QProcess liste;
    liste.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), letzteDatei()});
    ASSERT_TRUE(liste.waitForFinished(30000));
    const QStringList zeilen = QString::fromUtf8(liste.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Two heading lines, then one line per image: page 1, 300 x 200 pixels.
    ASSERT_EQ(zeilen.size(), 3) << zeilen.join(QLatin1Char('\n')).toStdString();
    const QStringList felder = zeilen[2].simplified().split(QLatin1Char(' '));
    EXPECT_EQ(felder[0], QStringLiteral("1"));
    EXPECT_EQ(felder[3], QStringLiteral("300"));
    EXPECT_EQ(felder[4], QStringLiteral("200"));
}

} // namespace

// With no printer on the machine a job becomes a PDF file the user names.
// Cancelling the name prints nothing and is no fault: nothing says that no
// printer is installed, every later step does nothing, and no file is left.
TEST(DruckerOhneDrucker, DruckenLandetInDerGenanntenPdfDateiUndAbbrechenIstKeinFehler)
{
    QTemporaryDir ordner;
    GeskripteteDialoge dialoge;
    const Systemdruck ohneDrucker{ordner.path()};
    const QString datei = ordner.filePath(QStringLiteral("Mitgliederliste"));
    dialoge.eingaben = {datei, QString()};
    {
        Drucker drucker;
        drucker.zeiledrucken(QStringLiteral("Abel Emil"));
        EXPECT_EQ(drucker.dokumentende(), QString());
        EXPECT_FALSE(drucker.abgebrochen());
    }
    ASSERT_TRUE(QFileInfo::exists(datei + QStringLiteral(".pdf")));
    EXPECT_TRUE(pdfseiten(datei + QStringLiteral(".pdf")).value(0).contains(QStringLiteral("Abel Emil")));

    Drucker abgebrochen; // the second name is empty: cancelled
    EXPECT_TRUE(abgebrochen.abgebrochen());
    EXPECT_TRUE(abgebrochen.vorbei());
    EXPECT_EQ(abgebrochen.fehler(), QString());
    abgebrochen.zeiledrucken(QStringLiteral("nichts"));
    abgebrochen.neueSeite();
    EXPECT_FALSE(abgebrochen.druckdialog());
    EXPECT_EQ(abgebrochen.dokumentende(), QString());
    EXPECT_EQ(druckgespraech(dialoge), (QStringList{QStringLiteral("Meldung: ") + pdfdruckhinweis,
                                                    QStringLiteral("Datei: ") + pdfdateititel,
                                                    QStringLiteral("Datei: ") + pdfdateititel}));
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("Mitgliederliste.pdf")});
}

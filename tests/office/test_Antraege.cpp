/*
 * Tests the application form from its arithmetic to the finished PDF: where a field prints, how
 * the settings are corrected, how fields are dragged, how a template is saved and loaded, and when
 * printing is refused. The first two tests call the calculation directly; the others open the
 * window on a database with three members. Positions on the window's sheet are twips at a third of
 * the paper's size, so window, template and print tests share the factor 3. Dialog answers are set
 * up before the click that needs them, since the click runs the dialog to its end.
 */
#include "core/Datenordner.h"
#include "core/Textdatei.h"
#include "core/hilfe/S_Dateispeichern.h"
#include "members/Mitgliederumgebung.h"
#include "office/antrag/Antragsvorlage.h"
#include "office/antrag/S_Antraege.h"
#include "platform/Dateiersetzung.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/roListBoxModell.h"
#include "platform/controls/sevText.h"
#include "support/Druckbedienung.h"
#include "support/Feldmasse.h"
#include "support/Pdfauslesen.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrinter>
#include <QRadioButton>
#include <QTest>

namespace {

TEST(Antragsdruck, Druckstellen)
{
    struct Fall
    {
        int left, top, links, oben;
        double faktor;
        double x, y;
        bool gedruckt;
    };
    // The position is tripled, the offset in millimetres is taken off at 56.7 twips each, and the
    // result is stretched. First row: 1000 * 3 - 10 * 56.7 = 2433 and 2000 * 3 - 5 * 56.7 =
    // 5716.5. The offset is therefore stretched too, as the second row shows with exactly double
    // the values. Whether a field prints depends on its left edge: 5699 is still on the sheet,
    // 5700 is not, while a negative left or a large top does not matter.
    const std::vector<Fall> faelle{
        {1000, 2000, 10, 5, 1.0, 2433, 5716.5, true},
        {1000, 2000, 10, 5, 2.0, 4866, 11433, true},
        {1000, 6000, 0, 0, 1.5, 4500, 27000, true},
        {5699, 0, 0, 0, 1.0, 17097, 0, true},
        {5700, 100, 0, 0, 1.0, 17100, 300, false},
        {-100, 50, 0, 0, 0.5, -150, 75, true},
    };
    for (const Fall& f : faelle) {
        // Antragsfeld takes top before left, the reverse of the order in Fall.
        const Antragsfeld feld{QStringLiteral("x"), f.top, f.left};
        const auto stelle = Antragsdruck::stelle(feld, f.links, f.oben, f.faktor);
        EXPECT_DOUBLE_EQ(stelle.x, f.x) << f.left;
        EXPECT_DOUBLE_EQ(stelle.y, f.y) << f.top;
        EXPECT_EQ(Antragsdruck::wirdGedruckt(feld), f.gedruckt) << f.left;
    }
}

TEST(Antragsdruck, EinstellungenBeimVerlassen)
{
    struct Fall
    {
        std::array<const char*, 3> vorher;
        int feld;
        std::array<const char*, 3> nachher;
    };
    // A zero or empty offset turns into 5 when its own field is left. The stretch is checked
    // whichever field is left: 3 and 0,4 are out of range and become "1,0", while 1,5 stays. A
    // stretch of zero gives "1.0" with a point, so the texts must be compared exactly as written
    // here.
    const std::vector<Fall> faelle{
        {{"0", "3", "1,0"}, 0, {"5", "3", "1,0"}},
        {{"2", "", "1,0"}, 1, {"2", "5", "1,0"}},
        {{"2", "3", "0"}, 2, {"2", "3", "1.0"}},
        {{"2", "3", "3"}, 1, {"2", "3", "1,0"}},
        {{"2", "3", "0,4"}, 0, {"2", "3", "1,0"}},
        {{"2", "3", "1,5"}, 2, {"2", "3", "1,5"}},
    };
    for (const Fall& f : faelle) {
        std::array<QString, 3> tz{QString::fromLatin1(f.vorher[0]), QString::fromLatin1(f.vorher[1]),
                                  QString::fromLatin1(f.vorher[2])};
        Antragsdruck::einstellungVerlassen(tz, f.feld);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(tz[std::size_t(i)], QString::fromLatin1(f.nachher[std::size_t(i)])) << f.feld << " " << i;
    }
    // 567 twips are 10 mm on the window's sheet, which stand for 30 mm on paper.
    EXPECT_EQ(Antragsdruck::positionstext(567), QStringLiteral("30,00"));
}

class Antraege : public Mitgliederumgebung
{
protected:
    void SetUp() override
    {
        Mitgliederumgebung::SetUp();
        // Added out of name order, so that a list in order of insertion would be noticed. Zorn has
        // the status "V" and must be listed all the same; the apostrophe in Müller's pass number
        // must come through unchanged.
        mitgliedanlegen({{"Nachname", "Zorn"}, {"Vorname", "Eva"}, {"Aktiv", "V"}});
        mitgliedanlegen({{"Nachname", "Müller"}, {"Vorname", "Hans"}, {"Mitgliedsnr", "17"},
                         {"Strasse", "Hauptstraße 1"}, {"PLZ", "12345"}, {"Ort", "Tellheim"},
                         {"Geburtsdatum", QDate(1970, 3, 5)}, {"Wettkampfpassnr", "W'1"}});
        mitgliedanlegen({{"Nachname", "Bauer"}, {"Vorname", "Max"}});
    }

    static void namensdialog(GeskripteteDialoge& d, const QString& name)
    {
        // The handler stays in place for later windows of the test, hence the copy of the name.
        // The cast to a reference throws if a different window opens. An empty name stands for
        // leaving the dialog without saving.
        d.fensterbehandlung = [name](QWidget& w) {
            auto& speichern = dynamic_cast<S_Dateispeichern&>(w);
            if (name.isEmpty()) {
                speichern.beenden->click();
                return;
            }
            speichern.t->eingabefeld()->setText(name);
            speichern.ok->click();
        };
    }

    static QPoint pixel(const S_Antraege& f, int x, int y)
    {
        // Mouse events need pixels while the tests think in twips; the sheet supplies the
        // resolution for the conversion.
        return {steuerelemente::twipsInPixel(x, f.blatt), steuerelemente::twipsInPixel(y, f.blatt)};
    }
};

TEST_F(Antraege, MitgliederlisteAllerMitgliederInNamensfolge)
{
    S_Antraege f;
    ASSERT_EQ(f.li->zeilenanzahl(), 3);
    EXPECT_EQ(f.li->zelltext(1, 1), QStringLiteral("Bauer"));
    // Rows count from 1. A column without a value keeps its tab, as the gap after the birth date
    // and the tab at the end show.
    EXPECT_EQ(f.li->zeilentext(2),
              QStringLiteral("Müller\tHans\t17\tHauptstraße 1\t12345\tTellheim\t05.03.1970\t\tW'1\t"));
    EXPECT_EQ(f.li->zelltext(3, 1), QStringLiteral("Zorn"));
    // The fixed fields start in a column at 5880, the free ones from index 10 at 7200, each 240
    // twips below the one before. Both columns lie beyond 5700, so an untouched template has no
    // field on the printed sheet.
    EXPECT_EQ(f.feldstelle(3), QPoint(5880, 300 + 240 * 3));
    EXPECT_EQ(f.feldstelle(12), QPoint(7200, 300 + 240 * 2));
    EXPECT_EQ(f.t[0]->text(), QStringLiteral("Nachname"));
}

// The preview's fields keep their size on the page's third and show each
// fixed caption whole, "Mitgliedsnummer" and "Wettkampfpassnr" included.
TEST_F(Antraege, FesteFelderZeigenIhreBeschriftungGanz)
{
    S_Antraege f;
    // Shown and given its events first, so that the widths are those of the laid-out window.
    f.show();
    QApplication::processEvents();
    for (int i = 0; i < Antragsvorlage::festeFelder; ++i) {
        SCOPED_TRACE(f.t[i]->text().toStdString());
        EXPECT_TRUE(zeigtGanz(*f.t[i], f.t[i]->text()));
        EXPECT_EQ(f.t[i]->width(), steuerelemente::twipsInPixel(1275, f.blatt));
    }
}

// A field dragged with the mouse: the read-out follows the pointer, a drop
// on the window places the field, a drop on another field moves nothing,
// and after a modal child the fields cannot be dragged until the mode is
// chosen again.
TEST_F(Antraege, FelderMitDerMausZiehen)
{
    S_Antraege f;
    f.aktivieren();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const QPoint greifen = pixel(f, 150, 90);
    QTest::mousePress(f.t[11], Qt::LeftButton, {}, greifen);
    EXPECT_TRUE(f.t[11]->isVisible()); // "Felder beschriften": no drag
    QTest::mouseRelease(f.t[11], Qt::LeftButton, {}, greifen);

    f.opti[1]->click();
    EXPECT_TRUE(f.t[0]->isEnabled());
    QTest::mousePress(f.t[11], Qt::LeftButton, {}, greifen);
    EXPECT_FALSE(f.t[11]->isVisible());
    const QPoint ziel = pixel(f, 1500, 2000);
    QTest::mouseMove(f.blatt, ziel);
    // The target is converted back from pixels because rounding to whole pixels may change it;
    // comparing with 1500 and 2000 directly would depend on the screen's resolution. The grab
    // point below is treated the same way.
    const QPoint zielTwips(steuerelemente::pixelInTwips(ziel.x(), f.blatt),
                           steuerelemente::pixelInTwips(ziel.y(), f.blatt));
    const int gx = steuerelemente::pixelInTwips(greifen.x(), f.blatt);
    const int gy = steuerelemente::pixelInTwips(greifen.y(), f.blatt);
    EXPECT_EQ(f.bezdrag[0]->text(), Antragsdruck::positionstext(zielTwips.x() - gx));
    EXPECT_EQ(f.bezdrag[1]->text(), Antragsdruck::positionstext(zielTwips.y() - gy));
    // While dragged, the field is hidden and the sheet receives the mouse. The field's new corner
    // is the pointer minus the point at which it was grabbed, so it does not jump to the pointer.
    QTest::mouseRelease(f.blatt, Qt::LeftButton, {}, ziel);
    EXPECT_EQ(f.feldstelle(11), QPoint(zielTwips.x() - gx, zielTwips.y() - gy));
    for (QLineEdit* feld : f.t)
        EXPECT_TRUE(feld->isVisible());

    // Dropped on field 0: nothing moves.
    QTest::mousePress(f.t[12], Qt::LeftButton, {}, greifen);
    const QPoint aufFeld = f.t[0]->geometry().center();
    QTest::mouseMove(f.blatt, aufFeld);
    // Over another field the read-out is not updated, so it still shows the place of the first
    // drag.
    EXPECT_EQ(f.bezdrag[0]->text(), Antragsdruck::positionstext(zielTwips.x() - gx));
    QTest::mouseRelease(f.blatt, Qt::LeftButton, {}, aufFeld);
    EXPECT_EQ(f.feldstelle(12), QPoint(7200, 300 + 240 * 2));
    EXPECT_TRUE(f.t[12]->isVisible());

    // The name dialog of "Sichern" closes: dragging is off although the
    // option stays chosen.
    namensdialog(dialoge, QString());
    // The empty name cancels the dialog; having opened it is enough to end dragging.
    f.sichernKlick();
    EXPECT_TRUE(f.opti[1]->isChecked());
    EXPECT_FALSE(f.ziehbar());
    EXPECT_FALSE(f.t[0]->isEnabled());
    QTest::mousePress(f.t[13], Qt::LeftButton, {}, greifen);
    EXPECT_TRUE(f.t[13]->isVisible());
}

// The template written and read back byte for byte; an existing name is
// asked about; short or broken templates are refused and the window keeps
// what it had.
TEST_F(Antraege, VorlageRundreiseUeberschreibenUndAblehnungen)
{
    S_Antraege f;
    f.t[10]->setText(QStringLiteral("Schützenverein Tell e.V. – O`Neill"));
    Antragsvorlage v = f.vorlage();
    // A negative and a positive position are used because they are written differently: "-45", but
    // " 300" with a blank in the sign's place.
    v.felder[10].left = 300;
    v.felder[10].top = -45;
    v.tz = {QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1,5")};
    f.vorlageZeigen(v);
    namensdialog(dialoge, QStringLiteral("pass"));
    f.sichernKlick();
    const QString pfad = datenordner + QStringLiteral("pass.TAN");
    const QByteArray geschrieben = dateiinhalt(pfad);
    QStringList zeilen = Textdatei::zeilenteilen(geschrieben);
    ASSERT_EQ(zeilen.size(), 63);
    EXPECT_EQ(zeilen[30], QStringLiteral("Schützenverein Tell e.V. – O`Neill"));
    EXPECT_EQ(zeilen[31], QStringLiteral("-45"));
    EXPECT_EQ(zeilen[32], QStringLiteral(" 300"));
    EXPECT_EQ(zeilen[62], QStringLiteral("1,5"));

    // Back to the initial template first, so that the values checked next can come from nowhere
    // but the file.
    f.vorlageZeigen(Antragsvorlage::anfang());
    f.ladenKlick();
    EXPECT_EQ(f.feldstelle(10), QPoint(300, -45));
    EXPECT_EQ(f.tz[2]->text(), QStringLiteral("1,5"));
    // The refusal is tried with a changed text, since writing the same content would not show up
    // in the comparison of the bytes.
    dialoge.antworten.push_back(Antwort::Nein);
    f.t[10]->setText(QStringLiteral("anders"));
    f.sichernKlick();
    // The list holds exactly this question, so the first save and the loading before it raised no
    // message.
    EXPECT_EQ(dialoge.meldungstexte(), QStringList{QStringLiteral("Die Datei ") + pfad
                                                   + QStringLiteral(" existiert bereits. Soll die Datei "
                                                                    "überschrieben werden?")});
    EXPECT_EQ(dateiinhalt(pfad), geschrieben);
    dialoge.antworten.push_back(Antwort::Ja);
    f.t[10]->setText(QStringLiteral("Schützenverein Tell e.V. – O`Neill"));
    f.sichernKlick();
    EXPECT_EQ(dateiinhalt(pfad), geschrieben);

    QFile::remove(pfad);
    zeilen[4] = QStringLiteral(" oben");
    ASSERT_TRUE(Textdatei::schreiben(datenordner + QStringLiteral("kaputt.TAN"), zeilen));
    f.ladenKlick();
    EXPECT_TRUE(dialoge.meldungstexte().last().contains(QStringLiteral("kaputt.TAN")));
    EXPECT_EQ(f.feldstelle(10), QPoint(300, -45));
    ASSERT_TRUE(Textdatei::schreiben(datenordner + QStringLiteral("kaputt.TAN"), zeilen.mid(0, 62)));
    f.ladenKlick();
    EXPECT_TRUE(dialoge.meldungstexte().last().contains(QStringLiteral("kaputt.TAN")));
    QFile::remove(datenordner + QStringLiteral("kaputt.TAN"));
    f.ladenKlick();
    EXPECT_EQ(dialoge.meldungstexte().last(), QStringLiteral("Es existieren keine Dateien für Anträge!"));
}

TEST_F(Antraege, NichtGespeicherteVorlageNenntDateiUndGrund)
{
    S_Antraege f;
    const QString pfad = datenordner + QStringLiteral("pass.TAN");
    // A folder under the template's name makes the final renaming fail with EISDIR. It also counts
    // as existing, which is why the question about overwriting has to be answered first.
    ASSERT_TRUE(QDir().mkpath(pfad));
    namensdialog(dialoge, QStringLiteral("pass"));
    dialoge.antworten.push_back(Antwort::Ja); // overwrite what stands there
    f.sichernKlick();
    ASSERT_FALSE(dialoge.meldungstexte().isEmpty());
    EXPECT_EQ(dialoge.meldungstexte().last(),
              QStringLiteral("Die Antragsvorlage konnte nicht gespeichert werden: %1\r\n\r\nUmbenennen in \"%1\": %2")
                  .arg(pfad, Dateiersetzung::systemgrund(EISDIR)));
}

// Fields printed at their computed places in the PDF: offsets, stretch, a
// field below the sheet area printed, one right of it not; a double-click
// on a member prints at once.
TEST_F(Antraege, DruckstellenImPdf)
{
    S_Antraege f;
    f.druckenKlick();
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{QStringLiteral("Bitte wählen Sie zuerst aus, von welchem Mitglied der Antrag gedruckt werden "
                                         "soll!")});
    Antragsvorlage v = f.vorlage();
    // Fixed fields print the member's value, whatever their caption: index 0 the surname, index 5
    // the town. From index 10 on the text itself is printed.
    v.felder[0] = {QStringLiteral("Nachname"), 2000, 1000};
    v.felder[5] = {QStringLiteral("Wohnort"), 6000, 100};
    v.felder[10] = {QStringLiteral("Frei"), 500, 2000};
    v.felder[11] = {QStringLiteral("Rechts"), 500, 5700};
    v.tz = {QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("0,5")};
    f.vorlageZeigen(v);
    f.li->setAktuelleZeile(2);
    emit f.li->doppelklick(2);
    ASSERT_EQ(druckablage.dateien.size(), 1);
    const auto woerter = pdfwoerter(druckablage.dateien[0]);
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    // Printing starts at the corner of the printable area, so the margins of an equally set up
    // printer are added to the expected places.
    const QPointF ursprung = drucker.pageLayout().paintRect(QPageLayout::Point).topLeft();
    const auto pruefen = [&](const char* wort, double x, double y) {
        const Pdfwort w = pdfwort(woerter, QString::fromUtf8(wort));
        EXPECT_EQ(w.seite, 1) << wort;
        // Twenty twips make a point. For "Müller" that is 2433 * 0.5 / 20, about 60.8 points from
        // the left margin; the tolerance leaves room for rounding and the shape of the letters.
        EXPECT_NEAR(w.links, ursprung.x() + x / 20, 1) << wort;
        EXPECT_NEAR(w.oben, ursprung.y() + y / 20, 1.5) << wort;
    };
    pruefen("Müller", 2433 * 0.5, 5716.5 * 0.5);
    pruefen("Tellheim", (300 - 567) * 0.5, (18000 - 283.5) * 0.5);
    pruefen("Frei", (6000 - 567) * 0.5, (1500 - 283.5) * 0.5);
    // Page 0 means that the word does not occur in the PDF.
    EXPECT_EQ(pdfwort(woerter, QStringLiteral("Rechts")).seite, 0);
}

// A form with nothing to print says so before a printer or a PDF file is
// asked for: every field beside the sheet, or those on it without a text
// (a fixed field the member has no value for, an empty free field). One
// text on the sheet is a print: the file is asked for, and its cancelled
// choice says nothing.
TEST_F(Antraege, OhneTextAufDemBlattSagtSieEsVorDerDateiwahl)
{
    // Has to live until the end of the test, as every print below is meant to run without a
    // printer.
    const Systemdruck ohneDrucker{heimordner()};
    S_Antraege f;
    f.li->setAktuelleZeile(3); // Zorn, without a street
    const std::pair<const char*, std::function<void(Antragsvorlage&)>> leer[] = {
        {"beside the sheet", [](Antragsvorlage&) {}},
        {"no text on the sheet", [](Antragsvorlage& v) {
             // Moves the street field and an empty free field onto the sheet, so their places are
             // fine and just the texts are missing.
             v.felder[3].left = 1000;
             v.felder[12] = {QString(), 500, 2000};
         }}};
    for (const auto& [name, setzen] : leer) {
        Antragsvorlage v = Antragsvorlage::anfang();
        setzen(v);
        f.vorlageZeigen(v);
        dialoge.protokoll.clear();
        f.druckenKlick();
        EXPECT_EQ(druckgespraech(dialoge), QStringList{QStringLiteral("Meldung: ") + Antragsdruck::nichtsZuDrucken})
            << name;
    }
    Antragsvorlage v = Antragsvorlage::anfang();
    // The surname is on the sheet and Zorn has one. The expected list ends with the file dialog,
    // so a message after its cancelling would fail the test.
    v.felder[0].left = 1000;
    f.vorlageZeigen(v);
    dialoge.protokoll.clear();
    f.druckenKlick();
    EXPECT_EQ(druckgespraech(dialoge),
              (QStringList{QStringLiteral("Meldung: ") + pdfdruckhinweis, QStringLiteral("Datei: ") + pdfdateititel}));
}

} // namespace

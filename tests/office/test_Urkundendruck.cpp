/*
 * Checks how certificates are composed, laid out, stored and printed. Plain tests call the free
 * functions that turn a tab-separated result row into the seven text lines, limit font sizes and
 * convert positions to twips. The fixture tests build a real S_Urkundendruck window over a
 * temporary data folder, set its fields directly and call its handlers as a user would. What comes
 * out is read from the window's fields, the stored .std files, the recorded dialogs and the words
 * found in the printed PDF. A window reads the stored free-text set while it is constructed, so a
 * test that relies on such a set writes it first.
 */
#include "competitions/Urkundendatei.h"
#include "core/Datenordner.h"
#include "core/Textdatei.h"
#include "office/urkunde/S_Urkundendruck.h"
#include "office/urkunde/Urkundenlayout.h"
#include "platform/Dateiersetzung.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "platform/drucker/Drucker.h"
#include "support/Bildschirmlage.h"
#include "support/Druckbedienung.h"
#include "support/Feldmasse.h"
#include "support/Pdfauslesen.h"
#include "support/Testumgebung.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrinter>
#include <QRadioButton>

namespace {

using Urkundendruck::zusammensetzen;
using Q = Urkundenquelle;
using Texte = std::array<QString, Urkundenlayout::zeilenanzahl>;

struct Zusammensetzung
{
    // One tab-separated row as it stands in a source file; field 0 is the place, fields 1 and 2
    // the name, field 3 the result.
    const char* zeile;
    Q quelle;
    // When false, a championship result also carries field 4, so 385 and 95 become "385/95 Ringen"
    // instead of "385 Ringen".
    bool ohneAusschuss;
    // When true, field 2 is put before field 1: the fields Muster and Hans give "Hans Muster",
    // with false "Muster Hans".
    bool nachnameVorVorname;
    std::array<const char*, 6> erwartet;
};

// A championship row with both boxes in both states, a tournament row, a
// team row with empty names and a row cut short: the free-text line stays.
TEST(Urkundenzusammensetzung, ZeilenAusDatenzeilen)
{
    // Only championship results get the word "Ringen"; a tournament result is taken over as it
    // stands, leading blanks included. Fields beyond the end of a short row count as empty, so
    // "4\tKurz" still gives "Kurz " with its separating blank and "/ Ringen".
    const std::vector<Zusammensetzung> faelle{
        {"1\tMuster\tHans\t385\t95\tSchützenklasse\tLuftgewehr\t", Q::Vereinsmeister, true, false,
         {"1. Platz", "Muster Hans", "385 Ringen", "Schützenklasse", "Luftgewehr", ""}},
        {"1\tMuster\tHans\t385\t95\tSchützenklasse\tLuftgewehr\t", Q::Vereinsmeister, false, true,
         {"1. Platz", "Hans Muster", "385/95 Ringen", "Schützenklasse", "Luftgewehr", ""}},
        {"3\tO`Neill\tJürgen\t    287\t\t\tKK 50m\tSV Tell", Q::Wettschiessen, true, false,
         {"3. Platz", "O`Neill Jürgen", "    287", "", "KK 50m", "SV Tell"}},
        {"2\t\t\t1130\t\t\tLuftpistole\tSV Tell I", Q::Wettschiessen, false, false,
         {"2. Platz", " ", "1130", "", "Luftpistole", "SV Tell I"}},
        {"4\tKurz", Q::Vereinsmeister, false, false, {"4. Platz", "Kurz ", "/ Ringen", "", "", ""}},
    };
    for (const Zusammensetzung& f : faelle) {
        Texte texte;
        texte[6] = QStringLiteral("Frei");
        // The split keeps empty parts, which holds later fields in their places: in the O`Neill
        // row two empty fields precede "KK 50m", and it is still field 6.
        zusammensetzen(QString::fromUtf8(f.zeile).split(QLatin1Char('\t')), f.quelle, f.ohneAusschuss,
                       f.nachnameVorVorname, texte);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(texte[std::size_t(i)], QString::fromUtf8(f.erwartet[std::size_t(i)])) << f.zeile << " " << i;
        EXPECT_EQ(texte[6], QStringLiteral("Frei"));
    }
    // With the free-text source the row is not used for the result line: the 9 in field 3 must not
    // replace "Ergebnis".
    Texte frei{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("Ergebnis")};
    zusammensetzen({QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("9")}, Q::Freitext,
                   true, false, frei);
    EXPECT_EQ(frei[2], QStringLiteral("Ergebnis"));
}

TEST(Urkundenzusammensetzung, Schriftgroessen)
{
    // Empty input gives the default 10; other input ends up between 6 and 99. So 150 becomes 99, 4
    // becomes 6, and text that is no number also becomes 6, not 10.
    const std::vector<std::pair<const char*, const char*>> faelle{
        {"", "10"}, {"150", "99"}, {"4", "6"}, {"abc", "6"}, {"12", "12"}, {"99", "99"}, {"6", "6"}, {"5,9", "6"}};
    for (const auto& [ein, aus] : faelle)
        EXPECT_EQ(Urkundendruck::schriftgroessepruefen(QString::fromLatin1(ein)), QString::fromLatin1(aus)) << ein;
}

TEST(Urkundenzusammensetzung, DruckstellenInTwips)
{
    Urkundenzeile zeile;
    // One unit of height or width is 56.7 twips, which makes it a millimetre: 10 gives 567 and 20
    // gives 1134. Height sets y, width sets x, and the two lengths passed in play no part while
    // the width is not 0.
    zeile.hoehe = QStringLiteral("10");
    zeile.breite = QStringLiteral("20");
    auto stelle = Urkundendruck::druckstelle(zeile, 10000, 3000);
    EXPECT_DOUBLE_EQ(stelle.x, 1134);
    EXPECT_DOUBLE_EQ(stelle.y, 567);
    zeile.hoehe = QStringLiteral("5");      // 283,5 goes to the even neighbour
    // Width 0 means centred: the text length is taken from the available width and the rest
    // halved, (10000 - 3000) / 2 = 3500.
    zeile.breite = QStringLiteral("0");
    stelle = Urkundendruck::druckstelle(zeile, 10000, 3000);
    EXPECT_DOUBLE_EQ(stelle.y, 284);
    EXPECT_DOUBLE_EQ(stelle.x, 3500);
    zeile.hoehe = QStringLiteral("15");     // 850,5
    EXPECT_DOUBLE_EQ(Urkundendruck::druckstelle(zeile, 0, 0).y, 850);
}

// Gives each test its own data folder and the window's row reader, so files written here are the
// ones the window finds.
class Urkunde : public Testumgebung
{
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        // The closing slash is needed because file names are appended to the folder without a
        // separator.
        datenordner = heimordner() + QStringLiteral("/");
    }

    static void urkdatei(const char* name, const QStringList& zeilen)
    {
        // A failed assertion here leaves only this helper; the calling test runs on and fails at
        // its own checks.
        ASSERT_TRUE(Textdatei::schreiben(datenordner + QString::fromLatin1(name), zeilen));
    }

    static S_Urkundendruck::Urkundenleser leser() { return urkundendatei::lesen; }

    // Top left corner of the printable area in points. Layout positions count from this corner,
    // while words found in the PDF are measured from the page edge, so the print test adds it.
    static QPointF druckbereich()
    {
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        return drucker.pageLayout().paintRect(QPageLayout::Point).topLeft();
    }
};

TEST_F(Urkunde, DatenlisteNurBeiRichtigerErsterZeile)
{
    // The blank after "7.0" is deliberate: the first line must match exactly, otherwise the list
    // stays empty and no message appears.
    urkdatei("Wettschiessen.urk", {"ZEB 7.0 ", "1\tA\tB\t300\t\t\tLG\tSV"});
    urkdatei("Vereinsmeister.urk", {"ZEB 7.0", "1\tMuster\tHans\t385\t95\tSK\tLG\t", "2\tKurz"});
    S_Urkundendruck f(leser());
    EXPECT_TRUE(f.opti[2]->isChecked());
    f.quelleWaehlen(0);
    EXPECT_EQ(f.roli->zeilenanzahl(), 0);
    f.quelleWaehlen(1);
    ASSERT_EQ(f.roli->zeilenanzahl(), 2);
    // Rows and columns of the list count from 1, so column 5 is field 4 of the row.
    EXPECT_EQ(f.roli->zelltext(1, 5), QStringLiteral("95"));
    f.roli->setAktuelleZeile(1);
    f.zeileGeklickt();
    EXPECT_EQ(f.t[2]->text(), QStringLiteral("385 Ringen"));
    // The box starts ticked. Unticking it composes the chosen row again at once, without another
    // click on the list.
    f.kondruck[0]->click();
    EXPECT_EQ(f.t[2]->text(), QStringLiteral("385/95 Ringen"));
    f.roli->setAktuelleZeile(2);
    f.zeileGeklickt();
    EXPECT_EQ(f.t[1]->text(), QStringLiteral("Kurz "));
    f.quelleWaehlen(2);
    EXPECT_EQ(f.roli->zeilenanzahl(), 0);
    EXPECT_TRUE(dialoge.meldungstexte().isEmpty());
}

// Every font list shows each font's name whole.
TEST_F(Urkunde, SchriftlistenZeigenJedeSchriftGanz)
{
    S_Urkundendruck f(leser());
    f.show();
    QApplication::processEvents();
    for (const sevText* liste : f.kom) {
        // An empty list would pass the next check without showing anything.
        ASSERT_GT(liste->eintragsanzahl(), 0);
        EXPECT_TRUE(zeigtJedenEintragGanz(*liste->auswahlfeld())) << liste->objectName().toStdString();
    }
}

// A set per source: saved under the tournament, read back there, not under
// the championship; the free-text set is read when the window opens.
TEST_F(Urkunde, LayoutsatzJeQuelle)
{
    {
        S_Urkundendruck f(leser());
        f.quelleWaehlen(0);
        f.th[3]->setText(QStringLiteral("120"));
        f.tb[3]->setText(QStringLiteral("0"));
        f.tg[3]->setText(QStringLiteral("28"));
        f.t[6]->setText(QStringLiteral("Ehrenscheibe für O`Neill"));
        f.konk[6]->setChecked(true);
        f.schreibenja[5]->setChecked(false);
        f.kom[2]->setIndex(f.kom[2]->eintragsanzahl() - 1);
        f.kondruck[1]->setChecked(true);
        f.schriftgroessepruefen();
        f.standardSichern();
        const Urkundenlayout gespeichert = f.layout();
        ASSERT_TRUE(QFile::exists(datenordner + QStringLiteral("Urkundendruck0.std")));
        QStringList zeilen;
        ASSERT_TRUE(Textdatei::lesen(datenordner + QStringLiteral("Urkundendruck0.std"), zeilen));
        EXPECT_EQ(zeilen.size(), 58);
        EXPECT_EQ(zeilen[4], QStringLiteral(" 1 "));
        EXPECT_EQ(zeilen[56], QStringLiteral(" 1 "));

        // Empties the fields, so that values seen later can only come from a file.
        f.layoutZeigen(Urkundenlayout{});
        f.quelleWaehlen(1);
        f.standardEinlesen();
        EXPECT_EQ(f.th[3]->text(), QStringLiteral("0"));
        f.quelleWaehlen(0);
        f.standardEinlesen();
        EXPECT_EQ(Urkundendruck::layoutzeilen(f.layout()), Urkundendruck::layoutzeilen(gespeichert));
        // Changing the source leaves the layout on screen, so the set just read for source 0 is
        // now stored as the free-text set as well. The new window below starts with that source
        // and must show it.
        f.quelleWaehlen(2);
        f.standardSichern();
    }
    S_Urkundendruck neu(leser());
    EXPECT_EQ(neu.t[6]->text(), QStringLiteral("Ehrenscheibe für O`Neill"));
    EXPECT_EQ(neu.tg[3]->text(), QStringLiteral("28"));
}

TEST_F(Urkunde, FehlgeschlagenesSichernNenntDateiUndGrund)
{
    const QString pfad = datenordner + QStringLiteral("Urkundendruck0.std");
    // A folder under the target's name makes the final rename fail with EISDIR, whatever rights
    // the user running the test has.
    ASSERT_TRUE(QDir(datenordner).mkdir(QStringLiteral("Urkundendruck0.std")));
    S_Urkundendruck f(leser());
    f.quelleWaehlen(0);
    // Drops messages from opening the window and choosing the source, so that only those from
    // saving are counted.
    dialoge.protokoll.clear();
    f.standardSichern();
    ASSERT_EQ(dialoge.meldungstexte().size(), 1);
    EXPECT_EQ(dialoge.meldungstexte()[0],
              QStringLiteral("Die Standardeinstellung konnte nicht gespeichert werden: %1\r\n\r\nUmbenennen in \"%1\": %2")
                  .arg(pfad, Dateiersetzung::systemgrund(EISDIR)));
}

TEST_F(Urkunde, KurzerSatzWirdAbgelehntUndFremdeSchriftstelleWaehltDieErste)
{
    Urkundenlayout l;
    // An index far beyond the font list: the set is still accepted, and the first font is chosen.
    l.zeilen[0].schrift = 100000;
    l.zeilen[0].text = QStringLiteral("Text");
    QStringList zeilen = Urkundendruck::layoutzeilen(l);
    ASSERT_TRUE(Textdatei::schreiben(datenordner + QStringLiteral("Urkundendruck2.std"), zeilen));
    S_Urkundendruck f(leser());
    EXPECT_EQ(f.kom[0]->index(), 0);
    EXPECT_EQ(f.t[0]->text(), QStringLiteral("Text"));
    // One line short of the full 58, which is enough for the whole set to be refused. The text set
    // next shows that the fields stay untouched.
    ASSERT_TRUE(Textdatei::schreiben(datenordner + QStringLiteral("Urkundendruck2.std"), zeilen.mid(0, 57)));
    f.t[0]->setText(QStringLiteral("bleibt"));
    f.standardEinlesen();
    EXPECT_EQ(f.t[0]->text(), QStringLiteral("bleibt"));
    ASSERT_EQ(dialoge.meldungstexte().size(), 1);
    EXPECT_TRUE(dialoge.meldungstexte()[0].contains(QStringLiteral("Urkundendruck2.std")));
}

TEST_F(Urkunde, LeereUrkundeUndNurNichtAngekreuzteZeile)
{
    S_Urkundendruck f(leser());
    f.druckenKlick();
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{QStringLiteral("Bitte erst einen Ehrungstext eingeben oder aus der Liste auswählen!")});
    EXPECT_TRUE(druckablage.dateien.isEmpty());
    // Text on an unticked line only: nothing is printed, nothing said, and
    // no printer or PDF file is asked for.
    f.t[4]->setText(QStringLiteral("Nur hier"));
    f.schreibenja[4]->setChecked(false);
    f.druckenKlick();
    // Still the one message from the first click.
    EXPECT_EQ(dialoge.meldungstexte().size(), 1);
    EXPECT_TRUE(druckablage.dateien.isEmpty());
}

// Cancelling the PDF file of a machine without a printer prints nothing and
// says nothing beyond the notice; the hourglass is gone.
TEST_F(Urkunde, AbgebrocheneDateiwahlDrucktNichtsUndSagtNichts)
{
    const Systemdruck ohneDrucker{heimordner()};
    S_Urkundendruck f(leser());
    f.t[1]->setText(QStringLiteral("Name"));
    dialoge.protokoll.clear();
    f.druckenKlick();
    EXPECT_EQ(druckgespraech(dialoge),
              (QStringList{QStringLiteral("Meldung: ") + pdfdruckhinweis, QStringLiteral("Datei: ") + pdfdateititel}));
    EXPECT_FALSE(QApplication::overrideCursor());
    // The pattern and the hidden flag also catch partly written files, with an ending after ".pdf"
    // or a leading dot.
    EXPECT_TRUE(QDir(heimordner()).entryList({QStringLiteral("*.pdf*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

// A placed, a centred and an unticked line on the page. The centred result
// carries the leading blanks of a right-aligned tournament result: its
// printed middle stands on the middle of the printable width.
TEST_F(Urkunde, PlatzierteUndZentrierteZeilenImPdf)
{
    S_Urkundendruck f(leser());
    // The same font for all lines where it is installed; otherwise the lists keep their choice.
    const int dejavu = int(f.kom[0]->eintragsanzahl());
    for (int i = 0; i < dejavu; ++i)
        if (f.kom[0]->eintrag(i) == QStringLiteral("DejaVu Sans"))
            for (sevText* liste : f.kom)
                liste->setIndex(i);
    f.th[0]->setText(QStringLiteral("10"));
    f.tb[0]->setText(QStringLiteral("20"));
    f.tg[0]->setText(QStringLiteral("14"));
    f.t[0]->setText(QStringLiteral("Platziert"));
    f.th[2]->setText(QStringLiteral("50"));
    // An empty width counts as 0 and so centres the line; the field itself shows "0" afterwards.
    f.tb[2]->setText(QString());
    f.tg[2]->setText(QStringLiteral("24"));
    f.t[2]->setText(QStringLiteral("          287"));
    f.th[3]->setText(QStringLiteral("80"));
    f.t[3]->setText(QStringLiteral("Unsichtbar"));
    f.schreibenja[3]->setChecked(false);
    f.schriftgroessepruefen();
    f.druckenKlick();
    ASSERT_FALSE(druckablage.dateien.isEmpty());
    std::vector<Pdfseitengroesse> seiten;
    const auto woerter = pdfwoerter(druckablage.dateien.last(), &seiten);
    ASSERT_EQ(seiten.size(), 1u);
    const QPointF ursprung = druckbereich();
    const Pdfwort platziert = pdfwort(woerter, QStringLiteral("Platziert"));
    // A point is 20 twips, so 1134 twips are 56.7 points from the left edge of the printable area.
    EXPECT_NEAR(platziert.links, ursprung.x() + 1134 / 20.0, 1);
    EXPECT_NEAR(platziert.oben, ursprung.y() + 567 / 20.0, 1.5);
    const Pdfwort ergebnis = pdfwort(woerter, QStringLiteral("287"));
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    const QRectF bereich = drucker.pageLayout().paintRect(QPageLayout::Point);
    EXPECT_NEAR((ergebnis.links + ergebnis.rechts) / 2, bereich.center().x(), 1);
    // Height 50 is 50 x 56.7 = 2835 twips, or 141.75 points.
    EXPECT_NEAR(ergebnis.oben, ursprung.y() + 2835 / 20.0, 2);
    // Page 0 stands for a word that was not found.
    EXPECT_EQ(pdfwort(woerter, QStringLiteral("Unsichtbar")).seite, 0);
    EXPECT_EQ(f.tb[2]->text(), QStringLiteral("0"));
    EXPECT_TRUE(dialoge.meldungstexte().isEmpty());
}

TEST_F(Urkunde, DruckerfehlerWirdGemeldet)
{
    druckablage.unbeschreibbar = true;
    S_Urkundendruck f(leser());
    f.t[1]->setText(QStringLiteral("Name"));
    f.druckenKlick();
    EXPECT_EQ(dialoge.meldungstexte().size(), 1);
    // The hourglass must also be taken back when printing fails.
    EXPECT_FALSE(QApplication::overrideCursor());
}

} // namespace

// At any font size the window keeps its size on the laptop screen, with
// every button in reach: the lines show their size and scroll within it.
TEST_F(Urkunde, GrosseSchriftHaeltFensterUndKnoepfeImBildschirm)
{
    S_Urkundendruck f(leser());
    f.show();
    QApplication::processEvents();
    // Measured only after the window is shown and its events are handled, when the layout has
    // settled.
    const QSize groesse = f.size();
    // First two large lines, then all of them; the window must not grow in either round.
    for (int zeilen : {2, S_Urkundendruck::n}) {
        SCOPED_TRACE(zeilen);
        for (int i = 0; i < zeilen; ++i) {
            f.tg[i]->setText(QStringLiteral("99"));
            f.t[i]->setText(QStringLiteral("Schützenkönig"));
        }
        f.schriftgroessepruefen();
        QApplication::processEvents();
        // Proves that the large font really reached the field; without it the unchanged size would
        // say nothing.
        EXPECT_EQ(f.t[zeilen - 1]->font().pointSize(), 99);
        EXPECT_EQ(f.size(), groesse);
        EXPECT_TRUE(liegtImBildschirm(f));
        EXPECT_EQ(knoepfeAusserReichweite(f), QStringList());
    }
}

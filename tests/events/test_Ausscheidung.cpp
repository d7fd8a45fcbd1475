/*
 * Drives the window of a knockout bracket through its field and button handlers and checks what it
 * then shows, saves, loads and prints. The fixture builds a new window for each test; its helpers
 * set a field's text and call the handler for leaving it, which passes the better shooter's name
 * on. Stages run from 0 to 3 with 16, 8, 4 and 2 seats; seats 2k and 2k+1 meet, and the winner
 * takes seat k of the next stage. Dialogs and print files collect in the test environment, so
 * tests clear or count them between steps.
 */
#include "training/plan/Dokumentumgebung.h"

#include "core/Datenordner.h"
#include "core/Textdatei.h"
#include "events/Ausscheidung.h"
#include "events/Ausscheidungslinien.h"
#include "events/S_Ausscheidungsschiessen.h"
#include "platform/Dateiersetzung.h"
#include "platform/Schreibpunkte.h"
#include "platform/controls/roCommand.h"
#include "support/Pdfauslesen.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>

#include <memory>

namespace {

class Ausscheidungstest : public Dokumentumgebung
{
protected:
    void SetUp() override
    {
        // The environment stands before the window is built, and TearDown destroys the window
        // first, so the window does not outlive what it works with.
        Dokumentumgebung::SetUp();
        fenster = std::make_unique<S_Ausscheidungsschiessen>();
    }
    void TearDown() override
    {
        fenster.reset();
        Dokumentumgebung::TearDown();
    }
    S_Ausscheidungsschiessen& f() { return *fenster; }
    // Types into a field and leaves it, as the user does.
    void name(int stufe, int platz, const char* text)
    {
        // In Qt, setText does not emit editingFinished, so the leave handler is called by hand;
        // without it no name would move on.
        f().ts[std::size_t(stufe)][std::size_t(platz)]->setText(QString::fromUtf8(text));
        f().nameVerlassen(stufe, platz);
    }
    void wert(int stufe, int platz, const char* text)
    {
        f().tz[std::size_t(stufe)][std::size_t(platz)]->setText(QString::fromUtf8(text));
        f().wertVerlassen(stufe, platz);
    }
    QString sitz(int stufe, int platz) { return f().ts[std::size_t(stufe)][std::size_t(platz)]->text(); }
    QStringList meldungen()
    {
        // Reading also empties the log, so the next call returns just the messages since this one.
        // Tests that check the preset button look at dialoge.protokoll directly.
        const QStringList texte = dialoge.meldungstexte();
        dialoge.protokoll.clear();
        return texte;
    }
    void fuellen()
    {
        // The order fixes the pairs the tests rely on: Anna and Berta are seats 0 and 1, Ida is
        // seat 8, Paul seat 15.
        const char* namen[] = {"Anna", "Berta", "Carl", "Dora", "Emil", "Fritz", "Gerd", "Hugo",
                               "Ida", "Jan", "Kai", "Lena", "Max", "Nina", "Otto", "Paul"};
        for (int i = 0; i < 16; ++i)
            name(0, i, namen[i]);
    }

    std::unique_ptr<S_Ausscheidungsschiessen> fenster;
};

TEST_F(Ausscheidungstest, PairsMoveOnThroughTheFieldHandlers)
{
    EXPECT_EQ(f().gewinner->text(), QStringLiteral("Gewinner:"));
    EXPECT_EQ(f().tz[0][5]->text(), QStringLiteral("0"));
    fuellen();
    EXPECT_EQ(sitz(1, 0), QString()); // "0" and "0" decide nothing
    // One pair under both modes. With teiler false the higher value wins, with true the lower, so
    // 95 against 97 gives Berta and then Anna. 100 against 99 would go wrong if compared as text,
    // and 9,5 with a comma must still lose to 9.6. In the last row the emptied field counts as 0
    // and beats 0.1 because lower wins.
    struct Fall
    {
        const char* a;
        const char* b;
        bool teiler;
        const char* weiter;
    } faelle[] = {{"95", "97", false, "Berta"}, {"95", "97", true, "Anna"},  {"10.5", "10.4", false, "Anna"},
                  {"100", "99", false, "Anna"}, {"9,5", "9.6", false, "Berta"}, {"abc", "1", false, "Berta"},
                  {"", "0.1", true, "Anna"}};
    for (const Fall& fall : faelle) {
        // The radio button is only set here, without sortierungKlick; the next value left is
        // judged by the new mode. The first wert still meets the previous row's second value, so
        // the result is read after both are in.
        f().sortierung[fall.teiler ? 1 : 0]->setChecked(true);
        wert(0, 0, fall.a);
        wert(0, 1, fall.b);
        EXPECT_EQ(sitz(1, 0), QString::fromUtf8(fall.weiter)) << fall.a << " " << fall.b << " " << fall.teiler;
    }
    EXPECT_EQ(f().tz[0][0]->text(), QStringLiteral("0")); // an emptied value becomes "0"
    EXPECT_EQ(f().tz[0][1]->text(), QStringLiteral("0.1"));
    wert(0, 0, "abc");
    EXPECT_EQ(f().tz[0][0]->text(), QStringLiteral("abc")); // stays as typed

    // A carried name stays when the pair becomes equal again.
    f().sortierung[0]->setChecked(true);
    // 5 against 3 sends Anna on; 5 against 5 decides nothing and leaves her in the next seat
    // instead of clearing it.
    wert(0, 0, "5");
    wert(0, 1, "3");
    EXPECT_EQ(sitz(1, 0), QStringLiteral("Anna"));
    wert(0, 1, "5");
    EXPECT_EQ(sitz(1, 0), QStringLiteral("Anna"));

    // Later values already decide: a name moves through several stages at once.
    wert(1, 0, "50");
    wert(2, 0, "60");
    wert(3, 0, "385");
    wert(3, 1, "380");
    name(3, 1, "Berta");
    EXPECT_EQ(sitz(2, 0), QStringLiteral("Anna"));
    EXPECT_EQ(f().gewinner->text(), QStringLiteral("Gewinner: Anna mit 385"));
    wert(0, 1, "7"); // the decided pair changes: the new name beside the old value
    EXPECT_EQ(sitz(1, 0), QStringLiteral("Berta"));
    EXPECT_EQ(f().tz[1][0]->text(), QStringLiteral("50"));
    EXPECT_EQ(f().gewinner->text(), QStringLiteral("Gewinner: Berta mit 385"));
    // Unlike a seat in the bracket, the winner field goes back to its bare label when the final is
    // level.
    wert(3, 1, "385");
    EXPECT_EQ(f().gewinner->text(), QStringLiteral("Gewinner:"));

    // A mode click warns, then swaps every decided pair.
    wert(3, 1, "380");
    f().sortierung[1]->setChecked(true);
    // With lower values winning, 5 beats 7 and Anna returns to stage 1, while in the final 380
    // beats 385. That makes the hand-typed Berta in seat 1 the winner, so the name is the same as
    // before but the value is not.
    f().sortierungKlick();
    EXPECT_TRUE(meldungen().value(0).startsWith(QStringLiteral("ACHTUNG!!!\r\n\r\nEine Änderung der Sortierung")));
    EXPECT_EQ(sitz(1, 0), QStringLiteral("Anna"));
    EXPECT_EQ(f().gewinner->text(), QStringLiteral("Gewinner: Berta mit 380"));
}

TEST_F(Ausscheidungstest, FileRoundTripAndItsName)
{
    fuellen();
    wert(0, 0, "98.5");
    // The 2 beats the 0 beside it, yet final seat 0 has no name, so the saved winner line remains
    // the bare label.
    wert(3, 0, "2");
    f().tdatei->setText(QStringLiteral("Kreis2024"));
    f().sichernKlick();
    const QString pfad = datenordner + QStringLiteral("Kreis2024.aus");
    QStringList zeilen;
    ASSERT_TRUE(Textdatei::lesen(pfad, zeilen));
    // 16 + 8 + 4 + 2 = 30 seats with a name and a value line each, plus the winner line.
    ASSERT_EQ(zeilen.size(), 61);
    // The lines follow the seat number through the stages, not stage by stage: after Anna's first
    // seat comes stage 1, seat 0, where she has moved with value 0. Seats 0 and 1 exist in four
    // stages, 2 and 3 in three, 4 to 7 in two, together 22 seats or 44 lines, so seat 8, Ida,
    // starts at index 44.
    EXPECT_EQ(zeilen.mid(0, 4), (QStringList{QStringLiteral("Anna"), QStringLiteral("98.5"), QStringLiteral("Anna"),
                                             QStringLiteral("0")}));
    EXPECT_EQ(zeilen[44], QStringLiteral("Ida"));
    EXPECT_EQ(zeilen[60], QStringLiteral("Gewinner:"));
    EXPECT_EQ(f().kom->findText(QStringLiteral("Kreis2024.aus")), 0);

    // Byte for byte, and into a fresh window; no recomputation on loading.
    const QByteArray bytes = dateiinhalt(pfad);
    // The values could not produce this winner text, so finding it after loading shows that the
    // field was taken from the file and not worked out again.
    zeilen[60] = QStringLiteral("Gewinner: von Hand");
    ASSERT_TRUE(Textdatei::schreiben(datenordner + QStringLiteral("Kreis.2024.aus"), zeilen));
    fenster = std::make_unique<S_Ausscheidungsschiessen>();
    f().kom->setCurrentIndex(f().kom->findText(QStringLiteral("Kreis2024.aus")));
    f().ladenKlick();
    EXPECT_EQ(f().tdatei->text(), QStringLiteral("Kreis2024"));
    EXPECT_EQ(f().tz[0][0]->text(), QStringLiteral("98.5"));
    // Saving under the name just loaded asks nothing, which the empty message list below confirms.
    f().sichernKlick();
    EXPECT_EQ(dateiinhalt(pfad), bytes);
    EXPECT_TRUE(meldungen().isEmpty());

    // A name with a further dot keeps it: saving again writes that file,
    // never "Kreis.aus", another bracket.
    f().kom->setCurrentIndex(f().kom->findText(QStringLiteral("Kreis.2024.aus")));
    f().ladenKlick();
    EXPECT_EQ(f().tdatei->text(), QStringLiteral("Kreis.2024"));
    EXPECT_EQ(f().gewinner->text(), QStringLiteral("Gewinner: von Hand"));
    f().sichernKlick();
    EXPECT_FALSE(QFile::exists(datenordner + QStringLiteral("Kreis.aus")));
    EXPECT_TRUE(meldungen().isEmpty());
}

TEST_F(Ausscheidungstest, SavingUnderAnotherNameAsksBeforeOverwriting)
{
    name(0, 0, "Anna");
    f().tdatei->setText(QStringLiteral("A"));
    f().sichernKlick();
    const QByteArray a = dateiinhalt(datenordner + QStringLiteral("A.aus"));
    name(0, 0, "Zoe");
    f().tdatei->setText(QStringLiteral("B"));
    f().sichernKlick();
    f().tdatei->setText(QStringLiteral("A"));
    // The window last saved as B, so A is a foreign file and needs consent. No is the preset
    // answer and leaves the file alone; the name is still foreign afterwards, so the next click
    // asks again and takes the Yes.
    dialoge.antworten = {Antwort::Nein};
    f().sichernKlick();
    ASSERT_EQ(dialoge.protokoll.size(), 1u);
    EXPECT_EQ(dialoge.protokoll[0].text,
              QStringLiteral("Die Datei existiert bereits auf dem Datenträger! Soll die Datei überschrieben werden?"));
    EXPECT_EQ(dialoge.protokoll[0].vorbelegt, Antwort::Nein);
    EXPECT_EQ(dateiinhalt(datenordner + QStringLiteral("A.aus")), a);
    dialoge.antworten = {Antwort::Ja};
    f().sichernKlick();
    EXPECT_NE(dateiinhalt(datenordner + QStringLiteral("A.aus")), a);
    dialoge.protokoll.clear();
    f().sichernKlick(); // its own name now: silent
    EXPECT_TRUE(dialoge.protokoll.empty());
}

// A failed save keeps the window's sentence and adds which file failed and
// why, so a full disk reads differently from a folder in the way.
TEST_F(Ausscheidungstest, FailedSaveNamesTheFileAndTheReason)
{
    const QString pfad = datenordner + QStringLiteral("Kreis.aus");
    // The expected text names the step that failed: the folder lets the intermediate file be
    // written and stops the rename, while the full disk already stops the saving of that file.
    struct Fall
    {
        const char* was;
        bool ordnerImWeg;
        int vorgetaeuscht;
        QString erwartet;
    };
    const Fall faelle[] = {
        {"Ordner an der Stelle", true, 0,
         QStringLiteral("Umbenennen in \"%1\": %2").arg(pfad, Dateiersetzung::systemgrund(EISDIR))},
        {"Datenträger voll", false, ENOSPC,
         QStringLiteral("Sichern von \"%1\": %2").arg(pfad, Dateiersetzung::systemgrund(ENOSPC))},
    };
    name(0, 0, "Anna");
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        if (fall.ordnerImWeg) {
            ASSERT_TRUE(QDir(datenordner).mkdir(QStringLiteral("Kreis.aus")));
            dialoge.antworten = {Antwort::Ja}; // overwrite what stands there
        }
        // An error number of 0 means no pretended failure, so the folder case fails for real. The
        // call after saving resets the hook, so it cannot reach into the next case.
        Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Synchronisieren, Dateiersetzung::zwischenname(pfad),
                                          fall.vorgetaeuscht);
        f().tdatei->setText(QStringLiteral("Kreis"));
        f().sichernKlick();
        Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Synchronisieren, Dateiersetzung::zwischenname(pfad), 0);
        // The last message is the one to check, since the overwrite question can stand before it
        // in the folder case.
        EXPECT_EQ(meldungen().last(), QStringLiteral("Die Datei ") + pfad
                                            + QStringLiteral(" konnte nicht geschrieben werden.\r\n\r\n")
                                            + fall.erwartet);
        // Clears the way for the second case, which must not meet an existing target; there the
        // call finds nothing and does no harm.
        QDir(datenordner).rmdir(QStringLiteral("Kreis.aus"));
    }
}

TEST_F(Ausscheidungstest, RefusalsChangeNothing)
{
    f().ladenKlick();
    EXPECT_EQ(meldungen(), QStringList{QStringLiteral("Bitte wählen Sie zuerst die zu ladende Datei aus!")});
    f().sichernKlick();
    EXPECT_EQ(meldungen(), QStringList{QStringLiteral("Bitte geben Sie zuerst einen Dateinamen (ohne Endung) ein!")});
    // Names that would lead out of the data folder or into a subfolder are refused with one
    // message. The loop leaves ".." in the name field, which the load checks below expect to find
    // unchanged.
    for (const char* boese : {"../x", "sub/x", ".."}) {
        f().tdatei->setText(QString::fromLatin1(boese));
        f().sichernKlick();
        const QStringList texte = meldungen();
        ASSERT_EQ(texte.size(), 1) << boese;
        EXPECT_TRUE(texte[0].startsWith(QStringLiteral("Die Datei kann nicht gesichert werden, weil..."))) << boese;
    }
    EXPECT_EQ(QDir(heimordner()).entryList({QStringLiteral("*.aus")}, QDir::Files), QStringList());
    EXPECT_EQ(QDir(datenordner).entryList({QStringLiteral("*.aus")}, QDir::Files), QStringList());

    // A short file and one deleted since it was listed: one message each,
    // the fields unchanged.
    ASSERT_TRUE(Textdatei::schreiben(datenordner + QStringLiteral("kurz.AUS"), QStringList(60, QStringLiteral("x"))));
    ASSERT_TRUE(Textdatei::schreiben(datenordner + QStringLiteral("weg.aus"), QStringList(61, QStringLiteral("y"))));
    f().ausscheidungsdateienlisten();
    ASSERT_EQ(f().kom->count(), 2); // the pattern is blind to case
    name(0, 0, "Anna");
    for (const char* datei : {"kurz.AUS", "weg.aus"}) {
        // Deleted after listing, so the box still offers the name. The second pass finds nothing
        // left to delete.
        QFile::remove(datenordner + QStringLiteral("weg.aus"));
        f().kom->setCurrentIndex(f().kom->findText(QString::fromLatin1(datei)));
        f().ladenKlick();
        const QStringList texte = meldungen();
        ASSERT_EQ(texte.size(), 1);
        EXPECT_TRUE(texte[0].contains(datenordner + QString::fromLatin1(datei))) << texte[0].toStdString();
        EXPECT_EQ(sitz(0, 0), QStringLiteral("Anna"));
        EXPECT_EQ(f().tdatei->text(), QStringLiteral(".."));
    }
}

TEST_F(Ausscheidungstest, PrintedBracketWithoutTheControls)
{
    fuellen();
    wert(3, 0, "385");
    wert(3, 1, "380");
    // The name comes after both values, so leaving a name field must also settle the final.
    name(3, 0, "Anna");
    f().resize(1200, 800);
    f().druckenKlick();
    ASSERT_EQ(druckablage.dateien.size(), 1);
    const QString text = pdfseiten(druckablage.dateien[0]).join(QString());
    for (const char* wort : {"Anna", "Paul", "385", "Gewinner: Anna mit 385", "Viertelfinale", "Halbfinale", "Finale"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(wort))) << wort;
    for (const char* wort : {"Sortierung", "Datei laden", "Sichern in Datei"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(wort))) << wort;
    // The controls missing on paper must be back in the window. isHidden is asked because
    // isVisible would be false for any child of a window that was never shown.
    EXPECT_FALSE(f().rahmen[2]->isHidden());
    EXPECT_FALSE(f().abbv->isHidden());
}

// The bracket joins each pair to the seat its better shooter moves on to,
// on the screen and on paper; the printed stages stand left to right on
// the page, whole.
TEST_F(Ausscheidungstest, BracketLinesJoinEveryPairToItsNextSeat)
{
    fuellen();
    f().resize(1200, 800);
    // A window that was never shown has not laid out its fields yet, so the layouts are activated
    // by hand before positions are compared.
    f().layout()->activate();
    for (QWidget* teil : f().findChildren<QWidget*>())
        if (teil->layout())
            teil->layout()->activate();
    const auto* bogen = f().findChild<Ausscheidungslinien*>(QStringLiteral("Linie1"));
    ASSERT_NE(bogen, nullptr);
    const std::vector<QLine> linien = bogen->linien();
    ASSERT_EQ(linien.size(), 30u); // 8 + 4 + 2 + 1 pairs, two lines each
    std::size_t i = 0;
    for (int s = 0; s < Ausscheidung::stufenanzahl; ++s)
        for (int k = 0; k < Ausscheidung::plaetze(s) / 2; ++k, i += 2) {
            SCOPED_TRACE(testing::Message() << s << "/" << k);
            const QLine senkrecht = linien[i];
            const QLine quer = linien[i + 1];
            EXPECT_EQ(senkrecht.y1(), f().tz[std::size_t(s)][std::size_t(2 * k)]->geometry().center().y());
            EXPECT_EQ(senkrecht.y2(), f().tz[std::size_t(s)][std::size_t(2 * k + 1)]->geometry().center().y());
            const QLineEdit* weiter = s + 1 < Ausscheidung::stufenanzahl ? f().ts[std::size_t(s + 1)][std::size_t(k)]
                                                                        : f().gewinner;
            EXPECT_EQ(quer.x2(), weiter->geometry().left() - 2);
            EXPECT_LT(quer.x1(), quer.x2());
        }

    f().druckenKlick();
    ASSERT_EQ(druckablage.dateien.size(), 1);
    std::vector<Pdfseitengroesse> seiten;
    const std::vector<Pdfwort> woerter = pdfwoerter(druckablage.dateien[0], &seiten);
    ASSERT_EQ(seiten.size(), 1u);
    const double viertel = pdfwort(woerter, QStringLiteral("Viertelfinale")).links;
    const double halb = pdfwort(woerter, QStringLiteral("Halbfinale")).links;
    EXPECT_LT(viertel, halb);
    EXPECT_LT(halb, pdfwort(woerter, QStringLiteral("Finale")).links);
    for (const Pdfwort& w : woerter)
        EXPECT_LE(w.rechts, seiten[0].breite) << w.text.toStdString();
}

// The printed bracket carries the lines the sheet draws. Between the
// first stage's value fields and the quarter-final seats the window shows
// nothing but them, so the paper there is dark only where a line runs:
// read back as pixels, the left edges of the headings "Name" and
// "Viertelfinale" giving the sheet's scale on paper. Printed as the user
// does, from the open window, and from a window never shown.
TEST_F(Ausscheidungstest, PrintedBracketCarriesItsLines)
{
    fuellen();
    for (const bool gezeigt : {true, false}) {
        SCOPED_TRACE(gezeigt ? "shown" : "never shown");
        if (gezeigt) {
            f().show();
            QApplication::processEvents();
        } else {
            // The new window starts empty and needs the names again; the shown one was filled
            // before the loop.
            fenster = std::make_unique<S_Ausscheidungsschiessen>();
            fuellen();
        }
        druckablage.dateien.clear();
        f().druckenKlick();
        ASSERT_EQ(druckablage.dateien.size(), 1);
        const QWidget* bogen = f().findChild<Ausscheidungslinien*>(QStringLiteral("Linie1"));
        ASSERT_NE(bogen, nullptr);
        // Left edge of the label with this text in the sheet's coordinates, or -1 if there is
        // none.
        const auto kante = [&](const QString& text) {
            for (const QLabel* l : bogen->findChildren<QLabel*>())
                if (l->text() == text)
                    return l->mapTo(bogen, QPoint()).x();
            return -1;
        };
        const std::vector<Pdfwort> woerter = pdfwoerter(druckablage.dateien[0]);
        const int x0 = kante(QStringLiteral("Name"));
        const int x1 = kante(QStringLiteral("Viertelfinale"));
        const double p0 = pdfwort(woerter, QStringLiteral("Name")).links;
        // Paper points per window pixel, from the distance between the two headings. If they lie
        // 300 pixels apart in the window and 150 points on paper, the scale is 0.5.
        const double massstab = (pdfwort(woerter, QStringLiteral("Viertelfinale")).links - p0) / (x1 - x0);
        ASSERT_GT(massstab, 0.0);
        constexpr int dpi = 150;
        // PDF points are 1/72 inch, so at 150 dpi a position of 72 points falls on pixel column
        // 150.
        const auto bildpunkt = [&](int x) { return int((p0 + (x - x0) * massstab) * dpi / 72.0); };
        // The margins of 3 and 4 pixels keep the field frames out of the strip, whose dark pixels
        // would otherwise count as lines.
        const int von = bildpunkt(f().tz[0][0]->geometry().right() + 3);
        const int bis = bildpunkt(f().ts[1][0]->geometry().left() - 4);
        ASSERT_LT(von, bis);
        const QImage bild = pdfseitenbild(druckablage.dateien[0], 1, dpi);
        ASSERT_FALSE(bild.isNull());
        // Counts over the full page height. The limit of 200 out of 255 also takes in thin lines
        // that were smoothed to grey, and more than 160 dark pixels are required, 20 for each
        // pair.
        int dunkel = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = von; x <= bis; ++x)
                dunkel += qGray(bild.pixel(x, y)) < 200 ? 1 : 0;
        // Eight pairs, each a line down its right side and one across.
        EXPECT_GT(dunkel, 8 * 20);
    }
}

} // namespace

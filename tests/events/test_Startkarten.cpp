/*
 * Prints start cards from the archery window and checks them by reading back the words, page sizes
 * and page counts of the PDFs. The basic fixture loads three archers from a file, activates the
 * print dialog and answers dialogs by script; the derived one swaps in the real dialogs and prints
 * to a system target of its own. Tests fill fields and choose archers, then call a click handler,
 * then look at the print store and the message log. Both grow during a test, so a second run has
 * to empty them or count on.
 */
#include "events/Bogenumgebung.h"

#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Textdatei.h"
#include "events/Startkarten.h"
#include "events/sbogen.h"
#include "events/sbogen_eschuss.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"
#include "support/Druckbedienung.h"
#include "support/Pdfauslesen.h"

#include <QListWidget>

#include <memory>

namespace {

// The loaded rows stand in another order than in the file: Ohneplatz is row 0, Adler row 1 and
// Berg row 2. The window and the print dialog both use these positions.
class Startkartentest : public Dokumentumgebung
{
protected:
    void SetUp() override
    {
        Dokumentumgebung::SetUp();
        fenster = std::make_unique<sbogen>();
        const Bogenschuetze schuetzen[] = {
            {"03A", "Adler", "Anna", "SV Tell", "Tell 1", "Damenklasse", "Compound", "18", "", "", "", "4"},
            {"", "Ohneplatz", "Olaf", "SV Alp", "", "Schützenklasse", "Recurve", "70", "", "", "", "9"},
            {"05B", "Berg", "Bert", "SV Alp", "", "Altersklasse", "Recurve", "30", "", "", "", "12"}};
        QStringList zeilen;
        for (const auto& s : schuetzen)
            zeilen << bogenzeile(s);
        // Through the file, as a user would bring them in.
        ASSERT_TRUE(Textdatei::schreiben(datenordner + QStringLiteral("T.BOG"), zeilen));
        fenster->ladenKlick();
        ASSERT_EQ(fenster->zeilen().size(), 3);
        d().aktivieren();
    }
    void TearDown() override
    {
        fenster.reset();
        Dokumentumgebung::TearDown();
    }
    sbogen_Startkartendruck& d() { return fenster->startkartendruck(); }
    // Returns the messages logged since the last call and empties the whole log, questions
    // included, so a second call without a new message gives an empty list.
    QStringList meldungen()
    {
        const QStringList texte = dialoge.meldungstexte();
        dialoge.protokoll.clear();
        return texte;
    }
    // The words of each page of the run, which is one job.
    QStringList seitentexte()
    {
        // EXPECT rather than ASSERT, because an ASSERT can only leave a function that returns
        // void. With no job written, value(0) yields an empty path instead of reading past the
        // end.
        EXPECT_EQ(druckablage.dateien.size(), 1);
        QStringList texte;
        for (const QString& seite : pdfseiten(druckablage.dateien.value(0)))
            texte << seite.simplified();
        return texte;
    }
    // The words of page `seite` of the run's job.
    std::vector<Pdfwort> seitenwoerter(int seite)
    {
        // Pages count from 1. A word that pdfwort does not find comes back with a page not above
        // 0, which the tests use as the sign for absent.
        std::vector<Pdfwort> woerter = pdfwoerter(druckablage.dateien.value(0));
        std::erase_if(woerter, [seite](const Pdfwort& w) { return w.seite != seite; });
        return woerter;
    }

    std::unique_ptr<sbogen> fenster;
};

TEST_F(Startkartentest, BlankCardsStayBlank)
{
    // Adler is put into the window first, so that the missing name on the pages shows that blank
    // cards do not pick up the archer on display.
    fenster->zeilewaehlen(1);
    ASSERT_EQ(fenster->t[0]->text(), QStringLiteral("Adler"));
    d().tz[0]->setText(QStringLiteral("2"));
    d().druckenKlick(0);
    const QStringList seiten = seitentexte();
    ASSERT_EQ(seiten.size(), 2);
    for (const QString& s : seiten) {
        EXPECT_TRUE(s.contains(QStringLiteral("Scheibe")) && s.contains(QStringLiteral("Gesamtergebnis:")));
        EXPECT_FALSE(s.contains(QStringLiteral("Adler")));
    }
    std::vector<Pdfseitengroesse> groessen;
    pdfwoerter(druckablage.dateien[0], &groessen);
    ASSERT_EQ(groessen.size(), 2u);
    EXPECT_LT(groessen[1].breite, groessen[1].hoehe);
    EXPECT_EQ(startkartenmodus, 2);
}

TEST_F(Startkartentest, CardsOfChosenArchersInListOrder)
{
    d().li->item(2)->setSelected(true);
    d().li->item(0)->setSelected(true); // the list order counts, not the order of the clicks
    // Two chosen archers times two copies make four pages, with the copies of one archer directly
    // after each other.
    d().tz[1]->setText(QStringLiteral("2"));
    d().druckenKlick(1);
    const QStringList seiten = seitentexte();
    ASSERT_EQ(seiten.size(), 4);
    const QString erwartet[] = {QStringLiteral("Ohneplatz, Olaf"), QStringLiteral("Ohneplatz, Olaf"),
                                QStringLiteral("Berg, Bert"), QStringLiteral("Berg, Bert")};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(seiten[i].contains(erwartet[i])) << seiten[i].toStdString();
    // The archer without a start place has empty block and target cells;
    // Berg's card names block 05 and target B.
    const auto woerter = seitenwoerter(3);
    const Pdfwort block = pdfwort(woerter, QStringLiteral("05"));
    const Pdfwort ziel = pdfwort(woerter, QStringLiteral("B"));
    const Pdfwort scheibe = pdfwort(woerter, QStringLiteral("Scheibe"));
    // A word that was not found has no usable position, so both must exist before their places are
    // compared.
    ASSERT_GT(block.seite, 0);
    ASSERT_GT(ziel.seite, 0);
    EXPECT_GT(block.oben, scheibe.oben);
    EXPECT_GT(ziel.links, block.rechts);
    // Adler with place 03A was not chosen, so 03 may stand on none of the four pages; page 1 is
    // Ohneplatz's and must lack the B.
    EXPECT_FALSE(pdfwort(pdfwoerter(druckablage.dateien[0]), QStringLiteral("03")).seite > 0);
    EXPECT_FALSE(pdfwort(seitenwoerter(1), QStringLiteral("B")).seite > 0);
    EXPECT_EQ(startkartenmodus, 1);
    EXPECT_EQ(fenster->li->currentRow(), 2);
    EXPECT_EQ(fenster->t[0]->text(), QStringLiteral("Berg"));
    // The dialog's list is filled anew, nothing chosen.
    EXPECT_EQ(d().li->count(), 3);
    EXPECT_TRUE(d().li->selectedItems().isEmpty());
}

TEST_F(Startkartentest, FourUpPagesOneBlockEach)
{
    d().tz[2]->setText(QStringLiteral("3"));
    d().tz[3]->setText(QStringLiteral("3"));
    d().drucken4Klick();
    ASSERT_EQ(druckablage.dateien.size(), 1);
    std::vector<Pdfseitengroesse> groessen;
    const auto woerter = pdfwoerter(druckablage.dateien[0], &groessen);
    ASSERT_EQ(groessen.size(), 1u);
    EXPECT_GT(groessen[0].breite, groessen[0].hoehe);
    // Starts left of the page, so that A passes too; each later letter must then lie further right
    // than the one before.
    double links = -1;
    for (const char* ziel : {"A", "B", "C", "D"}) {
        const Pdfwort w = pdfwort(woerter, QString::fromLatin1(ziel));
        ASSERT_GT(w.seite, 0) << ziel;
        EXPECT_GT(w.links, links) << ziel;
        links = w.links;
    }
    // Each of the four cards has the 3 twice, once as its block and once over its third arrow
    // column, hence 4 + 4.
    EXPECT_EQ(std::count_if(woerter.begin(), woerter.end(), [](const Pdfwort& w) { return w.text == "3"; }), 4 + 4);
    EXPECT_FALSE(pdfwort(woerter, QStringLiteral("E")).seite > 0);

    // seitentexte expects exactly one job, so the first is dropped before the widest permitted
    // range, 1 to 20, is printed.
    druckablage.dateien.clear();
    d().tz[2]->setText(QStringLiteral("1"));
    d().tz[3]->setText(QStringLiteral("20"));
    d().drucken4Klick();
    const QStringList seiten = seitentexte();
    ASSERT_EQ(seiten.size(), 20);
    for (int block = 1; block <= 20; ++block)
        EXPECT_EQ(seiten[block - 1].count(QStringLiteral("Scheibe")), 4) << block;
    // Page and block number agree because the range starts at 1. Words are compared whole, so 20
    // is found on page 20 and not on the page before.
    EXPECT_EQ(pdfwort(seitenwoerter(20), QStringLiteral("20")).seite, 20);
    EXPECT_FALSE(pdfwort(seitenwoerter(19), QStringLiteral("20")).seite > 0);
    pdfwoerter(druckablage.dateien[0], &groessen);
    EXPECT_GT(groessen.back().breite, groessen.back().hoehe);
}

TEST_F(Startkartentest, RefusalsPrintNothing)
{
    // Each case breaks one rule only: 0 is below the range, 21 above it, and 5 to 2 lies within it
    // but runs backwards.
    struct Fall
    {
        const char* von;
        const char* bis;
        const char* meldung;
    } faelle[] = {{"0", "3", "Bitte nur Blöcke von 1 bis 20 auswählen!"},
                  {"1", "21", "Bitte nur Blöcke von 1 bis 20 auswählen!"},
                  {"5", "2", "Der Block 'Bis' darf nicht niedriger sein als der Block 'Von'!"}};
    for (const Fall& f : faelle) {
        d().tz[2]->setText(QString::fromLatin1(f.von));
        d().tz[3]->setText(QString::fromLatin1(f.bis));
        d().drucken4Klick();
        EXPECT_EQ(meldungen(), QStringList{QString::fromUtf8(f.meldung)}) << f.von << " " << f.bis;
    }
    const QString kopien = QStringLiteral("Bitte geben Sie an, wieviele Startkarten gedruckt werden sollen!");
    // Both copy fields are still empty. The second click has no archer chosen either, yet only the
    // copies are complained about, so that check comes first; with 1 typed in, the missing choice
    // is reported.
    d().druckenKlick(0);
    EXPECT_EQ(meldungen(), QStringList{kopien});
    d().druckenKlick(1);
    EXPECT_EQ(meldungen(), QStringList{kopien});
    d().tz[1]->setText(QStringLiteral("1"));
    d().druckenKlick(1);
    EXPECT_EQ(meldungen(), QStringList{QStringLiteral(
                               "Bitte wählen Sie erst die Schützen aus, für die Sie Startkarte(n) drucken möchten.")});
    EXPECT_TRUE(druckablage.dateien.isEmpty());
}

// The run shows each chosen archer in the archery window: typed input not
// yet taken over is asked for first, and No keeps it.
TEST_F(Startkartentest, TypedInputIsNotOverwrittenSilently)
{
    fenster->t[0]->setText(QStringLiteral("Neu"));
    // Reports the text as typed, as a key press would, so the window holds input not yet taken
    // over when the run starts.
    fenster->eingabegetippt();
    d().li->item(0)->setSelected(true);
    d().tz[1]->setText(QStringLiteral("1"));
    dialoge.antworten = {Antwort::Nein};
    d().druckenKlick(1);
    ASSERT_EQ(dialoge.protokoll.size(), 1u);
    EXPECT_EQ(dialoge.protokoll[0].vorbelegt, Antwort::Nein);
    EXPECT_TRUE(druckablage.dateien.isEmpty());
    EXPECT_EQ(fenster->t[0]->text(), QStringLiteral("Neu"));

    dialoge.antworten = {Antwort::Ja};
    d().li->item(0)->setSelected(true);
    d().druckenKlick(1);
    EXPECT_EQ(druckablage.dateien.size(), 1);
}

TEST_F(Startkartentest, PrinterFaultStopsTheRunWithOneMessage)
{
    // Five cards are asked for and then four blocks; a message for each page would make the counts
    // 5 and 4 instead of 1.
    druckablage.unbeschreibbar = true;
    d().tz[0]->setText(QStringLiteral("5"));
    d().druckenKlick(0);
    EXPECT_EQ(meldungen().size(), 1);
    EXPECT_TRUE(fenster->startkarte().isHidden());
    d().tz[2]->setText(QStringLiteral("1"));
    d().tz[3]->setText(QStringLiteral("4"));
    d().drucken4Klick();
    EXPECT_EQ(meldungen().size(), 1);
}

// A run through the program's real notice, file dialog and print target on
// printers of the test's own: the dialogs are shown and answered as a user
// would, and any dialog beyond those answered is closed and named.
class EchteStartkarten : public Startkartentest
{
protected:
    void SetUp() override
    {
        // The base SetUp still runs with the scripted dialogs, so the real ones are put in only
        // after it, which is why they sit in an optional. TearDown goes the reverse way.
        Startkartentest::SetUp();
        m_echteDialoge.emplace(dialognaht(), dialognaht().echt());
    }
    void TearDown() override
    {
        m_echteDialoge.reset();
        Startkartentest::TearDown();
    }

    // Runs `drucken` while a user takes `schritte`.
    void bedienen(std::vector<Bediener::Schritt> schritte, const std::function<void()>& drucken)
    {
        Bediener bediener(std::move(schritte), 200);
        Dialogwache wache(bediener);
        drucken();
        // Both directions are checked once `drucken` has returned: the planned steps were all
        // taken, and no dialog appeared without one.
        EXPECT_TRUE(bediener.fertig());
        EXPECT_EQ(wache.unerwartet, QStringList());
    }

    Systemdruck system{heimordner()};

private:
    std::optional<Nahtersatz<Dialogseam>> m_echteDialoge;
};

// Without a printer the run asks once for the PDF file, which holds every
// card of the run on a page of its own: the three chosen archers' cards,
// then, asked once again, the four-up pages of blocks 2 to 4.
TEST_F(EchteStartkarten, OhneDruckerEineDateiwahlUndEinPdfMitJederKarte)
{
    for (int i = 0; i < 3; ++i)
        d().li->item(i)->setSelected(true);
    d().tz[1]->setText(QStringLiteral("1"));
    const QString karten = heimordner() + QStringLiteral("/Startkarten.pdf");
    bedienen({Druckschritte::hinweisBestaetigen(), Druckschritte::pdfdateiNennen(karten)},
             [&] { d().druckenKlick(1); });
    const QStringList seiten = pdfseiten(karten);
    ASSERT_EQ(seiten.size(), 3);
    const QString namen[] = {QStringLiteral("Ohneplatz, Olaf"), QStringLiteral("Adler, Anna"),
                             QStringLiteral("Berg, Bert")};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(seiten[i].simplified().contains(namen[i])) << seiten[i].toStdString();

    d().tz[2]->setText(QStringLiteral("2"));
    d().tz[3]->setText(QStringLiteral("4"));
    const QString bloecke = heimordner() + QStringLiteral("/Bloecke.pdf");
    // One step only: the notice came with the first run, and a second showing would fail the test
    // as an unexpected dialog.
    bedienen({Druckschritte::pdfdateiNennen(bloecke)}, [&] { d().drucken4Klick(); });
    std::vector<Pdfseitengroesse> groessen;
    const auto woerter = pdfwoerter(bloecke, &groessen);
    ASSERT_EQ(groessen.size(), 3u);
    // Each page names its block on its four cards, whose arrow columns are
    // headed 1 to 3 besides.
    for (int block = 2; block <= 4; ++block) {
        // The range starts at 2, so block 2 is on page 1. The numbers 2 and 3 occur 4 times as
        // block and 4 times as column heading, 8 in all; no column is headed 4, which leaves 4.
        const int seite = block - 1;
        EXPECT_EQ(std::count_if(woerter.begin(), woerter.end(),
                                [&](const Pdfwort& w) { return w.seite == seite && w.text == QString::number(block); }),
                  block <= 3 ? 8 : 4)
            << block;
    }
    EXPECT_TRUE(system.bestand.dateien.isEmpty());
    EXPECT_TRUE(dialoge.meldungstexte().isEmpty());
}

// With a printer a run is one job, and nothing is asked.
TEST_F(EchteStartkarten, MitDruckerIstJederLaufEinAuftrag)
{
    system.bestand.drucker = QStringList{QStringLiteral("Bogendrucker")};
    d().tz[0]->setText(QStringLiteral("3"));
    bedienen({}, [&] { d().druckenKlick(0); });
    ASSERT_EQ(system.bestand.dateien.size(), 1);
    EXPECT_EQ(pdfseiten(system.bestand.dateien[0]).size(), 3);

    d().tz[2]->setText(QStringLiteral("1"));
    d().tz[3]->setText(QStringLiteral("4"));
    bedienen({}, [&] { d().drucken4Klick(); });
    // The store is not emptied in between, so the second run has to add exactly one job to the
    // first.
    ASSERT_EQ(system.bestand.dateien.size(), 2);
    EXPECT_EQ(pdfseiten(system.bestand.dateien[1]).size(), 4);
}

// Cancelling the file dialog prints nothing, says nothing and leaves the
// archery list as it was.
TEST_F(Startkartentest, AbgebrocheneDateiwahlDrucktNichtsUndSagtNichts)
{
    // Held for the whole test: there is no printer, while the dialogs stay scripted. No file name
    // is scripted, and that counts as cancelling.
    const Systemdruck ohneDrucker{heimordner()};
    fenster->zeilewaehlen(1);
    d().li->item(2)->setSelected(true);
    d().tz[1]->setText(QStringLiteral("3"));
    d().druckenKlick(1);
    d().tz[2]->setText(QStringLiteral("1"));
    d().tz[3]->setText(QStringLiteral("4"));
    d().drucken4Klick();
    const QString datei = QStringLiteral("Datei: ") + pdfdateititel;
    EXPECT_EQ(druckgespraech(dialoge), (QStringList{QStringLiteral("Meldung: ") + pdfdruckhinweis, datei, datei}));
    // Berg was chosen for printing, yet Adler is still shown, so the cancelled run has not moved
    // the window to another archer.
    EXPECT_EQ(fenster->t[0]->text(), QStringLiteral("Adler"));
    // The trailing star and the hidden flag also catch leftovers, such as a partly written file
    // with a further suffix.
    EXPECT_TRUE(QDir(heimordner()).entryList({QStringLiteral("*.pdf*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

} // namespace

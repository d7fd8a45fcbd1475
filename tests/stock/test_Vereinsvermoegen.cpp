/*
 * Checks the register of purchases and its residual values, first the calculation and the field
 * check on their own, then through the window S_Vereinsvermoegen. The window reads the register
 * file in aktivieren() and computes the residuals at once; eingebenKlick() adds a row without one,
 * berechnenKlick() fills it in and writes the report, and beendenKlick() writes the rows back.
 * Questions are answered from dialoge, so an answer must be queued before the click that asks.
 */
#include "stock/Stockumgebung.h"

#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "stock/S_Vereinsvermoegen.h"
#include "stock/Vereinsvermoegen.h"
#include "support/Sonderdateien.h"
#include "support/Tastatur.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>

#include <memory>

namespace {

const QString vermoegensdatei = QStringLiteral("Vereinsvermögen_ZEB7.ZEB");

class VermoegenTest : public Stockumgebung
{
protected:
    // Calls the click method directly and sets the texts without key strokes, so whatever a field
    // does while someone types is not covered; TypedValuesAreStoredAsMeant types the value for
    // that reason.
    static void eintrag(S_Vereinsvermoegen& f, const QString& datum, const QString& artikel, const QString& wert,
                        const QString& prozent, int knopf = 0)
    {
        f.t[0]->setText(datum);
        f.t[1]->setText(artikel);
        f.t[2]->setText(wert);
        f.t[3]->setText(prozent);
        f.eingebenKlick(knopf);
    }
};

// The expected numbers follow value * (1 - percent / 100 * days / 365), not below 0. From
// 16.12.2022 it is 547 days: 1000 * (1 - 0,1 * 547 / 365) = 850,14. A purchase 365 days after the
// reference date has negative days and so gains 10 %, giving 1100,00.
TEST(Restwert, ResidualsAtTheReferenceDate)
{
    struct Fall
    {
        const char* was;
        const char* kauf;
        const char* wert;
        const char* prozent;
        const char* rest;
    };
    // Reference date 15.06.2024.
    const Fall faelle[] = {
        {"730 days at 10 %", "16.06.2022", "1000", "10", "800,00"},
        {"547 days: no whole years", "16.12.2022", "1000", "10", "850,14"},
        {"below 0 becomes 0", "15.06.2019", "1000", "25", "0,00"},
        {"bought after the reference date", "15.06.2025", "1000", "10", "1100,00"},
        {"0 %", "01.01.2000", "1.234,56", "0", "1234,56"},
        {"exact cents of a large value", "16.06.2023", "12345678,91", "3", "11975308,54"},
        {"rounded once: 179,85498... (179,8550 after a first rounding)", "16.12.2022", "211,56", "10", "179,85"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // The row comes with four cells; berechnen() works on it in place and adds the residual as
        // the fifth.
        QVector<QStringList> z{{QString::fromUtf8(f.kauf), QStringLiteral("X"), QString::fromUtf8(f.wert),
                                QString::fromUtf8(f.prozent)}};
        Vereinsvermoegen::berechnen(z, QStringLiteral("15.06.2024"));
        EXPECT_EQ(z[0][4], QString::fromUtf8(f.rest));
    }
    // The totals add the exact residuals: three times 179,85498... is
    // 539,56, not three times the shown 179,85.
    QVector<QStringList> drei(3, {QStringLiteral("16.12.2022"), QStringLiteral("X"), QStringLiteral("211,56"),
                                  QStringLiteral("10")});
    const auto summen = Vereinsvermoegen::berechnen(drei, QStringLiteral("15.06.2024"));
    EXPECT_EQ(summen.rest.text(2), QStringLiteral("539,56"));
    // 1 - 539,5649 / 634,68 = 14,99 %, where 634,68 is three times 211,56.
    EXPECT_EQ(summen.verlustProzent.text(2), QStringLiteral("14,99"));
    QVector<QStringList> leer;
    const auto s = Vereinsvermoegen::berechnen(leer, QStringLiteral("15.06.2024"));
    // With no rows both sums are 0 and there is no quotient to form; the loss then counts as
    // 100,00.
    EXPECT_EQ(s.verlustProzent.text(2), QStringLiteral("100,00"));
}

// A value that is no amount is named as such, not as one of 0 or less.
TEST(Vermoegenspruefung, AValueThatIsNoAmountIsNamedAsSuch)
{
    // 1.0000,00 fails for its four digits after the thousands dot, while 1.000 passes. An empty
    // text and -1.000 are not malformed: both fall under the rule for 0 or less.
    const struct
    {
        const char* wert;
        const char* fehler; // nullptr: taken
    } faelle[] = {{"1.0000,00", "...der Anschaffungswert kein gültiger Betrag ist."},
                  {"12a", "...der Anschaffungswert kein gültiger Betrag ist."},
                  {"0,00", "...der Anschaffungswert größer 0 sein muß."},
                  {"", "...der Anschaffungswert größer 0 sein muß."},
                  {"-1.000", "...der Anschaffungswert größer 0 sein muß."},
                  {"1.000", nullptr}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.wert);
        const QStringList fehler =
            Vereinsvermoegen::fehler(QStringLiteral("01.01.2020"), QStringLiteral("Zelt"), QString::fromUtf8(fall.wert));
        EXPECT_EQ(fehler, fall.fehler ? QStringList{QString::fromUtf8(fall.fehler)} : QStringList());
    }
}

TEST_F(VermoegenTest, RegisterTotalsReportAndFile)
{
    // The first row ends with an empty residual cell, the second has no such cell at all; both get
    // one computed. \xFC and \x80 are ü and € in Windows-1252 and must reach the report and the
    // saved file, there as UTF-8.
    seitendatei(vermoegensdatei, "16.06.2022\tZelt\t1000,00\t10,00\t\r\n17.12.2022\tGrill f\xFCr 50 \x80\t500\t20\r\n");
    S_Vereinsvermoegen f;
    f.aktivieren();
    EXPECT_TRUE(meldungen().isEmpty());
    EXPECT_EQ(f.roli->zelltext(1, 5), QStringLiteral("800,00"));
    // 546 days at 20 %: 500 * (1 - 0,2 * 546 / 365) = 350,41. The loss checked below is 1 -
    // 1150,41 / 1500 = 23,31 %.
    EXPECT_EQ(f.roli->zelltext(2, 5), QStringLiteral("350,41"));
    EXPECT_EQ(f.summe[0]->text(), QStringLiteral("1.500,00 €"));
    EXPECT_EQ(f.summe[1]->text(), QStringLiteral("1.150,41 €"));
    EXPECT_EQ(f.summe[2]->text(), QStringLiteral("23,31"));
    EXPECT_EQ(f.t[1]->eintragsanzahl(), 2);

    // A new row: placed by date, its residual empty until the next computation.
    eintrag(f, QStringLiteral("01.01.2020"), QStringLiteral("Kasse"), QStringLiteral("1.234,5"), QStringLiteral("5"));
    EXPECT_EQ(f.roli->zeilentext(1), QStringLiteral("01.01.2020\tKasse\t1234,50\t5,00"));
    EXPECT_EQ(f.t[1]->eintragsanzahl(), 3);
    // The totals still belong to the last computation, so the new 1234,50 is not in them yet.
    EXPECT_EQ(f.summe[0]->text(), QStringLiteral("1.500,00 €"));

    // The same date and article asks; No leaves the register alone.
    dialoge.antworten.push_back(Antwort::Nein);
    eintrag(f, QStringLiteral("01.01.2020"), QStringLiteral("Kasse"), QStringLiteral("1"), QStringLiteral("0"));
    EXPECT_EQ(meldungen().size(), 1);
    EXPECT_EQ(f.roli->zeilenanzahl(), 3);

    // The short date is refused, a blank article counts as none, and 0,00 € is read as an amount
    // of 0 despite the sign; the three faults share one message.
    eintrag(f, QStringLiteral("1.1.20"), QStringLiteral(" "), QStringLiteral("0,00 €"), QStringLiteral("0"));
    EXPECT_EQ(meldungen(), QStringList{QStringLiteral(
                               "Die Eingabe kann nicht übernommen werden, weil...\r\n\r\n...das Datum nicht korrekt "
                               "ist.\r\n...die Planungsart eingetragen werden muß.\r\n...der Anschaffungswert größer 0 "
                               "sein muß.\r\n")});

    f.berechnenKlick();
    EXPECT_EQ(listendatei, QStringLiteral("VERMOEGEN.TXT"));
    // Kasse has 1627 days at 5 %: 1234,50 * (1 - 0,05 * 1627 / 365) = 959,36. The Grill row read
    // from the file keeps its spelling, 500 and 20, whereas typed values are brought to two
    // decimals. The sums at the end use a decimal point, the table a comma.
    EXPECT_EQ(bericht(QStringLiteral("VERMOEGEN.TXT")),
              (QStringList{"#t#", "<Anschaffung|<Artikel/Bezeichnung|>Anschaff.Wert|>Wertverl/Jahr%|>Restwert|", "#s#",
                           "01.01.2020|Kasse|1234,50|5,00|959,36|", "16.06.2022|Zelt|1000,00|10,00|800,00|",
                           "17.12.2022|Grill für 50 €|500|20|350,41|", "#e#", "",
                           "Summe Anschaffungswert     2734.50", "Summe Restwert             2109.77",
                           "Wertverlust in %             22.85"}));
    f.beendenKlick();
    EXPECT_EQ(roh(vermoegensdatei), alsUtf8("01.01.2020\tKasse\t1234,50\t5,00\t959,36\r\n"
                                            "16.06.2022\tZelt\t1000,00\t10,00\t800,00\r\n"
                                            "17.12.2022\tGrill f\xFCr 50 \x80\t500\t20\t350,41\r\n"));
}

// A purchase value typed as a German user types it is stored as he means
// it; a text that is no amount is refused with the field's message.
TEST_F(VermoegenTest, TypedValuesAreStoredAsMeant)
{
    const struct
    {
        const char* getippt;
        const char* gespeichert; // nullptr: refused
    } faelle[] = {{"1.000", "1000,00"}, {"2.500,50", "2500,50"}, {"12.5", "12,50"}, {"1.0000,00", nullptr}};
    S_Vereinsvermoegen f;
    f.show();
    QApplication::setActiveWindow(&f);
    f.aktivieren();
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.getippt);
        // The rows share one date, and a second row with the same date and article would raise a
        // question; the typed text in the article keeps them apart and lets the search below find
        // the row.
        const QString artikel = QStringLiteral("Zelt ") + QString::fromUtf8(fall.getippt);
        f.t[0]->setText(QStringLiteral("01.01.2020"));
        f.t[1]->setText(artikel);
        eintippen(*f.t[2], QString::fromUtf8(fall.getippt));
        f.t[3]->setText(QStringLiteral("10"));
        const int vorher = f.roli->zeilenanzahl();
        f.eingeben[0]->click();
        if (!fall.gespeichert) {
            EXPECT_EQ(meldungen(), QStringList{QStringLiteral("Die Eingabe kann nicht übernommen werden, weil...\r\n"
                                                              "\r\n...der Anschaffungswert kein gültiger Betrag ist.\r\n")});
            EXPECT_EQ(f.roli->zeilenanzahl(), vorher);
            continue;
        }
        EXPECT_TRUE(meldungen().isEmpty());
        ASSERT_EQ(f.roli->zeilenanzahl(), vorher + 1);
        // With equal dates the place of the new row is not assumed. Without a match the loop stops
        // at the last row.
        int zeile = 1;
        while (zeile < f.roli->zeilenanzahl() && f.roli->zelltext(zeile, 2) != artikel)
            ++zeile;
        EXPECT_EQ(f.roli->zelltext(zeile, 3), QString::fromLatin1(fall.gespeichert));
    }
    f.beendenKlick();
    EXPECT_EQ(zeilen(vermoegensdatei).size(), 3);
}

// The register opens wide enough to show every column whole, "Restwert"
// at its right end included.
TEST_F(VermoegenTest, RegisterOpensWithEveryColumnInSight)
{
    S_Vereinsvermoegen f;
    f.show();
    QApplication::processEvents();
    const QHeaderView& kopf = *f.roli->horizontalHeader();
    ASSERT_EQ(f.roli->spaltentitel(5), QStringLiteral("Restwert"));
    // Header sections count from 0 and the list's columns from 1, so column 5 is section 4; its
    // right edge must lie within the viewport.
    EXPECT_LE(kopf.sectionViewportPosition(4) + kopf.sectionSize(4), f.roli->viewport()->width());
    // Not scrolled: otherwise the last column could be in sight at the cost of the first.
    EXPECT_EQ(kopf.offset(), 0);
}

TEST_F(VermoegenTest, DeletingAndAFileThatCannotBeWritten)
{
    seitendatei(vermoegensdatei, "16.06.2022\tZelt\t1000,00\t10,00\t\r\n");
    S_Vereinsvermoegen f;
    f.show();
    f.aktivieren();
    EXPECT_FALSE(f.loeschen->isEnabled());
    EXPECT_TRUE(f.berechnen->isEnabled());
    // The extra row gives the close something new to save. The failed save must be reported once,
    // keep the window open and leave the old file byte for byte.
    eintrag(f, QStringLiteral("01.01.2020"), QStringLiteral("Kasse"), QStringLiteral("100"), QStringLiteral("5"));
    schreibenscheitern(vermoegensdatei);
    const QByteArray alt = roh(vermoegensdatei);
    f.beendenKlick();
    EXPECT_EQ(meldungen().size(), 1);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(roh(vermoegensdatei), alt);

    f.roli->setAktuelleZeile(1);
    EXPECT_TRUE(f.loeschen->isEnabled());
    dialoge.antworten.push_back(Antwort::Ja);
    f.loeschenKlick();
    // The remaining row is now row 1 and is selected anew; each delete asks its own question.
    f.roli->setAktuelleZeile(1);
    dialoge.antworten.push_back(Antwort::Ja);
    f.loeschenKlick();
    EXPECT_EQ(f.roli->zeilenanzahl(), 0);
    EXPECT_FALSE(f.berechnen->isEnabled());
    EXPECT_FALSE(f.loeschen->isEnabled());
}

// A register file that stands there but cannot be read is no damaged
// file: the window names what stands there and why, in the file layer's
// words (a pipe is not opened), keeps no copy, and opens empty; closing
// with entries asks before it writes over the file, and "Nein" leaves it.
TEST_F(VermoegenTest, UnlesbareDateiNenntWasDortStehtUndWirdNurNachRueckfrageErsetzt)
{
    const Wachhund wachhund(60);
    const QString pfad = datenordner + vermoegensdatei;
    // The folder Netzlaufwerk is not created here, so a link to this path leads nowhere.
    const QString ziel = datenordner + QStringLiteral("Netzlaufwerk/") + vermoegensdatei;
    struct Fall
    {
        const char* name;
        QStringList worte;
    };
    const Fall faelle[] = {
        {"Pipe", {QStringLiteral("Lesen von \"%1\": sie ist keine gewöhnliche Datei, sondern eine Pipe").arg(pfad)}},
        {"Verknüpfung ins Leere",
         {QStringLiteral("Lesen von \"%1\": sie ist eine Verknüpfung, die zu keiner Datei führt").arg(pfad),
          QStringLiteral("Die Verknüpfung führt nach „%1“, wo nichts steht").arg(ziel)}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QFile::remove(pfad);
        // Stays null in the link case, which the check at the end relies on. Declared before the
        // window, so the pipe is destroyed after it.
        std::unique_ptr<Pipe> rohr;
        // Compares pointers, not texts: fall refers to the array element itself, so its name is
        // the same pointer.
        if (fall.name == faelle[0].name) {
            rohr = std::make_unique<Pipe>(pfad);
            ASSERT_TRUE(rohr->angelegt());
        } else {
            ASSERT_TRUE(QFile::link(ziel, pfad));
        }
        dialoge.protokoll.clear();
        S_Vereinsvermoegen f;
        f.show();
        f.aktivieren();
        const QStringList gemeldet = meldungen();
        ASSERT_EQ(gemeldet.size(), 1);
        const QString text = gemeldet[0];
        EXPECT_TRUE(text.startsWith(QStringLiteral("Die Datei %1 kann nicht gelesen werden;").arg(pfad)))
            << text.toStdString();
        for (const QString& wort : fall.worte)
            EXPECT_TRUE(text.contains(wort)) << wort.toStdString() << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("beschädigt"))) << text.toStdString();
        EXPECT_EQ(f.roli->zeilenanzahl(), 0);
        EXPECT_TRUE(QDir(datenordner).entryList({QStringLiteral("*_beschaedigt_*")}, QDir::Files).isEmpty());

        eintrag(f, QStringLiteral("01.01.2020"), QStringLiteral("Kasse"), QStringLiteral("100"), QStringLiteral("5"));
        dialoge.protokoll.clear();
        dialoge.antworten = {Antwort::Nein};
        f.beendenKlick();
        EXPECT_TRUE(f.isVisible());
        ASSERT_FALSE(dialoge.protokoll.empty());
        EXPECT_EQ(dialoge.protokoll.front().art, GeskripteteDialoge::Eintrag::Art::Frage);
        EXPECT_TRUE(dialoge.protokoll.front().text.contains(
            QStringLiteral("Wenn Sie jetzt speichern, wird ihr Inhalt durch die Einträge dieses Fensters ersetzt.")));
        // isSymLink() looks at the path itself, so after Nein the dangling link must still stand
        // there and not a regular file in its place.
        EXPECT_EQ(QFileInfo(pfad).isSymLink(), fall.name == faelle[1].name);
        if (rohr) {
            // Opening a pipe to read normally blocks until a writer comes, so the window must tell
            // what it is without opening it.
            EXPECT_FALSE(rohr->geoeffnet());
        }
        f.hide();
    }
}

} // namespace

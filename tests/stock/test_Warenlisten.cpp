/*
 * Drives the two list reports of F_Wareneinaus from the form's controls down to the written
 * report. The fixture writes one data file with three goods and four bookings. Each test then
 * opens a form, enters tab 2, ticks column boxes, picks a filter option and calls the click
 * handler. The goods list ends up in FWARENL.TXT and the bookings list in FWARENB.TXT, and both
 * are compared line by line. The last test covers the refusals and how the choices pass through
 * einstellwerte and einstelltexte to a second form.
 */
#include "stock/Stockumgebung.h"

#include "core/Einstellslots.h"
#include "core/Fensteruebergabe.h"
#include "core/Einstellwerte.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "stock/F_Wareneinaus.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTabWidget>

namespace {

const QString warendatei = QStringLiteral("F_Waren_ZEB7.ZEB");

class WarenlistenTest : public Stockumgebung
{
protected:
    void SetUp() override
    {
        Stockumgebung::SetUp();
        // Each section opens with its row count, so adding or removing a row means changing " 3 "
        // or " 4 " too. The bytes are Latin-1, and the literal is split after \xFC because the c
        // of "ck" is a hex digit and would be read into the escape.
        seitendatei(warendatei, QByteArray(" 3 \r\n"
                                      "Getr\xE4nke\tCola\t7,00\t5\tSt\xFC" "ck\tGetr\xE4nkehandel\r\n"
                                      "Getr\xE4nke\tBier\t4,99\t5\tSt\xFC" "ck\t\r\n"
                                      "Essen\tWurst\t5\t5\tkg\t\r\n"
                                      " 4 \r\n"
                                      "01.01.2024\tGetr\xE4nke\tCola\t2,5\t0\r\n"
                                      "31.01.2024\tGetr\xE4nke\tBier\t1.000,5\t3\r\n"
                                      "01.02.2024\tEssen\tWurst\t1.000\t0\r\n"
                                      "15.12.2023\tGetr\xE4nke\tCola\t0\t1\r\n"));
    }
    // Clears all column boxes before ticking the wanted ones, because the cases share one form and
    // would otherwise inherit the columns of the case before. Indexes 0 to 5 are goods columns, 6
    // to 9 bookings columns.
    static void spalten(F_Wareneinaus& f, std::initializer_list<int> an)
    {
        for (QCheckBox* k : f.kon)
            k->setChecked(false);
        for (int i : an)
            f.kon[std::size_t(i)]->setChecked(true);
    }
};

TEST_F(WarenlistenTest, GoodsListForEachFilter)
{
    struct Fall
    {
        const char* was;
        std::initializer_list<int> spalten;
        int option;
        const char* wahl;
        QStringList zeilen;
    };
    // Stock against minimum decides the second case: Bier has 4,99 of 5 and is listed, while Wurst
    // with 5 of 5 and Cola with 7,00 of 5 are not. The header marks text columns with < and
    // amounts with >.
    const Fall faelle[] = {
        {"all, all columns", {0, 1, 2, 3, 4, 5}, 0, "",
         {"<Gruppe|<Produkt|>Anzahl|>Mindest|<Einheit|<Liferant/Bemerkung|", "#s#", "Essen|Wurst|5|5|kg||",
          "Getränke|Cola|7,00|5|Stück|Getränkehandel|", "Getränke|Bier|4,99|5|Stück||"}},
        {"below minimum: 4,99 is, 5 is not", {1, 2}, 1, "", {"<Produkt|>Anzahl|", "#s#", "Bier|4,99|"}},
        {"one group", {1}, 2, "Essen", {"<Produkt|", "#s#", "Wurst|"}},
        {"one product", {0, 5}, 3, "Cola", {"<Gruppe|<Liferant/Bemerkung|", "#s#", "Getränke|Getränkehandel|"}},
    };
    F_Wareneinaus f;
    f.aktivieren();
    // Has to come before a group or product is set, since entering the tab leaves nothing chosen.
    f.reiterGewechselt(2);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        spalten(f, fall.spalten);
        f.opti[std::size_t(fall.option)]->setChecked(true);
        if (fall.option == 2)
            f.kom[3]->setText(QString::fromUtf8(fall.wahl));
        if (fall.option == 3)
            f.kom[4]->setText(QString::fromUtf8(fall.wahl));
        f.listenliwKlick();
        EXPECT_TRUE(meldungen().isEmpty());
        EXPECT_EQ(listendatei, QStringLiteral("FWARENL.TXT"));
        EXPECT_EQ(bericht(QStringLiteral("FWARENL.TXT")),
                  QStringList{QStringLiteral("#t#")} + fall.zeilen + QStringList{QStringLiteral("#e#")});
    }
}

TEST_F(WarenlistenTest, BookingsListSumsExactlyWhatItLists)
{
    struct Fall
    {
        const char* was;
        std::initializer_list<int> spalten;
        int option;
        const char* wahl;
        QStringList zeilen;
    };
    // The sums follow from the rows: 2,5 + 1.000,5 + 1.000 + 0 gives 1004,00, because "1.000"
    // without a comma counts as 1 while "1.000,5" counts as 1000,5. The January case ticks column
    // 8 alone and still expects both sums, so they don't depend on the columns shown.
    const Fall faelle[] = {
        {"all: 2,5 + 1.000,5 + 1.000 (one)", {6, 7, 8, 9}, 0, "",
         {"<Datum|<Warengruppe|<Artikel|>Eingang|>Ausgang|", "#s#", "01.01.2024|Getränke|Cola|2,5|0|",
          "31.01.2024|Getränke|Bier|1.000,5|3|", "01.02.2024|Essen|Wurst|1.000|0|", "15.12.2023|Getränke|Cola|0|1|",
          "#e#", "", "Summe Eingang:    1004,00", "Summe Ausgang:       4,00"}},
        {"January, both ends included", {8}, 1, "", {">Eingang|", "#s#", "2,5|", "1.000,5|", "#e#", "",
          "Summe Eingang:    1003,00", "Summe Ausgang:       3,00"}},
        {"one product", {6, 9}, 3, "Cola", {"<Datum|>Ausgang|", "#s#", "01.01.2024|0|", "15.12.2023|1|", "#e#", "",
          "Summe Eingang:       2,50", "Summe Ausgang:       1,00"}},
    };
    F_Wareneinaus f;
    f.aktivieren();
    f.reiterGewechselt(2);
    // Set once for all cases. Only option 1 filters by these dates: the first case still lists the
    // bookings of 01.02.2024 and 15.12.2023.
    f.tdat[1]->setText(QStringLiteral("01.01.2024"));
    f.tdat[2]->setText(QStringLiteral("31.01.2024"));
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        spalten(f, fall.spalten);
        f.opti2[std::size_t(fall.option)]->setChecked(true);
        if (fall.option == 3)
            f.kom[7]->setText(QString::fromUtf8(fall.wahl));
        f.listenliKlick();
        EXPECT_TRUE(meldungen().isEmpty());
        // The expected rows carry "#e#" themselves here, because the sums stand after it.
        EXPECT_EQ(bericht(QStringLiteral("FWARENB.TXT")), QStringList{QStringLiteral("#t#")} + fall.zeilen);
    }
}

TEST_F(WarenlistenTest, RefusalsListEveryFaultAndChoicesAreRemembered)
{
    const QString kopf = QStringLiteral("Die Liste kann nicht erstellt werden, weil...\r\n\r\n");
    {
        // The block destroys the first form, so the second one below can get its choices only from
        // what was stored.
        F_Wareneinaus f;
        f.aktivieren();
        f.reiterGewechselt(2);
        // Two faults at once, no column and no group, must come as two lines of a single message.
        spalten(f, {});
        f.opti[2]->setChecked(true);
        f.listenliwKlick();
        EXPECT_EQ(meldungen(), QStringList{kopf + QStringLiteral("...mindestens eine Listenauswahl getroffen werden "
                                                                 "muß.\r\n...keine Warengruppe ausgewählt ist.\r\n")});
        f.opti2[1]->setChecked(true);
        f.tdat[1]->setText(QString());
        f.listenliKlick();
        EXPECT_EQ(meldungen(), QStringList{kopf + QStringLiteral("...mindestens eine Listenauswahl getroffen werden "
                                                                 "muß.\r\n...das Datum von...bis fehlt.\r\n")});
        // One column from each list and a different option for each filter, so mixed-up slots
        // would show. Neither option has its group or product chosen; the single message expected
        // further down means that closing the form must not complain about that.
        spalten(f, {3, 7});
        f.opti[3]->setChecked(true);
        f.opti2[2]->setChecked(true);
        f.tdat[1]->setText(QStringLiteral("01.01.2024"));
        f.abbvKlick();
    }
    // Each column has a slot of its own holding 1 when ticked, whereas a filter slot holds the
    // index of the chosen option.
    EXPECT_EQ(einstellwerte[Einstellslot::warenlistenspalten + 3], 1);
    EXPECT_EQ(einstellwerte[Einstellslot::warenlistenspalten + 7], 1);
    EXPECT_EQ(einstellwerte[Einstellslot::warenlistenfilter], 3);
    EXPECT_EQ(einstellwerte[Einstellslot::warenbuchungsfilter], 2);
    EXPECT_EQ(einstelltexte[Einstelltextslot::warenbuchungenvon], QStringLiteral("01.01.2024"));

    // After the tab is entered again nothing is chosen: the remembered
    // option 3 refuses until a product is chosen.
    F_Wareneinaus f;
    f.aktivieren();
    // Checked before the tab is entered: the stored choices must already be back after aktivieren.
    EXPECT_TRUE(f.kon[3]->isChecked());
    EXPECT_TRUE(f.opti[3]->isChecked());
    f.reiterGewechselt(2);
    f.listenliwKlick();
    EXPECT_EQ(meldungen(), QStringList{kopf + QStringLiteral("...kein Produkt ausgewählt ist.\r\n")});
    f.kom[4]->setText(QStringLiteral("Bier"));
    f.listenliwKlick();
    EXPECT_TRUE(meldungen().isEmpty());
}

} // namespace

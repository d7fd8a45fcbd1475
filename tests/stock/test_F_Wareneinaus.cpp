/*
 * Checks the stock window: a goods list (liw) and a booking list (li), kept together in one file.
 * A booking names a group and a product, and its receipt and issue change the quantity of the
 * goods row with that pair. The window reads the file when it is constructed, and abbvKlick()
 * writes it back and closes. The tests fill the editor fields, call the click methods and compare
 * list cells, messages and the bytes of the file. A prepared file must therefore exist before the
 * window is built, and a row must be made current and loaded by its click method before it can be
 * changed.
 */
#include "stock/Stockumgebung.h"

#include "core/Einstellslots.h"
#include "core/Datenordner.h"
#include "platform/Dateiersetzung.h"
#include "platform/Schreibpunkte.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "stock/F_Wareneinaus.h"
#include "stock/Warenbuch.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

#include <cerrno>

namespace {

// The one file for goods and bookings: a line with the number of goods, the goods, a line with the
// number of bookings, the bookings, with the cells separated by tabs.
const QString datei = QStringLiteral("F_Waren_ZEB7.ZEB");

class WarenTest : public Stockumgebung
{
protected:
    // Button 0 inserts a new row, button 1 changes the row loaded before with liwKlick(). The
    // minimum defaults to 1 because 0 would be refused.
    static void ware(F_Wareneinaus& f, const QString& gruppe, const QString& artikel, const QString& bestand,
                     const QString& mindest = QStringLiteral("1"), int knopf = 0)
    {
        f.kom[0]->setText(gruppe);
        f.t[0]->setText(artikel);
        f.tz[0]->setText(bestand);
        f.tz[1]->setText(mindest);
        f.kom[5]->setText(QStringLiteral("Stück"));
        f.t[1]->setText(QString());
        f.liwneuKlick(knopf);
    }
    // Button 0 always adds a booking, even with one chosen; button 1 replaces the one loaded with
    // liKlick(). The amounts are texts, so a case can also try "1.234,5".
    static void buchung(F_Wareneinaus& f, const QString& datum, const QString& gruppe, const QString& artikel,
                        const QString& ein, const QString& aus, int knopf = 0)
    {
        f.tdat[0]->setText(datum);
        f.kom[1]->setText(gruppe);
        f.kom[2]->setText(artikel);
        f.tz[2]->setText(ein);
        f.tz[3]->setText(aus);
        f.lineuKlick(knopf);
    }
    // The current quantity of a goods row as the list shows it.
    static QString bestand(const F_Wareneinaus& f, const QString& gruppe, const QString& artikel)
    {
        // Group and product together identify a row, since the same product name may occur in two
        // groups. Rows count from 1.
        for (int z = 1; z <= f.liw->zeilenanzahl(); ++z)
            if (f.liw->zelltext(z, 1) == gruppe && f.liw->zelltext(z, 2) == artikel)
                return f.liw->zelltext(z, 3);
        // A text no quantity can equal, so a missing row shows up in the failure output as such.
        return QStringLiteral("<keine Ware>");
    }
    // Gives the first row with this date, and 0, which is no row, if there is none. The result is
    // unique only as long as a test uses each date once.
    static int buchungszeile(const F_Wareneinaus& f, const QString& datum)
    {
        for (int z = 1; z <= f.li->zeilenanzahl(); ++z)
            if (f.li->zelltext(z, 1) == datum)
                return z;
        return 0;
    }
};

TEST_F(WarenTest, QuantitiesFollowEveryInsertChangeAndDeleteAndNeverFallBelowZero)
{
    F_Wareneinaus f;
    f.aktivieren();
    EXPECT_EQ(f.anzliw->text(), QStringLiteral("Anzahl Buchungen: 0"));
    ware(f, QStringLiteral("Getränke"), QStringLiteral("Cola"), QStringLiteral("10"), QStringLiteral("5"));
    ware(f, QStringLiteral("Getränke"), QStringLiteral("Bier"), QStringLiteral("2"));
    // Cola exists in two groups, so a booking has to find its row by the pair and not by the
    // product name alone.
    ware(f, QStringLiteral("Essen"), QStringLiteral("Cola"), QStringLiteral("1"));
    const QString g = QStringLiteral("Getränke"), cola = QStringLiteral("Cola"), bier = QStringLiteral("Bier");

    buchung(f, QStringLiteral("03.05.2024"), g, cola, QStringLiteral("0"), QStringLiteral("3"));
    EXPECT_EQ(bestand(f, g, cola), QStringLiteral("7,00"));
    // Inserting while a booking is chosen adds a new one; the editor keeps its values.
    f.li->setAktuelleZeile(1);
    // Loads the chosen booking into the editor; only the issue is then changed, the other fields
    // stay for the new booking.
    f.liKlick();
    f.tz[3]->setText(QStringLiteral("1"));
    f.lineuKlick(0);
    EXPECT_EQ(f.li->zeilenanzahl(), 2);
    EXPECT_EQ(f.tz[3]->text(), QStringLiteral("1"));
    EXPECT_EQ(f.kom[2]->text(), cola);
    EXPECT_EQ(bestand(f, g, cola), QStringLiteral("6,00"));
    // The lower row goes first, so that deleting it does not move row 1. The two deletions give
    // back 1 and 3: 6 + 1 + 3 = 10.
    for (int z : {2, 1}) {
        f.li->setAktuelleZeile(z);
        f.lilschKlick();
    }
    EXPECT_EQ(bestand(f, g, cola), QStringLiteral("10,00"));

    // An issue larger than the stock: 0, and its deletion gives its full amount back.
    buchung(f, QStringLiteral("04.05.2024"), g, bier, QStringLiteral("0"), QStringLiteral("5"));
    EXPECT_EQ(bestand(f, g, bier), QStringLiteral("0,00"));
    f.li->setAktuelleZeile(buchungszeile(f, QStringLiteral("04.05.2024")));
    f.lilschKlick();
    // The quantity was held at 0 instead of 2 - 5 = -3, and that shortfall is not remembered: the
    // deletion adds the full 5, so the result is 5 and not the former 2.
    EXPECT_EQ(bestand(f, g, bier), QStringLiteral("5,00"));

    // A change of the same product corrects by the difference, amounts typed exactly.
    buchung(f, QStringLiteral("05.05.2024"), g, cola, QStringLiteral("1.234,5"), QStringLiteral("0"));
    // The point is read as a thousands separator and the comma as the decimal one: 10 + 1234,5 =
    // 1244,50.
    EXPECT_EQ(bestand(f, g, cola), QStringLiteral("1244,50"));
    f.li->setAktuelleZeile(buchungszeile(f, QStringLiteral("05.05.2024")));
    f.liKlick();
    EXPECT_EQ(f.tz[2]->text(), QStringLiteral("1234,50"));
    buchung(f, QStringLiteral("05.05.2024"), g, cola, QStringLiteral("4"), QStringLiteral("0"), 1);
    // The old effect is taken back and the new one applied: 1244,50 - 1234,50 + 4 = 14.
    EXPECT_EQ(bestand(f, g, cola), QStringLiteral("14,00"));

    // Moving a booking to another product gives the old one its effect back.
    f.li->setAktuelleZeile(buchungszeile(f, QStringLiteral("05.05.2024")));
    f.liKlick();
    buchung(f, QStringLiteral("05.05.2024"), g, bier, QStringLiteral("4"), QStringLiteral("0"), 1);
    // Cola loses the 4 it had received, 14 - 4 = 10, and Bier gains them, 5 + 4 = 9.
    EXPECT_EQ(bestand(f, g, cola), QStringLiteral("10,00"));
    EXPECT_EQ(bestand(f, g, bier), QStringLiteral("9,00"));

    // A group and product pair with no goods row: stored, no quantity changes.
    buchung(f, QStringLiteral("06.05.2024"), QStringLiteral("Essen"), bier, QStringLiteral("3"), QStringLiteral("0"));
    // The moved booking and the new one; all earlier ones were deleted.
    EXPECT_EQ(f.li->zeilenanzahl(), 2);
    EXPECT_EQ(bestand(f, g, bier), QStringLiteral("9,00"));
    EXPECT_TRUE(meldungen().isEmpty());
}

TEST_F(WarenTest, RenamingMovesBookingsAlongAndDeletingAProductTakesOnlyItsOwnBookings)
{
    F_Wareneinaus f;
    f.aktivieren();
    const QString g = QStringLiteral("Getränke"), e = QStringLiteral("Essen"), cola = QStringLiteral("Cola");
    ware(f, g, cola, QStringLiteral("10"));
    ware(f, e, cola, QStringLiteral("10"));
    // Each product gets a receipt of 1, so both quantities stand at 11 from here on.
    buchung(f, QStringLiteral("01.01.2024"), g, cola, QStringLiteral("1"), QStringLiteral("0"));
    buchung(f, QStringLiteral("02.01.2024"), e, cola, QStringLiteral("1"), QStringLiteral("0"));

    // A duplicate pair is refused, alone and without changes.
    ware(f, g, cola, QStringLiteral("3"));
    EXPECT_EQ(meldungen(), QStringList{QStringLiteral(
                               "Das Produkt existiert bereits in der Warenliste und wird deshalb nicht übernommen.")});
    EXPECT_EQ(f.liw->zeilenanzahl(), 2);

    f.liw->setAktuelleZeile(2); // sorted by group: Essen, Getränke
    ASSERT_EQ(f.liw->zelltext(2, 1), g);
    f.liwKlick();
    // Button 1 takes the stock from the field, so the current 11,00 is typed again and only the
    // name differs.
    ware(f, g, QStringLiteral("Cola light"), QStringLiteral("11,00"), QStringLiteral("1"), 1);
    EXPECT_EQ(f.li->zelltext(buchungszeile(f, QStringLiteral("01.01.2024")), 3), QStringLiteral("Cola light"));
    // The booking of the product with the same name in the other group must keep its name.
    EXPECT_EQ(f.li->zelltext(buchungszeile(f, QStringLiteral("02.01.2024")), 3), cola);

    // Still row 2: the list is sorted by group, and the renaming left the group as it was.
    f.liw->setAktuelleZeile(2);
    dialoge.antworten.push_back(Antwort::Ja);
    f.liwlschKlick();
    EXPECT_EQ(f.liw->zeilenanzahl(), 1);
    EXPECT_EQ(f.li->zeilenanzahl(), 1);
    EXPECT_EQ(f.li->zelltext(1, 2), e);
    // Still 10 + 1: deleting the other product's bookings must not touch this quantity.
    EXPECT_EQ(bestand(f, e, cola), QStringLiteral("11,00"));
    EXPECT_EQ(f.anzli->text(), QStringLiteral("Anzahl Buchungen: 1"));
}

TEST_F(WarenTest, EachCheckRefusesWithItsLinesInOrderAndChangesNothing)
{
    struct Fall
    {
        const char* was;
        const char* gruppe;
        const char* artikel;
        const char* bestand;
        const char* mindest;
        QStringList fehler;
    };
    // The expected lines stand in the order in which the window reports them. A blank alone is no
    // group, and "abc" counts as 0, so it breaks the rule that the minimum must be above 0.
    const Fall faelle[] = {
        {"all three", " ", "", "-1", "0",
         {"...die Warengruppe und das Produkt angegeben werden muß.", "...die Mindesteinheiten über 0 sein müssen.",
          "...der aktuelle Bestand nicht unter 0 sein darf."}},
        {"minimum no number", "G", "A", "1", "abc", {"...die Mindesteinheiten über 0 sein müssen."}},
    };
    F_Wareneinaus f;
    f.aktivieren();
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        ware(f, QString::fromUtf8(fall.gruppe), QString::fromUtf8(fall.artikel), QString::fromUtf8(fall.bestand),
             QString::fromUtf8(fall.mindest));
        QString erwartet = QStringLiteral("Die Daten können nicht übernommen werden, weil...\r\n\r\n");
        for (const QString& z : fall.fehler)
            erwartet += z + QStringLiteral("\r\n");
        EXPECT_EQ(meldungen(), QStringList{erwartet});
        EXPECT_EQ(f.liw->zeilenanzahl(), 0);
    }

    // One valid product is needed here, so that index 0 exists in the pick lists for group and
    // product.
    ware(f, QStringLiteral("G"), QStringLiteral("A"), QStringLiteral("1"));
    struct Buchungsfall
    {
        const char* was;
        const char* datum;
        bool mitWahl;
        const char* ein;
        const char* aus;
        QStringList fehler;
    };
    // The text "x" counts as 0. Together with an issue of 0 the booking would move nothing, and it
    // is refused for that reason, not for its spelling.
    const Buchungsfall buchungsfaelle[] = {
        {"all four", "31.02.2024", false, "-1", "0",
         {"...eine Waregruppe/Artikel ausgewählt werden muß.", "...das Datum nicht korrekt ist.",
          "...die Warenein- und ausgänge nicht unter 0 sein dürfen."}},
        {"both zero, one no number", "01.02.2024", true, "x", "0",
         {"...Wareneingang und Warenausgang nicht 0 sein dürfen."}},
    };
    for (const Buchungsfall& fall : buchungsfaelle) {
        SCOPED_TRACE(fall.was);
        // Set by index instead of through buchung(), because -1 is the state in which nothing is
        // chosen.
        f.kom[1]->setIndex(fall.mitWahl ? 0 : -1);
        f.kom[2]->setIndex(fall.mitWahl ? 0 : -1);
        f.tdat[0]->setText(QString::fromUtf8(fall.datum));
        f.tz[2]->setText(QString::fromUtf8(fall.ein));
        f.tz[3]->setText(QString::fromUtf8(fall.aus));
        f.lineuKlick(0);
        QString erwartet = QStringLiteral("Die Daten können nicht übernommen werden, weil...\r\n\r\n");
        for (const QString& z : fall.fehler)
            erwartet += z + QStringLiteral("\r\n");
        EXPECT_EQ(meldungen(), QStringList{erwartet});
        EXPECT_EQ(f.li->zeilenanzahl(), 0);
    }
}

// The oldest bookings by date (equal dates: entered first), whatever order
// the list shows; the quantities stay.
TEST_F(WarenTest, OldestBookingsAreTheEarliestDatedWhateverTheListShows)
{
    F_Wareneinaus f;
    f.aktivieren();
    const QString g = QStringLiteral("G"), a = QStringLiteral("A");
    ware(f, g, a, QStringLiteral("0"));
    // 130 bookings entered newest first: day 130 down to day 1 of 2023, the
    // last two entered on the same day 1 with amounts 1 and 2.
    for (int tag = 130; tag >= 2; --tag)
        buchung(f, QDate(2023, 1, 1).addDays(tag - 1).toString(QStringLiteral("dd.MM.yyyy")), g, a,
                QString::number(tag), QStringLiteral("0"));
    // Completes the 130: the loop made 129, from day 130 down to day 2. Each amount equals the
    // number of its day, so the receipt cell later tells which day a remaining booking belongs to.
    buchung(f, QStringLiteral("01.01.2023"), g, a, QStringLiteral("1"), QStringLiteral("0"));
    ASSERT_EQ(f.li->zeilenanzahl(), 130);
    // The sum of 1 to 130, that is 8515, on a starting stock of 0. Clearing old bookings must
    // leave it, unlike deleting a single booking, which takes its effect back.
    const QString menge = bestand(f, g, a);
    // The user sorts by "Eingang" descending: the top rows are the newest.
    f.li->setSortierspalte(4);
    f.li->setSortierfolge(1);
    f.li->sortieren();
    dialoge.antworten.push_back(Antwort::Ja);
    f.buchungenloeschenKlick();
    // One click removes at most 100 bookings, so the days 101 to 130 remain.
    ASSERT_EQ(f.li->zeilenanzahl(), 30);
    QStringList uebrig;
    for (int z = 1; z <= 30; ++z)
        uebrig << f.li->zelltext(z, 4);
    // Both sides are sorted as texts, which puts "130" after "129" and so on alike in both and
    // makes the comparison independent of the order shown.
    uebrig.sort();
    QStringList erwartet;
    for (int tag = 101; tag <= 130; ++tag)
        erwartet << QString::number(tag);
    erwartet.sort();
    EXPECT_EQ(uebrig, erwartet);
    EXPECT_EQ(bestand(f, g, a), menge);

    // Equal dates: the first entered goes first.
    F_Wareneinaus zwei;
    // Works on the data directly, without a window. The bookings find no goods row here and are
    // stored all the same.
    Warenbuch::Bestand b;
    for (const char* menge_ : {"1", "2", "3"})
        Warenbuch::buchen(b, {QStringLiteral("01.01.2024"), g, a, QString::fromUtf8(menge_), QStringLiteral("0")});
    Warenbuch::aeltesteLoeschen(b, 2);
    ASSERT_EQ(b.buchungen.size(), 1);
    // The cells of a booking count from 0: date, group, product, receipt, issue. The list shows
    // the same receipt in column 4.
    EXPECT_EQ(b.buchungen[0].zellen[3], QStringLiteral("3"));

    // The second click removes the remaining 30, fewer than a full hundred.
    dialoge.antworten.push_back(Antwort::Ja);
    f.buchungenloeschenKlick();
    EXPECT_EQ(f.li->zeilenanzahl(), 0);
    // Fetches and drops whatever has been reported so far, so that the next comparison sees only
    // the message about the empty list. That click needs no answer, as there is nothing to
    // confirm.
    meldungen();
    f.buchungenloeschenKlick();
    EXPECT_EQ(meldungen(), QStringList{QStringLiteral("Es existieren keine Buchungen in der Buchungsliste.")});
}

TEST_F(WarenTest, HandMadeFileLoadsAndClosingAndReopeningKeepsRowsAndOrder)
{
    // Windows-1252: "ä" E4, "ß" DF, "€" 80; one line ends in LF only.
    seitendatei(datei, QByteArray(" 2 \r\nS\xFC\xDF\tMa\xDF\t3\t5\tSt\xFC" "ck\t\x80 Lieferant\r\n"
                                  "Getr\xE4nke\tCola\t7,00\t5\tSt\xFC" "ck\t\n"
                                  " 2 \r\n02.01.2024\tGetr\xE4nke\tCola\t0\t3\r\n01.01.2024\tS\xFC\xDF\tMa\xDF\t1\t0\r\n"));
    const QByteArray vorher = roh(datei);
    {
        F_Wareneinaus f;
        f.aktivieren();
        EXPECT_TRUE(meldungen().isEmpty());
        // Loading does not apply the bookings again: Cola has an issue of 3 in the file and is
        // still written back with 7,00.
        ASSERT_EQ(f.liw->zeilenanzahl(), 2);
        EXPECT_EQ(f.liw->zelltext(1, 1), QStringLiteral("Getränke")); // sorted by group
        EXPECT_EQ(f.liw->zelltext(2, 6), QStringLiteral("€ Lieferant"));
        EXPECT_EQ(f.li->zelltext(1, 1), QStringLiteral("02.01.2024")); // order of the file
        EXPECT_EQ(f.kom[2]->eintragsanzahl(), 2);
        f.abbvKlick();
    }
    // Written back as UTF-8 behind the byte-order mark.
    EXPECT_EQ(roh(datei), "\xEF\xBB\xBF"
                              + QStringLiteral(" 2 \r\nGetränke\tCola\t7,00\t5\tStück\t\r\n"
                                               "Süß\tMaß\t3\t5\tStück\t€ Lieferant\r\n"
                                               " 2 \r\n02.01.2024\tGetränke\tCola\t0\t3\r\n01.01.2024\tSüß\tMaß\t1\t0\r\n")
                                    .toUtf8());
    // The first round changes the bytes through the encoding, the order of the goods and the line
    // end that was LF only.
    EXPECT_NE(roh(datei), vorher);
    const QByteArray einmal = roh(datei);
    {
        F_Wareneinaus f;
        f.abbvKlick();
    }
    // From then on a round of opening and closing must reproduce the file exactly; any difference
    // would let it drift with each use.
    EXPECT_EQ(roh(datei), einmal);
}

// A name with a letter beyond Windows-1252 reads back as typed, in the
// goods and in the bookings alike, on every line of the file.
TEST_F(WarenTest, LettersBeyondWindows1252ReadBackAsTyped)
{
    // Ł and ź have no place in Windows-1252, so a file in that encoding could not hold them.
    const QString gruppe = QStringLiteral("Łódź");
    const QString artikel = QStringLiteral("Żubrówka");
    {
        F_Wareneinaus f;
        // Plain letters come first in the goods and in the bookings, so the special ones stand on
        // later lines. A reader that judged the encoding separately for each line, or by the first
        // one alone, would be caught here.
        ware(f, QStringLiteral("Bier"), QStringLiteral("Pils"), QStringLiteral("5"));
        ware(f, gruppe, artikel, QStringLiteral("5"));
        buchung(f, QStringLiteral("01.01.2024"), QStringLiteral("Bier"), QStringLiteral("Pils"), QStringLiteral("1"),
                QStringLiteral("0"));
        buchung(f, QStringLiteral("02.01.2024"), gruppe, artikel, QStringLiteral("1"), QStringLiteral("0"));
        f.abbvKlick();
    }
    EXPECT_TRUE(roh(datei).startsWith("\xEF\xBB\xBF"));
    F_Wareneinaus f;
    EXPECT_TRUE(meldungen().isEmpty());
    EXPECT_EQ(bestand(f, gruppe, artikel), QStringLiteral("6,00"));
    const int z = buchungszeile(f, QStringLiteral("02.01.2024"));
    ASSERT_GT(z, 0);
    EXPECT_EQ(f.li->zelltext(z, 2), gruppe);
    EXPECT_EQ(f.li->zelltext(z, 3), artikel);
}

// A quantity is stored as text and must read back as itself: a booking
// that would take it above what that holds is refused, in place of a
// quantity that reads back as 0.
TEST_F(WarenTest, ABookingAboveTheLargestStoredQuantityIsRefused)
{
    // 10 below the round number 1000000000000: a receipt of 10 exceeds the largest quantity by one
    // cent, a receipt of 9,99 reaches it exactly.
    seitendatei(datei, " 1 \r\nG\tA\t999999999990,00\t5\tStk\t\r\n 0 \r\n");
    const QString zuviel = QStringLiteral("Die Daten können nicht übernommen werden, weil...\r\n\r\n"
                                          "...der Bestand durch die Buchung höchstens 999999999999,99 erreichen darf.\r\n");
    {
        F_Wareneinaus f;
        f.aktivieren();
        buchung(f, QStringLiteral("01.02.2024"), QStringLiteral("G"), QStringLiteral("A"), QStringLiteral("10"),
                QStringLiteral("0"));
        EXPECT_EQ(meldungen(), QStringList{zuviel});
        // The refused booking must not appear in the list either, or it would stand there without
        // having changed the quantity.
        EXPECT_EQ(f.li->zeilenanzahl(), 0);
        buchung(f, QStringLiteral("01.02.2024"), QStringLiteral("G"), QStringLiteral("A"), QStringLiteral("9,99"),
                QStringLiteral("0"));
        EXPECT_TRUE(meldungen().isEmpty());
        EXPECT_EQ(bestand(f, QStringLiteral("G"), QStringLiteral("A")), QStringLiteral("999999999999,99"));
        // Changed to more, the same booking is refused too.
        f.li->setAktuelleZeile(1);
        f.liKlick();
        buchung(f, QStringLiteral("01.02.2024"), QStringLiteral("G"), QStringLiteral("A"), QStringLiteral("10"),
                QStringLiteral("0"), 1);
        // The change is judged by the quantity it would lead to: 999999999999,99 - 9,99 + 10 =
        // 1000000000000,00, again one cent too much.
        EXPECT_EQ(meldungen(), QStringList{zuviel});
        f.abbvKlick();
    }
    F_Wareneinaus f;
    // The limit itself passes through the file and is read back as the same text.
    EXPECT_EQ(bestand(f, QStringLiteral("G"), QStringLiteral("A")), QStringLiteral("999999999999,99"));
}

// Cells beyond a booking's last are left out; its place in the order of
// entry (the list's hidden last column) stays its own.
TEST_F(WarenTest, ABookingLineWithMoreCellsKeepsItsPlaceInTheOrderOfEntry)
{
    seitendatei(datei, " 1 \r\nG\tA\t5\t1\t\t\r\n 2 \r\n01.01.2024\tG\tA\t1\t0\tRest\r\n01.01.2024\tG\tA\t2\t0\r\n");
    {
        F_Wareneinaus f;
        EXPECT_TRUE(meldungen().isEmpty());
        ASSERT_EQ(f.li->zeilenanzahl(), 2);
        EXPECT_EQ(f.li->zelltext(1, 5), QStringLiteral("0"));
        // Column 6 holds the place in the order of entry, counted from 0. The surplus cell "Rest"
        // would land in this column if it were taken over.
        EXPECT_EQ(f.li->zelltext(1, 6), QStringLiteral("0"));
        EXPECT_EQ(f.li->zelltext(2, 6), QStringLiteral("1"));
        f.abbvKlick();
    }
    // Five cells per booking are written: neither the surplus cell nor the hidden place of entry
    // gets into the file.
    EXPECT_EQ(roh(datei), QByteArray("\xEF\xBB\xBF 1 \r\nG\tA\t5\t1\t\t\r\n 2 \r\n01.01.2024\tG\tA\t1\t0\r\n"
                                     "01.01.2024\tG\tA\t2\t0\r\n"));
}

TEST_F(WarenTest, DamagedFilesOpenWhatTheyCanAndSayWhichFile)
{
    struct Fall
    {
        const char* was;
        QByteArray inhalt;
        int waren;
        int buchungen;
    };
    // One row more than the 32767 a list takes, with different product names so that no row is a
    // duplicate of another.
    QByteArray viele = " 32768 \r\n";
    for (int i = 0; i < 32768; ++i)
        viele += "G\tA" + QByteArray::number(i) + "\t1\t1\t\t\r\n";
    viele += " 0 \r\n";
    // What was read up to the damage is kept: a goods count that is no number leaves both lists
    // empty, a bad booking count only the bookings. Rows that are too short are taken over with
    // their missing cells empty.
    const Fall faelle[] = {
        {"count no number", "zwei\r\nG\tA\t1\t1\t\t\r\n", 0, 0},
        {"fewer rows than counted", " 3 \r\nG\tA\t1\t1\t\t\r\n", 1, 0},
        {"short rows", " 1 \r\nG\tA\r\n 1 \r\n01.01.2024\tG\r\n", 1, 1},
        {"bookings count no number", " 1 \r\nG\tA\t1\t1\t\t\r\nx\r\n", 1, 0},
        {"more than 32767 rows", viele, 32767, 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        // Before the window is built, because its constructor reads the file and reports the
        // damage.
        seitendatei(datei, fall.inhalt);
        F_Wareneinaus f;
        const QStringList texte = meldungen();
        // One message for each damaged file, however many of its rows are affected.
        ASSERT_EQ(texte.size(), 1);
        EXPECT_TRUE(texte[0].contains(QDir::toNativeSeparators(datenordner + datei))) << texte[0].toStdString();
        EXPECT_EQ(f.liw->zeilenanzahl(), fall.waren);
        EXPECT_EQ(f.li->zeilenanzahl(), fall.buchungen);
        // Only the case with the short rows has a booking; the last cells of both rows are looked
        // at, which the file did not supply.
        if (fall.buchungen == 1) {
            EXPECT_EQ(f.li->zelltext(1, 5), QString());
            EXPECT_EQ(f.liw->zelltext(1, 6), QString());
        }
    }
}

TEST_F(WarenTest, AFileThatCannotBeWrittenKeepsTheWindowOpenAndTheOldFileWhole)
{
    seitendatei(datei, " 1 \r\nG\tA\t1\t1\t\t\r\n 0 \r\n");
    const QByteArray alt = roh(datei);
    F_Wareneinaus f;
    // Shown, so that being visible after the failed closing says something.
    f.show();
    ware(f, QStringLiteral("G"), QStringLiteral("B"), QStringLiteral("2"));
    // Makes the next writing of this file fail as if the disk were full, which is the reason the
    // message has to name at its end.
    schreibenscheitern(datei);
    f.abbvKlick();
    const QStringList texte = meldungen();
    ASSERT_EQ(texte.size(), 1);
    // The window's sentence, then the file and why: the disk is full.
    EXPECT_TRUE(texte[0].contains(QStringLiteral("kann nicht geschrieben werden")));
    EXPECT_TRUE(texte[0].endsWith(QStringLiteral("Sichern von \"%1\": %2")
                                      .arg(QDir::toNativeSeparators(datenordner + datei),
                                           Dateiersetzung::systemgrund(ENOSPC))))
        << texte[0].toStdString();
    EXPECT_TRUE(f.isVisible());
    // The added product is still in the list, so the user loses nothing and can close again.
    EXPECT_EQ(f.liw->zeilenanzahl(), 2);
    EXPECT_EQ(roh(datei), alt);
    // Lifts the arranged failure, and the same window then saves and closes.
    Schreibpunkte::zuruecksetzen();
    f.abbvKlick();
    EXPECT_FALSE(f.isVisible());
    // The two count lines and the two products; there are no bookings.
    EXPECT_EQ(zeilen(datei).size(), 4);
}

} // namespace

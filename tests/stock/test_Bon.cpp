/*
 * Checks the path of numbered voucher blocks from typed fields to a takings report.
 * Bedienungszeile computes the blocks and forms one line of fixed places per serving person.
 * F_Bon_Personen checks the fields and puts that line into a list box, F_Bon_Startmodul loads and
 * writes the list as a .BON file, and F_Bon_Listen turns such lines into the report. The tests set
 * widgets and call the click methods directly; windows opened by a click are worked by a handler,
 * which has to be set before that click. Messages are collected and fetched with meldungen(), so a
 * table of cases can share one window.
 */
#include "stock/Stockumgebung.h"

#include "core/Einstellslots.h"
#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Einstellwerte.h"
#include "core/hilfe/S_Dateispeichern.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "stock/Bedienungszeile.h"
#include "stock/F_Bon_Listen.h"
#include "stock/F_Bon_Personen.h"
#include "stock/F_Bon_Startmodul.h"
#include "support/Mitgliederlistenattrappe.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include <functional>

#include "core/Textdatei.h"

namespace {

using Bedienungszeile::Block;

// Textdatei::kodieren() supplies the bytes of the text; the CR LF is added here because a line
// from Bedienungszeile::bilden() carries no line end of its own.
QByteArray Textdatei_zeile(const QString& zeile)
{
    return Textdatei::kodieren(zeile) + "\r\n";
}

class BonTest : public Stockumgebung
{
protected:
    // Passed to the windows when they are built. It stays empty unless a test fills it, and that
    // has to happen before the window is constructed, because the pick list of names is checked
    // right after construction.
    Mitgliederlistenattrappe mitglieder;

    // Answers the name dialog with `name` and lets `person` fill the
    // serving-person window and store.
    void fensterskript(const QString& name, std::function<void(F_Bon_Personen&)> person = {})
    {
        // Both values are captured by copy: the handler runs later, inside a click, when the
        // arguments of fensterskript() are long gone.
        dialoge.fensterbehandlung = [name, person](QWidget& w) {
            if (auto* d = qobject_cast<S_Dateispeichern*>(&w)) {
                d->t->setText(name);
                d->ok->click();
            } else if (auto* p = qobject_cast<F_Bon_Personen*>(&w)) {
                // With no function given, the person window is left untouched and nothing is
                // stored, which stands for a user who cancels.
                if (person)
                    person(*p);
            } else {
                // A window of a kind the test did not expect is put away, so that it does not stay
                // open in front of the one under test.
                w.hide();
            }
        };
    }
    // Fills everything but the blocks with values that pass the checks, so a case can spoil one
    // field afterwards and get just that one fault. Call it after aktivieren(), which sets the
    // fields anew.
    static void person(F_Bon_Personen& p, const QString& name, const QString& datum = QStringLiteral("15.06.2024"))
    {
        p.kom->setText(name);
        p.t[0]->setText(QStringLiteral("Hauptstraße 1"));
        p.t[1]->setText(QStringLiteral("Großdorf"));
        p.tdat->setText(datum);
        p.ttime[0]->setText(QStringLiteral("18:00:00"));
        p.ttime[1]->setText(QStringLiteral("23:00:00"));
    }
    static void block(F_Bon_Personen& p, int k, const QString& wert, const QString& von, const QString& bis,
                      const QString& rueck)
    {
        p.tw[std::size_t(k)]->setText(wert);
        p.tv[std::size_t(k)]->setText(von);
        // The last number has to be set after the first one: a change of the first number below
        // the last copies it into the last. With 200 standing there, typing 50 as first number
        // would turn a last number set earlier into 50.
        p.tb[std::size_t(k)]->setText(bis);
        p.tr_[std::size_t(k)]->setText(rueck);
    }
};

TEST(Bonblock, CountsAndTakingsOfEachKindOfBlock)
{
    struct Fall
    {
        const char* was;
        Block block;
        // The count is right-aligned in six places, as it stands in the window; a faulty block
        // gives six question marks here and nine for the takings.
        const char* anzahl;
        const char* einnahme;
    };
    // Sold are the numbers from the first up to the one before the returned number, or up to and
    // including the last if "0" is returned: 101 to 200 with 137 back gives 137 - 101 = 36, times
    // 1,50 makes 54,00. Equal texts for first and last mean an unused block, so 5 and 5 count 0
    // while 5 and 05 count 5 - 5 + 1 = 1. An empty returned field is not the text "0" and is
    // therefore compared as number 0 with the first number.
    const Fall faelle[] = {
        {"all zero", {"0,00", "0", "0", "0"}, "     0", "0,00"},
        {"none back", {"1,50", "101", "200", "0"}, "   100", "150,00"},
        {"returned 137", {"1,50", "101", "200", "137"}, "    36", "54,00"},
        {"all came back", {"1,50", "101", "200", "101"}, "     0", "0,00"},
        {"same text", {"1,00", "5", "5", "0"}, "     0", "0,00"},
        {"5 and 05 differ as texts", {"1,00", "5", "05", "0"}, "     1", "1,00"},
        {"returned above last", {"1,00", "101", "200", "201"}, "??????", "?????????"},
        {"returned below first", {"1,00", "101", "200", "100"}, "??????", "?????????"},
        {"last below first", {"1,00", "101", "100", "0"}, "??????", "?????????"},
        {"empty returned is number 0", {"1,00", "101", "200", ""}, "??????", "?????????"},
        {"empty returned, first 0", {"1,00", "0", "10", ""}, "     0", "0,00"},
        {"exact cents: 0,33 x 3", {"0,33", "1", "3", "0"}, "     3", "0,99"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const auto e = Bedienungszeile::blockberechnen(f.block);
        EXPECT_EQ(e.anzahltext, QString::fromUtf8(f.anzahl));
        EXPECT_EQ(e.einnahmetext, QString::fromUtf8(f.einnahme));
    }
}

TEST_F(BonTest, TheFileHoldsEachFieldAtItsPlaceByteForByte)
{
    fensterskript(QStringLiteral("fest"), [](F_Bon_Personen& p) {
        // The name has 35 characters and its field 30, so " Berg" is cut off in the expected line.
        person(p, QStringLiteral("Müller Hans-Joachim von und zu Berg"));
        block(p, 0, QStringLiteral("1,50"), QStringLiteral("101"), QStringLiteral("200"), QStringLiteral("137"));
        block(p, 19, QStringLiteral("999,99"), QStringLiteral("999998"), QStringLiteral("999999"), QStringLiteral("0"));
        p.okKlick(0);
    });
    {
        F_Bon_Startmodul f(mitglieder);
        f.aktivieren();
        f.neueskontoKlick();
        EXPECT_EQ(kontoname, datenordner + QStringLiteral("FEST.BON"));
        EXPECT_EQ(f.kom->text(), QStringLiteral("FEST.BON"));
        f.lineuKlick(0);
        EXPECT_TRUE(meldungen().isEmpty());
        f.abbvKlick();
    }
    // The places are: name 30, blank, street 20, blank, town 20, blank, date 10, blank, two times
    // of 8, together 100. Then come four runs of 20 fields with six places each: all values, all
    // first, all last and all returned numbers, which ends at 580. The total follows: 54,00 + 2 x
    // 999,99 = 2053,98. Values are stored with a point, the total with a comma. The literals are
    // split after \xDF because a following e or d would be read as part of the hex number.
    QByteArray z = QByteArray("M\xFCller Hans-Joachim von und zu") + " " + "Hauptstra\xDF" "e 1" + QByteArray(8, ' ')
                   + "Gro\xDF" "dorf" + QByteArray(13, ' ') + "15.06.2024" + " " + "18:00:00" + "23:00:00"
                   + "  1.50" + QByteArray("  0.00").repeated(18) + "999.99" + "   101"
                   + QByteArray("     0").repeated(18) + "999998" + "   200" + QByteArray("     0").repeated(18)
                   + "999999" + "   137" + QByteArray("     0").repeated(19) + "2053,98\r\n";
    // The expected line is built with one byte per character, so its size counts places: 580 + 7
    // for the total + 2 for CR LF. In UTF-8 the umlauts take two bytes and the size would no
    // longer show this.
    ASSERT_EQ(z.size(), 589);
    EXPECT_EQ(roh(QStringLiteral("FEST.BON")), alsUtf8(z));

    // Read back, the fields come out as typed.
    const auto b = Bedienungszeile::lesen(zeilen(QStringLiteral("FEST.BON")).value(0));
    EXPECT_EQ(b.strasse, QStringLiteral("Hauptstraße 1"));
    // Stored as 999.99 and handed back with the comma; the last block proves that the runs are cut
    // at the right places to their end.
    EXPECT_EQ(b.block[19].wert, QStringLiteral("999,99"));
    EXPECT_EQ(b.block[0].rueck, QStringLiteral("137"));
}

// Values, numbers, totals and times that would shift the fixed places are
// refused with the other faults, and nothing is stored.
TEST_F(BonTest, FieldsThatWouldNotKeepTheirPlacesAreRefused)
{
    struct Fall
    {
        const char* was;
        std::function<void(F_Bon_Personen&)> eingabe;
        QStringList fehler;
    };
    const Fall faelle[] = {
        {"name and date", [](F_Bon_Personen& p) { person(p, QStringLiteral(" "), QStringLiteral("31.02.2024")); },
         {"...der Name der Bedienung eingegeben werden muß.", "...das Datum nicht korrekt ist."}},
        {"value 1234,50",
         [](F_Bon_Personen& p) {
             person(p, QStringLiteral("A"));
             // With its two decimals this value needs seven characters, one more than its place in
             // the line, and would push all later fields to the right.
             block(p, 3, QStringLiteral("1234,50"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0"));
         },
         {"...der Wert eines Bons zwischen 0,00 und 999,99 liegen muß."}},
        {"value 1,505: stored with two decimals, its takings would not match",
         [](F_Bon_Personen& p) {
             person(p, QStringLiteral("A"));
             // 36 x 1,505 is 54,18, but a value rounded to two decimals would give 54,00 or 54,36,
             // so the stored total could not be recomputed from the stored block.
             block(p, 3, QStringLiteral("1,505"), QStringLiteral("1"), QStringLiteral("36"), QStringLiteral("0"));
         },
         {"...der Wert eines Bons höchstens zwei Nachkommastellen haben darf."}},
        {"short time",
         [](F_Bon_Personen& p) {
             person(p, QStringLiteral("A"));
             p.ttime[0]->setText(QStringLiteral("8:00"));
         },
         {"...die Zeiten im Format hh:mm:ss angegeben werden müssen."}},
        {"total of eleven characters",
         [](F_Bon_Personen& p) {
             person(p, QStringLiteral("A"));
             // Each block alone is within its limits: 999999 x 999,99 = 999989000,01. Only the sum
             // of all twenty, 19999780000,20, is too long for the ten places of the total.
             for (int k = 0; k < 20; ++k)
                 block(p, k, QStringLiteral("999,99"), QStringLiteral("1"), QStringLiteral("999999"),
                       QStringLiteral("0"));
         },
         {"...die Gesamteinnahmen höchstens 10 Stellen haben dürfen."}},
    };
    roListBox liste;
    liste.spalteHinzufuegen(QString());
    F_Bon_Personen p(liste, mitglieder);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        // Sets the fields back to those of a new person. Without it the value 1,505 from one case
        // would add its fault to the next.
        p.aktivieren();
        fall.eingabe(p);
        p.okKlick(0);
        QString erwartet = QStringLiteral("Die Daten können nicht übernommen werden, weil...\r\n\r\n");
        for (const QString& z : fall.fehler)
            erwartet += z + QStringLiteral("\r\n");
        EXPECT_EQ(meldungen(), QStringList{erwartet});
        EXPECT_EQ(liste.zeilenanzahl(), 0);
    }
}

TEST_F(BonTest, FieldEventsDefaultsAndNextLineWrapAround)
{
    // The pick list holds "surname first name" without the blanks around each.
    mitglieder.zeilen = {{1, QStringLiteral("Zander"), QStringLiteral("Anna")},
                         {2, QStringLiteral(" Ähler  "), QStringLiteral(" Bert ")}};
    roListBox liste;
    liste.spalteHinzufuegen(QString());
    liste.setSortiert(true);
    F_Bon_Personen p(liste, mitglieder);
    // Entries of the pick list count from 0, rows of the list box from 1. Ä is ordered like A, so
    // Ähler stands before Zander although it was given second.
    EXPECT_EQ(p.kom->eintrag(0), QStringLiteral("Ähler Bert"));
    EXPECT_EQ(p.kom->eintrag(1), QStringLiteral("Zander Anna"));
    p.aktivieren();

    // Leaving a first number with the last at "0" makes a block of 100;
    // lowering the first below the last copies it.
    p.tv[0]->setText(QStringLiteral("101"));
    // The completion belongs to leaving the field, not to typing: 101 + 99 = 200 closes a block of
    // 100.
    p.tvVerlassen(0);
    EXPECT_EQ(p.tb[0]->text(), QStringLiteral("200"));
    p.tv[0]->setText(QStringLiteral("50"));
    EXPECT_EQ(p.tb[0]->text(), QStringLiteral("50"));
    p.tv[0]->setText(QStringLiteral("250"));
    // 250 is above the last number 50, so nothing is copied and the block stays faulty; the total
    // shows its ten question marks at once.
    EXPECT_EQ(p.tb[0]->text(), QStringLiteral("50"));
    EXPECT_EQ(p.bezsumme->text(), QStringLiteral("??????????"));

    // A faulty block: the hint, then a line ending in ten question marks.
    person(p, QStringLiteral("Zander Anna"));
    p.okKlick(1);
    EXPECT_TRUE(meldungen().value(0).startsWith(QStringLiteral("Hinweis\r\n\r\nMit den aktuellen Einstellungen")));
    ASSERT_EQ(liste.zeilenanzahl(), 1);
    EXPECT_TRUE(liste.zeilentext(1).endsWith(QStringLiteral("??????????")));
    EXPECT_EQ(p.kom->text(), QString()); // a new person follows a new one

    // The default values come back for every new person.
    block(p, 2, QStringLiteral("2,5"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
    // The answer is queued before the click, because the question whether to store the defaults is
    // asked during it.
    dialoge.antworten.push_back(Antwort::Ja);
    p.bonstandardKlick();
    // One line per block, the third being block 2, with the value as typed. Only when it is loaded
    // into the field does it become 2,50.
    EXPECT_EQ(zeilen(QStringLiteral("F_Bon_Personen_ZEB7.STD")).value(2), QStringLiteral("2,5"));
    EXPECT_EQ(zeilen(QStringLiteral("F_Bon_Personen_ZEB7.STD")).size(), 20);
    person(p, QStringLiteral("Ähler Bert"));
    p.okKlick(0);
    p.aktivieren();
    EXPECT_EQ(p.tw[2]->text(), QStringLiteral("2,50"));

    // "OK + Nächster" on the last line makes the first current.
    ASSERT_EQ(liste.zeilenanzahl(), 2);
    // The list is sorted, so Ähler is row 1 and Zander row 2, though Zander was stored first.
    liste.setAktuelleZeile(2);
    p.aktivieren();
    p.okKlick(1);
    EXPECT_EQ(liste.aktuelleZeile(), 1);
    EXPECT_EQ(p.kom->text(), Bedienungszeile::lesen(liste.zeilentext(1)).name);
}

// A new file named like an existing one, in any case, opens it: nothing
// of it is replaced by the new lines alone.
TEST_F(BonTest, NewFileWithTheNameOfAnExistingOneOpensIt)
{
    Bedienungszeile::Bedienung b;
    b.name = QStringLiteral("Alt");
    b.datum = QStringLiteral("01.05.2024");
    const QString alt = Bedienungszeile::bilden(b);
    seitendatei(QStringLiteral("FEST.BON"), Textdatei_zeile(alt));
    fensterskript(QStringLiteral("fest"), [](F_Bon_Personen& p) {
        person(p, QStringLiteral("Neu"));
        p.okKlick(0);
    });
    {
        F_Bon_Startmodul f(mitglieder);
        f.aktivieren();
        f.neueskontoKlick();
        EXPECT_EQ(f.kom->text(), QStringLiteral("FEST.BON"));
        // The row of the existing file is already there before a person is added; with an empty
        // list here, closing would write the new line alone.
        EXPECT_EQ(f.li->zeilenanzahl(), 1);
        f.lineuKlick(0);
        f.abbvKlick();
    }
    const QStringList z = zeilen(QStringLiteral("FEST.BON"));
    ASSERT_EQ(z.size(), 2);
    // "Alt" comes before "Neu" by the alphabet as well as by the order of entry, so the old line
    // is the first in either case.
    EXPECT_EQ(z[0], alt);
}

TEST_F(BonTest, ALeftNewFileIsNotCreatedAndACancelledPersonWritesItUnchanged)
{
    fensterskript(QStringLiteral("leer"));
    {
        F_Bon_Startmodul f(mitglieder);
        f.neueskontoKlick();
        EXPECT_TRUE(f.lineu[0]->isEnabled());
        f.berechnenKlick();
        EXPECT_EQ(meldungen(), QStringList{QStringLiteral("Die Bedienungsliste ist leer")});
        f.abbvKlick();
    }
    // No person window was opened for this new file, so closing leaves nothing behind on the disk.
    EXPECT_FALSE(QFile::exists(datenordner + QStringLiteral("LEER.BON")));
    {
        F_Bon_Startmodul f(mitglieder);
        EXPECT_EQ(f.kom->eintragsanzahl(), 0);
        EXPECT_FALSE(f.lineu[0]->isEnabled());
        f.neueskontoKlick();
        f.lineuKlick(0); // the person window is closed without storing
        f.abbvKlick();
    }
    // Expected is content without a single byte: neither a byte-order mark nor an empty line for
    // an empty list.
    EXPECT_EQ(roh(QStringLiteral("LEER.BON")), QByteArray());
}

TEST_F(BonTest, AFileThatCannotBeWrittenKeepsTheListAndTheOldFile)
{
    Bedienungszeile::Bedienung b;
    b.name = QStringLiteral("Alt");
    b.datum = QStringLiteral("01.05.2024");
    seitendatei(QStringLiteral("FEST.BON"), Textdatei_zeile(Bedienungszeile::bilden(b)));
    const QByteArray alt = roh(QStringLiteral("FEST.BON"));
    fensterskript(QString(), [](F_Bon_Personen& p) {
        person(p, QStringLiteral("Neu"));
        p.okKlick(0);
    });
    F_Bon_Startmodul f(mitglieder);
    // Shown explicitly, since the check that the window is still open after the failed closing
    // would mean nothing for a window never shown.
    f.show();
    f.kom->setText(QStringLiteral("FEST.BON"));
    f.lineuKlick(0);
    // Set up only after the old file was prepared and loaded, so that the failure hits the writing
    // on closing.
    schreibenscheitern(QStringLiteral("FEST.BON"));
    f.abbvKlick();
    EXPECT_EQ(meldungen().size(), 1);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.li->zeilenanzahl(), 2);
    EXPECT_EQ(roh(QStringLiteral("FEST.BON")), alt);
}

TEST_F(BonTest, TakingsListWithSubtotalsDateFilterAndColumns)
{
    auto zeile = [](const char* name, const char* datum, const char* wert) {
        Bedienungszeile::Bedienung b;
        b.name = QString::fromUtf8(name);
        b.strasse = QStringLiteral("Weg 1");
        b.ort = QStringLiteral("Ort");
        b.datum = QString::fromUtf8(datum);
        // Numbers 1 to 1000 with none returned make 1000 vouchers, so the takings are a thousand
        // times the value: 1,50 gives 1.500,00.
        b.block[0] = {QString::fromUtf8(wert), QStringLiteral("1"), QStringLiteral("1000"), QStringLiteral("0")};
        return Bedienungszeile::bilden(b);
    };
    QStringList linien{zeile("Anna", "01.05.2024", "1,50"), zeile("Anna", "02.05.2024", "0,50"),
                       zeile("Bert", "01.05.2024", "1,00")};
    QString kaputt = zeile("Carl", "01.05.2024", "1,00");
    // The total starts at position 580. Question marks there stand for a faulty block; the report
    // counts such a line as 0,00 but still lists it.
    kaputt.replace(580, 10, QStringLiteral("??????????"));
    linien << kaputt;
    struct Fall
    {
        const char* was;
        std::initializer_list<int> spalten;
        bool zwischen;
        const char* datum;
        QStringList zeilen;
    };
    // The subtotal follows a change of name: Anna has 1.500 + 500 = 2.000. On 01.05.2024 alone the
    // sum is 1.500 + 1.000 + 0 = 2.500. The label stands in the first chosen column and the amount
    // in the takings column; if takings is the only column they share a cell, and if it is not
    // chosen the grand total gets a cell of its own.
    const Fall faelle[] = {
        {"all columns, subtotals", {0, 1, 2, 3, 4, 5}, true, "",
         {"<Bedienung (Name)|<Straße|<Wohnort|<Bed.-Datum|<Bed.-Zeit von-bis|>Einnahmen|", "#s#",
          "Anna|Weg 1|Ort|01.05.2024|00:00:00 00:00:00|1.500,00 €|",
          "Anna|Weg 1|Ort|02.05.2024|00:00:00 00:00:00|500,00 €|", "Zwischensumme: |||||2.000,00 €|", "#s#",
          "Bert|Weg 1|Ort|01.05.2024|00:00:00 00:00:00|1.000,00 €|", "Zwischensumme: |||||1.000,00 €|", "#s#",
          "Carl|Weg 1|Ort|01.05.2024|00:00:00 00:00:00|0,00 €|", "Zwischensumme: |||||0,00 €|", "#s#",
          "Gesamtsumme: |||||3.000,00 €|", "#e#"}},
        {"one date, takings only", {5}, true, "01.05.2024",
         {">Einnahmen|", "#s#", "1.500,00 €|", "Zwischensumme: 1.500,00 €|", "#s#", "1.000,00 €|",
          "Zwischensumme: 1.000,00 €|", "#s#", "0,00 €|", "Zwischensumme: 0,00 €|", "#s#",
          "Gesamtsumme: 2.500,00 €|", "#e#"}},
        {"street only, no subtotals", {1}, false, "02.05.2024",
         {"<Straße|", "#s#", "Weg 1|", "#s#", "Gesamtsumme: |500,00 €|", "#e#"}},
    };
    F_Bon_Listen f(linien);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        for (QCheckBox* k : f.kon)
            k->setChecked(false);
        for (int i : fall.spalten)
            f.kon[std::size_t(i)]->setChecked(true);
        // kon[0] to kon[5] choose the columns, kon[6] the subtotals. The loop before clears all of
        // them, so no choice of the previous case remains.
        f.kon[6]->setChecked(fall.zwischen);
        // An empty date text has the terminating zero as its first character and so selects the
        // option for all dates.
        f.opti[*fall.datum ? 1 : 0]->setChecked(true);
        f.tdat->setText(QString::fromUtf8(fall.datum));
        f.okKlick();
        EXPECT_TRUE(meldungen().isEmpty());
        EXPECT_EQ(bericht(QStringLiteral("F_BONL.TXT")), QStringList{QStringLiteral("#t#")} + fall.zeilen);
    }
    for (QCheckBox* k : f.kon)
        k->setChecked(false);
    f.opti[1]->setChecked(true);
    f.tdat->setText(QStringLiteral("1.5."));
    f.okKlick();
    EXPECT_EQ(meldungen(), QStringList{QStringLiteral(
                               "Die Liste kann nicht erstellt werden, weil...\r\n\r\n...mindestens eine Listenauswahl "
                               "getroffen werden muß.\r\n...das zu berücksichtigende Buchungsdatum nicht korrekt "
                               "ist.\r\n")});
    // Closing keeps the choices even though the list was just refused: the chosen option and the
    // date exactly as typed.
    f.abbvKlick();
    EXPECT_EQ(einstellwerte[Einstellslot::bonlistenauswahl], 1);
    EXPECT_EQ(einstelltexte[Einstelltextslot::bonlistendatum], QStringLiteral("1.5."));
}

} // namespace

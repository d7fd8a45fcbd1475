/*
 * These tests drive the ranking window from its choices to the finished report and compare
 * RANGLIST.TXT line by line. SetUp fills the database and the main list, oeffnen builds a window
 * on that list, a test sets fields and boxes and clicks ok, and tabelle supplies the lines
 * expected for one discipline and class. Database, main list, settings and message log are shared
 * between fixture and window, so members, results and settings must be in place before a window
 * opens. Two tests run the same window again to show that each run reads the main list afresh.
 */
#include "training/ergebnislisten/Ergebnislistenumgebung.h"

#include "core/Einstellslots.h"
#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Einstellwerte.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"
#include "training/ergebnislisten/T_Rangliste.h"

#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>

#include <functional>
#include <memory>

// A, B, C and D of the ranking's example in "Luftgewehr", D alone in
// "Luftpistole", a member who left with the best results.
class T_RanglisteTest : public Ergebnislistenumgebung
{
protected:
    // The numbers are chosen so that the number of counted results decides the order. With two,
    // Adler (95 + 93) and Bauer (94 + 94) tie at 188; with all, Adler's 90 pulls him down to 278 /
    // 3 = 92,67, behind Bauer's 94,00. Changing one value shifts the expected tables of several
    // tests.
    void SetUp() override
    {
        Ergebnislistenumgebung::SetUp();
        const QString t = QStringLiteral("Training");
        const int a = mitglied(QStringLiteral("Adler"), QStringLiteral("Anna"), QStringLiteral("A"), 1);
        const int b = mitglied(QStringLiteral("Bauer"), QStringLiteral("Bernd"), QStringLiteral("A"), 2);
        const int c = mitglied(QStringLiteral("Christ"), QStringLiteral("Carl"), QStringLiteral("A"), 1);
        const int d = mitglied(QStringLiteral("Dorn"), QStringLiteral("Dora"), QStringLiteral("P"), 0);
        const int e = mitglied(QStringLiteral("Eck"), QStringLiteral("Emil"), QStringLiteral("Z"), 2);
        for (const auto& [id, wert] : std::vector<std::pair<int, double>>{
                 {a, 93}, {a, 95}, {a, 90}, {b, 94}, {b, 94}, {c, 96}, {d, 92}, {d, 91}, {e, 99}, {e, 99}})
            ergebnis(id, 0, QStringLiteral("01.03.2024"), wert, 0, t);
        // If the Null result counted, Adler would show 4 instead of 3 results when all are ranked.
        ergebnis(a, 0, QStringLiteral("02.03.2024"), QVariant(), 0, t);
        ergebnis(d, 5, QStringLiteral("01.03.2024"), 80, 0, t);
        // The one result from 2023: it makes Dorn's 150 in "Luftpistole" without a period and
        // drops out once the period is 2024, leaving 80.
        ergebnis(d, 5, QStringLiteral("01.03.2023"), 70, 0, t);
        hauptlistefuellen();
        // Status A and P are switched on here, before any window opens. Eck has status Z, so his
        // two 99s stay out until a test ticks kon[3].
        einstellwerte[Einstellslot::ergebnisstatus] = 1;
        einstellwerte[Einstellslot::ergebnisstatusPassiv] = 1;
    }

    std::unique_ptr<T_Rangliste> oeffnen()
    {
        auto f = std::make_unique<T_Rangliste>(liste);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns the window.
        EXPECT_TRUE(f->geladen());
        f->aktivieren();
        return f;
    }

    // Expected lines of one table; a report with several tables is these lists joined in order.
    // The two empty lines at the end belong to each table, the last one included. A row whose
    // place is shared starts with an empty first column.
    static QStringList tabelle(const QString& titel, const QString& dritte, const QStringList& zeilen)
    {
        return QStringList{QStringLiteral("Rangliste"), titel, dritte, QString(), QStringLiteral("#t#"),
                           QStringLiteral(">Platz|<Nachname|<Vorname|>Anz|>Ringe|>Punkte|"), QStringLiteral("#s#")}
               + zeilen + QStringList{QStringLiteral("#e#"), QString(), QString()};
    }
};

// N = 2 without class separation: C has one result and is not ranked, A
// and B share place 1, D takes place 3; the empty result does not count.
// With class separation each class gets its own table headed by its full
// name; the member without a class is in none, so "Luftpistole" is gone.
TEST_F(T_RanglisteTest, BesteZweiMitUndOhneKlassentrennung)
{
    auto f = oeffnen();
    f->t[0]->setText(QStringLiteral("2"));
    f->ok->click();
    const QString zwei = QStringLiteral("Es wurden die 2 besten Ergebnisse berücksichtigt.");
    EXPECT_EQ(berichtstext(QStringLiteral("RANGLIST.TXT")),
              erwartet(tabelle(QStringLiteral("  Luftgewehr - Alle Klassen"), zwei,
                               {QStringLiteral("1|Adler|Anna|2|188,0|94,00|"), QStringLiteral("|Bauer|Bernd|2|188,0|94,00|"),
                                QStringLiteral("3|Dorn|Dora|2|183,0|91,50|")})
                       + tabelle(QStringLiteral("  Luftpistole - Alle Klassen"), zwei,
                                 {QStringLiteral("1|Dorn|Dora|2|150,0|75,00|")})));
    EXPECT_EQ(viewerGeoeffnet(), 1);
    EXPECT_EQ(listendatei, QStringLiteral("RANGLIST.TXT"));

    f->optiklas[1]->setChecked(true);
    f->ok->click();
    // Christ is in Adler's class but has one result, so each class is left with a single row and
    // the places start at 1 again. The class name is padded to 20 characters, "Schüler" with 13
    // blanks, while "Alle Klassen" above is not padded.
    EXPECT_EQ(berichtstext(QStringLiteral("RANGLIST.TXT")),
              erwartet(tabelle(QStringLiteral("  Luftgewehr - ") + QStringLiteral("Schüler").leftJustified(20), zwei,
                               {QStringLiteral("1|Adler|Anna|2|188,0|94,00|")})
                       + tabelle(QStringLiteral("  Luftgewehr - ") + QStringLiteral("Herren").leftJustified(20), zwei,
                                 {QStringLiteral("1|Bauer|Bernd|2|188,0|94,00|")})));
}

// An empty field becomes "0" and ranks by all results; "Ausgetretene"
// brings in the member who left; a period restricts every kind.
TEST_F(T_RanglisteTest, LeeresFeldRanktUeberAlleErgebnisse)
{
    auto f = oeffnen();
    f->t[0]->setText(QStringLiteral(" "));
    f->kon[3]->setChecked(true);
    f->tdat[0]->setText(QStringLiteral("01.01.2024"));
    f->tdat[1]->setText(QStringLiteral("31.12.2024"));
    f->ok->click();
    EXPECT_EQ(f->t[0]->text(), QStringLiteral("0"));
    const QString alle = QStringLiteral("Es wurde der Durchschnitt aller Ergebnisse berechnet.");
    // The average decides, not the sum: Christ's single 96 stands above Bauer's 188 from two
    // results.
    EXPECT_EQ(berichtstext(QStringLiteral("RANGLIST.TXT")),
              erwartet(tabelle(QStringLiteral("  Luftgewehr - Alle Klassen"), alle,
                               {QStringLiteral("1|Eck|Emil|2|198,0|99,00|"), QStringLiteral("2|Christ|Carl|1|96,0|96,00|"),
                                QStringLiteral("3|Bauer|Bernd|2|188,0|94,00|"),
                                QStringLiteral("4|Adler|Anna|3|278,0|92,67|"),
                                QStringLiteral("5|Dorn|Dora|2|183,0|91,50|")})
                       + tabelle(QStringLiteral("  Luftpistole - Alle Klassen"), alle,
                                 {QStringLiteral("1|Dorn|Dora|1|80,0|80,00|")})));
    f->abbv->click();
    EXPECT_EQ(einstellwerte[Einstellslot::ranglisteSerien], 0);
    // A second window shows what the first one stored on closing: the period choice returns, the
    // tick for members who left does not.
    auto g = oeffnen();
    EXPECT_FALSE(g->kon[3]->isChecked());
    EXPECT_TRUE(g->optizeit[1]->isChecked());
}

// Averages equal to two decimals share a place; nobody ranked leaves the
// head alone; the faults come in their order under the window's heading.
TEST_F(T_RanglisteTest, GleichePunkteUndVerweigerung)
{
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("delete from Ergebnisse")));
    // The rows still stand in the order SetUp created the members: Adler, Bauer, Christ.
    const int a = liste.zeilen[0].id;
    const int b = liste.zeilen[1].id;
    const int c = liste.zeilen[2].id;
    for (double w : {95.0, 95.0, 96.0})
        ergebnis(a, 0, QStringLiteral("01.03.2024"), w, 0, QStringLiteral("Training")); // 95,333
    for (double w : {95.0, 95.002, 96.0})
        ergebnis(b, 0, QStringLiteral("01.03.2024"), w, 0, QStringLiteral("Training")); // 95,334
    for (double w : {95.0, 95.0, 95.99})
        ergebnis(c, 0, QStringLiteral("01.03.2024"), w, 0, QStringLiteral("Training")); // 95,33
    auto f = oeffnen();
    f->t[0]->setText(QStringLiteral("3"));
    f->ok->click();
    const QStringList zeilen = berichtstext(QStringLiteral("RANGLIST.TXT")).split(QStringLiteral("\r\n"));
    const qsizetype s = zeilen.indexOf(QStringLiteral("#s#"));
    ASSERT_GT(s, 0);
    // The exact averages are 95,333, 95,334 and 95,33, so Bauer would lead if they were compared
    // unrounded. Rounded to 95,33 they tie and keep the main list's order. The sums are rounded to
    // one decimal, so 285,99 also prints as 286,0.
    EXPECT_EQ(zeilen.mid(s + 1, 3), (QStringList{QStringLiteral("1|Adler|Anna|3|286,0|95,33|"),
                                                 QStringLiteral("|Bauer|Bernd|3|286,0|95,33|"),
                                                 QStringLiteral("|Christ|Carl|3|286,0|95,33|")}));

    // Nobody has nine results, so no table is written at all, not even an empty one.
    f->t[0]->setText(QStringLiteral("9"));
    f->ok->click();
    EXPECT_EQ(berichtstext(QStringLiteral("RANGLIST.TXT")), erwartet({}).chopped(2));

    dialoge.protokoll.clear();
    // The earlier runs left a report behind; without removing it the last check could not show
    // that the refused run wrote nothing.
    QFile::remove(datenordner + QStringLiteral("RANGLIST.TXT"));
    f->alle[1]->click();
    for (int i = 0; i < 4; ++i)
        f->kon[std::size_t(i)]->setChecked(false);
    f->tdat[0]->setText(QStringLiteral("02.03.2024"));
    f->tdat[1]->setText(QStringLiteral("01.03.2024"));
    // An empty field is no fault here, so three lines are expected, and it is still completed to
    // "0" although the run is refused.
    f->t[0]->setText(QString());
    f->ok->click();
    EXPECT_EQ(meldungen(),
              QStringList{QStringLiteral(
                  "Die Rangliste kann nicht erstellt werden, weil...\r\n\r\n"
                  "...zur Berechnung der Rangliste mindestend eine Disziplin ausgewählt werden muß.\r\n"
                  "...mindestens einen Status (Aktiv/Passiv/Verstorben/Ausgetreten) angegeben werden muß.\r\n"
                  "...das Datum 'von' kleiner sein muß als das Datum 'bis'.\r\n")});
    EXPECT_EQ(f->t[0]->text(), QStringLiteral("0"));
    EXPECT_FALSE(QFile::exists(datenordner + QStringLiteral("RANGLIST.TXT")));
}

// Equal points keep the main list's order, so reordering it between two
// runs turns the shared place round; selecting one member there ranks him
// alone.
TEST_F(T_RanglisteTest, FolgtDerHauptlisteZwischenZweiLaeufen)
{
    auto f = oeffnen();
    f->t[0]->setText(QStringLiteral("2"));
    // Reads the file anew at each call and returns the rows between the first "#s#" and the first
    // "#e#". That is the "Luftgewehr" table, since it comes before "Luftpistole".
    const auto luftgewehr = [] {
        const QStringList zeilen = berichtstext(QStringLiteral("RANGLIST.TXT")).split(QStringLiteral("\r\n"));
        const qsizetype s = zeilen.indexOf(QStringLiteral("#s#"));
        return zeilen.mid(s + 1, zeilen.indexOf(QStringLiteral("#e#")) - s - 1);
    };
    f->ok->click();
    EXPECT_EQ(luftgewehr(), (QStringList{QStringLiteral("1|Adler|Anna|2|188,0|94,00|"),
                                         QStringLiteral("|Bauer|Bernd|2|188,0|94,00|"),
                                         QStringLiteral("3|Dorn|Dora|2|183,0|91,50|")}));

    // The window stays open while the list behind it changes; a window that kept a copy of the
    // order from opening would still put Adler first.
    std::swap(liste.zeilen[0], liste.zeilen[1]);
    f->ok->click();
    EXPECT_EQ(luftgewehr(), (QStringList{QStringLiteral("1|Bauer|Bernd|2|188,0|94,00|"),
                                         QStringLiteral("|Adler|Anna|2|188,0|94,00|"),
                                         QStringLiteral("3|Dorn|Dora|2|183,0|91,50|")}));

    f->opti[1]->setChecked(true);
    // The swap touched rows 0 and 1, so Dorn is still at index 3. His place is counted among the
    // selected members, hence 1 instead of 3.
    liste.zeilen[3].selektiert = true; // Dorn
    f->ok->click();
    EXPECT_EQ(luftgewehr(), QStringList{QStringLiteral("1|Dorn|Dora|2|183,0|91,50|")});
}

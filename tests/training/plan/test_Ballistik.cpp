/*
 * Checks the ballistics on two levels: the bare computation with fixed inputs, and the window that
 * feeds it from a projectile table and writes the result to a report. The window tests set fields
 * directly, call the click handlers and then compare the recorded dialogs and the files left in
 * the data folder. Opening again within a test replaces the window, so the rows the new one shows
 * come from the projectile file or the built-in table, not from the old window.
 */
#include "core/Berichtsdatei.h"
#include "core/Datenordner.h"
#include "core/Textdatei.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "training/plan/Dokumentumgebung.h"
#include "training/plan/Ballistik.h"
#include "training/plan/S_Ballistik.h"

#include <QDir>
#include <QLineEdit>

namespace {

// Tests call oeffnen() themselves instead of finding an open window, because one of them has to
// write the projectile file first.
class Ballistikfenster : public Dokumentumgebung
{
protected:
    void TearDown() override
    {
        // The window goes first, while the data folder is still the working folder; the base then
        // switches back.
        fenster.reset();
        Dokumentumgebung::TearDown();
    }
    void oeffnen()
    {
        // On a second call the new window is built before the old one is destroyed, since the
        // assignment releases the old one last.
        fenster = std::make_unique<S_Ballistik>();
        fenster->aktivieren();
    }
    QString geschossdatei() const { return datenordner + QStringLiteral("S_Ballistik_ZEB7.ZEB"); }
    QStringList bericht() const
    {
        QStringList zeilen;
        Textdatei::lesen(datenordner + QStringLiteral("BALLIST.TXT"), zeilen);
        return zeilen;
    }

    std::unique_ptr<S_Ballistik> fenster;
};

// The step and overflow cases copy these values and change single ones. The window test expects
// the same first result row from the built-in table.
const Ballistik::Werte lfb{330, 2.55f, 0.0020067f, 100, 1, 200, 20};

} // namespace

// The first projectile of the built-in table, every cell the example gives.
TEST(Ballistik, BeispielgeschossZelleFuerZelle)
{
    const auto zeilen = Ballistik::berechnen(lfb);
    ASSERT_TRUE(zeilen);
    // A range of 200 in steps of 20 gives 200 / 20 = 10 rows, the first at 20 and not at 0.
    ASSERT_EQ(zeilen->size(), 10);
    EXPECT_EQ(Ballistik::tabellenzeile(zeilen->at(0)),
              QStringLiteral("20,00|-1,85|8,50|317,02|128,14|0,123|0,06184|"));
    // Index 4 is the fifth row, 5 · 20 = 100. Its third cell is zero up to rounding, and a tiny
    // negative value prints as "-0,00", so both spellings pass.
    const QStringList hundert = Ballistik::tabellenzeile(zeilen->at(4)).split(QLatin1Char('|'));
    EXPECT_EQ(hundert[0], QStringLiteral("100,00"));
    EXPECT_TRUE(hundert[2] == QLatin1String("0,00") || hundert[2] == QLatin1String("-0,00")) << hundert[2].toStdString();
    EXPECT_EQ(hundert.mid(3, 4), (QStringList{QStringLiteral("270,00"), QStringLiteral("92,95"),
                                              QStringLiteral("3,254"), QStringLiteral("0,33557")}));
    EXPECT_TRUE(Ballistik::tabellenzeile(zeilen->at(9))
                    .startsWith(QStringLiteral("200,00|-239,88|-136,41|220,91|62,22|13,966|")));
}

// Distances are k · s, so a range that is a multiple of the step gets its
// row although adding 0,1 up ten times in single precision passes 1.
TEST(Ballistik, AbstaendeUndUeberlauf)
{
    // 210 in steps of 20 ends at 200: the remaining 10 is no full step and gets no row. A step
    // equal to the range gives exactly one row.
    const struct
    {
        float r, s;
        int zeilen;
        float letzte;
    } faelle[] = {{1, 0.1f, 10, 1}, {200, 200, 1, 200}, {210, 20, 10, 200}, {0.3f, 0.1f, 3, 0.3f}};
    for (const auto& f : faelle) {
        Ballistik::Werte w = lfb;
        w.r = f.r;
        w.s = f.s;
        const auto zeilen = Ballistik::berechnen(w);
        ASSERT_TRUE(zeilen);
        ASSERT_EQ(zeilen->size(), f.zeilen) << f.r << " " << f.s;
        // Compared with the tolerance of EXPECT_FLOAT_EQ, as a product in single precision may
        // miss the literal in its last bits.
        EXPECT_FLOAT_EQ(zeilen->last().x, f.letzte);
    }
    // An overflow is reported by an empty result for the whole table, not by rows with unusable
    // numbers.
    Ballistik::Werte gross = lfb;
    gross.k = 0.01f;
    gross.r = 5000;
    gross.s = 100;
    EXPECT_FALSE(Ballistik::berechnen(gross));
}

TEST_F(Ballistikfenster, BerechnungSchreibtBerichtOderLehntAb)
{
    oeffnen();
    fenster->li->setAktuelleZeile(fenster->li->zeileSuchen(2, QStringLiteral("BRK")));
    EXPECT_EQ(fenster->t[4]->text(), QStringLiteral("0,00200670"));
    EXPECT_EQ(fenster->tz[0]->text(), QStringLiteral("2,55"));
    fenster->berechnenKlick();
    const QStringList zeilen = bericht();
    ASSERT_EQ(dialoge.protokoll.size(), 1u);
    EXPECT_EQ(dialoge.protokoll[0].text, QStringLiteral("A_Textausgabe"));
    // The length of the list header is not fixed here: the same header, written to a scratch
    // report, encoded and split into lines, tells how many lines to skip.
    Berichtsdatei kopf(QStringLiteral("k"));
    listenkopfschreiben(kopf);
    const int start = int(Textdatei::zeilenteilen(Textdatei::kodieren(kopf.inhalt())).size());
    ASSERT_GT(zeilen.size(), start + 20);
    EXPECT_EQ(zeilen[start], QStringLiteral("Die Ballistik wurde mit folgenden Werten berechnet:"));
    EXPECT_EQ(zeilen[start + 2], QString(47, QLatin1Char(' ')) + QStringLiteral("Kaliber  .22 lfb"));
    // After 47 blanks, "Kaliber" and its two blanks take 9 characters, so the values start at
    // index 47 + 9 = 56, and this number must line up there.
    EXPECT_EQ(zeilen[start + 7].indexOf(QStringLiteral("0,00200670")), 56);
    EXPECT_EQ(zeilen[start + 13], QStringLiteral("#t#"));
    EXPECT_EQ(zeilen[start + 17], QStringLiteral("20,00|-1,85|8,50|317,02|128,14|0,123|0,06184|"));
    EXPECT_EQ(zeilen.last(), QStringLiteral("#e#"));

    dialoge.protokoll.clear();
    // Two rules are broken at once, by the 0 and by a step of 300 beyond the range of the chosen
    // row; one message has to name both.
    fenster->tz[2]->setText(QStringLiteral("0"));
    fenster->tz[4]->setText(QStringLiteral("300"));
    fenster->berechnenKlick();
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{QStringLiteral("Die Berechnung kann nicht ausgeführt werden, weil...\r\n\r\n"
                                         "...zur Berechnung alle Zahlenwerte größer 0 sein müssen.\r\n"
                                         "...der Berechnungsabstand nicht größer als die Schußweite sein darf\r\n")});

    dialoge.protokoll.clear();
    // The values below repeat the overflow case of the bare computation (0,01, 5000 and 100). The
    // failure must come before the report is written, so the earlier one survives byte for byte.
    const QByteArray vorher = dateiinhalt(datenordner + QStringLiteral("BALLIST.TXT"));
    fenster->tz[2]->setText(QStringLiteral("1"));
    fenster->t[4]->setText(QStringLiteral("0,01"));
    fenster->tz[3]->setText(QStringLiteral("5000"));
    fenster->tz[4]->setText(QStringLiteral("100"));
    fenster->berechnenKlick();
    EXPECT_EQ(dialoge.meldungstexte(), QStringList{QStringLiteral("In der Berechnung ist ein Fehler aufgetreten. "
                                                                  "Bitte überprüfen Sie Ihre Eingabewerte!")});
    EXPECT_EQ(dateiinhalt(datenordner + QStringLiteral("BALLIST.TXT")), vorher);
}

TEST_F(Ballistikfenster, FeldgrenzenBeimVerlassen)
{
    oeffnen();
    // A value above the limit is cut to it and one on the limit stays. "1,5" loses its decimals in
    // a field for whole numbers, "2.5" shows that a point is taken as the decimal sign, and plain
    // text is left alone.
    const struct
    {
        sevText* feld;
        const char* eingabe;
        const char* danach;
    } faelle[] = {
        {fenster->t[2], "3001", "3000"},   {fenster->t[2], "2999", "2999"}, {fenster->t[3], "1,5", "1"},
        {fenster->t[4], "0,011", "0,01"},  {fenster->t[4], "0,01", "0,01"}, {fenster->tz[0], "60", "50,00"},
        {fenster->tz[0], "2.5", "2,50"},   {fenster->tz[1], "6000", "5000,00"}, {fenster->tz[2], "51", "50,00"},
        {fenster->tz[3], "5000,5", "5000,00"}, {fenster->tz[4], "1000,01", "1000,00"}, {fenster->t[0], "x", "x"},
    };
    for (const auto& f : faelle) {
        f.feld->setText(QString::fromLatin1(f.eingabe));
        // Called by hand because setting the text does not apply the limits.
        fenster->feldVerlassen(f.feld);
        EXPECT_EQ(f.feld->text(), QString::fromLatin1(f.danach)) << f.eingabe;
    }
}

// Insert, change and delete with their refusals; a TAB or a line break
// pasted into a field never splits a row; only "&Schließen" keeps the table
// in its file, and an empty table stays empty.
TEST_F(Ballistikfenster, GeschosstabelleBearbeitenUndDatei)
{
    oeffnen();
    // The fresh data folder has no projectile file yet, so the built-in table is shown.
    ASSERT_EQ(fenster->li->zeilenanzahl(), 13);
    // The argument of einfuegenKlick picks the action: 0 inserts, 1 changes, 2 deletes. Called
    // directly it bypasses the disabled button, so it must cope with a missing current row itself.
    EXPECT_FALSE(fenster->einfuegen[1]->isEnabled());
    fenster->einfuegenKlick(1); // no current row
    fenster->einfuegenKlick(2);
    EXPECT_EQ(fenster->li->zeilenanzahl(), 13);

    fenster->li->setAktuelleZeile(1);
    fenster->t[0]->setText(QStringLiteral("Eigen\tes"));
    fenster->t[1]->setText(QStringLiteral("V\r\nM"));
    fenster->tz[0]->setText(QStringLiteral("0"));
    // 10000 gets as far as this check only because the field is never left; leaving it would have
    // cut the value to 1000,00.
    fenster->tz[4]->setText(QStringLiteral("10000"));
    fenster->einfuegenKlick(0);
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{QStringLiteral("Der Datensatz kann nicht übernomen werden, weil...\r\n\r\n"
                                         "...das Geschoßgewicht zwischen 0.01 und 99.99 liegen muß.\r\n"
                                         "...die Werte Zielentfernung, Seitenwindgeschwindigkeit, Schußweite und "
                                         "Berechnungsabstände zwischen 0.01 und 9999.99 liegen müssen.\r\n")});
    fenster->tz[0]->setText(QStringLiteral("80,00"));
    fenster->tz[4]->setText(QStringLiteral("10,00"));
    fenster->einfuegenKlick(0);
    ASSERT_EQ(fenster->li->zeilenanzahl(), 14);
    // The tab and the CR LF pair each became one blank. Kept as they were, they would add a cell
    // or a line to the tab-separated file.
    const int eigen = fenster->li->zeileSuchen(1, QStringLiteral("Eigen es"));
    ASSERT_GT(eigen, 0);
    EXPECT_EQ(fenster->li->zelltext(eigen, 2), QStringLiteral("V M"));
    EXPECT_EQ(fenster->li->zelltext(eigen, 3), QStringLiteral("80,00"));
    dialoge.protokoll.clear();
    fenster->li->setAktuelleZeile(eigen);
    fenster->einfuegenKlick(1); // unchanged
    EXPECT_EQ(dialoge.meldungstexte(), QStringList{QStringLiteral("Dieser Datensatz existiert bereits!")});
    EXPECT_EQ(fenster->li->zeilenanzahl(), 14);

    // Escape and the close box drop the changes: no file is written.
    fenster->reject();
    EXPECT_FALSE(QFile::exists(geschossdatei()));
    fenster->abbv->click(); // "&Schließen" keeps the table
    QStringList zeilen;
    ASSERT_TRUE(Textdatei::lesen(geschossdatei(), zeilen));
    // 13 built-in rows and the inserted one; 9 tabs separate the 10 cells of a row.
    EXPECT_EQ(zeilen.size(), 14);
    for (const QString& z : zeilen)
        EXPECT_EQ(z.count(QLatin1Char('\t')), 9);

    oeffnen();
    EXPECT_EQ(fenster->li->zeilenanzahl(), 14);
    // The rows below move up after a deletion, so deleting row 1 again and again empties the
    // table.
    while (fenster->li->zeilenanzahl() > 0) {
        fenster->li->setAktuelleZeile(1);
        dialoge.antworten = {Antwort::Ja};
        fenster->einfuegenKlick(2);
    }
    fenster->abbv->click();
    EXPECT_EQ(dateiinhalt(geschossdatei()), QByteArray());
    // A missing file gave the 13 built-in rows at the start; an empty one must give none, or a
    // table emptied on purpose would come back.
    oeffnen();
    EXPECT_EQ(fenster->li->zeilenanzahl(), 0);

    dialoge.protokoll.clear();
    dialoge.antworten = {Antwort::Ja};
    // Fetching the built-in table replaces the user's own rows, hence the question with "Nein"
    // preselected.
    fenster->geschossladen->click();
    EXPECT_EQ(dialoge.protokoll.at(0).vorbelegt, Antwort::Nein);
    EXPECT_EQ(fenster->li->zeilenanzahl(), 13);
}

// A projectile file with a line of too few cells: the row is listed, its
// missing cells come into the fields as empty or 0, the computation
// refuses it, and "&Ändern" makes a whole row of it.
TEST_F(Ballistikfenster, ZeileMitZuWenigenZellenBleibtBearbeitbar)
{
    // Three cells instead of ten, written before the window opens and reads the file.
    ASSERT_TRUE(Textdatei::schreiben(geschossdatei(), {QStringLiteral(".17 HMR\tVM\t1,1")}));
    oeffnen();
    ASSERT_EQ(fenster->li->zeilenanzahl(), 1);
    fenster->li->setAktuelleZeile(1);
    EXPECT_EQ(fenster->t[0]->text(), QStringLiteral(".17 HMR"));
    EXPECT_EQ(fenster->tz[0]->text(), QStringLiteral("1,10"));
    EXPECT_EQ(fenster->t[2]->text(), QString());
    EXPECT_EQ(fenster->tz[4]->text(), QStringLiteral("0,00"));
    fenster->berechnenKlick();
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{QStringLiteral("Die Berechnung kann nicht ausgeführt werden, weil...\r\n\r\n"
                                         "...zur Berechnung alle Zahlenwerte größer 0 sein müssen.\r\n")});

    // The weight already holds 1,10 from the file; these four are still 0,00 and need a value in
    // range before the row can be taken over.
    for (sevText* feld : {fenster->tz[1], fenster->tz[2], fenster->tz[3], fenster->tz[4]})
        feld->setText(QStringLiteral("10,00"));
    fenster->einfuegenKlick(1);
    ASSERT_EQ(fenster->li->zeilenanzahl(), 1);
    // The row now has all ten cells. Fields that were never filled are written as empty or as 0
    // with their decimals, and the check for taking over a row lets them pass.
    EXPECT_EQ(fenster->li->zeilentext(1), QStringLiteral(".17 HMR\tVM\t1,10\t\t0,000\t0,00000000\t10,00\t10,00\t10,00\t10,00"));
}

/*
 * Fills the table Mannschaften with memberships, runs the team list window over them and compares
 * the report it writes, line by line or by its block headings. The usual path is mitglied() and
 * mannschaft() for the data, listen() to open the window, alleSpalten() for a known choice, then a
 * click on ok; the report is read once listen() has returned. Classes and disciplines are given as
 * slot numbers, counted from 0, while the rows of the window's lists count from 1. Remembered
 * years and discipline names are globals that have to be set before the window opens.
 */
#include "lists/Listenumgebung.h"

#include "core/Einstellslots.h"
#include "core/Einstellwerte.h"
#include "core/KlassenDisziplinen.h"
#include "lists/L_Mannschaftenlisten.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QScopedValueRollback>

namespace {

const QString mannschaftsbericht = QStringLiteral("MANNLIST.TXT");

// Classes "Schüler" (slot 0) and "Herren" (slot 1), disciplines
// "Luftgewehr" (slot 0) and "Luftpistole" (slot 5); reference date
// 20.09.2024.
class MannschaftslisteTest : public Listenumgebung
{
protected:
    // Writes one membership. The years are QVariants so that a null, an empty text and the text
    // "0" can each be stored, cases the list has to cope with. The member number is not checked
    // against the members, which lets a test enter a membership whose member does not exist.
    void mannschaft(int kennung, const QVariant& von, const QVariant& bis, int klasse, int disziplin,
                    const QString& bereich, int nummer)
    {
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Mannschaften (Kennung, Jahr_von, Jahr_bis, Klasse, "
                                                 "Disziplin, Bereich, MS_Nr) values (?, ?, ?, ?, ?, ?, ?)"),
                                  {kennung, von, bis, klasse, disziplin, bereich, nummer}));
    }

    // The handler runs while the window is open and has to close it itself, as each one here does
    // with reject().
    void listen(const std::function<void(L_Mannschaftenlisten&)>& handlung)
    {
        menuepunkt(QStringLiteral("Mmannlist"), [&](QDialog& w) {
            auto* f = qobject_cast<L_Mannschaftenlisten*>(&w);
            ASSERT_NE(f, nullptr);
            handlung(*f);
        });
    }

    // Sets the columns, the team choice and the year outright, so nothing remembered from an
    // earlier opening plays in. A test that wants the team range has to check opti[1] after this
    // call, since opti[0] is checked here and the two exclude each other.
    static void alleSpalten(L_Mannschaftenlisten& f, const QString& jahr)
    {
        for (QCheckBox* k : f.kon)
            k->setChecked(true);
        f.opti[0]->setChecked(true);
        f.komzeit->setText(jahr);
    }
};

// One block per class, discipline and team, with running numbers anew in
// each; an open membership ends in the reference year; ages in calendar
// years; a first year "0" leaves SEIT empty; a membership of a member no
// longer in the table and one outside the year are not listed.
TEST_F(MannschaftslisteTest, BloeckeJeKlasseDisziplinUndMannschaft)
{
    const int adler = mitglied(QStringLiteral("Adler"), QStringLiteral("Änne"), QStringLiteral("A"), 0);
    const int oneil = mitglied(QStringLiteral("O'Neil"), QStringLiteral("Owen"), QStringLiteral("Z"), 0);
    // A birthday at the very end of the year shows how ages are reckoned: 2024 - 2000 = 24,
    // although on 20.09.2024 the member is still 23. The year asked for, 2020, has no part in it,
    // or the age would be 20.
    setzen(adler, QStringLiteral("Geburtsdatum"), datum("31.12.2000"));
    // Open at the end, so it runs to the reference year and both end years count: 2024 - 2018 + 1
    // = 7.
    mannschaft(adler, QStringLiteral("2018"), QVariant(), 1, 0, QStringLiteral("Verein"), 2);
    // The empty text counts as an open end just as the null above does. The first year 0 is left
    // blank in SEIT but still enters the sum: 2024 - 0 + 1 = 2025 years.
    mannschaft(oneil, QStringLiteral("0"), QStringLiteral(""), 1, 0, QStringLiteral("Verein"), 2);
    mannschaft(oneil, QStringLiteral("2010"), QStringLiteral("2015"), 1, 0, QStringLiteral("Kreis"), 1);
    // Begins and ends in the year asked for, which gives 2020 - 2020 + 1 = 1 year. Entered late,
    // it still heads the report, because class slot 0 comes before slot 1.
    mannschaft(adler, QStringLiteral("2020"), QStringLiteral("2020"), 0, 5, QStringLiteral("Verein"), 10);
    // No member has this number; the row matches the block "Verein 2" in all else, so it would
    // show up there as a third line if it were listed.
    mannschaft(9999, QStringLiteral("2018"), QVariant(), 1, 0, QStringLiteral("Verein"), 2);
    listen([](L_Mannschaftenlisten& f) {
        alleSpalten(f, QStringLiteral("2020"));
        f.ok->click();
        f.reject();
    });
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join(QLatin1Char('\n')).toStdString();
    const QString kopf = QStringLiteral(">NR|<NAME|<GEBDATUM|>ALTER|<SEIT|<BIS|<JAHRE|");
    EXPECT_EQ(berichtstext(mannschaftsbericht),
              erwartet({QStringLiteral("Mannschaften-Liste"), QString(), QString(),
                        QStringLiteral("Schüler  Luftpistole  Verein 10"),
                        QStringLiteral("#t#"), kopf, QStringLiteral("#s#"),
                        QStringLiteral("1|Adler Änne|31.12.2000|24|2020|2020|1|"), QStringLiteral("#e#"), QString(),
                        QString(), QStringLiteral("Herren  Luftgewehr  Verein 2"), QStringLiteral("#t#"), kopf,
                        QStringLiteral("#s#"), QStringLiteral("1|Adler Änne|31.12.2000|24|2018|2024|7|"),
                        QStringLiteral("2|O'Neil Owen||0||2024|2025|"), QStringLiteral("#e#"), QString(), QString()}));
    // The membership 2010-2015 is listed for 2015 and 2010, not for 2016.
    for (const auto& [jahr, gelistet] : {std::pair{"2010", true}, {"2015", true}, {"2016", false}, {"2009", false}}) {
        listen([&](L_Mannschaftenlisten& f) {
            alleSpalten(f, QString::fromLatin1(jahr));
            f.ok->click();
            f.reject();
        });
        // Only the heading is looked for, not the whole report: O'Neil's membership from 0 without
        // an end is listed in all four years, so the report is never empty here.
        EXPECT_EQ(berichtstext(mannschaftsbericht).contains(QStringLiteral("Herren  Luftgewehr  Kreis 1")), gelistet) << jahr;
    }
}

// The team range is bound as numbers: teams 3 to 5 only, in every area.
TEST_F(MannschaftslisteTest, MannschaftsbereichUndNichtsGefunden)
{
    const int adler = mitglied(QStringLiteral("Adler"), QStringLiteral("Änne"), QStringLiteral("A"), 0);
    // The numbers sit on and around the range 3 to 5: both ends belong to it, 2 lies just below
    // and 10 above.
    for (int nummer : {2, 3, 5, 10})
        mannschaft(adler, QStringLiteral("2020"), QVariant(), 1, 0, QStringLiteral("Verein"), nummer);
    // A second area with a number inside the range; it has to appear beside the teams of "Verein".
    mannschaft(adler, QStringLiteral("2020"), QVariant(), 1, 0, QStringLiteral("Kreis"), 4);
    listen([](L_Mannschaftenlisten& f) {
        alleSpalten(f, QStringLiteral("2024"));
        // Has to follow alleSpalten(), which checks opti[0].
        f.opti[1]->setChecked(true);
        f.t[0]->setText(QStringLiteral("3"));
        f.t[1]->setText(QStringLiteral("5"));
        f.ok->click();
        f.reject();
    });
    const QStringList zeilen = berichtszeilen(mannschaftsbericht);
    QStringList koepfe;
    for (const QString& z : zeilen)
        if (z.startsWith(QLatin1String("Herren")))
            koepfe << z;
    EXPECT_EQ(koepfe, (QStringList{QStringLiteral("Herren  Luftgewehr  Kreis 4"),
                                   QStringLiteral("Herren  Luftgewehr  Verein 3"),
                                   QStringLiteral("Herren  Luftgewehr  Verein 5")}));
    listen([](L_Mannschaftenlisten& f) {
        // One year before the first membership begins. As alleSpalten() also takes the choice back
        // from the range to opti[0], it is the year alone that leaves the list empty.
        alleSpalten(f, QStringLiteral("2019"));
        f.ok->click();
        f.reject();
    });
    EXPECT_EQ(berichtstext(mannschaftsbericht),
              erwartet({QStringLiteral("Mannschaften-Liste"), QString(), QString(), QString(),
                        QStringLiteral("Keine Mannschaften mit den gewählten Selektionen gefunden!")}));
    // One opening for each run: a report that only says nothing was found is written and shown as
    // well.
    EXPECT_EQ(viewerGeoeffnet(), 2);
}

// Teams stand by area in German order blind to case, then by number; areas
// that differ only in case stand apart, by their exact text.
TEST_F(MannschaftslisteTest, BereicheInDeutscherFolgeOhneGrossUndKlein)
{
    const int adler = mitglied(QStringLiteral("Adler"), QStringLiteral("Änne"), QStringLiteral("A"), 0);
    // Entered before "Verein" but listed after it. The two are equal in the German order and in
    // their number, so the exact text decides, and there the capital V comes before the small v.
    mannschaft(adler, QStringLiteral("2020"), QVariant(), 1, 0, QStringLiteral("verein"), 1);
    mannschaft(adler, QStringLiteral("2020"), QVariant(), 1, 0, QStringLiteral("Bezirk"), 12);
    mannschaft(adler, QStringLiteral("2020"), QVariant(), 1, 0, QStringLiteral("Verein"), 1);
    // Expected at the very front, since Ä is sorted with A; by bare character codes it would stand
    // behind every other area.
    mannschaft(adler, QStringLiteral("2020"), QVariant(), 1, 0, QStringLiteral("Ärzte"), 3);
    // Entered after team 12 but listed before it: the numbers are compared as numbers, while as
    // texts "12" would come before "2".
    mannschaft(adler, QStringLiteral("2020"), QVariant(), 1, 0, QStringLiteral("Bezirk"), 2);
    listen([](L_Mannschaftenlisten& f) {
        alleSpalten(f, QStringLiteral("2024"));
        f.ok->click();
        f.reject();
    });
    QStringList koepfe;
    for (const QString& z : berichtszeilen(mannschaftsbericht))
        if (z.startsWith(QLatin1String("Herren")))
            koepfe << z;
    EXPECT_EQ(koepfe, (QStringList{QStringLiteral("Herren  Luftgewehr  Ärzte 3"),
                                   QStringLiteral("Herren  Luftgewehr  Bezirk 2"),
                                   QStringLiteral("Herren  Luftgewehr  Bezirk 12"),
                                   QStringLiteral("Herren  Luftgewehr  Verein 1"),
                                   QStringLiteral("Herren  Luftgewehr  verein 1")}));
}

// All six faults in their order in one message; nothing is written.
TEST_F(MannschaftslisteTest, PruefungenInIhrerReihenfolge)
{
    listen([](L_Mannschaftenlisten& f) {
        // With the argument 1 these two take away the marks in the lists of classes and
        // disciplines, which gives the first two faults.
        f.allekKlick(1);
        f.alledKlick(1);
        f.opti[1]->setChecked(true);
        f.t[0]->setText(QStringLiteral("7"));
        // The empty upper end causes two faults at once: it is no value from 1 to 99, and the 7
        // counts as greater than it.
        f.t[1]->setText(QString());
        f.komzeit->setText(QStringLiteral("24"));
        for (QCheckBox* k : f.kon)
            k->setChecked(false);
        f.ok->click();
        f.reject();
    });
    // A list with a single entry: the six reasons are gathered into one message rather than shown
    // one after the other.
    EXPECT_EQ(meldungen(),
              QStringList{weilMeldungstext(
                  QStringLiteral("Die Mannschaften können nicht gelistet werden, weil..."),
                  {QStringLiteral("...keine Klasse markiert ist."), QStringLiteral("...keine Disziplin markiert ist."),
                   QStringLiteral("...bei den Mannschaften ein Wert von 1 bis 99 eingegeben werden muß."),
                   QStringLiteral("...Mannschaft 'von' größer ist als Mannschaft 'bis'."),
                   QStringLiteral("...das Jahr für das Listing 4-stellig angegeben werden muß."),
                   QStringLiteral("...mindestens ein zu listenden Datenfeld ausgewählt werden muß.")})});
    EXPECT_EQ(viewerGeoeffnet(), 0);
}

// A remembered year outside 1901 to 2099 opens with the reference year;
// "Alle" never marks a free slot.
TEST_F(MannschaftslisteTest, GemerktesJahrUndFreieSlots)
{
    for (const auto& [gemerkt, gezeigt] : {std::pair{"", "2024"}, {"1850", "2024"}, {"2100", "2024"}, {"1901", "1901"},
                                           {"2099", "2099"}}) {
        // Set anew for each round and before listen(), because the window reads the remembered
        // year while it opens. 1901 and 2099 are themselves still accepted; 2100 is the first year
        // too late.
        einstelltexte[Einstelltextslot::mannschaftsjahr] = QString::fromLatin1(gemerkt);
        listen([&](L_Mannschaftenlisten& f) {
            EXPECT_EQ(f.komzeit->text(), QString::fromLatin1(gezeigt)) << gemerkt;
            // Rows count from 1, slots from 0: row 1 is slot 0, "Schüler", row 3 is slot 2, which
            // has no class, and row 6 of the disciplines is slot 5, "Luftpistole".
            EXPECT_TRUE(f.lik->markiert(1));
            EXPECT_FALSE(f.lik->markiert(3)); // a free slot
            EXPECT_TRUE(f.lid->markiert(6));
            f.reject();
        });
    }
}

// A discipline name of full width stands whole in its list, without
// scrolling sideways.
TEST_F(MannschaftslisteTest, LangeNamenStehenGanzInIhrerListe)
{
    // The name is a global shared with the other tests, so the rollback puts the old one back at
    // the end of the scope, even when an ASSERT leaves the test early. It has to be changed before
    // the window fills its lists.
    const QScopedValueRollback lang(disziplinnamen[2], QStringLiteral("Großkaliber Standardgewehr"));
    listen([&](L_Mannschaftenlisten& f) {
        // Row 3 is slot 2. zelltext() counts columns from 1, whereas columnWidth() below counts
        // from 0, so both mean the same column.
        const QString eintrag = f.lid->zelltext(3, 1);
        ASSERT_TRUE(eintrag.startsWith(disziplinnamen[2])) << eintrag.toStdString();
        // Measured in the font of the list itself and over the whole entry, which may hold more
        // than the name it starts with.
        const int breite = f.lid->fontMetrics().horizontalAdvance(eintrag);
        EXPECT_GT(f.lid->columnWidth(0), breite);
        // The column alone would not be enough: the minimum width keeps a layout from making the
        // list narrower than its text, which would bring the sideways scrolling back.
        EXPECT_GT(f.lid->minimumWidth(), breite);
        f.reject();
    });
}

} // namespace

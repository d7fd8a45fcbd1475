/*
 * Checks the tables that follow the club data on a member's sheet: bookings, honours, offices,
 * guns, teams, badges and results. Rows go straight into the database, the sheet is written to a
 * file, and tabellenteil cuts out the part with the tables for comparison. Further tests cover the
 * finance rights, a long run of members against their single sheets, and the printed pages. The
 * name tables, user rights and list selection are set before writing, because the sheet depends on
 * them.
 */
#include "core/KlassenDisziplinen.h"
#include "core/Fensteruebergabe.h"
#include "core/Anmeldung.h"
#include "core/Textdatei.h"
#include "members/Mitgliederumgebung.h"
#include "members/infoblatt/Infoblatt.h"
#include "members/infoblatt/Infoblatttabellen.h"
#include "output/textausgabe/A_Textausgabe.h"
#include "output/textausgabe/Listenausgabe.h"
#include "platform/controls/roCommand.h"
#include "support/Pdfauslesen.h"

#include <QDate>

namespace {

// Keeps column widths countable in the expected text: b(21), for example, is an empty discipline
// or class column.
QString b(int anzahl)
{
    return QString(anzahl, QLatin1Char(' '));
}

// The rule under a heading is as long as the heading with its trailing blanks, so it spans the
// full width of the last column.
QString strich(const QString& kopf)
{
    return QString(kopf.size(), QLatin1Char('-'));
}

// Works with two members. Rows belong to Abel unless a test names another owner; Brandt supplies
// rows that must not turn up on Abel's sheet.
class Infoblatttabellen_Test : public Mitgliederumgebung
{
protected:
    void SetUp() override
    {
        Mitgliederumgebung::SetUp();
        m_id = mitgliedanlegen({{"Nachname", "Abel"}});
        anderer = mitgliedanlegen({{"Nachname", "Brandt"}});
        listefuellen();
    }

    // Inserts one row for a member; a kennung of 0 stands for Abel. The table and column names go
    // into the statement as text because SQL cannot bind them, while the values are bound. The
    // number of values has to match the columns listed. A failed assert leaves only this helper,
    // and the calling test carries on.
    void zeile(const char* tabelle, const char* spalten, const QVariantList& werte, int kennung = 0)
    {
        // Begins with the placeholder for Kennung and adds one per value: two values give "?, ?,
        // ?". The owner is appended last to match the column order.
        QString platzhalter = QStringLiteral("?");
        for (qsizetype i = 0; i < werte.size(); ++i)
            platzhalter += QStringLiteral(", ?");
        QVariantList alle = werte;
        alle << (kennung ? kennung : m_id);
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into %1 (%2, Kennung) values (%3)")
                                      .arg(QString::fromLatin1(tabelle), QString::fromLatin1(spalten), platzhalter),
                                  alle))
            << tabelle;
    }

    // The lines of the sheet after the club block's data and before the
    // block's two closing empty lines.
    QStringList tabellenteil()
    {
        EXPECT_EQ(infoblattschreiben(0, liste), std::nullopt);
        QStringList zeilen;
        EXPECT_TRUE(Textdatei::lesen(Infoblatt::pfad(), zeilen));
        const qsizetype anfang = zeilen.indexOf(QStringLiteral("Vereinsdaten:"));
        // The first truly empty line after the club heading closes that block. Fields without a
        // value do not match, since their label is still there. The + 1 steps past the empty line
        // to the first table.
        const qsizetype ende = zeilen.indexOf(QString(), anfang) + 1;
        EXPECT_EQ(zeilen.mid(zeilen.size() - 2), (QStringList{QString(), QString()}));
        // Drops the two closing lines. For a member without tables, ende equals size minus 2, the
        // length is 0 and the result is an empty list.
        return zeilen.mid(ende, zeilen.size() - 2 - ende);
    }

    int m_id = 0;
    int anderer = 0;
};

TEST_F(Infoblatttabellen_Test, AlleTabellenInIhrerOrdnungUndSpaltenUnterIhrenKoepfen)
{
    // Exactly 25 characters, longer than the column of 21, so the teams and results tables have to
    // cut it to "Luftgewehr Auflage Se".
    disziplinnamen[2] = QStringLiteral("Luftgewehr Auflage Senior").leftJustified(25, u' ');
    disziplinnamen[5] = QStringLiteral("Luftpistole").leftJustified(25, u' ');
    // The teams table uses the class number directly as index: the row with class 3 shows this
    // name.
    klassennamen[3] = QStringLiteral("Altersklasse").leftJustified(20, u' ');

    // Stored out of order on purpose. The sheet sorts by the type letter and then by date: B of
    // 2023, B of 2024, K, S, although the K row is older than the second B row. Empty amounts
    // print as 0.00.
    zeile("Finanzen", "Datum, Zugang, Abgang, ART, Bemerkung", {QDate(2024, 3, 1), "4", "", "S", "Arbeitsdienst"});
    zeile("Finanzen", "Datum, Zugang, Abgang, ART, Bemerkung", {QDate(2024, 2, 1), "", "-1", "B", "Rückzahlung"});
    zeile("Finanzen", "Datum, Zugang, Abgang, ART, Bemerkung", {QDate(2023, 1, 5), 120.5, 120.5, "B", ""});
    zeile("Finanzen", "Datum, Zugang, Abgang, ART, Bemerkung", {QDate(2024, 1, 1), "7", "", "K", "Munition"});
    // Brandt's booking; a 99.00 on the sheet would mean that the rows are not filtered by member.
    zeile("Finanzen", "Datum, Zugang, Abgang, ART, Bemerkung", {QDate(2024, 1, 1), "99", "", "B", "fremd"}, anderer);
    zeile("Ehrungen", "Datum, Art, Ehrung", {QDate(2020, 6, 1), "Verein", "Silberne Nadel"});
    // No end date: the column stays blank at its full width, and the office still starts under its
    // heading.
    zeile("Laufbahnen", "Datum, Datum_bis, Laufbahn", {QDate(2019, 1, 1), QVariant(), "Kassierer"});
    zeile("Waffen", "Waffennr, Waffenart, Kaliber, Erwerbsdatum, Verkaufsdatum, VorNachbesitzer, WBK, Bemerkung",
          {"A-17", "Luftgewehr", "4,5 mm", QDate(2018, 4, 2), QVariant(), "Händler Kurz", "WBK 12/2018", "neu"});
    zeile("Mannschaften", "Jahr_von, Jahr_bis, Disziplin, Klasse, MS_Nr, Bereich", {"2022", "2023", 2, 3, 1, "Kreis"});
    // Discipline -1 and class 40 here, 61 and -1 in the next row, have no name to show. Each
    // leaves 21 blanks instead of shifting the columns behind it, and a missing team number leaves
    // its 4.
    zeile("Mannschaften", "Jahr_von, Jahr_bis, Disziplin, Klasse, MS_Nr, Bereich", {"2023", "", -1, 40, QVariant(), "Gau"});
    zeile("Mannschaften", "Jahr_von, Jahr_bis, Disziplin, Klasse, MS_Nr, Bereich", {"2024", "", 61, -1, 3, "Land"});
    // The badge column holds 15 characters: this one is cut to "Goldene Ehrenna", and "Bronze" in
    // the next row is filled up with blanks.
    zeile("Leistungsnadeln", "Datum, Schuetzenverband, Disziplin, Klasse, Ringe, Nadel",
          {QDate(2021, 9, 9), "DSB", "LG", "Schüler", 95, "Goldene Ehrennadel"});
    zeile("Leistungsnadeln", "Datum, Schuetzenverband, Disziplin, Klasse, Ringe, Nadel",
          {QDate(2022, 9, 9), "DSB", "LP", "Jugend", QVariant(), "Bronze"});
    // The sheet orders results by discipline number and then by date, so the expected order is -1,
    // 2, 5, 5, with 1 May before 2 May. Any kind other than "Training" is shown here as
    // "Wettkampf".
    zeile("Ergebnisse", "Datum, Disziplin, Ergebnis, Art", {QDate(2024, 5, 2), 5, 95.5, "Training"});
    zeile("Ergebnisse", "Datum, Disziplin, Ergebnis, Art", {QDate(2024, 5, 1), 5, 93, "Training"});
    zeile("Ergebnisse", "Datum, Disziplin, Ergebnis, Art", {QDate(2024, 4, 1), 2, 288, "Rundenkampf"});
    zeile("Ergebnisse", "Datum, Disziplin, Ergebnis, Art", {QDate(2024, 4, 2), -1, 100, "Kreismeisterschaft"});

    // The blanks behind the last word give the width of the last column, here 9 + 21 = 30
    // characters, and with it the length of the rule.
    const QString finanzkopf = QStringLiteral("Datum      Art         Zugang     Abgang  Bemerkung") + b(21);
    const QString ehrungskopf = QStringLiteral("Datum      Ehrungsart           Ehrung") + b(34);
    const QString laufbahnkopf = QStringLiteral("Am/Von     Bis        Laufbahn/Funktion") + b(33);
    const QString waffenkopf = QStringLiteral("Waffennummer  Waffenart") + b(12) + QStringLiteral("Kaliber") + b(9) +
                               QStringLiteral("Erwerbsdat Verkaufdat Vor-/Nachbesitzer") + b(34) +
                               QStringLiteral("WBK") + b(18) + QStringLiteral("Bemerkung");
    const QString teamkopf =
        QStringLiteral("Von  Bis  Disziplin") + b(12) + QStringLiteral("Klasse") + b(15) + QStringLiteral("Nr. Bereich");
    const QString nadelkopf = QStringLiteral("Datum      Schützenverband      Disziplin") + b(12) +
                              QStringLiteral("Klasse") + b(15) + QStringLiteral("Ringe Nadel");
    const QString ergebniskopf = QStringLiteral("Datum      Ringe Disziplin") + b(12) + QStringLiteral("Art") + b(6);
    // Each section consists of title, heading, rule, its rows and an empty line. Booking amounts
    // have a decimal point, while a result such as 95,5 keeps the comma and drops needless
    // decimals.
    const QStringList erwartet{
        QStringLiteral("Finanzbuchungen"), finanzkopf, strich(finanzkopf),
        QStringLiteral("05.01.2023 Beitrag     120.50     120.50  "),
        QStringLiteral("01.02.2024 Beitrag       0.00      -1.00  Rückzahlung"),
        QStringLiteral("01.01.2024 Kosten        7.00       0.00  Munition"),
        QStringLiteral("01.03.2024 Stunden       4.00       0.00  Arbeitsdienst"), QString(),
        QStringLiteral("Ehrungen"), ehrungskopf, strich(ehrungskopf),
        QStringLiteral("01.06.2020 Verein               Silberne Nadel"), QString(),
        QStringLiteral("Laufbahn/Funktionen"), laufbahnkopf, strich(laufbahnkopf),
        QStringLiteral("01.01.2019            Kassierer"), QString(),
        QStringLiteral("Sportgeräte (Waffen)"), waffenkopf, strich(waffenkopf),
        QStringLiteral("A-17          Luftgewehr           4,5 mm          02.04.2018            Händler Kurz") + b(39) +
            QStringLiteral("WBK 12/2018          neu"),
        QString(),
        QStringLiteral("Mannschaften"), teamkopf, strich(teamkopf),
        QStringLiteral("2022 2023 Luftgewehr Auflage SeAltersklasse         1   Kreis"),
        QStringLiteral("2023      ") + b(21) + b(21) + b(4) + QStringLiteral("Gau"),
        QStringLiteral("2024      ") + b(21) + b(21) + QStringLiteral("3   Land"), QString(),
        QStringLiteral("Leistungsnadeln"), nadelkopf, strich(nadelkopf),
        QStringLiteral("09.09.2021 DSB                  LG                   Schüler              95    Goldene Ehrenna"),
        QStringLiteral("09.09.2022 DSB                  LP                   Jugend                     Bronze         "),
        QString(),
        QStringLiteral("Trainings- und Wettkampfergebnisse"), ergebniskopf, strich(ergebniskopf),
        QStringLiteral("02.04.2024 100   ") + b(21) + QStringLiteral("Wettkampf"),
        QStringLiteral("01.04.2024 288   Luftgewehr Auflage SeWettkampf"),
        QStringLiteral("01.05.2024 93    Luftpistole          Training"),
        QStringLiteral("02.05.2024 95,5  Luftpistole          Training"), QString()};
    const QStringList teil = tabellenteil();
    EXPECT_EQ(teil, erwartet);
    // Repeats the comparison line by line so that a failure names the line. The smaller of the two
    // sizes keeps the index inside both lists.
    for (qsizetype i = 0; i < std::min(teil.size(), erwartet.size()); ++i)
        EXPECT_EQ(teil[i], erwartet[i]) << "line " << i;

    // Each cell starts under its heading, also behind a cell with nothing to show.
    EXPECT_EQ(erwartet[erwartet.indexOf(teamkopf) + 3].indexOf(QStringLiteral("Gau")), teamkopf.indexOf(QStringLiteral("Bereich")));
    // Both checks look at the expected text itself, to catch a miscounted b(). Counting from the
    // heading, +1 is the rule and +2 to +4 are the three teams. The search for "3" works because
    // this row's year, 2024, contains none.
    EXPECT_EQ(erwartet[erwartet.indexOf(teamkopf) + 4].indexOf(QStringLiteral("3")), teamkopf.indexOf(QStringLiteral("Nr.")));
}

TEST_F(Infoblatttabellen_Test, BuchungenNurMitFinanzrechtenUndLeereTabellenFehlenGanz)
{
    // One row in each of two tables, so every section has five lines: title, heading, rule, row
    // and empty line.
    zeile("Finanzen", "Datum, Zugang, ART", {QDate(2024, 1, 1), "5", "B"});
    zeile("Ehrungen", "Datum, Art, Ehrung", {QDate(2020, 6, 1), "Verein", "Nadel"});
    benutzerrechte = QStringLiteral("01");
    const QStringList verborgen = tabellenteil();
    EXPECT_FALSE(verborgen.contains(QStringLiteral("Finanzbuchungen")));
    EXPECT_EQ(verborgen.first(), QStringLiteral("Ehrungen"));
    // Only the honours are left. The five tables without rows contribute nothing, not even a
    // title.
    EXPECT_EQ(verborgen.size(), 5);

    benutzerrechte = QStringLiteral("10");
    const QStringList gezeigt = tabellenteil();
    EXPECT_EQ(gezeigt.first(), QStringLiteral("Finanzbuchungen"));
    // Two sections of five lines, with the bookings first.
    EXPECT_EQ(gezeigt.size(), 10);
}

// A sheet of many members, written member by member as it is read: every
// member's block in it is the sheet that member gets alone, in the list's
// order.
TEST_F(Infoblatttabellen_Test, VieleMitgliederBekommenDieselbenBloeckeWieEinzeln)
{
    // Includes the two members from SetUp, so the loop starts at 2 and adds 58. The numbers in the
    // names are zero-padded, so sorting by name follows the order of creation.
    const int anzahl = 60;
    for (int i = 2; i < anzahl; ++i) {
        const int id = mitgliedanlegen({{"Nachname", QStringLiteral("M%1").arg(i, 3, 10, QLatin1Char('0'))}});
        // Written against the sheet's order, so an order lost shows.
        for (int k = id % 3 - 1; k >= 0; --k) {
            // The remainder of id by 3 sets the number of rows: none, one or two. For id 5, k runs
            // 1, 0: an S of 6 dated 2 January is stored before a B of 5 dated 1 January. No two
            // members share an amount, so a booking on the wrong sheet shows up.
            zeile("Finanzen", "Datum, Zugang, ART", {QDate(2024, 1, 1 + k), id + k, k % 2 ? "S" : "B"}, id);
            zeile("Ergebnisse", "Datum, Disziplin, Ergebnis, Art", {QDate(2024, 2, 1 + k), 1, 90 + k, "Training"}, id);
        }
        // Only every fourth id gets an honour, so members with and without the section alternate
        // and a row carried over to the next member would be noticed.
        if (id % 4 == 0)
            zeile("Ehrungen", "Datum, Art, Ehrung", {QDate(2020, 1, 1), "Verein", QStringLiteral("Nadel %1").arg(id)}, id);
    }
    listefuellen();
    // Asserted because the loop below indexes the rows up to this count.
    ASSERT_EQ(liste.zeilen.size(), anzahl);
    QStringList einzeln;
    for (int z = 1; z <= anzahl; ++z) {
        // The current row counts from one, whereas zeilen counts from zero, hence z - 1 below.
        liste.aktuell = z;
        // Rebuilds by hand the separator that the joint sheet puts before every member but the
        // first.
        if (z > 1)
            einzeln << QStringLiteral("#");
        EXPECT_EQ(infoblattschreiben(0, liste), std::nullopt);
        QStringList zeilen;
        // Every call writes to the same path, so the file has to be read before the next member's
        // sheet replaces it.
        ASSERT_TRUE(Textdatei::lesen(Infoblatt::pfad(), zeilen));
        einzeln << zeilen;
        // Selecting rows along the way does not disturb the loop, as mode 0 goes by the current
        // row. At the end all are selected for the joint sheet.
        liste.zeilen[z - 1].selektiert = true;
    }
    ASSERT_EQ(infoblattschreiben(1, liste), std::nullopt);
    QStringList alle;
    ASSERT_TRUE(Textdatei::lesen(Infoblatt::pfad(), alle));
    EXPECT_EQ(alle, einzeln);
    // Equality alone would also hold if both ways left out the tables, so their presence is
    // checked separately.
    EXPECT_TRUE(alle.contains(QStringLiteral("Finanzbuchungen")));
    EXPECT_TRUE(alle.contains(QStringLiteral("Ehrungen")));
}

// The sheets of the selected members, printed from the report viewer:
// each member on a page of its own, the tables laid out as on the screen.
TEST_F(Infoblatttabellen_Test, SelektierteBlaetterDruckenJedesMitgliedAufEigenerSeite)
{
    zeile("Ehrungen", "Datum, Art, Ehrung", {QDate(2020, 6, 1), "Verein", "Silberne Nadel"});
    // Date, kind and text differ from Abel's honour, so each page can be matched to its member.
    zeile("Ehrungen", "Datum, Art, Ehrung", {QDate(2021, 6, 1), "Kreis", "Goldene Nadel"}, anderer);
    liste.zeilen[0].selektiert = liste.zeilen[1].selektiert = true;
    ASSERT_EQ(infoblattschreiben(1, liste), std::nullopt);
    // Tells the viewer which file to show and so must be set before it is opened.
    listendatei = Infoblatt::pfad();
    // Installed before the viewer opens, as it operates the window while that is on show. The cast
    // to a reference throws if a different window appears, so the clicks cannot land on the wrong
    // one.
    dialoge.fensterbehandlung = [](QWidget& fenster) {
        auto& viewer = dynamic_cast<A_Textausgabe&>(fenster);
        viewer.command1->click();
        viewer.abbv->click();
    };
    listenausgabezeigen();
    listenausgabeentladen();

    // One print file for both members, with the page break inside it. The assert protects the
    // access to the first file.
    ASSERT_EQ(druckablage.dateien.size(), 1);
    const QStringList seiten = pdfseiten(druckablage.dateien[0]);
    ASSERT_EQ(seiten.size(), 2);
    EXPECT_TRUE(seiten[0].contains(QStringLiteral("Abel")));
    EXPECT_TRUE(seiten[0].contains(QStringLiteral("01.06.2020 Verein               Silberne Nadel")));
    EXPECT_FALSE(seiten[0].contains(QStringLiteral("Brandt")));
    // The second page has to begin with the sheet's heading, so the "#" line is not printed at its
    // top. Trimming discards blank space ahead of the extracted text.
    EXPECT_TRUE(seiten[1].trimmed().startsWith(QStringLiteral("Persönliche Daten:")));
    // The run of blanks is part of the search text, so this also checks that the columns keep
    // their spacing in print.
    EXPECT_TRUE(seiten[1].contains(QStringLiteral("01.06.2021 Kreis                Goldene Nadel")));
}

} // namespace

/*
 * Runs the online export against a database of four made-up members and compares the HTML
 * fragments it writes line by line. Most tests build a selection, hand it to the export window,
 * press its OK handler and read the resulting file back; the password is part of the file name, so
 * it also decides which file is read. Others call the check or the writer directly, or follow the
 * window's settings through the settings file. The expected anniversaries rest on the calculation
 * date set in SetUp, so changing a date there changes several lists at once.
 */
#include "exchange/Austauschumgebung.h"

#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/Fensteruebergabe.h"
#include "core/Textdatei.h"
#include "core/Webadressen.h"
#include "exchange/L_Onlinezebdaten.h"
#include "exchange/Onlineexport.h"
#include "platform/controls/sevText.h"

#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QRadioButton>

namespace {

class OnlineexportTest : public Austauschumgebung
{
protected:
    // The base SetUp must run first because the inserts below use its database. With the date
    // fixed in 2025 the members hit different anniversaries: Adler turns 50, is 60 years married
    // and 25 years a member, Berg is 10 years a member, and Zahn, born and joined in 2025, gives
    // the zero case.
    void SetUp() override
    {
        Austauschumgebung::SetUp();
        berechnungsdatum = QStringLiteral("15.03.2025");
        adler = mitglied({{"Nachname", "Adler"}, {"Vorname", "Anna"}, {"Mitgliedsnr", "1"}, {"Aktiv", "A"},
                          {"Mail", "a<b>&\"c\""}, {"Selektiert", "X"}},
                         {QDate(1975, 5, 12), QDate(1965, 6, 1), QDate(2000, 1, 1)});
        // Berg has no Selektiert mark and no wedding date, so he must be missing from exports of
        // selected members and from the wedding list.
        berg = mitglied({{"Nachname", "Berg"}, {"Vorname", "Bernd"}, {"Mitgliedsnr", "2"}, {"Aktiv", "P"},
                         {"MtgNrVerband", "V7"}},
                        {QDate(1980, 5, 3), QDate(), QDate(2015, 4, 1)});
        mitglied({{"Nachname", "Tot"}, {"Vorname", "Tina"}, {"Mitgliedsnr", "3"}, {"Aktiv", "V"}, {"Selektiert", "X"}},
                 {QDate(1940, 5, 12), QDate(), QDate()});
        mitglied({{"Nachname", "Zahn"}, {"Vorname", "Żoë 张"}, {"Mitgliedsnr", "4"}, {"Aktiv", "Z"}},
                 {QDate(2025, 1, 1), QDate(), QDate(2025, 2, 1)});
        sql(db, "insert into Ehrungen (Datum, Ehrung, Art, Kennung) values (?, 'Gold', 'Verein', ?)", {QDate(2020, 1, 1), adler});
        sql(db, "insert into Laufbahnen (Datum, Laufbahn, Kennung) values (?, 'Kassierer', ?)", {QDate(2019, 1, 1), adler});
        // Holds an apostrophe, angle brackets and a character outside the 16-bit range, so one
        // remark exercises storage, HTML escaping and numeric references together.
        sql(db, "insert into Waffen (Waffennr, Bemerkung, Kennung) values ('W1', ?, ?)", {QStringLiteral("O'Neill <x> 😀"), berg});
        sql(db, "insert into Ergebnisse (Datum, Disziplin, Ergebnis, Art, Kennung, Standgebühr) values (?, 3, ?, 'Training', ?, 2)",
            {QDate(2024, 5, 1), 95.5f, adler});
        sql(db, "insert into Leistungsnadeln (Datum, Schuetzenverband, Anzahl_Schuß, Ringe, Kennung) values (?, 'DSB', 40, 380, ?)",
            {QDate(2023, 6, 1), adler});
    }

    // Creates a member and returns the key that the other tables store as Kennung. The three dates
    // are birth, wedding and entry, in that order. The texts are read as UTF-8, which the umlauts
    // and Chinese letters in the literals need.
    int mitglied(std::initializer_list<std::pair<const char*, const char*>> texte, std::array<QDate, 3> daten)
    {
        Spalten spalten;
        for (const auto& [n, w] : texte)
            spalten.emplace_back(QString::fromUtf8(n), QString::fromUtf8(w));
        const std::array<const char*, 3> namen{"Geburtsdatum", "Hochzeitsdatum", "Eintrittsdatum"};
        // An invalid QDate becomes an empty QVariant, so the column is stored without a value
        // instead of with an unusable date.
        for (std::size_t i = 0; i < 3; ++i)
            spalten.emplace_back(QString::fromLatin1(namen[i]), daten[i].isValid() ? QVariant(daten[i]) : QVariant());
        return mitgliedanlegen(spalten);
    }
    // mitglieder is 0 for all members and 1 for only those marked in Selektiert. The status
    // indexes 0 to 3 stand for the Aktiv values A, P, V and Z. The indexes go into the arrays
    // unchecked, so callers must stay within range.
    Onlineexport::Auswahl auswahl(int mitglieder, std::initializer_list<int> status, std::initializer_list<int> felder)
    {
        Onlineexport::Auswahl a;
        a.mitglieder = mitglieder;
        // Clears whatever the struct starts with, so that exactly the listed statuses are on. The
        // fields in kon are only switched on, never off.
        a.status = {};
        for (const int s : status)
            a.status[std::size_t(s)] = true;
        for (const int f : felder)
            a.kon[std::size_t(f)] = true;
        a.passwort = QStringLiteral("Geheim12345");
        return a;
    }
    // Takes the same path as a user: fill the window, press OK, read the file. A refused selection
    // leaves no file and the result is then empty. Repeated calls with the same password use the
    // same path, so each export has to replace the one before.
    QStringList export_(const Onlineexport::Auswahl& a)
    {
        L_Onlinezebdaten fenster;
        fenster.auswahlzeigen(a);
        fenster.okKlick();
        return dateizeilen(Onlineexport::dateipfad(a.passwort));
    }

    int adler = 0, berg = 0;
};

// Builds the lines that surround every section. Each entry of kopf and zeilen is one line of the
// file, so a header written in one piece must be passed as one string, while the member list
// passes one string per column.
QStringList rahmen(const QString& titel, const QStringList& kopf, const QStringList& zeilen)
{
    return QStringList{"<h2>" + titel + "</h2>", "<table border='1' rules='groups'>", "<thead><tr>"} + kopf
           + QStringList{"</tr></thead>", "<tbody>"} + zeilen + QStringList{"</tbody></table><br><br>"};
}

const QString listenkopf = QStringLiteral("<th>Datum</th><th>Nachname</th><th>Vorname</th><th>Mitgliedsnr</th>");

// Every choice at once. A letter the page's code page lacks arrives as its
// character reference, so every name is whole; an apostrophe as stored.
TEST_F(OnlineexportTest, AlleStatusMitFeldernUndListen)
{
    // Fields 0, 18, 19 and 23 become columns of the member list; the numbers from 25 up each add a
    // section of their own, in ascending order.
    const QStringList datei = export_(auswahl(0, {0, 1, 2, 3}, {0, 18, 19, 23, 25, 27, 28, 30, 31, 32, 34, 35, 36}));
    // A null letzte leaves out the fifth cell, as the plain birthday list needs. The test is for
    // null, so the text 0 for Zahn still gets its cell.
    const auto zeile = [](const QString& datum, const QString& n, const QString& v, const QString& nr, const QString& letzte) {
        return "<tr><td>" + datum + "</td><td>" + n + "</td><td>" + v + "</td><td>" + nr
               + (letzte.isNull() ? QString() : "</td><td>" + letzte) + "</td></tr>";
    };
    const QString jahre = listenkopf + "<th>Jahre</th>";
    // The cell for the member numbers keeps a space on both sides: Berg's V7 arrives as " V7 ",
    // and a member without one gets two spaces, not an empty cell.
    QStringList erwartet =
        rahmen("Mitgliederliste",
               {"<th>Nachname</th>", "<th>E-Mail-Adresse</th>", "<th>Mitgliedsnummern</th>",
                "<th>Status (Aktiv/Passiv/Verst.)</th>"},
               {"<tr>", "<td>Adler</td>", "<td>a&lt;b&gt;&amp;&quot;c&quot;</td>", "<td>  </td>", "<td>A</td>", "</tr>",
                "<tr>", "<td>Berg</td>", "<td></td>", "<td> V7 </td>", "<td>P</td>", "</tr>",
                "<tr>", "<td>Tot</td>", "<td></td>", "<td>  </td>", "<td>V</td>", "</tr>",
                "<tr>", "<td>Zahn</td>", "<td></td>", "<td>  </td>", "<td>Z</td>", "</tr>"});
    erwartet += rahmen("Ehrungen", {"<th>Nachname</th><th>Vorname</th><th>Mitgliedsnr</th><th>Datum</th><th>Ehrung</th><th>Art</th>"},
                       {"<tr>", "<td>Adler</td>", "<td>Anna</td>", "<td>1</td>", "<td>01.01.2020</td>", "<td>Gold</td>",
                        "<td>Verein</td>", "</tr>"});
    // The emoji is two UTF-16 units in a QString but must come out as the single reference 128512,
    // not as two halves.
    erwartet += rahmen("Waffen- und Sportgeräte",
                       {"<th>Nachname</th><th>Vorname</th><th>Mitgliedsnr</th><th>Waffennr</th><th>Waffenart</th>"
                        "<th>Kaliber</th><th>Erwerbsdatum</th><th>Verkaufsdatum</th><th>Vor/Nachbesitzer</th><th>WBK</th>"
                        "<th>Bemerkung</th>"},
                       {"<tr>", "<td>Berg</td>", "<td>Bernd</td>", "<td>2</td>", "<td>W1</td>", "<td></td>", "<td></td>",
                        "<td></td>", "<td></td>", "<td></td>", "<td></td>", "<td>O'Neill &lt;x&gt; &#128512;</td>", "</tr>"});
    // The stored 95.5 is written with a decimal comma, and the missing Ausschuss still gets an
    // empty cell so that the columns stay aligned.
    erwartet += rahmen("Trainings- und Wettkampfdaten",
                       {"<th>Nachname</th><th>Vorname</th><th>Mitgliedsnr</th><th>Datum</th><th>Disziplin</th>"
                        "<th>Ergebnis</th><th>Ausschuss</th><th>Art</th>"},
                       {"<tr>", "<td>Adler</td>", "<td>Anna</td>", "<td>1</td>", "<td>01.05.2024</td>", "<td>3</td>",
                        "<td>95,5</td>", "<td></td>", "<td>Training</td>", "</tr>"});
    // Sorted by day and month, not by year: Zahn's 1 January comes first, then 3 May. Tot and
    // Adler share 12 May, and there the older birth year 1940 precedes 1975.
    erwartet += rahmen("Geburtstagsliste", {listenkopf},
                       {zeile("01.01.2025", "Zahn", "&#379;oë &#24352;", "4", QString()), zeile("03.05.1980", "Berg", "Bernd", "2", QString()),
                        zeile("12.05.1940", "Tot", "Tina", "3", QString()), zeile("12.05.1975", "Adler", "Anna", "1", QString())});
    // The jubilee lists run from the most years to the fewest, so Adler's 12 May with 50 stands
    // before Zahn's 1 January with 0. Zero counts as a multiple of ten, and 50 appears both here
    // and in the next list.
    erwartet += rahmen("Geburtstage 10er-Jubilare", {jahre},
                       {zeile("12.05.1975", "Adler", "Anna", "1", "50"), zeile("01.01.2025", "Zahn", "&#379;oë &#24352;", "4", "0")});
    erwartet += rahmen("Geburtstage 50/75/100er-Jubilare", {jahre}, {zeile("12.05.1975", "Adler", "Anna", "1", "50")});
    // 2025 minus 1965 is 60 years, which gives the diamond wedding.
    erwartet += rahmen("Silberne/Goldene/Diamantene Hochzeit", {listenkopf + "<th>Hochzeit</th>"},
                       {zeile("01.06.1965", "Adler", "Anna", "1", "Diamantene")});
    // Berg has 2025 minus 2015, so 10 years. Adler's 25 is no multiple of ten and shows up only in
    // the following section.
    erwartet += rahmen("Vereinszugehörigkeit 10er-Jubilare", {jahre},
                       {zeile("01.04.2015", "Berg", "Bernd", "2", "10"), zeile("01.02.2025", "Zahn", "&#379;oë &#24352;", "4", "0")});
    erwartet += rahmen("Vereinszugehörigkeit 25/50/75/100 Jahre", {jahre}, {zeile("01.01.2000", "Adler", "Anna", "1", "25")});
    EXPECT_EQ(datei, erwartet);
    EXPECT_EQ(dialoge.meldungstexte().last(), QStringLiteral("Die Datei ") + Onlineexport::dateipfad("Geheim12345")
                                                  + QStringLiteral(" wurde erzeugt. Bitte gehen Sie unter ") + onlineadresse()
                                                  + QStringLiteral(" und laden Sie die Datei hoch, um dauerhauft darauf zuzugreifen."));

    // The fragments make a well-formed table structure inside a page.
    const QString seite = heimordner() + QStringLiteral("/seite.html");
    QFile html(seite);
    ASSERT_TRUE(html.open(QIODevice::WriteOnly));
    html.write("<html><body>\n" + dateiinhalt(Onlineexport::dateipfad("Geheim12345")) + "</body></html>\n");
    html.close();
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--html"), QStringLiteral("--noout"), seite});
    // Also fails when xmllint cannot be started, so the tool must be installed where the tests
    // run.
    ASSERT_TRUE(xmllint.waitForFinished());
    EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
    // Catches complaints that leave the exit code at 0. The output is still unread here, because
    // the message of the previous check is evaluated only when that check fails.
    EXPECT_EQ(xmllint.readAllStandardError(), QByteArray());
}

TEST_F(OnlineexportTest, SelektierteNachStatus)
{
    // Berg is not active and not marked, and Tot is marked but has status V, so Adler alone passes
    // both filters.
    EXPECT_EQ(export_(auswahl(1, {0}, {26})),
              rahmen("Laufbahnen",
                     {"<th>Nachname</th><th>Vorname</th><th>Mitgliedsnr</th><th>Datum von</th><th>Datum bis</th><th>Laufbahn</th>"},
                     {"<tr>", "<td>Adler</td>", "<td>Anna</td>", "<td>1</td>", "<td>01.01.2019</td>", "<td></td>",
                      "<td>Kassierer</td>", "</tr>"}));
    // Nobody marked has status P. The section is still written with its header and an empty body.
    EXPECT_EQ(export_(auswahl(1, {1}, {0})), rahmen("Mitgliederliste", {"<th>Nachname</th>"}, {}));
    EXPECT_EQ(export_(auswahl(1, {2}, {1})), rahmen("Mitgliederliste", {"<th>Vorname</th>"}, {"<tr>", "<td>Tina</td>", "</tr>"}));
}

TEST_F(OnlineexportTest, PruefungenInIhrerReihenfolge)
{
    const QString laenge = QStringLiteral("Sie müssen ein Passwort eintragen mit mindestens 10 Zeichen Länge.");
    const QString leer = QStringLiteral("Das Passwort darf keine Leerzeichen enthalten!");
    const QString zeichen = QStringLiteral("Das Passwort darf die Zeichen / \\ * ? : \" < > | und zwei Punkte hintereinander "
                                           "nicht enthalten und nicht mit einem Punkt beginnen!");
    const QString status = QStringLiteral("Bitte mindestens eine Auswahl im Mitglieder-Status");
    const QString felder = QStringLiteral("Bitte mindestens ein zu listendes Datenfeld auswählen!");
    struct Fall
    {
        bool mitStatus;
        bool mitFeld;
        QString passwort;
        QString meldung; // its beginning; empty: the export runs
    };
    // The rows fix which message wins when several apply. A missing status beats the short
    // password, a missing field beats the forbidden slash, and the nine characters of "1234 6789"
    // are reported as too short before the space is. Ten characters are enough, and a single dot
    // inside is accepted.
    const std::vector<Fall> faelle{
        {false, false, "kurz", status},       {true, true, "123456789", laenge},    {true, true, "1234 6789", laenge},
        {true, true, "12345 6789", leer},     {true, true, " 1234567890", leer},    {true, false, "1234567890", felder},
        {true, false, "abc/defghij", felder}, {true, true, "abc/defghij", zeichen}, {true, true, "abc\\defghij", zeichen},
        {true, true, "..abcdefghij", zeichen}, {true, true, ".abcdefghij", zeichen}, {true, true, "abc:def*ghij", zeichen},
        {true, true, "abc<defghij", zeichen}, {true, true, "1234567890", {}},     {true, true, "Ab.c-d_e!f", {}},
    };
    for (const Fall& f : faelle) {
        Onlineexport::Auswahl a = auswahl(0, {}, {});
        a.status[0] = f.mitStatus;
        a.kon[3] = f.mitFeld;
        a.passwort = f.passwort;
        const QString ergebnis = Onlineexport::pruefen(a);
        if (f.meldung.isEmpty())
            EXPECT_EQ(ergebnis, QString()) << f.passwort.toStdString();
        else
            EXPECT_TRUE(ergebnis.startsWith(f.meldung)) << f.passwort.toStdString() << ": " << ergebnis.toStdString();
    }
    // A refused password writes nothing anywhere.
    Onlineexport::Auswahl a = auswahl(0, {0}, {0});
    // Long enough and without spaces, so it gets as far as the character check. The password goes
    // into the file name, where slashes would lead to another folder.
    a.passwort = QStringLiteral("../../weg12345");
    EXPECT_TRUE(export_(a).isEmpty());
    EXPECT_EQ(dialoge.meldungstexte().last(), zeichen);
    EXPECT_FALSE(QFile::exists(datenordner + QStringLiteral("AAA_../../weg12345_OnlineZEB7.zeb7")));
}

TEST_F(OnlineexportTest, WahlBleibtUeberSchliessenUndOeffnen)
{
    {
        L_Onlinezebdaten fenster;
        EXPECT_TRUE(fenster.optimtg[0]->isChecked());
        EXPECT_TRUE(fenster.konaktpas[0]->isChecked());
        EXPECT_FALSE(fenster.konaktpas[1]->isChecked());
        fenster.optimtg[1]->setChecked(true);
        fenster.konaktpas[0]->setChecked(false);
        fenster.konaktpas[3]->setChecked(true);
        fenster.tpasswort->setText(QStringLiteral("Geheim12345"));
        // Switches on the fields from 25 up. It has to come before the single changes below, or it
        // would switch field 30 back on.
        fenster.allepersonKlick(2);
        fenster.kon[30]->setChecked(false);
        fenster.kon[4]->setChecked(true);
        fenster.abbvKlick();
    }
    // Read only after the window is gone, so that saving and closing are both finished.
    const QStringList zeilen = dateizeilen(Onlineexport::einstellungspfad());
    ASSERT_EQ(zeilen.size(), 43);
    // The order is member choice, four status flags, password, then the fields from 0 on. Six
    // lines before the fields leave 37 of the 43 for them.
    EXPECT_EQ(zeilen.mid(0, 7), (QStringList{"1", " 0 ", " 0 ", " 0 ", " 1 ", "Geheim12345", " 0 "}));
    L_Onlinezebdaten wieder;
    const Onlineexport::Auswahl a = wieder.auswahl();
    EXPECT_EQ(a.mitglieder, 1);
    EXPECT_EQ(a.status, (std::array<bool, 4>{false, false, false, true}));
    EXPECT_EQ(a.passwort, QStringLiteral("Geheim12345"));
    for (int i = 0; i < Onlineexport::feldanzahl; ++i)
        EXPECT_EQ(a.kon[std::size_t(i)], i == 4 || (i >= 25 && i != 30)) << i;
}

TEST_F(OnlineexportTest, KurzeOderBeschaedigteEinstellungenNehmenWasLesbarIst)
{
    // Written before the window is created, since a new window shows the saved settings. The
    // unreadable x falls back to 0 and zwei to off, without shifting the lines after them, and
    // fields past the end of the file stay off.
    ASSERT_TRUE(Textdatei::schreiben(Onlineexport::einstellungspfad(), {"x", " 1 ", " 1 ", "zwei", " 0 ", "Geheim12345", " 1 "}));
    L_Onlinezebdaten fenster;
    const Onlineexport::Auswahl a = fenster.auswahl();
    EXPECT_EQ(a.mitglieder, 0);
    EXPECT_EQ(a.status, (std::array<bool, 4>{true, true, false, false}));
    EXPECT_EQ(a.passwort, QStringLiteral("Geheim12345"));
    EXPECT_TRUE(a.kon[0]);
    EXPECT_FALSE(a.kon[1]);
}

} // namespace

// An export far longer than the pieces it is written in arrives whole and
// in order, the characters of the 8-bit code page intact.
TEST_F(OnlineexportTest, LangeDateiKommtGanzUndInReihenfolgeAn)
{
    constexpr int waffen = 3000;
    const QString bemerkung = QStringLiteral("Preis 100 € ") + QString(200, QLatin1Char('x'));
    {
        // The transaction must be confirmed before the export reads the table.
        Transaktion t(db);
        for (int i = 0; i < waffen; ++i)
            sql(db, "insert into Waffen (Waffennr, Bemerkung, Kennung) values (?, ?, ?)",
                {QStringLiteral("N%1").arg(i, 5, 10, QLatin1Char('0')), bemerkung, adler});
        ASSERT_TRUE(t.bestaetigen());
    }
    QString fehler;
    const QString ziel = heimordner() + QStringLiteral("/lang.zeb7");
    // Calls the writer directly, without window or password check. Status 0 alone keeps Berg's
    // weapon out, so Adler's 3000 are the only rows.
    ASSERT_TRUE(Onlineexport::schreiben(db, auswahl(0, {0}, {27, 30}), QStringLiteral("01.06.2024"), ziel, &fehler)) << fehler.toStdString();
    const QByteArray inhalt = dateiinhalt(ziel);
    // The remarks alone make 212 times 3000, or 636,000 characters; the table markup lifts the
    // file above 1,048,576 bytes. Fewer rows or shorter remarks could drop it below that.
    ASSERT_GT(inhalt.size(), 1 << 20); // written in several pieces
    const QStringList zeilen = Textdatei::zeilenteilen(inhalt);
    QStringList nummern, bemerkungen;
    // Each cell is a line of its own: counted from the surname, the weapon number is 3 lines on
    // and the remark 10. The bound keeps the whole row, up to its closing tag at 11, inside the
    // list.
    for (int i = 0; i + 11 < zeilen.size(); ++i)
        if (zeilen[i] == QStringLiteral("<td>Adler</td>") && zeilen[i + 3].startsWith(QStringLiteral("<td>N"))) {
            // Skips the four characters of the opening tag and takes the six of a number such as
            // N00042.
            nummern << zeilen[i + 3].mid(4, 6);
            bemerkungen << zeilen[i + 10];
        }
    QStringList erwartet;
    for (int i = 0; i < waffen; ++i)
        erwartet << QStringLiteral("N%1").arg(i, 5, 10, QLatin1Char('0'));
    EXPECT_EQ(nummern, erwartet);
    EXPECT_EQ(bemerkungen, QStringList(waffen, QStringLiteral("<td>") + bemerkung + QStringLiteral("</td>")));
    // The birthday list after the long section closes the file.
    EXPECT_EQ(zeilen.mid(zeilen.size() - 3),
              QStringList({QStringLiteral("<tbody>"),
                           QStringLiteral("<tr><td>12.05.1975</td><td>Adler</td><td>Anna</td><td>1</td></tr>"),
                           QStringLiteral("</tbody></table><br><br>")}));
}

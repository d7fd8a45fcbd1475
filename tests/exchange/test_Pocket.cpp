/*
 * Exercises the export of club data into ZEB_P_*.Z6P files for a handheld and the import of the
 * files it sends back, judging both by file contents, database rows and message texts. A typical
 * test exports, edits lines and marks them, writes the file again, imports, and then compares
 * tables or messages. The fixture supplies a filled database, a data folder and queued dialog
 * answers, so an answer has to be queued before the call that asks for it. Some tests call
 * Pocketimport::einlesen directly to see its counters and error text without dialogs. The tests at
 * the end cover memory use, the copy tool and the lookup and number helpers.
 */
#include "exchange/Austauschumgebung.h"

#include "core/KlassenDisziplinen.h"
#include "core/Datenordner.h"
#include "core/Fehlersammlung.h"
#include "core/Zeilenzeichen.h"
#include "core/Textdatei.h"
#include "exchange/Pocketdateien.h"
#include "exchange/Pocketexport.h"
#include "exchange/Pocketimport.h"
#include "platform/Dateiersetzung.h"
#include "support/Abbruchlauf.h"
#include "support/Sonderdateien.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <cstdio>
#include <limits>

#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Adds file and row helpers to the shared exchange environment. Two members matter throughout:
// weiss, who gets a full address and most of the dependent records, and mueller, who keeps empty
// address fields and owns the results.
class PocketTest : public Austauschumgebung
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, because the filling and the updates below already work on
        // its database.
        Austauschumgebung::SetUp();
        vereinAfuellen();
        sql(db, "update Mitglieder set Strasse = 'Hauptstr. 1', PLZ = '12345', Ort = 'Dorf', Geburtsdatum = ?, "
                "Aktiv = 'A' where ID = ?",
            {QDate(1960, 12, 24), weiss});
        // A leaving date at the end of 2023 is given to schmidt; the name file expected by the
        // export test has no line for this member.
        sql(db, "update Mitglieder set Austrittsdatum = ? where ID = ?", {QDate(2023, 12, 31), schmidt});
        w = QString::number(weiss);
        m = QString::number(mueller);
    }

    // Returns the ID of the first matching row as text, ready to be pasted into a file line. The
    // condition goes into the SQL unchanged, so callers pick one that fits a single row; "1=1"
    // serves for tables that hold just one.
    QString id(const char* tabelle, const QString& bedingung)
    {
        return db.wert(QStringLiteral("select ID from %1 where %2").arg(QString::fromLatin1(tabelle), bedingung)).toString();
    }
    static QString datei(const QString& name) { return datenordner + name; }
    static QByteArray bytes(const QString& name) { return dateiinhalt(datei(name)); }
    // Writes the given lines as the whole file, so a test that wants to keep exported lines has to
    // read them first and pass them along. A failed ASSERT leaves only this helper, and the
    // calling test runs on.
    static void zeilensetzen(const QString& name, const QStringList& zeilen)
    {
        ASSERT_TRUE(Textdatei::schreiben(datei(name), zeilen));
    }
    // The line of a file that holds `teil`, marked as the companion marks
    // a changed record, with field `feld` replaced by `wert` (-1: none).
    static QString markiert(const QString& zeile, int feld = -1, const QString& wert = QString())
    {
        // The split keeps empty fields, so field numbers count from 0 and stay the same whether or
        // not earlier fields hold anything. The field asked for must exist in the line.
        QStringList felder = zeile.split(QLatin1Char('\t'));
        if (feld >= 0)
            felder[feld] = wert;
        // An exported line ends with a tab, which makes its last field empty: "a", "b" and a
        // closing tab split into three fields, and the third becomes X. A line without that
        // closing tab would lose its last value here.
        felder.last() = QStringLiteral("X");
        return felder.join(QLatin1Char('\t'));
    }
    // Queues the answer to the question whether to copy the files to the device, then exports.
    // With Nein, the default, the files just lie in the data folder; Ja leads on to the copy tool.
    void exportieren(Antwort antwort = Antwort::Nein)
    {
        dialoge.antworten.push_back(antwort);
        pocketdatenexportieren();
    }
    // Lists the exchange files left in the data folder, which tells whether an import has removed
    // them or let them lie.
    static QStringList passendeZeb()
    {
        return QDir(datenordner).entryList({QStringLiteral("ZEB_P_*.Z6P")}, QDir::Files);
    }
    // Takes a picture of the eight tables the exchange can touch, as text lines. Ordering by ID
    // keeps two pictures comparable, so equal lists before and after a run mean that no row was
    // added, lost or changed.
    QStringList stand()
    {
        QStringList s;
        for (const char* t : {"Mitglieder", "Ergebnisse", "Ehrungen", "Laufbahnen", "Waffen", "Finanzen",
                              "Leistungsnadeln", "Mannschaften"})
            s += zeilen(db, QStringLiteral("select * from ") + QString::fromLatin1(t) + QStringLiteral(" order by ID"));
        return s;
    }

    // The IDs of weiss and mueller as text, since the tests need them inside tab-separated lines
    // and SQL strings.
    QString w, m;
};

// Gives the bytes a file should have: each line encoded by Textdatei and closed with CR LF, the
// last one included. No lines give no bytes, while one empty line gives a bare CR LF.
QByteArray crlf(const QStringList& zeilen)
{
    QByteArray text;
    for (const QString& z : zeilen)
        text += Textdatei::kodieren(z) + "\r\n";
    return text;
}

TEST_F(PocketTest, ExportSchreibtDreiundzwanzigDateienByteFuerByte)
{
    const QString diszi = QStringLiteral("Luftgewehr               "), pistole = QStringLiteral("Luftpistole              ");
    const QString herren = QStringLiteral("Herren              ");
    // Discipline 70 belongs to no named slot, so the expected line carries 25 blanks where the
    // name would stand. The row also leaves out the fee, which is expected as 0,00.
    sql(db, "insert into Ergebnisse (Disziplin, Ergebnis, Datum, Art, Kennung) values (70, 1, ?, 'Training', ?)",
        {QDate(2024, 6, 1), mueller});
    exportieren();
    // The database hands out the IDs, so the expected lines look them up by a condition instead of
    // holding fixed numbers.
    const auto eid = [&](const char* t, const char* b) { return id(t, QString::fromUtf8(b)); };
    QStringList klassen, disziplinen;
    // The class file has one line for each slot, named or not, each name padded to 20 characters.
    // Leaving out blank slots would move the later names to other line numbers.
    for (int i = 0; i < klassenanzahl; ++i)
        klassen << (i == 0 ? QStringLiteral("Schüler             ") : i == 1 ? herren : QString(20, QLatin1Char(' ')));
    for (int i = 0; i < disziplinanzahl; ++i)
        disziplinen << (i == 0 ? diszi : i == 5 ? pistole : QString(25, QLatin1Char(' ')));
    // Record lines end in the row's ID and a tab, the empty field after it being the place for the
    // mark; the ZEB_P_S_ files are plain value lists. Amounts have a comma and two decimals, so 25
    // is written as 25,00, an apostrophe turns into a grave accent, and the booking kinds S and K
    // are spelled out as Stunden and Kosten.
    const std::vector<std::pair<QString, QStringList>> erwartet{
        {"ZEB_P_Namen.Z6P",
         {"Müller\tÄnne\t\t\t\t\t\t\t\t\t\t\t\t" + m + "\t",
          "Weiß\tJürgen\t7\tHauptstr. 1\t12345\tDorf\t\t\t24.12.1960\t\t\t\tA\t" + w + "\t"}},
        {"ZEB_P_Ergebnis.Z6P",
         {"10.05.2024\t" + diszi + "\t95,3\t\tTraining\t1,50\tJ\t" + m + "\t" + eid("Ergebnisse", "Ergebnis > 90 and Ergebnis < 100") + "\t",
          "11.05.2024\t" + pistole + "\t380\t12,5\tKreis\t0,00\t\t" + m + "\t" + eid("Ergebnisse", "Ergebnis = 380") + "\t",
          "01.06.2024\t" + QString(25, QLatin1Char(' ')) + "\t1\t\tTraining\t0,00\t\t" + m + "\t"
              + eid("Ergebnisse", "Disziplin = 70") + "\t"}},
        {"ZEB_P_Ehrung.Z6P", {"01.01.2020\tGoldene Nadel\tVerein\t" + w + "\t" + eid("Ehrungen", "1=1") + "\t"}},
        {"ZEB_P_Laufbahn.Z6P", {"01.01.2019\tKassierer\t" + w + "\t" + eid("Laufbahnen", "1=1") + "\t"}},
        {"ZEB_P_Waffe.Z6P",
         {"W1\tLuftgewehr\t4,5mm\t01.03.2018\t\tHändler`s\tWBK 1\t\t" + w + "\t" + eid("Waffen", "1=1") + "\t"}},
        {"ZEB_P_Finanzen.Z6P",
         {"01.02.2024\t25,00\t0,00\tBeitrag\t\t" + w + "\t" + eid("Finanzen", "Zugang = 25") + "\t",
          "03.02.2024\t0,00\t10,00\tBeitrag\tZahlung d`Anna\t" + w + "\t" + eid("Finanzen", "Abgang = 10") + "\t",
          "05.02.2024\t2,50\t0,00\tStunden\tArbeit dienst\t" + w + "\t" + eid("Finanzen", "ART = 'S'") + "\t",
          "06.02.2024\t7,25\t0,00\tKosten\tKosten\t" + w + "\t" + eid("Finanzen", "ART = 'K'") + "\t"}},
        {"ZEB_P_Nadel.Z6P",
         {"01.06.2023\tDSB\tLG\t40\tHerren\t380\tGold\t" + w + "\t" + eid("Leistungsnadeln", "1=1") + "\t"}},
        {"ZEB_P_Mannschaft.Z6P",
         {"2023\t2024\t" + herren + "\t" + diszi + "\tKreis\t2\t" + w + "\t" + eid("Mannschaften", "1=1") + "\t"}},
        {"ZEB_P_S_PLZ.Z6P", {"", "12345"}},
        {"ZEB_P_S_Ort.Z6P", {"", "Dorf"}},
        {"ZEB_P_S_Klasse.Z6P", klassen},
        {"ZEB_P_S_Diszi.Z6P", disziplinen},
        {"ZEB_P_S_Arterg.Z6P", {"Kreis", "Training"}},
        {"ZEB_P_S_Ehrung.Z6P", {"Goldene Nadel"}},
        {"ZEB_P_S_Artehr.Z6P", {"Verein"}},
        {"ZEB_P_S_Laufbahn.Z6P", {"Kassierer"}},
        {"ZEB_P_S_Artwaffe.Z6P", {"Luftgewehr"}},
        {"ZEB_P_S_Kaliber.Z6P", {"4,5mm"}},
        {"ZEB_P_S_WBK.Z6P", {"WBK 1"}},
        {"ZEB_P_S_Verband.Z6P", {"DSB"}},
        {"ZEB_P_S_Diszinadel.Z6P", {"LG"}},
        {"ZEB_P_S_Klassenadel.Z6P", {"Herren"}},
        {"ZEB_P_S_Nadel.Z6P", {"Gold"}},
    };
    for (const auto& [name, inhalt] : erwartet)
        EXPECT_EQ(Textdatei::dekodieren(bytes(name)), Textdatei::dekodieren(crlf(inhalt))) << name.toStdString();
    // Eight record files and fifteen lists make 23. The loop above would not notice an additional
    // file, but this count does.
    EXPECT_EQ(QDir(datenordner).entryList({QStringLiteral("ZEB_P_*")}, QDir::Files).size(), 23);
    EXPECT_TRUE(dialoge.meldungstexte().last().startsWith(
        QStringLiteral("Die Exportdateien wurden erstellt und sind auf Ihrem Rechner unter ") + datenordner
        + QStringLiteral("ZEB_P_*.Z6P abgelegt.")));
}

TEST_F(PocketTest, LeereTabelleGibtLeereDatei)
{
    sql(db, "delete from Leistungsnadeln");
    // An old file is planted first, so the test shows that an export without rows replaces it with
    // an empty one. If it stayed, the next import would read lines of an earlier export.
    zeilensetzen(QStringLiteral("ZEB_P_Nadel.Z6P"), {QStringLiteral("alt")});
    exportieren();
    EXPECT_TRUE(QFile::exists(datei("ZEB_P_Nadel.Z6P")));
    EXPECT_EQ(bytes("ZEB_P_Nadel.Z6P"), QByteArray());
    EXPECT_EQ(bytes("ZEB_P_S_Nadel.Z6P"), QByteArray());
}

// Export, lines marked as the companion marks them, import: every changed
// value comes back, new lines add rows, open amounts follow the bookings.
TEST_F(PocketTest, RundreiseBringtJedeAenderungZurueck)
{
    exportieren();
    const auto lesen = [](const char* name) { return dateizeilen(datei(QString::fromLatin1(name))); };
    QStringList namen = lesen("ZEB_P_Namen.Z6P");
    namen[1] = markiert(namen[1], 5, QStringLiteral("Stadt"));
    // The ID 0 in the field before the mark stands for a row the database does not have yet, so
    // this line is inserted and not matched to a member.
    namen << "Neu\tNina\t99\t\t\t\t\t\t01.02.2000\t\t\tnina@example.org\tP\t0\tX";
    zeilensetzen("ZEB_P_Namen.Z6P", namen);
    QStringList ergebnisse = lesen("ZEB_P_Ergebnis.Z6P");
    ergebnisse[0] = markiert(ergebnisse[0], 2, QStringLiteral("96,7"));
    // A decimal point is accepted as well as a comma: 10.5 is stored as the same number that 10,5
    // would give.
    ergebnisse[1] = markiert(ergebnisse[1], 3, QStringLiteral("10.5"));
    zeilensetzen("ZEB_P_Ergebnis.Z6P", ergebnisse);
    zeilensetzen("ZEB_P_Waffe.Z6P", {markiert(lesen("ZEB_P_Waffe.Z6P")[0], 4, QStringLiteral("01.01.2024"))});
    QStringList finanzen = lesen("ZEB_P_Finanzen.Z6P");
    finanzen[0] = markiert(finanzen[0], 1, QStringLiteral("30,00"));
    // The written-out word decides the stored kind: Stunden was exported for S, and changing it to
    // Kosten has to come back as K.
    finanzen[2] = markiert(finanzen[2], 3, QStringLiteral("Kosten"));
    finanzen << "07.02.2024\t5,00\t0,00\tKosten\tneu\t" + w + "\t0\tX";
    zeilensetzen("ZEB_P_Finanzen.Z6P", finanzen);
    zeilensetzen("ZEB_P_Mannschaft.Z6P", {markiert(lesen("ZEB_P_Mannschaft.Z6P")[0], 5, QStringLiteral("3"))});

    // This import adds rows and ends with the question about a new export, so an answer must be
    // waiting. Nein keeps the data folder as the import left it, which the file check below relies
    // on.
    dialoge.antworten = {Antwort::Nein};
    pocketdatenimportieren();
    // Changed are one member, two results, one weapon, two bookings and one team, which makes 7;
    // new are the member Neu and the booking of 5,00. Two more messages follow this one, hence the
    // third from the end.
    EXPECT_EQ(dialoge.meldungstexte().at(dialoge.meldungstexte().size() - 3),
              QStringLiteral("Es wurden insgesamt 2 Datensätze neu eingefügt und 7 Datensätze geändert."));
    EXPECT_EQ(zeilen(db, "select Ort, Geburtsdatum, Aktiv from Mitglieder where ID = " + w), QStringList{"Stadt\t24.12.1960\tA"});
    EXPECT_EQ(zeilen(db, "select Nachname, Mitgliedsnr, Geburtsdatum, Mail, Aktiv, Beitrag, Klasse, Austrittsdatum "
                         "from Mitglieder where Nachname = 'Neu'"),
              QStringList{"Neu\t99\t01.02.2000\tnina@example.org\tP\t0\t0\t"});
    EXPECT_EQ(zeilen(db, "select Ergebnis, Ausschuss, Disziplin from Ergebnisse order by Datum"),
              (QStringList{"96,7\t0\t0", "380\t10,5\t5"}));
    EXPECT_EQ(zeilen(db, "select Verkaufsdatum from Waffen"), QStringList{"01.01.2024"});
    // The second booking was sent back without a mark and keeps its values, although its line lay
    // in the same file between two changed ones.
    EXPECT_EQ(zeilen(db, "select Zugang, ART from Finanzen order by Datum"),
              (QStringList{"30\tB", "0\tB", "2,5\tK", "7,25\tK", "5\tK"}));
    EXPECT_EQ(zeilen(db, "select MS_Nr, Klasse, Disziplin from Mannschaften"), QStringList{"3\t1\t0"});
    offenStimmtMitJournal(db);
    // After this run with new rows the exchange files are gone, so the same new lines cannot be
    // inserted a second time by another import.
    EXPECT_TRUE(passendeZeb().isEmpty());
    EXPECT_EQ(dialoge.meldungstexte().last(),
              QStringLiteral("Soll jetzt gleich eine neue Export-Datei für den PDA erstellt werden (empfohlen)?"));
}

TEST_F(PocketTest, EinApostrophBleibtNachDerRundreiseImNamen)
{
    // The handheld's files carry the grave accent in its place; the name
    // in the club database must not drift to it.
    sql(db, "update Mitglieder set Nachname = 'O''Connor', Strasse = 'Zum ''Hirsch'' 2' where ID = ?", {weiss});
    exportieren();
    QStringList namen = dateizeilen(datei(QStringLiteral("ZEB_P_Namen.Z6P")));
    // With a regular expression, indexOf wants the entire string to match, so the pattern has to
    // run on to the end with .* after the name. It gives -1 when nothing matches, which the
    // assertion below stops before it is used as an index.
    const qsizetype zeile = namen.indexOf(QRegularExpression(QStringLiteral("^O`Connor\t.*")));
    ASSERT_GE(zeile, 0) << namen.join(QLatin1Char('\n')).toStdString();
    // Only the town is changed, yet the marked line also carries the name as O`Connor. The import
    // must see that this is merely the file's form of the stored O'Connor and leave the name
    // alone.
    namen[zeile] = markiert(namen[zeile], 5, QStringLiteral("Stadt"));
    zeilensetzen("ZEB_P_Namen.Z6P", namen);
    dialoge.antworten = {Antwort::Nein};
    pocketdatenimportieren();
    EXPECT_EQ(zeilen(db, "select Nachname, Strasse, Ort from Mitglieder where ID = " + w),
              QStringList{"O'Connor\tZum 'Hirsch' 2\tStadt"});
}

// The handheld file holds a name as the 8-bit code page can ("Łukasz
// Żółw" as "Lukasz Zólw", a grave accent for an apostrophe); a line sent
// back with another field changed leaves the stored name as it is, and a
// name the handheld changed comes in as changed.
TEST_F(PocketTest, NamenJenseitsDerCodeseiteBleibenNachDerRundreise)
{
    // The street holds real grave accents here, which must survive as they are: turning each grave
    // accent back into an apostrophe would spoil this value while mending others.
    sql(db, "update Mitglieder set Nachname = 'Żółw', Vorname = 'Łukasz', Strasse = 'Am `Hang` 2' where ID = ?", {weiss});
    sql(db, "update Mitglieder set Nachname = '张', Vorname = '伟' where ID = ?", {mueller});
    exportieren();
    QStringList namen = dateizeilen(datei(QStringLiteral("ZEB_P_Namen.Z6P")));
    // The letters outside the code page lose their marks while ó, which it has, stays: Żółw
    // becomes Zólw. Characters without any similar letter arrive as a question mark, as in the
    // next search.
    const qsizetype lukasz = namen.indexOf(QRegularExpression(QStringLiteral("^Zólw\tLukasz\t.*")));
    const qsizetype wei = namen.indexOf(QRegularExpression(QStringLiteral("^\\?\t\\?\t.*")));
    ASSERT_GE(lukasz, 0) << namen.join(QLatin1Char('\n')).toStdString();
    ASSERT_GE(wei, 0);
    namen[lukasz] = markiert(namen[lukasz], 5, QStringLiteral("Stadt"));
    // Only the first name is changed from "?" to Wei, while the family name still reads "?". Each
    // field is judged by itself, so the row ends up with the old family name and the new first
    // name.
    namen[wei] = markiert(namen[wei], 1, QStringLiteral("Wei"));
    zeilensetzen("ZEB_P_Namen.Z6P", namen);
    dialoge.antworten = {Antwort::Nein};
    pocketdatenimportieren();
    EXPECT_EQ(zeilen(db, "select Nachname, Vorname, Strasse, Ort from Mitglieder where ID = " + w),
              QStringList{"Żółw\tŁukasz\tAm `Hang` 2\tStadt"});
    EXPECT_EQ(zeilen(db, "select Nachname, Vorname from Mitglieder where ID = " + m), QStringList{"张\tWei"});
}

// The handheld gets a discipline's and a team class's name as the 8-bit
// file holds it ("Pistole Łódź" as "Pistole Lódz"): a changed result comes
// back under its discipline and a changed team under its class and
// discipline. Once another name has the same form ("Pistole Lódź"), a line
// with it is named and books nothing.
TEST_F(PocketTest, DisziplinenUndKlassenWerdenAnIhrerDateiformGefunden)
{
    disziplinsetzen(7, QStringLiteral("Pistole Łódź"), QStringLiteral("7"));
    klassesetzen(4, QStringLiteral("Junioren Łódź"), QStringLiteral("4"), QStringLiteral("E"), 0, 0);
    // One result and the team are moved to the entries with such names, so that their exported
    // lines carry the shortened forms and the way back depends on finding them again.
    sql(db, "update Ergebnisse set Disziplin = 7 where Ergebnis = 380");
    sql(db, "update Mannschaften set Klasse = 4, Disziplin = 7");
    const QString e = id("Ergebnisse", "Ergebnis = 380"), ms = id("Mannschaften", "1=1");
    // Makes one full round: a fresh export, one result and one team line changed and marked, then
    // the import. The fresh export matters, because the second call has to send lines written
    // after the doubled names were added.
    const auto zuruecksenden = [&](const QString& ergebnis, const QString& nummer) {
        exportieren();
        // Unlike indexOf, filter accepts a match anywhere in the string. The ID between two tabs
        // at the very end picks the one line of this row and not a line that holds the same digits
        // elsewhere.
        const QStringList ergebnisse =
            dateizeilen(datei("ZEB_P_Ergebnis.Z6P")).filter(QRegularExpression("\t" + e + "\t$"));
        ASSERT_EQ(ergebnisse.size(), 1);
        EXPECT_TRUE(ergebnisse[0].contains("\tPistole Lódz")) << ergebnisse[0].toStdString();
        zeilensetzen("ZEB_P_Ergebnis.Z6P", {markiert(ergebnisse[0], 2, ergebnis)});
        zeilensetzen("ZEB_P_Mannschaft.Z6P", {markiert(dateizeilen(datei("ZEB_P_Mannschaft.Z6P"))[0], 5, nummer)});
        // Messages of the export and of an earlier round are dropped, so the last message looked
        // at afterwards belongs to this import.
        dialoge.protokoll.clear();
        pocketdatenimportieren();
    };
    zuruecksenden("381", "3");
    EXPECT_EQ(zeilen(db, "select Ergebnis, Disziplin from Ergebnisse where ID = " + e), QStringList{"381\t7"});
    EXPECT_EQ(zeilen(db, "select MS_Nr, Klasse, Disziplin from Mannschaften"), QStringList{"3\t4\t7"});

    // Now two entries share one form: Pistole Łódź and Pistole Lódź both become Pistole Lódz in
    // the file, and the same happens to the two class names. The line alone can no longer tell
    // which one is meant.
    disziplinsetzen(9, QStringLiteral("Pistole Lódź"), QStringLiteral("9"));
    klassesetzen(6, QStringLiteral("Junioren Lódź"), QStringLiteral("6"), QStringLiteral("E"), 0, 0);
    // Taken after the first round, so this state already holds the result 381 and team number 3;
    // the values 382 and 4 sent next must not show up in it.
    const QStringList vorher = stand();
    zuruecksenden("382", "4");
    EXPECT_EQ(stand(), vorher);
    EXPECT_EQ(dialoge.meldungstexte().last(),
              QString(QStringLiteral("Es wurden insgesamt 0 Datensätze neu eingefügt und 0 Datensätze geändert.")
                          + zeilenumbruch + zeilenumbruch
                          + QStringLiteral("Folgende markierte Zeilen wurden nicht übernommen, weil ihr Name auf mehrere "
                                           "Einträge passt; bitte tragen Sie sie von Hand ein:")
                          + zeilenumbruch + "ZEB_P_Ergebnis.Z6P, ID " + e
                          + ": \"Pistole Lódz\" passt auf mehrere Disziplinen (Pistole Łódź, Pistole Lódź)" + zeilenumbruch
                          + "ZEB_P_Mannschaft.Z6P, ID " + ms
                          + ": \"Junioren Lódz\" passt auf mehrere Klassen (Junioren Łódź, Junioren Lódź)"));
}

// A file with the UTF-8 byte-order mark is UTF-8 in every line, not only
// in the first.
TEST_F(PocketTest, ByteOrderMarkGiltFuerDieGanzeDatei)
{
    exportieren();
    QStringList namen = dateizeilen(datei(QStringLiteral("ZEB_P_Namen.Z6P")));
    const qsizetype zeile = namen.indexOf(QRegularExpression(QStringLiteral("^Weiß\t.*")));
    ASSERT_GE(zeile, 0);
    // Only the first line directly follows the mark. If the import decided line by line, the ß in
    // the two lines after it would be read as two characters of the 8-bit code page, and the names
    // would not match below.
    QByteArray inhalt = "\xEF\xBB\xBF" + markiert(namen[zeile], 5, QStringLiteral("Weißenfels")).toUtf8() + "\r\n";
    for (const char* ort : {"Weißwasser", "Weißenburg"})
        inhalt += QStringLiteral("Weiß\tNina\t\t\t\t%1\t\t\t\t\t\t\tA\t0\tX\r\n").arg(QString::fromUtf8(ort)).toUtf8();
    // The text is already UTF-8, so it is written as raw bytes; the helper for lines would encode
    // it in its own way.
    ASSERT_TRUE(Dateiersetzung::schreiben(datei(QStringLiteral("ZEB_P_Namen.Z6P")), inhalt, nullptr));
    dialoge.antworten = {Antwort::Nein};
    pocketdatenimportieren();
    // The star is this database's wildcard. The query finds the changed member as well as the two
    // new ones, so one wrongly decoded line is enough to make the list differ.
    EXPECT_EQ(zeilen(db, "select Nachname, Ort from Mitglieder where Nachname like 'Wei*' order by Ort"),
              (QStringList{"Weiß\tWeißenburg", "Weiß\tWeißenfels", "Weiß\tWeißwasser"}));
}

TEST_F(PocketTest, NurGeaendertLaesstDieDateienLiegen_WaffenVorWaffe)
{
    exportieren();
    const QString waffe = dateizeilen(datei("ZEB_P_Waffe.Z6P"))[0];
    // The exported files are cleared away so that only the two weapon files remain. The other
    // files being absent must not keep the import from reading these.
    for (const QString& name : QDir(datenordner).entryList({QStringLiteral("ZEB_P_*")}, QDir::Files))
        QFile::remove(datei(name));
    // Both files name the same weapon, one with ALT and one with NEU. The stored number therefore
    // shows that ZEB_P_Waffen.Z6P is used when both exist, and the count of one change shows that
    // the other is not read as well.
    zeilensetzen("ZEB_P_Waffe.Z6P", {markiert(waffe, 0, QStringLiteral("ALT"))});
    zeilensetzen("ZEB_P_Waffen.Z6P", {markiert(waffe, 0, QStringLiteral("NEU"))});
    pocketdatenimportieren();
    EXPECT_EQ(zeilen(db, "select Waffennr from Waffen"), QStringList{"NEU"});
    EXPECT_EQ(dialoge.meldungstexte().last(),
              QStringLiteral("Es wurden insgesamt 0 Datensätze neu eingefügt und 1 Datensätze geändert."));
    EXPECT_TRUE(dialoge.meldungstexte().at(dialoge.meldungstexte().size() - 2).startsWith(
        QStringLiteral("Die Importdatei ZEB_P_Namen.Z6P (für die Mitglieder) existiert nicht.")));
    // Nothing was inserted in this run, and both files are still in the folder afterwards, unlike
    // in the round trip with new rows.
    EXPECT_EQ(passendeZeb().size(), 2);
}

// Lines the companion should never write: each is passed over, counted
// when it ends early or named when a number in it is none, and the lines
// around it are still read.
TEST_F(PocketTest, UnlesbareMarkierteZeilenWerdenUebergangen)
{
    const QString e = id("Ergebnisse", "Ergebnis = 380");
    const QString andere = id("Ergebnisse", "Ergebnis < 100");
    // In order: an ID that is no number, a line that ends after two fields, two good changes, a
    // date that does not exist, and a line without a mark. The two good lines stand in the middle,
    // so stopping at the first bad one would show.
    zeilensetzen("ZEB_P_Ergebnis.Z6P",
                 {"01.01.2024\tLuftgewehr\t1\t0\tT\t0\tN\t" + m + "\t0 or 1=1\tX",
                  "01.01.2024\tLuftgewehr",
                  "01.01.2024\tLuftgewehr\t95.5\t1,5\tT\t1.50\tj\t" + m + "\t" + e + "\tX",
                  "01.01.2024\tLuftgewehr\t95,5\t2\tT\t1,50\tJ\t" + m + "\t" + andere + "\tX",
                  "31.02.2024\tLuftgewehr\t1\t0\tT\t0\tN\t" + m + "\t" + andere + "\tX",
                  "01.01.2024\tLuftgewehr\t1\t0\tT\t0\tN\t" + m + "\t" + andere + "\t"});
    // The first line fails on 99999, which is beyond 32767. The second has only a blank as its
    // mark and is still taken: "40 Schuss" reads as 40, "-" as 0, and the ID 0 makes it a new row.
    zeilensetzen("ZEB_P_Nadel.Z6P", {"01.06.2023\tDSB\tLG\t40 Schuss\tHerren\t99999\tGold\t" + w + "\t0\tX",
                                     "01.06.2023\tDSB\tLG\t40 Schuss\tHerren\t-\tGold\t" + w + "\t0\t "});
    pocketdatenimportieren();
    // The rows keep the values of the third and fourth line: 95.5 and 95,5 are the same number,
    // and the small j does not count as J, so that row ends as not paid. Neither the impossible
    // date nor the unmarked line has left its result of 1.
    EXPECT_EQ(zeilen(db, "select Ergebnis, Ausschuss, Standgebühr, Bezahlt from Ergebnisse order by ID"),
              (QStringList{"95,5\t2\t1,5\tJ", "95,5\t1,5\t1,5\tN"}));
    EXPECT_EQ(zeilen(db, "select Anzahl_Schuß, Ringe from Leistungsnadeln order by ID"), (QStringList{"40\t380", "40\t0"}));
    EXPECT_TRUE(dialoge.meldungstexte().contains(
        QStringLiteral("Es wurden insgesamt 1 Datensätze neu eingefügt und 2 Datensätze geändert.") + zeilenumbruch
        + zeilenumbruch
        + QStringLiteral("1 markierte Zeilen waren unvollständig oder ohne ID und wurden übergangen.") + zeilenumbruch
        + zeilenumbruch
        + QStringLiteral("Folgende markierte Zeilen wurden nicht übernommen, weil ein Feld darin keinen Wert hat, den "
                         "es aufnehmen kann; bitte prüfen Sie diese Felder in der Datei:")
        + zeilenumbruch
        + QStringLiteral("ZEB_P_Ergebnis.Z6P, Zeile 1, Feld 9 (ID): keine ganze Zahl von -2147483648 bis 2147483647")
        + zeilenumbruch + QStringLiteral("ZEB_P_Nadel.Z6P, Zeile 1, Feld 6 (Ringe): keine Zahl von -32768 bis 32767")))
        << dialoge.meldungstexte().join(QStringLiteral("|")).toStdString();
}

TEST_F(PocketTest, DatenbankfehlerMittenImLaufLaesstAllesWieVorher)
{
    exportieren();
    QStringList namen = dateizeilen(datei("ZEB_P_Namen.Z6P"));
    namen[1] = markiert(namen[1], 5, QStringLiteral("Stadt"));
    zeilensetzen("ZEB_P_Namen.Z6P", namen);
    // The lines for members and bookings are valid and could be stored, only the honours will
    // fail. Whatever the import has written by then must be taken back too, which comparing the
    // eight tables checks.
    zeilensetzen("ZEB_P_Ehrung.Z6P", {markiert(dateizeilen(datei("ZEB_P_Ehrung.Z6P"))[0], 1, QStringLiteral("Neu"))});
    zeilensetzen("ZEB_P_Finanzen.Z6P", {"07.02.2024\t5,00\t0,00\tKosten\tneu\t" + w + "\t0\tX"});
    // The lock comes after the export and before the picture of the tables, so the import's write
    // to the honours is what fails.
    schreibsperre(db, QStringLiteral("Ehrungen"));
    const QStringList vorher = stand();
    pocketdatenimportieren();
    EXPECT_EQ(stand(), vorher);
    EXPECT_TRUE(dialoge.meldungstexte().last().startsWith(
        QStringLiteral("Der Import vom Pocket-PC konnte nicht ausgeführt werden; die Datenbank ist unverändert.")));
    // The files must outlast a failed import, since they hold the only copy of what was entered on
    // the handheld.
    EXPECT_TRUE(QFile::exists(datei("ZEB_P_Namen.Z6P")));
}

// The handheld's last line may lack its line end: it is read as a whole
// line, with the lines of the files before it.
TEST_F(PocketTest, LetzteZeileOhneZeilenendeWirdEingelesen)
{
    exportieren();
    // The helper closes the line with CR LF, and chopped(2) takes exactly these two bytes off
    // again. A reader that waits for a line end would drop this booking without a word.
    const QByteArray finanzen = crlf({"07.02.2024\t5,00\t0,00\tKosten\tneu\t" + w + "\t0\tX\t"});
    ASSERT_TRUE(Dateiersetzung::schreiben(datei("ZEB_P_Finanzen.Z6P"), finanzen.chopped(2)));
    dialoge.antworten = {Antwort::Nein};
    pocketdatenimportieren();
    EXPECT_EQ(zeilen(db, "select Zugang, ART from Finanzen where Bemerkung = 'neu'"), QStringList{"5\tK"});
}

// Blanks around a value are taken off before it is read, however many:
// a member number or a text behind 5,000 blanks is that number or text.
// A field other than a text that is longer than any value (a date, a
// member number, an ID with something behind such blanks) is read as
// nothing, never as the beginning of it: its line is left out, named by
// file, line and field, and not counted.
TEST_F(PocketTest, UeberlangesFeldWirdGenanntUndNieAbgeschnittenGelesen)
{
    const QString leer(5000, QLatin1Char(' '));
    // 5000 blanks exceed the limit of 4096 bytes by themselves, so the first two lines pass only
    // if outer blanks are removed before measuring. In the last three the blanks lie inside the
    // value and count. Cut short, the last ID would read as 0 and insert a new row instead of
    // being refused.
    zeilensetzen("ZEB_P_Ehrung.Z6P", {"01.02.2023\tEhrennadel\tweit\t" + leer + w + leer + "\t0\tX",
                                      "01.02.2023\t" + leer + "Ehrenbrief" + leer + "\tweit\t" + m + "\t0\tX",
                                      "01.02.2023" + leer + "x\tEhrenkreuz\tweit\t" + w + "\t0\tX",
                                      "01.02.2023\tEhrenkreuz\tweit\t" + w + leer + "7\t0\tX",
                                      "01.02.2023\tEhrenkreuz\tweit\t" + w + "\t0" + leer + "7\tX"});
    dialoge.antworten = {Antwort::Nein};
    pocketdatenimportieren();
    EXPECT_EQ(zeilen(db, "select Ehrung, Kennung from Ehrungen where Art = 'weit' order by ID"),
              (QStringList{"Ehrennadel\t" + w, "Ehrenbrief\t" + m}));
    QString zaehlung =
        QStringLiteral("Es wurden insgesamt 2 Datensätze neu eingefügt und 0 Datensätze geändert.") + zeilenumbruch
        + zeilenumbruch
        + QStringLiteral("Folgende markierte Zeilen wurden nicht übernommen, weil ein Feld darin keinen Wert hat, den "
                         "es aufnehmen kann; bitte prüfen Sie diese Felder in der Datei:");
    const QString ueber = QStringLiteral(": länger als 4096 Byte ohne die Leerzeichen davor und danach");
    // Lines and fields are counted from 1 here, as in the messages. Each line is named for its one
    // bad field: the date, the member number and the ID.
    for (const char* stelle : {"Zeile 3, Feld 1 (Datum)", "Zeile 4, Feld 4 (Kennung)", "Zeile 5, Feld 5 (ID)"})
        zaehlung += zeilenumbruch + QStringLiteral("ZEB_P_Ehrung.Z6P, ") + QString::fromLatin1(stelle) + ueber;
    EXPECT_TRUE(dialoge.meldungstexte().contains(zaehlung)) << dialoge.meldungstexte().join("|").toStdString();
}

// A number field takes only a number its column holds: a member's number
// (`Kennung`, the member number) whole and nothing but a number, any
// other number within its column's range, the row's ID a whole number of
// 32 bits. Any other line is left out and named by file, line and field,
// never taken as 0 or as its beginning; the largest values still fit, and
// an empty field or words in a field that names no member read as ever.
TEST_F(PocketTest, ZahlenfelderNehmenNurZahlenDieSieFassen)
{
    struct Fall
    {
        const char* datei; // as it lies in the folder
        QString zeile;
        QString abgewiesen; // what the named line says after "Zeile n, "; empty: the line is taken
    };
    // 4000 digits stay below the 4096 bytes a field may have, so these lines are refused for the
    // size of the number and not for the length of the text.
    const QString ziffern(4000, QLatin1Char('7')), lang = QStringLiteral("keine ganze Zahl von -2147483648 bis 2147483647");
    const QString id = QStringLiteral("Feld 5 (ID): keine ganze Zahl von -2147483648 bis 2147483647");
    const auto ehrung = [](const QString& name, const QString& kennung, const QString& nummer = QStringLiteral("0")) {
        return "01.02.2023\t" + name + "\tzahl\t" + kennung + "\t" + nummer + "\tX";
    };
    const auto ergebnis = [&](const QString& wert, const QString& gebuehr) {
        return "01.01.2024\tLuftgewehr\t" + wert + "\t0\tzahl\t" + gebuehr + "\tN\t" + w + "\t0\tX";
    };
    const auto nadel = [&](const QString& schuss, const QString& ringe) {
        return "01.06.2023\tDSB\tLG\t" + schuss + "\tHerren\t" + ringe + "\tzahl\t" + w + "\t0\tX";
    };
    // Ten tabs after the member number lead to field 13, which takes the A; the ID 0 and the mark
    // follow. With fewer tabs the values would land in other columns.
    const auto mitglied = [](const QString& vorname, const QString& nummer) {
        return "Zahl\t" + vorname + "\t" + nummer + QString(10, QLatin1Char('\t')) + "A\t0\tX";
    };
    // Limits are tested on both sides: 2147483647 is taken and 2147483648 is not, likewise 32767
    // and 32768. The number 7.0 is whole and passes, 7.5 does not. "A-" with 13 digits has exactly
    // the 15 characters allowed, 16 nines are one too many, and 5000 nines already fail the
    // general limit on field length.
    const std::vector<Fall> faelle{
        {"ZEB_P_Ehrung.Z6P", ehrung("E1", ziffern), "Feld 4 (Kennung): " + lang},
        {"ZEB_P_Ehrung.Z6P", ehrung("E2", "12abc"), "Feld 4 (Kennung): " + lang},
        {"ZEB_P_Ehrung.Z6P", ehrung("E3", "abc"), "Feld 4 (Kennung): " + lang},
        {"ZEB_P_Ehrung.Z6P", ehrung("E4", "2147483648"), "Feld 4 (Kennung): " + lang},
        {"ZEB_P_Ehrung.Z6P", ehrung("E5", "2147483647"), ""},
        {"ZEB_P_Ehrung.Z6P", ehrung("E6", "-2147483648"), ""},
        {"ZEB_P_Ehrung.Z6P", ehrung("E7", ""), ""},
        {"ZEB_P_Ehrung.Z6P", ehrung("E11", "7.0"), ""},
        {"ZEB_P_Ehrung.Z6P", ehrung("E12", "7.5"), "Feld 4 (Kennung): " + lang},
        {"ZEB_P_Ehrung.Z6P", ehrung("E8", w, ziffern), id},
        {"ZEB_P_Ehrung.Z6P", ehrung("E9", w, "neu"), id},
        {"ZEB_P_Ehrung.Z6P", ehrung("E10", w, "2147483648"), id},
        {"ZEB_P_Ergebnis.Z6P", ergebnis(QString(40, QLatin1Char('9')), "1,50"), "Feld 3 (Ergebnis): zu groß für das Feld"},
        {"ZEB_P_Ergebnis.Z6P", ergebnis("1", ziffern), "Feld 6 (Standgebühr): zu groß für das Feld"},
        {"ZEB_P_Ergebnis.Z6P", ergebnis("abc", "1,50"), ""},
        {"ZEB_P_Ergebnis.Z6P", ergebnis("95,5", "9.999.999,99"), ""},
        {"ZEB_P_Waffe.Z6P", "W9" + QString(8, QLatin1Char('\t')) + "abc\t0\tX", "Feld 9 (Kennung): " + lang},
        {"ZEB_P_Nadel.Z6P", nadel("40 Schuss", "32767"), ""},
        {"ZEB_P_Nadel.Z6P", nadel("40", "32768"), "Feld 6 (Ringe): keine Zahl von -32768 bis 32767"},
        {"ZEB_P_Nadel.Z6P", nadel(ziffern, "1"), "Feld 4 (Anzahl_Schuß): keine Zahl von -32768 bis 32767"},
        {"ZEB_P_Namen.Z6P", mitglied("Z1", QString(5000, QLatin1Char('9'))),
         "Feld 3 (Mitgliedsnr): länger als 4096 Byte ohne die Leerzeichen davor und danach"},
        {"ZEB_P_Namen.Z6P", mitglied("Z2", QString(16, QLatin1Char('9'))), "Feld 3 (Mitgliedsnr): länger als 15 Zeichen"},
        {"ZEB_P_Namen.Z6P", mitglied("Z3", "A-" + QString(13, QLatin1Char('9'))), ""},
    };
    QStringList abgewiesene; // in the order the import reads the files
    int genommen = 0;
    // Walks the files in the import's own order, writing each one's cases and noting the refusals
    // on the way, so the expected list can be compared as it stands without sorting.
    for (const auto& datei : Pocketdateien::dateien()) {
        QStringList zeilen;
        const char* name = datei.importname;
        for (const Fall& f : faelle) {
            // A case may use either of a file's two names, and the file is then written under the
            // name the cases use. Cases for one file must agree on it, because only a single name
            // is kept. Unlike strcmp, qstrcmp also copes with a null pointer.
            if (qstrcmp(f.datei, datei.importname) != 0 && qstrcmp(f.datei, datei.ausweichname) != 0)
                continue;
            name = f.datei;
            zeilen << f.zeile;
            // The line has just been appended, so the size of the list is its number counted from
            // 1, which is how the import names it.
            if (f.abgewiesen.isEmpty())
                ++genommen;
            else
                abgewiesene << QStringLiteral("%1, Zeile %2, %3").arg(QString::fromLatin1(f.datei)).arg(zeilen.size()).arg(f.abgewiesen);
        }
        if (!zeilen.isEmpty())
            zeilensetzen(QString::fromLatin1(name), zeilen);
    }
    QString fehler;
    const std::optional<Pocketimport::Zaehler> zaehlung = Pocketimport::einlesen(db, datenordner, &fehler);
    ASSERT_TRUE(zaehlung) << fehler.toStdString();
    EXPECT_EQ(zaehlung->abgewiesene, abgewiesene);
    // The accepted cases all carry the ID 0, so each of them adds a row and the number of new rows
    // equals the number taken.
    EXPECT_EQ(zaehlung->neu, genommen);
    EXPECT_EQ(zaehlung->uebergangen, 0);
    // An empty member number is stored as 0 and does not cause a refusal, and 7.0 arrives as 7.
    EXPECT_EQ(zeilen(db, "select Ehrung, Kennung from Ehrungen where Art = 'zahl' order by ID"),
              (QStringList{"E5\t2147483647", "E6\t-2147483648", "E7\t0", "E11\t7"}));
    // The word abc counts as 0 in a result, unlike in a member number. In 9.999.999,99 the points
    // only group the thousands.
    EXPECT_EQ(zeilen(db, "select Ergebnis, Standgebühr from Ergebnisse where Art = 'zahl' order by ID"),
              (QStringList{"0\t1,5", "95,5\t9999999,99"}));
    EXPECT_EQ(zeilen(db, "select Anzahl_Schuß, Ringe from Leistungsnadeln where Nadel = 'zahl'"), QStringList{"40\t32767"});
    EXPECT_EQ(zeilen(db, "select Vorname, Mitgliedsnr from Mitglieder where Nachname = 'Zahl'"),
              QStringList{"Z3\tA-9999999999999"});
}

// A text is cut to its column between letters: a letter of two units
// (beyond the Basic Multilingual Plane, "𝔄") is kept whole or left out,
// never stored as its half.
TEST_F(PocketTest, TextWirdZwischenBuchstabenAbgeschnitten)
{
    QString fraktur;
    // Each letter takes two UTF-16 units, so 25 of them make 50, more than the 40 the name columns
    // hold.
    for (int i = 0; i < 25; ++i)
        fraktur += QString::fromUcs4(U"\U0001D504", 1);
    const QByteArray zeile =
        "\xEF\xBB\xBF" + (fraktur + "\ta" + fraktur + "\tgeteilt" + QString(10, QLatin1Char('\t')) + "A\t0\tX\r\n").toUtf8();
    ASSERT_TRUE(Dateiersetzung::schreiben(datei(QStringLiteral("ZEB_P_Namen.Z6P")), zeile, nullptr));
    QString fehler;
    ASSERT_TRUE(Pocketimport::einlesen(db, datenordner, &fehler)) << fehler.toStdString();
    // The family name is cut at 40 units, exactly after 20 letters. The a in front shifts the
    // first name by one, so a cut at 40 would split a letter; it ends at 39 units, the a and 19
    // whole letters.
    EXPECT_EQ(zeilen(db, "select Nachname, Vorname from Mitglieder where Mitgliedsnr = 'geteilt'"),
              QStringList{fraktur.left(40) + "\ta" + fraktur.left(38)});
}

// However many lines are left out, the message stays short enough for the
// screen: the first lines of each list and the count of the rest.
TEST_F(PocketTest, VieleGenannteZeilenPassenAufDenBildschirm)
{
    zeilensetzen("ZEB_P_Ehrung.Z6P", QStringList(300, QStringLiteral("01.02.2023\tE\tviel\tabc\t0\tX")));
    pocketdatenimportieren();
    const QStringList meldung = dialoge.meldungstexte().filter(QStringLiteral("Es wurden insgesamt")).value(0).split(zeilenumbruch);
    // The count, an empty line and the heading take 3 lines, 20 refused lines follow, and one line
    // gives the rest: 300 less 20 leaves 280.
    ASSERT_EQ(meldung.size(), 24);
    EXPECT_EQ(meldung.at(3), QStringLiteral("ZEB_P_Ehrung.Z6P, Zeile 1, Feld 4 (Kennung): keine ganze Zahl von -2147483648 bis 2147483647"));
    EXPECT_TRUE(meldung.at(22).startsWith(QStringLiteral("ZEB_P_Ehrung.Z6P, Zeile 20, ")));
    EXPECT_EQ(meldung.at(23), QStringLiteral("... und 280 weitere"));

    // Two long lists share the lines.
    Pocketimport::Zaehler zaehlung;
    for (int i = 0; i < 300; ++i) {
        zaehlung.abgewiesene << QStringLiteral("abgewiesen %1").arg(i);
        zaehlung.mehrdeutige << QStringLiteral("mehrdeutig %1").arg(i);
    }
    const QStringList beide = Pocketimport::zaehlmeldung(zaehlung).split(zeilenumbruch);
    // The limit applies to both lists together. Each shows 10 of its 300 lines, which is why each
    // ends with 290 more.
    EXPECT_EQ(beide.filter(QRegularExpression(QStringLiteral("^(abgewiesen|mehrdeutig) "))).size(), Pocketimport::gezeigteZeilen);
    EXPECT_EQ(beide.filter(QStringLiteral("... und 290 weitere")).size(), 2);

    // Checks the edge of the limit of 3: three lines appear in full without a remainder, the
    // fourth is replaced by a count, and an empty list gives empty text. The bar stands for a line
    // break.
    for (const auto& [anzahl, gezeigt] : std::vector<std::pair<int, QString>>{
             {0, ""}, {2, "z0|z1"}, {3, "z0|z1|z2"}, {4, "z0|z1|z2|... und 1 weitere"}}) {
        QStringList zeilen;
        for (int i = 0; i < anzahl; ++i)
            zeilen << QStringLiteral("z%1").arg(i);
        EXPECT_EQ(meldungszeilen(zeilen, 3), QString(gezeigt).replace(QLatin1Char('|'), zeilenumbruch)) << anzahl;
    }
}

// A pipe planted under a handheld file's name is not opened (it would keep
// the import waiting for a writer), and a file larger than the bound is
// refused from its size before a byte of it is read, the memory not
// growing by it: the import reads nothing, names the file and what stands
// there in the words every side file gets, and changes nothing.
TEST_F(PocketTest, WasNichtGelesenWerdenKannWirdUngelesenAbgewiesen)
{
    // Created first so that it watches the whole test: an import that did open the pipe would wait
    // for a writer that never comes.
    const Wachhund wachhund(60);
    exportieren();
    const QStringList vorher = stand();
    const QString pfad = datei("ZEB_P_Finanzen.Z6P");
    const QString zugross = QStringLiteral("die Datei ist zu groß (mehr als 256 MB)");
    // The size 0 stands for the pipe. The other two are files one byte above the limit and of 1
    // GB, so both the exact edge and a far larger file are refused.
    for (const auto& [groesse, grund] :
         std::vector<std::pair<qint64, QString>>{{0, QStringLiteral("sie ist keine gewöhnliche Datei, sondern eine Pipe")},
                                                 {Textdatei::hoechstgroesse + 1, zugross},
                                                 {qint64(1) << 30, zugross}}) {
        SCOPED_TRACE(groesse);
        // Clears the path for this round: first the exported file, later whatever the round before
        // has left there.
        ASSERT_TRUE(QFile::remove(pfad));
        std::unique_ptr<Pipe> rohr;
        if (groesse == 0) {
            rohr = std::make_unique<Pipe>(pfad);
            ASSERT_TRUE(rohr->angelegt());
        } else {
            QFile gross(pfad);
            // Resizing gives the file its length without the test having to hold or write that
            // much content.
            ASSERT_TRUE(gross.open(QIODevice::WriteOnly) && gross.resize(groesse));
        }
        // Starts measuring only after the file is in place, so the growth belongs to the import.
        // Reading even an eighth of the limit into memory would break the bound below.
        const Speicherspitze speicher;
        QString fehler;
        EXPECT_FALSE(Pocketimport::einlesen(db, datenordner, &fehler));
        EXPECT_LT(speicher.zuwachs(), Textdatei::hoechstgroesse / 8);
        EXPECT_EQ(fehler, QStringLiteral("Lesen von \"%1\": %2").arg(QDir::toNativeSeparators(pfad), grund));
        if (rohr) {
            EXPECT_FALSE(rohr->geoeffnet());
        }
        EXPECT_EQ(stand(), vorher);
    }
}

// A marked line of 128 MB, nearly all of it one honour's text: the
// import takes the line with its text cut to the column, and its memory
// grows by less than twice the file. Measured in a child process of its
// own, so what this process held before hides nothing.
constexpr qint64 langeZeile = qint64(128) << 20;

TEST(Pocketspeicher, LangeZeileBrauchtWenigerAlsDoppeltSovielSpeicher)
{
    if (!Speicherspitze::wieImProgramm)
        GTEST_SKIP() << "Unter AddressSanitizer zählen dessen Quarantäne und Kopien in der Spitze mit; die Schranke "
                        "gilt dem Speicher des Programms selbst.";
    // The test named here carries the DISABLED_ prefix, so an ordinary run passes over it and it
    // runs only when it is asked for in a child process.
    const Abbruchlauf::Kindergebnis kind =
        Abbruchlauf::kindtestlaufen(QStringLiteral("PocketTest.DISABLED_LangeZeileKind"), {}, 0);
    // A child that found no test to run could also end without an error, so its output must state
    // that one test passed before its number is used.
    ASSERT_TRUE(kind.ausgabe.contains(QStringLiteral("[  PASSED  ] 1 test"))) << kind.ausgabe.toStdString();
    const QRegularExpressionMatch spitze = QRegularExpression(QStringLiteral("spitze (\\d+)")).match(kind.ausgabe);
    ASSERT_TRUE(spitze.hasMatch()) << kind.ausgabe.toStdString();
    // The file has 134,217,728 bytes, so the peak must stay below 268,435,456. Holding the line
    // twice in full, for instance as 16-bit text, would already exceed that.
    EXPECT_LT(spitze.captured(1).toLongLong(), 2 * langeZeile);
}

TEST_F(PocketTest, DISABLED_LangeZeileKind)
{
    {
        // The inner block closes the file before the import opens it. The local variable hides the
        // fixture's function of the same name, hence the class name in front of the call.
        QFile datei(PocketTest::datei(QStringLiteral("ZEB_P_Ehrung.Z6P")));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        // The byte DF is ß in the 8-bit code page, and the blank after it also ends the hex
        // escape. The two blanks before the word have to be taken off by the import.
        const QByteArray anfang = "01.02.2023\t  Ehrenma\xDF ";
        const QByteArray ende = "\tlang\t" + w.toLatin1() + "\t0\tX\r\n";
        const QByteArray stueck(1 << 20, 'x');
        ASSERT_EQ(datei.write(anfang), anfang.size());
        // Fills the space between beginning and end in pieces of 1 MB, the last one shorter, so
        // the file gets exactly its planned size without the test holding the line in memory.
        for (qint64 rest = langeZeile - anfang.size() - ende.size(); rest > 0; rest -= stueck.size())
            ASSERT_EQ(datei.write(stueck.constData(), std::min<qint64>(rest, stueck.size())),
                      std::min<qint64>(rest, stueck.size()));
        ASSERT_EQ(datei.write(ende), ende.size());
        ASSERT_EQ(datei.size(), langeZeile);
    }
    const Speicherspitze speicher;
    QString fehler;
    const std::optional<Pocketimport::Zaehler> zaehlung = Pocketimport::einlesen(db, datenordner, &fehler);
    // Read off right after the import, so the queries and comparisons below cannot add to the
    // figure.
    const qint64 zuwachs = speicher.zuwachs();
    ASSERT_TRUE(zaehlung) << fehler.toStdString();
    EXPECT_EQ(zaehlung->neu, 1);
    // The text is cut to 50 characters: Ehrenmaß with its blank makes 9, and 41 of the x remain.
    EXPECT_EQ(zeilen(db, "select Ehrung, Kennung from Ehrungen where Art = 'lang'"),
              QStringList{QStringLiteral("Ehrenmaß ") + QString(41, QLatin1Char('x')) + QLatin1Char('\t') + w});
    // The parent test searches the output for this word and number, so both sides have to change
    // together.
    std::printf("spitze %lld\n", static_cast<long long>(zuwachs));
}

// The transfer tool: its command lines, its absence, and a stand-in run
// for real between a folder for "dev:" and the data folder.
TEST_F(PocketTest, UebertragungswerkzeugBefehlszeilenUndFehlen)
{
    // No tool lies in the program folder yet. The export must say so, naming the direction of the
    // transfer, and must not start any process.
    exportieren(Antwort::Ja);
    EXPECT_TRUE(dialoge.meldungstexte().last().startsWith(QStringLiteral("Die Datei cecopy.exe fehlt.")));
    EXPECT_TRUE(dialoge.meldungstexte().last().contains(QStringLiteral("zum Pocket-PC")));
    EXPECT_TRUE(prozesse->befehlszeilen.isEmpty());

    // An empty file with the tool's name is enough here, because the process starter in use only
    // records the command lines it is given.
    QTemporaryDir programm;
    programmordner = programm.path() + QLatin1Char('/');
    QFile werkzeug(programmordner + QStringLiteral("cecopy.exe"));
    ASSERT_TRUE(werkzeug.open(QIODevice::WriteOnly));
    werkzeug.close();
    exportieren(Antwort::Ja);
    dialoge.antworten = {Antwort::Ja};
    pocketdatenimportieren();
    // The first line copies to the device, the second back from it. In the second, the data folder
    // loses its closing separator before the quotation mark is put behind it.
    EXPECT_EQ(prozesse->befehlszeilen,
              (QStringList{programmordner + "cecopy.exe /is \"" + datenordner + "ZEB_P_*.Z6P\" \"dev:\\Programme\\ZEB_Pocket\"",
                           programmordner + "cecopy.exe /is \"dev:\\Programme\\ZEB_Pocket\\ZEB_P_*.Z6P\" \""
                               + datenordner.chopped(1) + "\""}));
}

TEST_F(PocketTest, ErsatzwerkzeugKopiertZumGeraet)
{
    // Without the recording starter the command is really run, so this test covers what the
    // recorded command lines alone cannot show.
    prozesse.reset();
    QTemporaryDir programm, geraet;
    programmordner = programm.path() + QLatin1Char('/');
    qputenv("ZEB_GERAET", geraet.path().toLocal8Bit());
    ASSERT_TRUE(QFile::copy(testdatei(QStringLiteral("exchange/cecopy.exe")), programmordner + QStringLiteral("cecopy.exe")));
    // The copy needs the right to be executed, which the test file it comes from need not have.
    QFile::setPermissions(programmordner + QStringLiteral("cecopy.exe"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    exportieren(Antwort::Ja);
    const QString fertig = geraet.path() + QStringLiteral("/Programme/ZEB_Pocket/fertig");
    // The export does not wait for the tool, so the test looks for the file fertig every 50 ms, at
    // most 600 times, which gives the tool about 30 seconds.
    for (int i = 0; i < 600 && !QFile::exists(fertig); ++i)
        QThread::msleep(50);
    // Taken back before the assertion, because a failed one leaves the test at once and the
    // variable would stay set for later tests.
    qunsetenv("ZEB_GERAET");
    ASSERT_TRUE(QFile::exists(fertig));
    EXPECT_EQ(dateiinhalt(geraet.path() + QStringLiteral("/Programme/ZEB_Pocket/ZEB_P_Ehrung.Z6P")), bytes("ZEB_P_Ehrung.Z6P"));
    EXPECT_EQ(QDir(geraet.path() + QStringLiteral("/Programme/ZEB_Pocket")).entryList({QStringLiteral("ZEB_P_*")}).size(), 23);
}

TEST(Pocketdateien, SlotsUndKlartextzahl)
{
    // The discipline names are shared by the whole process, so each slot is emptied first; a name
    // left by another test could otherwise be found below.
    for (int i = 0; i < disziplinanzahl; ++i)
        disziplinsetzen(i, QString(), QString());
    disziplinsetzen(3, QStringLiteral("LG"), QString());
    // With the same name in slots 3 and 17 the later one is found. For the same reason the empty
    // name leads to 60, the last empty slot, while a name that differs only in case is not found
    // and gives 0.
    disziplinsetzen(17, QStringLiteral("LG"), QString());
    EXPECT_EQ(Pocketdateien::disziplinslot(QStringLiteral("LG")).slot, 17);
    EXPECT_EQ(Pocketdateien::disziplinslot(QStringLiteral("lg")).slot, 0);
    EXPECT_EQ(Pocketdateien::disziplinslot(QString()).slot, 60);
    // Numbers outside the slots, above as well as below, give blanks at full width and not an
    // error, so an exported line keeps its field.
    EXPECT_EQ(Pocketdateien::disziplinname(61), QString(25, QLatin1Char(' ')));
    EXPECT_EQ(Pocketdateien::disziplinname(-1), QString(25, QLatin1Char(' ')));
    EXPECT_EQ(Pocketdateien::klassenname(31), QString(20, QLatin1Char(' ')));
    // Whether the reading took the whole text; a number past a double's
    // range is an infinity, never 0.
    const double unendlich = std::numeric_limits<double>::infinity();
    // Each entry holds the text, the number read and whether the reading used the text to its end.
    // Blanks are skipped even between digits, so " 1 2" is 12; a comma stops the reading, so
    // "95,5" gives 95; an exponent without digits is left unread, so "7e" gives 7 and counts as
    // incomplete.
    const std::vector<std::tuple<QString, double, bool>> zahlen{
        {"40 Schuss", 40, false}, {" 1 2", 12, true}, {"95,5", 95, false}, {"-3.5e2x", -350, false},
        {"abc", 0, false},        {"", 0, true},      {"  ", 0, true},     {"7e", 7, false},
        {"+.5", 0.5, true},       {"+", 0, false},    {"1e400", unendlich, true},
        {QString(4000, QLatin1Char('7')), unendlich, true}, {"-" + QString(4000, QLatin1Char('7')), -unendlich, true}};
    for (const auto& [text, wert, ganz] : zahlen) {
        // Starts as the opposite of what is expected, so a call that never sets the flag fails the
        // check.
        bool ganzgelesen = !ganz;
        EXPECT_EQ(Pocketdateien::klartextzahl(text, &ganzgelesen), wert) << text.left(20).toStdString();
        EXPECT_EQ(ganzgelesen, ganz) << text.left(20).toStdString();
    }
}

} // namespace

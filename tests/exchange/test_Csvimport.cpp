/*
 * Tests the import of members from a CSV file, from the bytes of the file to the rows in the
 * database. Most tests write a file, let fenstermitdatei choose it and map its columns, queue the
 * answers to the coming questions and press OK; they then compare the stored rows, the messages
 * shown and the count of program ends. The answers must be queued before the click that asks for
 * them. One test calls Csvimport directly for its number of lines, and the last two check Csvdatei
 * without a window or database.
 */
#include "exchange/Austauschumgebung.h"

#include "core/Textdatei.h"
#include "exchange/Csvdatei.h"
#include "exchange/Csvimport.h"
#include "exchange/S_Importtabelle.h"
#include "support/Sonderdateien.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

class CsvimportTest : public Austauschumgebung
{
protected:
    void SetUp() override
    {
        Austauschumgebung::SetUp();
        // These two take the IDs 1 and 2, so "ID > 2" in the queries means imported members, and a
        // count of 2 means that nothing was added. Both names also appear in an import file, to
        // test the warning about existing names.
        mitgliedanlegen({{QStringLiteral("Nachname"), QStringLiteral("Weiß")}, {QStringLiteral("Vorname"), QStringLiteral("Jürgen")}});
        mitgliedanlegen({{QStringLiteral("Nachname"), QStringLiteral("D'Angelo")}, {QStringLiteral("Vorname"), QStringLiteral("Rosa")}});
    }

    QString csv() const { return heimordner() + QStringLiteral("/mitglieder.csv"); }
    void csvschreiben(const QStringList& zeilen)
    {
        // Opening for writing empties an existing file, so a repeated call replaces it. The file
        // is closed when the function ends, before a window reads it.
        QFile datei(csv());
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        for (const QString& z : zeilen)
            datei.write(Textdatei::kodieren(z) + "\r\n");
    }
    // The window with the file chosen and the columns mapped (row -> column).
    std::unique_ptr<S_Importtabelle> fenstermitdatei(std::initializer_list<std::pair<int, int>> zuordnung)
    {
        // The second callback stands for ending the program; it only counts, so a test can tell a
        // finished run (1) from a stopped one (0).
        auto fenster = std::make_unique<S_Importtabelle>([this] { return mitgliederanzahl(); }, [this] { ++beendet; });
        // The file dialog takes its answer from this queue. The click also fills the column lists,
        // so the mapping below has to come after it; an index can't be chosen in an empty list.
        dialoge.eingaben.push_back(csv());
        fenster->comoeffnenKlick();
        for (const auto& [zeile, spalte] : zuordnung)
            fenster->kom[std::size_t(zeile)]->setCurrentIndex(spalte);
        return fenster;
    }
    QStringList neue()
    {
        // Ordered by ID, the rows come in the order they were added. Columns without a value
        // appear as empty texts between the TABs.
        return zeilen(db, "select Nachname, Vorname, Mitgliedsnr, Strasse, PLZ, Ort, Geschlecht, Aktiv, Beitrag, "
                          "Geburtsdatum, BLZ, Kontonr, Vorstand, Zahlungsart, Waffenkarte_gelb, BIC, Klasse, Beitragsatz, "
                          "Passwort, Austrittsdatum from Mitglieder where ID > 2 order by ID");
    }

    int beendet = 0;
};

QStringList kopf(int spalten)
{
    QStringList namen;
    for (int i = 1; i <= spalten; ++i)
        namen << QStringLiteral("S%1").arg(i);
    // Returned as a list with a single line, so that records can be appended with +: kopf(2) is
    // {"S1;S2"}.
    return {namen.join(QLatin1Char(';'))};
}

// A spreadsheet's file: umlauts and "ß", a quoted field, blanks around fields,
// more than 35 columns, short lines, a line without ";", empty and
// ";"-only lines, names twice in the file and names already stored.
TEST_F(CsvimportTest, LaufFuegtJedeZeileNachIhrenRegelnHinzuUndBeendetDasProgramm)
{
    QStringList erste;
    // Fills the columns 16 to 34 with 19 empty fields. The first record has 15 fields before them,
    // so COBADEFFXXX lands in column 35 and "nie" in column 36, beyond the last one that can be
    // chosen.
    for (int i = 16; i <= 34; ++i)
        erste << QString();
    csvschreiben(kopf(36)
                 + QStringList{
                     "  Müller ; Jürgen ;7;\"Hauptstr. 1\";12345;Dorf;w;passiv;12,50;24.12.1960;37040044;0532013000;ja;  1 ;J;"
                         + erste.join(QLatin1Char(';')) + ";COBADEFFXXX;nie",
                     "Groß;Änne;8;;;;;Z;abc;31.02.2000;1234;12a;N;01;j",
                     ";;;;",
                     "",
                     "D'Angelo;Rosa",
                     "Müller;Jürgen;9",
                     "Weiß;Jürgen",
                     "NurEinFeld",
                     "",
                     "   "});
    // Pairs of row and column, where columns count from 1: {13, 7} takes the sex from the seventh
    // field, {34, 35} the BIC from the last selectable one. Several rows are mapped out of order,
    // so a mix-up of row and column would show.
    auto fenster = fenstermitdatei({{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {13, 7}, {15, 8}, {12, 9}, {20, 10},
                                    {25, 11}, {26, 12}, {14, 13}, {30, 14}, {31, 15}, {34, 35}});
    // One blank entry and 35 columns, although the header names 36.
    EXPECT_EQ(fenster->kom[0]->count(), 36);
    EXPECT_EQ(fenster->kom[34]->itemText(35), QStringLiteral("S35"));
    // One answer for each of the two questions that a run asks before it reads the file.
    dialoge.antworten = {Antwort::Ja, Antwort::Ja};
    fenster->okKlick();
    // Ten records give six members: the empty line, the one of blanks and the one of semicolons
    // add none. The first record shows accepted values: "w" becomes W, "passiv" P, "12,50" 12,5
    // and "ja" X. The second shows refused ones: "abc" becomes 0, while 31.02.2000, the bank code
    // 1234 and the account 12a stay empty. An empty sex becomes M, and the unknown status Z
    // becomes A.
    EXPECT_EQ(neue(), (QStringList{
                          "Müller\tJürgen\t7\tHauptstr. 1\t12345\tDorf\tW\tP\t12,5\t24.12.1960\t37040044\t0532013000\tX\t1\tX\tCOBADEFFXXX\t0\t0\t\t",
                          "Groß\tÄnne\t8\t\t\t\tM\tA\t0\t\t\t\t\t0\t\t\t0\t0\t\t",
                          "D'Angelo\tRosa\t\t\t\t\tM\tA\t0\t\t\t\t\t0\t\t\t0\t0\t\t",
                          "Müller\tJürgen\t9\t\t\t\tM\tA\t0\t\t\t\t\t0\t\t\t0\t0\t\t",
                          "Weiß\tJürgen\t\t\t\t\tM\tA\t0\t\t\t\t\t0\t\t\t0\t0\t\t",
                          "NurEinFeld\t\t\t\t\t\tM\tA\t0\t\t\t\t\t0\t\t\t0\t0\t\t",
                      }));
    const QStringList texte = dialoge.meldungstexte();
    // The warning comes just before the closing message. It doesn't hold anyone back: the three
    // names listed are among the rows above. Müller was not stored before the run; his second
    // record meets the first one from the same file.
    EXPECT_EQ(texte.at(texte.size() - 2),
              QStringLiteral("Bitte beachten Sie, dass die folgenden Namen bereits existiert hatten. Bitte überprpüfen Sie "
                             "diese Namen nochmals!\r\n\r\nD'Angelo Rosa\r\nMüller Jürgen\r\nWeiß Jürgen\r\n"));
    EXPECT_TRUE(texte.last().startsWith(QStringLiteral("Die Daten wurden in der Datenbasis gespeichert")));
    EXPECT_EQ(beendet, 1);
}

TEST_F(CsvimportTest, FehlerMittenImLaufFuegtKeinMitgliedHinzuUndDasProgrammLaeuftWeiter)
{
    csvschreiben(kopf(2) + QStringList{"Adler;Anna", "Groß;Änne", "Zahn;Zoe"});
    // The trigger rejects only the second of three records. Anna Adler is already inserted by
    // then, so a count of 2 shows that her row was taken back and that the run didn't go on to Zoe
    // Zahn.
    ASSERT_EQ(sqlite3_exec(db.handle(),
                           "create trigger sperre before insert on Mitglieder when new.Vorname = 'Änne' "
                           "begin select raise(abort, 'gesperrt'); end",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    auto fenster = fenstermitdatei({{0, 1}, {1, 2}});
    dialoge.antworten = {Antwort::Ja, Antwort::Ja};
    fenster->okKlick();
    EXPECT_EQ(mitgliederanzahl(), 2);
    EXPECT_EQ(beendet, 0);
    EXPECT_TRUE(dialoge.meldungstexte().last().startsWith(
        QStringLiteral("Der Import konnte nicht ausgeführt werden; es wurde kein Mitglied gespeichert.")));
}

// Notepad and many programs end the last line without a line end: that
// line is a whole record all the same.
TEST_F(CsvimportTest, LetzteZeileOhneZeilenendeWirdEingelesen)
{
    {
        // Written as raw bytes, because csvschreiben would end the last line. The block closes the
        // file before the window reads it.
        QFile datei(csv());
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write("S1;S2\r\nAdler;Anna\r\n\"Zahn\";\"Zoe\"");
    }
    auto fenster = fenstermitdatei({{0, 1}, {1, 2}});
    dialoge.antworten = {Antwort::Ja, Antwort::Ja};
    fenster->okKlick();
    EXPECT_EQ(zeilen(db, "select Nachname, Vorname from Mitglieder where ID > 2 order by ID"),
              (QStringList{"Adler\tAnna", "Zahn\tZoe"}));
    EXPECT_EQ(beendet, 1);
}

// The checks in their order; each stops the run before anything is read.
TEST_F(CsvimportTest, PruefungenHaltenVorDemLauf)
{
    csvschreiben(kopf(2) + QStringList{"Adler;Anna"});
    {
        // A window without file and mapping: the missing names are reported before the missing
        // file, and the window turns to the tab where they are mapped.
        S_Importtabelle fenster([] { return 0; }, [this] { ++beendet; });
        fenster.okKlick();
        EXPECT_EQ(dialoge.meldungstexte().last(),
                  QStringLiteral("Der Nachname und der Vorname müssen zugeordnet sein. Sonst ist ein Import nicht möglich."));
        EXPECT_EQ(fenster.SSTab1->currentIndex(), 2);
    }
    auto fenster = fenstermitdatei({{0, 1}, {1, 2}});
    // A single No ends the run at the first question. With Yes and No below, it gets as far as the
    // second one.
    dialoge.antworten = {Antwort::Nein};
    fenster->okKlick();
    EXPECT_TRUE(dialoge.meldungstexte().last().startsWith(QStringLiteral("ACHTUNG!!!")));
    dialoge.antworten = {Antwort::Ja, Antwort::Nein};
    fenster->okKlick();
    EXPECT_EQ(dialoge.meldungstexte().last(),
              QStringLiteral("Sollen die Daten auf der Import-Datei ") + csv() + QStringLiteral(" wirklich eingelesen werden?"));
    // A file that ends inside a quoted field was cut on its way.
    {
        // Appended behind a complete record, the open quote makes the whole file invalid: Anna
        // Adler isn't imported either.
        QFile datei(csv());
        ASSERT_TRUE(datei.open(QIODevice::Append));
        datei.write("Zahn;\"Zo");
    }
    dialoge.antworten = {Antwort::Ja, Antwort::Ja};
    fenster->okKlick();
    EXPECT_EQ(dialoge.meldungstexte().last(),
              QStringLiteral("Die Datei ") + csv()
                  + QStringLiteral(" ist unvollständig und wird nicht eingelesen. Es wurde nichts importiert.\r\n\r\n")
                  + Csvdatei::abgeschnittengrund());
    EXPECT_EQ(mitgliederanzahl(), 2);
    // The window still has the file's name and mapping from before, so the run itself must notice
    // that the file is gone.
    QFile::remove(csv());
    dialoge.antworten = {Antwort::Ja, Antwort::Ja};
    fenster->okKlick();
    // The call of arg belongs to the last literal only, so a "%1" in the path put in front of it
    // would stay untouched.
    EXPECT_EQ(dialoge.meldungstexte().last(),
              QStringLiteral("Die Datei ") + csv()
                  + QStringLiteral(" kann nicht gelesen werden. Es wurde nichts importiert.\r\n\r\nLesen von \"%1\": "
                                   "die Datei oder der Ordner ist nicht vorhanden")
                        .arg(csv()));
    // One Yes is enough here: the missing file is noticed after the first question and before the
    // second, which would have to name it.
    fenster->importdatei.clear();
    dialoge.antworten = {Antwort::Ja};
    fenster->okKlick();
    EXPECT_EQ(dialoge.meldungstexte().last(),
              QStringLiteral("Bitte wählen Sie zuerst die Datei aus, aus der Sie die Daten importieren möchten."));
    EXPECT_EQ(fenster->SSTab1->currentIndex(), 1);
    EXPECT_EQ(mitgliederanzahl(), 2);
    EXPECT_EQ(beendet, 0);
}

TEST_F(CsvimportTest, VorschauZeigtKopfMitSemikolonsUndEineAbgebrocheneWahlBehaeltDieListen)
{
    csvschreiben(kopf(3) + QStringList{"Adler;Anna;1"});
    auto fenster = fenstermitdatei({});
    // The header is shown filled up with semicolons, two between the names and 33 behind them, 35
    // in all. The data line stays as it is in the file.
    EXPECT_EQ(fenster->Text1->toPlainText(),
              QStringLiteral("S1;S2;S3") + QString(33, QLatin1Char(';')) + QStringLiteral("\nAdler;Anna;1\n"));
    EXPECT_EQ(fenster->kom[5]->itemText(3), QStringLiteral("S3"));
    EXPECT_EQ(fenster->kom[5]->itemText(4), QString());
    // An empty answer stands for a cancelled file dialog. The label is empty afterwards, but the
    // lists keep their 36 entries.
    dialoge.eingaben.push_back(QString());
    fenster->comoeffnenKlick();
    EXPECT_EQ(fenster->Label1->text(), QString());
    EXPECT_EQ(fenster->kom[5]->count(), 36);
}

// A file as a spreadsheet program on Linux saves it: UTF-8 with a
// byte-order mark, and quoted fields that hold ";", line ends and quotes.
// Every name arrives unchanged, and each record is one member.
TEST_F(CsvimportTest, LiestUtf8MitKennungUndAnfuehrungszeichenWieTabellenprogrammeSieSchreiben)
{
    QFile datei(csv());
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(QStringLiteral("\uFEFFNachname;Vorname;Ort\r\n"
                               "Groß;Jörg;\"Köln; Altstadt\"\r\n"
                               "\"Weiß\";\"Änne\";\"Hinterhof\r\n2. Stock\"\r\n"
                               "\"O\"\"Neill\";Seán;Dublin\r\n")
                   .toUtf8());
    // Closed by hand, since the object lives to the end of the test and the window reads the file
    // before that.
    datei.close();
    auto fenster = fenstermitdatei({{0, 1}, {1, 2}, {5, 3}});
    // The mark must not stick to the first column name.
    EXPECT_EQ(fenster->kom[0]->itemText(1), QStringLiteral("Nachname"));
    dialoge.antworten = {Antwort::Ja, Antwort::Ja};
    fenster->okKlick();
    EXPECT_EQ(zeilen(db, "select Nachname, Vorname, Ort from Mitglieder where ID > 2 order by ID"),
              (QStringList{"Groß\tJörg\tKöln; Altstadt", "Weiß\tÄnne\tHinterhof\r\n2. Stock", "O\"Neill\tSeán\tDublin"}));
    EXPECT_EQ(beendet, 1);
}

// More lines than a 16-bit counter holds, in one transaction.
TEST_F(CsvimportTest, BeliebigVieleZeilen)
{
    QStringList zeilen;
    // 33000 lies above 32767, the highest value of a signed 16-bit counter. The lines go in
    // without a header, so each of them is a member.
    for (int i = 0; i < 33000; ++i)
        zeilen << QStringLiteral("Name%1;Vorname").arg(i);
    // The braces set the whole mapping to 0, which means no column; only surname and first name
    // get one.
    Csvimport::Zuordnung zuordnung{};
    zuordnung[0] = 1;
    zuordnung[1] = 2;
    int letzte = 0;
    const auto ergebnis = Csvimport::importieren(db, zeilen, zuordnung, [&](int n, const QString&, const QString&) { letzte = n; },
                                                 nullptr);
    ASSERT_TRUE(ergebnis);
    EXPECT_EQ(ergebnis->hinzugefuegt, 33000);
    EXPECT_EQ(letzte, 33000);
    // The 33000 new members and the two of SetUp.
    EXPECT_EQ(mitgliederanzahl(), 33002);
}

// A file chosen that cannot be read is named with the reason, in the
// preview as in the run: one above the read bound with the bound and its
// own size, refused from its size before a byte is read; a link that
// leads nowhere as such.
TEST_F(CsvimportTest, UnlesbareDateiNenntGrundUndGroesse)
{
    // The size is given in whole megabytes: one byte above the bound still reads as 256, and 2^30
    // bytes read as 1024.
    const QString zugross = QStringLiteral("die Datei ist zu groß (mehr als 256 MB); sie ist %1 MB groß");
    struct Fall
    {
        const char* name;
        qint64 groesse; // of a sparse file; 0 for a link that leads nowhere
        QString grund;
    };
    // The link stands last for a reason: in a further round csvschreiben would write through it,
    // into a folder that doesn't exist, and fail.
    for (const Fall& fall : {Fall{"ein Byte zu groß", Textdatei::hoechstgroesse + 1, zugross.arg(256)},
                             Fall{"ein Gigabyte", qint64(1) << 30, zugross.arg(1024)},
                             Fall{"Verknüpfung ins Leere", 0,
                                  QStringLiteral("sie ist eine Verknüpfung, die zu keiner Datei führt")}}) {
        SCOPED_TRACE(fall.name);
        csvschreiben(kopf(2) + QStringList{"Adler;Anna"});
        // The window first gets a readable file, as the mapping needs its columns. Only then is
        // the file replaced, so that the error arises in the run.
        auto fenster = fenstermitdatei({{0, 1}, {1, 2}});
        QFile::remove(csv());
        if (fall.groesse == 0) {
            ASSERT_TRUE(QFile::link(heimordner() + QStringLiteral("/weg/mitglieder.csv"), csv()));
        } else {
            QFile datei(csv());
            // resize sets the length without writing data, so even the gigabyte takes hardly any
            // disk space.
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly) && datei.resize(fall.groesse));
        }
        const QString fehler = QStringLiteral("\r\n\r\nLesen von \"%1\": %2").arg(csv(), fall.grund);
        // Created before both attempts and read after them, so it covers the run and the preview.
        // The growth must stay below an eighth of the bound, 32 MB, which loading the file would
        // exceed.
        const Speicherspitze speicher;
        dialoge.antworten = {Antwort::Ja, Antwort::Ja};
        fenster->okKlick();
        EXPECT_EQ(dialoge.meldungstexte().last(), QStringLiteral("Die Datei ") + csv()
                                                      + QStringLiteral(" kann nicht gelesen werden. Es wurde nichts "
                                                                       "importiert.")
                                                      + fehler);
        // The same file chosen again, now for the preview: the reason is the same, but the
        // sentence that nothing was imported is left out.
        dialoge.eingaben.push_back(csv());
        fenster->comoeffnenKlick();
        EXPECT_EQ(dialoge.meldungstexte().last(),
                  QStringLiteral("Die Datei ") + csv() + QStringLiteral(" kann nicht gelesen werden.") + fehler);
        EXPECT_LT(speicher.zuwachs(), Textdatei::hoechstgroesse / 8);
        EXPECT_EQ(mitgliederanzahl(), 2);
    }
}

// A pipe chosen as the import file is not opened: it would keep the
// window waiting for a writer.
TEST(Csvdatei, EinePipeIstUnlesbarUndWirdNichtGeoeffnet)
{
    // Opening a pipe for reading blocks until someone writes to it. The watchdog therefore starts
    // before the read, so that a mistake there doesn't hang the tests.
    const Wachhund wachhund(60);
    const QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("import.csv"));
    // Declared after the folder and so destroyed before it, while the path still exists.
    Pipe rohr(pfad);
    ASSERT_TRUE(rohr.angelegt());
    QStringList saetze;
    EXPECT_EQ(Csvdatei::lesen(pfad, saetze), Textdatei::Lesestand::unlesbar);
    // The state alone wouldn't be enough: it could also come from a pipe that was opened and then
    // refused.
    EXPECT_FALSE(rohr.geoeffnet());
}

// The text of a file: UTF-8 with the mark or valid throughout, else the
// old 8-bit code page; the records and fields by RFC 4180 quoting.
TEST(Csvdatei, ErkenntKodierungUndAnfuehrung)
{
    struct Kodierfall
    {
        QByteArray bytes;
        QString text;
    };
    // The third case isn't valid UTF-8, because a semicolon follows the byte DF, so it is read in
    // the code page; there 80 is the euro sign. In new cases, a letter from a to f or a digit
    // right after a \x escape would be taken as part of it.
    for (const Kodierfall& fall : std::vector<Kodierfall>{
             {"\xEF\xBB\xBFGro\xC3\x9F;J\xC3\xB6rg", QStringLiteral("Groß;Jörg")},
             {"Gro\xC3\x9F;J\xC3\xB6rg", QStringLiteral("Groß;Jörg")},
             {"Gro\xDF;J\xF6rg \x80", QStringLiteral("Groß;Jörg €")},
             {"Adler;Anna", QStringLiteral("Adler;Anna")},
         })
        EXPECT_EQ(Csvdatei::dekodieren(fall.bytes), fall.text) << fall.bytes.toStdString();

    // Starts as true, so that the false below must have been set by the call.
    bool offen = true;
    // Records end at CR LF or at a bare LF, but not inside quotes. They keep their quotes, which
    // felder removes later. In h""i the quotes don't open the field and are plain characters.
    EXPECT_EQ(Csvdatei::datensaetze(QStringLiteral("a;\"b\r\nc\";d\r\ne;\"f\"\"\r\n\"\ng\nh\"\"i\r\n"), &offen),
              (QStringList{"a;\"b\r\nc\";d", "e;\"f\"\"\r\n\"", "g", "h\"\"i"}));
    EXPECT_FALSE(offen);
    // The quote is never closed, so the text ends inside a field. This is the state that makes the
    // import refuse a file as incomplete.
    Csvdatei::datensaetze(QStringLiteral("a;\"b\r\nc\r\n"), &offen);
    EXPECT_TRUE(offen);

    struct Feldfall
    {
        QString satz;
        QStringList felder;
    };
    // Blanks around a field are dropped, and a doubled quote inside quotes becomes one. Quotes in
    // the middle of a field stay as they are. Two semicolons at the end make two empty fields, so
    // later columns keep their places.
    for (const Feldfall& fall : std::vector<Feldfall>{
             {QStringLiteral(" Müller ; Jürgen "), {"Müller", "Jürgen"}},
             {QStringLiteral("\"Köln; Altstadt\";x"), {"Köln; Altstadt", "x"}},
             {QStringLiteral("\"O\"\"Neill\";\"\""), {"O\"Neill", ""}},
             {QStringLiteral("Jupp \"der Große\";1"), {"Jupp \"der Große\"", "1"}},
             {QStringLiteral("\"a\r\nb\";;"), {"a\r\nb", "", ""}},
         })
        EXPECT_EQ(Csvdatei::felder(fall.satz), fall.felder) << fall.satz.toStdString();
}

} // namespace

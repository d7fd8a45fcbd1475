/*
 * Checks the export of a list into a workbook from the user's side: a report is written into the
 * data folder, the viewer is opened on it, and a handler set beforehand clicks the table choice
 * and the button while the window is up. The tests then look at the messages shown, the calls made
 * to the operating system and the workbook beside the report, which is read back cell by cell.
 * Tests that disturb the report after the viewer has opened set a handler of their own instead of
 * calling exportieren. The choice of a column's number format is also tested by itself.
 */
#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Textdatei.h"
#include "output/textausgabe/A_Textausgabe.h"
#include "output/textausgabe/Listenausgabe.h"
#include "output/textausgabe/Tabellenexport.h"
#include "platform/Schreibpunkte.h"
#include "platform/controls/roCommand.h"
#include "support/DeutscheZahlenform.h"
#include "support/Testumgebung.h"
#include "support/Xlsxauslesen.h"

#include <QUrl>

#include <cerrno>

namespace {

class Tabellenexport : public Testumgebung
{
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        datenordner = erwarteterDatenordner();
        ASSERT_TRUE(QDir().mkpath(datenordner));
        // The name is appended without a slash, so the folder has to end in one. mappe() builds on
        // the same base name, because the workbook is expected beside the report.
        listendatei = datenordner + QStringLiteral("BEITRAG.TXT");
    }

    void TearDown() override
    {
        // Unloading comes before the base class takes down the environment the viewer ran in.
        listenausgabeentladen();
        Testumgebung::TearDown();
    }

    // Shows the viewer on `zeilen` and clicks "Excel" under a German
    // number form, as a program run on a German desktop has it.
    void exportieren(const QStringList& zeilen)
    {
        ASSERT_TRUE(Textdatei::schreiben(listendatei, zeilen));
        // Set before listenausgabezeigen, during which it is called with the opened window. The
        // cast to a reference throws if another kind of window turns up, so the clicks cannot go
        // through a null pointer.
        dialoge.fensterbehandlung = [](QWidget& fenster) {
            auto& viewer = dynamic_cast<A_Textausgabe&>(fenster);
            // Lives until the handler returns, so both clicks fall within its scope.
            DeutscheZahlenform deutsch;
            ASSERT_TRUE(deutsch.aktiv());
            viewer.listtabelle->click();
            viewer.abbv->click();
        };
        listenausgabezeigen();
    }

    QString mappe() const { return datenordner + QStringLiteral("BEITRAG.xlsx"); }
};

TEST_F(Tabellenexport, UebergibtZeilenUndTabellenMitZahlenformaten)
{
    // The last row of the table decides the format of a whole column: " 12,50" gives column B
    // "0.00", "17" gives C "0", and "-1,50" gives D none. The cells above are converted or left as
    // text accordingly.
    exportieren({QStringLiteral("Schützenverein Tell   Datum: 01.03.2025"), QString(), QStringLiteral("Beiträge"),
                 QStringLiteral("========"), QStringLiteral("#t#"),
                 QStringLiteral("<Name|>Beitrag|>Anzahl|>Saldo|"), QStringLiteral("#s#"),
                 QStringLiteral("Müller, Hans|1.234,50|3|-3,00|"),
                 QStringLiteral("Zahlung offen|Müller, Hans|007|1,5|"),
                 QStringLiteral("#s#"), QStringLiteral("GESAMT| 12,50|17|-1,50|"), QStringLiteral("#e#"),
                 QStringLiteral("#"), QStringLiteral("--- Ende ---")});

    EXPECT_TRUE(dialoge.meldungstexte().isEmpty()) << dialoge.meldungstexte().join(u'|').toStdString();
    EXPECT_EQ(os.aufrufe, QStringList{QStringLiteral("url:") + QUrl::fromLocalFile(mappe()).toString()});
    const Xlsxblatt blatt = xlsxlesen(mappe());
    auto wert = [&blatt](const char* stelle) { return blatt.value(QString::fromLatin1(stelle)).wert; };
    auto zahl = [&blatt](const char* stelle) { return blatt.value(QString::fromLatin1(stelle)).zahl; };
    auto format = [&blatt](const char* stelle) { return blatt.value(QString::fromLatin1(stelle)).format; };

    // Lines outside tables, the underline left out, the empty line kept.
    EXPECT_EQ(wert("A1"), QStringLiteral("Schützenverein Tell   Datum: 01.03.2025"));
    // The empty line makes no cell but uses up row 2, so the next text stands in A3. The underline
    // uses up no row, which puts the table header in row 4.
    EXPECT_FALSE(blatt.contains(QStringLiteral("A2")));
    EXPECT_EQ(wert("A3"), QStringLiteral("Beiträge"));
    // The table: header without marks, separator rows left out.
    EXPECT_EQ(wert("A4"), QStringLiteral("Name"));
    EXPECT_EQ(wert("B4"), QStringLiteral("Beitrag"));
    EXPECT_EQ(wert("A5"), QStringLiteral("Müller, Hans"));
    EXPECT_EQ(wert("A7"), QStringLiteral("GESAMT"));
    // "0.00" column: numbers with a decimal point, the name stays text.
    EXPECT_EQ(wert("B5"), QStringLiteral("1234.5"));
    EXPECT_TRUE(zahl("B5"));
    EXPECT_EQ(format("B5"), QStringLiteral("0.00"));
    EXPECT_EQ(wert("B6"), QStringLiteral("Müller, Hans"));
    EXPECT_FALSE(zahl("B6"));
    EXPECT_EQ(wert("B7"), QStringLiteral("12.5"));
    EXPECT_EQ(format("B7"), QStringLiteral("0.00"));
    // "0" column.
    EXPECT_EQ(wert("C6"), QStringLiteral("7"));
    EXPECT_EQ(format("C7"), QStringLiteral("0"));
    // A last cell with a minus sign gives no format: the cells stay as written.
    EXPECT_EQ(wert("D6"), QStringLiteral("1,5"));
    EXPECT_FALSE(zahl("D6"));
    EXPECT_EQ(format("D6"), QString());
    // After the table: the "#" line takes a row, the "--" line none.
    EXPECT_EQ(wert("A8"), QStringLiteral("#"));
    // A1 and A3 above the table, the header and three rows of four cells each, and the "#" in A8:
    // 19 cells. A separator row or the "--" line slipping in would raise the count.
    EXPECT_EQ(blatt.size(), 2 + 4 * 4 + 1);
}

TEST_F(Tabellenexport, NurDieErstenSechsundzwanzigSpaltenBekommenEinFormat)
{
    QString kopf, zeile;
    // One column more than the letters A to Z. The 27th, AA, ends in "27", which would give "0" by
    // its content, so a missing format there comes from the limit alone; its header text is
    // exported all the same.
    for (int i = 0; i < 27; ++i) {
        kopf += QStringLiteral(">S%1|").arg(i + 1);
        zeile += QStringLiteral("%1|").arg(i + 1);
    }
    exportieren({QStringLiteral("#t#"), kopf, zeile, QStringLiteral("#e#")});
    const Xlsxblatt blatt = xlsxlesen(mappe());
    EXPECT_EQ(blatt.value(QStringLiteral("Z2")).format, QStringLiteral("0"));
    EXPECT_EQ(blatt.value(QStringLiteral("AA2")).format, QString());
    EXPECT_EQ(blatt.value(QStringLiteral("AA1")).wert, QStringLiteral("S27"));
}

TEST_F(Tabellenexport, SpaltenformatNachDerLetztenZelle)
{
    // Digits alone give "0", digits with a comma "0.00", with blanks at the ends ignored. The
    // number of commas does not matter, but at least one digit is needed. A minus sign, a
    // thousands point or a blank inside gives no format, so "1.234,50" as the last cell sets none,
    // although the same text higher up is converted once a plainer last cell has set "0.00".
    const std::vector<std::pair<const char*, QString>> faelle{
        {"17", QStringLiteral("0")},      {" 17 ", QStringLiteral("0")},       {"12,50", QStringLiteral("0.00")},
        {"1,2,3", QStringLiteral("0.00")}, {",", QString()},                    {"-3,00", QString()},
        {"1.234,50", QString()},          {"", QString()},                     {"12 50", QString()}};
    for (const auto& [zelle, format] : faelle)
        EXPECT_EQ(tabellenexport::spaltenformat(QString::fromUtf8(zelle)), format) << zelle;
}

TEST_F(Tabellenexport, OhneProgrammFuerDieTabelleSagtEsWoSieLiegt)
{
    // Declared before the export so that it is in place when the workbook is to be opened. Its
    // false answer affects only the opening: the workbook is already written and must remain.
    struct Ohne : AufzeichnendesBetriebssystem
    {
        bool urloeffnen(const QString&) override { return false; }
    } ohne;
    exportieren({QStringLiteral("Zeile")});
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{QStringLiteral("Excel konnte nicht geöffnet werden!\r\nDie Tabelle liegt in ") + mappe()});
    EXPECT_TRUE(QFile::exists(mappe()));
}

// A full disk: the user reads which workbook was not written and why, and
// no program is asked to open it.
TEST_F(Tabellenexport, VollerDatentraegerNenntMappeUndGrund)
{
    // The simulated failure is tied to the path of the workbook, so writing the report itself
    // still succeeds. A failed ASSERT inside exportieren leaves only that helper, and the reset
    // after it still runs.
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Schreiben, mappe(), ENOSPC);
    exportieren({QStringLiteral("Zeile")});
    Schreibpunkte::zuruecksetzen();
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{QStringLiteral("Die Tabelle konnte nicht geschrieben werden. Schreiben von \"%1\": "
                                         "der Datenträger ist voll")
                              .arg(QDir::toNativeSeparators(mappe()))});
    EXPECT_TRUE(os.aufrufe.isEmpty());
    EXPECT_FALSE(QFile::exists(mappe()));
}

TEST_F(Tabellenexport, VerschwundenerBerichtEndetStill)
{
    ASSERT_TRUE(Textdatei::schreiben(listendatei, {QStringLiteral("Zeile")}));
    // The report has to exist when the viewer opens and be gone by the time of the click, so the
    // removal sits in the handler before the clicks.
    dialoge.fensterbehandlung = [this](QWidget& fenster) {
        auto& viewer = dynamic_cast<A_Textausgabe&>(fenster);
        QFile::remove(listendatei);
        viewer.listtabelle->click();
        viewer.abbv->click();
    };
    listenausgabezeigen();
    EXPECT_TRUE(dialoge.meldungstexte().isEmpty());
    EXPECT_TRUE(os.aufrufe.isEmpty());
    EXPECT_FALSE(QFile::exists(mappe()));
}

// A report that stands but cannot be read (here a folder has taken its
// place) is named with the reason; no workbook is made or opened.
TEST_F(Tabellenexport, UnlesbarerBerichtNenntDateiUndGrund)
{
    ASSERT_TRUE(Textdatei::schreiben(listendatei, {QStringLiteral("Zeile")}));
    dialoge.fensterbehandlung = [this](QWidget& fenster) {
        auto& viewer = dynamic_cast<A_Textausgabe&>(fenster);
        // The file must go first, because mkdir fails on a name that is already taken.
        ASSERT_TRUE(QFile::remove(listendatei));
        ASSERT_TRUE(QDir().mkdir(listendatei));
        viewer.listtabelle->click();
        viewer.abbv->click();
    };
    listenausgabezeigen();
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{QStringLiteral("Die Liste kann nicht in eine Tabelle übertragen werden.\r\n\r\nLesen von "
                                         "\"%1\": sie ist keine gewöhnliche Datei, sondern ein Ordner")
                              .arg(QDir::toNativeSeparators(listendatei))});
    EXPECT_TRUE(os.aufrufe.isEmpty());
    EXPECT_FALSE(QFile::exists(mappe()));
}

} // namespace

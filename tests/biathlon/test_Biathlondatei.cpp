/*
 * Checks how event files are read and written: intact files, missing and unreadable ones, damaged
 * ones and failed saves. A test puts a file into the data folder, reads it into a
 * Biathlonveranstaltung, and compares the clubs, classes and participants or the bytes written
 * back. The result of reading keeps three things apart: whether the file was there, whether it was
 * damaged, and the message for the user. The damage flag matters for the next save, which then has
 * to keep the old bytes.
 */
#include "Biathlonumgebung.h"

#include "biathlon/Biathlondatei.h"
#include "core/Datenordner.h"
#include "support/Sonderdateien.h"
#include "support/Utf8text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace {

class Biathlondateitest : public Biathlonumgebung
{
protected:
    QString pfad(const char* name) const { return datenordner + q(name); }
};

const QString staffelzeile = q("Staffelwettkampf\tSchüler\t12\t13\t3x1,5\tLS\t20");
const QString einzel = q("Einzelwettkampf\tJugend m\t14\t15\t5\tLSL\t20");

// Hand-made files in the forms the program meets: no clubs, no classes,
// umlauts, a relay. Each reads and writes back byte for byte.
TEST_F(Biathlondateitest, HandMadeEventsReadAndWriteBackByteForByte)
{
    const QString relay =
        teilnehmer({{1, "3"}, {2, "Schützenstaffel Öhringen"}, {3, "Jürgen, Käthe, Uwe"}, {7, "Staffelwettkampf  Schüler"},
                    {8, "3x1,5"}, {9, "LS"}, {14, "Nein"}, {25, "X-X--"}, {26, "-----"}});
    const QString athlet = teilnehmer({{1, "1"}, {2, "Müller"}, {3, "Hans"}, {7, "Einzelwettkampf  Jugend m"}});
    // The first line is the club count less one, so "-1 " means no clubs and " 1 " means two. The
    // class count is the plain number, and the lines after the classes are participants.
    const QList<QStringList> dateien{
        {q("-1 "), q(" 2 "), staffelzeile, einzel, relay, athlet},               // no clubs
        {q(" 1 "), q("SV Tell Öhringen"), q("Schützengilde"), q(" 0 "), relay}, // no classes
        {q(" 0 "), q("SV Groß-Gerau"), q(" 1 "), einzel},                      // classes, no participants
        {q("-1 "), q(" 0 ")},                                                  // empty event
    };
    for (const QStringList& zeilen : dateien) {
        const QByteArray bytes = dateibytes(zeilen);
        ASSERT_TRUE(dateiAnlegen(q("Hand.Z7B"), bytes));
        Biathlonveranstaltung v;
        const auto ergebnis = biathlondatei::lesen(pfad("Hand.Z7B"), v);
        EXPECT_TRUE(ergebnis.vorhanden);
        EXPECT_FALSE(ergebnis.beschaedigt) << ergebnis.fehler.toStdString();
        EXPECT_TRUE(ergebnis.fehler.isEmpty());
        ASSERT_TRUE(biathlondatei::schreiben(pfad("Neu.Z7B"), v, false));
        // The source bytes are Windows-1252 but saving writes UTF-8, so the comparison is with the
        // converted source. Apart from the encoding, blanks in the count lines and empty cells
        // must come back unchanged.
        EXPECT_EQ(dateiinhalt(pfad("Neu.Z7B")), alsUtf8(bytes)) << zeilen.join(u'|').toStdString();
    }

    // Count lines with or without blanks read the same.
    ASSERT_TRUE(dateiAnlegen(q("Knapp.Z7B"), dateibytes({q("0"), q("Verein"), q("1"), einzel})));
    // "0" announces one club and "1" one class; a mix-up of the two ways of counting would shift
    // the class line into the clubs or the participants.
    Biathlonveranstaltung v;
    biathlondatei::lesen(pfad("Knapp.Z7B"), v);
    EXPECT_EQ(v.vereine, QStringList{q("Verein")});
    EXPECT_EQ(v.klassen, QStringList{einzel});
    EXPECT_TRUE(v.teilnehmer.isEmpty());
}

TEST_F(Biathlondateitest, MissingFileReadsNothingAndSaysNothing)
{
    Biathlonveranstaltung v;
    // The club entered beforehand shows that a missing file leaves the event as it was instead of
    // emptying it.
    v.vereine = QStringList{q("bleibt")};
    const auto ergebnis = biathlondatei::lesen(pfad("Fehlt.Z7B"), v);
    EXPECT_FALSE(ergebnis.vorhanden);
    EXPECT_TRUE(ergebnis.fehler.isEmpty());
    EXPECT_EQ(v.vereine, QStringList{q("bleibt")});
}

// An event file that stands there but cannot be read is named with what
// stands there and why, in the file layer's words: a pipe (not opened),
// a link that leads nowhere (with where it leads). Nothing is read, and it
// is not called damaged.
TEST_F(Biathlondateitest, UnreadableFileSaysWhatStandsThereAndWhy)
{
    // Opening a pipe for reading can wait without end for a writer, so the watchdog is set up
    // before the first read.
    const Wachhund wachhund(60);
    const QString datei = pfad("Lauf.Z7B");
    const QString ziel = pfad("Netzlaufwerk/Lauf.Z7B");
    for (const bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "Pipe" : "Verknüpfung ins Leere");
        // The second pass needs the name free again, as QFile::link does not replace what already
        // stands there.
        QFile::remove(datei);
        std::unique_ptr<Pipe> rohr;
        if (pipe) {
            rohr = std::make_unique<Pipe>(datei);
            ASSERT_TRUE(rohr->angelegt());
        } else {
            // The link points into the folder "Netzlaufwerk", which this test does not create, so
            // its target does not exist.
            ASSERT_TRUE(QFile::link(ziel, datei));
        }
        Biathlonveranstaltung v;
        const auto ergebnis = biathlondatei::lesen(datei, v);
        EXPECT_FALSE(ergebnis.vorhanden);
        EXPECT_FALSE(ergebnis.beschaedigt);
        // Both cases share this beginning, which names the file twice: once as the event file and
        // once in the file layer's reason.
        const QString anfang = q("Die Biathlon-Datei ") + datei + q(" kann nicht gelesen werden!\r\n\r\nLesen von \"")
                               + datei + q("\": ");
        EXPECT_EQ(ergebnis.fehler,
                  pipe ? anfang + q("sie ist keine gewöhnliche Datei, sondern eine Pipe")
                       : anfang + q("sie ist eine Verknüpfung, die zu keiner Datei führt\r\n\r\nDie Verknüpfung führt "
                                    "nach „") + ziel
                             + q("“, wo nichts steht: vermutlich ist das Laufwerk oder die Freigabe, auf der die Datei "
                                 "liegt, nicht verbunden. Bitte verbinden Sie das Laufwerk oder die Freigabe und starten "
                                 "Sie ZEB 7.0 danach erneut."));
        if (rohr) {
            // A refusal alone is not enough: the pipe must be recognised by its kind before any
            // attempt to open it.
            EXPECT_FALSE(rohr->geoeffnet());
        }
    }
}

// One damaged file: its lines, and the clubs, classes and participants that must still be read
// from them. The name becomes part of the test's name, so it may hold only letters, digits and
// underscores.
struct Schadensfall
{
    const char* name;
    QStringList zeilen;
    QStringList vereine;
    QStringList klassen;
    QStringList teilnehmer;
};

// Joins the data folder helpers with the parameter, so that each case runs in a fresh folder.
class Beschaedigt : public Biathlondateitest, public ::testing::WithParamInterface<Schadensfall>
{
};

// A damaged file gives a message naming it, opens what could be read, and
// its first save keeps the old file as "<name>.bak".
TEST_P(Beschaedigt, OpensWhatWasReadAndKeepsTheOldFileAtTheFirstSave)
{
    const QByteArray alt = dateibytes(GetParam().zeilen);
    ASSERT_TRUE(dateiAnlegen(q("Kaputt.Z7B"), alt));
    Biathlonveranstaltung v;
    const auto ergebnis = biathlondatei::lesen(pfad("Kaputt.Z7B"), v);
    EXPECT_TRUE(ergebnis.beschaedigt);
    EXPECT_TRUE(ergebnis.fehler.contains(pfad("Kaputt.Z7B"))) << ergebnis.fehler.toStdString();
    // Comparing whole lists also catches lines that were taken into the wrong part after the
    // damage.
    EXPECT_EQ(v.vereine, GetParam().vereine);
    EXPECT_EQ(v.klassen, GetParam().klassen);
    EXPECT_EQ(v.teilnehmer, GetParam().teilnehmer);

    // The `true` passes on that the file was damaged and so asks for the keep copy, which must
    // hold the original bytes and not a rewritten form of them.
    ASSERT_TRUE(biathlondatei::schreiben(pfad("Kaputt.Z7B"), v, true));
    EXPECT_EQ(dateiinhalt(pfad("Kaputt.Z7B.bak")), alt);
    EXPECT_NE(dateiinhalt(pfad("Kaputt.Z7B")), alt);
}

// Three cells have two tabs; the 29 added in the expected row make 31, which is the full 32 cells.
const QString kurz = q("7\tKurz\tKai");

// Reading stops at a count that is no number and keeps what came before: in the third case "0"
// brings in club A, then "x" is no class count, so the class line after it is not taken. A count
// that is too high keeps the lines there are: " 3 " announces four clubs, and the two present are
// read. A short participant row is filled up with empty cells but still counts as damage.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Beschaedigt,
    ::testing::Values(
        Schadensfall{"VereinszahlKeineZahl", {q("zwei"), q("A"), q("B")}, {}, {}, {}},
        Schadensfall{"WenigerVereineAlsGezaehlt", {q(" 3 "), q("A"), q("B")}, {q("A"), q("B")}, {}, {}},
        Schadensfall{"KlassenzahlKeineZahl", {q(" 0 "), q("A"), q("x"), einzel}, {q("A")}, {}, {}},
        Schadensfall{"WenigerKlassenAlsGezaehlt", {q("-1 "), q(" 3 "), einzel}, {}, {einzel}, {}},
        Schadensfall{"KurzeTeilnehmerzeile",
                     {q("-1 "), q(" 0 "), kurz},
                     {},
                     {},
                     {kurz + QString(29, u'\t')}}),
    [](const auto& fall) { return std::string(fall.param.name); });

TEST_F(Biathlondateitest, CellsLoseTabsAndLineEndsSoNoRowShiftsItsColumns)
{
    // CR LF together become one blank, not two. Blanks at the end are not trimmed, so "Hans\n"
    // becomes "Hans " below.
    EXPECT_EQ(biathlondatei::zellebereinigen(q("a\tb\r\nc")), q("a b c"));
    EXPECT_EQ(biathlondatei::zeilebilden({q("1"), q("Mül\tler"), q("Hans\n")}), q("1\tMül ler\tHans "));
    Biathlonveranstaltung v;
    // Written as it stands, this name would take two lines, and "Nord" would be read where the
    // class count belongs.
    v.vereine = QStringList{q("SV\r\nNord")};
    ASSERT_TRUE(biathlondatei::schreiben(pfad("Zelle.Z7B"), v, false));
    EXPECT_EQ(dateiinhalt(pfad("Zelle.Z7B")), alsUtf8(" 0 \r\nSV Nord\r\n 0 \r\n"));
}

TEST_F(Biathlondateitest, FailedWriteLeavesTheOldFile)
{
    Biathlonveranstaltung v;
    v.vereine = QStringList{q("Neu")};
    // The keep copy of a damaged file cannot be made: nothing is written.
    const QByteArray alt = dateibytes({q(" 5 "), q("A")});
    ASSERT_TRUE(dateiAnlegen(q("Alt.Z7B"), alt));
    // A folder under the name of the keep copy blocks it. The save must then give up before
    // touching the event file, the only place where the old bytes stand.
    ASSERT_TRUE(QDir(datenordner).mkdir(q("Alt.Z7B.bak")));
    QString fehler;
    EXPECT_FALSE(biathlondatei::schreiben(pfad("Alt.Z7B"), v, true, &fehler));
    EXPECT_EQ(dateiinhalt(pfad("Alt.Z7B")), alt);
    // A name the file cannot take.
    ASSERT_TRUE(QDir(datenordner).mkdir(q("Ordner.Z7B")));
    // Here the target name itself is a folder: the save must report failure and leave the folder
    // standing.
    EXPECT_FALSE(biathlondatei::schreiben(pfad("Ordner.Z7B"), v, false));
    EXPECT_TRUE(QFileInfo(pfad("Ordner.Z7B")).isDir());
}

} // namespace

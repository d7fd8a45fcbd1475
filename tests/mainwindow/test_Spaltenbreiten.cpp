#include "core/Anmeldung.h"
#include "core/Startablauf.h"
#include "core/Textdatei.h"
#include "mainwindow/A_Startmodul.h"
#include "mainwindow/Spaltenbreiten.h"
#include "platform/controls/roListBox.h"
#include "support/Testumgebung.h"

#include <QAction>
#include <QHeaderView>

#include <iterator>

using Spaltenbreiten_Datei = Testumgebung;

TEST_F(Spaltenbreiten_Datei, BreitenUeberlebenDenProgrammlauf)
{
    {
        A_Startmodul fenster;
        ASSERT_TRUE(fenster.laden());
        fenster.roli().setSpaltenbreite(1, 700);
        fenster.roli().setSpaltenbreite(43, 3456);
        fenster.close();
    }
    const QByteArray inhalt = dateiinhalt(Spaltenbreiten::pfad());
    EXPECT_TRUE(inhalt.startsWith(" 700 \r\n 2000 \r\n"));
    EXPECT_TRUE(inhalt.endsWith(" 2000 \r\n 3456 \r\n"));
    EXPECT_EQ(inhalt.count("\r\n"), 43);

    A_Startmodul fenster;
    ASSERT_TRUE(fenster.laden());
    EXPECT_EQ(fenster.roli().spaltenbreite(1), 700);
    EXPECT_EQ(fenster.roli().spaltenbreite(2), 2000);
    EXPECT_EQ(fenster.roli().spaltenbreite(43), 3456);
}

// A file cut short sets what it has; 0 and unreadable lines mean the
// default; later reads leave the columns beyond its end as they are.
TEST_F(Spaltenbreiten_Datei, KurzeDateiSetztNurIhreSpalten)
{
    ASSERT_TRUE(startImNeuenOrdner());
    ASSERT_TRUE(Textdatei::schreiben(Spaltenbreiten::pfad(), {" 1500 ", " 0 ", "x", "  900"}));
    A_Startmodul fenster;
    ASSERT_TRUE(fenster.laden());
    roListBox& roli = fenster.roli();
    EXPECT_EQ(roli.spaltenbreite(1), 1500);
    EXPECT_EQ(roli.spaltenbreite(2), 2000);
    EXPECT_EQ(roli.spaltenbreite(3), 2000);
    EXPECT_EQ(roli.spaltenbreite(4), 900);
    EXPECT_EQ(roli.spaltenbreite(5), 2000);

    fenster.aktivieren();
    roli.setSpaltenbreite(1, 111);
    roli.setSpaltenbreite(10, 777);
    fenster.datenzeblesen();
    EXPECT_EQ(roli.spaltenbreite(1), 1500);
    EXPECT_EQ(roli.spaltenbreite(10), 777);
}

// The rights hide the finance columns for the run only: the widths the
// user gave them stay in the file, and a file without them gets 0 there
// (the default at the next start).
TEST_F(Spaltenbreiten_Datei, VerborgeneFinanzspaltenBehaltenDieBreitenDesBenutzers)
{
    ASSERT_TRUE(startImNeuenOrdner());
    QStringList zeilen(25, QStringLiteral(" 2000 "));
    zeilen[21] = QStringLiteral(" 3456 ");
    ASSERT_TRUE(Textdatei::schreiben(Spaltenbreiten::pfad(), zeilen));
    {
        A_Startmodul fenster;
        ASSERT_TRUE(fenster.laden());
        passwortstufe = 2;
        benutzerrechte = QStringLiteral("01");
        fenster.aktivieren();
        for (int spalte = 22; spalte <= 30; ++spalte)
            EXPECT_EQ(fenster.roli().spaltenbreite(spalte), 0) << spalte;
        EXPECT_EQ(fenster.roli().spaltenbreite(21), 2000);
        EXPECT_EQ(fenster.roli().spaltenbreite(31), 2000);
        fenster.aktion(QStringLiteral("xmansicht_0"))->trigger(); // a re-read keeps them hidden
        EXPECT_EQ(fenster.roli().spaltenbreite(22), 0);
        fenster.close();
    }
    const QVector<int> gespeichert = Spaltenbreiten::lesen(Spaltenbreiten::pfad());
    ASSERT_EQ(gespeichert.size(), 43);
    EXPECT_EQ(gespeichert[21], 3456);
    EXPECT_TRUE(dateiinhalt(Spaltenbreiten::pfad()).contains(" 2000 \r\n 0 \r\n 0 \r\n")); // columns 26 and 27
    passwortstufe = 0;
    benutzerrechte.clear();
    A_Startmodul fenster;
    ASSERT_TRUE(fenster.laden());
    EXPECT_EQ(fenster.roli().spaltenbreite(22), 3456);
    EXPECT_EQ(fenster.roli().spaltenbreite(26), 2000);
}

// A width no screen shows is read as the widest allowed, so the column
// stays in sight; the file keeps every line the user did not change.
TEST_F(Spaltenbreiten_Datei, UnmoeglicheBreiteWirdBegrenztUndNurGeaenderteZeilenAendernSich)
{
    const struct
    {
        const char* zeile;
        int breite;
    } faelle[] = {
        {" 2147483647 ", Spaltenbreiten::hoechstbreite}, {" 99999999999999999999 ", Spaltenbreiten::hoechstbreite},
        {" 32768 ", Spaltenbreiten::hoechstbreite},      {" 32767 ", 32767},
        {" 1500 ", 1500},                                {" -5 ", 2000},
        {" -99999999999999999999 ", 2000},               {"x", 2000},
    };
    ASSERT_TRUE(startImNeuenOrdner());
    QStringList zeilen;
    for (const auto& fall : faelle)
        zeilen << QString::fromLatin1(fall.zeile);
    ASSERT_TRUE(Textdatei::schreiben(Spaltenbreiten::pfad(), zeilen));
    const QVector<int> gelesen = Spaltenbreiten::lesen(Spaltenbreiten::pfad());
    for (size_t i = 0; i < std::size(faelle); ++i)
        EXPECT_EQ(gelesen.value(int(i)), faelle[i].breite) << faelle[i].zeile;

    {
        A_Startmodul fenster;
        ASSERT_TRUE(fenster.laden());
        roListBox& roli = fenster.roli();
        EXPECT_EQ(roli.spaltenbreite(2), Spaltenbreiten::hoechstbreite);
        EXPECT_FALSE(roli.horizontalHeader()->isSectionHidden(1));
        EXPECT_GT(roli.horizontalHeader()->sectionSize(1), 0);
        roli.setSpaltenbreite(5, 1234);
        fenster.close();
    }
    QStringList danach;
    ASSERT_TRUE(Textdatei::lesen(Spaltenbreiten::pfad(), danach));
    ASSERT_EQ(danach.size(), 43);
    zeilen[4] = QStringLiteral(" 1234 ");
    EXPECT_EQ(danach.mid(0, 8), zeilen);
}

#include "core/Programmvariablen.h"
#include "core/Startablauf.h"
#include "core/Textdatei.h"
#include "mainwindow/A_Startmodul.h"
#include "mainwindow/Spaltenbreiten.h"
#include "platform/controls/roListBox.h"
#include "support/Testumgebung.h"

#include <QAction>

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
    ASSERT_TRUE(startvorbereiten());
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

// Hidden finance columns are saved as 0 and come back at the default width.
TEST_F(Spaltenbreiten_Datei, VerborgeneFinanzspaltenKommenMitDerVorgabebreiteZurueck)
{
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
    EXPECT_EQ(Spaltenbreiten::lesen(Spaltenbreiten::pfad()).value(21), 2000);
    passwortstufe = 0;
    benutzerrechte.clear();
    A_Startmodul fenster;
    ASSERT_TRUE(fenster.laden());
    EXPECT_EQ(fenster.roli().spaltenbreite(22), 2000);
    EXPECT_TRUE(dateiinhalt(Spaltenbreiten::pfad()).contains("\r\n 0 \r\n"));
}

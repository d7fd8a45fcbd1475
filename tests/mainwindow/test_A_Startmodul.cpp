#include "core/Programmvariablen.h"
#include "core/Startablauf.h"
#include "core/Textdatei.h"
#include "mainwindow/A_Startmodul.h"
#include "platform/Datenbank.h"
#include "support/Testumgebung.h"

#include <QDate>
#include <QRegularExpression>

using Hauptfenster = Testumgebung;

TEST_F(Hauptfenster, ProgrammlaufSchreibtStartUndEndeInsBenutzerprotokoll)
{
    {
        A_Startmodul fenster;
        ASSERT_TRUE(fenster.laden());
        EXPECT_EQ(fenster.windowTitle(), QStringLiteral("ZEB 7.0.36  -  Die Schützenvereinsverwaltung"));
        ASSERT_NE(fenster.hauptverbindung(), nullptr);
        EXPECT_TRUE(fenster.hauptverbindung()->istOffen());
        fenster.aktivieren();
        fenster.aktivieren(); // a module closed: no second start line
        EXPECT_EQ(startabgeschlossen, 1);
        EXPECT_EQ(einstellwerte[236], 1);
        fenster.close();
        EXPECT_EQ(fenster.hauptverbindung(), nullptr);
    }
    QStringList zeilen;
    ASSERT_TRUE(Textdatei::lesen(benutzerprotokollpfad(), zeilen));
    ASSERT_EQ(zeilen.size(), 3);
    const QString heute = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Sitzung gestartet: %1  \\d\\d:\\d\\d:\\d\\d  Ohne Passwort$")
                                       .arg(QRegularExpression::escape(heute)))
                    .match(zeilen[0])
                    .hasMatch())
        << zeilen[0].toStdString();
    EXPECT_TRUE(zeilen[1].startsWith(QStringLiteral("Sitzung beendet:   ") + heute));
    EXPECT_EQ(zeilen[2], QString());
    EXPECT_TRUE(Testumgebung::dateiinhalt(benutzerprotokollpfad()).endsWith("Ohne Passwort\r\n\r\n"));
}

TEST_F(Hauptfenster, OhneDruckerWarntDerStartUndLaeuftWeiter)
{
    os.drucker = false;
    A_Startmodul fenster;
    ASSERT_TRUE(fenster.laden());
    ASSERT_EQ(dialoge.meldungstexte().size(), 1);
    EXPECT_TRUE(dialoge.meldungstexte().first().startsWith(QStringLiteral("Es ist kein Drucker installiert")));
}

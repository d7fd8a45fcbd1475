/*
 * Runs the program's start and end steps and checks what they save: the end writes the settings
 * file and unloads the window, the next start reads the file back, and the start tasks save on the
 * thirtieth start.
 */
#include "Einstellungstest.h"

#include "core/Einstellslots.h"
#include "core/Einstellwerte.h"
#include "core/Startablauf.h"
#include "core/einstellungen/Einstellungsdatei.h"
#include "core/einstellungen/O_Einstellungen.h"
#include "platform/controls/sevText.h"

#include <QFile>

using Einstellungsablauf = Einstellungstest;

TEST_F(Einstellungsablauf, ProgrammendeSpeichertUndEntlaedtNaechsterStartLiestWieder)
{
    einstellungsobjekt().kopftext = QStringLiteral("Schützengilde");
    einstellungsobjekt().statistiktexte[5] = QStringLiteral("SG 1620");
    programmendeschreiben();
    EXPECT_FALSE(einstellungsfensterGeladen());
    ASSERT_TRUE(QFile::exists(Einstellungsdatei::pfad()));

    // Drops the values in memory, so the texts checked below can come just from the file.
    einstellungsobjektzuruecksetzen();
    ASSERT_TRUE(startImNeuenOrdner());
    EXPECT_EQ(kopftext(), QStringLiteral("Schützengilde")); // not replaced by the default
    EXPECT_EQ(statistiktext(5), QStringLiteral("SG 1620"));
}

TEST_F(Einstellungsablauf, JederDreissigsteStartSpeichertOhneMeldung)
{
    einstellwerte[Einstellslot::startzaehler] = 30;
    startaufgabenausfuehren();
    EXPECT_FALSE(QFile::exists(Einstellungsdatei::pfad()));

    // The counter goes up before it is tested: 29 becomes 30 and saves, while the 30 above had
    // already moved on.
    einstellwerte[Einstellslot::startzaehler] = 29;
    startaufgabenausfuehren();
    ASSERT_TRUE(QFile::exists(Einstellungsdatei::pfad()));
    EXPECT_EQ(Einstellungsdatei::lesen(Einstellungsdatei::pfad()).einstellungen.einstellwerte[Einstellslot::startzaehler], 30);
    EXPECT_TRUE(dialoge.meldungstexte().isEmpty());
}

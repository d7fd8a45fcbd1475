/*
 * Starts the program in a new folder for each test and unloads the settings window before the base
 * teardown.
 */
#include "Einstellungstest.h"

#include "core/Startablauf.h"

void Einstellungstest::SetUp()
{
    Testumgebung::SetUp();
    ASSERT_TRUE(startImNeuenOrdner()) << dialoge.meldungstexte().join(QLatin1Char('\n')).toStdString();
    dialoge.protokoll.clear();
}

void Einstellungstest::TearDown()
{
    einstellungsfensterEntladen();
    Testumgebung::TearDown();
}

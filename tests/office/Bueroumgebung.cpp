/*
 * Prepares the data folder and database for the office tests and gives them helpers to add members
 * and read files. SetUp runs the program's start before it opens the connection, because the start
 * comes first in providing the folder and database; TearDown closes the connection before the base
 * class cleans up.
 */
#include "office/Bueroumgebung.h"

#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/Startablauf.h"
#include "core/Textdatei.h"
#include "office/termine/Terminliste.h"

#include <QDate>
#include <QFile>

void Bueroumgebung::SetUp()
{
    Testumgebung::SetUp();
    ASSERT_TRUE(startImNeuenOrdner());
    berechnungsdatum = QStringLiteral("01.03.2024");
    terminplanergeladen = 0;
    ASSERT_TRUE(db.oeffnen(datenbankpfad));
}

void Bueroumgebung::TearDown()
{
    db.schliessen();
    Testumgebung::TearDown();
}

int Bueroumgebung::mitgliedanlegen(const QString& nachname, const QString& vorname, const QString& geburt,
                                   const QString& eintritt, const QString& hochzeit, const QString& tod,
                                   const QString& aktiv)
{
    const auto datum = [](const QString& text) {
        // An empty text becomes an invalid QVariant, so the column is stored as null and not as a
        // date.
        return text.isEmpty() ? QVariant() : QVariant(QDate::fromString(text, QStringLiteral("dd.MM.yyyy")));
    };
    EXPECT_TRUE(db.ausfuehren(QStringLiteral("insert into Mitglieder (Nachname, Vorname, Geburtsdatum, Eintrittsdatum, "
                                             "Hochzeitsdatum, Verstorben_am, Aktiv) values (?, ?, ?, ?, ?, ?, ?)"),
                              {nachname, vorname, datum(geburt), datum(eintritt), datum(hochzeit), datum(tod), aktiv}));
    // The highest ID is the new member's as long as IDs ascend.
    return db.wert(QStringLiteral("select max(ID) from Mitglieder")).toInt();
}

QString Bueroumgebung::datendatei(const QString& name)
{
    return datenordner + name;
}

QString Bueroumgebung::dateitext(const QString& pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    return Textdatei::dekodieren(datei.readAll());
}

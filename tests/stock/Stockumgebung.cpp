/*
 * Gives each stock test its own data folder and helpers that write, read or break files in it. The
 * helpers build paths from datenordner, so SetUp() must have run first. TearDown() undoes the
 * process-wide changes.
 */
#include "stock/Stockumgebung.h"

#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/Textdatei.h"
#include "platform/Dateiersetzung.h"
#include "platform/Schreibpunkte.h"

#include <cerrno>

#include <QDir>
#include <QFile>

void Stockumgebung::SetUp()
{
    Testumgebung::SetUp();
    datenordner = heimordner() + QStringLiteral("/Daten/");
    QDir().mkpath(datenordner);
    // Remembered before the switch, so that TearDown() can return there.
    m_arbeitsordner = QDir::currentPath();
    QDir::setCurrent(datenordner);
    berechnungsdatum = QStringLiteral("15.06.2024");
}

void Stockumgebung::TearDown()
{
    // A failure set by schreibenscheitern() would otherwise reach the next test.
    Schreibpunkte::zuruecksetzen();
    QDir::setCurrent(m_arbeitsordner);
    Testumgebung::TearDown();
}

void Stockumgebung::seitendatei(const QString& name, const QByteArray& inhalt)
{
    QFile datei(datenordner + name);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(inhalt);
}

QByteArray Stockumgebung::roh(const QString& name)
{
    return dateiinhalt(datenordner + name);
}

QStringList Stockumgebung::zeilen(const QString& name)
{
    QStringList z;
    Textdatei::lesen(datenordner + name, z);
    return z;
}

void Stockumgebung::schreibenscheitern(const QString& name)
{
    // The failure is tied to syncing the intermediate file, whose name is derived from the target.
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Synchronisieren,
                                      Dateiersetzung::zwischenname(datenordner + name), ENOSPC);
}

QStringList Stockumgebung::bericht(const QString& name)
{
    const QStringList z = zeilen(name);
    EXPECT_EQ(z.mid(0, 3), (QStringList{QStringLiteral("   Datum: ") + berechnungsdatum, QString(), QString()}));
    return z.mid(3);
}

QStringList Stockumgebung::meldungen()
{
    // Copied before the log is cleared, so each message is returned once.
    const QStringList texte = dialoge.meldungstexte();
    dialoge.protokoll.clear();
    return texte;
}

/*
 * Gives each test its own data folder as working folder and builds the bytes and rows of event
 * files in it. SetUp notes the former working folder, and TearDown returns there before the base
 * class cleans up.
 */
#include "Biathlonumgebung.h"

#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/Textdatei.h"

#include <QDir>
#include <QFile>

void Biathlonumgebung::SetUp()
{
    Testumgebung::SetUp();
    datenordner = heimordner() + QStringLiteral("/Daten/");
    QDir().mkpath(datenordner);
    berechnungsdatum = QStringLiteral("15.06.2024");
    m_arbeitsordner = QDir::currentPath();
    QDir::setCurrent(datenordner);
}

void Biathlonumgebung::TearDown()
{
    QDir::setCurrent(m_arbeitsordner);
    Testumgebung::TearDown();
}

QByteArray Biathlonumgebung::dateibytes(const QStringList& zeilen)
{
    QByteArray bytes;
    // The last line gets its CR LF too.
    for (const QString& zeile : zeilen)
        bytes += Textdatei::kodieren(zeile) + "\r\n";
    return bytes;
}

bool Biathlonumgebung::dateiAnlegen(const QString& name, const QByteArray& inhalt) const
{
    QFile datei(datenordner + name);
    // A short write counts as a failure as well.
    return datei.open(QIODevice::WriteOnly) && datei.write(inhalt) == inhalt.size();
}

QString Biathlonumgebung::teilnehmer(std::initializer_list<std::pair<int, const char*>> zellen)
{
    QStringList z(32);
    // Columns count from 1, so column 7 lands in z[6]; unnamed cells stay empty.
    for (const auto& [spalte, text] : zellen)
        z[spalte - 1] = QString::fromUtf8(text);
    return z.join(u'\t');
}

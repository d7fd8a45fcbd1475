#include "support/Testumgebung.h"

#include "core/Programmvariablen.h"

#include <QFile>

void Testumgebung::SetUp()
{
    ASSERT_TRUE(m_heim.isValid());
    m_altesHeim = qgetenv("HOME");
    qputenv("HOME", m_heim.path().toLocal8Bit());
    Programmzustand::SetUp();
    programmordner = QStringLiteral(ZEB_PROGRAMMORDNER "/");
}

void Testumgebung::TearDown()
{
    qputenv("HOME", m_altesHeim);
}

QString Testumgebung::erwarteterDatenordner() const
{
    return m_heim.path() + QStringLiteral("/Daten/Vereinsverwaltung_ZEB7/");
}

QByteArray Testumgebung::dateiinhalt(const QString& pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return QByteArray();
    return datei.readAll();
}

QString Testumgebung::testdatei(const QString& name)
{
    return QStringLiteral(ZEB_TESTDATEN "/") + name;
}

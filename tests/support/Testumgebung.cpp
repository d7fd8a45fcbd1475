#include "support/Testumgebung.h"

#include "core/Datenordner.h"
#include "core/Startablauf.h"
#include "core/Textdatei.h"
#include "platform/Ordnersperre.h"
#include "platform/seriell/Schnittstellentabelle.h"

#include <QDir>
#include <QFile>
#include "support/Testpfade.h"

void Testumgebung::SetUp()
{
    ASSERT_TRUE(m_heim.isValid());
    m_altesHeim = qgetenv("HOME");
    m_alterOrdner = QDir::currentPath();
    // A file named without a folder (a data folder not yet chosen) lands in
    // the test's own home, not in the folder the suite was started from.
    QDir::setCurrent(m_heim.path());
    qputenv("HOME", m_heim.path().toLocal8Bit());
    Programmzustand::SetUp();
    programmordner = testprogrammordner();
    // No test reaches a real serial port: another test process may hold it,
    // and then the window says the port cannot be had. A test that needs a
    // line points its port at one end of a pty pair.
    for (int nummer = 1; nummer <= Schnittstellentabelle::anzahl; ++nummer)
        Schnittstellentabelle::setzen(nummer, m_heim.path() + QStringLiteral("/keinport%1").arg(nummer));
}

void Testumgebung::TearDown()
{
    Schnittstellentabelle::zuruecksetzen();
    Ordnersperre::freigeben();
    qputenv("HOME", m_altesHeim);
    QDir::setCurrent(m_alterOrdner); // a start moved it into the data folder
}

bool Testumgebung::startImNeuenOrdner()
{
    const bool gestartet = startvorbereiten();
    std::erase_if(dialoge.protokoll, [](const GeskripteteDialoge::Eintrag& eintrag) {
        return eintrag.art == GeskripteteDialoge::Eintrag::Art::Meldung
               && eintrag.text.contains(QStringLiteral("war nicht vorhanden und wurde neu"));
    });
    return gestartet;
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

QByteArray Testumgebung::alsUtf8(const QByteArray& windows1252)
{
    return QByteArray("\xEF\xBB\xBF") + Textdatei::dekodieren(windows1252).toUtf8();
}

QString Testumgebung::testdatei(const QString& name)
{
    return testdatenordner() + QLatin1Char('/') + name;
}

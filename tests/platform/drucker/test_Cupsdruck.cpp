#include "platform/Dialoge.h"
#include "platform/drucker/Drucker.h"
#include "platform/drucker/Druckziel.h"
#include "support/Pdfauslesen.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLibrary>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The print server of the test's own: cupsd on a socket in a folder of the
// test, with a raw queue "Vereinsdrucker" that writes to a file there, the
// default printer. The printer layer and Qt find it through CUPS_SERVER.
// Skipped, with the reason, where cupsd or its tools are not installed. The
// jobs the server took (it keeps every job's file) are counted with lpstat.
class Cupsdruck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : {"cupsd", "lpadmin", "lpstat", "lp", "cupsdisable", "cupsenable", "cupsreject"}) {
            const QString pfad = programm(name);
            if (pfad.isEmpty())
                GTEST_SKIP() << name << " is not installed (Debian: cups-daemon, cups-client)";
            m_programme.insert(QString::fromLatin1(name), pfad);
        }
        ASSERT_TRUE(m_ordner.isValid());
        m_socket = m_ordner.filePath(QStringLiteral("cups.sock"));
        ASSERT_LT(QFile::encodeName(m_socket).size(), 100) << "the socket's path is too long for a Unix socket";
        for (const char* unter : {"spool", "cache", "state", "tmp", "log"})
            ASSERT_TRUE(QDir(m_ordner.path()).mkdir(QString::fromLatin1(unter)));
        ASSERT_TRUE(schreiben(QStringLiteral("cupsd.conf"), cupsdkonfiguration()));
        ASSERT_TRUE(schreiben(QStringLiteral("cups-files.conf"), dateikonfiguration()));
        umgebungsetzen();
        m_cupsd.setProcessChannelMode(QProcess::ForwardedChannels);
        m_cupsd.start(m_programme.value(QStringLiteral("cupsd")),
                      {QStringLiteral("-f"), QStringLiteral("-c"), m_ordner.filePath(QStringLiteral("cupsd.conf")),
                       QStringLiteral("-s"), m_ordner.filePath(QStringLiteral("cups-files.conf"))});
        ASSERT_TRUE(m_cupsd.waitForStarted()) << m_cupsd.errorString().toStdString();
        ASSERT_TRUE(bereit()) << protokoll().toStdString();
        queueanlegen(QStringLiteral("Vereinsdrucker"));
        ausfuehren("lpadmin", {QStringLiteral("-d"), QStringLiteral("Vereinsdrucker")});
    }

    // Lines added to the server's configuration.
    virtual QString zusatzkonfiguration() const { return {}; }

    void TearDown() override
    {
        if (m_cupsd.state() != QProcess::NotRunning) {
            m_cupsd.terminate();
            if (!m_cupsd.waitForFinished(10000))
                m_cupsd.kill();
            m_cupsd.waitForFinished();
        }
        for (const auto& [name, wert] : m_alteUmgebung) {
            if (wert.isNull())
                qunsetenv(name);
            else
                qputenv(name, wert);
        }
        serverneuwaehlen();
    }

    // Every job the server holds or held for `queue`.
    int auftraege(const QString& queue = QStringLiteral("Vereinsdrucker"))
    {
        const QString liste =
            ausfuehren("lpstat", {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), queue});
        return int(liste.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
    }

    // The document of the server's job `nummer`, as it took it.
    QString auftragsdatei(int nummer) const
    {
        return m_ordner.filePath(QStringLiteral("spool/d%1-001").arg(nummer, 5, 10, QLatin1Char('0')));
    }

    QString ausfuehren(const char* name, const QStringList& argumente)
    {
        QProcess prozess;
        prozess.start(m_programme.value(QString::fromLatin1(name)), argumente);
        const bool fertig = prozess.waitForFinished(60000);
        EXPECT_TRUE(fertig && prozess.exitCode() == 0)
            << name << ": " << prozess.readAllStandardError().toStdString() << protokoll().toStdString();
        return QString::fromUtf8(prozess.readAllStandardOutput());
    }

    // A file to print from the command line.
    QString konfigurationsdatei() const { return m_ordner.filePath(QStringLiteral("cupsd.conf")); }

    // A raw queue writing to a file of the test, taking jobs.
    void queueanlegen(const QString& name)
    {
        ausfuehren("lpadmin", {QStringLiteral("-p"), name, QStringLiteral("-v"),
                               QStringLiteral("file://") + m_ordner.filePath(name + QStringLiteral(".prn")),
                               QStringLiteral("-E")});
    }

    void dienstbeenden()
    {
        m_cupsd.kill();
        m_cupsd.waitForFinished();
    }

    // Two pages printed and the job ended; `unterwegs` runs between them.
    static QString drucken(Drucker& drucker, const std::function<void(Drucker&)>& unterwegs = {})
    {
        drucker.zeiledrucken(QStringLiteral("Mitgliederliste Seite eins"));
        drucker.neueSeite();
        if (unterwegs)
            unterwegs(drucker);
        drucker.zeiledrucken(QStringLiteral("Mitgliederliste Seite zwei"));
        return drucker.dokumentende();
    }
    static QString drucken(const std::function<void(Drucker&)>& unterwegs = {})
    {
        Drucker drucker;
        return drucken(drucker, unterwegs);
    }

    GeskripteteDialoge dialoge;

private:
    static QString programm(const char* name)
    {
        const QString gefunden = QStandardPaths::findExecutable(QString::fromLatin1(name));
        return gefunden.isEmpty()
                   ? QStandardPaths::findExecutable(QString::fromLatin1(name), {QStringLiteral("/usr/sbin"),
                                                                                 QStringLiteral("/sbin")})
                   : gefunden;
    }

    bool schreiben(const QString& name, const QString& text) const
    {
        QFile datei(m_ordner.filePath(name));
        return datei.open(QIODevice::WriteOnly) && datei.write(text.toUtf8()) == text.toUtf8().size();
    }

    QString cupsdkonfiguration() const
    {
        return QStringLiteral("Listen %1\n"
                              "LogLevel warn\n"
                              "WebInterface No\n"
                              "Browsing No\n"
                              "PreserveJobFiles Yes\n"
                              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                              "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                   .arg(m_socket)
               + zusatzkonfiguration();
    }

    QString dateikonfiguration() const
    {
        const QString o = m_ordner.path();
        return QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                              "TempDir %1/tmp\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                              "PageLog %1/log/page_log\nFileDevice Yes\n")
            .arg(o);
    }

    QString protokoll() const
    {
        QFile datei(m_ordner.filePath(QStringLiteral("log/error_log")));
        return datei.open(QIODevice::ReadOnly) ? QStringLiteral("\ncupsd: ") + QString::fromUtf8(datei.readAll())
                                                : QString();
    }

    // The server, the home folder (a user's lpoptions) and no default
    // printer of the user's environment; a language whose tool output the
    // test reads.
    void umgebungsetzen()
    {
        const std::pair<const char*, QByteArray> neu[] = {{"CUPS_SERVER", QFile::encodeName(m_socket)},
                                                          {"HOME", QFile::encodeName(m_ordner.path())},
                                                          {"LC_ALL", "C"},
                                                          {"LPDEST", QByteArray()},
                                                          {"PRINTER", QByteArray()}};
        for (const auto& [name, wert] : neu) {
            m_alteUmgebung.emplace_back(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
            if (wert.isNull())
                qunsetenv(name);
            else
                qputenv(name, wert);
        }
        serverneuwaehlen();
    }

    // The library keeps the server it found first: it is told to look
    // again.
    static void serverneuwaehlen()
    {
        using Serversetzen = void (*)(const char*);
        QLibrary cups(QStringLiteral("cups"), 2);
        if (const auto setzen = reinterpret_cast<Serversetzen>(cups.resolve("cupsSetServer")))
            setzen(nullptr);
    }

    // The server answers.
    bool bereit()
    {
        QElapsedTimer seit;
        seit.start();
        while (seit.elapsed() < 30000 && m_cupsd.state() == QProcess::Running) {
            QProcess frage;
            frage.start(m_programme.value(QStringLiteral("lpstat")), {QStringLiteral("-r")});
            if (frage.waitForFinished(10000) && frage.readAllStandardOutput().contains("is running"))
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    QTemporaryDir m_ordner{QDir::tempPath() + QStringLiteral("/zebcups-XXXXXX")};
    QString m_socket;
    QHash<QString, QString> m_programme;
    std::vector<std::pair<const char*, QByteArray>> m_alteUmgebung;
    QProcess m_cupsd;
    Systemdruckziel m_ziel;
    Nahtersatz<Druckziel> m_einsatz{druckzielnaht(), m_ziel};
};

// A print the program calls done made exactly one job, whole, with the
// server's number; a cancelled print and one whose queue was stopped or
// began to reject jobs while it printed made none, and the user reads the
// printer and the reason.
TEST_F(Cupsdruck, NurEinFertigerDruckWirdEinAuftrag)
{
    for (int druck = 1; druck <= 2; ++druck) {
        Drucker drucker;
        ASSERT_EQ(drucken(drucker), QString());
        EXPECT_EQ(drucker.auftragsnummer(), druck);
        EXPECT_EQ(auftraege(), druck);
        const QStringList seiten = pdfseiten(auftragsdatei(druck));
        ASSERT_EQ(seiten.size(), 2);
        EXPECT_TRUE(seiten[1].contains(QStringLiteral("Mitgliederliste Seite zwei")));
    }

    EXPECT_EQ(drucken([](Drucker& drucker) { drucker.abbrechen(); }), QString());
    EXPECT_EQ(auftraege(), 2);

    const QString abgewiesen =
        QStringLiteral("Der Drucker \"Vereinsdrucker\" hat den Druckauftrag nicht angenommen: ");
    QString fehler = drucken([&](Drucker&) { ausfuehren("cupsdisable", {QStringLiteral("Vereinsdrucker")}); });
    EXPECT_TRUE(fehler.startsWith(abgewiesen + QStringLiteral("Er ist angehalten"))) << fehler.toStdString();
    EXPECT_EQ(auftraege(), 2);
    ausfuehren("cupsenable", {QStringLiteral("Vereinsdrucker")});

    fehler = drucken([&](Drucker&) { ausfuehren("cupsreject", {QStringLiteral("Vereinsdrucker")}); });
    EXPECT_TRUE(fehler.startsWith(abgewiesen + QStringLiteral("Seine Warteschlange nimmt zur Zeit keine Aufträge an")))
        << fehler.toStdString();
    EXPECT_EQ(auftraege(), 2);

    EXPECT_TRUE(dialoge.protokoll.empty());
}

// A printer removed while a print runs is named as removed; the print
// server ended while a print runs is named as the print service that does
// not answer, not as a removed printer.
TEST_F(Cupsdruck, BeendeterDruckdienstIstKeinEntfernterDrucker)
{
    QString fehler = drucken(
        [&](Drucker&) { ausfuehren("lpadmin", {QStringLiteral("-x"), QStringLiteral("Vereinsdrucker")}); });
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Der Drucker \"Vereinsdrucker\" hat den Druckauftrag nicht "
                                                 "angenommen: Er ist nicht mehr eingerichtet.")))
        << fehler.toStdString();

    queueanlegen(QStringLiteral("Vereinsdrucker"));
    ausfuehren("lpadmin", {QStringLiteral("-d"), QStringLiteral("Vereinsdrucker")});
    fehler = drucken([&](Drucker&) { dienstbeenden(); });
    EXPECT_EQ(fehler, QStringLiteral("Der Druckauftrag für den Drucker \"Vereinsdrucker\" wurde nicht übergeben: Der "
                                     "Druckdienst des Systems antwortet nicht. Starten Sie ihn neu oder drucken Sie in "
                                     "eine PDF-Datei."));
    EXPECT_TRUE(dialoge.protokoll.empty());
}

// A server that takes one unfinished job of a user at a time, one of them
// waiting on a stopped queue: the queue of the print takes jobs, and the
// server refuses the job only when it is handed over.
class CupsdruckMitKontingent : public Cupsdruck
{
protected:
    QString zusatzkonfiguration() const override { return QStringLiteral("MaxJobsPerUser 1\n"); }
};

// A job the server refuses at the hand-over is no job: the user reads the
// printer and the server's own reason.
TEST_F(CupsdruckMitKontingent, AbweisungBeiDerUebergabeNenntDenGrundDesServers)
{
    queueanlegen(QStringLiteral("Wartend"));
    ausfuehren("cupsdisable", {QStringLiteral("Wartend")});
    ausfuehren("lp", {QStringLiteral("-d"), QStringLiteral("Wartend"), konfigurationsdatei()});
    const QString fehler = drucken();
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Der Drucker \"Vereinsdrucker\" hat den Druckauftrag nicht "
                                                 "angenommen: ")))
        << fehler.toStdString();
    EXPECT_TRUE(fehler.endsWith(QStringLiteral(". Bitte prüfen Sie den Drucker und seine Warteschlange in den "
                                               "Druckereinstellungen Ihres Systems und drucken Sie dann erneut.")))
        << fehler.toStdString();
    EXPECT_EQ(auftraege(), 0);
}

} // namespace

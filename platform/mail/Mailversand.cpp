#include "platform/mail/Mailversand.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

constexpr int startwartezeitMs = 10000;
constexpr int endwartezeitMs = 60000;

QString gestartetesProgramm(const QStringList& befehl)
{
    if (befehl.isEmpty())
        return QString();
    const QFileInfo datei(befehl.first());
    if (datei.isAbsolute() || befehl.first().contains(QLatin1Char('/')))
        return datei.isFile() && datei.isExecutable() ? datei.absoluteFilePath() : QString();
    return QStandardPaths::findExecutable(befehl.first());
}

QString empfaengerfehler(const QStringList& empfaenger)
{
    if (empfaenger.isEmpty())
        return QStringLiteral("Die Mail hat keinen Empfänger.");
    for (const QString& adresse : empfaenger)
        if (!mailadresseVerwendbar(adresse))
            return QStringLiteral("Die Mailadresse \"%1\" kann nicht verwendet werden.").arg(adresse);
    return QString();
}

} // namespace

Naht<Mailversand>& mailversandnaht()
{
    return nahtMit<Mailversand, Sendmailprogramm>();
}

Sendmailprogramm::Sendmailprogramm()
{
    const QString eigenes = qEnvironmentVariable("ZEB7_MAILPROGRAMM").trimmed();
    m_befehl = eigenes.isEmpty() ? standardbefehl() : QProcess::splitCommand(eigenes);
}

Sendmailprogramm::Sendmailprogramm(QStringList befehl) : m_befehl(std::move(befehl)) {}

QStringList Sendmailprogramm::standardbefehl()
{
    return {QStringLiteral("/usr/sbin/sendmail"), QStringLiteral("-t"), QStringLiteral("-i")};
}

bool Sendmailprogramm::vorhanden()
{
    return !gestartetesProgramm(m_befehl).isEmpty();
}

QString Sendmailprogramm::senden(const Mailnachricht& nachricht)
{
    if (const QString fehler = empfaengerfehler(nachricht.empfaenger); !fehler.isEmpty())
        return fehler;
    const QString pfad = gestartetesProgramm(m_befehl);
    if (pfad.isEmpty())
        return QStringLiteral("Das Mailprogramm %1 wurde nicht gefunden.").arg(programm());
    QProcess prozess;
    prozess.setProcessChannelMode(QProcess::SeparateChannels);
    prozess.start(pfad, m_befehl.mid(1));
    if (!prozess.waitForStarted(startwartezeitMs))
        return QStringLiteral("Das Mailprogramm %1 konnte nicht gestartet werden.").arg(programm());
    prozess.write(mailquelltextbilden(nachricht, QDateTime::currentDateTime()));
    prozess.closeWriteChannel();
    if (!prozess.waitForFinished(endwartezeitMs)) {
        prozess.kill();
        prozess.waitForFinished();
        return QStringLiteral("Das Mailprogramm %1 hat nicht geantwortet.").arg(programm());
    }
    if (prozess.exitStatus() == QProcess::NormalExit && prozess.exitCode() == 0)
        return QString();
    const QString ausgabe = QString::fromLocal8Bit(prozess.readAllStandardError()).trimmed();
    return ausgabe.isEmpty()
        ? QStringLiteral("Das Mailprogramm %1 endete mit dem Fehlercode %2.").arg(programm()).arg(prozess.exitCode())
        : ausgabe;
}

/*
 * Sends a mail by running a sendmail-like program and writing the message to its input. For each
 * use the command line is chosen, completed and split into words, and its program looked up; the
 * words go straight to the process, no shell is involved. `senden` blocks its caller until the
 * program ends or a time limit passes, and reports failure as text for the user. The function set
 * by `mailprogrammquelleSetzen` is shared by the whole program and asked anew at each use, so a
 * changed setting needs no restart.
 */
#include "platform/mail/Mailversand.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <utility>

namespace {

constexpr int startwartezeitMs = 10000;
// Covers the reading of the message as well as the sending, since the wait begins right after the
// message is queued for writing.
constexpr int endwartezeitMs = 60000;

// The full path of the program to run, empty if there is none. A name with a slash is checked as a
// path, a bare name such as "sendmail" is searched in PATH. The check for a file matters because
// folders can carry the executable right too.
QString gestartetesProgramm(const QStringList& befehl)
{
    if (befehl.isEmpty())
        return QString();
    const QFileInfo datei(befehl.first());
    if (datei.isAbsolute() || befehl.first().contains(QLatin1Char('/')))
        return datei.isFile() && datei.isExecutable() ? datei.absoluteFilePath() : QString();
    return QStandardPaths::findExecutable(befehl.first());
}

// One unusable address stops the whole mail, before anything is started.
QString empfaengerfehler(const QStringList& empfaenger)
{
    if (empfaenger.isEmpty())
        return QStringLiteral("Die Mail hat keinen Empfänger.");
    for (const QString& adresse : empfaenger)
        if (!mailadresseVerwendbar(adresse))
            return QStringLiteral("Die Mailadresse \"%1\" kann nicht verwendet werden.").arg(adresse);
    return QString();
}

// The words of a command line as a shell splits them: blanks separate, and
// single or double quotes group what they enclose (a quote of the other
// kind inside is kept as it stands).
QStringList befehlszerlegen(const QString& zeile)
{
    QStringList woerter;
    QString wort;
    // Kept apart from `wort` so that an empty pair of quotes still makes a word, an empty one.
    // Quotes may also stand inside a word: /a/"b c"/d becomes the single word /a/b c/d.
    bool imWort = false;
    QChar anfuehrung;
    for (const QChar z : zeile) {
        if (!anfuehrung.isNull()) {
            if (z == anfuehrung)
                anfuehrung = QChar();
            else
                wort += z;
        } else if (z == u'\'' || z == u'"') {
            anfuehrung = z;
            imWort = true;
        } else if (z.isSpace()) {
            if (imWort)
                woerter << std::exchange(wort, QString());
            imWort = false;
        } else {
            wort += z;
            imWort = true;
        }
    }
    // The last word has no blank after it to end it. A quote left open ends here too, with the
    // rest of the line in its word.
    if (imWort)
        woerter << wort;
    return woerter;
}

// Empty until a source is set, so callers test it first: calling an empty std::function throws.
// Whatever the function refers to must live until another one replaces it.
std::function<QString()>& mailprogrammquelle()
{
    static std::function<QString()> quelle;
    return quelle;
}

} // namespace

Naht<Mailversand>& mailversandnaht()
{
    return nahtMit<Mailversand, Sendmailprogramm>();
}

std::function<QString()> mailprogrammquelleSetzen(std::function<QString()> quelle)
{
    return std::exchange(mailprogrammquelle(), std::move(quelle));
}

QStringList mailbefehlbilden(const QString& befehlszeile)
{
    // Trimmed first, as a blank after the path would keep it from being found as a file.
    const QString zeile = befehlszeile.trimmed();
    // A path typed without quotes may hold blanks ("/x/Mail Programme/
    // sendmail"): a field that names a file as a whole names that program.
    QStringList befehl = QFileInfo(zeile).isFile() ? QStringList{zeile} : befehlszerlegen(zeile);
    // With the default here, the result has at least one word, which `mailprogrammfehler` relies
    // on when it takes the first.
    if (befehl.isEmpty())
        return Sendmailprogramm::standardbefehl();
    // "/x/mail" gets both options; "/x/mail -v" already has an argument and stays exactly as
    // typed.
    if (befehl.size() == 1)
        befehl << QStringLiteral("-t") << QStringLiteral("-i");
    return befehl;
}

QString mailprogrammfehler(const QString& befehlszeile)
{
    const QStringList befehl = mailbefehlbilden(befehlszeile);
    if (!gestartetesProgramm(befehl).isEmpty())
        return QString();
    return QStringLiteral("...das Mailprogramm %1 nicht gefunden wurde oder nicht ausführbar ist").arg(befehl.first());
}

// A variable holding only blanks counts as not set, so the setting applies.
QString mailprogrammumgebung()
{
    return qEnvironmentVariable("ZEB7_MAILPROGRAMM").trimmed();
}

Sendmailprogramm::Sendmailprogramm() : m_eingestellt(true) {}

Sendmailprogramm::Sendmailprogramm(QStringList befehl) : m_befehl(std::move(befehl)) {}

QStringList Sendmailprogramm::standardbefehl()
{
    return {QStringLiteral("/usr/sbin/sendmail"), QStringLiteral("-t"), QStringLiteral("-i")};
}

// A command given as a list is used as it stands and gets no "-t -i" added. Otherwise the variable
// goes before the setting, and if both are empty `mailbefehlbilden` supplies the default.
QStringList Sendmailprogramm::befehl() const
{
    if (!m_eingestellt)
        return m_befehl;
    // The variable names a command line as the setting does, and the same
    // rule completes it: a program named alone must still find the
    // recipients in the headers.
    QString befehlszeile = mailprogrammumgebung();
    if (befehlszeile.isEmpty() && mailprogrammquelle())
        befehlszeile = mailprogrammquelle()();
    return mailbefehlbilden(befehlszeile);
}

bool Sendmailprogramm::vorhanden()
{
    return !gestartetesProgramm(befehl()).isEmpty();
}

// The recipients are checked first because `mailquelltextbilden` copies them into the header
// unchanged.
QString Sendmailprogramm::senden(const Mailnachricht& nachricht)
{
    if (const QString fehler = empfaengerfehler(nachricht.empfaenger); !fehler.isEmpty())
        return fehler;
    const QStringList befehl = this->befehl();
    const QString pfad = gestartetesProgramm(befehl);
    if (pfad.isEmpty())
        return QStringLiteral("Das Mailprogramm %1 wurde nicht gefunden.").arg(programm());
    QProcess prozess;
    prozess.setProcessChannelMode(QProcess::SeparateChannels);
    prozess.start(pfad, befehl.mid(1));
    if (!prozess.waitForStarted(startwartezeitMs))
        return QStringLiteral("Das Mailprogramm %1 konnte nicht gestartet werden.").arg(programm());
    prozess.write(mailquelltextbilden(nachricht, QDateTime::currentDateTime()));
    // The end of input tells the program that the message is complete; without it, a program
    // reading to the end would wait until the time limit.
    prozess.closeWriteChannel();
    if (!prozess.waitForFinished(endwartezeitMs)) {
        prozess.kill();
        // Waits for the killed process to be gone, since a QProcess should not be destroyed while
        // its program still runs.
        prozess.waitForFinished();
        return QStringLiteral("Das Mailprogramm %1 hat nicht geantwortet.").arg(programm());
    }
    // Both are needed: the exit code means nothing when the program crashed.
    if (prozess.exitStatus() == QProcess::NormalExit && prozess.exitCode() == 0)
        return QString();
    // The program's own error output says more than a number, so the exit code is reported only
    // when there is none.
    const QString ausgabe = QString::fromLocal8Bit(prozess.readAllStandardError()).trimmed();
    return ausgabe.isEmpty()
        ? QStringLiteral("Das Mailprogramm %1 endete mit dem Fehlercode %2.").arg(programm()).arg(prozess.exitCode())
        : ausgabe;
}

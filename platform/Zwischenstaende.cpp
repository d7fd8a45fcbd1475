#include "platform/DateiersetzungIntern.h"

#include <QDir>

#include <signal.h>

// What writers killed midway leave: files and folders under a temporary
// name carrying this machine and the number of a process that no longer
// runs.
namespace Dateiersetzung {

namespace {

bool prozesslaeuft(qint64 pid)
{
    if (pid <= 0)
        return false;
    if (pid == ::getpid())
        return true;
    return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
}

} // namespace

bool istVerwaisterZwischenstand(const QString& pfad)
{
    const std::optional<Zwischenstand> stand = zwischenstand(QFileInfo(pfad).fileName());
    // Only this machine's process table tells whether a process runs: a
    // writer on another machine (a share both use) may be at work still.
    return stand && stand->vondiesemrechner() && !prozesslaeuft(stand->prozess);
}

namespace {

// A file kept elsewhere as a link is saved beside the file the link leads
// to: what a writer killed midway left there goes as well (a database's
// with the engine's journal of it), and only what was built for that very
// file. A link that leads to no plain file has never been saved through,
// and where it leads cannot be told for sure.
QStringList verknuepftezwischenstaendeentfernen(const QString& verknuepfung)
{
    const Verknuepfungsende ende = verknuepfungsende(verknuepfung);
    if (ende.fehlernummer != 0 || !S_ISREG(ende.info.st_mode))
        return QStringList();
    const QFileInfo ort(ende.pfad);
    QStringList entfernt;
    const QDir ordner = ort.dir();
    for (const QString& name : ordner.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString pfad = ordner.filePath(name);
        const std::optional<Zwischenstand> stand = zwischenstand(name);
        if (stand && stand->ziel == ort.fileName() && istVerwaisterZwischenstand(pfad) && entfernen(pfad))
            entfernt << pfad;
    }
    return entfernt;
}

} // namespace

QStringList zwischendateienentfernen(const QString& ordner)
{
    QStringList entfernt;
    // Leftovers of an exchange stand beside the folder itself, where a
    // link at the data folder's name points (an exchange a killed run left
    // is finished before, Gesamtersetzung::abschliessen()).
    const QString ordnername = ordnerort(ordner);
    // Half-built copies of the folder itself stand beside it.
    const QDir eltern = QFileInfo(ordnername).dir();
    const QString vorsatz = QFileInfo(ordnername).fileName() + QLatin1Char('.');
    for (const QFileInfo& info : eltern.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden
                                                      | QDir::System)) {
        if (!info.fileName().startsWith(vorsatz) || !istVerwaisterZwischenstand(info.filePath()))
            continue;
        if (ordnerentfernen(info.filePath()))
            entfernt << info.filePath();
    }
    for (const QFileInfo& info : QDir(ordnername).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot
                                                                | QDir::Hidden | QDir::System)) {
        if (info.isSymLink())
            entfernt << verknuepftezwischenstaendeentfernen(info.filePath());
        else if (istVerwaisterZwischenstand(info.filePath()) && ordnerentfernen(info.filePath()))
            entfernt << info.filePath();
    }
    return entfernt;
}

} // namespace Dateiersetzung

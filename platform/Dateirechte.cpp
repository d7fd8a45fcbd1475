#include "platform/Dateirechte.h"

#include "platform/DateiersetzungIntern.h"

#include <QDir>

// The rights of what the file layer writes: the club's files are the
// user's alone.
namespace Dateiersetzung {

namespace {

// Takes the group's and others' bits away, and gives the user read and
// write (and entry to a folder); a mode already so is left untouched, so
// the change time of a file that is right does not move.
void eigentuemerrechte(const QString& pfad, const struct stat& info, mode_t mindestens)
{
    const mode_t richtig = (info.st_mode & 0700) | mindestens;
    if ((info.st_mode & 07777) != richtig)
        ::chmod(name(pfad).constData(), richtig);
}

} // namespace

bool rechtegeben(int fd, const struct stat& info, const struct stat* ersetzt)
{
    // A second name of another file (a copy prepared as a hard link)
    // shares that file's rights: what is opened to the replaced file's
    // group would be opened on the other file too.
    if (ersetzt && info.st_nlink <= 1) {
        // A file shared with another account keeps its group where the
        // system lets this user give it; else the mode alone is kept.
        if (info.st_gid != ersetzt->st_gid && ::fchown(fd, uid_t(-1), ersetzt->st_gid) != 0 && errno != EPERM)
            return false;
        const mode_t modus = ersetzt->st_mode & 0777;
        return (info.st_mode & 07777) == modus || ::fchmod(fd, modus) == 0;
    }
    return (info.st_mode & 077) == 0 || ::fchmod(fd, info.st_mode & 0700) == 0;
}

void nurfuerdenbenutzer(const QString& ordner)
{
    struct stat info{};
    if (::lstat(name(ordner).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return;
    eigentuemerrechte(ordner, info, ordnermodus);
    const QDir verzeichnis(ordner);
    const QStringList eintraege =
        verzeichnis.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& eintrag : eintraege) {
        const QString pfad = verzeichnis.filePath(eintrag);
        if (::lstat(name(pfad).constData(), &info) != 0)
            continue;
        // A link is not followed: its target is not the club's.
        if (S_ISDIR(info.st_mode))
            nurfuerdenbenutzer(pfad);
        else if (S_ISREG(info.st_mode))
            eigentuemerrechte(pfad, info, dateimodus);
    }
}

} // namespace Dateiersetzung

namespace Dateirechte {

bool gruppengeteilt(const QString& ordner)
{
    struct stat info{};
    return ::stat(QFile::encodeName(ordner).constData(), &info) == 0 && S_ISDIR(info.st_mode)
           && (info.st_mode & S_ISGID) != 0;
}

mode_t dateimodus(const QString& ordner)
{
    return gruppengeteilt(ordner) ? 0660 : 0600;
}

mode_t ordnermodus(const QString& ordner)
{
    return gruppengeteilt(ordner) ? 02770 : 0700;
}

} // namespace Dateirechte

/*
 * Turns what the system reports of a file's owner, group and mode into text for messages, and
 * finds out by a trial opening whether reading fails for want of rights.
 */
#include "platform/Dateieigentum.h"

#include "platform/Dateiersetzung.h"

#include <QFile>

#include <cerrno>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Dateieigentum {

namespace {

QString benutzername(uid_t nummer)
{
    // An account without an entry, such as one from another machine, is shown by its number.
    const passwd* eintrag = ::getpwuid(nummer);
    return eintrag ? QString::fromLocal8Bit(eintrag->pw_name) : QString::number(nummer);
}

QString gruppenname(gid_t nummer)
{
    const group* eintrag = ::getgrgid(nummer);
    return eintrag ? QString::fromLocal8Bit(eintrag->gr_name) : QString::number(nummer);
}

// "-rw-r-----", as a listing of the folder shows it.
QString rechtezeichen(mode_t modus)
{
    QString zeichen(QLatin1Char('-'));
    const char* buchstaben = "rwx";
    // Bit 8 is the owner's r, bit 0 the others' x: 0640 has bits 8, 7 and 5 set and gives
    // "-rw-r-----".
    for (int stelle = 8; stelle >= 0; --stelle)
        zeichen += (modus & (mode_t(1) << stelle)) ? QLatin1Char(buchstaben[(8 - stelle) % 3]) : QLatin1Char('-');
    return zeichen;
}

} // namespace

bool leserechtefehlen(const QString& pfad)
{
    const int fd = Dateiersetzung::einfachedateioeffnen(pfad, Dateiersetzung::Verknuepfung::folgen);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    return errno == EACCES || errno == EPERM;
}

QString eigentumundrechte(const QString& pfad)
{
    struct stat info{};
    if (::stat(QFile::encodeName(pfad).constData(), &info) != 0)
        return QString();
    // The mask drops the file type bits: 0100640 becomes "0640".
    return QStringLiteral("sie gehört dem Benutzer „%1“ und der Gruppe „%2“ und hat die Rechte %3 (%4)")
        .arg(benutzername(info.st_uid), gruppenname(info.st_gid), rechtezeichen(info.st_mode),
             QStringLiteral("%1").arg(info.st_mode & 07777, 4, 8, QLatin1Char('0')));
}

QString benutzerkonto()
{
    // The effective account, as that is the one file access is decided by.
    return benutzername(::geteuid());
}

} // namespace Dateieigentum

#include "platform/Ordnersperre.h"

#include "platform/Dateirechte.h"
#include "platform/Schreibpunkte.h"

#include <QDir>
#include <QFile>

#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every lock file this run holds: the folder's, and after an exchange the
// one the new content brought.
std::vector<int> sperrdeskriptoren;

bool gleichedatei(int fd, const QString& pfad)
{
    struct stat offen{};
    struct stat dort{};
    return ::fstat(fd, &offen) == 0 && ::stat(QFile::encodeName(pfad).constData(), &dort) == 0
           && offen.st_dev == dort.st_dev && offen.st_ino == dort.st_ino;
}

bool haeltsperre(const QString& ordner)
{
    const QString datei = Ordnersperre::sperrdatei(ordner);
    for (const int fd : sperrdeskriptoren)
        if (gleichedatei(fd, datei))
            return true;
    return false;
}

// The lock of `ordner` through a descriptor of its own; -1 when another
// process holds it (errno EWOULDBLOCK) or the file cannot be opened (errno
// the system's reason).
int sperren(const QString& ordner)
{
    const QString datei = Ordnersperre::sperrdatei(ordner);
    if (const int vorgetaeuscht = Schreibpunkte::vorgetaeuschterfehler(Schreibpunkte::Art::Anlegen, datei)) {
        errno = vorgetaeuscht;
        return -1;
    }
    const int fd = ::open(QFile::encodeName(datei).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                          Dateirechte::privatdatei);
    if (fd < 0)
        return -1;
    // Every account that shares the folder must take the same lock: the
    // file holds nothing, and takes the mode of a file made new there.
    struct stat info{};
    if (::fstat(fd, &info) == 0 && info.st_uid == ::geteuid())
        Dateirechte::rechtegeben(fd, datei, nullptr);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int grund = errno;
        ::close(fd);
        errno = grund;
        return -1;
    }
    return fd;
}

} // namespace

namespace Ordnersperre {

QString sperrdatei(const QString& ordner)
{
    return QDir(ordner).filePath(QStringLiteral("ZEB7.sperre"));
}

bool belegen(const QString& ordner, int* fehlernummer)
{
    if (haeltsperre(ordner))
        return true;
    const int fd = sperren(ordner);
    if (fd < 0) {
        if (fehlernummer)
            *fehlernummer = errno;
        return false;
    }
    freigeben();
    sperrdeskriptoren.push_back(fd);
    return true;
}

bool mitnehmen(const QString& ordner, const QString& neu)
{
    if (!haeltsperre(ordner))
        return true;
    const int fd = sperren(neu);
    if (fd < 0)
        return false;
    sperrdeskriptoren.push_back(fd);
    return true;
}

void freigeben()
{
    for (const int fd : sperrdeskriptoren)
        ::close(fd);
    sperrdeskriptoren.clear();
}

} // namespace Ordnersperre

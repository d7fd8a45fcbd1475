#include "platform/Ordnersperre.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

int sperrdeskriptor = -1;
QString gesperrterordner;

} // namespace

namespace Ordnersperre {

QString sperrdatei(const QString& ordner)
{
    return QDir(ordner).filePath(QStringLiteral("ZEB7.sperre"));
}

bool belegen(const QString& ordner)
{
    const QString kanonisch = QDir(ordner).absolutePath();
    if (sperrdeskriptor >= 0 && gesperrterordner == kanonisch)
        return true;
    freigeben();
    const int fd = ::open(QFile::encodeName(sperrdatei(kanonisch)).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                          0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    sperrdeskriptor = fd;
    gesperrterordner = kanonisch;
    return true;
}

void freigeben()
{
    if (sperrdeskriptor >= 0)
        ::close(sperrdeskriptor);
    sperrdeskriptor = -1;
    gesperrterordner.clear();
}

} // namespace Ordnersperre

/*
 * Keeps count per file of the connections registered in this process and marks the file as in use
 * for other processes through a shared lock on one byte. The first anmelden() takes the lock, the
 * last abmelden() drops it, and andereOffen() consults both count and lock. One mutex guards the
 * shared table.
 */
#include "platform/DatenbankBelegung.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

struct Eintrag
{
    int anzahl = 0;
    // -1 when no lock is held; then only the count can reveal another connection.
    int deskriptor = -1;
};

QMutex sperre;
QHash<QString, Eintrag>& eintraege()
{
    static QHash<QString, Eintrag> e;
    return e;
}

// The same file under every name (a link, another spelling of the path).
QString schluesselVon(const QString& pfad)
{
#ifdef Q_OS_UNIX
    struct stat info{};
    if (::stat(QFile::encodeName(pfad).constData(), &info) == 0)
        return QStringLiteral("%1:%2").arg(qulonglong(info.st_dev)).arg(qulonglong(info.st_ino));
#endif
    const QString kanonisch = QFileInfo(pfad).canonicalFilePath();
    return kanonisch.isEmpty() ? pfad : kanonisch;
}

#if defined(Q_OS_UNIX) && defined(F_OFD_SETLK)
// SQLite locks the bytes from 0x40000000 to 0x400001FF; ours lies beyond.
constexpr off_t belegtByte = 0x40000400;

struct flock byteSperre(short art)
{
    // Zeroed because open-file-description locks require l_pid to be 0.
    struct flock s{};
    s.l_type = art;
    s.l_whence = SEEK_SET;
    s.l_start = belegtByte;
    s.l_len = 1;
    return s;
}

int gemeinsamSperren(const QString& pfad)
{
    // Without O_CLOEXEC a started program would inherit the descriptor and keep the lock alive.
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct flock s = byteSperre(F_RDLCK);
    if (::fcntl(fd, F_OFD_SETLK, &s) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A lock of another open file description conflicts with a write lock;
// our own (on `fd`) never does.
bool fremdGesperrt(int fd)
{
    if (fd < 0)
        return false;
    // Asks with a write lock, since a read lock would not conflict with the others' shared ones;
    // nothing is actually locked.
    struct flock s = byteSperre(F_WRLCK);
    return ::fcntl(fd, F_OFD_GETLK, &s) == 0 && s.l_type != F_UNLCK;
}

void freigeben(int fd)
{
    if (fd >= 0)
        ::close(fd);
}
#else
int gemeinsamSperren(const QString&) { return -1; }
bool fremdGesperrt(int) { return false; }
void freigeben(int) {}
#endif

} // namespace

namespace Datenbankbelegung {

QString anmelden(const QString& pfad)
{
    const QString schluessel = schluesselVon(pfad);
    QMutexLocker halten(&sperre);
    Eintrag& e = eintraege()[schluessel];
    if (e.anzahl++ == 0)
        e.deskriptor = gemeinsamSperren(pfad);
    return schluessel;
}

// Takes the key from anmelden(), not the path, so the entry is found even if the file was renamed
// meanwhile.
void abmelden(const QString& schluessel)
{
    QMutexLocker halten(&sperre);
    auto it = eintraege().find(schluessel);
    if (it == eintraege().end())
        return;
    if (--it->anzahl > 0)
        return;
    freigeben(it->deskriptor);
    eintraege().erase(it);
}

int anzahlHier(const QString& pfad)
{
    QMutexLocker halten(&sperre);
    return eintraege().value(schluesselVon(pfad)).anzahl;
}

// `eigene` is the caller's own share of the count: with 1, a count of 2 is true at once, while a
// count of 1 leaves the answer to the lock.
bool andereOffen(const QString& pfad, int eigene)
{
    QMutexLocker halten(&sperre);
    const Eintrag e = eintraege().value(schluesselVon(pfad));
    return e.anzahl > eigene || fremdGesperrt(e.deskriptor);
}

} // namespace Datenbankbelegung

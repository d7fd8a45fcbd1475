#include "platform/DateiersetzungIntern.h"

#include <fcntl.h>

// Opening and reading what the user keeps as a plain file, and nothing
// else: a pipe, a device or a socket is never opened where it can be seen.
namespace Dateiersetzung {

namespace {

// What stands at `pfad` (`art`: reached through a link or not), in `info`.
// A link is followed the way verknuepfungsende() follows it, so a link not
// to be followed in a shared folder is refused (EACCES) as it is there.
bool nachsehen(const QString& pfad, Verknuepfung art, struct stat& info)
{
    if (art == Verknuepfung::nichtfolgen)
        return ::lstat(name(pfad).constData(), &info) == 0;
    const Verknuepfungsende ende = verknuepfungsende(pfad);
    info = ende.info;
    errno = ende.fehlernummer;
    return ende.fehlernummer == 0;
}

} // namespace

bool einfachedateida(const QString& pfad, Verknuepfung art)
{
    struct stat info{};
    if (!nachsehen(pfad, art, info))
        return false;
    if (!S_ISREG(info.st_mode))
        errno = ELOOP;
    return S_ISREG(info.st_mode);
}

int einfachedateioeffnen(const QString& pfad, Verknuepfung art, struct stat& info)
{
    const int folgen = art == Verknuepfung::folgen ? 0 : O_NOFOLLOW;
    // A file replaced by a save in between is looked at anew, a few times.
    for (int versuch = 0;; ++versuch) {
        struct stat gesehen{};
        if (!nachsehen(pfad, art, gesehen))
            return -1;
        if (!S_ISREG(gesehen.st_mode)) {
            errno = ELOOP;
            return -1;
        }
        Deskriptor datei(::open(name(pfad).constData(), O_RDONLY | folgen | O_NONBLOCK | O_CLOEXEC));
        if (!datei.offen() || ::fstat(datei.fd(), &info) != 0)
            return -1;
        if (!S_ISREG(info.st_mode)) {
            errno = ELOOP;
            return -1;
        }
        // What was opened is the file looked at: a link put on the way in
        // between (by another member of a shared folder's group) is not
        // read through. Its reason is told from what stands there now.
        if (info.st_dev == gesehen.st_dev && info.st_ino == gesehen.st_ino)
            return datei.loslassen();
        if (versuch == 2) {
            errno = ELOOP;
            return -1;
        }
    }
}

int einfachedateioeffnen(const QString& pfad, Verknuepfung art)
{
    struct stat info{};
    return einfachedateioeffnen(pfad, art, info);
}

std::unique_ptr<QFile> einfachedateiobjekt(const QString& pfad, QIODevice::OpenMode art)
{
    Deskriptor offen(einfachedateioeffnen(pfad, Verknuepfung::folgen));
    if (!offen.offen())
        return nullptr;
    auto datei = std::make_unique<QFile>();
    if (!datei->open(offen.fd(), art | QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return nullptr;
    offen.loslassen();
    return datei;
}

namespace {

// "256 MB", or the bytes of a bound below a megabyte.
QString groessentext(qint64 bytes)
{
    if (bytes < (qint64(1) << 20))
        return QStringLiteral("%1 Bytes").arg(bytes);
    return QStringLiteral("%1 MB").arg(bytes >> 20);
}

} // namespace

bool einfachedatei(const QString& pfad)
{
    return einfachedateida(pfad, Verknuepfung::folgen);
}

bool einfachedateilesen(const QString& pfad, qint64 hoechstens, QByteArray& inhalt, QString* fehler)
{
    inhalt.clear();
    const auto scheiternMit = [&](const QString& grund) {
        inhalt.clear();
        if (fehler)
            *fehler = schrittfehler(QStringLiteral("Lesen von"), pfad, grund);
        return false;
    };
    const auto zugross = [&] {
        return scheiternMit(QStringLiteral("%1 (mehr als %2)").arg(systemgrund(EFBIG), groessentext(hoechstens)));
    };
    const Deskriptor datei(einfachedateioeffnen(pfad, Verknuepfung::folgen));
    if (!datei.offen())
        return scheiternMit(oeffnungsgrund(pfad, errno));
    // A file too large is told by its size, before a byte of it is read.
    struct stat info{};
    if (::fstat(datei.fd(), &info) != 0)
        return scheiternMit(systemgrund(errno));
    if (info.st_size > hoechstens)
        return zugross();
    inhalt.reserve(qsizetype(info.st_size));
    // The read stays bounded all the same: the file may grow meanwhile. One
    // byte past the bound tells a file that has become too large.
    const qint64 grenze = hoechstens + 1;
    QByteArray puffer(qsizetype(std::min(grenze, blockgroesse)), Qt::Uninitialized);
    for (;;) {
        const ssize_t gelesen = ::read(datei.fd(), puffer.data(), size_t(std::min<qint64>(puffer.size(), grenze - inhalt.size())));
        if (gelesen < 0 && errno == EINTR)
            continue;
        if (gelesen < 0)
            return scheiternMit(systemgrund(errno));
        if (gelesen == 0)
            return true;
        inhalt.append(puffer.constData(), gelesen);
        if (inhalt.size() > hoechstens)
            return zugross();
    }
}

QString dateistand(const QString& pfad)
{
    struct stat info{};
    if (::stat(name(pfad).constData(), &info) != 0)
        return QString();
    return QStringLiteral("%1:%2:%3:%4.%5:%6.%7")
        .arg(qulonglong(info.st_dev))
        .arg(qulonglong(info.st_ino))
        .arg(qlonglong(info.st_size))
        .arg(qlonglong(info.st_mtim.tv_sec))
        .arg(qlonglong(info.st_mtim.tv_nsec))
        .arg(qlonglong(info.st_ctim.tv_sec))
        .arg(qlonglong(info.st_ctim.tv_nsec));
}

} // namespace Dateiersetzung

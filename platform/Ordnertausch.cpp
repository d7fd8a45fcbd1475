#include "platform/DateiersetzungIntern.h"

#include "platform/Abschlussvermerk.h"
#include "platform/Ordnersperre.h"

#include <QDir>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>

// A folder replaced whole (the data folder at a restore): built beside it,
// exchanged with it in one step, its old content removed; where the file
// system cannot exchange, the caller's record (Gesamtersetzung) keeps the
// renames done instead. Or two folders exchanged with both contents kept,
// for a caller whose own record decides later which one stays. The marker
// an earlier version kept for its two renames is finished here, checked
// as every record is.
namespace Dateiersetzung {

QString tauschalt(const QString& ziel)
{
    return ziel + QStringLiteral(".zeb-alt");
}

bool ordnerumbenennen(const QString& alt, const QString& neu, QString* fehler)
{
    Schreibpunkte::vorAenderung(Art::Umbenennen, neu);
    return ::rename(name(alt).constData(), name(neu).constData()) == 0
           || scheitern(fehler, QStringLiteral("Umbenennen in"), neu);
}

QString tauschmarke(const QString& ziel)
{
    return ziel + QStringLiteral(".zeb-tausch");
}

Markensperre::Markensperre(const QString& pfad, bool warten)
    : m_datei(::open(name(pfad).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC))
{
    m_belegt = m_datei.offen() && ::flock(m_datei.fd(), LOCK_EX | (warten ? 0 : LOCK_NB)) == 0;
}

namespace {

// The folders `fertig` and `ziel` exchanged by one rename. False with
// errno on failure (ohneaustausch() when the file system cannot do it).
bool ordneraustauschen(const QString& fertig, const QString& ziel)
{
    Schreibpunkte::vorAenderung(Art::Umbenennen, ziel);
    if (vorgetaeuscht(Art::Umbenennen, ziel))
        return false;
    return ::renameat2(AT_FDCWD, name(fertig).constData(), AT_FDCWD, name(ziel).constData(), RENAME_EXCHANGE) == 0;
}

bool ohneaustausch(int fehlernummer)
{
    return fehlernummer == EINVAL || fehlernummer == ENOSYS || fehlernummer == ENOTSUP;
}

// After an exchange: the rename lives in the parent folder.
void tauschsichern(const QString& ziel)
{
    if (!ordnersynchronisieren(ordnervon(ziel)))
        unbestaetigtmelden(ziel);
}

} // namespace

// Finishes an exchange by two renames an earlier version recorded in its
// marker: whatever step the run was killed at, `ziel` ends with the new
// content (complete since the marker was written) and the old content is
// removed. The marker is read and checked as every record is
// (Abschlussvermerk): it must name the program's name for a new content
// beside `ziel`, nothing else. An exchange whose run still goes on is left
// to it.
bool tauschvollenden(const QString& ziel, QString* grund)
{
    const auto ablehnen = [grund](const QString& text) {
        if (grund)
            *grund = text;
        return false;
    };
    const Abschlussvermerk::Lesung marke(tauschmarke(ziel));
    // An earlier version wrote it for the group to change: the name it
    // holds is checked all the same, and can lead nowhere but to the
    // program's own name beside the folder.
    if (marke.stand() == Abschlussvermerk::Lesung::Stand::abgelehnt && !marke.nurfuerandereaenderbar())
        return ablehnen(marke.grund());
    if (marke.stand() != Abschlussvermerk::Lesung::Stand::gelesen && !marke.nurfuerandereaenderbar())
        return true;
    const QString fertig = QString::fromUtf8(marke.inhalt());
    const QString oben = ordnervon(ziel) + QLatin1Char('/');
    if (!fertig.startsWith(oben)
        || !Abschlussvermerk::zwischennamevon(fertig.mid(oben.size()), QFileInfo(ziel).fileName()))
        return ablehnen(QStringLiteral("sie nennt \"%1\", keinen Namen, den ZEB 7.0 dem neuen Inhalt des "
                                               "Datenordners gibt")
                                    .arg(QDir::toNativeSeparators(fertig)));
    const QString alt = tauschalt(ziel);
    struct stat info{};
    if (::lstat(name(fertig).constData(), &info) == 0 && S_ISDIR(info.st_mode)) {
        if (::lstat(name(ziel).constData(), &info) == 0) {
            ordnerentfernen(alt);
            if (!ordnerumbenennen(ziel, alt, nullptr))
                return true;
        }
        if (!ordnerumbenennen(fertig, ziel, nullptr))
            return true;
        ordnersynchronisieren(ordnervon(ziel));
    }
    if (::lstat(name(ziel).constData(), &info) != 0)
        return true;
    ordnerentfernen(alt);
    entfernen(tauschmarke(ziel));
    ordnersynchronisieren(ordnervon(ziel));
    return true;
}

namespace {

// Removes the entries of the open folder `fd` (named `pfad`), then the
// folder itself from `eltern`. Links are removed, never followed.
bool ordnerinhaltentfernen(int fd, const QString& pfad)
{
    DIR* verzeichnis = ::fdopendir(fd);
    if (!verzeichnis) {
        ::close(fd);
        return false;
    }
    bool ok = true;
    QStringList namen;
    while (const dirent* eintrag = ::readdir(verzeichnis)) {
        const QByteArray n(eintrag->d_name);
        if (n != "." && n != "..")
            namen << QFile::decodeName(n);
    }
    for (const QString& n : namen) {
        const QByteArray roh = QFile::encodeName(n);
        const QString unterpfad = pfad + QLatin1Char('/') + n;
        struct stat info{};
        if (::fstatat(fd, roh.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        Schreibpunkte::vorAenderung(Art::Loeschen, unterpfad);
        if (!S_ISDIR(info.st_mode)) {
            ok = (::unlinkat(fd, roh.constData(), 0) == 0 || errno == ENOENT) && ok;
            continue;
        }
        const int unter = ::openat(fd, roh.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ok = unter >= 0 && ordnerinhaltentfernen(unter, unterpfad) && ok;
        ok = (::unlinkat(fd, roh.constData(), AT_REMOVEDIR) == 0 || errno == ENOENT) && ok;
    }
    ::closedir(verzeichnis);
    return ok;
}

} // namespace

bool ordnerentfernen(const QString& pfad)
{
    const int fd = ::open(name(pfad).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || ((errno == ENOTDIR || errno == ELOOP) && entfernen(pfad));
    const bool inhalt = ordnerinhaltentfernen(fd, pfad);
    Schreibpunkte::vorAenderung(Art::Loeschen, pfad);
    return (::rmdir(name(pfad).constData()) == 0 || errno == ENOENT) && inhalt;
}

QString zwischenordneranlegen(const QString& ziel, QString* fehler)
{
    const QString zwischen = zwischenname(ziel);
    ordnerentfernen(zwischen);
    Schreibpunkte::vorAenderung(Art::Anlegen, zwischen);
    if (::mkdir(name(zwischen).constData(), Dateirechte::privatordner) != 0) {
        letzterfehler = errno;
        if (fehler)
            *fehler = ordneranlegefehler(zwischen, letzterfehler);
        return QString();
    }
    if (!Dateirechte::teilenwie(zwischen, ziel)) {
        scheitern(fehler, QStringLiteral("Setzen der Rechte von"), zwischen);
        ordnerentfernen(zwischen);
        return QString();
    }
    return zwischen;
}

bool ordnertauschen(const QString& fertig, const QString& ziel, QString* fehler, bool* keinaustausch)
{
    const auto aufgeben = [&] {
        ordnerentfernen(fertig);
        return false;
    };
    if (istverknuepfung(ziel)) {
        // Exchanging the link would leave the folder it points to behind,
        // and removing the old content would then empty it.
        errno = ELOOP;
        scheitern(fehler, QStringLiteral("Austauschen von"), ziel);
        return aufgeben();
    }
    if (!ordnersynchronisieren(fertig)) {
        scheitern(fehler, QStringLiteral("Sichern von"), fertig);
        return aufgeben();
    }
    if (!Ordnersperre::mitnehmen(ziel, fertig)) {
        scheitern(fehler, QStringLiteral("Sperren von"), fertig);
        return aufgeben();
    }
    if (ordneraustauschen(fertig, ziel)) {
        tauschsichern(ziel);
        // `fertig` holds the old content now.
        ordnerentfernen(fertig);
        return true;
    }
    const bool ohne = ohneaustausch(errno);
    scheitern(fehler, QStringLiteral("Austauschen von"), ziel);
    if (ohne && keinaustausch) {
        // The caller keeps a record of the renames it does instead.
        *keinaustausch = true;
        return false;
    }
    return aufgeben();
}

bool ordnerinhaltetauschen(const QString& fertig, const QString& ziel, QString* fehler)
{
    if (istverknuepfung(ziel)) {
        errno = ELOOP;
        return scheitern(fehler, QStringLiteral("Austauschen von"), ziel);
    }
    if (ordneraustauschen(fertig, ziel)) {
        tauschsichern(ziel);
        return true;
    }
    if (!ohneaustausch(errno))
        return scheitern(fehler, QStringLiteral("Austauschen von"), ziel);
    const QString alt = tauschalt(ziel);
    if (!ordnerumbenennen(ziel, alt, fehler) || !ordnerumbenennen(fertig, ziel, fehler)
        || !ordnerumbenennen(alt, fertig, fehler))
        return false;
    tauschsichern(ziel);
    return true;
}

bool tauschlaeuft(const QString& ordner)
{
    const Markensperre marke(tauschmarke(ordnerort(ordner)));
    return marke.vorhanden() && !marke.belegt();
}

} // namespace Dateiersetzung

#include "platform/Dateiersetzung.h"

#include "platform/Dialoge.h"
#include "platform/Ordnersperre.h"
#include "platform/Schreibpunkte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Dateiersetzung {

namespace {

using Schreibpunkte::Art;

constexpr qint64 blockgroesse = 1 << 20;

const QString zwischenendung = QStringLiteral(".zeb-neu");

// The club's files are the user's alone.
constexpr mode_t dateimodus = 0600;
constexpr mode_t ordnermodus = 0700;

QByteArray name(const QString& pfad)
{
    return QFile::encodeName(pfad);
}

// The error number of the step that failed last, for a caller that names
// its own file in place of the one the step worked on.
int letzterfehler = 0;

bool scheitern(QString* fehler, const QString& was, const QString& pfad)
{
    letzterfehler = errno;
    if (fehler)
        *fehler = schrittfehler(was, pfad, errno);
    return false;
}

// A failure a test asks for at this step (Schreibpunkte::fehlervortaeuschen):
// errno set as the system would set it.
bool vorgetaeuscht(Art art, const QString& pfad)
{
    const int nummer = Schreibpunkte::vorgetaeuschterfehler(art, pfad);
    if (nummer != 0)
        errno = nummer;
    return nummer != 0;
}

QString ordnervon(const QString& pfad)
{
    return QFileInfo(pfad).absolutePath();
}

// A file descriptor that closes itself.
class Deskriptor
{
public:
    explicit Deskriptor(int fd) : m_fd(fd) {}
    ~Deskriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Deskriptor(const Deskriptor&) = delete;
    Deskriptor& operator=(const Deskriptor&) = delete;
    int fd() const { return m_fd; }
    bool offen() const { return m_fd >= 0; }
    bool schliessen() { return ::close(loslassen()) == 0; }
    // The descriptor, now the caller's to close.
    int loslassen()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

bool allesschreiben(int fd, const char* daten, qint64 menge, const QString& pfad)
{
    while (menge > 0) {
        const qint64 stueck = std::min(menge, blockgroesse);
        Schreibpunkte::vorAenderung(Art::Schreiben, pfad);
        if (vorgetaeuscht(Art::Schreiben, pfad))
            return false;
        const ssize_t geschrieben = ::write(fd, daten, size_t(stueck));
        if (geschrieben < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        daten += geschrieben;
        menge -= geschrieben;
    }
    return true;
}

// A new file at `pfad`, readable by the user alone. A leftover of the same
// name (a file, or a link someone planted there) is removed first, and the
// file is then made exclusively: whatever appears at the name in between
// makes the write fail rather than be followed.
int neueDatei(const QString& pfad)
{
    entfernen(pfad);
    Schreibpunkte::vorAenderung(Art::Anlegen, pfad);
    if (vorgetaeuscht(Art::Anlegen, pfad))
        return -1;
    return ::open(name(pfad).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, dateimodus);
}

bool synchronisieren(int fd, const QString& pfad)
{
    Schreibpunkte::vorAenderung(Art::Synchronisieren, pfad);
    if (vorgetaeuscht(Art::Synchronisieren, pfad))
        return false;
    return ::fsync(fd) == 0;
}

// Streams the open file `ein` (read from `quelle`) into the open file `ziel`.
bool inhaltkopieren(const Deskriptor& ein, const QString& quelle, int ziel, const QString& zielpfad, QString* fehler)
{
    QByteArray puffer(blockgroesse, Qt::Uninitialized);
    for (;;) {
        const ssize_t gelesen = ::read(ein.fd(), puffer.data(), size_t(puffer.size()));
        if (gelesen < 0 && errno == EINTR)
            continue;
        if (gelesen < 0)
            return scheitern(fehler, QStringLiteral("Lesen von"), quelle);
        if (gelesen == 0)
            return true;
        if (!allesschreiben(ziel, puffer.constData(), gelesen, zielpfad))
            return scheitern(fehler, QStringLiteral("Schreiben von"), zielpfad);
    }
}

// Whether a plain file stands at `pfad` (`art`: reached through a link or
// not); errno ELOOP when something else does.
bool einfachedateida(const QString& pfad, Verknuepfung art)
{
    struct stat info{};
    const int ok = art == Verknuepfung::folgen ? ::stat(name(pfad).constData(), &info)
                                               : ::lstat(name(pfad).constData(), &info);
    if (ok != 0)
        return false;
    if (!S_ISREG(info.st_mode))
        errno = ELOOP;
    return S_ISREG(info.st_mode);
}

} // namespace

int einfachedateioeffnen(const QString& pfad, Verknuepfung art)
{
    if (!einfachedateida(pfad, art))
        return -1;
    const int folgen = art == Verknuepfung::folgen ? 0 : O_NOFOLLOW;
    Deskriptor datei(::open(name(pfad).constData(), O_RDONLY | folgen | O_NONBLOCK | O_CLOEXEC));
    struct stat info{};
    if (!datei.offen() || ::fstat(datei.fd(), &info) != 0)
        return -1;
    if (!S_ISREG(info.st_mode)) {
        errno = ELOOP;
        return -1;
    }
    return datei.loslassen();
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

// A copy reads only a plain file, also at the end of a link: a pipe would
// keep it waiting for ever, a device like /dev/zero fill the disk.
bool inhaltkopieren(const QString& quelle, int ziel, const QString& zielpfad, QString* fehler)
{
    const Deskriptor ein(einfachedateioeffnen(quelle, Verknuepfung::folgen));
    if (!ein.offen())
        return scheitern(fehler, QStringLiteral("Lesen von"), quelle);
    return inhaltkopieren(ein, quelle, ziel, zielpfad, fehler);
}

// Builds `zwischen` from `fuellen` and syncs it; removes it on failure.
template <typename Fuellen>
bool zwischendateibauen(const QString& zwischen, QString* fehler, Fuellen fuellen)
{
    Deskriptor aus(neueDatei(zwischen));
    if (!aus.offen())
        return scheitern(fehler, QStringLiteral("Anlegen von"), zwischen);
    const bool ok = fuellen(aus.fd()) && (synchronisieren(aus.fd(), zwischen)
                                          || scheitern(fehler, QStringLiteral("Sichern von"), zwischen));
    if (ok && aus.schliessen())
        return true;
    if (ok)
        scheitern(fehler, QStringLiteral("Schließen von"), zwischen);
    entfernen(zwischen);
    return false;
}

bool prozesslaeuft(qint64 pid)
{
    if (pid <= 0)
        return false;
    if (pid == ::getpid())
        return true;
    return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
}

} // namespace

namespace {

// The drafts whose Entwurfsname lives, each with the name the user knows.
struct Entwurfsverzeichnis
{
    QMutex sperre;
    QList<QPair<QString, QString>> namen;
};

Entwurfsverzeichnis& entwuerfe()
{
    static Entwurfsverzeichnis verzeichnis;
    return verzeichnis;
}

// The name the user knows for the draft `pfad`, or the empty text when it
// is none.
QString entwurfsziel(const QString& pfad)
{
    Entwurfsverzeichnis& v = entwuerfe();
    const QMutexLocker halten(&v.sperre);
    if (v.namen.isEmpty())
        return QString();
    const QString sauber = QDir::cleanPath(pfad);
    for (const auto& [entwurf, ziel] : std::as_const(v.namen))
        if (entwurf == sauber)
            return ziel;
    return QString();
}

} // namespace

Entwurfsname::Entwurfsname(const QString& entwurf, const QString& ziel) : m_entwurf(QDir::cleanPath(entwurf))
{
    Entwurfsverzeichnis& v = entwuerfe();
    const QMutexLocker halten(&v.sperre);
    v.namen.prepend({m_entwurf, ziel});
}

Entwurfsname::~Entwurfsname()
{
    Entwurfsverzeichnis& v = entwuerfe();
    const QMutexLocker halten(&v.sperre);
    for (qsizetype i = 0; i < v.namen.size(); ++i)
        if (v.namen[i].first == m_entwurf) {
            v.namen.removeAt(i);
            return;
        }
}

QString benutzername(const QString& pfad)
{
    // A file built beside a file that is itself built beside its target
    // (an archive checked before it takes its name) carries two such parts.
    static const QRegularExpression zwischenteil(QStringLiteral("(\\.\\d+") + QRegularExpression::escape(zwischenendung)
                                                 + QStringLiteral(")+(?=/|$)"));
    if (const QString ziel = entwurfsziel(pfad); !ziel.isEmpty())
        return ziel;
    const QString name = QString(pfad).remove(zwischenteil);
    const QString ziel = entwurfsziel(name);
    return ziel.isEmpty() ? name : ziel;
}

QString zwischenname(const QString& ziel)
{
    return ziel + QLatin1Char('.') + QString::number(::getpid()) + zwischenendung;
}

bool dateisynchronisieren(const QString& pfad)
{
    Deskriptor f(::open(name(pfad).constData(), O_RDONLY | O_CLOEXEC));
    return f.offen() && synchronisieren(f.fd(), pfad);
}

bool ordnersynchronisieren(const QString& ordner)
{
    Deskriptor f(::open(name(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Some network shares cannot sync a folder and answer EINVAL: there is
    // nothing more the program can do to make a rename last, and refusing
    // would leave such a share unusable.
    return f.offen() && (synchronisieren(f.fd(), ordner) || errno == EINVAL);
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

namespace {

// "256 MB", or the bytes of a bound below a megabyte.
QString groessentext(qint64 bytes)
{
    if (bytes < (qint64(1) << 20))
        return QStringLiteral("%1 Bytes").arg(bytes);
    return QStringLiteral("%1 MB").arg(bytes >> 20);
}

} // namespace

QString schrittfehler(const QString& was, const QString& pfad, int fehlernummer)
{
    return schrittfehler(was, pfad, systemgrund(fehlernummer));
}

QString schrittfehler(const QString& was, const QString& pfad, const QString& grund)
{
    return QStringLiteral("%1 \"%2\": %3").arg(was, QDir::toNativeSeparators(benutzername(pfad)), grund);
}

QString systemgrund(int fehlernummer)
{
    switch (fehlernummer) {
    case ENOSPC: return QStringLiteral("der Datenträger ist voll");
    case EDQUOT: return QStringLiteral("der zugeteilte Speicherplatz ist aufgebraucht");
    case EACCES:
    case EPERM: return QStringLiteral("keine Berechtigung");
    case EROFS: return QStringLiteral("der Datenträger ist schreibgeschützt");
    case EIO: return QStringLiteral("Ein-/Ausgabefehler des Datenträgers");
    case ENOENT: return QStringLiteral("die Datei oder der Ordner ist nicht vorhanden");
    case ENOTDIR: return QStringLiteral("ein Teil des Pfades ist kein Ordner");
    case EISDIR: return QStringLiteral("an dieser Stelle steht ein Ordner");
    case EEXIST: return QStringLiteral("die Datei ist schon vorhanden");
    case ENAMETOOLONG: return QStringLiteral("der Name ist zu lang");
    case EMFILE:
    case ENFILE: return QStringLiteral("zu viele offene Dateien");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("die Datei wird gerade benutzt");
    case ELOOP: return QStringLiteral("an dieser Stelle steht eine Verknüpfung");
    case ENODEV:
    case ENXIO: return QStringLiteral("das Laufwerk ist nicht erreichbar");
    case ESTALE:
    case ENOTCONN:
    case EHOSTDOWN:
    case ETIMEDOUT: return QStringLiteral("das Netzlaufwerk ist nicht erreichbar");
    case EFBIG: return QStringLiteral("die Datei ist zu groß");
    case EINVAL: return QStringLiteral("der Datenträger unterstützt diesen Schritt nicht");
    case 0: return QStringLiteral("unbekannter Fehler");
    default: return QStringLiteral("Systemfehler %1 (%2)").arg(fehlernummer).arg(QString::fromLocal8Bit(std::strerror(fehlernummer)));
    }
}

bool einfachedatei(const QString& pfad)
{
    return einfachedateida(pfad, Verknuepfung::folgen);
}

QString keinedateigrund(const QString& pfad)
{
    struct stat info{};
    if (::stat(name(pfad).constData(), &info) != 0) {
        const int fehlernummer = errno;
        struct stat verweis{};
        if (::lstat(name(pfad).constData(), &verweis) == 0 && S_ISLNK(verweis.st_mode))
            return QStringLiteral("sie ist eine Verknüpfung, die zu keiner Datei führt");
        return systemgrund(fehlernummer);
    }
    const auto sondern = [](const char* was) {
        return QStringLiteral("sie ist keine gewöhnliche Datei, sondern ") + QString::fromUtf8(was);
    };
    if (S_ISREG(info.st_mode))
        return QString();
    if (S_ISDIR(info.st_mode))
        return sondern("ein Ordner");
    if (S_ISFIFO(info.st_mode))
        return sondern("eine Pipe");
    if (S_ISSOCK(info.st_mode))
        return sondern("ein Socket");
    return sondern("ein Gerät");
}

QString oeffnungsgrund(const QString& pfad, int fehlernummer)
{
    const QString grund = keinedateigrund(pfad);
    return grund.isEmpty() ? systemgrund(fehlernummer) : grund;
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

bool entfernen(const QString& pfad)
{
    struct stat info{};
    // A path through something that is no folder leads to no file either.
    if (::lstat(name(pfad).constData(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR;
    Schreibpunkte::vorAenderung(Art::Loeschen, pfad);
    if (vorgetaeuscht(Art::Loeschen, pfad))
        return false;
    return ::unlink(name(pfad).constData()) == 0 || errno == ENOENT;
}

namespace {

// rename() that fails on an existing target; where the file system lacks
// it, a second name that fails likewise, then the first name goes.
bool umbenennenOhneErsetzen(const QString& alt, const QString& neu)
{
    if (::renameat2(AT_FDCWD, name(alt).constData(), AT_FDCWD, name(neu).constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A folder cannot have a second name; rename() itself refuses to put
    // one over anything but an empty folder.
    struct stat info{};
    if (::lstat(name(alt).constData(), &info) == 0 && S_ISDIR(info.st_mode))
        return ::rename(name(alt).constData(), name(neu).constData()) == 0;
    if (::link(name(alt).constData(), name(neu).constData()) != 0)
        return false;
    entfernen(alt);
    return true;
}

void unbestaetigtmelden(const QString& ziel)
{
    const QString grund = systemgrund(errno);
    // A file put into a folder still being built is named where it will stand.
    meldung(QStringLiteral("Die Datei\r\n\r\n%1\r\n\r\nwurde gespeichert, das Betriebssystem hat aber nicht bestätigt, "
                           "dass sie dauerhaft auf dem Datenträger steht (%2). Fällt jetzt der Strom aus oder "
                           "wird das Netzlaufwerk getrennt, kann der vorige Stand zurückkehren. Bitte sichern Sie "
                           "Ihre Daten bei nächster Gelegenheit.")
                .arg(QDir::toNativeSeparators(benutzername(ziel)), grund),
            Symbol::Warnung);
}

// What becomes of the file to be put in place when that fails.
enum class Fehlschlag { entfernen, behalten };

// Renames the synced file `fertig` to `ziel` and makes the rename last.
bool umbenennen(const QString& fertig, const QString& ziel, QString* fehler, bool ersetzen,
                Fehlschlag fehlschlag = Fehlschlag::entfernen)
{
    Schreibpunkte::vorAenderung(Art::Umbenennen, ziel);
    const bool umbenannt = !vorgetaeuscht(Art::Umbenennen, ziel)
                           && (ersetzen ? ::rename(name(fertig).constData(), name(ziel).constData()) == 0
                                        : umbenennenOhneErsetzen(fertig, ziel));
    if (!umbenannt) {
        scheitern(fehler, QStringLiteral("Umbenennen in"), ziel);
        if (fehlschlag == Fehlschlag::entfernen)
            entfernen(fertig);
        return false;
    }
    // The rename lives in the folder: only its sync makes it last. Once
    // the rename is done the new file is in place, so a failed sync must not
    // be reported as if the old file remained: the caller goes on with the
    // new file, and the user learns that it is not yet confirmed on disk.
    // A draft is not the user's file yet: its own move into place tells.
    if (!ordnersynchronisieren(ordnervon(ziel)) && entwurfsziel(ziel).isEmpty())
        unbestaetigtmelden(ziel);
    return true;
}

// A file another writer built (the database engine, the spreadsheet
// library) is put in place only as a plain file, and readable by the user
// alone whatever mode that writer gave it.
bool eigenedatei(const QString& pfad)
{
    struct stat info{};
    if (::lstat(name(pfad).constData(), &info) != 0)
        return false;
    if (!S_ISREG(info.st_mode)) {
        errno = ELOOP;
        return false;
    }
    return (info.st_mode & 077) == 0 || ::chmod(name(pfad).constData(), info.st_mode & 0700) == 0;
}

bool einsetzen(const QString& fertig, const QString& ziel, QString* fehler, bool ersetzen,
               Fehlschlag fehlschlag = Fehlschlag::entfernen)
{
    const auto aufgeben = [&](const QString& was) {
        scheitern(fehler, was, fertig);
        if (fehlschlag == Fehlschlag::entfernen)
            entfernen(fertig);
        return false;
    };
    if (!eigenedatei(fertig))
        return aufgeben(QStringLiteral("Prüfen von"));
    if (!dateisynchronisieren(fertig))
        return aufgeben(QStringLiteral("Sichern von"));
    return umbenennen(fertig, ziel, fehler, ersetzen, fehlschlag);
}

} // namespace

bool entwurfablegen(const QString& entwurf, const QString& ziel, QString* fehler)
{
    return einsetzen(entwurf, ziel, fehler, true, Fehlschlag::behalten);
}

bool einsetzen(const QString& fertig, const QString& ziel, QString* fehler)
{
    return einsetzen(fertig, ziel, fehler, true);
}

bool neueinsetzen(const QString& fertig, const QString& ziel, QString* fehler)
{
    return einsetzen(fertig, ziel, fehler, false);
}

bool schreiben(const QString& ziel, const QByteArray& inhalt, QString* fehler)
{
    const QString ort = ablageort(ziel, fehler);
    if (ort.isEmpty())
        return false;
    const QString zwischen = zwischenname(ort);
    return zwischendateibauen(zwischen, fehler,
                              [&](int fd) {
                                  return allesschreiben(fd, inhalt.constData(), inhalt.size(), zwischen)
                                         || scheitern(fehler, QStringLiteral("Schreiben von"), zwischen);
                              })
           && umbenennen(zwischen, ort, fehler, true);
}

bool schreibenStueckweise(const QString& ziel, const std::function<bool(const Stueckschreiber&)>& erzeugen,
                          QString* fehler)
{
    const QString ort = ablageort(ziel, fehler);
    if (ort.isEmpty())
        return false;
    const QString zwischen = zwischenname(ort);
    return zwischendateibauen(zwischen, fehler,
                              [&](int fd) {
                                  bool geschrieben = true;
                                  const bool erzeugt = erzeugen([&](const QByteArray& stueck) {
                                      geschrieben = allesschreiben(fd, stueck.constData(), stueck.size(), zwischen);
                                      return geschrieben;
                                  });
                                  if (!geschrieben)
                                      return scheitern(fehler, QStringLiteral("Schreiben von"), zwischen);
                                  return erzeugt;
                              })
           && umbenennen(zwischen, ort, fehler, true);
}

QString kopievorbereiten(const QString& quelle, const QString& ziel, QString* fehler)
{
    const QString zwischen = zwischenname(ziel);
    entfernen(zwischen);
    Schreibpunkte::vorAenderung(Art::Verknuepfen, zwischen);
    if (::link(name(quelle).constData(), name(zwischen).constData()) == 0)
        return zwischen;
    const bool ok = zwischendateibauen(zwischen, fehler,
                                       [&](int fd) { return inhaltkopieren(quelle, fd, zwischen, fehler); });
    return ok ? zwischen : QString();
}

bool kopieren(const QString& quelle, const QString& ziel, QString* fehler)
{
    const QString zwischen = zwischenname(ziel);
    return zwischendateibauen(zwischen, fehler,
                              [&](int fd) { return inhaltkopieren(quelle, fd, zwischen, fehler); })
           && umbenennen(zwischen, ziel, fehler, true);
}

bool ordnerpfadanlegen(const QString& pfad, QString* fehler)
{
    struct stat info{};
    if (::stat(name(pfad).constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return true;
        errno = ENOTDIR;
        return scheitern(fehler, QStringLiteral("Anlegen von"), pfad);
    }
    const QString eltern = ordnervon(pfad);
    if (eltern != pfad && !ordnerpfadanlegen(eltern, fehler))
        return false;
    Schreibpunkte::vorAenderung(Art::Anlegen, pfad);
    if (vorgetaeuscht(Art::Anlegen, pfad))
        return scheitern(fehler, QStringLiteral("Anlegen von"), pfad);
    // Another program may have made it just now.
    return ::mkdir(name(pfad).constData(), 0777) == 0 || (errno == EEXIST && QFileInfo(pfad).isDir())
           || scheitern(fehler, QStringLiteral("Anlegen von"), pfad);
}

QString schreibprobe(const QString& ordner)
{
    return QDir(ordner).filePath(QStringLiteral(".zeb7_schreibprobe"));
}

bool ordnerbeschreibbar(const QString& ordner, QString* fehler, QString* unbestaetigt)
{
    // The probe goes the steps every save goes, but it is nothing the user
    // saved: whatever fails is told of the folder, never of the probe.
    const QString probe = schreibprobe(ordner);
    const QString zwischen = zwischenname(probe);
    const QString ordnername = QDir(ordner).absolutePath();
    bool ok = zwischendateibauen(zwischen, nullptr, [](int) { return true; });
    if (ok) {
        Schreibpunkte::vorAenderung(Art::Umbenennen, probe);
        ok = !vorgetaeuscht(Art::Umbenennen, probe) && ::rename(name(zwischen).constData(), name(probe).constData()) == 0;
        if (!ok)
            letzterfehler = errno;
        entfernen(zwischen);
    }
    if (ok && !ordnersynchronisieren(ordnername) && unbestaetigt)
        *unbestaetigt = systemgrund(errno);
    entfernen(probe);
    if (!ok && fehler)
        *fehler = schrittfehler(QStringLiteral("Anlegen einer Datei in"), ordnername, letzterfehler);
    return ok;
}

bool ordneranlegen(const QString& ziel, const QStringList& dateien, QString* fehler)
{
    struct stat info{};
    if (::lstat(name(ziel).constData(), &info) == 0) {
        errno = S_ISLNK(info.st_mode) ? ELOOP : EEXIST;
        return scheitern(fehler, QStringLiteral("Anlegen von"), ziel);
    }
    const QString zwischen = zwischenname(ziel);
    ordnerentfernen(zwischen);
    Schreibpunkte::vorAenderung(Art::Anlegen, zwischen);
    if (::mkdir(name(zwischen).constData(), ordnermodus) != 0)
        return scheitern(fehler, QStringLiteral("Anlegen von"), zwischen);
    bool ok = true;
    for (const QString& datei : dateien) {
        // A link beside the program may point at another club's files:
        // only what stands there itself is taken.
        const Deskriptor ein(einfachedateioeffnen(datei));
        if (!ein.offen() && errno == ELOOP)
            continue;
        if (!ein.offen()) {
            ok = scheitern(fehler, QStringLiteral("Lesen von"), datei);
            break;
        }
        const QString kopie = zwischen + QLatin1Char('/') + QFileInfo(datei).fileName();
        ok = zwischendateibauen(kopie, fehler, [&](int fd) { return inhaltkopieren(ein, datei, fd, kopie, fehler); });
        if (!ok)
            break;
    }
    ok = ok && (ordnersynchronisieren(zwischen) || scheitern(fehler, QStringLiteral("Sichern von"), zwischen));
    if (ok) {
        // Whatever appeared at `ziel` meanwhile (a link the user just made
        // again) is not replaced.
        Schreibpunkte::vorAenderung(Art::Umbenennen, ziel);
        ok = umbenennenOhneErsetzen(zwischen, ziel) || scheitern(fehler, QStringLiteral("Umbenennen in"), ziel);
    }
    if (!ok) {
        ordnerentfernen(zwischen);
        return false;
    }
    if (!ordnersynchronisieren(ordnervon(ziel)))
        unbestaetigtmelden(ziel);
    return true;
}

namespace {

// Beside the folder `ziel`: the record of an exchange done by two renames,
// and the name the old content has between them.
QString tauschmarke(const QString& ziel)
{
    return ziel + QStringLiteral(".zeb-tausch");
}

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

// The marker of an exchange, held for the run doing it: a lock on the open
// file, which the system drops when that run ends or dies. Not open: no
// exchange is recorded, or another running process holds it.
class Tauschmarke
{
public:
    // `warten`: until another process's short look at it is over.
    explicit Tauschmarke(const QString& ziel, bool warten = false)
        : m_datei(::open(name(tauschmarke(ziel)).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC))
    {
        m_belegt = m_datei.offen() && ::flock(m_datei.fd(), LOCK_EX | (warten ? 0 : LOCK_NB)) == 0;
    }
    bool vorhanden() const { return m_datei.offen(); }
    bool belegt() const { return m_belegt; }
    int fd() const { return m_datei.fd(); }

private:
    Deskriptor m_datei;
    bool m_belegt = false;
};

QByteArray allesausdeskriptor(int fd)
{
    QByteArray inhalt;
    char puffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return inhalt;
        inhalt.append(puffer, n);
    }
}

// Finishes an exchange by two renames from its marker: whatever step the
// run was killed at, `ziel` ends with the new content (complete since the
// marker was written) and the old content is removed. An exchange whose
// run still goes on is left to it.
void tauschvollenden(const QString& ziel)
{
    const Tauschmarke marke(ziel);
    if (!marke.belegt())
        return;
    const QString fertig = QString::fromUtf8(allesausdeskriptor(marke.fd()));
    const QString alt = tauschalt(ziel);
    struct stat info{};
    if (!fertig.isEmpty() && ::lstat(name(fertig).constData(), &info) == 0 && S_ISDIR(info.st_mode)) {
        if (::lstat(name(ziel).constData(), &info) == 0) {
            ordnerentfernen(alt);
            if (!ordnerumbenennen(ziel, alt, nullptr))
                return;
        }
        if (!ordnerumbenennen(fertig, ziel, nullptr))
            return;
        ordnersynchronisieren(ordnervon(ziel));
    }
    if (::lstat(name(ziel).constData(), &info) != 0)
        return;
    ordnerentfernen(alt);
    entfernen(tauschmarke(ziel));
    ordnersynchronisieren(ordnervon(ziel));
}

bool istverknuepfung(const QString& pfad)
{
    struct stat info{};
    return ::lstat(name(pfad).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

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
    if (::mkdir(name(zwischen).constData(), ordnermodus) != 0) {
        scheitern(fehler, QStringLiteral("Anlegen von"), zwischen);
        return QString();
    }
    return zwischen;
}

QString ordnerort(const QString& ordner)
{
    QString pfad = QFileInfo(ordner).absoluteFilePath();
    // Links to links are followed one by one, so a target that is missing
    // just now (between the two renames of an exchange) is still named.
    for (int schritt = 0; schritt < 40 && istverknuepfung(pfad); ++schritt) {
        const QFileInfo info(pfad);
        const QString ziel = info.symLinkTarget();
        if (ziel.isEmpty())
            break;
        pfad = QFileInfo(ziel).absoluteFilePath();
    }
    const QString kanonisch = QFileInfo(pfad).canonicalFilePath();
    return kanonisch.isEmpty() ? QDir::cleanPath(pfad) : kanonisch;
}

bool nichtvorhanden(const QString& pfad)
{
    struct stat info{};
    return ::lstat(name(pfad).constData(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

QString ablageort(const QString& pfad, QString* fehler)
{
    if (!istverknuepfung(pfad))
        return pfad;
    // The new version is built beside the file itself and renamed over it
    // there, in that file's own folder: renaming over the link would make
    // it a plain file and leave the file it led to with the old text.
    const QString ort = ordnerort(pfad);
    if (einfachedateida(ort, Verknuepfung::nichtfolgen))
        return ort;
    const int fehlernummer = nichtvorhanden(ort) ? ENOENT : ELOOP;
    if (fehler)
        *fehler = schrittfehler(QStringLiteral("Schreiben von"), pfad, keinedateigrund(pfad));
    errno = letzterfehler = fehlernummer;
    return QString();
}

bool ordnertauschen(const QString& fertig, const QString& ziel, QString* fehler)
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
    Schreibpunkte::vorAenderung(Art::Umbenennen, ziel);
    int vorgetaeuscht = Schreibpunkte::vorgetaeuschterfehler(Art::Umbenennen, ziel);
    const bool getauscht = vorgetaeuscht == 0
                           && ::renameat2(AT_FDCWD, name(fertig).constData(), AT_FDCWD, name(ziel).constData(),
                                          RENAME_EXCHANGE) == 0;
    if (getauscht) {
        if (!ordnersynchronisieren(ordnervon(ziel)))
            unbestaetigtmelden(ziel);
        // `fertig` holds the old content now.
        ordnerentfernen(fertig);
        return true;
    }
    if (vorgetaeuscht != 0)
        errno = vorgetaeuscht;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        scheitern(fehler, QStringLiteral("Austauschen von"), ziel);
        return aufgeben();
    }
    // No exchange on this file system: two renames, recorded first. The
    // marker stays locked while this run does them, so no other start
    // completes them under it.
    const QString marke = tauschmarke(ziel);
    if (!schreiben(marke, fertig.toUtf8(), fehler))
        return aufgeben();
    const Tauschmarke eigene(ziel, true);
    if (!eigene.belegt()) {
        scheitern(fehler, QStringLiteral("Sperren von"), marke);
        entfernen(marke);
        return aufgeben();
    }
    ordnerentfernen(tauschalt(ziel));
    if (!ordnerumbenennen(ziel, tauschalt(ziel), fehler)) {
        entfernen(marke);
        return aufgeben();
    }
    if (!ordnerumbenennen(fertig, ziel, fehler)) {
        // Back as it was; should even that fail, the marker completes it.
        if (ordnerumbenennen(tauschalt(ziel), ziel, nullptr)) {
            entfernen(marke);
            aufgeben();
        }
        return false;
    }
    ordnersynchronisieren(ordnervon(ziel));
    ordnerentfernen(tauschalt(ziel));
    entfernen(marke);
    ordnersynchronisieren(ordnervon(ziel));
    return true;
}

bool tauschlaeuft(const QString& ordner)
{
    const Tauschmarke marke(ordnerort(ordner));
    return marke.vorhanden() && !marke.belegt();
}

Privatordner::Privatordner(const QString& ziel) : m_ziel(ziel)
{
    // Made with mkdir(), which never follows a link and fails on any name
    // already taken: nobody else can own or point it elsewhere.
    for (int versuch = 0; versuch < 8; ++versuch) {
        const QString zufall = QString::number(QRandomGenerator::system()->generate64(), 36);
        const QString pfad = ziel + QLatin1Char('.') + zufall + QLatin1Char('.') + QString::number(::getpid())
                             + zwischenendung;
        Schreibpunkte::vorAenderung(Art::Anlegen, pfad);
        if (::mkdir(name(pfad).constData(), ordnermodus) == 0) {
            m_pfad = pfad;
            return;
        }
        if (errno != EEXIST)
            break;
    }
    scheitern(&m_fehler, QStringLiteral("Anlegen eines Ordners neben"), ziel);
}

Privatordner::~Privatordner()
{
    if (!m_pfad.isEmpty())
        ordnerentfernen(m_pfad);
}

QString Privatordner::datei(const QString& dateiname) const
{
    const QString pfad = m_pfad + QLatin1Char('/') + dateiname;
    m_namen.push_back(std::make_unique<Entwurfsname>(pfad, m_ziel));
    return pfad;
}

bool verknuepfungkopieren(const QString& quelle, const QString& ziel)
{
    QByteArray verweis(4096, Qt::Uninitialized);
    const ssize_t laenge = ::readlink(name(quelle).constData(), verweis.data(), size_t(verweis.size()));
    if (laenge < 0)
        return false;
    if (laenge >= verweis.size()) {
        errno = ENAMETOOLONG;
        return false;
    }
    verweis.truncate(laenge);
    Schreibpunkte::vorAenderung(Art::Verknuepfen, ziel);
    return ::symlink(verweis.constData(), name(ziel).constData()) == 0;
}

bool anhaengen(const QString& pfad, const QByteArray& inhalt, QString* fehler)
{
    return anhaengen(pfad, 0, [&inhalt](QByteArrayView) { return inhalt; }, fehler);
}

bool anhaengen(const QString& pfad, qsizetype kopflaenge, const std::function<QByteArray(QByteArrayView kopf)>& inhalt,
               QString* fehler)
{
    const QString ort = ablageort(pfad, fehler);
    if (ort.isEmpty())
        return false;
    Schreibpunkte::vorAenderung(Art::Anlegen, ort);
    // A link appearing at the name meanwhile is not followed.
    Deskriptor datei(::open(name(ort).constData(),
                            (kopflaenge > 0 ? O_RDWR : O_WRONLY) | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                            dateimodus));
    if (!datei.offen())
        return scheitern(fehler, QStringLiteral("Öffnen von"), ort);
    QByteArray kopf;
    struct stat info{};
    if (kopflaenge > 0 && ::fstat(datei.fd(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        kopf.resize(std::min<qsizetype>(kopflaenge, info.st_size));
        const ssize_t gelesen = ::pread(datei.fd(), kopf.data(), size_t(kopf.size()), 0);
        if (gelesen < 0)
            return scheitern(fehler, QStringLiteral("Lesen von"), pfad);
        kopf.truncate(gelesen);
    }
    const QByteArray bytes = inhalt(kopf);
    return (allesschreiben(datei.fd(), bytes.constData(), bytes.size(), ort) && datei.schliessen())
           || scheitern(fehler, QStringLiteral("Schreiben von"), ort);
}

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

bool istVerwaisterZwischenstand(const QString& pfad)
{
    static const QRegularExpression muster(QStringLiteral("\\.(\\d+)\\.zeb-neu(-journal)?$"));
    const auto treffer = muster.match(QFileInfo(pfad).fileName());
    return treffer.hasMatch() && !prozesslaeuft(treffer.captured(1).toLongLong());
}

namespace {

// A file kept elsewhere as a link is saved beside the file the link leads
// to: what a writer killed midway left there goes as well, and only what
// was built for that very file.
QStringList verknuepftezwischenstaendeentfernen(const QString& verknuepfung)
{
    const QFileInfo ort(ordnerort(verknuepfung));
    const QRegularExpression eigener(QStringLiteral("^") + QRegularExpression::escape(ort.fileName())
                                     + QStringLiteral("\\.\\d+") + QRegularExpression::escape(zwischenendung)
                                     + QStringLiteral("$"));
    QStringList entfernt;
    const QDir ordner = ort.dir();
    for (const QString& name : ordner.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString pfad = ordner.filePath(name);
        if (eigener.match(name).hasMatch() && istVerwaisterZwischenstand(pfad) && entfernen(pfad))
            entfernt << pfad;
    }
    return entfernt;
}

} // namespace

QStringList zwischendateienentfernen(const QString& ordner)
{
    QStringList entfernt;
    // Leftovers of an exchange stand beside the folder itself, where a
    // link at the data folder's name points.
    const QString ordnername = ordnerort(ordner);
    tauschvollenden(ordnername);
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

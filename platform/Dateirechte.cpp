#include "platform/Dateirechte.h"

#include "platform/DateiersetzungIntern.h"

#include <QDir>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>

namespace Dateirechte {

namespace {

using Dateiersetzung::name;

bool dateiinfo(const QString& pfad, struct stat& info)
{
    return ::stat(name(pfad).constData(), &info) == 0;
}

// Gives the file open at `fd` the group `gruppe`, unless a test asks this
// step to fail. False with errno when it cannot.
bool gruppegeben(int fd, const QString& pfad, gid_t gruppe)
{
    if (const int vorgetaeuscht = Schreibpunkte::vorgetaeuschterfehler(Schreibpunkte::Art::Gruppe, pfad)) {
        errno = vorgetaeuscht;
        return false;
    }
    return ::fchown(fd, uid_t(-1), gruppe) == 0;
}

// The group of the folder `ordner` (a link to it followed) when it is
// shared with its group (gruppengeteilt()); -1 else.
gid_t ordnergruppe(const QString& ordner)
{
    struct stat info{};
    return dateiinfo(ordner, info) && S_ISDIR(info.st_mode) && (info.st_mode & S_ISGID) != 0 ? info.st_gid
                                                                                             : gid_t(-1);
}

bool modussetzen(int fd, const struct stat& info, mode_t modus)
{
    return (info.st_mode & 07777) == modus || ::fchmod(fd, modus) == 0;
}

// The mode the start leaves `info` with: others' bits gone, the user's
// read and write (and entry to a folder) given; the group's (and a
// folder's set-group-ID bit) kept only in a shared folder.
mode_t startmodus(const struct stat& info, bool geteilt)
{
    const bool ordner = S_ISDIR(info.st_mode);
    const mode_t behalten = geteilt ? (ordner ? mode_t(S_ISGID | 0770) : mode_t(0770)) : mode_t(0700);
    return (info.st_mode & behalten) | (ordner ? privatordner : privatdatei);
}

// Sets the mode the start wants on the entry `pfad` that `info` describes
// (lstat), the entry itself and never the end of a link. Only its owner may
// change it; a second name of a file is left alone, as its rights are
// another name's too.
void startrechtesetzen(const QString& pfad, const struct stat& info, bool geteilt)
{
    if (info.st_uid != ::geteuid() || (S_ISREG(info.st_mode) && info.st_nlink > 1))
        return;
    const mode_t richtig = startmodus(info, geteilt);
    if ((info.st_mode & 07777) != richtig)
        ::fchmodat(AT_FDCWD, name(pfad).constData(), richtig, AT_SYMLINK_NOFOLLOW);
}

void ordnerdurchgehen(const QString& ordner, const struct stat& info, bool geteilt)
{
    startrechtesetzen(ordner, info, geteilt);
    const QDir verzeichnis(ordner);
    const QStringList eintraege =
        verzeichnis.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& eintrag : eintraege) {
        const QString pfad = verzeichnis.filePath(eintrag);
        struct stat unter{};
        if (::lstat(name(pfad).constData(), &unter) != 0)
            continue;
        // A link is not followed: its target is not the club's.
        if (S_ISDIR(unter.st_mode))
            ordnerdurchgehen(pfad, unter, geteilt);
        else if (S_ISREG(unter.st_mode))
            startrechtesetzen(pfad, unter, geteilt);
    }
}

QString gruppenname(gid_t nummer)
{
    const group* eintrag = ::getgrgid(nummer);
    return eintrag ? QString::fromLocal8Bit(eintrag->gr_name) : QString::number(nummer);
}

// "-rw-r-----", "drwxrws---", as a listing of the folder shows it.
QString rechtezeichen(mode_t modus)
{
    QString zeichen(S_ISDIR(modus) ? QLatin1Char('d') : QLatin1Char('-'));
    const char* buchstaben = "rwx";
    for (int stelle = 8; stelle >= 0; --stelle)
        zeichen += (modus & (mode_t(1) << stelle)) ? QLatin1Char(buchstaben[(8 - stelle) % 3]) : QLatin1Char('-');
    if (modus & S_ISUID)
        zeichen[3] = zeichen[3] == QLatin1Char('x') ? QLatin1Char('s') : QLatin1Char('S');
    if (modus & S_ISGID)
        zeichen[6] = zeichen[6] == QLatin1Char('x') ? QLatin1Char('s') : QLatin1Char('S');
    if (modus & S_ISVTX)
        zeichen[9] = zeichen[9] == QLatin1Char('x') ? QLatin1Char('t') : QLatin1Char('T');
    return zeichen;
}

// Whether the plain file `pfad` (a link followed) cannot be opened with
// `art` for want of rights.
bool oeffnenverweigert(const QString& pfad, int art)
{
    // A link a shared folder does not follow is refused as such, never
    // opened through to learn the rights of what it leads to.
    if (Dateiersetzung::verknuepfungsende(pfad).fremd)
        return false;
    struct stat info{};
    if (!dateiinfo(pfad, info))
        return rechtefehler(errno); // a folder on the way that may not be searched
    if (!S_ISREG(info.st_mode))
        return false;
    const int fd = ::open(name(pfad).constData(), art | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    return rechtefehler(errno);
}

// The folder on the way to `pfad` (its links followed as the system
// follows them) that this account may not search, so nothing below it can
// even be looked at; the empty text when there is none.
QString gesperrterordner(const QString& pfad)
{
    const QString ende = Dateiersetzung::verknuepfungsende(pfad).pfad;
    QString weg;
    for (const QString& teil : ende.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QString naechster = weg + QLatin1Char('/') + teil;
        struct stat info{};
        if (!dateiinfo(naechster, info))
            return errno == EACCES ? (weg.isEmpty() ? QStringLiteral("/") : weg) : QString();
        weg = naechster;
    }
    return QString();
}

// What this account lacks at the folder `ordner` it may not search.
QString suchbefund(const QString& ordner)
{
    return QStringLiteral("Der Ordner „%1“ auf dem Weg dorthin darf nicht durchsucht werden: %2. Das Benutzerkonto "
                          "„%3“, unter dem ZEB 7.0 läuft, braucht an ihm das Recht, ihn zu durchsuchen (x), zum "
                          "Beispiel über die Gruppe des Vereins.")
        .arg(QDir::toNativeSeparators(ordner), eigentumundrechte(ordner), benutzerkonto());
}

// Gives the folder `pfad` the rights the start leaves the folder `vorbild`
// describes with, and each folder in it the rights of the folder of its
// name in `ersetzt`, where there is one. A link is neither followed nor
// changed.
bool ordnerwie(const QString& pfad, const QString& ersetzt, const struct stat& vorbild, bool geteilt)
{
    {
        const Dateiersetzung::Deskriptor ordner(
            ::open(name(pfad).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat info{};
        if (!ordner.offen() || ::fstat(ordner.fd(), &info) != 0)
            return false;
        const bool gruppe = !geteilt || info.st_gid == vorbild.st_gid || gruppegeben(ordner.fd(), pfad, vorbild.st_gid);
        if (!modussetzen(ordner.fd(), info, gruppe ? startmodus(vorbild, geteilt) : privatordner))
            return false;
    }
    const QDir verzeichnis(pfad);
    for (const QString& eintrag : verzeichnis.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        const QString unter = verzeichnis.filePath(eintrag);
        const QString altunter = QDir(ersetzt).filePath(eintrag);
        struct stat neuinfo{};
        struct stat altinfo{};
        if (::lstat(name(unter).constData(), &neuinfo) == 0 && S_ISDIR(neuinfo.st_mode)
            && ::lstat(name(altunter).constData(), &altinfo) == 0 && S_ISDIR(altinfo.st_mode)
            && !ordnerwie(unter, altunter, altinfo, geteilt))
            return false;
    }
    return true;
}

} // namespace

bool gruppengeteilt(const QString& ordner)
{
    return ordnergruppe(ordner) != gid_t(-1);
}

mode_t dateimodus(const QString& ordner)
{
    return gruppengeteilt(ordner) ? 0660 : 0600;
}

mode_t ordnermodus(const QString& ordner)
{
    return gruppengeteilt(ordner) ? 02770 : 0700;
}

bool rechtegeben(int fd, const QString& pfad, const struct stat* ersetzt, mode_t hoechstens)
{
    struct stat info{};
    if (::fstat(fd, &info) != 0)
        return false;
    if (info.st_nlink > 1)
        return true;
    const QString ordner = Dateiersetzung::ordnervon(pfad);
    if (!ersetzt)
        return modussetzen(fd, info, dateimodus(ordner) & (hoechstens | 0700));
    // A file shared with another account keeps its group where the system
    // lets this user give it; others lose what they had.
    if (info.st_gid == ersetzt->st_gid || gruppegeben(fd, pfad, ersetzt->st_gid))
        return modussetzen(fd, info, ersetzt->st_mode & 0770);
    // Else it keeps the group it was made with: in a shared folder the
    // folder's, which the club's accounts share, with the rights a file made
    // new there takes, no wider than the file it replaces; elsewhere a group
    // the file was never shared with, which gets nothing.
    return modussetzen(fd, info,
                       ordnergruppe(ordner) == info.st_gid ? dateimodus(ordner) & (ersetzt->st_mode | 0700)
                                                           : ersetzt->st_mode & 0700);
}

bool ordnerfreigeben(const QString& pfad, const QString& ordner)
{
    struct stat info{};
    if (::lstat(name(pfad).constData(), &info) != 0)
        return false;
    const mode_t modus = ordnermodus(ordner);
    return (info.st_mode & 07777) == modus || ::fchmodat(AT_FDCWD, name(pfad).constData(), modus, AT_SYMLINK_NOFOLLOW) == 0;
}

bool teilenwie(const QString& pfad, const QString& ersetzt)
{
    struct stat vorbild{};
    const bool geteilt = dateiinfo(ersetzt, vorbild) && S_ISDIR(vorbild.st_mode) && (vorbild.st_mode & S_ISGID);
    const Dateiersetzung::Deskriptor ordner(::open(name(pfad).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info{};
    if (!ordner.offen() || ::fstat(ordner.fd(), &info) != 0)
        return false;
    const bool gruppe = geteilt && (info.st_gid == vorbild.st_gid || gruppegeben(ordner.fd(), pfad, vorbild.st_gid));
    return modussetzen(ordner.fd(), info, gruppe ? mode_t(S_ISGID | privatordner) : privatordner);
}

bool ordnerrechteuebernehmen(const QString& pfad, const QString& ersetzt)
{
    struct stat vorbild{};
    if (!dateiinfo(ersetzt, vorbild))
        return false;
    if (!S_ISDIR(vorbild.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return ordnerwie(pfad, ersetzt, vorbild, (vorbild.st_mode & S_ISGID) != 0);
}

void fremdeausschliessen(const QString& ordner)
{
    struct stat info{};
    if (::lstat(name(ordner).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return;
    ordnerdurchgehen(ordner, info, (info.st_mode & S_ISGID) != 0);
}

bool rechtefehler(int fehlernummer)
{
    return fehlernummer == EACCES || fehlernummer == EPERM;
}

bool leserechtefehlen(const QString& pfad)
{
    return oeffnenverweigert(pfad, O_RDONLY);
}

bool schreibrechtefehlen(const QString& pfad)
{
    return oeffnenverweigert(pfad, O_RDWR);
}

QString eigentumundrechte(const QString& pfad)
{
    struct stat info{};
    if (!dateiinfo(pfad, info))
        return QString();
    return QStringLiteral("%1 gehört dem Benutzer „%2“ und der Gruppe „%3“ und hat die Rechte %4 (%5)")
        .arg(S_ISDIR(info.st_mode) ? QStringLiteral("er") : QStringLiteral("sie"), benutzername(info.st_uid),
             gruppenname(info.st_gid), rechtezeichen(info.st_mode),
             QStringLiteral("%1").arg(info.st_mode & 07777, 4, 8, QLatin1Char('0')));
}

QString benutzername(uid_t nummer)
{
    const passwd* eintrag = ::getpwuid(nummer);
    return eintrag ? QString::fromLocal8Bit(eintrag->pw_name) : QString::number(nummer);
}

QString benutzerkonto()
{
    return benutzername(::geteuid());
}

bool verknuepfungfolgbar(const struct stat& verknuepfung, const struct stat& ordner)
{
    const bool geteilt = S_ISDIR(ordner.st_mode) && (ordner.st_mode & S_ISGID) != 0;
    return !geteilt || verknuepfung.st_uid == ::geteuid() || verknuepfung.st_uid == ordner.st_uid;
}

QString fremdeverknuepfungsgrund(const QString& verknuepfung, uid_t besitzer, const QString& ordner,
                                 uid_t ordnerbesitzer, bool amnamen)
{
    const QString konto = benutzerkonto();
    const QString eigentuemer = benutzername(ordnerbesitzer);
    const QString wo = QDir::toNativeSeparators(ordner);
    const QString was =
        amnamen ? QStringLiteral("sie ist eine Verknüpfung des Benutzerkontos „%1“ im mit der Gruppe geteilten Ordner "
                                 "„%2“")
                      .arg(benutzername(besitzer), wo)
                : QStringLiteral("der Weg zu ihr führt über die Verknüpfung „%1“ des Benutzerkontos „%2“ im mit der "
                                 "Gruppe geteilten Ordner „%3“")
                      .arg(QDir::toNativeSeparators(verknuepfung), benutzername(besitzer), wo);
    const QString wer = konto == eigentuemer ? QStringLiteral("„%1“").arg(konto)
                                             : QStringLiteral("„%1“ oder „%2“").arg(konto, eigentuemer);
    return was
           + QStringLiteral(". In einem geteilten Ordner folgt ZEB 7.0 nur Verknüpfungen des Benutzerkontos, unter "
                            "dem es läuft („%1“), und des Besitzers des Ordners („%2“), damit keine Verknüpfung eines "
                            "anderen Mitglieds der Gruppe zu Dateien führt, die nur dieses Konto lesen darf. Prüfen Sie, "
                            "wohin sie führt; soll sie bleiben, legen Sie sie als %3 neu an, oder lassen Sie sie von "
                            "einem Verwalter des Rechners übergeben: chown -h %2 \"%4\"")
                 .arg(konto, eigentuemer, wer, QDir::toNativeSeparators(verknuepfung));
}

QString rechtebefund(const QString& pfad)
{
    struct stat info{};
    const bool ordner = dateiinfo(pfad, info) && S_ISDIR(info.st_mode);
    const QString eigentum = eigentumundrechte(pfad);
    if (eigentum.isEmpty()) {
        // Nothing is told of it: a folder on the way bars the account.
        if (const QString gesperrt = gesperrterordner(pfad); !gesperrt.isEmpty())
            return suchbefund(gesperrt);
    }
    const QString befund =
        eigentum.isEmpty() ? QStringLiteral("Die Rechte an der Datei oder an einem Ordner auf dem Weg zu ihr reichen "
                                            "nicht.")
                           : QStringLiteral("Die Rechte %1 reichen nicht: %2.")
                                 .arg(ordner ? QStringLiteral("am Ordner") : QStringLiteral("an der Datei"), eigentum);
    return befund
           + QStringLiteral(" Das Benutzerkonto „%1“, unter dem ZEB 7.0 läuft, braucht Lese- und Schreibrechte an %2, "
                            "zum Beispiel über die Gruppe des Vereins.")
                 .arg(benutzerkonto(), ordner ? QStringLiteral("ihm") : QStringLiteral("ihr"));
}

} // namespace Dateirechte

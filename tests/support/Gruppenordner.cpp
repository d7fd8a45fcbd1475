/*
 * Sets up a folder shared through a group, runs programs as another account of that group, and
 * checks that nothing in the folder is open too wide. Running as another account needs root and
 * setpriv; without them the result is empty, which callers must tell apart from a run that failed.
 * The guard hooks into the program's write points and walks its folders at each one, judging every
 * entry by the same rule as teilen() sets.
 */
#include "support/Gruppenordner.h"

#include "platform/Schreibpunkte.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Gruppenordner {

namespace {

QByteArray name(const QString& pfad)
{
    return QFile::encodeName(pfad);
}

bool rechtesetzen(const QString& pfad, gid_t gruppe, mode_t modus)
{
    // The group changes first: the other way round, the old group would briefly have the new
    // rights. The user number -1 leaves the owner as it is.
    return ::lchown(name(pfad).constData(), uid_t(-1), gruppe) == 0 && ::chmod(name(pfad).constData(), modus) == 0;
}

// Why what `info` describes is open wider than the club's rule allows;
// the empty text when it is not.
QString zuoffen(const struct stat& info, gid_t gruppe)
{
    const mode_t modus = info.st_mode & 07777;
    const mode_t hoechstens = S_ISDIR(info.st_mode) ? 02770 : 0660;
    // A file with 0644 fails, as 0644 & ~0660 leaves 0004. One with 0600 passes under any group,
    // because it has no group bits.
    if ((modus & ~hoechstens) == 0 && ((modus & 070) == 0 || info.st_gid == gruppe))
        return QString();
    return QStringLiteral("Modus %1, Gruppe %2").arg(modus, 4, 8, QLatin1Char('0')).arg(info.st_gid);
}

} // namespace

gid_t gruppe()
{
    if (::geteuid() != 0)
        return gid_t(-1);
    // The test's own group is skipped: new files commonly get it anyway, so a wrong group would go
    // unnoticed.
    for (const char* kandidat : {"users", "staff", "nogroup"})
        if (const group* g = ::getgrnam(kandidat); g && g->gr_gid != ::getegid())
            return g->gr_gid;
    return gid_t(-1);
}

Weitemaske::Weitemaske() : m_alt(::umask(022))
{
}

Weitemaske::~Weitemaske()
{
    ::umask(m_alt);
}

bool teilen(const QString& pfad, gid_t gruppe)
{
    struct stat info{};
    if (::lstat(name(pfad).constData(), &info) != 0)
        return false;
    // chmod() follows links and would change the target, perhaps outside the folder.
    if (S_ISLNK(info.st_mode))
        return true;
    if (!S_ISDIR(info.st_mode))
        return rechtesetzen(pfad, gruppe, 0660);
    if (!rechtesetzen(pfad, gruppe, 02770))
        return false;
    const QDir ordner(pfad);
    // Without Hidden and System, dot files and special files would keep their old rights.
    for (const QString& eintrag : ordner.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        if (!teilen(ordner.filePath(eintrag), gruppe))
            return false;
    return true;
}

void erreichbarmachen(const QString& pfad, const QString& oberster)
{
    const QString ende = QDir::cleanPath(oberster);
    // For /tmp/a/b up to /tmp/a this visits both and stops there. If `pfad` does not begin with
    // `oberster`, nothing is changed.
    for (QString ordner = QDir::cleanPath(pfad); ordner.startsWith(ende); ordner = QFileInfo(ordner).path()) {
        struct stat info{};
        // Adds only the search bit for group and others: 0700 becomes 0711, so names can be
        // reached but not listed.
        if (::stat(name(ordner).constData(), &info) == 0 && S_ISDIR(info.st_mode))
            ::chmod(name(ordner).constData(), (info.st_mode & 07777) | 0011);
        if (ordner == ende)
            break;
    }
}

std::optional<Lauf> alsAndererLaufen(gid_t gruppe, const QStringList& programm, const QStringList& umgebung)
{
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (::geteuid() != 0 || setpriv.isEmpty() || gruppe == gid_t(-1) || programm.isEmpty())
        return std::nullopt;
    QProcess lauf;
    QProcessEnvironment werte = QProcessEnvironment::systemEnvironment();
    // Only the first "=" separates: "A=b=c" sets A to "b=c".
    for (const QString& wert : umgebung)
        werte.insert(wert.section(QLatin1Char('='), 0, 0), wert.section(QLatin1Char('='), 1));
    lauf.setProcessEnvironment(werte);
    lauf.setStandardErrorFile(QProcess::nullDevice());
    // Without --clear-groups the caller's further groups would stay and could grant access the
    // other account lacks.
    lauf.start(setpriv, QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=%1").arg(gruppe),
                                    QStringLiteral("--clear-groups")}
                            + programm);
    if (!lauf.waitForFinished(120000)) {
        lauf.kill();
        // The killed process is waited for, so that the QProcess is not destroyed while it still
        // runs.
        lauf.waitForFinished();
        return Lauf{-1, QByteArray("<hängt>")};
    }
    // After a crash the exit code means nothing, hence -1.
    return Lauf{lauf.exitStatus() == QProcess::NormalExit ? lauf.exitCode() : -1, lauf.readAllStandardOutput()};
}

std::optional<QByteArray> alsAndererLesen(const QString& pfad, gid_t gruppe)
{
    const auto lauf = alsAndererLaufen(gruppe, {QStringLiteral("cat"), pfad});
    if (!lauf)
        return std::nullopt;
    // Any failure of cat reads as refused, a missing file included.
    return lauf->exitcode == 0 ? lauf->ausgabe : QByteArray("<verweigert>");
}

Rechtewache::Rechtewache(const QStringList& ordner, gid_t gruppe) : m_ordner(ordner), m_gruppe(gruppe)
{
    Schreibpunkte::datenbankbeobachten();
    // The callback holds this object's address, so the destructor must replace it before the
    // object is gone.
    Schreibpunkte::zuschauen([this](Schreibpunkte::Art art, const QString& pfad) {
        nachsehen(QStringLiteral("vor %1 %2").arg(Schreibpunkte::artname(art), pfad));
    });
}

Rechtewache::~Rechtewache()
{
    Schreibpunkte::zuschauen({});
}

void Rechtewache::nachsehen(const QString& anlass)
{
    ++m_blicke;
    for (const QString& ordner : m_ordner) {
        QDirIterator eintraege(ordner, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                               QDirIterator::Subdirectories);
        while (eintraege.hasNext()) {
            const QString pfad = eintraege.next();
            struct stat info{};
            // An entry can vanish between the listing and this call, as short-lived files do; it
            // is skipped.
            if (::lstat(name(pfad).constData(), &info) != 0 || S_ISLNK(info.st_mode))
                continue;
            const QString grund = zuoffen(info, m_gruppe);
            if (grund.isEmpty())
                continue;
            const QString fund = QStringLiteral("%1: %2").arg(pfad, grund);
            // Compared without the occasion, so a lasting find keeps the first one; a changed mode
            // gives a new entry.
            if (!std::any_of(m_funde.cbegin(), m_funde.cend(), [&](const QString& f) { return f.startsWith(fund); }))
                m_funde << fund + QStringLiteral(" (%1)").arg(anlass);
        }
    }
}

} // namespace Gruppenordner

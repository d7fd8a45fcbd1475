/*
 * Writes small record and mark files that replace what stood at their name in one rename, and
 * reads them back with checks. Both kinds go through dateischreiben(), which fills, syncs and
 * renames a temporary file. Reading uses one open descriptor and a size limit; for a record,
 * Lesung also takes a lock and reaches its verdict entirely in the constructor. The remaining
 * functions tell file contents apart and check single names.
 */
#include "platform/Abschlussvermerk.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRandomGenerator>

#include <fcntl.h>

namespace Abschlussvermerk {

namespace {

using Dateiersetzung::Art;
using Dateiersetzung::Deskriptor;
using Dateiersetzung::name;

// A record names a handful of files: a larger one is none of ours.
constexpr qint64 vermerkgrenze = 1 << 20;
constexpr qint64 markengrenze = 256;
const QString markendatei = QStringLiteral("ZEB7.zeb-marke");

bool scheitern(QString* fehler, const QString& was, const QString& pfad)
{
    return Dateiersetzung::scheitern(fehler, was, pfad);
}

// `inhalt` as the new file `pfad` with the mode `modus`, given before the
// file takes its name.
bool dateischreiben(const QString& pfad, const QByteArray& inhalt, mode_t modus, QString* fehler)
{
    const QString zwischen = Dateiersetzung::zwischenname(pfad);
    // A leftover of this name would make the O_EXCL open below fail.
    Dateiersetzung::entfernen(zwischen);
    Schreibpunkte::vorAenderung(Art::Anlegen, zwischen);
    Deskriptor datei(Dateiersetzung::vorgetaeuscht(Art::Anlegen, zwischen)
                         ? -1
                         : ::open(name(zwischen).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                  Dateirechte::privatdatei));
    if (!datei.offen()) {
        if (fehler)
            *fehler = Dateiersetzung::anlegefehler(zwischen, errno);
        return false;
    }
    // open() is subject to the process's umask, fchmod() is not, so the file ends up with exactly
    // `modus`. The close counts as a step too, since some file systems report a failed write only
    // there.
    const bool gebaut = Dateiersetzung::allesschreiben(datei.fd(), inhalt.constData(), inhalt.size(), zwischen)
                        && ::fchmod(datei.fd(), modus) == 0 && Dateiersetzung::synchronisieren(datei.fd(), zwischen)
                        && datei.schliessen();
    if (!gebaut) {
        // The message comes before the removal, whose own system calls could overwrite the errno
        // it reports.
        scheitern(fehler, QStringLiteral("Schreiben von"), zwischen);
        Dateiersetzung::entfernen(zwischen);
        return false;
    }
    Schreibpunkte::vorAenderung(Art::Umbenennen, pfad);
    if (Dateiersetzung::vorgetaeuscht(Art::Umbenennen, pfad)
        || ::rename(name(zwischen).constData(), name(pfad).constData()) != 0) {
        scheitern(fehler, QStringLiteral("Umbenennen in"), pfad);
        Dateiersetzung::entfernen(zwischen);
        return false;
    }
    // The rename is done by now: false from here means that the new content stands at `pfad`, but
    // its folder entry is not confirmed on disk.
    return Dateiersetzung::ordnersynchronisieren(Dateiersetzung::ordnervon(pfad))
           || scheitern(fehler, QStringLiteral("Sichern von"), Dateiersetzung::ordnervon(pfad));
}

// At most `hoechstens` bytes of the open file `fd`; false when it holds more.
bool allelesen(int fd, qint64 hoechstens, QByteArray& inhalt)
{
    char puffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        inhalt.append(puffer, n);
        // Tested after appending: exactly `hoechstens` bytes still pass, and after false `inhalt`
        // may hold a partial or oversized content that the caller must drop.
        if (inhalt.size() > hoechstens)
            return false;
    }
}

QString nativ(const QString& pfad)
{
    return QDir::toNativeSeparators(pfad);
}

} // namespace

bool schreiben(const QString& pfad, const QByteArray& inhalt, QString* fehler)
{
    // Only its writer may change it: the group of a shared folder reads it,
    // so either account of the club settles what the other left.
    const mode_t modus = Dateirechte::gruppengeteilt(Dateiersetzung::ordnervon(pfad)) ? 0640 : 0600;
    // Neither mode has a bit of 022, so Lesung does not refuse the record as changeable by others.
    return dateischreiben(pfad, inhalt, modus, fehler);
}

Lesung::Lesung(const QString& pfad) : m_pfad(pfad), m_sperre(pfad)
{
    // Saved first, as lstat() below may overwrite the errno left from setting up m_sperre.
    const int fehlernummer = errno;
    struct stat info{};
    // Where not even its folder can be looked into, the start names that
    // folder and what is missing there, record or not.
    if (::lstat(name(pfad).constData(), &info) != 0)
        return;
    if (S_ISLNK(info.st_mode)) {
        QByteArray text;
        Dateiersetzung::verknuepfungstext(pfad, text);
        ablehnen(QStringLiteral("sie ist eine Verknüpfung (zu \"%1\"), keine Aufzeichnung, die ZEB 7.0 anlegt")
                     .arg(nativ(QFile::decodeName(text))));
        return;
    }
    if (!m_sperre.vorhanden()) {
        ablehnen(Dateiersetzung::systemgrund(fehlernummer)
                 + (Dateirechte::rechtefehler(fehlernummer) ? QStringLiteral(". ") + Dateirechte::rechtebefund(pfad)
                                                            : QString()));
        return;
    }
    if (!m_sperre.belegt()) {
        m_stand = Stand::gehalten;
        return;
    }
    // Asked of the descriptor, not the name: the file checked here is the one read below, even if
    // the name has passed to another file since lstat().
    if (::fstat(m_sperre.fd(), &info) != 0) {
        ablehnen(Dateiersetzung::systemgrund(errno));
        return;
    }
    m_besitzer = info.st_uid;
    if (!S_ISREG(info.st_mode)) {
        ablehnen(Dateiersetzung::artgrund(info));
        return;
    }
    if (!allelesen(m_sperre.fd(), vermerkgrenze, m_inhalt)) {
        m_inhalt.clear();
        ablehnen(QStringLiteral("sie ist zu groß oder nicht lesbar"));
        return;
    }
    m_stand = Stand::gelesen;
    // The write bits of group and others: 0640 & 022 is 0 and passes, 0660 & 022 is 020 and is
    // refused. m_inhalt is kept here, unlike after a failed read.
    if ((info.st_mode & 022) != 0) {
        m_aenderbar = true;
        ablehnen(QStringLiteral("außer dem Benutzerkonto, das sie angelegt hat, können andere sie ändern (%1)")
                     .arg(Dateirechte::eigentumundrechte(pfad)));
    }
}

void Lesung::ablehnen(const QString& grund)
{
    m_stand = Stand::abgelehnt;
    m_grund = grund;
}

QString neuemarke()
{
    // Four 32-bit numbers are 16 bytes, which give a token of 32 hex digits, well under
    // `markengrenze`.
    quint32 zufall[4];
    QRandomGenerator::system()->fillRange(zufall);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(zufall), sizeof zufall).toHex());
}

QString markenpfad(const QString& ordner)
{
    return ordner + QLatin1Char('/') + markendatei;
}

bool markesetzen(const QString& ordner, const QString& marke, QString* fehler)
{
    return dateischreiben(markenpfad(ordner), marke.toLatin1(), Dateirechte::dateimodus(ordner), fehler);
}

QString markelesen(const QString& ordner)
{
    struct stat info{};
    // lstat() does not follow a link at `ordner`, so a mark behind a linked folder is not taken
    // for this folder's own.
    if (::lstat(name(ordner).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return QString();
    const Deskriptor datei(Dateiersetzung::einfachedateioeffnen(markenpfad(ordner)));
    QByteArray inhalt;
    if (!datei.offen() || !allelesen(datei.fd(), markengrenze, inhalt))
        return QString();
    return QString::fromLatin1(inhalt).trimmed();
}

bool markeentfernen(const QString& ordner)
{
    // A mark that was never there counts as removed, since entfernen() gives true for a missing
    // file.
    return Dateiersetzung::entfernen(markenpfad(ordner));
}

QString inhaltskennung(const QString& pfad)
{
    const Deskriptor datei(Dateiersetzung::einfachedateioeffnen(pfad));
    if (!datei.offen())
        return QString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray puffer(int(Dateiersetzung::blockgroesse), Qt::Uninitialized);
    qint64 groesse = 0;
    for (;;) {
        const ssize_t n = ::read(datei.fd(), puffer.data(), size_t(puffer.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return QString();
        if (n == 0)
            break;
        hash.addData(QByteArrayView(puffer.constData(), n));
        groesse += n;
    }
    // Size and hash come from the same reads, so they describe the same bytes. An empty file gives
    // "0:" and a hash, which keeps it distinct from the empty text for an unreadable one.
    return QStringLiteral("%1:%2").arg(groesse).arg(QString::fromLatin1(hash.result().toHex()));
}

bool einzelname(const QString& name)
{
    // A null character is refused because the system's calls would end the path there and reach
    // another file than the one checked.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".")
           && name != QLatin1String("..") && !name.contains(QChar(0));
}

bool zwischennamevon(const QString& name, const QString& ziel)
{
    if (!einzelname(name))
        return false;
    const auto stand = Dateiersetzung::zwischenstand(name);
    return stand && !stand->journal && stand->ziel == ziel;
}

} // namespace Abschlussvermerk

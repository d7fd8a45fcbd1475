#include "platform/Dateiersetzung.h"

#include "platform/DateiersetzungIntern.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Dateiersetzung {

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

namespace {

// A new file at `pfad`, the user's alone until its content is in place
// (Dateirechte::rechtegeben()). A leftover of the same
// name (a file, or a link someone planted there) is removed first, and the
// file is then made exclusively: whatever appears at the name in between
// makes the write fail rather than be followed.
int neueDatei(const QString& pfad)
{
    entfernen(pfad);
    Schreibpunkte::vorAenderung(Art::Anlegen, pfad);
    if (vorgetaeuscht(Art::Anlegen, pfad))
        return -1;
    return ::open(name(pfad).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  Dateirechte::privatdatei);
}

// scheitern() for the step `was` at `pfad`; where the rights are missing,
// the message goes on with what is missing there and what to do.
bool scheiternmitrechten(QString* fehler, const QString& was, const QString& pfad)
{
    const int nummer = errno;
    scheitern(fehler, was, pfad);
    if (fehler && Dateirechte::rechtefehler(nummer))
        *fehler += QStringLiteral(". ") + Dateirechte::rechtebefund(pfad);
    errno = nummer;
    return false;
}

bool anlegenscheitern(QString* fehler, const QString& neu)
{
    letzterfehler = errno;
    if (fehler)
        *fehler = anlegefehler(neu, letzterfehler);
    errno = letzterfehler;
    return false;
}

// The mode of what a copy reads, which the copy is never wider than.
mode_t quellmodus(const QString& quelle)
{
    struct stat info{};
    return ::stat(name(quelle).constData(), &info) == 0 ? info.st_mode : 0;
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

// A copy reads only a plain file, also at the end of a link: a pipe would
// keep it waiting for ever, a device like /dev/zero fill the disk.
bool inhaltkopieren(const QString& quelle, int ziel, const QString& zielpfad, QString* fehler)
{
    const Deskriptor ein(einfachedateioeffnen(quelle, Verknuepfung::folgen));
    if (!ein.offen())
        return scheitern(fehler, QStringLiteral("Lesen von"), quelle);
    return inhaltkopieren(ein, quelle, ziel, zielpfad, fehler);
}

// The new file open at `fd`, its content in place, takes the rights of
// the plain file it replaces (`ersetzt`), else those of a file made new in
// its folder, no wider than `hoechstens`.
bool rechteuebernehmen(int fd, const struct stat* ersetzt, mode_t hoechstens, const QString& pfad, QString* fehler)
{
    return Dateirechte::rechtegeben(fd, pfad, ersetzt, hoechstens)
           || scheitern(fehler, QStringLiteral("Setzen der Rechte von"), pfad);
}

// Builds `zwischen` from `fuellen`, gives it its rights (those of the
// plain file `ersetzt` it is to replace, if any, else those of a file made
// new, no wider than `hoechstens`) and syncs it; removes it on failure.
template <typename Fuellen>
bool zwischendateibauen(const QString& zwischen, QString* fehler, Fuellen fuellen, const struct stat* ersetzt = nullptr,
                        mode_t hoechstens = 0777)
{
    Deskriptor aus(neueDatei(zwischen));
    if (!aus.offen())
        return anlegenscheitern(fehler, zwischen);
    const bool ok = fuellen(aus.fd()) && rechteuebernehmen(aus.fd(), ersetzt, hoechstens, zwischen, fehler)
                    && (synchronisieren(aus.fd(), zwischen)
                        || scheitern(fehler, QStringLiteral("Sichern von"), zwischen));
    if (ok && aus.schliessen())
        return true;
    if (ok)
        scheitern(fehler, QStringLiteral("Schließen von"), zwischen);
    entfernen(zwischen);
    return false;
}

// anlegefehler() of a new file or (`was`: "eines Ordners") folder.
QString anlegefehlerfuer(const QString& was, const QString& neu, int fehlernummer)
{
    if (!Dateirechte::rechtefehler(fehlernummer))
        return schrittfehler(QStringLiteral("Anlegen von"), neu, fehlernummer);
    // Refused for want of rights, the new file is no fault of the file the
    // user saves (it may well be writable), nor a new folder of the folder
    // it replaces: the folder above takes nothing new.
    const QString ordner = ordnervon(neu);
    return schrittfehler(QStringLiteral("Anlegen %1 in").arg(was), ordner, fehlernummer) + QStringLiteral(". ")
           + Dateirechte::rechtebefund(ordner);
}

} // namespace

QString anlegefehler(const QString& neu, int fehlernummer)
{
    return anlegefehlerfuer(QStringLiteral("einer Datei"), neu, fehlernummer);
}

QString ordneranlegefehler(const QString& neu, int fehlernummer)
{
    return anlegefehlerfuer(QStringLiteral("eines Ordners"), neu, fehlernummer);
}

bool synchronisieren(int fd, const QString& pfad)
{
    Schreibpunkte::vorAenderung(Art::Synchronisieren, pfad);
    if (vorgetaeuscht(Art::Synchronisieren, pfad))
        return false;
    return ::fsync(fd) == 0;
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
// library) is put in place only as a plain file. It takes the rights of
// the plain file it replaces, else those of a file made new in its folder,
// whatever mode that writer gave it; the rights are set before the sync
// and the rename.
bool einsetzen(const QString& fertig, const QString& ziel, QString* fehler, bool ersetzen,
               Fehlschlag fehlschlag = Fehlschlag::entfernen)
{
    const auto aufgeben = [&](const QString& was) {
        scheitern(fehler, was, fertig);
        if (fehlschlag == Fehlschlag::entfernen)
            entfernen(fertig);
        return false;
    };
    struct stat info{};
    const Deskriptor datei(einfachedateioeffnen(fertig, Verknuepfung::nichtfolgen, info));
    if (!datei.offen())
        return aufgeben(QStringLiteral("Prüfen von"));
    struct stat ersetzt{};
    const bool ersetztda = ersetzen && ::lstat(name(ziel).constData(), &ersetzt) == 0 && S_ISREG(ersetzt.st_mode);
    if (!Dateirechte::rechtegeben(datei.fd(), fertig, ersetztda ? &ersetzt : nullptr))
        return aufgeben(QStringLiteral("Setzen der Rechte von"));
    if (!synchronisieren(datei.fd(), fertig))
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

bool schreibenStueckweise(const QString& ziel, const std::function<bool(const Stueckschreiber&)>& erzeugen,
                          QString* fehler)
{
    const Ablage ablage = ablagefinden(ziel, fehler);
    if (ablage.pfad.isEmpty())
        return false;
    const QString zwischen = zwischenname(ablage.pfad);
    const auto fuellen = [&](int fd) {
        bool geschrieben = true;
        const bool erzeugt = erzeugen([&](const QByteArray& stueck) {
            geschrieben = allesschreiben(fd, stueck.constData(), stueck.size(), zwischen);
            return geschrieben;
        });
        if (!geschrieben)
            return scheitern(fehler, QStringLiteral("Schreiben von"), zwischen);
        return erzeugt;
    };
    return zwischendateibauen(zwischen, fehler, fuellen, ablage.vorhanden ? &ablage.info : nullptr)
           && umbenennen(zwischen, ablage.pfad, fehler, true);
}

bool schreiben(const QString& ziel, const QByteArray& inhalt, QString* fehler)
{
    return schreibenStueckweise(ziel, [&](const Stueckschreiber& schreiber) { return schreiber(inhalt); }, fehler);
}

QString kopievorbereiten(const QString& quelle, const QString& ziel, QString* fehler)
{
    const QString zwischen = zwischenname(ziel);
    entfernen(zwischen);
    Schreibpunkte::vorAenderung(Art::Verknuepfen, zwischen);
    if (::link(name(quelle).constData(), name(zwischen).constData()) == 0)
        return zwischen;
    const bool ok = zwischendateibauen(
        zwischen, fehler, [&](int fd) { return inhaltkopieren(quelle, fd, zwischen, fehler); }, nullptr,
        quellmodus(quelle));
    return ok ? zwischen : QString();
}

bool kopieren(const QString& quelle, const QString& ziel, QString* fehler)
{
    const QString zwischen = zwischenname(ziel);
    return zwischendateibauen(
               zwischen, fehler, [&](int fd) { return inhaltkopieren(quelle, fd, zwischen, fehler); }, nullptr,
               quellmodus(quelle))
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
        *fehler = schrittfehler(QStringLiteral("Anlegen einer Datei in"), ordnername, letzterfehler)
                  + (Dateirechte::rechtefehler(letzterfehler) ? QStringLiteral(". ") + Dateirechte::rechtebefund(ordnername)
                                                              : QString());
    return ok;
}

bool ordneranlegen(const QString& ziel, const QStringList& dateien, QString* fehler)
{
    struct stat info{};
    if (::lstat(name(ziel).constData(), &info) == 0) {
        // A link the account may not follow for want of rights on the way
        // is named by the folder that bars it.
        const int gesperrt = S_ISLNK(info.st_mode) ? verknuepfungsende(ziel).fehlernummer : 0;
        if (Dateirechte::rechtefehler(gesperrt)) {
            errno = gesperrt;
            return scheiternmitrechten(fehler, QStringLiteral("Anlegen von"), ziel);
        }
        errno = S_ISLNK(info.st_mode) ? ELOOP : EEXIST;
        return scheitern(fehler, QStringLiteral("Anlegen von"), ziel);
    }
    const QString zwischen = zwischenname(ziel);
    ordnerentfernen(zwischen);
    Schreibpunkte::vorAenderung(Art::Anlegen, zwischen);
    if (::mkdir(name(zwischen).constData(), Dateirechte::privatordner) != 0)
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
        struct stat quelle{};
        ::fstat(ein.fd(), &quelle);
        const QString kopie = zwischen + QLatin1Char('/') + QFileInfo(datei).fileName();
        ok = zwischendateibauen(
            kopie, fehler, [&](int fd) { return inhaltkopieren(ein, datei, fd, kopie, fehler); }, nullptr,
            quelle.st_mode);
        if (!ok)
            break;
    }
    ok = ok
         && (Dateirechte::ordnerfreigeben(zwischen, ordnervon(ziel))
             || scheitern(fehler, QStringLiteral("Setzen der Rechte von"), zwischen))
         && (ordnersynchronisieren(zwischen) || scheitern(fehler, QStringLiteral("Sichern von"), zwischen));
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

Privatordner::Privatordner(const QString& ziel) : m_ziel(ziel)
{
    // Made with mkdir(), which never follows a link and fails on any name
    // already taken: nobody else can own or point it elsewhere.
    for (int versuch = 0; versuch < 8; ++versuch) {
        const QString zufall = QString::number(QRandomGenerator::system()->generate64(), 36);
        const QString pfad = zwischenname(ziel + QLatin1Char('.') + zufall);
        Schreibpunkte::vorAenderung(Art::Anlegen, pfad);
        if (::mkdir(name(pfad).constData(), Dateirechte::privatordner) == 0) {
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
    QByteArray verweis;
    if (!verknuepfungstext(quelle, verweis))
        return false;
    Schreibpunkte::vorAenderung(Art::Verknuepfen, ziel);
    return ::symlink(verweis.constData(), name(ziel).constData()) == 0;
}

namespace {

// The file `ort` opened with `art` to append to it; made when missing (then
// `neu`), for the user alone. A link appearing at the name meanwhile is not
// followed.
int anhaengeoeffnen(const QString& ort, int art, bool& neu)
{
    for (int versuch = 0; versuch < 3; ++versuch) {
        const int fd = ::open(name(ort).constData(), art | O_CREAT | O_EXCL, Dateirechte::privatdatei);
        neu = fd >= 0;
        if (fd >= 0 || errno != EEXIST)
            return fd;
        // Removed again in between: made anew.
        const int vorhanden = ::open(name(ort).constData(), art);
        if (vorhanden >= 0 || errno != ENOENT)
            return vorhanden;
    }
    return -1;
}

} // namespace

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
    bool neu = false;
    Deskriptor datei(anhaengeoeffnen(ort, (kopflaenge > 0 ? O_RDWR : O_WRONLY) | O_APPEND | O_NOFOLLOW | O_CLOEXEC, neu));
    if (!datei.offen()) {
        // Refused a new file, the folder is to blame; else the file.
        const int nummer = errno;
        const bool ordner = Dateirechte::rechtefehler(nummer) && nichtvorhanden(ort);
        errno = nummer;
        return ordner ? anlegenscheitern(fehler, ort) : scheiternmitrechten(fehler, QStringLiteral("Öffnen von"), ort);
    }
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
    if (!allesschreiben(datei.fd(), bytes.constData(), bytes.size(), ort))
        return scheitern(fehler, QStringLiteral("Schreiben von"), ort);
    if (neu && !Dateirechte::rechtegeben(datei.fd(), ort, nullptr))
        return scheitern(fehler, QStringLiteral("Setzen der Rechte von"), ort);
    return datei.schliessen() || scheitern(fehler, QStringLiteral("Schreiben von"), ort);
}

} // namespace Dateiersetzung

/*
 * Turns error numbers and the state of a path into the German sentences shown to the user.
 * `schrittfehler` joins step, file and reason; the reason comes from `systemgrund` for an error
 * number, or from `keinedateigrund` when what stands at the path, or where its link ends, explains
 * more. `scheitern` and `unbestaetigtmelden` read errno themselves, so they must be called
 * directly after the failed step, before another system call can change it. `scheitern` also
 * leaves the number in `letzterfehler`.
 */
#include "platform/DateiersetzungIntern.h"

#include "platform/Dialoge.h"

#include <QDir>

#include <cstring>

// How the file layer says what went wrong: the step, the file by the name
// the user knows, and the reason in German words.
namespace Dateiersetzung {

QString schrittfehler(const QString& was, const QString& pfad, int fehlernummer)
{
    return schrittfehler(was, pfad, systemgrund(fehlernummer));
}

// The three texts go in by one `arg` call, so a "%1" inside a file name stays as it is and is not
// filled in again. The path passes through `benutzername`, which turns a draft's temporary name
// into the one the user knows.
QString schrittfehler(const QString& was, const QString& pfad, const QString& grund)
{
    // A refusal always says why, even where no step could name it.
    return QStringLiteral("%1 \"%2\": %3")
        .arg(was, QDir::toNativeSeparators(benutzername(pfad)), grund.isEmpty() ? systemgrund(0) : grund);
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
    // Reached when a caller had no reason to give: `schrittfehler` with an empty `grund` asks for
    // number 0.
    case 0: return QStringLiteral("unbekannter Fehler");
    default: return QStringLiteral("Systemfehler %1 (%2)").arg(fehlernummer).arg(QString::fromLocal8Bit(std::strerror(fehlernummer)));
    }
}

QString leereverknuepfunggrund()
{
    return QStringLiteral("sie ist eine Verknüpfung, die zu keiner Datei führt");
}

QString artgrund(const struct stat& info)
{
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

// Returns the empty text when a plain file stands at the end of `pfad`; `oeffnungsgrund` relies on
// this to fall back to the error number.
QString keinedateigrund(const QString& pfad)
{
    const Verknuepfungsende ende = verknuepfungsende(pfad);
    // Asked first: a link that is not followed is refused as such, whatever its end would show.
    if (ende.fremd)
        return fremdeverknuepfungsgrund(*ende.fremd);
    if (ende.fehlernummer != 0) {
        // Only ELOOP can come from links leading in a ring; for other numbers `schleife` stays
        // empty and the general reasons below apply.
        if (const QString schleife = ende.fehlernummer == ELOOP ? verknuepfungsschleifengrund(pfad) : QString();
            !schleife.isEmpty())
            return schleife;
        // With ENOENT, a missing file is "nicht vorhanden", while a link standing at the name is
        // said to lead to no file.
        return istverknuepfung(pfad) ? leereverknuepfunggrund() : systemgrund(ende.fehlernummer);
    }
    return artgrund(ende.info);
}

QString leereverknuepfungsrat(const QString& pfad, const QString& was, const QString& danach)
{
    if (!istverknuepfung(pfad))
        return QString();
    // Where the link really leads: a relative link in a data folder that is
    // itself a link counts from where that folder stands, not from its name.
    const Verknuepfungsende ende = verknuepfungsende(pfad);
    // Only a missing target suggests a drive that is not connected. With EACCES, for example, or a
    // target that exists, this advice would mislead, so none is given.
    if (ende.fehlernummer != ENOENT && ende.fehlernummer != ENOTDIR)
        return QString();
    return QStringLiteral("Die Verknüpfung führt nach „%1“, wo nichts steht: vermutlich ist das Laufwerk oder die "
                          "Freigabe, auf der %2 liegt, nicht verbunden. Bitte verbinden Sie das Laufwerk oder die "
                          "Freigabe und %3.")
        .arg(QDir::toNativeSeparators(ende.pfad), was, danach);
}

// What stands at the path outweighs the number: a folder is named as a folder, while a plain file
// that failed with EACCES gives "keine Berechtigung". The number comes as a parameter, so the
// lookups here may change errno.
QString oeffnungsgrund(const QString& pfad, int fehlernummer)
{
    const QString grund = keinedateigrund(pfad);
    return grund.isEmpty() ? systemgrund(fehlernummer) : grund;
}

void unbestaetigtmelden(const QString& ziel)
{
    // Taken before anything else, since building and showing the message may change errno.
    const QString grund = systemgrund(errno);
    // A file put into a folder still being built is named where it will stand.
    meldung(QStringLiteral("Die Datei\r\n\r\n%1\r\n\r\nwurde gespeichert, das Betriebssystem hat aber nicht bestätigt, "
                           "dass sie dauerhaft auf dem Datenträger steht (%2). Fällt jetzt der Strom aus oder "
                           "wird das Netzlaufwerk getrennt, kann der vorige Stand zurückkehren. Bitte sichern Sie "
                           "Ihre Daten bei nächster Gelegenheit.")
                .arg(QDir::toNativeSeparators(benutzername(ziel)), grund),
            Symbol::Warnung);
}

bool scheitern(QString* fehler, const QString& was, const QString& pfad)
{
    // Kept even when `fehler` is null, and before the text is built, which may change errno.
    letzterfehler = errno;
    if (fehler)
        *fehler = schrittfehler(was, pfad, errno);
    // Always false, so a caller can fail with `return scheitern(...)`.
    return false;
}

} // namespace Dateiersetzung

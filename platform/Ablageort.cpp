#include "platform/Ablageort.h"

#include "platform/DateiersetzungIntern.h"

#include <QDir>

#include <cstdlib>

namespace Dateiersetzung {

namespace {

// The system's own bound on the links it follows for one name.
constexpr int hoechstverknuepfungen = 40;

QByteArray ohneschraegstrich(QByteArray pfad)
{
    while (pfad.size() > 1 && pfad.endsWith('/'))
        pfad.chop(1);
    return pfad;
}

QByteArray anfuegen(const QByteArray& ordner, const QByteArray& eintrag)
{
    return ordner.endsWith('/') ? ordner + eintrag : ordner + '/' + eintrag;
}

// `pfad` with every link in it resolved by the system; empty (errno
// telling why) when that fails.
QByteArray echterpfad(const QByteArray& pfad)
{
    char* echt = ::realpath(pfad.constData(), nullptr);
    if (!echt)
        return QByteArray();
    const QByteArray ergebnis(echt);
    std::free(echt);
    return ergebnis;
}

// The name `pfad` stands under in the real folder it stands in: the last
// part of the name itself is left as it is (it may be a link, or missing).
// A name that ends in "." or ".." names a folder by its way there, which
// the system resolves whole. Empty (errno telling why) when the folder
// cannot be resolved.
QByteArray imechtenordner(const QByteArray& pfad)
{
    const qsizetype schnitt = pfad.lastIndexOf('/');
    const QByteArray letzter = pfad.mid(schnitt + 1);
    if (letzter.isEmpty() || letzter == "." || letzter == "..")
        return echterpfad(pfad);
    const QByteArray eltern = echterpfad(schnitt <= 0 ? QByteArray("/") : pfad.left(schnitt));
    return eltern.isEmpty() ? QByteArray() : anfuegen(eltern, letzter);
}

Verknuepfungsende unaufloesbar(const QByteArray& pfad, int fehlernummer)
{
    Verknuepfungsende ende;
    ende.pfad = QDir::cleanPath(QFile::decodeName(pfad));
    ende.fehlernummer = fehlernummer;
    return ende;
}

} // namespace

Verknuepfungsende verknuepfungsende(const QString& pfad)
{
    QByteArray ziel = ohneschraegstrich(
        name(QDir::isRelativePath(pfad) ? QDir::currentPath() + QLatin1Char('/') + pfad : pfad));
    for (int schritt = 0;; ++schritt) {
        const QByteArray ort = imechtenordner(ziel);
        if (ort.isEmpty())
            return unaufloesbar(ziel, errno);
        Verknuepfungsende ende;
        ende.pfad = QFile::decodeName(ort);
        if (::lstat(ort.constData(), &ende.info) != 0)
            ende.fehlernummer = errno;
        if (ende.fehlernummer != 0 || !S_ISLNK(ende.info.st_mode))
            return ende;
        if (schritt == hoechstverknuepfungen) {
            ende.fehlernummer = ELOOP;
            return ende;
        }
        QByteArray text;
        if (!verknuepfungstext(ende.pfad, text)) {
            ende.fehlernummer = errno;
            return ende;
        }
        // A relative link's text counts from the real folder the link
        // stands in, never from the name it was reached by.
        ziel = ohneschraegstrich(text.startsWith('/') ? text : anfuegen(ort.left(ort.lastIndexOf('/') + 1), text));
    }
}

QString ordnerort(const QString& ordner)
{
    return verknuepfungsende(ordner).pfad;
}

Ablage ablagefinden(const QString& pfad, QString* fehler)
{
    Ablage ablage;
    const bool gefunden = ::lstat(name(pfad).constData(), &ablage.info) == 0;
    if (!gefunden || !S_ISLNK(ablage.info.st_mode)) {
        ablage.pfad = pfad;
        ablage.vorhanden = gefunden && S_ISREG(ablage.info.st_mode);
        return ablage;
    }
    // The new version is built beside the file itself and renamed over it
    // there, in that file's own folder: renaming over the link would make
    // it a plain file and leave the file it led to with the old text.
    const Verknuepfungsende ende = verknuepfungsende(pfad);
    if (ende.fehlernummer == 0 && S_ISREG(ende.info.st_mode)) {
        ablage.pfad = ende.pfad;
        ablage.vorhanden = true;
        ablage.info = ende.info;
        return ablage;
    }
    // Whatever leads nowhere is named as a link that leads to no file; a
    // folder on the way that may not be searched by its reason.
    const bool insleere = ende.fehlernummer == ENOENT || ende.fehlernummer == ENOTDIR || ende.fehlernummer == ELOOP;
    const QString grund = ende.fehlernummer == 0 ? artgrund(ende.info)
                          : insleere             ? leereverknuepfunggrund()
                                                 : systemgrund(ende.fehlernummer);
    if (fehler)
        *fehler = schrittfehler(QStringLiteral("Schreiben von"), pfad, grund);
    errno = ende.fehlernummer == 0 || ende.fehlernummer == ELOOP ? ELOOP : insleere ? ENOENT : ende.fehlernummer;
    return Ablage();
}

QString ablageort(const QString& pfad, QString* fehler)
{
    return ablagefinden(pfad, fehler).pfad;
}

bool verknuepfungstext(const QString& pfad, QByteArray& text)
{
    text.resize(4096);
    const ssize_t laenge = ::readlink(name(pfad).constData(), text.data(), size_t(text.size()));
    if (laenge < 0)
        return false;
    if (laenge >= text.size()) {
        errno = ENAMETOOLONG;
        return false;
    }
    text.truncate(laenge);
    return true;
}

bool istverknuepfung(const QString& pfad)
{
    struct stat info{};
    return ::lstat(name(pfad).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool nichtvorhanden(const QString& pfad)
{
    struct stat info{};
    return ::lstat(name(pfad).constData(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

} // namespace Dateiersetzung

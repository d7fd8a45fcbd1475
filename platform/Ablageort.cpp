#include "platform/Ablageort.h"

#include "platform/DateiersetzungIntern.h"

#include <QDir>
#include <QSet>

#include <algorithm>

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

QByteArray absolut(const QString& pfad)
{
    return name(QDir::isRelativePath(pfad) ? QDir::currentPath() + QLatin1Char('/') + pfad : pfad);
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

// What following the links on the way to a name meets, the way the system
// follows them: name part by name part, a link's text in place of the
// link, counting every link.
struct Verknuepfungsweg
{
    int verknuepfungen = 0;
    // A link met a second time: the way leads round in a circle.
    bool kreis = false;
    // The first link met that is not to be followed; the way ends there.
    std::optional<Fremdeverknuepfung> fremd;
};

QList<QByteArray> namensteile(const QByteArray& pfad)
{
    return pfad.split('/');
}

Verknuepfungsweg verknuepfungswegfolgen(const QByteArray& pfad)
{
    Verknuepfungsweg weg;
    QList<QByteArray> rest = namensteile(pfad);
    QByteArray ort("/");
    QSet<QByteArray> gesehen;
    // How many of the parts ahead came from links' texts, not from `pfad`.
    qsizetype ausverknuepfungen = 0;
    while (!rest.isEmpty()) {
        const QByteArray teil = rest.takeFirst();
        const bool ausverknuepfung = ausverknuepfungen > 0;
        ausverknuepfungen -= ausverknuepfung ? 1 : 0;
        if (teil.isEmpty() || teil == ".")
            continue;
        if (teil == "..") {
            ort = ort.left(std::max<qsizetype>(ort.lastIndexOf('/'), 1));
            continue;
        }
        const QByteArray naechster = anfuegen(ort, teil);
        struct stat info{};
        if (::lstat(naechster.constData(), &info) != 0)
            return weg;
        if (!S_ISLNK(info.st_mode)) {
            ort = naechster;
            continue;
        }
        if (struct stat ordner{}; ::lstat(ort.constData(), &ordner) == 0
                                  && !Dateirechte::verknuepfungfolgbar(info, ordner)) {
            weg.fremd = Fremdeverknuepfung{QFile::decodeName(naechster), info.st_uid, QFile::decodeName(ort),
                                           ordner.st_uid, !ausverknuepfung && rest.isEmpty()};
            return weg;
        }
        if (gesehen.contains(naechster)) {
            weg.kreis = true;
            return weg;
        }
        gesehen.insert(naechster);
        QByteArray text;
        if (++weg.verknuepfungen > hoechstverknuepfungen || !verknuepfungstext(QFile::decodeName(naechster), text))
            return weg;
        if (text.startsWith('/'))
            ort = "/";
        const QList<QByteArray> teile = namensteile(text);
        ausverknuepfungen += teile.size();
        rest = teile + rest;
    }
    return weg;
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
    QByteArray ziel = ohneschraegstrich(absolut(pfad));
    // The links on the way are looked at one by one, as the system follows
    // them, before any is followed: a folder on the way resolved whole
    // would follow a link there unseen.
    if (Verknuepfungsweg weg = verknuepfungswegfolgen(ziel); weg.fremd) {
        Verknuepfungsende ende;
        ende.pfad = weg.fremd->pfad;
        ende.fehlernummer = EACCES;
        ::lstat(name(ende.pfad).constData(), &ende.info);
        ende.fremd = std::move(weg.fremd);
        return ende;
    }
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

QString fremdeverknuepfungsgrund(const Fremdeverknuepfung& fremd)
{
    return Dateirechte::fremdeverknuepfungsgrund(fremd.pfad, fremd.besitzer, fremd.ordner, fremd.ordnerbesitzer,
                                                 fremd.amnamen);
}

QString ordnerort(const QString& ordner)
{
    return verknuepfungsende(ordner).pfad;
}

namespace {

// Nothing may be written at `pfad`, for the reason `grund`.
Ablage abweisen(const QString& pfad, const QString& grund, int fehlernummer, QString* fehler)
{
    if (fehler)
        *fehler = schrittfehler(QStringLiteral("Schreiben von"), pfad, grund);
    errno = fehlernummer;
    return Ablage();
}

} // namespace

Ablage ablagefinden(const QString& pfad, QString* fehler)
{
    Ablage ablage;
    const bool gefunden = ::lstat(name(pfad).constData(), &ablage.info) == 0;
    // A folder on the way that is a circle or too long a chain of links.
    if (!gefunden && errno == ELOOP) {
        const QString grund = verknuepfungsschleifengrund(pfad);
        return abweisen(pfad, grund.isEmpty() ? systemgrund(ELOOP) : grund, ELOOP, fehler);
    }
    // A link not to be followed, at the name or on the way to it: nothing
    // is written where it leads, nor over the link, which is no file of
    // this account's to replace.
    const Verknuepfungsende ende = verknuepfungsende(pfad);
    if (ende.fremd)
        return abweisen(pfad, fremdeverknuepfungsgrund(*ende.fremd), EACCES, fehler);
    if (!gefunden || !S_ISLNK(ablage.info.st_mode)) {
        ablage.pfad = pfad;
        ablage.vorhanden = gefunden && S_ISREG(ablage.info.st_mode);
        return ablage;
    }
    // The new version is built beside the file itself and renamed over it
    // there, in that file's own folder: renaming over the link would make
    // it a plain file and leave the file it led to with the old text.
    if (ende.fehlernummer == 0 && S_ISREG(ende.info.st_mode)) {
        ablage.pfad = ende.pfad;
        ablage.vorhanden = true;
        ablage.info = ende.info;
        return ablage;
    }
    // Whatever leads nowhere is named as a link that leads to no file, or
    // as the circle or chain of links it is; a folder on the way that may
    // not be searched by its reason.
    const bool schleife = ende.fehlernummer == ELOOP;
    const bool insleere = ende.fehlernummer == ENOENT || ende.fehlernummer == ENOTDIR || schleife;
    const QString schleifengrund = schleife ? verknuepfungsschleifengrund(pfad) : QString();
    const QString grund = ende.fehlernummer == 0    ? artgrund(ende.info)
                          : !schleifengrund.isEmpty() ? schleifengrund
                          : insleere                  ? leereverknuepfunggrund()
                                                      : systemgrund(ende.fehlernummer);
    return abweisen(pfad, grund,
                    ende.fehlernummer == 0 || schleife ? ELOOP
                    : insleere                         ? ENOENT
                                                       : ende.fehlernummer,
                    fehler);
}

QString verknuepfungsschleifengrund(const QString& pfad)
{
    const Verknuepfungsweg weg = verknuepfungswegfolgen(absolut(pfad));
    const bool selbst = istverknuepfung(pfad);
    if (weg.kreis)
        return selbst ? QStringLiteral("sie ist eine Verknüpfung, die im Kreis auf sich selbst zurückführt")
                      : QStringLiteral("ein Ordner auf dem Weg zu ihr ist eine Verknüpfung, die im Kreis auf sich "
                                       "selbst zurückführt");
    if (weg.verknuepfungen > hoechstverknuepfungen)
        return (selbst ? QStringLiteral("sie ist eine Kette von mehr als %1 Verknüpfungen")
                       : QStringLiteral("der Weg zu ihr führt über eine Kette von mehr als %1 Verknüpfungen"))
            .arg(hoechstverknuepfungen);
    return QString();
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

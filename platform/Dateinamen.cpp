#include "platform/DateiersetzungIntern.h"

#include <QCryptographicHash>
#include <QDir>
#include <QMutex>
#include <QRegularExpression>
#include <QSysInfo>

#include <utility>

// The names a file goes by while it is built beside its final one, and the
// name the user knows it by meanwhile.
namespace Dateiersetzung {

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

} // namespace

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

namespace {

// The hex digits of a machine's mark in a temporary name.
constexpr qsizetype merkmallaenge = 8;

// The part a temporary name ends in: ".<rechner>_<merkmal>-<pid>.zeb-neu",
// ".<rechner>-<pid>.zeb-neu" as the version before wrote it, or
// ".<pid>.zeb-neu" as an earlier one did. A folded host name never holds a
// "_", so the three forms cannot be taken for one another.
QString zwischenteil()
{
    return QStringLiteral("\\.(?:([A-Za-z0-9-]+)(?:_([0-9a-f]{%1}))?-)?(\\d+)").arg(merkmallaenge)
           + QRegularExpression::escape(zwischenendung);
}

constexpr qsizetype kennungslaenge = 32;

// A host name as a part of a file name on any file system.
QString kennungaus(const QString& hostname)
{
    QString kennung = hostname.toLower();
    for (QChar& zeichen : kennung)
        if (!((zeichen >= u'a' && zeichen <= u'z') || (zeichen >= u'0' && zeichen <= u'9') || zeichen == u'-'))
            zeichen = u'-';
    if (kennung.isEmpty())
        return QStringLiteral("rechner");
    if (kennung.size() <= kennungslaenge)
        return kennung;
    // Two long names alike in their beginning still differ in the end.
    const QByteArray pruefsumme =
        QCryptographicHash::hash(kennung.toUtf8(), QCryptographicHash::Sha1).toHex().left(7);
    return kennung.left(kennungslaenge - 8) + QLatin1Char('-') + QString::fromLatin1(pruefsumme);
}

// What tells a machine apart where the folded host names do not: the
// system's machine id, which differs between two machines installed alike,
// and the host name unfolded ("Kasse_1" is not "kasse.1").
QString merkmalaus(const QByteArray& maschinenid, const QString& hostname)
{
    QCryptographicHash summe(QCryptographicHash::Sha1);
    summe.addData(maschinenid);
    summe.addData(QByteArrayView("\n"));
    summe.addData(hostname.toUtf8());
    return QString::fromLatin1(summe.result().toHex().left(merkmallaenge));
}

Rechner rechneraus(const QString& hostname, const QByteArray& maschinenid)
{
    return {kennungaus(hostname), merkmalaus(maschinenid, hostname)};
}

struct Rechnerangabe
{
    QMutex sperre;
    std::optional<Rechner> vorgabe;
};

Rechnerangabe& rechnerangabe()
{
    static Rechnerangabe angabe;
    return angabe;
}

Rechner dieserrechner()
{
    {
        Rechnerangabe& angabe = rechnerangabe();
        const QMutexLocker halten(&angabe.sperre);
        if (angabe.vorgabe)
            return *angabe.vorgabe;
    }
    // Asked once: a run's own temporary names must go on telling it apart.
    static const Rechner echt = rechneraus(QSysInfo::machineHostName(), QSysInfo::machineUniqueId());
    return echt;
}

} // namespace

QString rechnerkennung()
{
    return dieserrechner().kennung;
}

QString rechnermerkmal()
{
    return dieserrechner().merkmal;
}

bool Zwischenstand::vondiesemrechner() const
{
    if (rechner.isEmpty())
        return true;
    const Rechner hier = dieserrechner();
    // A name without the mark is judged by the host name alone, as the
    // version that wrote it judged it.
    return rechner == hier.kennung && (merkmal.isEmpty() || merkmal == hier.merkmal);
}

Rechnervorgabe::Rechnervorgabe(const QString& hostname, const QByteArray& maschinenid)
{
    Rechnerangabe& angabe = rechnerangabe();
    const QMutexLocker halten(&angabe.sperre);
    m_alt = std::exchange(angabe.vorgabe, rechneraus(hostname, maschinenid));
}

Rechnervorgabe::~Rechnervorgabe()
{
    Rechnerangabe& angabe = rechnerangabe();
    const QMutexLocker halten(&angabe.sperre);
    angabe.vorgabe = m_alt;
}

QString benutzername(const QString& pfad)
{
    // A file built beside a file that is itself built beside its target
    // (an archive checked before it takes its name) carries two such parts.
    static const QRegularExpression zwischenteile(QStringLiteral("(%1)+(?=/|$)").arg(zwischenteil()));
    if (const QString ziel = entwurfsziel(pfad); !ziel.isEmpty())
        return ziel;
    const QString name = QString(pfad).remove(zwischenteile);
    const QString ziel = entwurfsziel(name);
    return ziel.isEmpty() ? name : ziel;
}

QString zwischenname(const QString& ziel)
{
    const Rechner hier = dieserrechner();
    return ziel + QLatin1Char('.') + hier.kennung + QLatin1Char('_') + hier.merkmal + QLatin1Char('-')
           + QString::number(::getpid()) + zwischenendung;
}

std::optional<Zwischenstand> zwischenstand(const QString& name)
{
    static const QRegularExpression muster(QStringLiteral("^(.+)%1(-journal)?$").arg(zwischenteil()));
    const QRegularExpressionMatch treffer = muster.match(name);
    if (!treffer.hasMatch())
        return std::nullopt;
    return Zwischenstand{treffer.captured(1), treffer.captured(2), treffer.captured(3),
                         treffer.captured(4).toLongLong(), treffer.capturedLength(5) > 0};
}

} // namespace Dateiersetzung

#include "platform/DateiersetzungIntern.h"

#include <QDir>
#include <QMutex>
#include <QRegularExpression>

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

} // namespace Dateiersetzung

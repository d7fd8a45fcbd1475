/*
 * Builds a German locale with localedef on first use and switches the C library's number category
 * to it. The constructor must point LOCPATH at the built folder before it calls setlocale(), and
 * then proves the switch by printing 1.5.
 */
#include "support/DeutscheZahlenform.h"

#include <QDir>
#include <QProcess>

#include <clocale>
#include <cstdio>

namespace {

constexpr const char* gebietsschemaname = "de_DE.UTF-8";

// The folder holding the built locale; empty when it could not be built.
QString gebietsschemaordner()
{
    static QTemporaryDir ordner;
    static bool gebaut = [] {
        if (!ordner.isValid())
            return false;
        QProcess lauf;
        lauf.start(QStringLiteral("localedef"), {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                                                 QStringLiteral("UTF-8"), ordner.filePath(QString::fromLatin1(gebietsschemaname))});
        lauf.waitForFinished(60000);
        // The folder decides, not the exit code: localedef can report mere warnings with a nonzero
        // one.
        return QDir(ordner.filePath(QString::fromLatin1(gebietsschemaname))).exists();
    }();
    return gebaut ? ordner.path() : QString();
}

} // namespace

// The name is copied, because a later setlocale() may overwrite the string it returned.
DeutscheZahlenform::DeutscheZahlenform() : m_alt(std::setlocale(LC_NUMERIC, nullptr))
{
    const QString ordner = gebietsschemaordner();
    if (!ordner.isEmpty())
        qputenv("LOCPATH", QFile::encodeName(ordner));
    if (!std::setlocale(LC_NUMERIC, gebietsschemaname))
        return;
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    m_aktiv = QByteArray(probe) == "1,5";
}

DeutscheZahlenform::~DeutscheZahlenform()
{
    std::setlocale(LC_NUMERIC, m_alt.constData());
    qunsetenv("LOCPATH");
}

/*
 * Makes a folder refuse new entries by its mode and, under root, by changing the file system
 * identity of the calling thread. Handing over the home and setting owner and mode need root's
 * rights, so they come before setfsuid(), and the destructor takes those rights back before it
 * restores the mode. The object must therefore die on the thread that made it.
 */
#include "support/Schreibschutz.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t niemand = 65534;

QByteArray name(const QString& pfad)
{
    return QFile::encodeName(pfad);
}

// Everything below `heim` and `heim` itself, links not followed.
void uebergeben(const QString& heim)
{
    ::lchown(name(heim).constData(), niemand, gid_t(-1));
    QDirIterator eintraege(heim, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                           QDirIterator::Subdirectories);
    while (eintraege.hasNext())
        ::lchown(name(eintraege.next()).constData(), niemand, gid_t(-1));
}

} // namespace

Schreibschutz::Schreibschutz(const QString& ordner, const QString& heim) : m_ordner(ordner)
{
    const bool root = ::geteuid() == 0;
    if (root)
        uebergeben(heim);
    if (!QDir().mkpath(ordner)) {
        ADD_FAILURE() << "kein Ordner " << ordner.toStdString();
        return;
    }
    ::chmod(name(ordner).constData(), 0555);
    if (root) {
        ::chown(name(ordner).constData(), 0, 0);
        ::setfsuid(niemand);
        m_fremdeskonto = true;
    }
}

Schreibschutz::~Schreibschutz()
{
    if (m_fremdeskonto)
        ::setfsuid(0);
    ::chmod(name(m_ordner).constData(), 0755);
}

// Tries it out with a folder, which is removed again if it could be made.
bool Schreibschutz::wirksam() const
{
    const QByteArray probe = name(m_ordner + QStringLiteral("/.probe"));
    if (::mkdir(probe.constData(), 0700) != 0)
        return true;
    ::rmdir(probe.constData());
    return false;
}

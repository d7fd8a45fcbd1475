/*
 * Makes working copies of a club database in temporary folders and redirects the global data
 * folder for a while. The copies go through `datenbankkopieErneuern`, and changes to them run on a
 * plain sqlite3 connection that is closed before the copy is used.
 */
#include "Vereinskopie.h"

#include "core/Datenordner.h"

#include <QFile>

#include <sqlite3.h>

#include <memory>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Opened without the create flag, so a missing file is a failure and not a new empty database. The
// handle is closed on failure too.
bool anpassenMit(const QString& pfad, const std::function<bool(sqlite3*)>& anpassen)
{
    sqlite3* db = nullptr;
    const bool ok = sqlite3_open_v2(pfad.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
                    && anpassen(db);
    sqlite3_close(db);
    return ok;
}

} // namespace

// Both paths are built from `m_ordner`, which must therefore stay declared before them.
Vereinskopie::Vereinskopie(const QString& original, const std::function<bool(sqlite3*)>& anpassen)
    : m_vorlage(anpassen ? m_ordner.filePath(QStringLiteral("vorlage.mdb")) : original)
    , m_kopie(m_ordner.filePath(QStringLiteral("zeb7.mdb")))
{
    // Without a step the club itself is the template: it is only read.
    m_bereit = m_ordner.isValid() && (!anpassen || (QFile::copy(original, m_vorlage) && anpassenMit(m_vorlage, anpassen)))
               && kopieren();
}

bool Vereinskopie::erneuern() const
{
    return m_bereit && kopieren();
}

bool Vereinskopie::kopieren() const
{
    return datenbankkopieErneuern(m_vorlage, m_kopie);
}

bool datenbankkopieErneuern(const QString& vorlage, const QString& ziel)
{
    // `QFile::copy` does not overwrite, so the old file has to go first.
    for (const char* rest : {"", "-journal", "-wal", "-shm"})
        QFile::remove(ziel + QLatin1String(rest));
    if (!QFile::copy(vorlage, ziel))
        return false;
    const int fd = ::open(QFile::encodeName(ziel).constData(), O_RDWR | O_CLOEXEC);
    const bool ok = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    return ok;
}

QString bleibendeKopie(const QString& original, const char* sql)
{
    // Static, because a QTemporaryDir deletes its folder when destroyed.
    static std::vector<std::unique_ptr<QTemporaryDir>> ordner;
    ordner.push_back(std::make_unique<QTemporaryDir>());
    const QString kopie = ordner.back()->filePath(QStringLiteral("zeb7.mdb"));
    const bool ok = ordner.back()->isValid() && datenbankkopieErneuern(original, kopie)
                    && (!sql || anpassenMit(kopie, [sql](sqlite3* db) {
                            return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
                        }));
    return ok ? kopie : QString();
}

Laufordner::Laufordner() : m_alt(datenordner)
{
    datenordner = m_ordner.path() + QLatin1Char('/');
}

// Puts back the folder found at construction, so nested objects must end in reverse order.
Laufordner::~Laufordner()
{
    datenordner = m_alt;
}

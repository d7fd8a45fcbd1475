#include "Engineabfrage.h"

#include "platform/Datenbank.h"
#include "platform/DatenbankKollation.h"

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

Engineverbindung::Engineverbindung(const QString& pfad)
{
    if (sqlite3_open_v2(pfad.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
        || !kollationenRegistrieren(m_db)) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}

Engineverbindung::~Engineverbindung()
{
    sqlite3_close(m_db);
}

long Engineverbindung::abfrageLesen(const QString& jetSql)
{
    const QByteArray sql = Datenbank::uebersetzen(jetSql).toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        return -1;
    long zeilen = 0;
    const int spalten = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < spalten; ++i)
            benchmark::DoNotOptimize(sqlite3_column_text(st, i));
        ++zeilen;
    }
    sqlite3_finalize(st);
    return zeilen;
}

void abfragenMessen(benchmark::State& state, const QString& pfad, const QStringList& abfragen)
{
    if (pfad.isEmpty()) {
        state.SkipWithError("Start fehlgeschlagen");
        return;
    }
    Engineverbindung verbindung(pfad);
    for (auto _ : state) {
        long zeilen = 0;
        for (const QString& abfrage : abfragen)
            zeilen += verbindung.abfrageLesen(abfrage);
        benchmark::DoNotOptimize(zeilen);
    }
}

bool berichtsbytesErsetzen(const QByteArray& bytes, const QString& ziel)
{
    const QByteArray name = QFile::encodeName(ziel);
    const QByteArray zwischen = name + ".neu";
    const int fd = ::open(zwischen.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const bool ok = fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    if (fd >= 0)
        ::close(fd);
    return ok && ::rename(zwischen.constData(), name.constData()) == 0;
}

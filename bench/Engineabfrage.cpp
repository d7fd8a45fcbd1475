/*
 * Gives the benchmarks a bare sqlite3 side to measure against. A query for a database file goes
 * through Datenbank::uebersetzen into zeilenLesen, which both connection classes share; a
 * Zeilentabelle passes its SQL on untranslated. A failed opening leaves m_db null instead of
 * throwing, so callers ask offen(). The two functions that replace a file differ only in the flag
 * they hand to bytesErsetzen.
 */
#include "Engineabfrage.h"

#include "platform/Datenbank.h"
#include "platform/DatenbankKollation.h"

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

Engineverbindung::Engineverbindung(const QString& pfad)
{
    // sqlite3 can hand back a handle even when opening fails, so it is closed here too; closing a
    // null handle does nothing. Without the collations the connection counts as not opened.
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

namespace {

long zeilenLesen(sqlite3* db, const QByteArray& sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return -1;
    }
    long zeilen = 0;
    const int spalten = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        // Asking for text makes sqlite3 convert numbers as well, so the full cost of fetching a
        // row is paid.
        for (int i = 0; i < spalten; ++i)
            benchmark::DoNotOptimize(sqlite3_column_text(st, i));
        ++zeilen;
    }
    sqlite3_finalize(st);
    return zeilen;
}

} // namespace

long Engineverbindung::abfrageLesen(const QString& jetSql)
{
    return zeilenLesen(m_db, Datenbank::uebersetzen(jetSql).toUtf8());
}

QString literal(const QString& text)
{
    // replace() works in place, hence the copy. Doubling the quotes keeps the text one literal:
    // O'Neil becomes 'O''Neil'.
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

QString mitWerten(const QString& sql, const QVariantList& werte)
{
    QString ergebnis;
    qsizetype naechster = 0;
    // The loop runs over the statement, not the result, so a "?" inside an inserted value is not
    // filled again. "ID = ? and Name = ?" with 7 and O'Neil gives "ID = 7 and Name = 'O''Neil'".
    // Once the values run out, further "?" stay as they are.
    for (const QChar c : sql) {
        if (c != QLatin1Char('?') || naechster >= werte.size()) {
            ergebnis += c;
            continue;
        }
        const QVariant& wert = werte[naechster++];
        const bool zahl = wert.typeId() == QMetaType::Int || wert.typeId() == QMetaType::LongLong
                          || wert.typeId() == QMetaType::Double;
        // Null is tested first, because a null variant can still carry a number type.
        ergebnis += wert.isNull() ? QStringLiteral("null") : zahl ? wert.toString() : literal(wert.toString());
    }
    return ergebnis;
}

void abfragenMessen(benchmark::State& state, const QString& pfad, const QStringList& abfragen)
{
    if (pfad.isEmpty()) {
        state.SkipWithError("Start fehlgeschlagen");
        return;
    }
    // Opened before the loop, so connecting is not part of the measured time.
    Engineverbindung verbindung(pfad);
    for (auto _ : state) {
        long zeilen = 0;
        for (const QString& abfrage : abfragen)
            zeilen += verbindung.abfrageLesen(abfrage);
        benchmark::DoNotOptimize(zeilen);
    }
}

namespace {

bool bytesErsetzen(const QByteArray& bytes, const QString& ziel, bool synchron)
{
    const QByteArray name = QFile::encodeName(ziel);
    const QByteArray zwischen = name + ".neu";
    const int fd = ::open(zwischen.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // A short write counts as a failure, and the flag is settled before the rename, so `ziel`
    // keeps its old content when writing fails.
    const bool ok = fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size()
                    && (!synchron || ::fsync(fd) == 0);
    if (fd >= 0)
        ::close(fd);
    if (!ok || ::rename(zwischen.constData(), name.constData()) != 0)
        return false;
    if (!synchron)
        return true;
    // The rename is an entry in the folder, so the folder is synced as well. A false from here on
    // means the new bytes are already in place but not confirmed on the disk.
    const int ordner = ::open(QFile::encodeName(QFileInfo(ziel).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    const bool gesichert = ordner >= 0 && ::fsync(ordner) == 0;
    if (ordner >= 0)
        ::close(ordner);
    return gesichert;
}

} // namespace

bool berichtsbytesErsetzen(const QByteArray& bytes, const QString& ziel)
{
    return bytesErsetzen(bytes, ziel, false);
}

bool dateibytesSicherErsetzen(const QByteArray& bytes, const QString& ziel)
{
    return bytesErsetzen(bytes, ziel, true);
}

Zeilentabelle::Zeilentabelle(const QVector<QStringList>& zeilen)
{
    if (sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK
        || !kollationenRegistrieren(m_db)) {
        sqlite3_close(m_db);
        m_db = nullptr;
        return;
    }
    // The widest row sets the number of columns, at least one, since a table without columns
    // cannot be created. Two columns give "s1 text, s2 text" and "?, ?".
    qsizetype spalten = 1;
    for (const QStringList& zeile : zeilen)
        spalten = std::max(spalten, zeile.size());
    QStringList namen, platzhalter;
    for (qsizetype i = 1; i <= spalten; ++i) {
        namen << QStringLiteral("s%1 text").arg(i);
        platzhalter << QStringLiteral("?");
    }
    const QByteArray anlegen = QStringLiteral("create table zeilen (%1)").arg(namen.join(QLatin1String(", "))).toUtf8();
    const QByteArray einfuegen =
        QStringLiteral("insert into zeilen values (%1)").arg(platzhalter.join(QLatin1String(", "))).toUtf8();
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_exec(m_db, anlegen.constData(), nullptr, nullptr, nullptr) == SQLITE_OK
              && sqlite3_exec(m_db, "begin", nullptr, nullptr, nullptr) == SQLITE_OK
              && sqlite3_prepare_v2(m_db, einfuegen.constData(), -1, &st, nullptr) == SQLITE_OK;
    for (const QStringList& zeile : zeilen) {
        if (!ok)
            break;
        for (qsizetype i = 0; i < spalten; ++i) {
            // value() returns an empty string past the end of a short row, so missing cells are
            // stored as empty text. The bytes die with this pass of the loop, before the step, so
            // sqlite3 must take its own copy.
            const QByteArray text = zeile.value(i).toUtf8();
            sqlite3_bind_text(st, int(i) + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        ok = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
    }
    // Finalised before a possible close, which sqlite3 refuses while a statement is still open.
    sqlite3_finalize(st);
    if (!ok || sqlite3_exec(m_db, "commit", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}

Zeilentabelle::~Zeilentabelle()
{
    sqlite3_close(m_db);
}

long Zeilentabelle::lesen(const QString& sql)
{
    return m_db ? zeilenLesen(m_db, sql.toUtf8()) : -1;
}

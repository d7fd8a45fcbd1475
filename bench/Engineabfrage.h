#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct sqlite3;

namespace benchmark {
class State;
}

// The yardstick of every benchmark: the plain sqlite3 C API running the
// same query on the same file, every cell read as text, on a connection
// with the program's collations (the queries sort by them).
class Engineverbindung
{
public:
    explicit Engineverbindung(const QString& pfad);
    ~Engineverbindung();
    Engineverbindung(const Engineverbindung&) = delete;
    Engineverbindung& operator=(const Engineverbindung&) = delete;

    bool offen() const { return m_db != nullptr; }
    sqlite3* handle() const { return m_db; }
    // Prepares, steps through every row and finalises; the number of rows.
    long abfrageLesen(const QString& jetSql);

private:
    sqlite3* m_db = nullptr;
};

// The yardstick of an action with several queries: every iteration runs
// them all on `pfad`. Skipped when `pfad` is empty (no club was started).
void abfragenMessen(benchmark::State& state, const QString& pfad, const QStringList& abfragen);

// A report's bytes written as the program writes them (a new file beside
// `ziel`, renamed over it, not synced), for the yardstick of a step that
// writes a report. False when the file could not be written.
bool berichtsbytesErsetzen(const QByteArray& bytes, const QString& ziel);

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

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

// A text as an SQL literal.
QString literal(const QString& text);

// The statement with each "?" replaced in turn by its value as a literal
// (numbers as they are, everything else as quoted text): the engine
// connection runs the program's own statements without bound values.
QString mitWerten(const QString& sql, const QVariantList& werte);

// The yardstick of an action with several queries: every iteration runs
// them all on `pfad`. Skipped when `pfad` is empty (no club was started).
void abfragenMessen(benchmark::State& state, const QString& pfad, const QStringList& abfragen);

// A report's bytes written as the program writes them (a new file beside
// `ziel`, renamed over it, not synced), for the yardstick of a step that
// writes a report. False when the file could not be written.
bool berichtsbytesErsetzen(const QByteArray& bytes, const QString& ziel);
// The same for a file the program forces to the disk (SEPA.DAT, the bank
// files, the mail hand-over): the new file synced before the rename and
// its folder after it.
bool dateibytesSicherErsetzen(const QByteArray& bytes, const QString& ziel);

// Rows a step holds in memory (a list's names, generated results) as the
// engine's own table "zeilen" (text columns s1, s2 …) in an in-memory
// database with the program's collations: the yardstick of a step that
// reads and orders rows without asking the club's database.
class Zeilentabelle
{
public:
    explicit Zeilentabelle(const QVector<QStringList>& zeilen);
    ~Zeilentabelle();
    Zeilentabelle(const Zeilentabelle&) = delete;
    Zeilentabelle& operator=(const Zeilentabelle&) = delete;

    bool offen() const { return m_db != nullptr; }
    // Prepares, steps through every row reading each cell as text and
    // finalises; the number of rows, -1 when the statement fails.
    long lesen(const QString& sql);

private:
    sqlite3* m_db = nullptr;
};

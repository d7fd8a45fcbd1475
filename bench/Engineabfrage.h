#pragma once

#include <QString>

struct sqlite3;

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
    // Prepares, steps through every row and finalises; the number of rows.
    long abfrageLesen(const QString& jetSql);

private:
    sqlite3* m_db = nullptr;
};

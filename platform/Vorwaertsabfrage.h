#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <cstdint>
#include <string_view>

class Datenbank;
struct Feldinfo;
struct sqlite3_stmt;

// A query of the program's dialect read once from the first row to the
// last, each value as the file holds it (whole number, REAL, UTF-8 text,
// Null), without a copy of the rows: for a list that turns thousands of
// rows into texts once. A Recordset keeps every row to move and edit them;
// this keeps only the current one. The connection must outlive it.
class Vorwaertsabfrage
{
public:
    enum class Art { Null, Ganz, Gleitend, Text, Bytes };

    Vorwaertsabfrage(Datenbank& db, const QString& sql);
    // The same with values bound to "?" placeholders in order.
    Vorwaertsabfrage(Datenbank& db, const QString& sql, const QVariantList& parameter);
    ~Vorwaertsabfrage();
    Vorwaertsabfrage(const Vorwaertsabfrage&) = delete;
    Vorwaertsabfrage& operator=(const Vorwaertsabfrage&) = delete;

    // Runs the same query again from its first row with other values for
    // its placeholders, without translating and preparing it anew (a
    // query per member stays one statement). False when they cannot be
    // bound; fehler() then says why.
    bool neuBinden(const QVariantList& parameter);

    // False when the statement could not be prepared or a step failed;
    // fehler() then holds the engine's text.
    bool ok() const { return m_fehler.isEmpty(); }
    QString fehler() const { return m_fehler; }

    int spaltenanzahl() const;
    QString spaltenname(int spalte) const;

    // Steps to the next row: false after the last one or on a failure.
    bool naechste();

    Art art(int spalte) const;
    qint64 ganz(int spalte) const;
    double gleitend(int spalte) const;
    std::string_view text(int spalte) const; // UTF-8, or the bytes of Art::Bytes
    // The UTF-8 of a value `art` has just found to be Art::Text: a list of
    // thousands of cells asks the engine once less for each.
    std::string_view textwert(int spalte) const;
    // The value as a Recordset gives it for a column of this kind.
    QVariant programmwert(int spalte, const Feldinfo* feld) const;

private:
    bool binden(const QVariantList& parameter);

    sqlite3_stmt* m_anweisung = nullptr;
    QString m_fehler;
};

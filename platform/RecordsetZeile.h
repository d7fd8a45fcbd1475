#pragma once

#include <QByteArray>
#include <QVariant>

#include <string>

struct sqlite3_stmt;

// The values of one result row packed into one buffer, as SQLite gave them
// (whole number, REAL, UTF-8 text, bytes, Null). Ten thousand members with
// forty columns are read in one allocation per row; a value becomes a
// QVariant only when it is asked for.
class Rohzeile
{
public:
    Rohzeile() = default;

    // Columns `erste` to `erste + anzahl - 1` of the statement's current
    // row; `arbeitspuffer` is reused from row to row.
    static Rohzeile lesen(sqlite3_stmt* anweisung, int erste, int anzahl, std::string& arbeitspuffer);

    int anzahl() const;
    // As Datenbankwerte::roh() gives it: qint64, double, QString, QByteArray or invalid.
    QVariant wert(int spalte) const;
    // Binds the value of `spalte` to parameter `index`; SQLite's result code.
    int binden(sqlite3_stmt* anweisung, int index, int spalte) const;

private:
    enum Art : char { Null, Ganz, Gleitend, Text, Bytes };

    QByteArray m_daten; // count, offsets of the cells, then the cells: kind and content

    const char* zelle(int spalte) const;
    template <typename T>
    static void anhaengen(std::string& puffer, char art, const T& wert);
};

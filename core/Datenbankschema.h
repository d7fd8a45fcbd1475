#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The club database: its tables with their columns in order and its
// indexes, written as the creation statements of the program's SQL dialect.
namespace Datenbankschema {

struct Spalte
{
    const char* name;
    const char* typ; // "TEXT (40)", "DATETIME", "SHORT" ...
};

struct Index
{
    const char* name;
    const char* spalte;
};

struct Tabelle
{
    const char* name;
    std::vector<Spalte> spalten;
    std::vector<Index> indexe;
};

// The nine tables in the order of their creation.
const std::vector<Tabelle>& tabellen();

QString tabellenanweisung(const Tabelle& tabelle);   // "create table T(A TEXT (40), ...)"
QString indexanweisung(const Tabelle& tabelle, const Index& index); // "create index a on T(A)"

// Every statement of a new database, in order.
QStringList anlegeanweisungen();

} // namespace Datenbankschema

// Creates the database file at `datenbankpfad` with every table and index,
// and writes the default class and discipline files. On a failing statement
// the half-made file is removed; the result is then the German text of the
// fault, else the empty text.
QString datenbankanlegen();
// The same with the given creation statements (a test passes a failing one).
QString datenbankanlegen(const QStringList& anweisungen);

#pragma once

#include <QString>
#include <QVariant>

#include <optional>

class Betrag;
struct Feldinfo;
struct sqlite3_stmt;

// Values between the program and the file. The file keeps texts, ISO date
// texts ("2020-12-31", "2020-12-31 10:30:00"), whole numbers and REAL
// numbers (currency with at most four decimals, a single as the shortest
// decimal of its float); the program sees QString, QDate/QDateTime, int,
// float and Betrag.
namespace Datenbankwerte {

// The value of a result column as SQLite holds it (qint64, double,
// QString, QByteArray, or an invalid QVariant for Null).
QVariant roh(sqlite3_stmt* anweisung, int spalte);

// Binds a value as roh() gives them. SQLite's result code.
int binden(sqlite3_stmt* anweisung, int index, const QVariant& gespeichert);

// The program's value of a stored one: by the column's kind, or as it is
// (whole numbers as int where they fit) for a column without kind.
QVariant programmwert(const QVariant& gespeichert, const Feldinfo* feld);

// The amount of a currency column that stores a whole or a REAL number.
Betrag waehrungswert(qint64 gespeichert);
Betrag waehrungswert(double gespeichert);

// What a column of this kind stores for a value the program gives;
// nothing (and `fehler` says why) when the value does not fit.
std::optional<QVariant> speicherwert(const QVariant& wert, const Feldinfo& feld, QString* fehler);

// A bound parameter of a statement: stored by its own type.
QVariant parameterwert(const QVariant& wert);

// A single-precision value as the double of its shortest decimal form, so
// 9.3f is kept as 9.3 and a criteria "Ergebnis = 9.3" finds it.
double singleAlsDouble(float wert);

// "2020-12-31" or "2020-12-31 10:30:00" as QDate or QDateTime.
QVariant isoDatumLesen(QStringView text);

} // namespace Datenbankwerte

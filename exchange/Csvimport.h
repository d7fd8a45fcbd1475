#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class Datenbank;

// The member import from a semicolon-separated file: a header line, then
// one member per line. 35 member fields can each take one column of the
// file; every field value is trimmed, cut to its column and converted by
// the field's own rule.
namespace Csvimport {

constexpr int feldanzahl = 35;

struct Zielfeld
{
    const char* name;    // what the mapping shows, also the column of `Mitglieder`
    const char* hinweis; // the name field's tooltip, or ""
};
const std::array<Zielfeld, feldanzahl>& zielfelder();

// The column (from 1) each field takes, 0 when the field is not mapped.
using Zuordnung = std::array<int, feldanzahl>;

// The fields of a record: split at ";" outside double quotes (a quoted
// field may hold ";" and line ends), each trimmed.
// Column k (from 1) of a line that has fewer fields reads as empty.
QStringList felder(const QString& zeile);
QString feld(const QStringList& felder, int spalte);

// A line that holds nothing but ";" and blanks adds no member.
bool istLeer(const QString& zeile);

// The columns of `Mitglieder` a line gives, mapped fields and fixed
// values, in a fixed order.
std::vector<std::pair<QString, QVariant>> mitgliedswerte(const QStringList& felder, const Zuordnung& zuordnung);

struct Ergebnis
{
    int hinzugefuegt = 0;
    QStringList doppelte; // "surname first-name" of names that stood there before
};

// Adds one member per data line (`zeilen` without the header) in one
// transaction. `fortschritt` hears the count done and the new member's
// names. Nothing on a database failure (nothing added, `fehler` says why).
std::optional<Ergebnis> importieren(Datenbank& db, const QStringList& zeilen, const Zuordnung& zuordnung,
                                    const std::function<void(int, const QString&, const QString&)>& fortschritt,
                                    QString* fehler);

} // namespace Csvimport

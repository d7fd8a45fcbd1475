#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class Datenbank;

// The detail tables at the end of a member's block of the information
// sheet: bookings (only when the finance data is shown), honours, careers
// and offices, weapons and sports equipment, teams, achievement pins and
// results, in that order. A table the member has no row in is left out;
// every other one is its title, its header, a "-" line as long as the
// header, one line per row and an empty line. Cells are cut and padded to
// the widths of the header's columns; a cell with nothing to show keeps
// its width, so every later cell stays under its heading.
//
// The rows of a few members are read with a query per member and table
// (through the tables' member index); those of more members with one pass
// per table, however many there are: a sheet of every member of a large
// club costs seven queries, not seven per member.
class Infoblatttabellen
{
public:
    static constexpr qsizetype einzelabfragenBis = 50;

    // Reads the tables of `mitglieder`; `finanzenZeigen` false leaves the
    // bookings out.
    Infoblatttabellen(Datenbank& db, const QSet<int>& mitglieder, bool finanzenZeigen);

    // Why a table could not be read; none when all were read.
    const std::optional<QString>& fehler() const { return m_fehler; }

    // The tables of one member, each closed by an empty line.
    QStringList zeilen(int mitglied) const;

private:
    // Per table: the member's row lines, in the table's order.
    std::vector<QHash<int, QStringList>> m_zeilen;
    std::optional<QString> m_fehler;
};

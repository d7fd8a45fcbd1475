#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class Datenbank;
class Infoblattleser;

// The detail tables at the end of a member's block of the information
// sheet: bookings (only when the finance data is shown), honours, careers
// and offices, weapons and sports equipment, teams, achievement pins and
// results, in that order. A table the member has no row in is left out;
// every other one is its title, its header, a "-" line as long as the
// header, one line per row and an empty line. Cells are cut and padded to
// the widths of the header's columns; a cell with nothing to show keeps
// its width, so every later cell stays under its heading.
//
// The rows are read member by member, through a bound query per table
// (over the tables' member index) made once and bound again for each
// member, so a sheet of every member of a large club holds one member's
// rows at a time, never the tables of all.
class Infoblatttabellen
{
public:
    // Makes the queries; `finanzenZeigen` false leaves the bookings out.
    Infoblatttabellen(Datenbank& db, bool finanzenZeigen);
    ~Infoblatttabellen();
    Infoblatttabellen(const Infoblatttabellen&) = delete;
    Infoblatttabellen& operator=(const Infoblatttabellen&) = delete;

    // The tables of one member, each closed by an empty line; nothing when
    // a table could not be read (fehler() says why).
    std::optional<QStringList> zeilen(int mitglied);
    const std::optional<QString>& fehler() const { return m_fehler; }

private:
    Datenbank& m_db;
    bool m_finanzenZeigen;
    // Per table its query, made at the first member.
    std::vector<std::unique_ptr<Infoblattleser>> m_abfragen;
    std::optional<QString> m_fehler;
};

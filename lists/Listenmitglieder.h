#pragma once

#include <QString>
#include <QVector>

#include <array>

class Mitgliederlistenzugriff;

// Which members of the main list a member list takes: all rows or only the
// selected ones, and which statuses (`Aktiv` "A", "P", "V", "Z") count.
// The first three statuses and the row choice are remembered in the slots
// every member list shares; "Ausgetretene" never is.
struct Listenmitgliederwahl
{
    bool selektierte = false;
    std::array<bool, 4> status{};

    // Exact comparison: an empty or unknown `Aktiv` matches no box.
    bool statuspasst(const QString& aktiv) const;
    bool ohneStatus() const { return !status[0] && !status[1] && !status[2] && !status[3]; }

    static Listenmitgliederwahl gemerkte();
    void merken() const;
};

// The members of the rows a list takes, in the main list's display order:
// every row, or only those marked "X" in its "Selektiert" column.
QVector<int> listenkandidaten(const Mitgliederlistenzugriff& liste, bool selektierte);

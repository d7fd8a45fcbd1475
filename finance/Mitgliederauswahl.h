#pragma once

#include <QString>

#include <array>

// The member choice that the member report windows of the accounts share:
// all rows of the main list or only its selected ones, and which statuses
// (`Aktiv` "A", "P", "V", "Z") count. The first three are remembered in the
// slots all member report windows share; "Ausgetretene" never is.
struct Mitgliederauswahl
{
    bool selektierte = false;
    std::array<bool, 4> status{true, true, true, false};

    // Whether a member of this `Aktiv` is listed.
    bool statuspasst(const QString& aktiv) const;
    // None of "Aktive", "Passive", "Verstorbene": "Ausgetretene" alone
    // lists nothing.
    bool ohneStatus() const { return !status[0] && !status[1] && !status[2]; }

    static Mitgliederauswahl gemerkte();
    void merken() const;
};

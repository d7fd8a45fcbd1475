#pragma once

#include <QString>

#include <array>

// The member choice the member reports of the accounts and the member lists
// share: all rows of the main list or only its selected ones, and which
// statuses (`Aktiv` "A", "P", "V", "Z") count. The row choice and the first
// three statuses are remembered in slots every such window shares;
// "Ausgetretene" never is.
namespace Mitgliederstatuswahl {

using Status = std::array<bool, 4>;

// Exact comparison: an empty or unknown `Aktiv` matches no box.
bool statuspasst(const Status& status, const QString& aktiv);

// The remembered choice ("Ausgetretene" not ticked) and its keeping.
void gemerkte(bool& selektierte, Status& status);
void merken(bool selektierte, const Status& status);

} // namespace Mitgliederstatuswahl

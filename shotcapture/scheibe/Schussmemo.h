#pragma once

#include <QString>
#include <QStringList>

#include <array>

// Reading the shot memo of a stored result (`Ergebnisse.Auswertemaschine`):
// 60 ring values of two characters each, shot 1 first, then the shot
// records of the scoring machine, 20 characters each. The member editor's
// results tab writes it.
namespace Schussmemo {

constexpr int ringblock = 120;

// The memo as its readers take it: one whose first character is neither
// "1" nor a blank has lost the blank in front of its first ring value and
// gets it back, so that the records still start at character 121. A blank
// or empty memo stays as it is.
QString lesbar(const QString& memo);

// Whether the memo holds shot records (more than the ring block).
bool mitschussdaten(const QString& memo);

// The 60 ring values of the ring block, 0 where the memo holds none.
std::array<int, 60> ringwerte(const QString& memo);

// The records behind the ring block, from character 121 on, in 20
// characters each; a last piece shorter than a record is kept as it is.
QStringList schussdaten(const QString& memo);

} // namespace Schussmemo

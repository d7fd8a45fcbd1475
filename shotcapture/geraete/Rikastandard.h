#pragma once

#include "shotcapture/scheibe/Schussauswertung.h"

#include <QString>

// "rika.std" of the data folder: the tie-break choice of the machine import,
// kept from one result to the next. Line 2 is the kind ("1" the number of
// tens), lines 3 and 4 the range; lines 1 and 5 are written as "0" and never
// read, as the older programmes left them.
namespace Rikastandard {

// The choice the file holds; the tens off and the range "0" to "0" when it
// cannot be read. A line the file lacks reads as an empty field.
Schussauswertung::Ausschussregel lesen(const QString& pfad);

// False when the file could not be written (the old one then stays).
bool schreiben(const QString& pfad, const Schussauswertung::Ausschussregel& regel);

} // namespace Rikastandard

#pragma once

#include <string>

class Vorwaertsabfrage;
struct Feldinfo;

// The text of one member-list cell, written straight from the value the
// file holds: texts as stored, whole numbers,
// dates "dd.mm.yyyy", single and currency values with two decimals and a
// decimal point ("0.00" for an empty one) - what `feldtextlesen` and
// `dezimaltextbilden(wert, 2, 1)` give for the Recordset's value, without
// a QVariant or a QString per cell. A value of an unusual shape takes that
// slower way.
namespace Listenzellen {

// Appends the cell of column `spalte` of the current row (UTF-8) to `ziel`.
// `feld`: the column's kind in the table; nullptr for an unknown column.
void schreiben(const Vorwaertsabfrage& abfrage, int spalte, const Feldinfo* feld, std::string& ziel);

} // namespace Listenzellen

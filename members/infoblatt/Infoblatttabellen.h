#pragma once

#include <QStringList>

class Datenbank;

// The detail tables at the end of a member's block of the information
// sheet: bookings (only when the finance data is shown), honours, careers
// and offices, weapons and sports equipment, teams, achievement pins and
// results, in that order. A table the member has no row in is left out;
// every other one is its title, its header, a "-" line as long as the
// header, one line per row and an empty line. Cells are cut and padded to
// the widths of the header's columns; a cell with nothing to show keeps
// its width, so every later cell stays under its heading.
namespace Infoblatttabellen {

QStringList schreiben(Datenbank& db, int mitglied, bool finanzenZeigen);

} // namespace Infoblatttabellen

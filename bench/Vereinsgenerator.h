#pragma once

#include <QString>

// A club of a given size for the benchmarks and for looking at the program
// with realistic data: members of every status, some who left and came
// back, second members, with their bookings, results, honours, careers,
// weapons, pins and team memberships over several seasons; each member's
// open fees, hours and costs are the sums of its journal rows. The database
// is made by the program's own `datenbankanlegen`; the rows are written in
// one transaction. The same size always gives the same club.
namespace Vereinsgenerator {

// The data folder below a home folder, as the program finds it there.
QString datenordnerIn(const QString& heimordner);

// Creates the data folder with a new club of `mitglieder` members in
// `heimordner` (a club already there is replaced). The fault's text, or
// the empty text.
QString erzeugen(const QString& heimordner, int mitglieder);

} // namespace Vereinsgenerator

#pragma once

#include "Auswahlmessung.h"

#include <QString>

// The competition windows' heavy work: the member take-over of every member
// of the club of size n (all selected, on a copy of its database) beside
// the plain sqlite3 engine running the take-over's query; and both
// rankings over 1,000 to 10,000 participant rows in 20 disciplines and 30
// classes in every tournament mode and championship kind, with Google
// Benchmark's fit of their growth in the rows.
void wettkampfRegistrieren(int n, const QString& datenbank, const Paarregistrierung& paarRegistrieren);
void wettkampfwertungRegistrieren();

#pragma once

#include "Auswahlmessung.h"

#include <QString>

// The year-end closing's three charges (fee, hours into costs, duty hours)
// over every member of the club of size n, each run on a fresh copy of its
// database whose stored open amounts differ from the journal for two
// thirds of the members (the closing charges what is stored), beside the
// plain sqlite3 engine reading the members and making the same row updates
// and journal inserts in one transaction; and the outstanding amounts of
// the whole main list, built and also written to its file, beside the
// engine running the report's member query.
void jahresabschlussRegistrieren(int n, const QString& datenbank, const std::function<A_Startmodul*(int)>& fensterFuer,
                                 const Paarregistrierung& paarRegistrieren);

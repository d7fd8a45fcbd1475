#pragma once

#include "Auswahlmessung.h"

#include <QString>

// The office windows' member work on a copy of the club of size n where
// every member is selected: the serial letters' text output ("liste.txt")
// and the form window's member list, each beside the plain sqlite3 engine
// running the same query on the same file; and the due-date computation
// over the whole club with all four member dates ticked beside the engine
// reading "select * from mitglieder".
void bueroRegistrieren(int n, const QString& datenbank, const Paarregistrierung& paarRegistrieren);

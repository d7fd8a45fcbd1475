#pragma once

#include "Auswahlmessung.h"

#include <functional>

// The attendance report of a 52-week plan over every member of the club of
// size n, beside the plain sqlite3 engine reading the results it counts.
void trainingsplanRegistrieren(int n, const std::function<A_Startmodul*(int)>& fensterFuer,
                               const Paarregistrierung& paarRegistrieren);

#pragma once

#include "Auswahlmessung.h"

// "B&uchungen listen" with all fee bookings of every member of the club of
// size n, the report written, beside the plain engine running the same two
// queries (the members, the fee bookings).
void buchungslistenRegistrieren(int n, const std::function<A_Startmodul*(int)>& fensterFuer,
                                const Paarregistrierung& paarRegistrieren);

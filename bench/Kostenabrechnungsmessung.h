#pragma once

#include "Auswahlmessung.h"

// The cost statements of every member of the club of size n with open
// amounts, with their single fee bookings of a range, beside the plain
// engine running the same two queries (the members, the bookings).
void kostenabrechnungRegistrieren(int n, const std::function<A_Startmodul*(int)>& fensterFuer,
                                  const Paarregistrierung& paarRegistrieren);

#pragma once

#include "Auswahlmessung.h"

// The cost statements of every member of the club of size n with open
// amounts, with their single fee bookings of a year, beside the plain
// engine running the same queries (the members once, each stated
// member's bookings).
void kostenabrechnungRegistrieren(int n, const std::function<A_Startmodul*(int)>& fensterFuer,
                                  const Paarregistrierung& paarRegistrieren);

#pragma once

#include "Auswahlmessung.h"

// The cash-book window choosing an account of n bookings (its bookings
// list with the running balance and the two pick lists of groups and
// purposes filled), beside the plain engine running the queries behind
// them. The account stands in a database of its own.
void kontobuchRegistrieren(int n, const Paarregistrierung& paarRegistrieren);

#pragma once

#include "Auswahlmessung.h"

// The cash-book window choosing an account of n bookings (its bookings
// list with the running balance and the two pick lists of groups and
// purposes filled), beside the plain engine running the queries behind
// them; and one booking typed into that account and inserted (the list row
// with its balance, the statistics), beside the engine inserting the row,
// reading it back and adding it to the running sum, in one transaction.
// The account stands in a database of its own.
void kontobuchRegistrieren(int n, const Paarregistrierung& paarRegistrieren);

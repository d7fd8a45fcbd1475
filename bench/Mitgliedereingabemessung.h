#pragma once

#include "Auswahlmessung.h"

#include <functional>

class A_Startmodul;

// Registers the member editor's benchmarks for the club of size n: opening
// it on the main list's current member (built, first activation, shown,
// laid out, closed), an absolute time whose target is 20 ms of CPU at
// 50,000 members, the same at every size; and storing one changed field
// of that member with the main list's refresh that follows (the member's
// row read again from the stored data and put in its place), both on a
// working copy of the club's database, beside the engine doing the same
// reads and writes on a copy of its own.
void mitgliedereingabeRegistrieren(int n, const std::function<A_Startmodul*(int)>& fensterFuer,
                                   const Paarregistrierung& paarRegistrieren);

// Prints the CPU time of each case and size measured, one line each, and
// the growth over the sizes as the exponent k of t ~ N^k.
void mitgliedereingabeDrucken();

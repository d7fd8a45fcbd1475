#pragma once

#include <functional>

class A_Startmodul;

// Registers the member editor's benchmarks for the club of size n: opening
// it on the main list's current member (built, first activation, shown,
// laid out, closed) and storing one changed field of that member, on a
// working copy of the club's database. Both are absolute times; the target
// is 20 ms of CPU each at 50,000 members, the same at every size.
void mitgliedereingabeRegistrieren(int n, const std::function<A_Startmodul*(int)>& fensterFuer);

// Prints the CPU time of each case and size measured, one line each, and
// the growth over the sizes as the exponent k of t ~ N^k.
void mitgliedereingabeDrucken();

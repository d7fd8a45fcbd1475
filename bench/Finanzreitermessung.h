#pragma once

#include <functional>

class A_Startmodul;

// Registers the finance tab's benchmarks for the club of size n, on the
// main list's middle member, who is given 200 fee bookings first:
// opening the tab as "&Buchungen eingeben" does (the editor in mode 501,
// first activation, shown), filling its list again (a click on a kind),
// and the plain engine reading the same bookings. The time must not grow
// with the club.
void finanzreiterRegistrieren(int n, const std::function<A_Startmodul*(int)>& fensterFuer);

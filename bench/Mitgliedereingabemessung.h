#pragma once

#include <functional>

class A_Startmodul;

// Registers the member editor's benchmarks for the club of size n: opening
// it on the main list's current member (built, first activation, shown)
// and storing one changed field of that member. Both are absolute times;
// the target is 20 ms each at 50,000 members.
void mitgliedereingabeRegistrieren(int n, const std::function<A_Startmodul*(int)>& fensterFuer);

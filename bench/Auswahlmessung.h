#pragma once

#include <functional>
#include <string>

class A_Startmodul;

namespace benchmark {
class State;
}

using Messung = std::function<void(benchmark::State&)>;
// Registers a benchmark beside its yardstick; prints their ratio at the end.
using Paarregistrierung = std::function<void(const std::string& fall, int n, Messung unser, Messung engine)>;

// The automatic adjustment of classes and fees over the whole list of the
// club of size n beside the plain sqlite3 engine writing the same rows in
// one transaction; search and selection over the main list as absolute
// times (finding by text, the search window with its found list, marking
// and clearing every member).
void auswahlRegistrieren(int n, const std::function<A_Startmodul*(int)>& fensterFuer,
                         const Paarregistrierung& paarRegistrieren);

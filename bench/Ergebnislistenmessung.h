#pragma once

#include "Auswahlmessung.h"

#include <functional>

class A_Startmodul;

// The four training reports over the whole club of size n (all members
// of the main list, every kind, the generator's four disciplines), each
// written to its file, beside the plain sqlite3 engine running the
// window's results statement on the same file: the result list with the
// shot evaluations and with the best-Teiler ranking, the ranking list,
// the best performances and the series count.
void ergebnislistenRegistrieren(int n, const std::function<A_Startmodul*(int)>& fensterFuer,
                                const Paarregistrierung& paarRegistrieren);

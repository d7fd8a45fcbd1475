#pragma once

#include "Auswahlmessung.h"

// The SEPA window's heavy work: the payment list built from every member
// of the club of size n beside the plain sqlite3 engine running the
// build's queries, and its "SEPA.DAT" written (an absolute time); and the
// direct-debit file with its note written for 1,000 to 50,000 rows, with
// Google Benchmark's fit of its growth in the rows.
void sepaRegistrieren(int n, const std::function<A_Startmodul*(int)>& fensterFuer,
                      const Paarregistrierung& paarRegistrieren);
void sepadateiRegistrieren();

#pragma once

#include "Auswahlmessung.h"

#include <QString>

// The cost statements of every member of the club of size n with open
// amounts, with their single fee bookings of a range, beside the plain
// engine running the same two queries (the members, the bookings); and the
// booking of a direct-debit run that settles every open amount of the club
// (on a copy of its database), beside the engine writing the same payment
// rows and open amounts with statements prepared once.
void kostenabrechnungRegistrieren(int n, const QString& datenbank, const std::function<A_Startmodul*(int)>& fensterFuer,
                                  const Paarregistrierung& paarRegistrieren);

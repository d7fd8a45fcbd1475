#pragma once

#include "Auswahlmessung.h"

#include <QString>

// The cost statements of every member of the club of size n with open
// amounts, with their single fee bookings of a range, as a report and by
// mail, each run as the window makes it (the report and the mail hand-over
// written), beside the plain engine running the same two queries (the
// members, the bookings) and writing the same bytes; the mail window
// opened on the hand-over of a run by mail, beside the engine reading the
// window's members and the hand-over's bytes; and the
// booking of a direct-debit run that settles every open amount of the club
// (on a copy of its database), beside the engine writing the same payment
// rows and open amounts with statements prepared once.
void kostenabrechnungRegistrieren(int n, const QString& datenbank, const std::function<A_Startmodul*(int)>& fensterFuer,
                                  const Paarregistrierung& paarRegistrieren);

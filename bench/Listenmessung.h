#pragma once

#include "Auswahlmessung.h"

#include <QString>

// The member lists and statistics over the club of size n, each beside the
// plain engine reading the same queries on the same file and writing the
// same report bytes: the member list
// with every column (and the same list printed from the viewer to a PDF
// file, beside reading its text and writing the same PDF bytes), the
// honours overview, the weapons per member, the pin
// overview, the notes, the statistics with all four sections and 30 age
// groups, the jubilee lists with all twenty kinds, and the team list over
// every class and discipline. `datenbank` is the club's file, where the
// honours overview finds the honour it lists.
void listenRegistrieren(int n, const QString& datenbank, const std::function<A_Startmodul*(int)>& fensterFuer,
                        const Paarregistrierung& paarRegistrieren);

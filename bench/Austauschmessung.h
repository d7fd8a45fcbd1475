#pragma once

#include "Auswahlmessung.h"

#include <QString>

// The exchange work over the club of size n, each beside the plain sqlite3
// engine making the same queries and writes on the same file (writes in
// one transaction): the exchange file written, merged into a copy of the
// same club and into one missing every second detail row; the handheld
// files written, and read back with every line marked; the member import
// of n lines from a semicolon file; the online export with every box
// ticked. Every run that writes gets a fresh copy, made outside the timing.
void austauschRegistrieren(int n, const QString& datenbank, const Paarregistrierung& paarRegistrieren);

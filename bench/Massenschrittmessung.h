#pragma once

#include "Auswahlmessung.h"

#include <QString>

// Two bulk steps over every member of the club of size n, each beside the
// same work done directly with SQLite:
// - the mail window's send planning for all members with an address on a
//   hand-over text with one block per member (the members read, each
//   one's message built), beside the engine reading the same rows and a
//   plain one-pass build of the same messages;
// - a payment booked for every member as the settlement books it (the
//   booking's recordset opened, the row added and read back, the account's
//   open amount summed and stored), in one transaction with a savepoint a
//   member, beside the engine running the same statements prepared once.
//   Both roll back, so the copy of the club stays as it was.
void massenschritteRegistrieren(int n, const QString& datenbank, const Paarregistrierung& paarRegistrieren);

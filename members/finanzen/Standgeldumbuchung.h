#pragma once

#include <QString>

#include <optional>

class Datenbank;

// The range fees of training and competition results (`Standgebühr`) that
// are still unpaid (`Bezahlt` "N"), of all members, moved into the dues
// journal as cost claims. The move runs in one transaction: the cost
// rows, the paid marks and the booked members' open costs change together
// or not at all, so a second run finds nothing left to book.
namespace Standgeldumbuchung {

// How many results of all members are unpaid; nothing when they cannot
// be read.
std::optional<int> offeneanzahl(Datenbank& db);

// The question before the move, for that many results.
QString fragetext(int anzahl);

// Books one cost row "Standgebühr" per unpaid result (its date, its fee
// as the claim, for its member), marks the results paid and raises the
// stored open costs of each booked member by its fees; no other member is
// touched. Gives how many rows were booked;
// nothing on a fault of the database, which then has written nothing.
std::optional<int> umbuchen(Datenbank& db);

} // namespace Standgeldumbuchung

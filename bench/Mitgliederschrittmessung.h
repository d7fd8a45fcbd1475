#pragma once

#include "Auswahlmessung.h"

#include <QString>

// Three bulk steps on the members of the club of size n, each beside the
// plain sqlite3 engine doing the same reads and writes:
//  - the search window's click with a text most surnames hold, beside the
//    engine reading the found rows with the main list's columns;
//  - deleting every fiftieth member with all its rows, on a fresh copy of
//    the club, beside the engine deleting the same rows in one transaction;
//  - the information sheet of every tenth member of the main list, and of
//    every member, beside the engine reading the same columns and rows
//    member by member and writing a file of the sheet's bytes.
void mitgliederschritteRegistrieren(int n, const QString& datenbank,
                                    const std::function<A_Startmodul*(int)>& fensterFuer,
                                    const Paarregistrierung& paarRegistrieren);

#pragma once

#include <QString>

struct sqlite3;

// The German text order of the club database (Deutschfolge, the lists'
// order too); texts equal in that order are ordered case-blind with their
// marks, then by their exact characters, so the order is total.
int deutschVergleichen(const QString& a, const QString& b);
// The same order on UTF-8 text: exactly the order of an ORDER BY term.
int deutschVergleichenUtf8(const char* a, int laengeA, const char* b, int laengeB);

// Case-blind equality over all letters (also "Ä" and "ä"); accents count.
bool gleichOhneGrossKlein(const QString& a, const QString& b);

// Registers the collations DEUTSCH (order) and DEUTSCH_NOCASE (case-blind
// equality) on a connection, and the function that folds a text as
// DEUTSCH_NOCASE compares it (for LIKE). False when SQLite refuses.
bool kollationenRegistrieren(sqlite3* db);

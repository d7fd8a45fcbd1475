#pragma once

#include <QString>

struct sqlite3;

// The German text order of the club database, as Jet's sort order gave it:
// case does not count, "ä" sorts with "a", "ß" as "ss"; texts equal in that
// sense are ordered by their exact characters, so the order is total.
int deutschVergleichen(const QString& a, const QString& b);

// Case-blind equality over all letters (also "Ä" and "ä"); accents count.
bool gleichOhneGrossKlein(const QString& a, const QString& b);

// Registers the collations DEUTSCH (order) and DEUTSCH_NOCASE (case-blind
// equality) on a connection. False when SQLite refuses.
bool kollationenRegistrieren(sqlite3* db);

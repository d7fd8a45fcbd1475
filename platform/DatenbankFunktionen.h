#pragma once

struct sqlite3;

// Registers the money functions the translated queries call (see
// JetSql::betragsfunktion and its neighbours). False when SQLite refuses.
bool betragsfunktionenRegistrieren(sqlite3* db);

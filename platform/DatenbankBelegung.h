#pragma once

#include <QString>

// Which connections of this program have a database file open. In this
// process they are counted per file; across processes every file with an
// open connection carries a shared lock on one byte that SQLite never uses,
// so another process sees it whether or not a transaction is running.
//
// The descriptor that holds that lock is closed only when the last
// connection of this process to the file has gone: closing any descriptor
// of a file drops every POSIX lock the process holds on it, SQLite's too.
namespace Datenbankbelegung {

// Counts one more connection to the file at `pfad` (which exists).
// Gives the key to hand to abmelden().
QString anmelden(const QString& pfad);
void abmelden(const QString& schluessel);

// Connections of this process to the file.
int anzahlHier(const QString& pfad);

// Whether a connection other than `eigene` of them has the file open: more
// than `eigene` in this process, or any in another process.
bool andereOffen(const QString& pfad, int eigene);

} // namespace Datenbankbelegung

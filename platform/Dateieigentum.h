#pragma once

#include <QString>

// Who a file belongs to and who may read it, as the system reports it, for
// a message that tells the user which rights are missing.
namespace Dateieigentum {

// Whether the plain file `pfad` (a link followed) cannot be opened for
// reading because the rights are missing: tried by opening it, as the
// system decides that with every rule it has (owner, group, mode, lists).
bool leserechtefehlen(const QString& pfad);

// The file's owner, group and mode in German words: "sie gehört dem
// Benutzer „anna“ und der Gruppe „verein“ und hat die Rechte -rw-r-----
// (0640)"; the empty text when the system tells nothing of it (a folder on
// the way to it that may not be searched).
QString eigentumundrechte(const QString& pfad);

// The name of the account the program runs under.
QString benutzerkonto();

} // namespace Dateieigentum

#pragma once

#include <QString>

class Datenbank;

// Shows what could not be done, with the database's own reason below it
// when there is one, as a critical message.
void datenbankfehlerzeigen(const Datenbank* db, const QString& schritt);

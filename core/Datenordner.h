#pragma once

#include <QString>

// Folders and files of the run.

extern QString programmordner;   // the executable's folder, with a trailing "/"
extern QString datenordner;      // the club's data folder, with a trailing "/"
extern QString datenbankpfad;    // datenordner + "zeb7.mdb"

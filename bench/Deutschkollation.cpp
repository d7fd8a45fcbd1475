// A loadable extension of the sqlite3 shell with the program's German order
// (collations DEUTSCH and DEUTSCH_NOCASE), so the shell runs the member
// list's query exactly as the program does:
//   sqlite3 -cmd ".load <pfad>/libzeb_deutsch" zeb7.mdb "select ..."

#include "platform/DatenbankKollation.h"

#include <sqlite3.h>

extern "C" int sqlite3_extension_init(sqlite3* db, char** fehler, const void* /*schnittstelle*/)
{
    if (kollationenRegistrieren(db))
        return SQLITE_OK;
    if (fehler)
        *fehler = sqlite3_mprintf("Die Kollationen konnten nicht registriert werden.");
    return SQLITE_ERROR;
}

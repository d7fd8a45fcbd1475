#pragma once

#include "core/Datenbankschema.h"

#include <QString>
#include <QStringList>

class Datenbank;
class Jetdatei;

// The conversion of a club database in Jet (Access) format, as the
// previous version and the Windows version of this program keep it, into
// a club database of this program. The Jet file is only read.
namespace Jetumwandlung {

struct Ergebnis
{
    bool ok = false;
    QString fehler;      // why it failed, naming the file and the reason
    QStringList hinweise; // for the protocol: what the new database lacks of the old one
    int mitglieder = 0;  // members taken over
};

// Builds a new database at `ziel` (replacing a file there only when it is
// complete) with this version's tables and indexes, and copies every table
// of `jet` that they know row by row into it, column by column of the same
// name, all in one transaction. A column this version has and the old table
// lacks gets what the start's upgrade gives an older database; a table or
// column only the old file has is named in `hinweise`. Money stays exact,
// dates stay dates, texts stay whole. On failure nothing is at `ziel` that
// was not there before.
Ergebnis umwandeln(Jetdatei& jet, const QString& ziel);

// The same from the file `quelle`, which is read first; a file that cannot
// be read is refused with its reason.
Ergebnis umwandeln(const QString& quelle, const QString& ziel);

// One table of that conversion: creates `ziel` in `db` and copies the rows
// of the old table `jetname` into it (none when the name is empty).
bool tabelleuebertragen(Datenbank& db, Jetdatei& jet, const QString& jetname, const Datenbankschema::Tabelle& ziel,
                        QStringList* hinweise, QString* fehler);

} // namespace Jetumwandlung

#pragma once

#include "core/Datenbankschema.h"

#include <QString>
#include <QStringList>
#include <QVector>

class Datenbank;
class Jetdatei;

// The conversion of a club database in Jet (Access) format, as the
// previous version and the Windows version of this program keep it, into
// a club database of this program. The Jet file is only read.
namespace Jetumwandlung {

// The rows of one table that came over.
struct Tabellenstand
{
    QString name; // the table's name
    int zeilen = 0;
};

struct Ergebnis
{
    bool ok = false;
    QString fehler;       // why it failed, naming the file and the reason
    QStringList hinweise; // for the protocol: tables of this version the old file lacks (they stay empty),
                          // old columns without a place here that held no value
    QStringList verluste; // what of the old file did not come over: tables, columns and values this version never reads
    QVector<Tabellenstand> tabellen; // each table filled from the old file, in order
    int mitglieder = 0;   // members taken over
    // Whether every table of the old file came over whole.
    bool vollstaendig() const { return verluste.isEmpty(); }
};

// The protocol's line for the rows of `tabelle` taken over: a cash-book
// account's bookings by the account's name, the other tables' rows by
// the table's.
QString zaehlzeile(const QString& tabelle, int zeilen);

// The empty text when `jet` is a club database of the previous version
// that can be taken over whole, else why it is refused, naming its file:
// it holds the member table with every column each club database has (as
// fehlendevereinsspalten asks of a database of this program), and every
// table the conversion reads can be read whole.
QString vereinsdateipruefen(Jetdatei& jet);

// Builds a new database at `ziel` (replacing a file there only when it is
// complete) with this version's tables and indexes, and copies every table
// of `jet` that they know row by row into it, column by column of the same
// name, all in one transaction; each cash-book account ("Konto_<name>")
// comes over as the account window creates one. A column this version has
// and the old table lacks gets what the start's upgrade gives an older
// database; a table or column only the old file has, and a date that is no
// date, is named in `verluste`. Money stays exact, dates stay dates, texts
// stay whole. A file that is no club database is refused. On failure
// nothing is at `ziel` that was not there before.
Ergebnis umwandeln(Jetdatei& jet, const QString& ziel);

// The same from the file `quelle`, which is read first; a file that cannot
// be read is refused with its reason. A file converted in its own place
// (`quelle` is `ziel`) and kept as a link is replaced where the link leads,
// the link staying; a link that leads nowhere is refused, naming it.
Ergebnis umwandeln(const QString& quelle, const QString& ziel);

// One table of that conversion: creates `ziel` in `db` and copies the rows
// of the old table `jetname` into it (none when the name is empty).
bool tabelleuebertragen(Datenbank& db, Jetdatei& jet, const QString& jetname, const Datenbankschema::Tabelle& ziel,
                        QStringList* hinweise, QString* fehler);

} // namespace Jetumwandlung

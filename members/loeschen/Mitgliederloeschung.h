#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class Datenbank;

// Deleting members with everything that hangs on them: the member's row and
// its rows in the detail tables (found by `Kennung`). Each member goes
// whole or not at all, so no detail row outlives its member and no member
// loses only part of its rows; the club diary has no member reference and
// is not touched.
namespace Mitgliederloeschung {

// The detail tables whose rows belong to a member, in the order they are
// emptied.
const QStringList& detailtabellen();

// The members whose `Selektiert` is "X" in the database (also those the
// list's view does not show), by key; nothing when the query failed.
std::optional<QVector<int>> selektierteMitglieder(Datenbank& db);

// Deletes one member with its detail rows. The engine's fault text when it
// failed; then nothing of the member is deleted.
std::optional<QString> mitgliedLoeschen(Datenbank& db, int id);

// The page cache a run keeps while it deletes, in KiB, for a database file
// of `dateigroesse` bytes: a quarter of the file (not less than the engine's
// own 2 MB, not more than 256 MB). The deletes change pages all over the
// indexes whose keys do not follow the members' order (names, dates,
// amounts); a cache that grows with the club keeps the pages changed more
// than once in memory at any size, instead of writing them out and reading
// them back the more often the bigger the club.
int seitenspeicherKiB(qint64 dateigroesse);

struct Ergebnis
{
    int geloescht = 0;              // members deleted before the end or the fault
    std::optional<QString> fehler;  // the fault that stopped the run
};

// Deletes the members one after the other, each whole or not at all, and
// stops at the first fault (that member and those after it stay). The run
// is one transaction, written to the file once at its end, with each
// member's deletion a part of it that a fault undoes alone; a kill leaves
// the club as it was before the run. When the end itself fails, nothing is
// deleted and `geloescht` is 0.
Ergebnis mitgliederLoeschen(Datenbank& db, const QVector<int>& ids);

} // namespace Mitgliederloeschung

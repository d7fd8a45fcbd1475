#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// Ordinary zip archives that any unzip opens: entries under bare file
// names, deflated at level 6, names outside ASCII flagged as UTF-8. An
// archive is written whole or not at all (built beside its final name,
// read back entry by entry, then put in place through Dateiersetzung), and
// is unpacked only when every entry is sound and carries a bare name.
// Every failure is told as German text that names the file and the reason.
namespace Ziparchiv {

struct Eintrag
{
    QString name;   // the bare name in the archive
    QString quelle; // the file whose content it holds
};

// Writes `eintraege` as the archive `archiv`, replacing one of that name
// in one step. `fortschritt` hears the number of entries handed over so
// far. False (and `archiv` as it was) on failure; `fehler` says why.
bool schreiben(const QString& archiv, const QVector<Eintrag>& eintraege, const std::function<void(int)>& fortschritt,
               QString* fehler);

// Reads every entry of `archiv` to its end, which checks its CRC, and
// checks that every name is a bare file name. The names in archive order;
// false and `fehler` when anything is wrong.
bool pruefen(const QString& archiv, QStringList* namen, QString* fehler);

// Unpacks `archiv` into the existing folder `ordner` (`namen`: the names
// written, in archive order), each file written
// through and synced. Every name is checked before the first file is
// written; an entry found unreadable stops the unpacking. False and
// `fehler` on failure; what was written stays, for the caller to remove
// with its folder (so unpack into a folder of its own, never a live one).
bool entpacken(const QString& archiv, const QString& ordner, QStringList* namen, QString* fehler);

// Whether `name` may stand as a file of one folder: not empty, no folder
// part, no drive, not "." or "..".
bool istBlosserName(const QString& name);

} // namespace Ziparchiv

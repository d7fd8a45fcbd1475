#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The previous version's database in the take-over: a Jet (Access) file,
// as the previous version keeps it, is converted into a database of this
// version; one of this program's own engine is copied as it is.
namespace Datenbankuebernahme {

// What the take-over of the database brought.
struct Bericht
{
    QStringList zaehlung; // one line per table: the rows taken over
    QStringList verluste; // what of the old file did not come over
    bool vollstaendig() const { return verluste.isEmpty(); }
};

// The empty text when the database `quelle` can be taken over, else the
// message that refuses the take-over (with the reason for a Jet file that
// cannot be read or holds no club, or for what stands there when it is no
// plain file). Reads the file only, and a plain file only.
QString pruefen(const QString& quelle);

// Puts the database `quelle` at `ziel`: converted when it is a Jet file,
// copied else. `hinweis` hears each line of the protocol: what the new
// database lacks of the old, what did not come over, and the rows taken
// over per table; `bericht` (may be null) gets the same. False and `grund`
// on failure; `ziel` is then as it was.
bool uebertragen(const QString& quelle, const QString& ziel, const std::function<void(const QString&)>& hinweis,
                 QString* grund, Bericht* bericht = nullptr);

} // namespace Datenbankuebernahme

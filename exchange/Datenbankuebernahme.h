#pragma once

#include <QString>

#include <functional>

// The previous version's database in the take-over: a Jet (Access) file,
// as the previous version keeps it, is converted into a database of this
// version; one of this program's own engine is copied as it is.
namespace Datenbankuebernahme {

// The empty text when the database `quelle` can be taken over, else the
// message that refuses the take-over (with the reason for a Jet file that
// cannot be read). Reads the file only.
QString pruefen(const QString& quelle);

// Puts the database `quelle` at `ziel`: converted when it is a Jet file
// (`hinweis` hears what the new database lacks of the old), copied else.
// False and `grund` on failure; `ziel` is then as it was.
bool uebertragen(const QString& quelle, const QString& ziel, const std::function<void(const QString&)>& hinweis,
                 QString* grund);

} // namespace Datenbankuebernahme

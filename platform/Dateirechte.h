#pragma once

#include <QString>

#include <sys/types.h>

// Who may read and write the club's files, decided in one place. The
// club's files are never open to others. Whether the club's group shares
// them is the club's choice, made once on the data folder: a folder (where
// it really stands, a link to it followed) with the set-group-ID bit is
// shared with its group, and what is made new in it is made for the group
// as well; a folder without that bit is the user's alone.
namespace Dateirechte {

// Whether the folder `ordner` (a link to it followed) carries the
// set-group-ID bit. False when it cannot be looked at.
bool gruppengeteilt(const QString& ordner);

// The mode a file made new in `ordner` takes once its content is in place
// (0660 in a shared folder, else 0600), and a folder made new there (02770,
// else 0700). Whatever is made is created private first and given this
// mode only afterwards, so no byte is ever readable wider.
mode_t dateimodus(const QString& ordner);
mode_t ordnermodus(const QString& ordner);

} // namespace Dateirechte

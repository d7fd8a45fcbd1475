#pragma once

#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

// Who may read and write the club's files, decided in one place. The
// club's files are never open to others. Whether the club's group shares
// them is the club's choice, made once on the data folder: a folder (where
// it really stands, a link to it followed) with the set-group-ID bit is
// shared with its group, and what is made new in it is made for the group
// as well; a folder without that bit is the user's alone. The words that
// tell a user which right is missing live here as well.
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

// What every file and folder is created with: the user's alone, until its
// content is in place.
inline constexpr mode_t privatdatei = 0600;
inline constexpr mode_t privatordner = 0700;

// The rights the new file `pfad`, open at `fd`, takes once its content is
// in place, before it is synced and put in place:
// - where it replaces the plain file `ersetzt`: that file's group and
//   mode without others' bits, so a file shared with another account stays
//   shared and nothing is open to others; when the group cannot be given
//   (the system refuses this user that group, or anything else fails), the
//   group it has: in a shared folder the folder's group, with the mode of a
//   file made new there (dateimodus()) no wider than `ersetzt`; elsewhere
//   the group's bits are dropped rather than handed to a group the file was
//   never shared with;
// - else the mode of a file made new in its folder (dateimodus()), with
//   the group's bits only where `hoechstens` (the mode of what it copies)
//   has them: a copy is never wider than its source.
// A second name of another file is left as it is: its rights are that
// file's, and whatever were set here would be set on it. False with errno
// when the rights cannot be set.
bool rechtegeben(int fd, const QString& pfad, const struct stat* ersetzt, mode_t hoechstens = 0777);

// Gives the folder `pfad`, made new (private) in `ordner` and its content
// now in place, the mode of a folder made new there (ordnermodus()). False
// with errno when it cannot be set.
bool ordnerfreigeben(const QString& pfad, const QString& ordner);

// Gives the new folder `pfad`, built to take the place of the folder
// `ersetzt`, that folder's sharing, still closed to everyone but the user:
// where `ersetzt` is shared, its group and the set-group-ID bit, so what is
// made in it meanwhile is made for the group (dateimodus()); where it is
// not, no set-group-ID bit, even one `pfad` inherited from the folder it
// was made in, so nothing made in it is the group's. Where the group cannot
// be given, it is the user's alone. False with errno when its mode cannot
// be set.
bool teilenwie(const QString& pfad, const QString& ersetzt);

// Gives the complete new content `pfad` of the folder `ersetzt`, before it
// takes that folder's place, the rights of `ersetzt` as the start leaves
// them (fremdeausschliessen()): its group, and its group's rights and
// set-group-ID bit where it is shared, else the user's alone; never
// others' rights, never what the folder `pfad` was built in passes on.
// Each folder in `pfad` that `ersetzt` holds under the same name (a folder
// the club keeps) takes that folder's rights the same way. Where a group
// cannot be given, that folder is the user's alone. False with errno when
// a mode cannot be set.
bool ordnerrechteuebernehmen(const QString& pfad, const QString& ersetzt);

// The start's pass over the data folder `ordner` (where it really stands)
// and everything in it: others lose every right, and the user gets read
// and write (and entry to a folder). In a shared folder (gruppengeteilt())
// the group keeps its rights; else it loses them too. Links are neither
// followed nor changed, nor is a file that has a second name (its rights
// are another name's too), nor what belongs to another account. A mode
// already right is not touched, so the change time of a file that is right
// does not move; a change the system refuses is left undone.
void fremdeausschliessen(const QString& ordner);

// Whether `fehlernummer` says the rights are missing (EACCES, EPERM).
bool rechtefehler(int fehlernummer);

// Whether the plain file `pfad` (a link followed) cannot be opened for
// reading, or for reading and writing, because the rights are missing:
// tried by opening it, as the system decides that with every rule it has
// (owner, group, mode, lists). False for a link a shared folder does not
// follow (verknuepfungfolgbar()): nothing is opened through it, and what
// is missing there is no right.
bool leserechtefehlen(const QString& pfad);
bool schreibrechtefehlen(const QString& pfad);

// The file's owner, group and mode in German words: "sie gehört dem
// Benutzer „anna“ und der Gruppe „verein“ und hat die Rechte -rw-r-----
// (0640)" ("er gehört …" for a folder); the empty text when the system
// tells nothing of it (a folder on the way to it that may not be searched).
QString eigentumundrechte(const QString& pfad);

// The account name of `nummer`, or its number where the system has no name.
QString benutzername(uid_t nummer);
// The name of the account the program runs under.
QString benutzerkonto();

// Whether a link, described by `verknuepfung` (lstat), that stands in the
// folder `ordner` (lstat) may be followed. In a folder shared with its
// group (set-group-ID) only a link of this account or of the folder's
// owner is: any member of the group may put a link there, and one leading
// into this account's home would let that member read through this
// account's backup, or have its saves write there. The system applies the
// same rule to links in shared sticky folders (protected_symlinks).
// Anywhere else every link is.
bool verknuepfungfolgbar(const struct stat& verknuepfung, const struct stat& ordner);

// Why such a link, `verknuepfung` owned by `besitzer`, in the shared folder
// `ordner` owned by `ordnerbesitzer`, is not followed, and what to do, for
// a message that names the file: the link's owner, the accounts whose links
// are followed, and that one of them makes it anew or an administrator
// hands it over with "chown -h". `amnamen`: the link stands at the file's
// name itself, else on the way to it.
QString fremdeverknuepfungsgrund(const QString& verknuepfung, uid_t besitzer, const QString& ordner,
                                 uid_t ordnerbesitzer, bool amnamen);

// What is missing at the file or folder `pfad` and what to do, for a
// message that named it and the system's reason already: its owner, group
// and mode, the account, and that this account needs read and write
// rights to it, for example through the club's group. Where a folder on
// the way (its links followed) may not be searched, so nothing of `pfad`
// can be told: that folder with its owner, group and mode, and that the
// account needs the right to search it.
QString rechtebefund(const QString& pfad);

} // namespace Dateirechte

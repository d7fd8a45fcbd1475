#pragma once

#include <QString>

#include <optional>

#include <sys/stat.h>

// Where a name leads, decided the way the system decides it. A club may
// keep its data folder as a link and a single file in it as a link to a
// file shared with another installation; the program saves such a file
// where the system reads it. A link's text is taken from the folder the
// link really stands in (a relative "../gemeinsam/Klassen_ZEB7.ZEB" inside
// a linked data folder leads beside that folder's target, not beside the
// link's name), and links to links are followed one by one, at most 40 of
// them (ELOOP beyond, as the system counts). A link in a folder shared
// with its group is followed only where Dateirechte::verknuepfungfolgbar()
// allows it, on the way to a name as at the name itself. Every step of the
// file layer that follows a link asks here.
namespace Dateiersetzung {

// A link on the way to a name that is not followed: it stands in a folder
// shared with its group and belongs to neither this account nor that
// folder's owner.
struct Fremdeverknuepfung
{
    QString pfad; // the link, in the real folder it stands in
    uid_t besitzer = 0;
    QString ordner;
    uid_t ordnerbesitzer = 0;
    bool amnamen = false; // the link stands at the name itself
};

// Where the last link on the way from a name leads.
struct Verknuepfungsende
{
    // Where it leads, every folder on the way resolved, without a trailing
    // "/"; the name itself when nothing on the way can be resolved; the
    // link not followed when `fremd` holds one.
    QString pfad;
    // 0 when something stands at `pfad` (`info` says what); ENOENT when
    // nothing does (nor perhaps the folder it would stand in); ELOOP for
    // more links than the system follows; EACCES for a link not followed
    // (`fremd`), as the system refuses it; else the system's reason.
    int fehlernummer = 0;
    struct stat info{};
    std::optional<Fremdeverknuepfung> fremd;
};
Verknuepfungsende verknuepfungsende(const QString& pfad);

// Why the link `fremd` on the way to a name is not followed, and what to
// do, for a message that names the file (Dateirechte::fremdeverknuepfungsgrund()).
QString fremdeverknuepfungsgrund(const Fremdeverknuepfung& fremd);

// Where the folder `ordner` really lies: the target of a link standing at
// that name (a club keeps its data on a second disk or a share that way),
// followed to its end, also when the target is missing just now; else
// `ordner` itself. Without a trailing "/".
QString ordnerort(const QString& ordner);

// Where a file kept under `pfad` is saved, with what stands there.
struct Ablage
{
    // Empty: nothing may be written (errno and `fehler` say why).
    QString pfad;
    // Whether a plain file stands at `pfad` (then `info` describes it).
    bool vorhanden = false;
    struct stat info{};
};
Ablage ablagefinden(const QString& pfad, QString* fehler = nullptr);

// Where the file kept under `pfad` is saved and appended to: where a link
// standing at that name leads (a club keeps a single file elsewhere, the
// way it may keep the whole folder), when a plain file stands there; else
// `pfad` itself. The link stays a link. The empty text (errno ELOOP or
// ENOENT, `fehler` naming the file and what stands there) for a link that
// leads nowhere or to no plain file, and for a name whose way leads through
// a circle or too long a chain of links: nothing is written over it. The
// empty text (errno EACCES, `fehler` naming the link's owner and what to
// do) as well where the way leads through a link not followed in a shared
// folder: nothing is written where it leads.
QString ablageort(const QString& pfad, QString* fehler = nullptr);

// Why the links on the way to `pfad` lead to no file when the system gave
// up following them (ELOOP), in words for a message that names the file:
// they lead round in a circle back to themselves ("sie ist eine
// Verknüpfung, die im Kreis auf sich selbst zurückführt"), or they are a
// chain of more than the 40 the system follows. The empty text when
// neither holds (nothing on the way is such a link).
QString verknuepfungsschleifengrund(const QString& pfad);

// Whether nothing at all stands at `pfad`, not even a link: only then may
// a reader take a file for one not yet made (a link leading nowhere is a
// file that cannot be read).
bool nichtvorhanden(const QString& pfad);

} // namespace Dateiersetzung

#pragma once

// What the one record a start finishes (Abschlussvermerk) holds, written
// and read back, and what a start checks before it acts on one: every
// name in it is a name beside the folder the record belongs to, or the
// name of a link (or of a file) in the club's folder, found where it leads
// now. Nothing outside platform/ includes it.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace Ersetzungsvermerk {

// What a record is kept for: a restore or take-over (the club's folder and
// the files its links lead to), or the print run's emptying of files in the
// club's folder.
enum class Art { ersetzung, leerung };

// The only files an emptying empties: the serial letter run's text output
// and mail hand-over. A record naming any other file is none of ours.
inline const QStringList leerbaredateien{QStringLiteral("liste.txt"), QStringLiteral("mail.txt")};

// A file that takes a new content: named by its name in the club's folder
// (a link, for a restore; the file itself may stand there for an emptying),
// its new content built beside the file under the name `entwurf`, its old
// content kept beside it under `<file>.zeb-alt` until the end. The two
// contents are told by their size and hash (Abschlussvermerk::inhaltskennung()).
struct Teil
{
    QString name;
    QString entwurf;
    QString neu;
    QString alt;
    // Where `name` leads now, found at the start; never written.
    QString ziel;

    QString entwurfpfad() const;
    QString altpfad() const;
};

struct Vermerk
{
    Art art = Art::ersetzung;
    QString vorgang;
    QDateTime begonnen;
    qint64 prozess = 0; // the run that wrote it, whose temporary names go too
    // The folder's other content beside it (the name the new content was
    // built under, where the old one stands after the exchange), and the
    // marks written into the new and the old content. Empty: the record
    // replaces no folder.
    QString neu;
    QString neumarke;
    QString altmarke;
    QVector<Teil> teile;
    // Where it was found, never written: the record itself and the club's
    // folder it belongs to.
    QString pfad;
    QString ordner;
    // The account that wrote it, as the descriptor it was read through
    // tells; empty where that is this account.
    QString konto;

    bool mitordner() const { return !neu.isEmpty(); }
    QString neupfad() const;
    // Where the club's folder's content stands whose links the parts are
    // found through: at the folder's name, else wherever an exchange left
    // one.
    QString verknuepfungsordner() const;
};

QByteArray vermerktext(const Vermerk& v);

enum class Form {
    ganz,      // readable and whole
    frueher,   // written by an earlier version: absolute paths, file numbers
    unlesbar,  // not whole
};
// The record in `text` (its art decides where a start looks for it).
Form vermerklesen(const QByteArray& text, Vermerk& v);

// Why the start must not act on the record `v` (`v.pfad`, `v.ordner` set),
// in words for a message that names it; the empty text when it is the
// club's own, each part's `ziel` then found. Nothing is changed.
QString fremdgrund(Vermerk& v);

} // namespace Ersetzungsvermerk

#pragma once

// The record a replacement as a whole (Gesamtersetzung) keeps beside the
// data folder while its parts change, and what a start checks before it
// acts on one it finds; nothing outside platform/ includes it.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVector>

#include <optional>

namespace Ersetzungsvermerk {

// What tells a content apart wherever a rename puts it: its file number.
// A disk attached again (a USB disk, a share mounted anew) keeps it, while
// its device number may change. The empty text when nothing stands at
// `pfad` (a link not followed); ordnerkennung() also where no folder does.
QString kennung(const QString& pfad);
QString ordnerkennung(const QString& pfad);

// A file a link leads to: its new content (the draft, renamed into place
// as it is) and the name its old content is kept under until the end.
struct Teil
{
    QString ziel;
    QString entwurf;
    QString alt;
    QString entwurfkennung;

    bool hatneueninhalt() const { return kennung(ziel) == entwurfkennung; }
};

// Which content the run settled on, once every part has it: only what is
// left of the other then goes.
enum class Entscheidung { offen, neu, alt };

struct Vermerk
{
    QString vorgang;
    QDateTime begonnen;
    qint64 prozess = 0; // the run that wrote it, whose temporary names go too
    QString ordner;     // the data folder
    QString neu;        // where the new content was built; the old one stands there after the exchange
    QString neukennung;
    QString altkennung;
    QVector<Teil> teile;
    Entscheidung entscheidung = Entscheidung::offen;
    QString pfad; // where it stands: beside the data folder, or where a start found it
};

QByteArray vermerktext(const Vermerk& v);

// The record read back; none when it is not whole: every part named. A
// record an earlier version wrote names contents by device and file
// number; the file number alone is taken from it.
std::optional<Vermerk> vermerklesen(const QByteArray& text);

// Why the start must not act on the record `v` it read at `v.pfad`, in
// words for a message that names it; the empty text when it is the club's
// own: it stands beside the data folder it names, where that folder really
// stands; the other content it names stands beside that folder under the
// name the program builds a new content under; each file it replaces is
// where one of the links in either content leads, with its draft and its
// kept old content beside it under the program's names for them; and it
// belongs to this account or to the data folder's owner. Whatever fails,
// nothing has been changed.
QString fremdgrund(const Vermerk& v);

} // namespace Ersetzungsvermerk

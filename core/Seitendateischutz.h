#pragma once

#include <QString>

// What the program says and asks about a side file that stands in the
// data folder yet could not be read (settings, class and discipline
// tables): what stands there and what to do about it, and the question
// before its content is replaced by values this run could not read from
// it. A file kept as a link to a share that is not connected, or one the
// account may not read, is the club's file all the same: it is never
// advised away, nor written over without the user's word.
namespace Seitendateischutz {

// `lesefehler` (the file and the reason, as the read gave it) and, on
// paragraphs of their own, what to do:
// - a link that leads nowhere: where it leads, and to connect the drive
//   or share and start again;
// - no rights: the file's owner, group and mode as the system reports
//   them, and that the account the program runs under needs read and
//   write rights to it;
// - anything else (a file above the read bound, a pipe, ...): the reason
//   alone.
QString rat(const QString& pfad, const QString& lesefehler);

// Asks whether `pfad` is to be written over all the same: `datei` names
// its kind ("Die Klassendatei"), `befund` says what became of its content
// and what writing now does to it, `frage` asks. "Nein" is the default;
// after it `abgelehnt` tells the user that the file stays as it was.
bool ueberschreibenbestaetigt(const QString& datei, const QString& pfad, const QString& befund,
                              const QString& frage, const QString& abgelehnt);

} // namespace Seitendateischutz

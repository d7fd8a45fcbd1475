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
// - a link whose target is missing: where it leads, and to connect the
//   drive or share and start again (a link that leads round in a circle,
//   or through more links than the system follows, is named so by the
//   read itself and gets no such advice);
// - no rights: the file's owner, group and mode as the system reports
//   them, and that the account the program runs under needs read and
//   write rights to it;
// - anything else (a file above the read bound, a pipe, ...): the reason
//   alone.
QString rat(const QString& pfad, const QString& lesefehler);

// Notes that the side file `pfad` stands there but could not be read in
// this run (`lesefehler` naming it and the reason), so the values the run
// holds in its place are not what it holds: until it has been written, a
// write over it asks first (ueberschreibenerlaubt()). An empty
// `lesefehler` forgets the note (the file was read after all).
void unlesbarvermerken(const QString& pfad, const QString& lesefehler);
// Whether the run may write `pfad` now: at once when it is not noted as
// unread (or nothing stands there any more), else only when the user
// answers "Ja" to the question that names the file (`datei` its kind, "Die
// Klassendatei"), says why it was not read and that its content will be
// replaced. Call vermerkloeschen() once it is written.
bool ueberschreibenerlaubt(const QString& pfad, const QString& datei);
void vermerkloeschen(const QString& pfad);
// Whether `pfad` is noted as standing there yet unread.
bool unlesbarvermerkt(const QString& pfad);

// Asks whether `pfad` is to be written over all the same: `datei` names
// its kind ("Die Klassendatei"), `befund` says what became of its content
// and what writing now does to it, `frage` asks. "Nein" is the default;
// after it `abgelehnt` tells the user that the file stays as it was.
bool ueberschreibenbestaetigt(const QString& datei, const QString& pfad, const QString& befund,
                              const QString& frage, const QString& abgelehnt);

} // namespace Seitendateischutz

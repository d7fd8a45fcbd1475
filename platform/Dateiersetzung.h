#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Replacing a whole file so that no moment leaves half of it: the new
// content is built beside its final name, synced to the disk, renamed over
// the final name in one step, and the folder is synced so the rename holds.
// Whoever is killed at any point leaves the old file or the new one, never
// a mix, plus at most a temporary file that the next start removes. Every
// step that replaces a whole file (side files, the database at creation
// and compaction, a restore) goes through here.
namespace Dateiersetzung {

// The name a new version of `ziel` is built under: beside it, carrying the
// process number, so the next start can tell a dead writer's leftover from
// a running one's. What stands at that name when a new version is built is
// removed and the file made anew, exclusively and for the user alone.
QString zwischenname(const QString& ziel);

// Writes `inhalt` as the new `ziel`. False (and `ziel` as it was) on
// failure; `fehler` then says why.
bool schreiben(const QString& ziel, const QByteArray& inhalt, QString* fehler = nullptr);

// Puts the complete file `fertig` (built beside `ziel`) in place of `ziel`
// in one step, after syncing it. On failure `fertig` is removed and `ziel`
// is as it was.
bool einsetzen(const QString& fertig, const QString& ziel, QString* fehler = nullptr);
// The same for a file that must not replace one: fails when `ziel` exists.
bool neueinsetzen(const QString& fertig, const QString& ziel, QString* fehler = nullptr);

// Copies `quelle` as the new `ziel`, the same way.
bool kopieren(const QString& quelle, const QString& ziel, QString* fehler = nullptr);

// Builds a copy of `quelle` beside `ziel` without putting it in place: a
// second name for the same data where the file system allows it, else a
// synced byte copy. The caller moves it with einsetzen(). The name of the
// copy, or the empty text (and `fehler`) on failure.
QString kopievorbereiten(const QString& quelle, const QString& ziel, QString* fehler = nullptr);

// Builds a folder beside `ziel` with `dateien` copied into it and renames
// it to `ziel` in one step. Fails when `ziel` exists.
bool ordneranlegen(const QString& ziel, const QStringList& dateien, QString* fehler = nullptr);

// Puts the complete folder `fertig` (built beside `ziel`, its content
// synced) in place of the folder `ziel` in one step: the two are exchanged
// by one rename, and the old content, now under `fertig`, is removed. Where
// the file system refuses the exchange, a marker beside `ziel` records the
// two renames that follow, so a run killed between them is completed by
// the next start (zwischendateienentfernen). False (with `fertig` removed
// and `ziel` as it was) on failure; `fehler` says why.
bool ordnertauschen(const QString& fertig, const QString& ziel, QString* fehler = nullptr);

// Removes what writers killed midway left in `ordner` (temporary files of
// processes that no longer run) and in its parent (half-built folders
// named after it). A folder exchange that was interrupted is completed
// first. The names removed.
QStringList zwischendateienentfernen(const QString& ordner);

// Whether `pfad` is such a temporary file or folder of a process that no
// longer runs.
bool istVerwaisterZwischenstand(const QString& pfad);

// Forces a file's content, or a folder's entries, to the disk.
bool dateisynchronisieren(const QString& pfad);
bool ordnersynchronisieren(const QString& ordner);

// What identifies a file's state: device, file number, size, change and
// modification times. Any write, cut, copy over or replacement changes it.
// The empty text when the file does not exist.
QString dateistand(const QString& pfad);

// Appends `inhalt` to the file `pfad`, which is made (readable by the user
// alone) when missing. A link standing at that name is not followed.
bool anhaengen(const QString& pfad, const QByteArray& inhalt);

// Makes `ordner` and everything in it the user's alone: folders 0700 and
// files 0600 (an execute bit of the user stays). Modes already right are
// not touched; links are neither followed nor changed.
void nurfuerdenbenutzer(const QString& ordner);

// The system's reason for a failed file step in German words ("der
// Datenträger ist voll", "keine Berechtigung", …), for messages that name it.
QString systemgrund(int fehlernummer);

// Removes a file (reported to the write points like every change).
bool entfernen(const QString& pfad);

} // namespace Dateiersetzung

#pragma once

#include <QString>

// The note of a bank file made anew from the file itself, when the run
// that wrote the file could not make it: the same note the run makes
// (Sepalastschrift::htmlExportieren), naming the same message, so it is
// known as that file's note.
namespace Begleitzettel {

// Writes at `notiz` the note of the bank file at `datei`. False when the
// file cannot be read as a bank file of this program or the note cannot be
// written; `fehler` then names the file and the reason.
bool ausDatei(const QString& datei, const QString& notiz, QString* fehler = nullptr);

} // namespace Begleitzettel

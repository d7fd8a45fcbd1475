#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The program's side files: 8-bit Windows-1252 text, lines ended by CR LF.
// Reading also takes lines ended by LF alone. Writing goes to a temporary
// file beside the target that is renamed over it at the end, so a crash or a
// full disk never leaves half a file behind.
namespace Textdatei {

QByteArray kodieren(const QString& text);   // characters outside Windows-1252 become "?"
QString dekodieren(const QByteArray& bytes);

// All lines of the file; nothing when it does not exist or cannot be read.
bool lesen(const QString& pfad, QStringList& zeilen);

// Writes the lines, each ended by CR LF, atomically. False when the file
// could not be written (the old file then stays as it was).
bool schreiben(const QString& pfad, const QStringList& zeilen);

// Appends lines (for logs, which only ever grow). Creates the file.
bool anhaengen(const QString& pfad, const QStringList& zeilen);

} // namespace Textdatei

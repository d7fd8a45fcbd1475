#pragma once

#include <QString>
#include <QStringList>

// Writes a side file of the planner or the annual plan whole (temporary
// file, then rename), as UTF-8 behind the byte-order mark: only this
// program reads them, so every letter typed stays. An older file without
// the mark still reads as Windows-1252. When that fails the user is told which file and why;
// the old file stays as it was and the data stay in the window. False then,
// and when the file could not be read in this run and the user does not
// want it written over.
bool bueroseitendateischreiben(const QString& pfad, const QStringList& zeilen);

// What a window does after reading a side file: `lesefehler` (the file and
// the reason) when it stands there but could not be read, which is then
// told (what stands there and why) and noted, so that no save writes over
// it without the user's word; the empty text when it was read.
void bueroseitendateigelesen(const QString& pfad, const QString& lesefehler);

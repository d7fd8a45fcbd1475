#pragma once

#include <QString>
#include <QStringList>

// Writes a side file of the planner or the annual plan whole (temporary
// file, then rename), as UTF-8 behind the byte-order mark: only this
// program reads them, so every letter typed stays. An older file without
// the mark still reads as Windows-1252. When that fails the user is told which file and why;
// the old file stays as it was and the data stay in the window. False then.
bool bueroseitendateischreiben(const QString& pfad, const QStringList& zeilen);

// The message for a side file that exists but could not be read; a copy of
// it is kept beside it first, so nothing a later save writes can lose it.
void bueroseitendateiunlesbar(const QString& pfad);

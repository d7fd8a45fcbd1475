#pragma once

#include <QString>

// Starts the bank-data layer once per program run: a bank-code file shipped
// in the program folder takes precedence over the system's. Later calls
// return at once.
void bankbibliothekstarten();
bool bankbibliothekgestartet();
void bankbibliothekzuruecksetzen(); // for tests: the next call starts anew

// The text of a fixed-length output buffer: up to the first NUL character,
// trailing blanks removed, leading blanks kept.
QString puffertextlesen(const QString& text);

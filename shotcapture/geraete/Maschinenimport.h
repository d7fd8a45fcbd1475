#pragma once

#include <QString>

class T_Disagimport;

// Opens the scoring-machine import for a shooter (the opener's name
// fields, as they stand) and waits until it is hidden; the result is then
// in the hand-back values (`Ergebnisuebergabe`). The window is made at the
// first opening of a run and kept until `maschinenimportentladen`.
void maschinenimportzeigen(const QString& nachname, const QString& vorname);
void maschinenimportentladen();
// The window while it is loaded (for tests), else nullptr.
T_Disagimport* maschinenimportfenster();

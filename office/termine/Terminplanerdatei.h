#pragma once

#include "office/termine/Terminberechnung.h"

#include <QString>

// The planner file S_Terminplaner_ZEB7.ZEB in the data folder: line 1 the
// days back, line 2 the days ahead, then one appointment per line
// (description, TAB, date, TAB, repetition). The eight boxes of the planner
// live in the settings slots, not in the file.
namespace Terminplanerdatei {

QString dateiname(); // "S_Terminplaner_ZEB7.ZEB"
QString pfad();      // in `datenordner`

enum class Lesestand { Fehlt, Gelesen, Unlesbar };

// Reads the file into `werte` (boxes untouched). A missing file, or one of
// fewer than two lines, leaves the days ahead at "14" and the days back
// empty where it says nothing; a row with fewer than three cells gets
// empty ones. `fehler` names a file that is `Unlesbar` and the reason.
Lesestand lesen(const QString& pfad, Terminplanerwerte& werte, QString* fehler = nullptr);

// The file's lines for the values.
QStringList zeilen(const Terminplanerwerte& werte);

// Writes the file whole or not at all; false (and `fehler` names the file
// and the reason) when it could not be written.
bool schreiben(const QString& pfad, const Terminplanerwerte& werte, QString* fehler = nullptr);

// The eight boxes from and into their settings slots.
Terminkaesten kaestenlesen();
void kaestenspeichern(const Terminkaesten& kaesten);

} // namespace Terminplanerdatei

#pragma once

#include <QString>

class Datenbank;

// The handheld export: the eight record files and the fifteen pick lists
// in the data folder, then the offer to copy them with the transfer tool.
namespace Pocketexport {

// Writes the 23 files into `ordner` (with its trailing "/"), each built
// beside its name and put in place when complete. False at the first file
// that could not be written or read from the database; `datei` names it
// and `fehler` says why.
bool dateienschreiben(Datenbank& db, const QString& ordner, QString* datei, QString* fehler);

// The transfer tool's command line to the handheld.
QString befehlszeile();

} // namespace Pocketexport

// The menu item "Datenexport an Pocket-PC", also offered at the end of a
// handheld import: writes the files, asks, and starts the transfer tool.
void pocketdatenexportieren();

// The message of a missing transfer tool; `richtung` is "zum" or "vom".
QString werkzeugfehlttext(const QString& richtung);

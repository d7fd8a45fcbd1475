#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Shots from files instead of the serial line: the export files that a
// scoring machine's software leaves in the folder "import" of the data
// folder (one result a file, its first line the label), and the result
// file of the DISAG OpticScore system, converted into "OpticScore.txt"
// with one block of shot records per shooter. Every record read from
// either passes the same checks as a record from a machine.
namespace Importdateien {

// The entry of a file in the list "Import:": its first line, " >>", its
// full path.
QString eintrag(const QString& beschriftung, const QString& pfad);
// The path of an entry: the text after its first " >>"; empty without one.
QString pfad(const QString& eintrag);

// The entries of the ordinary files of `ordner`, in alphabetical order.
QStringList listen(const QString& ordner);
// The first entry that begins with "surname, first name" of the shooter;
// -1 when none does (or no name is given).
int vorauswahl(const QStringList& eintraege, const QString& nachname, const QString& vorname);
// The target type an entry names (" LG ", " LP ", " KK ", " ZS ", the last
// one found counting), else `bisher`.
int scheibenart(const QString& eintrag, int bisher);

// A line as a shot record: its characters from "0123456789+-" in order,
// taken when they make a readable 20-character record; empty otherwise.
QString satzausZeile(const QString& zeile);
// The records of an export file; nothing when it cannot be read.
QStringList dateilesen(const QString& pfad);
// Deletes the file, also when it is write-protected.
bool loeschen(const QString& pfad);

// The lines of "OpticScore.txt" for the text of an OpticScore XML file: a
// name line "ZEB7_Name:" with first name and surname for every shooter that
// has shots, his shot records, and one empty line at the end.
QStringList xmlumwandeln(const QByteArray& xml);
// The double-quoted value after `suchtext` at or after the 1-based
// position `start`, looked for only up to `bis` (0: the end of the text);
// empty when it is not there. For "</shot>": the digits of the element's
// text in tenths ("10.4" gives 104, "10" gives 100).
QString xmlattributlesen(int start, const QString& text, const QString& suchtext, int bis = 0);

// The shooters' names of the lines of "OpticScore.txt", sorted.
QStringList schuetzennamen(const QStringList& zeilen);
// The records of the first block of that name.
QStringList schuetzenschuesse(const QStringList& zeilen, const QString& name);

// The same on the files themselves. `opticscoreuebernehmen` writes the
// converted lines of the XML file `xmlpfad` to `ziel` ("OpticScore.txt"),
// replacing what was there; false when the XML file cannot be read (`ziel`
// is then left alone) or `ziel` cannot be written. A file that cannot be
// read gives no names and no records.
bool opticscoreuebernehmen(const QString& xmlpfad, const QString& ziel);
QStringList opticscorenamen(const QString& datei);
QStringList opticscoreschuesse(const QString& datei, const QString& name);

extern const QString namenskennung; // "ZEB7_Name:"

} // namespace Importdateien

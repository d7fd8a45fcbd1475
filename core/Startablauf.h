#pragma once

#include <QString>

class Datenbank;

// The steps of a program run that need no window: the data folder, the
// database, the tables, the usage log and the compaction. The main window
// calls them in the order of its start-up, activation and shut-down.

extern const QString programmversion;  // "7.0.36"
extern const QString programmdateiname; // the executable's name
QString fenstertitel();                // caption of the main window

// The program folder: the executable's folder with a trailing "/".
QString programmordnerbestimmen();

// `$HOME/Daten/Vereinsverwaltung_ZEB7/`. A new data folder is seeded with
// what of the program folder is the program's: the help file, the training
// library, and a club database, settings file or class and discipline table
// placed there for a first start, by name; at every start each file of it is
// made writable. The fault's German text, or the empty text.
QString datenordnereinrichten();


// The program formats dates and numbers itself; this checks that those
// forms hold. On failure it shows the list of required settings (the
// program must then end).
bool regionaleinstellungenpruefen();

// Start-up from the program folder (`programmordner`, set by the caller) to
// the tables in memory: data folder,
// database (created when missing), reference date and the class and
// discipline tables. False when the program must end; the reason was shown.
bool startvorbereiten();

// Opens the main window's connection. False (with a message naming the
// file) when the file is no database this program can open.
bool hauptverbindungoeffnen(Datenbank& db);

// The start tasks of the main window's first activation: usage log, its
// size warning, the new-year hint and the start counter.
void startaufgabenausfuehren();

// The shut-down steps that need no window: the end line of the usage log
// and the side files that keep the run's settings.
void programmendeschreiben();

// Usage log USER.TXT.
QString benutzerprotokollpfad();
QString benutzertext();
void startzeileschreiben();
void endzeileschreiben();
void protokollgroessepruefen();
// Deletes the usage log. A log kept as a link is emptied where the link
// leads instead, so the link stays. False when that failed; `fehler` then
// names the file and the reason.
bool benutzerprotokollloeschen(QString* fehler = nullptr);

// First start in a new year: the hint, then the year is remembered.
void neujahrshinweis();
// Counts the start; the new count.
int startzaehlererhoehen();

// Asks, then compacts the closed database into a new file and puts it in
// place of the old. True when the compaction was done (the program then
// ends at once); false when refused or failed (the message was shown and
// the database file is as it was).
bool datenbankkomprimieren();

#pragma once

// The settings other windows read while the program runs. They are a plain
// value (`einstellungsobjekt()`), read from the settings file at start and
// written back to it; the settings window fills itself from the value and
// hands every edit back to it, so no question about a setting needs a window.

#include "core/einstellungen/Einstellungsdatei.h"

#include <QString>
#include <QStringList>

// The live settings of the run; first-run values until the file is read.
Fenstereinstellungen& einstellungsobjekt();
void einstellungsobjektzuruecksetzen(); // first-run values, as before the file is read

// Reads the settings file into the program-wide values and the settings.
// A damaged file, read but not whole, is kept as a dated copy beside it
// (one per damaged content) and reported; what could be read is used, and
// a login the file switched on, or may have, is asked for. A file that
// stands there but cannot be read at all (a link that leads nowhere,
// missing rights, a file above the read bound) is named with what to do,
// neither copied nor written in this run. False when the start must end:
// the login may be switched on but the file no longer holds the master
// password, or could not be read.
bool einstellungenladen();
// Writes the settings file from the program-wide values and the settings.
// Refused with a message when a value cannot be written as it is, and in
// a run whose settings file could not be read or whose damage could not
// be kept as a copy.
bool einstellungenspeichern();
// An empty report header gets the program's default header.
void kopftextvorbelegen();

QString kopftext();
bool kopfdatum();
bool kopfdrucken();
bool klasseautozuordnung();
bool terminelisten();
QString anrede(int i);           // salutation 0..4
QString anredegeschlecht(int i); // "M", "W" or empty, 0..4
QStringList bankzeilen();        // bank lines of the bank directory, sorted
QStringList beitragsatzzeilen(); // the 99 fee-rate lines
int auswertemaschine();          // chosen scoring machine 0..2
int schnittstelle();             // chosen serial port 0..7 (COM1..COM8)
QString statistiktext(int i);    // statistics text 0..19
QString landeswaehrung();

// The mail program as the settings window shows it: the set command line,
// or "/usr/sbin/sendmail" while none is set.
QString mailprogrammanzeige();
// Why the typed command line cannot be taken, as a fault line "..."; empty
// when it can. Only a changed line is checked: one that stands as before
// never blocks saving the other settings, even on a machine without a
// mail program.
QString mailprogrammpruefen(const QString& eingabe);
// Sets the typed command line; the default program, or nothing typed, is
// kept as "none set", so the default counts.
void mailprogrammuebernehmen(const QString& eingabe);

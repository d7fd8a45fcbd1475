#pragma once

// The settings window lives hidden for the whole program run; other windows
// read its live controls through these accessors instead of reaching into it.

#include <QString>
#include <QStringList>

class O_Einstellungen;

// The one settings window of the run, loaded hidden on first use (loading reads
// the settings file).
O_Einstellungen& einstellungsobjekt();
bool einstellungsfensterGeladen();
void einstellungsfensterEntladen();

// Loads the window hidden, which reads the settings file (a window loaded
// before is unloaded first, so the file is read anew).
void einstellungenladen();
// Writes the settings file from the program-wide values and the live controls.
void einstellungenspeichern();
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

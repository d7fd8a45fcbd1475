#pragma once

#include "core/Mitgliedervorgaben.h"
#include "core/einstellungen/Beitragsaetze.h"

#include <QString>
#include <QStringList>

#include <array>

// The settings file `Einstellungen_ZEB7.ZEB` in the data folder: every
// remembered dialog choice, the new-member defaults, the password entries
// and the values of the settings window, one value a line. It is read once
// a run (when the settings window loads) and written whenever the settings
// are saved. Only this program reads it, so it is written as UTF-8 behind
// the byte-order mark and holds every letter; a file of an older version
// (or of the previous one, taken over) has no mark and reads as
// Windows-1252.

constexpr int anzahlanreden = 5;
constexpr int anzahlstatistiktexte = 20;
constexpr int anzahlauswertemaschinen = 3; // Rika Easy Score, SAM 4000, DISAG RM III
constexpr int anzahlschnittstellen = 8;    // COM1 to COM8

// What the settings window shows and keeps, with the values of a first run.
struct Fenstereinstellungen
{
    QString landeswaehrung;
    bool klasseautozuordnung = false;
    bool kopfdatum = true;
    bool kopfdrucken = false;
    QString kopftext;
    std::array<QString, anzahlanreden> anreden;
    std::array<QString, anzahlanreden> geschlechter;
    QStringList beitragsatzzeilen = beitragsatzstartzeilen();
    bool terminelisten = false;
    QStringList bankzeilen;
    std::array<QString, anzahlstatistiktexte> statistiktexte;
    int auswertemaschine = 0;
    int schnittstelle = 0;

    bool operator==(const Fenstereinstellungen&) const = default;
};

// The whole content of the file, with the values of a first run.
struct Einstellungen
{
    std::array<int, 501> einstellwerte{};
    std::array<QString, 101> einstelltexte;
    std::array<QString, anzahlvorgaben> vorgaben;
    std::array<QString, 10> passwoerter;
    std::array<QString, 10> benutzernamen;
    int passwortabfrage = 0;
    QString tabellentrenner = QStringLiteral(" | ");
    Fenstereinstellungen fenster;

    bool operator==(const Einstellungen&) const = default;
};

namespace Einstellungsdatei {

QString pfad(); // in `datenordner`

// The lines of the file. A text that holds line breaks is written as one
// line (each break a blank), so no later value shifts.
QStringList zeilenbilden(const Einstellungen& einstellungen);

// Why the settings cannot be written so that they read back as they are
// (a slot beyond 16 bits, a switch other than 0 or 1, a rate line that
// does not fit its columns), as the end of a sentence; empty when they can.
QString pruefen(const Einstellungen& einstellungen);

// What a reading gives, and how whole the file was.
struct Gelesen
{
    Einstellungen einstellungen;
    bool ganz = true;                 // every value had a readable line
    bool abfragebekannt = true;       // the login switch stood in the file as 0 or 1
    bool hauptpasswortbekannt = true; // the master password's line was in the file
    QString lesefehler;               // the file and the reason when it could not be read at all
};

// Reads the lines of a file of this or an older version (IBAN and BIC may
// be missing). A value that is missing or unreadable (no number, a switch
// other than 0 or 1, an option outside its group) keeps its first-run
// value and makes the file not whole; a number beyond 16 bits or an amount
// wider than its rate column is brought to the nearest value that fits.
Gelesen zeilenlesen(const QStringList& zeilen);

// Written to a temporary file and renamed over the old one, so a failure
// leaves the old file whole. Refused (`grund` says why) when the settings
// cannot be written as they are; false as well when the disk refused.
bool schreiben(const QString& pfad, const Einstellungen& einstellungen, QString* grund = nullptr);
// First-run values when the file does not exist; not whole when it exists
// but cannot be read.
Gelesen lesen(const QString& pfad);

} // namespace Einstellungsdatei

// The program-wide part of the settings (dialog slots, defaults, passwords,
// login switch, table separator), taken from memory or put into it; the
// window part is left as it is.
void programmwerteeinsammeln(Einstellungen& einstellungen);
void programmwerteuebernehmen(const Einstellungen& einstellungen);

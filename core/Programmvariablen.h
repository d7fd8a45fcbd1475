#pragma once

#include <QString>

#include <array>

// The program-wide variables through which the windows meet. They live here
// in one place; `programmvariablenzuruecksetzen` gives them, and every other
// piece of program-wide state (the class and discipline tables, the settings
// value, the login, the bank library's start), their start values. The
// test fixture calls it before every test.

// Folders and files of the run.
extern QString programmordner;   // the executable's folder, with a trailing "/"
extern QString datenordner;      // the club's data folder, with a trailing "/"
extern QString datenbankpfad;    // datenordner + "zeb7.mdb"

// Reference date "dd.mm.yyyy" of all age, class and default-date logic.
extern QString berechnungsdatum;

extern QString zeilenumbruch;    // "\r\n"
extern QString tabellentrenner;  // column separator of laid-out report tables

// Hand-over texts between windows.
extern QString uebergabetext;
extern QString hilfetext;        // help topic, then help text; "x" is the return guard
extern QString listendatei;      // the report file the report viewer shows
extern QString dateipfad;
extern QString kontoname;        // the cash-book account open in the account window, empty when none        // result of the file dialogs, path of the open document

extern int aufrufmodus;          // opening mode of the next module
extern int startkartenmodus;
extern int zaehler;              // scratch count of report windows; copies per start card
extern int listenaktualisierung; // 1 when the main list must be re-read
extern int startabgeschlossen;   // 0 during the load, 1 after the first activation

// Rights of the logged-in user.
extern int passwortstufe;        // 0 MASTER or no login, 1-4 users, 5-9 read only, 10 personal
// Whether a login of this level may only look: it writes nothing to the
// database, whichever window or list action it reaches.
constexpr bool nurLesendeStufe(int stufe) { return stufe >= 5 && stufe <= 9; }
extern QString benutzerrechte;   // two digits: "1" forbids personal data / hides finance
extern int passwortabfrage;      // 1 when the login is switched on
extern std::array<QString, 10> passwoerter;
extern std::array<QString, 10> benutzernamen;

// Shot hand-back.
extern QString schuetzenname;
extern std::array<int, 61> schussringe;
extern QString schussdaten;
extern QString ergebniszehntel;
extern QString ausschussvon;
extern QString ausschussbis;
// The DISAG command telegram composed last in this run, without its
// checksum and CR, which are added only when it is sent.
extern QString einstelltelegramm;

// Windows that stay loaded and must be unloaded at the end of the run.
extern int einzelschussgeladen;
extern int auswertunggeladen;
extern int listenausgabegeladen;
extern int passwortabfragegeladen;

// Remembered choices of every dialog; the head of the settings file. The
// slots in use are named in core/Einstellslots.h.
extern std::array<int, 501> einstellwerte;
extern std::array<QString, 101> einstelltexte;

// New-member defaults. They come only from the settings file; the member
// editor puts them into a new member.
extern QString vorgabeanrede;
extern QString vorgaberang;
extern QString vorgabeabteilung;
extern QString vorgabebeitragsatz;
extern QString vorgabepflichtstunden;
extern QString vorgabeersatzleistung;
extern QString vorgabestandgeld;
extern QString vorgabeplz;
extern QString vorgabeort;
extern QString vorgabeblz;
extern QString vorgabebank;
extern QString vorgabebeitrag;
extern QString vorgabevorstand;
extern QString vorgabestatus;
extern QString vorgabegeschlecht;
extern QString vorgabeklasse;
extern QString vorgabezweitmitglied;
extern QString vorgabemtgnrkreis;
extern QString vorgabemtgnrverband;
extern QString vorgabemtgnrbund;
extern QString vorgabeiban;
extern QString vorgabebic;

constexpr int anzahlvorgaben = 22;

// The 22 defaults in the order named above (the order of the settings file,
// where the last six stand apart at its end).
std::array<QString*, anzahlvorgaben> vorgabevariablen();

void programmvariablenzuruecksetzen();

/*
 * Defines the program-wide variables that several headers declare, and puts them back to their
 * start values in one call. The definitions alone are not the full start state: some texts get
 * their content only in the reset, which also calls the reset functions of state kept elsewhere.
 * The reset overwrites whatever was there, so values read or set for a run have to come after it.
 */
#include "core/Programmvariablen.h"
#include "core/Anmeldung.h"
#include "core/Berechnungsdatum.h"
#include "core/Datenordner.h"
#include "core/Einstellwerte.h"
#include "core/Fensteruebergabe.h"
#include "core/Laufzustand.h"
#include "core/Mitgliedervorgaben.h"
#include "core/Schussuebergabe.h"
#include "core/Zeilenzeichen.h"

#include "core/Bankbibliothek.h"
#include "core/KlassenDisziplinen.h"
#include "core/Passwortkodierung.h"
#include "core/Zugriffsrechte.h"
#include "core/einstellungen/Einstellungsobjekt.h"

QString programmordner;
QString datenordner;
QString datenbankpfad;
QString berechnungsdatum;
// Empty until the reset gives it a carriage return and line feed; the same goes for the column
// separator below.
QString zeilenumbruch;
QString tabellentrenner;
QString uebergabetext;
QString hilfetext;
QString listendatei;
QString dateipfad;
QString kontoname;
int aufrufmodus = 0;
int startkartenmodus = 0;
int zaehler = 0;
int listenaktualisierung = 0;
int startabgeschlossen = 0;
int passwortstufe = 0;
QString benutzerrechte;
int passwortabfrage = 0;
std::array<QString, 10> passwoerter;
std::array<QString, 10> benutzernamen;
QString schuetzenname;
// Valid indexes run from 0 to 60; the settings arrays below likewise end at 500 and 100.
std::array<int, 61> schussringe{};
QString schussdaten;
QString ergebniszehntel;
QString ausschussvon;
QString ausschussbis;
QString einstelltelegramm;
int einzelschussgeladen = 0;
int auswertunggeladen = 0;
int listenausgabegeladen = 0;
int passwortabfragegeladen = 0;
std::array<int, 501> einstellwerte{};
std::array<QString, 101> einstelltexte;
QString vorgabeanrede;
QString vorgaberang;
QString vorgabeabteilung;
QString vorgabebeitragsatz;
QString vorgabepflichtstunden;
QString vorgabeersatzleistung;
QString vorgabestandgeld;
QString vorgabeplz;
QString vorgabeort;
QString vorgabeblz;
QString vorgabebank;
QString vorgabebeitrag;
QString vorgabevorstand;
QString vorgabestatus;
QString vorgabegeschlecht;
QString vorgabeklasse;
QString vorgabezweitmitglied;
QString vorgabemtgnrkreis;
QString vorgabemtgnrverband;
QString vorgabemtgnrbund;
QString vorgabeiban;
QString vorgabebic;

// Hands out the addresses of the globals themselves, so writing through an entry changes the
// variable. The position is the meaning: index 0 is the first default, and the last six stand at
// 16 to 21. An array size larger than this list would leave null pointers at the end, which the
// reset loop would then dereference, so a new default needs its entry here and the constant raised
// together.
std::array<QString*, anzahlvorgaben> vorgabevariablen()
{
    return {&vorgabeanrede,      &vorgaberang,         &vorgabeabteilung,     &vorgabebeitragsatz,
            &vorgabepflichtstunden, &vorgabeersatzleistung, &vorgabestandgeld, &vorgabeplz,
            &vorgabeort,         &vorgabeblz,          &vorgabebank,          &vorgabebeitrag,
            &vorgabevorstand,    &vorgabestatus,       &vorgabegeschlecht,    &vorgabeklasse,
            &vorgabezweitmitglied, &vorgabemtgnrkreis, &vorgabemtgnrverband,  &vorgabemtgnrbund,
            &vorgabeiban,        &vorgabebic};
}

// Assigns each variable defined above, directly or through the list of defaults; a new one needs
// its line here too, or its value would survive from one test to the next.
void programmvariablenzuruecksetzen()
{
    programmordner.clear();
    datenordner.clear();
    datenbankpfad.clear();
    berechnungsdatum.clear();
    zeilenumbruch = QStringLiteral("\r\n");
    tabellentrenner = QStringLiteral(" | ");
    uebergabetext.clear();
    hilfetext.clear();
    listendatei.clear();
    dateipfad.clear();
    kontoname.clear();
    aufrufmodus = 0;
    startkartenmodus = 0;
    zaehler = 0;
    listenaktualisierung = 0;
    startabgeschlossen = 0;
    passwortstufe = 0;
    benutzerrechte.clear();
    passwortabfrage = 0;
    passwoerter.fill(QString());
    benutzernamen.fill(QString());
    schuetzenname.clear();
    schussringe.fill(0);
    schussdaten.clear();
    ergebniszehntel.clear();
    // These bounds are texts, not numbers, and they start filled rather than empty.
    ausschussvon = QStringLiteral("31");
    ausschussbis = QStringLiteral("40");
    einstelltelegramm.clear();
    // Clears only the marks; no window is closed or unloaded by this.
    einzelschussgeladen = 0;
    auswertunggeladen = 0;
    listenausgabegeladen = 0;
    passwortabfragegeladen = 0;
    einstellwerte.fill(0);
    einstelltexte.fill(QString());
    // Reaches the 22 member defaults through their addresses, so they need no lines of their own.
    for (QString* vorgabe : vorgabevariablen())
        vorgabe->clear();
    // From here on the state lives in other modules, each restoring its own. The class and
    // discipline tables are not left empty but get their small built-in set.
    tabellenfallbackeinrichten();
    einstellungsobjektzuruecksetzen();
    anmeldestandzuruecksetzen();
    berichtsvermerkezuruecksetzen();
    bankbibliothekzuruecksetzen();
}

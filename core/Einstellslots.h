#pragma once

#include <cstddef>
#include <span>
#include <string_view>

// The nummern of `einstellwerte` and `einstelltexte` that the program uses,
// named once here so that two windows cannot claim one slot by accident.
// A window that remembers a choice adds its slot to this list and to the
// table of ranges below it; the build stops when two ranges overlap.

// One name's claim: `anzahl` slots from `erstes` on.
struct Einstellbereich
{
    std::string_view name;
    int erstes = 0;
    int anzahl = 1;
};

namespace Einstellslot {

inline constexpr std::size_t arraygroesse = 501; // of `einstellwerte` (core/Programmvariablen.h)

inline constexpr int infobereich = 0;      // main window: 1 = info panel shown
inline constexpr int mitgliederwahl = 1;    // windows that offer it: 0 "Alle Mitglieder", 1 "Selektierte Mitglieder"
inline constexpr int anpassungUnkorrektheiten = 52;  // adjustment of classes and fees: its seven boxes, 0 or 1
inline constexpr int anpassungRueckfrage = 53;
inline constexpr int anpassungBeitraege = 54;
inline constexpr int anpassungPflichtstunden = 55;
inline constexpr int anpassungKlasse = 56;
inline constexpr int anpassungStandgeld = 214;
inline constexpr int anpassungErsatzleistung = 233;
inline constexpr int fettschrift = 70;     // report viewer: bold
inline constexpr int kursivschrift = 71;   // report viewer: italic
inline constexpr int schriftgroesse = 72;  // report viewer: font size, 0 none stored yet
inline constexpr int linkerrand = 73;      // report viewer: left print margin in characters
inline constexpr int infobreite = 212;     // main window: non-zero = wide info panel
inline constexpr int bezahltvorgabe = 215; // settings: default "Bezahlt" entry, 0 empty, 1 "J", 2 "N"
inline constexpr int mitgliederansicht = 234; // main window: member view of the list, 0 to 14
inline constexpr int startzaehler = 236;   // start-up: count of program starts
// Result reports (and the member lists that share the status slots).
inline constexpr int ergebnisstatus = 2;          // 2, 3, 4: "Aktive", "Passive", "Verstorbene" ticked
inline constexpr int ergebnisstatusPassiv = 3;
inline constexpr int ergebnisstatusVerstorben = 4;
inline constexpr int ergebniszeitraum = 109;      // 0 whole period, 1 date range
inline constexpr int ranglisteKlassentrennung = 112;
inline constexpr int ranglisteSerien = 114;
inline constexpr int ergebnislisteSerien = 115;
inline constexpr int ergebnislisteSpalten = 116;
inline constexpr int ergebnislisteDatum = 117;
inline constexpr int ergebnislisteAusschuss = 118;
inline constexpr int ergebnislisteSortierung = 119; // 0 by result, 1 by shooting date
inline constexpr int bestleistungenSerien = 120;
inline constexpr int bestleistungenAusschuss = 121;
inline constexpr int serienanzahlMindestens = 122;
inline constexpr int serienanzahlSortierung = 123; // 0 by name, 1 by count
inline constexpr int serienanzahlOhneSerien = 124;
inline constexpr int ergebnislisteArt = 213;
inline constexpr int trainingsplanListenart = 125; // attendance report: 0 full, 1 summary
// Cash-book account window, tab "Buchungen listen".
inline constexpr int kontolistenspalten = 190; // 190 to 197: the column boxes and "Allgemeine Kontoangaben listen"
inline constexpr int kontobuchungsauswahl = 198; // 0 all bookings, 1 a date range
inline constexpr int kontobelegnummer = 216;    // the column box "Belegnummer"
inline constexpr int kostenrechnungsinhalt = 220;  // cost statements: 220 to 227, its eight content boxes
inline constexpr int buchungslistenart = 152;      // member fee lists: the list kind, 0 to 6
inline constexpr int buchungslistenspalten = 153;  // and 153 to 166, its fourteen column boxes
// Competition window: the club championship "S_Vereinsmeister" ...
inline constexpr int wettkampfMeisterschaftszahlen = 126; // 126 to 129: the count te for ranking kinds 0 to 3
inline constexpr int wettkampfMeisterschaftszahlenAnzahl = 4;
inline constexpr int wettkampfMeisterschaftskaestchen = 130; // 130 to 135: its boxes kon(0) to kon(5)
inline constexpr int wettkampfMeisterschaftskaestchenAnzahl = 6;
// ... and the tournament "S_Wettschiessen".
inline constexpr int wettkampfTurniermodus = 136;      // the ranking mode, opti(0) to opti(11)
inline constexpr int wettkampfTurnierzahlen = 137;     // 137 to 140: the count fields te(0) to te(3)
inline constexpr int wettkampfTurnierzahlenAnzahl = 4;
inline constexpr int wettkampfTurnierteilerzahl = 211; // te(4), the count of best Teiler: 141 on held the boxes already
inline constexpr int wettkampfTurnierkaestchen = 141;  // 141 to 148: its boxes kon(0) to kon(7)
inline constexpr int wettkampfTurnierkaestchenAnzahl = 8;
inline constexpr int wettkampfStartgeldauswahl = 149;  // whose start fees, optisg(0) to optisg(4)
inline constexpr int wettkampfMasterpasswort = 235;    // kon(11): ranking and fees only with the master password
// Goods stock window, tab "Warenliste/Buchungen listen".
inline constexpr int warenlistenspalten = 178;  // 178 to 187: the column boxes kon(0) to kon(9)
inline constexpr int warenlistenfilter = 188;   // 0 all goods, 1 below minimum, 2 one group, 3 one product
inline constexpr int warenbuchungsfilter = 189; // 0 all bookings, 1 date range, 2 one group, 3 one product
// Voucher takings list.
inline constexpr int bonlistenspalten = 199;    // 199 to 205: kon(0) to kon(6)
inline constexpr int bonlistenauswahl = 206;    // 0 "Alle Buchungen", 1 "Buchungen vom"
// Member list "L_Mitgliederlisten".
inline constexpr int mitgliederlisteFilter = 5;   // 5 to 8: "Nur Vorstände", "Anwesenheits-Liste", "Mit Nummerierung", "Nur Ehrenmitglieder"
inline constexpr int mitgliederlisteFilterAnzahl = 4;
inline constexpr int mitgliederlisteSpalten = 9;  // 9 to 51: the column boxes kon(0) to kon(42)
inline constexpr int mitgliederlisteSpaltenAnzahl = 43;
inline constexpr int mitgliederlisteNummern = 217;   // kon(43) "Mitgliedsnummern"
inline constexpr int mitgliederlisteStandgeld = 242; // kon(44) "Standgeld"
// Detail lists (honours, careers, weapons, achievement pins).
inline constexpr int detaillisteUebersicht = 102;  // "Übersichts-Liste", shared by all of them
inline constexpr int detaillisteSortierung = 108;  // honours and careers: 0 by date, 1 by text
inline constexpr int waffenlisteSortierung = 110;  // weapons: the sort option 0 to 7
inline constexpr int nadellisteSortierung = 111;   // achievement pins: the sort option 0 to 5
inline constexpr int waffenlisteSpalten = 228;     // 228 to 230: previous owner, remark, sold weapons
inline constexpr int waffenlisteSpaltenAnzahl = 3;
// Club statistics "L_Mitgliederstatistik".
inline constexpr int statistikTeile = 57;        // 57 to 60: its four section boxes, 61 the member lines' address
inline constexpr int statistikTeileAnzahl = 5;
inline constexpr int statistikZweitmitglieder = 218; // members of another home club count too
inline constexpr int statistikZuwachs = 231;     // 231 the growth table's box, 232 its first year
inline constexpr int statistikZuwachsAnzahl = 2;
// Team list "L_Mannschaftenlisten".
inline constexpr int mannschaftslistenspalten = 62; // 62 to 68: kon(0) to kon(6)
inline constexpr int mannschaftslistenspaltenAnzahl = 7;
inline constexpr int mannschaftsauswahl = 69;       // 0 "Alle Mannschaften", 1 "Mannschaft"
// Jubilee list "L_Jubilarelisten".
inline constexpr int jubilarjahre = 74;             // 74 to 77: the typed year steps
inline constexpr int jubilarjahreAnzahl = 4;
inline constexpr int jubilarlistenauswahl = 78;     // 78 to 101: kon(0) to kon(23)
inline constexpr int jubilarlistenauswahlAnzahl = 24;
// Appointment planner "S_Terminplaner" and the club diary "S_Tagebuch".
inline constexpr int terminplanerMitgliedsdaten = 207; // 207 to 210: kontermin(0) to kontermin(3)
inline constexpr int terminplanerJubilaeen = 238;      // 238 to 241: kontermin(4) to kontermin(7)
inline constexpr int protokollauswahl = 150;           // the report option opti(0) to opti(3)
inline constexpr int protokollseitenumbruch = 151;     // "Mit Seitenumbruch zwischen den Protokollen"

inline constexpr Einstellbereich bereiche[] = {
    {"infobereich", infobereich},
    {"mitgliederwahl", mitgliederwahl},
    {"anpassungUnkorrektheiten", anpassungUnkorrektheiten},
    {"anpassungRueckfrage", anpassungRueckfrage},
    {"anpassungBeitraege", anpassungBeitraege},
    {"anpassungPflichtstunden", anpassungPflichtstunden},
    {"anpassungKlasse", anpassungKlasse},
    {"anpassungStandgeld", anpassungStandgeld},
    {"anpassungErsatzleistung", anpassungErsatzleistung},
    {"fettschrift", fettschrift},
    {"kursivschrift", kursivschrift},
    {"schriftgroesse", schriftgroesse},
    {"linkerrand", linkerrand},
    {"infobreite", infobreite},
    {"bezahltvorgabe", bezahltvorgabe},
    {"mitgliederansicht", mitgliederansicht},
    {"startzaehler", startzaehler},
    {"ergebnisstatus", ergebnisstatus},
    {"ergebnisstatusPassiv", ergebnisstatusPassiv},
    {"ergebnisstatusVerstorben", ergebnisstatusVerstorben},
    {"ergebniszeitraum", ergebniszeitraum},
    {"ranglisteKlassentrennung", ranglisteKlassentrennung},
    {"ranglisteSerien", ranglisteSerien},
    {"ergebnislisteSerien", ergebnislisteSerien},
    {"ergebnislisteSpalten", ergebnislisteSpalten},
    {"ergebnislisteDatum", ergebnislisteDatum},
    {"ergebnislisteAusschuss", ergebnislisteAusschuss},
    {"ergebnislisteSortierung", ergebnislisteSortierung},
    {"bestleistungenSerien", bestleistungenSerien},
    {"bestleistungenAusschuss", bestleistungenAusschuss},
    {"serienanzahlMindestens", serienanzahlMindestens},
    {"serienanzahlSortierung", serienanzahlSortierung},
    {"serienanzahlOhneSerien", serienanzahlOhneSerien},
    {"ergebnislisteArt", ergebnislisteArt},
    {"trainingsplanListenart", trainingsplanListenart},
    {"kontolistenspalten", kontolistenspalten, 8},
    {"kontobuchungsauswahl", kontobuchungsauswahl},
    {"kontobelegnummer", kontobelegnummer},
    {"kostenrechnungsinhalt", kostenrechnungsinhalt, 8},
    {"buchungslistenart", buchungslistenart},
    {"buchungslistenspalten", buchungslistenspalten, 14},
    {"wettkampfMeisterschaftszahlen", wettkampfMeisterschaftszahlen, wettkampfMeisterschaftszahlenAnzahl},
    {"wettkampfMeisterschaftskaestchen", wettkampfMeisterschaftskaestchen, wettkampfMeisterschaftskaestchenAnzahl},
    {"wettkampfTurniermodus", wettkampfTurniermodus},
    {"wettkampfTurnierzahlen", wettkampfTurnierzahlen, wettkampfTurnierzahlenAnzahl},
    {"wettkampfTurnierteilerzahl", wettkampfTurnierteilerzahl},
    {"wettkampfTurnierkaestchen", wettkampfTurnierkaestchen, wettkampfTurnierkaestchenAnzahl},
    {"wettkampfStartgeldauswahl", wettkampfStartgeldauswahl},
    {"wettkampfMasterpasswort", wettkampfMasterpasswort},
    {"warenlistenspalten", warenlistenspalten, 10},
    {"warenlistenfilter", warenlistenfilter},
    {"warenbuchungsfilter", warenbuchungsfilter},
    {"bonlistenspalten", bonlistenspalten, 7},
    {"bonlistenauswahl", bonlistenauswahl},
    {"mitgliederlisteFilter", mitgliederlisteFilter, mitgliederlisteFilterAnzahl},
    {"mitgliederlisteSpalten", mitgliederlisteSpalten, mitgliederlisteSpaltenAnzahl},
    {"mitgliederlisteNummern", mitgliederlisteNummern},
    {"mitgliederlisteStandgeld", mitgliederlisteStandgeld},
    {"detaillisteUebersicht", detaillisteUebersicht},
    {"detaillisteSortierung", detaillisteSortierung},
    {"waffenlisteSortierung", waffenlisteSortierung},
    {"nadellisteSortierung", nadellisteSortierung},
    {"waffenlisteSpalten", waffenlisteSpalten, waffenlisteSpaltenAnzahl},
    {"statistikTeile", statistikTeile, statistikTeileAnzahl},
    {"statistikZweitmitglieder", statistikZweitmitglieder},
    {"statistikZuwachs", statistikZuwachs, statistikZuwachsAnzahl},
    {"mannschaftslistenspalten", mannschaftslistenspalten, mannschaftslistenspaltenAnzahl},
    {"mannschaftsauswahl", mannschaftsauswahl},
    {"jubilarjahre", jubilarjahre, jubilarjahreAnzahl},
    {"jubilarlistenauswahl", jubilarlistenauswahl, jubilarlistenauswahlAnzahl},
    {"terminplanerMitgliedsdaten", terminplanerMitgliedsdaten, 4},
    {"terminplanerJubilaeen", terminplanerJubilaeen, 4},
    {"protokollauswahl", protokollauswahl},
    {"protokollseitenumbruch", protokollseitenumbruch},
};

} // namespace Einstellslot

namespace Einstelltextslot {

inline constexpr std::size_t arraygroesse = 101; // of `einstelltexte` (core/Programmvariablen.h)

inline constexpr int letztesstartjahr = 37; // start-up: year of the last program start
inline constexpr int ergebnisvom = 13;      // result reports and member fee lists: "Vom" of the period
inline constexpr int ergebnisbis = 14;      // result reports and member fee lists: "bis" of the period
inline constexpr int ergebnisarten = 34;    // result reports: the chosen kinds, ";a;b;"
inline constexpr int kostenrechnungvon = 43; // cost statements: "Vom" of the single bookings, as typed
inline constexpr int kostenrechnungbis = 44; // cost statements: "bis", as typed

inline constexpr int kontobuchungenvon = 29; // cash-book booking list: first date of the range
inline constexpr int kontobuchungenbis = 30; // and its last date
inline constexpr int warenbuchungenvon = 27;    // goods bookings list: first date of the range
inline constexpr int warenbuchungenbis = 28;    // and its last date
inline constexpr int abschreibungsjahrvon = 31; // depreciation table: first year
inline constexpr int abschreibungsjahrbis = 32; // and its last year
inline constexpr int bonlistendatum = 33;       // voucher takings list: the date of "Buchungen vom"
inline constexpr int ehrungsarten = 35;     // honours list: the marked kinds, ";a;b;"
inline constexpr int ehrungstexte = 36;     // honours list: the marked honours, ";a;b;"
inline constexpr int mannschaftvon = 1;     // team list: first team number, as typed
inline constexpr int mannschaftbis = 2;     // team list: last team number, as typed
inline constexpr int mannschaftsjahr = 3;   // team list: the chosen year
inline constexpr int jubilardaten = 5;      // jubilee list: 5 to 12, its date fields as typed
inline constexpr int jubilardatenAnzahl = 8;
inline constexpr int biathlondatei = 0;      // biathlon: the full path of the current event file
inline constexpr int protokollevon = 15;     // club diary: first date of the report range, as typed
inline constexpr int protokollebis = 16;     // and its last date
inline constexpr int protokolljahr = 17;     // club diary: the report year, as typed
inline constexpr int mailprogramm = 50;      // settings: the mail program's command line, empty for the default

inline constexpr Einstellbereich bereiche[] = {
    {"letztesstartjahr", letztesstartjahr},   {"ergebnisvom", ergebnisvom},
    {"ergebnisbis", ergebnisbis},             {"ergebnisarten", ergebnisarten},
    {"kostenrechnungvon", kostenrechnungvon}, {"kostenrechnungbis", kostenrechnungbis},
    {"kontobuchungenvon", kontobuchungenvon}, {"kontobuchungenbis", kontobuchungenbis},
    {"warenbuchungenvon", warenbuchungenvon}, {"warenbuchungenbis", warenbuchungenbis},
    {"abschreibungsjahrvon", abschreibungsjahrvon}, {"abschreibungsjahrbis", abschreibungsjahrbis},
    {"bonlistendatum", bonlistendatum},
    {"ehrungsarten", ehrungsarten},           {"ehrungstexte", ehrungstexte},
    {"mannschaftvon", mannschaftvon},         {"mannschaftbis", mannschaftbis},
    {"mannschaftsjahr", mannschaftsjahr},     {"jubilardaten", jubilardaten, jubilardatenAnzahl},
    {"biathlondatei", biathlondatei},
    {"protokollevon", protokollevon},         {"protokollebis", protokollebis},
    {"protokolljahr", protokolljahr},         {"mailprogramm", mailprogramm},
};

} // namespace Einstelltextslot

namespace einstellslotpruefung {

// Whether every range claims at least one slot, lies inside an array of
// `groesse` slots and shares none with another range.
constexpr bool ueberschneidungsfrei(std::span<const Einstellbereich> tabelle, std::size_t groesse)
{
    for (std::size_t i = 0; i < tabelle.size(); ++i) {
        const Einstellbereich& a = tabelle[i];
        if (a.anzahl < 1 || a.erstes < 0 || std::size_t(a.erstes) + std::size_t(a.anzahl) > groesse)
            return false;
        for (std::size_t j = i + 1; j < tabelle.size(); ++j) {
            const Einstellbereich& b = tabelle[j];
            if (a.erstes < b.erstes + b.anzahl && b.erstes < a.erstes + a.anzahl)
                return false;
        }
    }
    return true;
}

static_assert(ueberschneidungsfrei(Einstellslot::bereiche, Einstellslot::arraygroesse),
              "two einstellwerte slots overlap or one lies outside the array");
static_assert(ueberschneidungsfrei(Einstelltextslot::bereiche, Einstelltextslot::arraygroesse),
              "two einstelltexte slots overlap or one lies outside the array");

} // namespace einstellslotpruefung

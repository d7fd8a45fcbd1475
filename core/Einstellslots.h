#pragma once

#include <algorithm>
#include <array>

// The nummern of `einstellwerte` and `einstelltexte` that the program uses,
// named once here so that two windows cannot claim one slot by accident.
// A window that remembers a choice adds its slot to this list.
namespace Einstellslot {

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

inline constexpr std::array alle{infobereich, infobreite, mitgliederwahl, anpassungUnkorrektheiten,
                                 anpassungRueckfrage, anpassungBeitraege, anpassungPflichtstunden, anpassungKlasse,
                                 anpassungStandgeld, anpassungErsatzleistung, fettschrift, kursivschrift,
                                 schriftgroesse, linkerrand,
                                 bezahltvorgabe, mitgliederansicht, startzaehler, ergebnisstatus,
                                 ergebnisstatusPassiv, ergebnisstatusVerstorben, ergebniszeitraum,
                                 ranglisteKlassentrennung, ranglisteSerien, ergebnislisteSerien, ergebnislisteSpalten,
                                 ergebnislisteDatum, ergebnislisteAusschuss, ergebnislisteSortierung,
                                 bestleistungenSerien, bestleistungenAusschuss, serienanzahlMindestens,
                                 serienanzahlSortierung, serienanzahlOhneSerien, ergebnislisteArt,
                                 trainingsplanListenart,
                                 kontolistenspalten, kontolistenspalten + 1, kontolistenspalten + 2,
                                 kontolistenspalten + 3, kontolistenspalten + 4, kontolistenspalten + 5,
                                 kontolistenspalten + 6, kontolistenspalten + 7, kontobuchungsauswahl,
                                 kontobelegnummer, kostenrechnungsinhalt, kostenrechnungsinhalt + 1,
                                 kostenrechnungsinhalt + 2, kostenrechnungsinhalt + 3, kostenrechnungsinhalt + 4,
                                 kostenrechnungsinhalt + 5, kostenrechnungsinhalt + 6, kostenrechnungsinhalt + 7,
                                 buchungslistenart, buchungslistenspalten, buchungslistenspalten + 1,
                                 buchungslistenspalten + 2, buchungslistenspalten + 3, buchungslistenspalten + 4,
                                 buchungslistenspalten + 5, buchungslistenspalten + 6, buchungslistenspalten + 7,
                                 buchungslistenspalten + 8, buchungslistenspalten + 9, buchungslistenspalten + 10,
                                 buchungslistenspalten + 11, buchungslistenspalten + 12, buchungslistenspalten + 13};

} // namespace Einstellslot

namespace Einstelltextslot {

inline constexpr int letztesstartjahr = 37; // start-up: year of the last program start
inline constexpr int ergebnisvom = 13;      // result reports and member fee lists: "Vom" of the period
inline constexpr int ergebnisbis = 14;      // result reports and member fee lists: "bis" of the period
inline constexpr int ergebnisarten = 34;    // result reports: the chosen kinds, ";a;b;"
inline constexpr int kostenrechnungvon = 43; // cost statements: "Vom" of the single bookings, as typed
inline constexpr int kostenrechnungbis = 44; // cost statements: "bis", as typed

inline constexpr int kontobuchungenvon = 29; // cash-book booking list: first date of the range
inline constexpr int kontobuchungenbis = 30; // and its last date

inline constexpr std::array alle{letztesstartjahr, ergebnisvom, ergebnisbis, ergebnisarten, kontobuchungenvon,
                                 kontobuchungenbis, kostenrechnungvon, kostenrechnungbis};

} // namespace Einstelltextslot

namespace einstellslotpruefung {

template <std::size_t N>
constexpr bool eindeutigundimbereich(std::array<int, N> nummern, int anzahl)
{
    std::sort(nummern.begin(), nummern.end());
    return std::adjacent_find(nummern.begin(), nummern.end()) == nummern.end() && nummern.front() >= 0
           && nummern.back() < anzahl;
}

static_assert(eindeutigundimbereich(Einstellslot::alle, 501), "an einstellwerte slot is named twice");
static_assert(eindeutigundimbereich(Einstelltextslot::alle, 101), "an einstelltexte slot is named twice");

} // namespace einstellslotpruefung

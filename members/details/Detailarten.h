#pragma once

#include "platform/controls/roListBoxModell.h"

#include <Qt>

#include <vector>

// What tells the member editor's detail tabs apart (honours, careers,
// weapons, achievement pins, teams): their table, list columns, inputs,
// checks and controls. One tab class and one rules class work from it, so
// a tab is a row of data here, not code of its own.
namespace Detailarten {

// How a stored field becomes a list cell.
enum class Zelle {
    Text,          // its regional text, exactly as stored
    Klassenslot,   // the name of the age-class slot it numbers
    Disziplinslot, // the name of the discipline slot it numbers
};

struct Spalte
{
    Listenspalte liste; // how the list shows it
    const char* feld;   // the table's column
    Zelle zelle = Zelle::Text;
};

enum class Eingabeart {
    Text,          // a plain text field
    Zahl,          // digits only; a whole number within `von` to `bis` when given
    Datum,         // "dd.mm.yyyy", completed when left
    Vorschlag,     // a text with a sorted list of proposals
    Klassenwahl,   // choose-only: the 31 age-class slots, index = slot
    Disziplinwahl, // choose-only: the 61 discipline slots, index = slot
};

// How an input's text goes into its column.
enum class Wert {
    Text,  // as typed
    Datum, // the date; Null when blank
    Zahl,  // the number read by `zahllesen`
    Slot,  // the chosen entry's index
};

// What the tab's input reset does to the input.
enum class Vorbelegung {
    Behalten,      // keeps its text
    Leeren,        // empties it
    GueltigesDatum, // the reference date unless it holds a valid date
    Jahr,          // the year of the reference date
};

struct Eingabe
{
    const char* name; // the control array: "t", "td", "te", "komb"
    int index;
    Eingabeart art;
    int spalte;       // the list column it edits and a row click fills (from 1)
    const char* feld; // the table's column it is written to
    Wert wert;
    int laenge = 0;   // most characters typed
    Vorbelegung vorbelegung = Vorbelegung::Behalten;
    int von = 0;      // range of a whole number (both 0: none)
    int bis = 0;
};

enum class Regel {
    DatumUngueltig,           // no valid date (empty included)
    DatumGefuelltUngueltig,   // not blank and no valid date
    Leer,                     // blank after trimming
    NichtsGewaehlt,           // the text is empty (a free slot or none chosen)
    NichtVierstellig,         // not exactly four characters
    GefuelltNichtVierstellig, // not empty and not four characters
    BisVorVon,                // both four characters and `eingabe` below `zweite` as texts
    NullWert,                 // `zahllesen` gives 0
};

// A fault line shown when the rule holds for the input at position
// `eingabe` of the tab's inputs.
struct Pruefung
{
    Regel regel;
    int eingabe;
    const char* zeile;
    int zweite = -1;
};

struct Detailart
{
    int reiter;             // the page of the editor's tab strip
    const char* tabelle;
    const char* liste;      // "li2"
    const char* knopf;      // "buchenehr": 0 insert, 1 change, 2 delete, 3 copy
    const char* zaehler;    // the count label
    const char* zaehltext;  // "Anzahl Ehrungen:"
    const char* listenknopf; // opens the tab's report list
    bool kopieren;          // offers the copy to every selected member
    bool vorschlaegeLesen;  // its proposals start with the texts stored in the table
    std::vector<Spalte> spalten;    // the last one holds the row's ID
    std::vector<Eingabe> eingaben;  // in writing order; the first gets the focus
    std::vector<Pruefung> pruefungen; // in the order of the fault lines
};

// The five tabs in the order of the tab strip.
const std::vector<Detailart>& alle();
// The tab shown on page `reiter`; nullptr for a page that is none of them.
const Detailart* fuerReiter(int reiter);

} // namespace Detailarten

#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// The handheld exchange files: one record file per table, TAB after every
// value, the row's ID last and the companion's change mark after it. One
// descriptor per file serves the export and the import alike.
namespace Pocketdateien {

enum class Form {
    Text,          // export: the text (no TAB, CR, LF); import: cut to `laenge`
    DatumOderNull, // a date or Null
    Datum,         // the record's date: a line without a valid one is not imported
    Ganz,          // whole number; import: the plain numeric reading
    Dezimal,       // single precision; export with a decimal comma, import "," or "."
    Betrag,        // exact amount with two decimals after a comma
    Status,        // "A", "P", "V" or "Z"; anything else comes back as "A"
    Disziplin,     // slot of the discipline table, travels as its name
    Klasse,        // slot of the class table, travels as its name
    Bezahlt,       // "J", anything else comes back as "N"
    Buchungsart,   // "B", "K", "S": travels as "Beitrag", "Kosten", "Stunden"
    Id,            // the row's ID: the search key, never written
};

struct Feld
{
    const char* spalte;
    Form form;
    int laenge = 0;
    // A member's number (the member number, `Kennung`): a cut or partly
    // read number would be another member's, so the import takes it whole
    // or not at all (never cut; a whole number with nothing behind it).
    bool nummer = false;
};

struct Datei
{
    const char* exportname;
    const char* importname;     // where the companion's file differs
    const char* ausweichname;   // read when `importname` is absent, or ""
    const char* tabelle;
    const char* exportbedingung; // " where ..." or ""
    const char* exportordnung;   // " order by ..."
    std::vector<Feld> felder;    // the ID last; the change mark follows it
};

constexpr int dateianzahl = 8;
// In the order of export and import: members, results, honours, careers,
// weapons, bookings, pins, teams.
const std::array<Datei, dateianzahl>& dateien();

struct Auswahlliste
{
    const char* name;
    const char* spalte;  // "" for the two slot tables
    const char* tabelle; // "Klassen" / "Disziplinen" for the slot tables
};
constexpr int auswahllistenanzahl = 15;
const std::array<Auswahlliste, auswahllistenanzahl>& auswahllisten();

// The pattern of every handheld file in the data folder.
inline const QString muster = QStringLiteral("ZEB_P_*.Z6P");

// The names of slots as they travel: full width, blanks for a free slot
// or a slot outside the table.
QString disziplinname(int slot);
QString klassenname(int slot);
// The slot a name from the file stands for. The file holds a name as its
// 8-bit code page can ("Pistole Łódź" as "Pistole Lódz"): a slot fits when
// its trimmed name has the same form there as `name` (windows1252::gehalten),
// letter case counting. Of several slots of one name the highest; 0 when
// none fits. When the name fits two different names, the file cannot say
// which is meant: no slot is chosen and `passende` holds those names.
struct Slottreffer
{
    int slot = 0;
    QStringList passende;
    bool eindeutig() const { return passende.isEmpty(); }
};
Slottreffer disziplinslot(const QString& name);
Slottreffer klassenslot(const QString& name);

// The plain numeric reading: blanks ignored, sign, digits, one ".", an
// exponent; stops at the first character that cannot go on; 0 without a
// number, an infinity beyond the range of a double. `ganzgelesen`, when
// given, tells whether the reading took the whole text: true for a number
// with nothing behind it and for blanks alone, false where a character
// stopped it ("40 Schuss", "abc", "7e").
double klartextzahl(const QString& text, bool* ganzgelesen = nullptr);

} // namespace Pocketdateien

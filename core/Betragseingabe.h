#pragma once

#include "platform/Betrag.h"

#include <QString>

#include <optional>

// Amounts as a German user types them into a money field, read as he means
// them; shared by every window that takes money typed by hand. Files keep
// their own reading (Betrag::lesen, `betraglesen`): only typed text comes
// here.
namespace Betragseingabe {

// The amount typed into a money field. A point followed by exactly three
// digits is a thousands point ("1.000" 1000,00, "2.500,50" 2500,50,
// "1.000.000" 1000000,00), a point followed by one or two digits is the
// decimal mark ("12.5" 12,50), a comma always is; a sign, blanks around
// the number and a currency sign "€" may stand with it ("- 5", "12,50 €").
// An empty field is 0. A text that fits neither form ("1.0000,00",
// "1.00.000", "1,000.00", "12a") gives nothing: the field refuses it with
// its own message rather than read another number from it.
std::optional<Betrag> betragvon(const QString& text);
// Whether `betragvon` reads the text (an empty one included).
bool betraggueltig(const QString& text);
// The amount a money field stores, kept to the cent: `betragvon` rounded
// half away from zero ("0,005" 0,01), 0 for a text that is no amount (the
// field's check refuses that before).
Betrag centbetrag(const QString& text);
// The fault line of a list of faults for a money field whose text is no
// amount, the field named with its article: "der Kaufpreis" gives
// "...der Kaufpreis kein gültiger Betrag ist.".
QString keinbetrag(const QString& feld);
// A money field's text after the user left it: the amount read, with two
// decimals and a decimal comma ("1.000" 1000,00, "" 0,00); a text that is
// no amount stays as typed, for the field's check to refuse.
QString feldtext(const QString& text);

// The number test of the fields that take a count rather than money (duty
// hours): a decimal comma or point, thousands points, an optional sign and
// currency sign ("1.250,00", "12,50 €").
bool zahlgueltig(const QString& text);
// The number at the start of such a field's text as Betrag::lesen reads
// it, its thousands points taken as such where a "," or a second group
// shows them ("1.000.000" 1000000,00, "1.000,5" 1000,50, "12a" 12,00); a
// lone point is a decimal point ("1.5" 1,50). Nothing without a number at
// the start.
std::optional<Betrag> gelesen(const QString& text);

} // namespace Betragseingabe

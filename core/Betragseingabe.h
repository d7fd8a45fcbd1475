#pragma once

#include "platform/Betrag.h"

#include <QString>

#include <optional>

// Amounts as a German user types them into a field, read exactly; shared
// by the member editor's checks, the dues journal and the payment list.
// A number at the start written with thousands points ("1.000.000",
// "1.000,5") is read as its value; a lone point ("1.000", "12.5") is a
// decimal point, as the files write it.
namespace Betragseingabe {

// A number as a German user types it: a decimal comma or point, thousands
// points, an optional sign and currency sign ("1.250,00", "12,50 €").
bool zahlgueltig(const QString& text);
// The amount typed into a field ("3,50", "1.250,00", "1.000.000", "3.5",
// "3,50 €"); an empty field is 0; nothing when the text is no number.
std::optional<Betrag> betragvon(const QString& text);
// The number at the start of a typed text as Betrag::lesen reads it, its
// thousands points taken as such ("1.000.000" 1000000,00, "12a" 12,00);
// nothing without a number at the start. For the fields that check what
// was typed before they take it.
std::optional<Betrag> gelesen(const QString& text);
// The amount at the start of what was typed, for a field that takes what
// it can: blanks are passed over, the first "," or "." is the decimal mark
// and the number ends at the first character that cannot continue it
// ("7.5x" 7,50, "1.2.3" 1,20, "1 234,5" 1234,50, "1.000.000,00"
// 1000000,00); no number at the start gives 0.
Betrag betragamanfang(const QString& text);

} // namespace Betragseingabe

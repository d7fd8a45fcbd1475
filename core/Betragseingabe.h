#pragma once

#include "platform/Betrag.h"

#include <QString>

#include <optional>

// Amounts as a German user types them into a field, read exactly; shared
// by the member editor's checks and the dues journal.
namespace Betragseingabe {

// A number as a German user types it: a decimal comma or point, thousands
// points, an optional sign and currency sign ("1.250,00", "12,50 €").
bool zahlgueltig(const QString& text);
// The amount typed into a field ("3,50", "1.250,00", "3.5", "3,50 €");
// an empty field is 0; nothing when the text is no number.
std::optional<Betrag> betragvon(const QString& text);

} // namespace Betragseingabe

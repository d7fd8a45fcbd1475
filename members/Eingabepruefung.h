#pragma once

#include "core/Fehlersammlung.h"
#include "members/Mitgliedsmaske.h"
#include "platform/Betrag.h"

#include <QString>
#include <QStringList>

#include <optional>

// The check of the member editor's personal data before it is stored.
namespace Eingabepruefung {

extern const QString ueberschrift; // "Die Eingaben können nicht übernommen werden weil..."

// Trims the fields that are kept trimmed (the surname among them, so that
// "Müller " is the same member as "Müller") and collects every fault in
// the check's order: surname, first name, bank code, the four amounts, the
// dates, then IBAN and BIC.
Fehlersammlung mitgliedpruefen(Mitgliedsmaske& maske);

// A number as a German user types it: a decimal comma or point, thousands
// points, an optional sign and currency sign ("1.250,00", "12,50 €").
bool zahlgueltig(const QString& text);
// The amount typed into a field ("3,50", "1.250,00", "3.5", "3,50 €");
// an empty field is 0; nothing when the text is no number.
std::optional<Betrag> betragvon(const QString& text);
// An empty date field, or one that holds a real date.
bool datumgueltig(const QString& text);

} // namespace Eingabepruefung

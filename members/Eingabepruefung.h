#pragma once

#include "core/Fehlersammlung.h"
#include "members/Mitgliedsmaske.h"

#include <QString>
#include <QStringList>

// The check of the member editor's personal data before it is stored.
namespace Eingabepruefung {

extern const QString ueberschrift; // "Die Eingaben können nicht übernommen werden weil..."

// Trims the fields that are kept trimmed (the surname among them, so that
// "Müller " is the same member as "Müller") and collects every fault in
// the check's order: surname, first name, bank code, the four amounts, the
// two deposits, the dates, then IBAN and BIC.
// `mitFinanzen` false: the login does not see the finance data, so it
// neither changed them nor is told what they hold; their checks are left
// out and the stored values go back as they were.
Fehlersammlung mitgliedpruefen(Mitgliedsmaske& maske, bool mitFinanzen = true);

// Why no mail can go to the address typed in the editor, as a message;
// empty for a well-formed address or an empty field.
QString mailadressfehler(const QString& adresse);

// An empty date field, or one that holds a real date.
bool datumgueltig(const QString& text);

} // namespace Eingabepruefung

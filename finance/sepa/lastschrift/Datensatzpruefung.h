#pragma once

#include "finance/sepa/lastschrift/Zahlungsliste.h"

#include <QString>

// The rules of the SEPA record dialog, apart from its window.
namespace Datensatzpruefung {

// The amount of the amount field as every money field reads it
// (Betragseingabe), to the cent; nothing for a text that is no amount.
std::optional<Betrag> betrag(const QString& text);
// The field's text after leaving it: the amount with two decimals
// ("12,50"); a text that is no amount stays as typed, for the check to
// refuse.
QString betragstext(const QString& text);

// The values as typed, in cell order of the payment list.
struct Eingabe
{
    QString name, bic, iban, verwendung, betrag, refid, mandatid, mandatsdatum;
};

// The first fault in the dialog's order and the cell of its field, or an
// empty text. The BIC may stay empty for an account within the EEA. A "|"
// in any field is refused: it would shift the cells of "SEPA.DAT".
struct Fehler
{
    QString text;
    int zelle = -1;
};
Fehler pruefen(const Eingabe& eingabe);

// The row's cells of a checked entry; the mandate id defaults to the
// row's position (1-based) with five digits. What a built row settles
// stays with it; a changed amount settles what it collects when the
// file is written (Zahlungsliste::einzug).
void zellensetzen(Zahlungszeile& zeile, const Eingabe& eingabe, int position);

} // namespace Datensatzpruefung

#pragma once

#include "finance/sepa/lastschrift/Zahlungsliste.h"

#include <QString>
#include <QVector>

class Datenbank;

// Books as paid what the rows of a written bank file collected: fee
// payments ("B"), cost payments ("K") and settled duty hours ("S"), each
// lowering the member's open amount, all in one transaction, whole or not
// at all. The open amounts are recomputed from the journal.
namespace Lastschriftausgleich {

// `datum` is the reference date "dd.mm.yyyy". False when the database
// refused a write; then nothing is booked.
bool buchen(Datenbank& db, const QVector<Ausgleich>& ausgleiche, const QString& datum);

} // namespace Lastschriftausgleich

#pragma once

#include "finance/sepa/lastschrift/Zahlungsliste.h"

#include <QString>
#include <QVector>

#include <optional>

class Datenbank;

// Books as paid what the rows of a written bank file collected: fee
// payments ("B"), cost payments ("K") and settled duty hours ("S"), each
// lowering the member's stored open amount by what was paid (an empty one
// stays empty), all in one transaction, whole or not at all.
namespace Lastschriftausgleich {

// `datum` is the reference date "dd.mm.yyyy". False when the database
// refused a write; then nothing is booked.
bool buchen(Datenbank& db, const QVector<Ausgleich>& ausgleiche, const QString& datum);

// The journal's highest ID, taken before a booking: every row the booking
// adds lies above it (IDs are never reused). Nothing when the journal
// cannot be read.
std::optional<qint64> journalmarke(Datenbank& db);
// Whether `buchen` with these settlements and date took place after the
// mark: its first payment row stands in the journal above it. Nothing when
// the journal cannot be read.
std::optional<bool> gebucht(Datenbank& db, const QVector<Ausgleich>& ausgleiche, const QString& datum,
                            qint64 marke);

} // namespace Lastschriftausgleich

#pragma once

#include "finance/sepa/lastschrift/Zahlungsliste.h"

#include <QString>
#include <QVector>

// What the rows of the payment list whose amount was changed by hand will
// book as paid, said before the bank file is written.
namespace Betragsaenderung {

// The question naming each such row with what it settles and what stays
// open (the first 20 of them), asking whether to write the file; the
// empty text when no row settling something was changed.
QString frage(const QVector<Zahlungszeile>& zeilen);

// One row's line: "ANGER EVA: 79,96 statt 82,50. Gebucht werden Beitrag
// 40,00, Kosten 12,50, 2,746 von 3,00 Stunden (27,46 von 30,00). Offen
// bleiben 0,254 Stunden (2,54)." Its figures are what is booked and what
// stays open.
QString zeilenhinweis(const Zahlungszeile& zeile);

} // namespace Betragsaenderung

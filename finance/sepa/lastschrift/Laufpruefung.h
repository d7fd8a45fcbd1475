#pragma once

#include "finance/sepa/lastschrift/Zahlungsliste.h"
#include "platform/bank/Sepalastschrift.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

// What a fee run checks before it writes, and the texts and ids its bank
// file carries: dates as the window shows them, the mandate date a row
// takes, the ids that tell a file and a debit from every other, and the
// bank layer's error codes in words.
namespace Laufpruefung {

// "dd.mm.yyyy" read and written; an invalid date for any other text.
QDate datum(const QString& text);
QString datumtext(const QDate& d);
// The reference date the checks count from.
QDate stichtag();

// A row's own mandate date, or the empty text when its cell holds none.
QString eigenesMandatsdatum(const Zahlungszeile& z);
// The payers of the rows without a mandate date of their own: they carry
// the window's.
QStringList ohneMandatsdatum(const QVector<Zahlungszeile>& zeilen);

// The record the bank layer takes for the row, the window's mandate date
// (`ersatzmandatsdatum`) where the row has none of its own.
Sepalastschrift::Satz satzvon(const Zahlungszeile& z, const QString& ersatzmandatsdatum);
// The payment information id of a file: the collection reference with the
// moment of writing, so no two files share it (the bank takes a second file
// with the same id for a copy of the first). Strictly rising within a run.
QString zahlungsinformationsid(const QString& refid);
// The end-to-end id a row gets in the file; empty for none (the file then
// says NOTPROVIDED, which may repeat).
QString endezuendeid(const Zahlungszeile& z);

// Why the bank layer refused the file's head, and a record, by its code.
QString kopffehlertext(int code);
QString satzfehlername(int code);

} // namespace Laufpruefung

#pragma once

#include "finance/sepa/lastschrift/Zahlungsliste.h"
#include "platform/Dialoge.h"

#include <QDateTime>
#include <QString>
#include <QVector>

// Where a fee run stands as "SEPA.DAT" carries it on every row of the
// list (being booked, written, what an opening still has to tell of it),
// and the words that name the run in every message.
namespace Laufstand {

// "20.09.2024 um 14:33 Uhr", in local time.
QString zeitpunkttext(const QDateTime& t);

// The rows of a list being booked that are in the run's file.
QVector<int> imDatei(const QVector<Zahlungszeile>& zeilen);
// What the rows in the file book, each by the amount it collects.
QVector<Ausgleich> ausgleichevon(const QVector<Zahlungszeile>& zeilen, const QVector<int>& geschriebene);

// The run of a list being booked or written, with its payments and their
// sum: what names it in every message.
Listenstand lauf(const QVector<Zahlungszeile>& zeilen);
// "Die Datenträgerdatei vom 20.09.2024 um 14:33 Uhr (2 Zahlungen, zusammen
// 1.234,50 €)": the same words for the same run in every message.
QString laufname(const Listenstand& stand);

// The list once its file is in place and booked: the written rows settle
// nothing any more, and every row says when the file was written and
// what an opening still has to tell of it (`stand`, with the payments in
// the file and their sum).
void alsgeschriebenmarkieren(QVector<Zahlungszeile>& zeilen, const QVector<int>& geschriebene, Listenstand stand);

// Replaces "SEPA.DAT" with `zeilen`; false when it could not, `fehler`
// then saying why.
bool speichern(const QVector<Zahlungszeile>& zeilen, QString* fehler);
// The same; on failure says `satz` with the reason.
bool speichern(const QVector<Zahlungszeile>& zeilen, const QString& satz, Symbol symbol);

} // namespace Laufstand

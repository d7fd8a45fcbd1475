#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class Berichtsdatei;

// The ammunition sales book: one sale per row (date, buyer, kind, count,
// price of the whole sale, remark), the year-end closing into an archive
// "*.MUN" and the two reports "Buchungsliste" and "Verkaufsstatistik".
namespace Munitionsbuch {

QString dateiname(); // "F_Munitionsverkauf_ZEB7.ZEB"
inline constexpr int zellen = 6;

struct Eingabe
{
    QString datum, kaeufer, art, anzahl, preis, bemerkung;
};
QStringList fehler(const Eingabe& e);
// The stored row: the price exactly with two decimals ("1.234,50" gives
// "1234,50", an empty or non-numeric price "0,00").
QStringList zeile(const Eingabe& e);

// The message that refuses an archive name, or the empty text; an empty
// name is refused without a message (`leer`).
QString archivnamefehler(const QString& name, bool& leer);

// Writes the archive whole under its name, then the emptied book at once.
// False after a message when either could not be written: the archive is
// then taken back and the book keeps every row.
bool jahresabschluss(const QString& archivpfad, const QString& buchpfad, const QVector<QStringList>& zeilen);

// The reports after the page head. `quelle` is the source's name.
void buchungslisteschreiben(Berichtsdatei& d, QVector<QStringList> zeilen, const QString& quelle);
void statistikschreiben(Berichtsdatei& d, QVector<QStringList> zeilen, const QString& quelle);

} // namespace Munitionsbuch

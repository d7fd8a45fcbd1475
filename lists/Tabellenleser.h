#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include <functional>
#include <optional>

class Datenbank;
class Vorwaertsabfrage;
class Zeichenfolge;
struct Feldinfo;

// The rows of a query over one table, read once from the first to the last,
// each value as a Recordset over that table would give it. The lists look
// their members and detail rows up here by `ID` and `Kennung` instead of
// searching a recordset from its top once per row of the main list.
struct Tabellenauszug
{
    QStringList spalten;
    QVector<QVector<QVariant>> zeilen;

    int spalte(const QString& name) const { return int(spalten.indexOf(name)); }

    // The first row for each value of the whole-number column `spalte`.
    QHash<qint64, int> ersteZeileJe(int spalte) const;
    // The rows for each value of `spalte`, each group in the query's order.
    QHash<qint64, QVector<int>> zeilenJe(int spalte) const;
};

// "select <spalten> from <tabelle><rest>" with `parameter` bound to the
// "?" of `rest`. False when the query failed; `fehler` then says why.
bool tabellelesen(Datenbank& db, const QString& tabelle, const QStringList& spalten, const QString& rest,
                  const QVariantList& parameter, Tabellenauszug& ergebnis, QString& fehler);

// "select <textspalten>, <schluessel> from <tabelle><rest>" handed over row
// by row: the texts `feldtextlesen` gives for the program's values (read
// without a QVariant per cell) and the key as a whole number, none for
// Null. Keeps no row, so a list holds only what it prints. False when the
// query failed; `fehler` then says why.
using Textzeilenempfang = std::function<void(std::optional<qint64> schluessel, QStringList&& texte)>;
bool textzeilenlesen(Datenbank& db, const QString& tabelle, const QStringList& textspalten,
                     const QString& schluessel, const QString& rest, const QVariantList& parameter,
                     const Textzeilenempfang& empfang, QString& fehler);

// The fields of `tabelle` named in `spalten` (the case ignored), in that
// order. False when one is missing; `fehler` then names it.
bool felderfinden(Datenbank& db, const QString& tabelle, const QStringList& spalten, QVector<Feldinfo>& felder,
                  QString& fehler);

// The text `feldtextlesen` gives for the program's value of `feld` in the
// current row of `abfrage`: an apostrophe as a grave accent, a date as
// "dd.mm.yyyy". Texts and plain ISO dates are taken straight from the
// stored UTF-8, without the detour through a QVariant, as a list reads
// thousands of them.
QString zellentextlesen(const Vorwaertsabfrage& abfrage, int spalte, const Feldinfo& feld);

// The same text put at the end of `ziel`, for a table that keeps all its
// cells in one buffer; the UTF-8 of names and places widened in place.
void zellentextanhaengen(const Vorwaertsabfrage& abfrage, int spalte, const Feldinfo& feld, Zeichenfolge& ziel);

// Whether that text is `erwartet`, an ASCII text without an apostrophe
// or a grave accent ("X", "A"): a stored text is compared as it stands,
// without making the text first.
bool zellentextgleich(const Vorwaertsabfrage& abfrage, int spalte, const Feldinfo& feld, QLatin1String erwartet);

// The message of a list whose data could not be read.
QString lesefehlertext(const QString& fehler);

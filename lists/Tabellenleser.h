#pragma once

#include "lists/Zeichenfolge.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include <functional>
#include <optional>
#include <vector>

class Datenbank;
class Vorwaertsabfrage;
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

class Textzeilen;

// "select <textspalten>, <schluessel> from <tabelle><rest>" read row by
// row into `zeilen`, which it replaces: the texts `feldtextlesen` gives
// for the program's values (read without a QVariant per cell).
// `behalten` is told each row's key as a whole number (none for Null) and
// its number in `zeilen`; a row it refuses is taken back, so a list keeps
// only what it prints. A row whose text in the text column `pflichtspalte`
// (from 0) is empty is passed over before any of its texts are made, and
// `behalten` is not told of it. False when the query failed; `fehler` then
// says why.
using Textzeilenwahl = std::function<bool(std::optional<qint64> schluessel, int zeile)>;
bool textzeilenlesen(Datenbank& db, const QString& tabelle, const QStringList& textspalten,
                     const QString& schluessel, const QString& rest, const QVariantList& parameter,
                     Textzeilen& zeilen, const Textzeilenwahl& behalten, QString& fehler, int pflichtspalte = -1);

// Rows of text cells kept one after the other in one buffer, each cell
// where it ends: a list keeps thousands of rows without an allocation for
// each cell or row.
class Textzeilen
{
public:
    int spaltenanzahl() const { return m_spalten; }
    int zeilenanzahl() const { return m_zeilen; }
    // Rows and cells from 0.
    QStringView zelle(int zeile, int spalte) const
    {
        const std::size_t i = std::size_t(zeile) * std::size_t(m_spalten) + std::size_t(spalte);
        const std::size_t anfang = i == 0 ? 0 : m_enden[i - 1];
        return m_text.ansicht(anfang, m_enden[i] - anfang);
    }

    // Asks the memory for the rows `folge` names some places after `stelle`,
    // their cells' ends first and their text a little later: a list that
    // takes its rows in another order than they were read (the main list's)
    // does not wait on the memory for each.
    void vorladen(const std::vector<int>& folge, std::size_t stelle) const;

private:
    friend bool textzeilenlesen(Datenbank&, const QString&, const QStringList&, const QString&, const QString&,
                                const QVariantList&, Textzeilen&, const Textzeilenwahl&, QString&, int);
    int m_spalten = 0;
    int m_zeilen = 0;
    Zeichenfolge m_text;
    std::vector<std::size_t> m_enden;
};

// One row of a `Textzeilen`, its cells by number from 0.
class Textzeile
{
public:
    Textzeile(const Textzeilen& zeilen, int zeile) : m_zeilen(&zeilen), m_zeile(zeile) {}
    QStringView operator[](int spalte) const { return m_zeilen->zelle(m_zeile, spalte); }
    int size() const { return m_zeilen->spaltenanzahl(); }

private:
    const Textzeilen* m_zeilen;
    int m_zeile;
};

// The fields of `tabelle` named in `spalten` (the case ignored), in that
// order. False when one is missing; `fehler` then names it.
bool felderfinden(Datenbank& db, const QString& tabelle, const QStringList& spalten, QVector<Feldinfo>& felder,
                  QString& fehler);

// The text `feldtextlesen` gives for the program's value of `feld` in the
// current row of `abfrage`: a text as stored, a date as "dd.mm.yyyy". Texts and plain ISO dates are taken straight from the
// stored UTF-8, without the detour through a QVariant, as a list reads
// thousands of them.
QString zellentextlesen(const Vorwaertsabfrage& abfrage, int spalte, const Feldinfo& feld);

// The same text put at the end of `ziel`, for a table that keeps all its
// cells in one buffer; the UTF-8 of names and places widened in place.
void zellentextanhaengen(const Vorwaertsabfrage& abfrage, int spalte, const Feldinfo& feld, Zeichenfolge& ziel);

// Whether that text is empty, without making it.
bool zellentextleer(const Vorwaertsabfrage& abfrage, int spalte, const Feldinfo& feld);

// Whether that text is `erwartet`, an ASCII text ("X", "A"): a stored
// text is compared as it stands,
// without making the text first.
bool zellentextgleich(const Vorwaertsabfrage& abfrage, int spalte, const Feldinfo& feld, QLatin1String erwartet);

// The message of a list whose data could not be read.
QString lesefehlertext(const QString& fehler);

#pragma once

#include "platform/Jetdatei.h"

#include <QString>
#include <QVariant>
#include <QVector>

// Writes small Jet 3 (Access 97) database files for tests, since libmdb
// reads Jet files but cannot make them. Only what a club database of the
// previous version needs: user tables with text, memo, byte, integer,
// long, single, double, currency, date/time (before 1900 too) and boolean
// columns, rows of up to 256 bytes, no indexes. A short memo is held in
// the row, a longer one on a long-value page of its own, a memo longer
// than a page on a chain of them (or, for a test of a reader, damaged:
// SchadhafterMemo). The catalogue is reduced to the
// columns readers look at.
namespace Jetschreiber {

struct Spalte
{
    QString name;
    Jettyp typ = Jettyp::Text;
    int laenge = 50; // text: characters
};

struct Tabelle
{
    QString name;
    QVector<Spalte> spalten;
    QVector<QVariantList> zeilen; // values as Jetdatei gives them; an invalid QVariant is Null; a double
                                  // in a date column is stored as that number
};

// False when a row does not fit (the writer knows no row over 256 bytes).
bool schreiben(const QString& pfad, const QVector<Tabelle>& tabellen);

// How a memo written as SchadhafterMemo is damaged, as a damaged disk or
// a broken copy leaves it: its chain of pages ends after five of them, or
// its next to last page leads back to the first; the row names the row
// after the one that holds the (first piece of the) text; its header
// claims 0x3fffffff bytes.
enum class Memoschaden { KetteAbgeschnitten, KetteImKreis, ZeileFehlt, KopfZuGross };

// The value of a memo column that is written damaged.
struct SchadhafterMemo
{
    QString text;
    Memoschaden schaden = Memoschaden::KetteAbgeschnitten;
};

} // namespace Jetschreiber

Q_DECLARE_METATYPE(Jetschreiber::SchadhafterMemo)

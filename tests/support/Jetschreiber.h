#pragma once

#include "platform/Jetdatei.h"

#include <QString>
#include <QVariant>
#include <QVector>

// Writes small Jet 3 (Access 97) and Jet 4 (Access 2000) database files
// for tests, since libmdb reads Jet files but cannot make them. Only what a
// club database of the previous version needs: user tables with text,
// memo, byte, integer, long, single, double, currency, date/time (before
// 1900 too) and boolean columns, rows of up to 256 bytes (Jet 3) or of a
// few thousand (Jet 4), no indexes. Jet 4 stores texts as UCS-2. A short
// memo is held in the row, a longer one on a long-value page of its own, a
// memo longer than a page on a chain of them (or, for a test of a reader,
// damaged: SchadhafterMemo). The catalogue is reduced to the columns
// readers look at.
//
// A row may stand as the engine leaves one that was deleted or changed
// before the file was closed: the offset of a row's place on its data page
// carries two flags, 0x8000 for a place no scan reads (a deleted row, or
// the data of a row that moved there) and 0x4000 for a row that moved
// (its place then holds the row number and the three-byte page of where
// it lies now). The data pages of moved rows follow the table's other
// data pages.
namespace Jetschreiber {

enum class Zeilenstand {
    Lebend,
    Geloescht,           // deleted: its place flagged 0x8000
    GeloeschtVerweis,    // deleted: its place flagged 0xC000
    Verschoben,          // changed once: its place points to its data, flagged 0x8000
    DreimalVerschoben,   // changed three times: two earlier copies are left, flagged 0x8000 (each text of them
                         // "Stand 1" or "Stand 2" cut to the newest one's length, each memo on pages of its own
                         // ending in " (Stand 1)" or " (Stand 2)"); its place points to a second pointer (flagged
                         // 0xC000), which points to its data
    VerschobenGeloescht, // moved once, then deleted: its place, flagged 0xC000, points to its data
    VerweisInsLeere,     // damaged: its place points to a page the file does not have
    VerweisImKreis,      // damaged: its place points to a second pointer that points back to it
};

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
    QVector<Zeilenstand> staende = {}; // per row; a row without one is Lebend. The definition counts every row
                                  // but the deleted ones.
    Zeilenstand imKatalog = Zeilenstand::Lebend; // Geloescht: the table was dropped; Verschoben: renamed
    // Damaged: its usage map is one of the second kind (the pages of
    // bitmaps) whose one entry names the table's own definition page.
    bool karteAufDefinition = false;
};

enum class Jetversion { Jet3, Jet4 };

// What every refusal of a damaged (not cut) Jet file ends with.
inline QString reparaturhinweis()
{
    return QStringLiteral(" Vielleicht lässt sie sich reparieren: komprimieren Sie sie mit der Version von ZEB, die sie "
                          "angelegt hat (\"Datenbank komprimieren\"), und versuchen Sie es dann noch einmal.");
}

// False when a row does not fit.
bool schreiben(const QString& pfad, const QVector<Tabelle>& tabellen, Jetversion version = Jetversion::Jet3);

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

#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

// What the stock windows share for their side files in the data folder:
// reading what a damaged file still holds (and saying so), writing whole or
// not at all (and saying so), and the small text rules of their rows.
namespace Seitendatei {

// A list in a side file holds at most this many rows (a 16-bit count).
inline constexpr int hoechstzeilen = 32767;

// The lines of the file; none when it does not exist. `schaden` is set
// when it exists but cannot be read (then to the file layer's words, the
// file and the reason), and the file is noted, so that schreiben() asks
// before it writes over it.
QStringList lesen(const QString& pfad, QString& schaden);
// The same file's bytes, undecoded, for a reader that splits them itself.
QByteArray rohlesen(const QString& pfad, QString& schaden);

// Rows of a file with one TAB-separated row per line: each row has exactly
// `zellen` cells (a short row is filled with empty cells and noted in
// `schaden`); rows beyond `hoechstzeilen` are left out and noted.
QVector<QStringList> zeilenteilen(const QStringList& zeilen, int zellen, QString& schaden);
// One such row; `kurz` set when it was short. A reader that splits row by
// row notes the file's faults with `zeilenteilenMelden` at its end.
QStringList zeileteilen(QStringView zeile, int zellen, bool& kurz);
void zeilenteilenMelden(qsizetype zeilenanzahl, bool kurz, QString& schaden);

// When `schaden` is set: keeps a copy of a damaged file beside it and
// tells the user which file it was and that what could be read was
// opened; of a file that cannot be read at all, what stands there and why.
void schadenmelden(const QString& pfad, const QString& schaden);

// Writes the lines whole (temporary file, then rename), as UTF-8 behind
// the byte-order mark: only this program reads the stock files, so every
// letter typed stays; an older file without the mark reads as Windows-1252. When that fails
// the user is told; the old file stays as it was. False then, and when the
// file could not be read in this run and the user does not want it
// written over.
bool schreiben(const QString& pfad, const QStringList& zeilen);
// The message for a failed write, with the reason the write gave.
QString schreibfehlertext(const QString& pfad, const QString& fehler);

// Rows as lines: the cells joined by TAB.
QStringList zeilenverbinden(const QVector<QStringList>& zeilen);

// A date "dd.mm.yyyy" as typed (blanks around it allowed); invalid otherwise.
QDate datum(const QString& text);
bool datumgueltig(const QString& text);

// "Die Daten können nicht übernommen werden, weil..." and the other
// headings of refusals.
extern const QString datenUeberschrift;
extern const QString listeUeberschrift;

} // namespace Seitendatei

#pragma once

#include <QString>
#include <QStringList>

class Arbeitsmappe;

// The hand-over of a report's mark-up (not the laid-out text) to a
// spreadsheet: lines outside tables go to column 1, one row each (title
// underlines of "==" or "--" are left out); a table goes in row by row, its
// header without the alignment marks, separator rows left out. A column
// whose last cell is a whole number gets the format "0", one whose last
// cell holds digits and commas only gets "0.00" (columns A to Z only). In
// such a column the cells that read as numbers go in as numbers; every
// other cell, a name with a comma ("Müller, Hans") among them, stays text.
namespace tabellenexport {

inline const QString ganzzahlformat = QStringLiteral("0");
inline const QString dezimalformat = QStringLiteral("0.00");

// The format a column gets from its last cell; empty for none.
QString spaltenformat(const QString& letzteZelle);

// Fills `mappe` from the report's lines, from row 1 on.
void uebertragen(const QStringList& zeilen, Arbeitsmappe& mappe);

// The workbook of the report `listendatei`: its name with ".xlsx", in the
// data folder ("MTGLIST.TXT" gives "MTGLIST.xlsx").
QString mappenpfad();

// Reads `listendatei`, writes its workbook and opens it with the desktop's
// program for it. Messages the user on every failure; a report file that
// has gone ends the export silently.
void tabelleuebergeben();

} // namespace tabellenexport

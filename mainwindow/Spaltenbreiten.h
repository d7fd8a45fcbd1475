#pragma once

#include <QString>
#include <QVector>

class roListBox;

// The remembered column widths of the member list, `ZEB_ROLI_ZEB7.ZEB` in
// the data folder: one line per column in column order, the width in twips
// as a number line (" 2000 "). 0 means "not set" and reads as 2000.
namespace Spaltenbreiten {

constexpr int vorgabebreite = 2000;
// Wider than any screen; a wider width in the file reads as this.
constexpr int hoechstbreite = 32767;

QString pfad(); // datenordner + "ZEB_ROLI_ZEB7.ZEB"

// The widths of the file's lines, in order; nothing when there is no file.
// A line without a number, with 0 or with a negative number gives 2000; a
// number above `hoechstbreite` gives `hoechstbreite`.
QVector<int> lesen(const QString& pfad);

// Sets the widths the file holds, from column 1 on; columns beyond its last
// line keep their width. Nothing happens without a file.
void anwenden(roListBox& liste, const QString& pfad);

// Writes the width of every column. A column whose width is still the one
// the file gives, and a column in `vorbehalten` (its width was set for the
// run, not by the user), keep their line as it stands ("0" when the file
// has none). False when it could not be written (the old file then stays
// as it was).
bool schreiben(const roListBox& liste, const QString& pfad, const QVector<int>& vorbehalten = {});

} // namespace Spaltenbreiten

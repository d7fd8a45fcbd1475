#pragma once

#include <QString>
#include <QStringList>

// Choosing and naming the document files that modules keep in the data
// folder. Both results travel in `dateipfad` as well: `datenordner`
// followed by a file name.

// The files (not folders, not hidden files) of `ordner` whose names match
// the pattern, such as "*.MAI" or "*.TXT;*.DOC", case-blind as on Windows,
// sorted by name.
QStringList passendedateien(const QString& ordner, const QString& muster);
// The same for whatever stands under a matching name: a file, a folder, a
// pipe, a socket, a device or a link that leads nowhere.
QStringList passendeeintraege(const QString& ordner, const QString& muster);

// "-" when no file of the data folder matches the pattern, the path of the
// only match without asking, or the file chosen in S_Dateiauswahl; the
// empty text when the user closed that window without a choice, and then
// `dateipfad` keeps what it held before the call.
QString dateiauswaehlen(const QString& muster);

// What is wrong with a new file name typed without its extension: one line
// per fault, each beginning with "...", in a fixed order; none for a good
// name. The name is taken trimmed of blanks.
QStringList dateinamenfehler(const QString& name);

// Shows S_Dateispeichern modally and gives `dateipfad` as it leaves it:
// `datenordner` followed by the typed name, or the empty text after
// "&Schließen". The caller appends its own extension.
QString dateinamenabfragen();

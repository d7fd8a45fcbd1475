#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class Infoblattleser;
class Mitgliederlistenzugriff;

// The member information sheet INFO.TXT in the data folder: what the club
// database holds about a member, laid out with blanks for a fixed-pitch
// font. Mode 0 writes the current member of the main list, mode 1 every
// selected member of its view, with a line "#" (a new page when printed)
// between two members. The file is written anew on every call; the
// database is only read.
std::optional<QString> infoblattschreiben(int modus, const Mitgliederlistenzugriff& liste);

namespace Infoblatt {

// The path of the sheet: datenordner + "INFO.TXT".
QString pfad();

// The lines of the block of the member at the reader's current row (read
// with the sheet's member columns): personal, finance unless the rights
// hide it, club data, the note, the member's detail tables as given, then
// two empty lines.
QStringList mitgliedsblock(const Infoblattleser& mitglied, const QStringList& tabellen, bool finanzenZeigen);

// Whether the rights digits hide the finance data (second digit "1").
bool finanzenVerborgen(const QString& rechte);

} // namespace Infoblatt

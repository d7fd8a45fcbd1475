#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class Datenbank;

// The handheld import: the companion's marked lines overwrite the row of
// their ID or add a row; the whole run is one transaction.
namespace Pocketimport {

struct Zaehler
{
    int neu = 0;         // `anzahlneu`
    int geaendert = 0;   // `anzahlgeaendert`
    int uebergangen = 0; // marked lines that end early or have no ID
    // Marked lines left out because a discipline or class name in them fits
    // two names here, each saying which line and which names.
    QStringList mehrdeutige;
    // Marked lines left out because a field in them holds nothing its
    // column can take (longer than any value, a number out of the column's
    // range, anything but a number for a member's or a row's number, a
    // member number longer than its column), each saying which file, line
    // and field and why.
    QStringList abgewiesene;
};

// The file of a kind in `ordner` as the import reads it: the companion's
// name, or the export's where only that lies there; the empty text when
// neither does.
QString importdatei(const QString& ordner, int datei);

// Reads the eight files from `ordner` into the database. A marked line that
// ends before its change mark or has an empty ID is passed over and
// counted; one whose discipline or class name fits two names here, or
// with a field its column cannot take, is passed over and named. The
// blanks around a field are taken off before it is read; a text is cut to
// its column, never inside a letter. Nothing on a database failure or when
// a file cannot be read or was cut (its last line without a line end):
// everything rolled back, `fehler` says why.
std::optional<Zaehler> einlesen(Datenbank& db, const QString& ordner, QString* fehler);

// The transfer tool's command line from the handheld.
QString befehlszeile();

// The most named lines the message shows, of all its lists together; the
// rest are counted.
constexpr qsizetype gezeigteZeilen = 20;

// "Es wurden insgesamt ..." and, when lines were passed over, lines on them,
// short enough for a message box on the screen.
QString zaehlmeldung(const Zaehler& zaehler);

} // namespace Pocketimport

// The menu item "Datenimport vom Pocket-PC".
void pocketdatenimportieren();

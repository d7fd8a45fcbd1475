#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The update check's reading of the version file: lines 1 and 2 a heading,
// line 3 the newest version's note, then older notes, each led by its
// version ("7.0.40: Fehler beim Drucken behoben").
namespace Updatepruefung {

// The file's lines: cut at every line feed, a carriage return before it
// dropped, a final line feed starting no line.
QStringList zeilen(const QString& text);

// The version a line leads with: the text before its first ":", else
// before its first blank; nothing when the line holds neither.
std::optional<QString> versionsteil(const QString& zeile);

// Negative, 0 or positive as `a` is older than, the same as or newer than
// `b`: part by part at the dots, two whole numbers as numbers, any other
// pair as text; a version that is the start of another is the older.
int versionenvergleichen(const QString& a, const QString& b);

struct Ergebnis
{
    QString neueste;   // the version part of line 3
    QString volltext;  // every line, each followed by CR LF
    QString notizen;   // the notes newer than the own version
    bool aktuell = false;
};

// Nothing when the file has fewer than three lines or an examined line
// holds neither ":" nor a blank.
std::optional<Ergebnis> auswerten(const QString& text, const QString& eigeneVersion);

QString nichtaktuelltext();
QString aktuelltext();
QString fehlertext();

// The failure message when the version file could not be fetched: the
// address and the reason, then `fehlertext`.
QString abruffehlertext(const QString& adresse, const QString& grund);

// What the two text boxes show instead of the waiting text once a check
// has failed: the reason when the fetch failed, else that the version
// file could not be read.
QString abbruchtext(const QString& grund);

} // namespace Updatepruefung

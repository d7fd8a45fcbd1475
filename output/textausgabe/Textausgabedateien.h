#pragma once

#include <QString>
#include <QStringList>

// The report viewer's work without its window: the report file named by
// `listendatei` is laid out into "text.txt" in the data folder, and the
// text box gets as much of it as it holds.
namespace textausgabe {

// The text box holds fewer characters than this (line ends included).
inline constexpr int textfeldgrenze = 49000;

QString textdateipfad(); // datenordner + "text.txt"

enum class Auslegung {
    Gelungen,
    DateiFehlt,       // `listendatei` empty or naming no file
    DateiUnlesbar,    // the file exists but cannot be read
    NichtGeschrieben, // laid out, but "text.txt" could not be written
};

struct Ausgelegt
{
    Auslegung ergebnis = Auslegung::DateiFehlt;
    QStringList zeilen; // the laid-out lines, also when "text.txt" failed
};

// Reads `listendatei` (a bare name counts from the working folder), lays it
// out with `tabellentrenner` and writes the result to "text.txt" (Windows-1252,
// CR LF), replacing what was there. A missing or unreadable report leaves
// "text.txt" untouched.
Ausgelegt listendateiauslegen();

struct Textfeldinhalt
{
    QString text;       // the lines, each followed by CR LF, up to the limit
    bool passt = true;  // false: the whole text does not fit the text box
};

// The lines collected as long as fewer than 49000 characters are collected;
// what is left over once the limit is reached is not kept.
Textfeldinhalt textfeldinhaltbilden(const QStringList& zeilen);
// The part of a too long text the text box shows: its first 49000 characters.
QString textfeldanfang(const QString& text);

QString dateifehltmeldung();         // for the current `listendatei`
QString dateiunlesbarmeldung();      // for the current `listendatei`
QString textdateifehlermeldung();    // "text.txt" could not be written
QString textzulangfrage();
QString editorfehltmeldung();

} // namespace textausgabe

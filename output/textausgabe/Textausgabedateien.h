#pragma once

#include <QString>
#include <QStringList>

// The report viewer's work without its window: the report file named by
// `listendatei` is laid out into "text.txt" in the data folder, and the
// text box shows all of it, however long the list.
namespace textausgabe {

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
    QString fehler;     // why "text.txt" could not be written: the file and the system's reason
};

// Reads `listendatei` (a bare name counts from the working folder), lays it
// out with `tabellentrenner` and writes the result to "text.txt" (Windows-1252,
// CR LF), replacing what was there. A missing or unreadable report leaves
// "text.txt" untouched.
Ausgelegt listendateiauslegen();

// The whole text of the text box: every line followed by CR LF.
QString textfeldinhaltbilden(const QStringList& zeilen);

QString dateifehltmeldung();         // for the current `listendatei`
QString dateiunlesbarmeldung();      // for the current `listendatei`
// "text.txt" could not be written, and why: `fehler` of the layout.
QString textdateifehlermeldung(const QString& fehler);

} // namespace textausgabe

#pragma once

#include <QString>
#include <QStringList>

// One biathlon event as its file "*.Z7B" holds it: the clubs offered in the
// entry window, the class rows and the participant rows (cells joined by
// TAB). While the hub is open these live in three lists of its windows;
// this is the form in which they travel to and from the file.
struct Biathlonveranstaltung
{
    QStringList vereine;
    QStringList klassen;
    QStringList teilnehmer;
};

namespace biathlondatei {

inline constexpr int teilnehmerspalten = 32;
inline constexpr int klassenspalten = 7;

// A count line: the number with a blank (or its minus sign) before it and
// a blank after it: "-1 ", " 3 ".
QString zahlzeile(int zahl);

// A cell's text as it may stand in a row: TAB and each line separator
// (typed or pasted; CR LF as one) become blanks, so a cell never shifts the columns of its row nor splits
// the row in the file.
QString zellebereinigen(const QString& text);
// A row built from its cells, each cleaned as above.
QString zeilebilden(const QStringList& zellen);
// A row with fewer cells than `spalten` gets empty cells at its end.
QString zeileauffuellen(const QString& zeile, int spalten);

QStringList zeilenBilden(const Biathlonveranstaltung& veranstaltung);

struct Leseergebnis
{
    bool vorhanden = false;  // the file was there and could be read
    bool beschaedigt = false; // what was read is only part of it
    QString fehler;           // the message naming the file and its damage
};

// Reads the file. A missing file reads nothing and says nothing; one that
// stands there but cannot be read is named with what stands there and why
// (not `vorhanden`, not `beschaedigt`). A count
// line that holds no number, fewer lines than a count promises, or a
// participant row of fewer than 32 cells mark the file damaged: what could
// be read is handed back (short rows padded) with a message.
Leseergebnis lesen(const QString& pfad, Biathlonveranstaltung& veranstaltung);

// Writes the file through a temporary file renamed over it. With
// `altesBehalten` the file standing there is first kept as "<name>.bak".
// False and `fehler` when nothing was written; the old file then stays.
bool schreiben(const QString& pfad, const Biathlonveranstaltung& veranstaltung, bool altesBehalten,
               QString* fehler = nullptr);

// The message for an event file that could not be written, with the
// reason schreiben() gave.
QString schreibfehlertext(const QString& pfad, const QString& fehler);
// The same for a side file of the biathlon windows (column choice,
// standard classes).
QString nebendateifehlertext(const QString& pfad, const QString& fehler);

} // namespace biathlondatei

#pragma once

#include <QString>

class QDate;
class Jubilartabelle;

// The columns and rows of the jubilee tables. Which columns a table has
// follows from its list kind and the four column options.

struct Jubilarspalten
{
    bool anschrift = false;           // member number, street, postal code, town
    bool genauesAlter = false;        // birth kinds: exact age
    bool eintrittsalter = false;      // entry kinds: exact years since the entry
    bool vereinszugehoerigkeit = false; // entry kinds: membership time without the gaps
};

// Exact years from a to b: (days − year boundaries / 4) / 365, in single
// precision as the lists always gave it.
float genaueJahre(const QDate& von, const QDate& bis);

// The membership time to `stichtag`: from the entry to the exit (or to
// `stichtag` while there is no exit), plus the time since the re-entry when
// the member left and came back. Dates are the cells of the table; an empty
// or unreadable one counts as absent.
float mitgliedszeit(const QString& eintritt, const QString& austritt, const QString& wiedereintritt,
                    const QDate& stichtag);

// The two decimals with a decimal comma of an exact value.
QString genauerWert(float jahre);

// The header row of a list kind ("<Nachname|<Vorname|…").
QString jubilarkopfzeile(int art, const Jubilarspalten& spalten);

// The row of the member in `zeile` of the table for a list kind; `jubilaeum`
// is the age k of the ten- and five-year birthday lists.
QString jubilarzeile(const Jubilartabelle& tabelle, int zeile, int art, const Jubilarspalten& spalten,
                     const QDate& stichtag, int jubilaeum = 0);

#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <span>

class Vorwaertsabfrage;
class Zeichenfolge;
struct Feldinfo;

// The 45 column choices of the member list, `kon(0)` to `kon(44)`: caption,
// header cells, the member fields each reads and how it turns them into
// cells. The list writes the ticked ones in index order.

constexpr int mitgliederspaltenanzahl = 45;
constexpr int mitgliedsnummernspalte = 43; // "Mitgliedsnummern" weighs 3
constexpr int standgeldspalte = 44;

// The frames the boxes stand in.
enum class Spaltenrahmen { Persoenlich = 0, Finanzen = 1, Verein = 2 };

struct Mitgliederspalte
{
    enum class Art { Text, Betrag, JaNein, Beitragsatz, Klasse, Status, Waffenkarten, Zahlungsart, Pfand };

    const char* beschriftung;
    const char* kopf; // the header cells, each ended by "|"
    Art art;
    std::array<const char*, 4> felder; // the fields read, in cell order
    Spaltenrahmen rahmen;
};

std::span<const Mitgliederspalte> mitgliederspalten();

// How many cells a choice writes: one per "|" of its header.
int zellenanzahl(const Mitgliederspalte& spalte);
// Its weight in the list's 30-field count.
int gewicht(int index);

// The member fields every choice reads, each once.
QStringList mitgliederspaltenfelder();

// What a cell needs beyond the member's own fields: the fee-rate lines of
// the settings and the names of the class slots.
struct Spaltenumfeld
{
    QStringList beitragsatzzeilen;
    QStringList klassen; // the names of the class slots
};

// The cells of a choice for the member in the current row of `abfrage`,
// appended to `zeile`: `spalten[i]` is the query's column of the
// choice's i-th field, `felder` the fields of all its columns.
void mitgliederzellen(Zeichenfolge& zeile, const Mitgliederspalte& spalte, const Vorwaertsabfrage& abfrage,
                      const QVector<Feldinfo>& felder, std::span<const int> spalten, const Spaltenumfeld& umfeld);

// The fee rate's cell text (without "|"): 1 "Klassenabhängig", 2 to 100 the
// name of that rate line, anything else (also a value past the rate lines,
// or none) the empty text.
QString beitragsatzzelle(const QVariant& beitragsatz, const QStringList& beitragsatzzeilen);
// The class's cell text: 0 "Ohne Klasse", 1 to 31 the slot's name in its
// full width of 20; anything else (also past the slots, or none) empty.
QString klassenzelle(const QVariant& klasse, const QStringList& namen);

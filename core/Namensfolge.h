#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Vorwaertsabfrage;

// The surnames and first names of rows read in key order, put in the order
// of "order by Nachname, Vorname" in the club database: an absent name
// before any text, the database's German order, rows equal in both names
// in the order they were read. A large club read through its name index
// makes the engine fetch every row from wherever it lies and sort by first
// name after; read in key order and sorted here, it is one pass through
// the table. Each name is folded once into a key, so a comparison is a
// plain comparison of keys and only names whose keys are equal while
// their texts differ (case, marks) ask the full order. Texts and keys lie
// in two buffers, not in a string each.
class Namensfolge
{
public:
    // The names in columns `nachname` and `vorname` (0-based) of the
    // query's current row.
    void aufnehmen(const Vorwaertsabfrage& abfrage, int nachname, int vorname);

    int anzahl() const { return int(m_zeilen.size()); }

    // Whether row `a` (counted in the order taken) comes before row `b`.
    bool vor(int a, int b) const;

    // The rows taken, by their number in the order taken, in name order.
    std::vector<int> folge() const;

private:
    struct Name
    {
        bool da = false;
        uint32_t text = 0;
        uint32_t textlaenge = 0;
        uint32_t schluessel = 0;
        uint32_t schluessellaenge = 0;
    };

    Name name(const Vorwaertsabfrage& abfrage, int spalte);
    int vergleichen(const Name& a, const Name& b) const;

    std::vector<std::array<Name, 2>> m_zeilen;
    std::string m_texte;
    std::u16string m_schluessel;
};

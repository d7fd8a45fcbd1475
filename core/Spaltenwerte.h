#pragma once

#include "platform/Betrag.h"
#include "platform/Sortierwert.h"

#include <QString>

#include <string>
#include <unordered_map>
#include <vector>

class Tabellenzeilen;

// The different values of one column over the rows of a Tabellenzeilen,
// each kept once under a number: a club's journal repeats few dates,
// amounts and remarks, so a list of all its rows holds a number per cell
// and orders the rows by the values' ranks, not by texts of their own.
class Spaltenwerte
{
public:
    // What is kept of each value: its text as Tabellenzeilen::text gives
    // it, or its amount as Tabellenzeilen::betrag gives it.
    enum class Inhalt { Text, Betrag };

    explicit Spaltenwerte(Inhalt inhalt) : m_inhalt(inhalt) {}

    // The number of the value of `spalte` in the current row of `z`: the
    // same for the same stored value (kind and bytes), a new one for a
    // value not seen before.
    int aufnehmen(const Tabellenzeilen& z, int spalte);

    const QString& text(int nummer) const { return m_werte[std::size_t(nummer)].text; }
    Betrag betrag(int nummer) const { return m_werte[std::size_t(nummer)].betrag; }

    // After the last row: each value's rank in the order the engine gives
    // the column under the program's dialect; values it holds equal (5 and
    // 5.0, texts equal in the German order) share one rank.
    void ordnen();
    int rang(int nummer) const { return m_werte[std::size_t(nummer)].rang; }

private:
    struct Wert
    {
        Sortierwert folge;
        QString text;
        Betrag betrag;
        int rang = 0;
    };

    Inhalt m_inhalt;
    std::vector<Wert> m_werte;
    std::unordered_map<std::string, int> m_nummern; // by the stored value's kind and bytes
    std::string m_schluessel;                       // the key of the current value, its room kept
};

#pragma once

#include "platform/Betrag.h"
#include "platform/Sortierwert.h"

#include <QString>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class Tabellenzeilen;

// The different values of one column over the rows of a Tabellenzeilen,
// each kept once under a number: a club's journal repeats few dates,
// amounts and remarks, so a list of all its rows holds a number per cell
// and orders the rows by the numbers, not by texts of their own.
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

    // Negative, zero or positive, as the engine orders the two values of
    // the column under the program's dialect: values it holds equal (5 and
    // 5.0, texts equal in the German order) give zero.
    int vergleichen(int a, int b) const
    {
        if (a == b)
            return 0;
        if (m_geordnet)
            return rang(a) - rang(b);
        return folgeVergleichen(a, b);
    }

    // After the last row, for a column compared over and over: ranks every
    // value at once, so that vergleichen() compares two whole numbers from
    // then on.
    void ordnen();

private:
    struct Wert
    {
        Sortierwert folge;
        QString text;
        Betrag betrag;
        int rang = 0;
    };

    int rang(int nummer) const { return m_werte[std::size_t(nummer)].rang; }
    int folgeVergleichen(int a, int b) const;

    Inhalt m_inhalt;
    bool m_geordnet = false;
    std::vector<Wert> m_werte;
    void neuerWert(const Tabellenzeilen& z, int spalte);
    template <typename Schluessel>
    int nummer(std::unordered_map<Schluessel, int>& nummern, const Schluessel& schluessel, const Tabellenzeilen& z,
               int spalte);

    // The numbers of the values seen, by the stored value: a number by its
    // bits, a text or bytes by their kind and bytes.
    std::unordered_map<std::uint64_t, int> m_ganze, m_gleitende;
    std::unordered_map<std::string, int> m_texte;
    int m_null = -1;
    std::string m_schluessel; // the key of the current text, its room kept
};

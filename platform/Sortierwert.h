#pragma once

#include <QtGlobal>

#include <string>

class Vorwaertsabfrage;

// One value of an ORDER BY term, kept so that the program can put rows in
// the order the engine would give them under the program's dialect: Null
// first, then numbers by their value (whole and decimal alike), then texts
// in the German order of the database (the collation every ORDER BY term
// gets), then bytes by their bytes. For a step that orders many small
// groups of rows itself instead of having the engine sort all of them as
// one list.
class Sortierwert
{
public:
    Sortierwert() = default; // Null

    // The value of `spalte` in the current row of `abfrage`.
    static Sortierwert lesen(const Vorwaertsabfrage& abfrage, int spalte);

    // Negative, zero or positive, as the engine orders the two values.
    friend int vergleichen(const Sortierwert& a, const Sortierwert& b);

private:
    enum class Klasse : quint8 { Null, Zahl, Text, Bytes };

    Klasse m_klasse = Klasse::Null;
    bool m_ganz = false; // a number: whole (m_ganzwert) or decimal (m_gleitwert)
    qint64 m_ganzwert = 0;
    double m_gleitwert = 0;
    std::string m_bytes; // a text (UTF-8) or bytes
};

#pragma once

#include <QVector>

#include <algorithm>

struct Mitgliedseintrag;

// A shot of the best-Teiler ranking: its Teiler, the result and the
// member it belongs to; the line is written only for the places shown.
struct Teilerplatz
{
    qint32 teiler;
    int folge; // the order of the walk, for equal Teiler
    int zeile;
    const Mitgliedseintrag* mitglied;
};

// The best shots of the walk in a stable order by Teiler, kept no further
// than the ranking shows them (with room to gather between trims): the
// millions of shots of a large club never stand in memory at once.
class Teilerrangfolge
{
public:
    explicit Teilerrangfolge(int zeilen) : m_zeilen(std::max(zeilen, 0)) {}

    void hinzufuegen(qint32 teiler, int zeile, const Mitgliedseintrag* mitglied)
    {
        m_plaetze.append({teiler, m_folge++, zeile, mitglied});
        if (m_plaetze.size() >= std::max<qsizetype>(2 * m_zeilen, 1 << 16))
            kuerzen();
    }

    // The places shown, best first.
    const QVector<Teilerplatz>& geordnet()
    {
        kuerzen();
        std::sort(m_plaetze.begin(), m_plaetze.end(), vor);
        return m_plaetze;
    }

private:
    static bool vor(const Teilerplatz& a, const Teilerplatz& b)
    {
        return a.teiler != b.teiler ? a.teiler < b.teiler : a.folge < b.folge;
    }

    void kuerzen()
    {
        if (m_plaetze.size() <= m_zeilen)
            return;
        std::nth_element(m_plaetze.begin(), m_plaetze.begin() + m_zeilen, m_plaetze.end(), vor);
        m_plaetze.resize(m_zeilen);
    }

    qsizetype m_zeilen;
    int m_folge = 0; // the order of the walk
    QVector<Teilerplatz> m_plaetze;
};

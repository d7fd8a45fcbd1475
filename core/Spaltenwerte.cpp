/*
 * Numbers a column's different values in the order they first appear; the number is the value's
 * index in m_werte. aufnehmen() picks the lookup table by the stored kind, and nummer() returns
 * the known number or has neuerWert() append the value. ordnen() must follow the last row, since a
 * value added later would keep rank 0.
 */
#include "core/Spaltenwerte.h"

#include "core/Tabellenzeilen.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace {

// The engine's order of two values; a member of Spaltenwerte of the same
// name would hide it.
int sortierwerteVergleichen(const Sortierwert& a, const Sortierwert& b)
{
    return vergleichen(a, b);
}

} // namespace

int Spaltenwerte::aufnehmen(const Tabellenzeilen& z, int spalte)
{
    const Vorwaertsabfrage& abfrage = z.abfrage();
    const Vorwaertsabfrage::Art art = abfrage.art(spalte);
    switch (art) {
    case Vorwaertsabfrage::Art::Null:
        if (m_null < 0) {
            m_null = int(m_werte.size());
            neuerWert(z, spalte);
        }
        return m_null;
    // Whole and floating numbers have separate tables, so 5 and 5.0 get two numbers although they
    // compare as equal.
    case Vorwaertsabfrage::Art::Ganz: return nummer(m_ganze, std::uint64_t(abfrage.ganz(spalte)), z, spalte);
    case Vorwaertsabfrage::Art::Gleitend:
        return nummer(m_gleitende, std::bit_cast<std::uint64_t>(abfrage.gleitend(spalte)), z, spalte);
    case Vorwaertsabfrage::Art::Text:
    case Vorwaertsabfrage::Art::Bytes: break;
    }
    // The kind leads the key, so a text and a blob of the same bytes stay apart.
    m_schluessel.assign(1, char(art));
    m_schluessel.append(abfrage.text(spalte));
    return nummer(m_texte, m_schluessel, z, spalte);
}

template <typename Schluessel>
int Spaltenwerte::nummer(std::unordered_map<Schluessel, int>& nummern, const Schluessel& schluessel,
                         const Tabellenzeilen& z, int spalte)
{
    // The size is read before neuerWert() appends, so it is the index the new value will get.
    const auto [eintrag, neu] = nummern.try_emplace(schluessel, int(m_werte.size()));
    if (neu)
        neuerWert(z, spalte);
    return eintrag->second;
}

void Spaltenwerte::neuerWert(const Tabellenzeilen& z, int spalte)
{
    Wert wert{z.sortierwert(spalte), {}, {}, 0};
    if (m_inhalt == Inhalt::Text)
        wert.text = z.text(spalte);
    else
        wert.betrag = z.betrag(spalte);
    m_werte.push_back(std::move(wert));
}

int Spaltenwerte::folgeVergleichen(int a, int b) const
{
    return sortierwerteVergleichen(m_werte[std::size_t(a)].folge, m_werte[std::size_t(b)].folge);
}

void Spaltenwerte::ordnen()
{
    std::vector<int> folge(m_werte.size());
    std::iota(folge.begin(), folge.end(), 0);
    std::sort(folge.begin(), folge.end(), [this](int a, int b) { return folgeVergleichen(a, b) < 0; });
    // Equal neighbours share a rank: 3, 5, 5.0, 8 get 0, 1, 1, 2, so comparing ranks still gives
    // zero for 5 and 5.0.
    int rang = 0;
    for (std::size_t i = 0; i < folge.size(); ++i) {
        if (i > 0 && folgeVergleichen(folge[i - 1], folge[i]) != 0)
            ++rang;
        m_werte[std::size_t(folge[i])].rang = rang;
    }
    m_geordnet = true;
}

#include "core/Spaltenwerte.h"

#include "core/Tabellenzeilen.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

// The stored value as a key: its kind, then the bytes of a text or the
// eight bytes of a number, so that equal keys are equal stored values.
void schluesselbilden(const Vorwaertsabfrage& abfrage, int spalte, std::string& schluessel)
{
    const Vorwaertsabfrage::Art art = abfrage.art(spalte);
    schluessel.assign(1, char(art));
    const auto zahl = [&schluessel](auto wert) {
        char bytes[sizeof wert];
        std::memcpy(bytes, &wert, sizeof wert);
        schluessel.append(bytes, sizeof bytes);
    };
    switch (art) {
    case Vorwaertsabfrage::Art::Null: break;
    case Vorwaertsabfrage::Art::Ganz: zahl(abfrage.ganz(spalte)); break;
    case Vorwaertsabfrage::Art::Gleitend: zahl(abfrage.gleitend(spalte)); break;
    case Vorwaertsabfrage::Art::Text:
    case Vorwaertsabfrage::Art::Bytes: schluessel.append(abfrage.text(spalte)); break;
    }
}

} // namespace

int Spaltenwerte::aufnehmen(const Tabellenzeilen& z, int spalte)
{
    schluesselbilden(z.abfrage(), spalte, m_schluessel);
    const auto [eintrag, neu] = m_nummern.try_emplace(m_schluessel, int(m_werte.size()));
    if (neu) {
        Wert wert{z.sortierwert(spalte), {}, {}, 0};
        if (m_inhalt == Inhalt::Text)
            wert.text = z.text(spalte);
        else
            wert.betrag = z.betrag(spalte);
        m_werte.push_back(std::move(wert));
    }
    return eintrag->second;
}

void Spaltenwerte::ordnen()
{
    std::vector<int> folge(m_werte.size());
    std::iota(folge.begin(), folge.end(), 0);
    const auto vergleich = [this](int a, int b) {
        return vergleichen(m_werte[std::size_t(a)].folge, m_werte[std::size_t(b)].folge);
    };
    std::sort(folge.begin(), folge.end(), [&vergleich](int a, int b) { return vergleich(a, b) < 0; });
    int rang = 0;
    for (std::size_t i = 0; i < folge.size(); ++i) {
        if (i > 0 && vergleich(folge[i - 1], folge[i]) != 0)
            ++rang;
        m_werte[std::size_t(folge[i])].rang = rang;
    }
}

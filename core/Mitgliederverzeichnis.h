#pragma once

#include "core/Mitgliederlistenzugriff.h"

#include <QHash>
#include <QtGlobal>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

// Values kept by member ID and found again by it, as a list goes through
// the main list's members in its own order. The database counts the IDs
// up, so they lie close together: then each value stands at its ID's
// place in a plain array, one small block of memory found in one step,
// which a large club's run through thousands of members keeps at hand,
// where a hash table or a second array would be looked up all over the
// memory. IDs far apart take a hash table.
//
// Filled first (`einfuegen`; of values of the same ID the last counts),
// then `ordnen`, then looked up.
template <typename T>
class Mitgliederverzeichnis
{
public:
    void einfuegen(qint64 id, T wert) { m_eingang.emplace_back(id, std::move(wert)); }

    void ordnen()
    {
        m_dicht.clear();
        m_belegt.clear();
        m_werte.clear();
        m_hash.clear();
        if (m_eingang.empty())
            return;
        const auto [kleinste, groesste] = std::minmax_element(
            m_eingang.begin(), m_eingang.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        m_erste = kleinste->first;
        const quint64 spanne = quint64(groesste->first) - quint64(kleinste->first);
        m_istDicht = spanne < 4 * quint64(m_eingang.size()) + 1024;
        if (m_istDicht) {
            m_dicht.resize(std::size_t(spanne) + 1);
            m_belegt.assign(std::size_t(spanne) + 1, false);
        }
        for (auto& [id, wert] : m_eingang) {
            if (m_istDicht) {
                m_dicht[std::size_t(id - m_erste)] = std::move(wert);
                m_belegt[std::size_t(id - m_erste)] = true;
            } else {
                m_hash.insert(id, int(m_werte.size()));
                m_werte.push_back(std::move(wert));
            }
        }
        m_eingang.clear();
        m_eingang.shrink_to_fit();
    }

    // The value of an ID; null when there is none.
    const T* finden(qint64 id) const
    {
        if (m_istDicht) {
            if (id < m_erste || quint64(id) - quint64(m_erste) >= m_dicht.size())
                return nullptr;
            const std::size_t platz = std::size_t(id - m_erste);
            return m_belegt[platz] ? &m_dicht[platz] : nullptr;
        }
        const auto it = m_hash.constFind(id);
        return it == m_hash.cend() ? nullptr : &m_werte[std::size_t(*it)];
    }

    T* finden(qint64 id) { return const_cast<T*>(std::as_const(*this).finden(id)); }

    bool enthaelt(qint64 id) const { return finden(id) != nullptr; }

private:
    std::vector<std::pair<qint64, T>> m_eingang; // until `ordnen`
    bool m_istDicht = false;
    qint64 m_erste = 0;
    std::vector<T> m_dicht;       // by ID from `m_erste`
    std::vector<bool> m_belegt;   // which places of `m_dicht` hold a value
    std::vector<T> m_werte;       // IDs far apart: the values, found through `m_hash`
    QHash<qint64, int> m_hash;
};

// Goes through the main list in its display order, every row or only the
// selected ones, and hands `nimm` the value of each row's member that has
// one; `fortschritt` is told each row's number. A row costs no more than
// its member number and a look-up: a large club's list is long.
template <typename T, typename Nimm>
void inListenfolge(const Mitgliederlistenzugriff& liste, bool selektierte, const Mitgliederverzeichnis<T>& verzeichnis,
                   const std::function<void(int)>& fortschritt, Nimm&& nimm)
{
    const int zeilen = liste.zeilenanzahl();
    for (int r = 1; r <= zeilen; ++r) {
        if (fortschritt)
            fortschritt(r);
        if (selektierte && !liste.selektiert(r))
            continue;
        if (const T* wert = verzeichnis.finden(liste.mitgliedsnummer(r)))
            nimm(*wert);
    }
}

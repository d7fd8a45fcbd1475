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
// up, so they lie close together: then an ID finds its value by its place
// in a plain array, a small block of memory that a large club's run
// through thousands of members keeps at hand, where a hash table would be
// looked up all over the memory. IDs far apart take a hash table.
//
// Filled first (`einfuegen`; of values of the same ID the last counts),
// then `ordnen`, then looked up.
template <typename T>
class Mitgliederverzeichnis
{
public:
    void einfuegen(qint64 id, T wert)
    {
        m_ids.push_back(id);
        m_werte.push_back(std::move(wert));
    }

    void ordnen()
    {
        m_platz.clear();
        m_hash.clear();
        if (m_ids.empty())
            return;
        const auto [kleinste, groesste] = std::minmax_element(m_ids.begin(), m_ids.end());
        m_erste = *kleinste;
        const quint64 spanne = quint64(*groesste) - quint64(*kleinste);
        m_dicht = spanne < 4 * quint64(m_ids.size()) + 1024;
        if (m_dicht)
            m_platz.assign(std::size_t(spanne) + 1, -1);
        for (std::size_t i = 0; i < m_ids.size(); ++i) {
            if (m_dicht)
                m_platz[std::size_t(m_ids[i] - m_erste)] = int(i);
            else
                m_hash.insert(m_ids[i], int(i));
        }
    }

    // The value of an ID; null when there is none.
    const T* finden(qint64 id) const
    {
        if (m_dicht) {
            if (id < m_erste || quint64(id) - quint64(m_erste) >= m_platz.size())
                return nullptr;
            const int platz = m_platz[std::size_t(id - m_erste)];
            return platz < 0 ? nullptr : &m_werte[std::size_t(platz)];
        }
        const auto it = m_hash.constFind(id);
        return it == m_hash.cend() ? nullptr : &m_werte[std::size_t(*it)];
    }

    bool enthaelt(qint64 id) const { return finden(id) != nullptr; }

private:
    std::vector<qint64> m_ids;
    std::vector<T> m_werte;
    bool m_dicht = false;
    qint64 m_erste = 0;
    std::vector<int> m_platz;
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

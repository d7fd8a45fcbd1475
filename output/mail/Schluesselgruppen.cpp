/*
 * Groups equal keys in two passes: the first gives each new key the next group number and counts
 * its elements, the second places the element numbers group by group in one array. Look-ups then
 * try the caller's guess before probing the table. Everything is built in the constructor, and the
 * look-ups only read.
 */
#include "output/mail/Schluesselgruppen.h"

#include <numeric>

Schluesselgruppen::Schluesselgruppen(const std::vector<quint64>& schluessel) : m_anfang{0}
{
    if (schluessel.empty())
        return;
    // Doubling keeps the size a power of two, which the masks rely on: 100 keys give 256 slots.
    std::size_t groesse = 16;
    while (groesse < 2 * schluessel.size())
        groesse *= 2;
    m_tabelle.resize(groesse);
    // Each element's group, and how many elements each group has.
    std::vector<int> gruppeVon(schluessel.size());
    std::vector<int> zahl;
    for (std::size_t i = 0; i < schluessel.size(); ++i) {
        std::size_t p = platzVon(schluessel[i]);
        while (m_tabelle[p].gruppe >= 0 && m_tabelle[p].schluessel != schluessel[i])
            p = (p + 1) & (m_tabelle.size() - 1);
        if (m_tabelle[p].gruppe < 0) {
            m_tabelle[p] = {schluessel[i], int(m_schluessel.size())};
            m_schluessel.push_back(schluessel[i]);
            zahl.push_back(0);
        }
        gruppeVon[i] = m_tabelle[p].gruppe;
        ++zahl[std::size_t(gruppeVon[i])];
    }
    m_anfang.resize(zahl.size() + 1);
    // Running totals turn counts into starts: keys 7, 9, 7 give counts 2, 1, starts 0, 2, 3 and
    // elements 0, 2, 1.
    std::partial_sum(zahl.begin(), zahl.end(), m_anfang.begin() + 1);
    std::vector<int> naechster(m_anfang.begin(), m_anfang.end() - 1);
    m_elemente.resize(schluessel.size());
    for (std::size_t i = 0; i < schluessel.size(); ++i)
        m_elemente[std::size_t(naechster[std::size_t(gruppeVon[i])]++)] = int(i);
}

std::size_t Schluesselgruppen::platzVon(quint64 schluessel) const
{
    // The key's bits mixed, so that keys alike in their low bits spread.
    schluessel ^= schluessel >> 33;
    schluessel *= 0xff51afd7ed558ccdULL;
    schluessel ^= schluessel >> 33;
    return std::size_t(schluessel) & (m_tabelle.size() - 1);
}

int Schluesselgruppen::gruppe(quint64 schluessel, int vermutet) const
{
    if (vermutet >= 0 && vermutet < anzahl() && m_schluessel[std::size_t(vermutet)] == schluessel)
        return vermutet;
    if (m_tabelle.empty())
        return -1;
    // The probe ends because at least half the slots are free; an empty table has returned above.
    for (std::size_t p = platzVon(schluessel);; p = (p + 1) & (m_tabelle.size() - 1)) {
        if (m_tabelle[p].gruppe < 0)
            return -1;
        if (m_tabelle[p].schluessel == schluessel)
            return m_tabelle[p].gruppe;
    }
}

std::span<const int> Schluesselgruppen::elemente(int gruppe) const
{
    if (gruppe < 0 || gruppe >= anzahl())
        return {};
    const std::size_t anfang = std::size_t(m_anfang[std::size_t(gruppe)]);
    return std::span<const int>(m_elemente).subspan(anfang, std::size_t(m_anfang[std::size_t(gruppe) + 1]) - anfang);
}

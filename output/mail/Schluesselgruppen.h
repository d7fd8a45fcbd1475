#pragma once

#include <QtGlobal>

#include <span>
#include <vector>

// Numbered elements (the blocks of a mail text) grouped by a 64-bit key and
// found again by it: the groups in the order of their first element, the
// elements of all groups one after another in one array, and a table of
// open addresses from a key to its group, each slot holding the key beside
// the group. A hand-over to every member of a large club has a hundred
// thousand blocks: a look-up costs one slot of one table, where a hash
// table of texts and lists would cost a few scattered blocks of memory,
// and a caller that goes through the groups in their order (as the
// members are listed, the hand-over written) names the group it expects
// and finds it without the table.
class Schluesselgruppen
{
public:
    // The keys of the elements 0, 1, 2 … in their order.
    explicit Schluesselgruppen(const std::vector<quint64>& schluessel = {});

    bool leer() const { return m_anfang.size() <= 1; }
    int anzahl() const { return int(m_anfang.size()) - 1; }

    // The group of the key, -1 when there is none. `vermutet` (any number)
    // is taken when it is that group.
    int gruppe(quint64 schluessel, int vermutet = -1) const;

    // The elements of a group, in their order.
    std::span<const int> elemente(int gruppe) const;

private:
    struct Platz
    {
        quint64 schluessel = 0;
        int gruppe = -1; // -1: free
    };
    std::size_t platzVon(quint64 schluessel) const;

    std::vector<quint64> m_schluessel; // per group
    std::vector<int> m_anfang;         // per group where its elements begin, and the end of the last
    std::vector<int> m_elemente;
    std::vector<Platz> m_tabelle;      // a power of two, at most half full
};

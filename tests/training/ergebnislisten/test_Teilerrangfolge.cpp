#include "training/ergebnislisten/Teilerrangfolge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

struct Fall
{
    int zeilen;
    int schuesse;
};

// The ranking of every shot sorted at once, stable by Teiler: what the
// trimmed gathering must give, equal Teiler in the order of the walk.
std::vector<std::pair<qint32, int>> erwartet(const std::vector<qint32>& teiler, int zeilen)
{
    std::vector<std::pair<qint32, int>> alle;
    for (int i = 0; i < int(teiler.size()); ++i)
        alle.push_back({teiler[std::size_t(i)], i});
    std::stable_sort(alle.begin(), alle.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    alle.resize(std::min<std::size_t>(alle.size(), std::size_t(std::max(zeilen, 0))));
    return alle;
}

} // namespace

// Few Teiler values among many shots: equal Teiler cross every trim, and
// the places shown stay the first of the walk.
TEST(Teilerrangfolge, GleichtDerStabilenOrdnungAllerSchuesse)
{
    const Fall faelle[] = {{10, 200000}, {0, 1000}, {-3, 1000}, {100000, 150000}, {70000, 300000}, {5, 3}};
    for (const Fall& fall : faelle) {
        std::mt19937 zufall(7);
        std::uniform_int_distribution<qint32> wert(0, 40);
        std::vector<qint32> teiler(std::size_t(fall.schuesse));
        for (qint32& t : teiler)
            t = wert(zufall);
        Teilerrangfolge rangfolge(fall.zeilen);
        for (int i = 0; i < fall.schuesse; ++i)
            rangfolge.hinzufuegen(teiler[std::size_t(i)], i, nullptr);
        std::vector<std::pair<qint32, int>> bekommen;
        for (const Teilerplatz& p : rangfolge.geordnet())
            bekommen.push_back({p.teiler, p.zeile});
        EXPECT_EQ(bekommen, erwartet(teiler, fall.zeilen)) << fall.zeilen << " Zeilen, " << fall.schuesse << " Schüsse";
    }
}

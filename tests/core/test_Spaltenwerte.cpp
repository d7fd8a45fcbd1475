#include <gtest/gtest.h>

#include "core/Spaltenwerte.h"
#include "core/Tabellenzeilen.h"
#include "support/Gemischtewerte.h"

#include <algorithm>
#include <vector>

namespace {

// Some of the values stored twice, some equal to the engine though stored
// apart (3 and 3.0).
using Spaltenwertetest = Gemischtewertetest;

// Ordered by the values and then by the row, the rows stand as the
// engine's ORDER BY puts them, ties and all, whether the values are ranked
// or not; a value stored twice has one number, and its text is the one
// Tabellenzeilen gives.
TEST_F(Spaltenwertetest, OrdnenWieDieDatenbank)
{
    std::vector<int> vonDerDatenbank;
    {
        Tabellenzeilen z(db, QStringLiteral("Werte"), {QStringLiteral("Nummer")},
                         QStringLiteral(" order by Wert, Nummer"));
        while (z.naechste())
            vonDerDatenbank.push_back(z.ganz(0));
    }
    for (const bool geordnet : {false, true}) {
        Spaltenwerte werte(Spaltenwerte::Inhalt::Text);
        std::vector<std::pair<int, int>> zeilen; // the value's number, the row
        QStringList texte;
        Tabellenzeilen z(db, QStringLiteral("Werte"), {QStringLiteral("Wert"), QStringLiteral("Nummer")});
        while (z.naechste()) {
            zeilen.emplace_back(werte.aufnehmen(z, 0), z.ganz(1));
            texte << z.text(0);
        }
        ASSERT_TRUE(z.ok());
        ASSERT_EQ(zeilen.size(), 25u);
        EXPECT_EQ(zeilen[20].first, zeilen[6].first); // "Apfel" twice
        EXPECT_EQ(zeilen[21].first, zeilen[2].first); // Null twice
        EXPECT_NE(zeilen[18].first, zeilen[1].first); // 3.0 is stored apart from 3 ...
        for (std::size_t i = 0; i < zeilen.size(); ++i)
            EXPECT_EQ(werte.text(zeilen[i].first), texte[qsizetype(i)]) << i;
        if (geordnet)
            werte.ordnen();
        EXPECT_EQ(werte.vergleichen(zeilen[18].first, zeilen[1].first), 0) << geordnet; // ... but equal to it

        std::sort(zeilen.begin(), zeilen.end(), [&werte](const auto& a, const auto& b) {
            const int r = werte.vergleichen(a.first, b.first);
            return r != 0 ? r < 0 : a.second < b.second;
        });
        std::vector<int> geordneteZeilen;
        for (const auto& zeile : zeilen)
            geordneteZeilen.push_back(zeile.second);
        EXPECT_EQ(geordneteZeilen, vonDerDatenbank) << geordnet;
    }
}

} // namespace

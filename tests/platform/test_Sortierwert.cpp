#include <gtest/gtest.h>

#include "platform/Sortierwert.h"
#include "platform/Vorwaertsabfrage.h"
#include "support/Gemischtewerte.h"

#include <algorithm>
#include <vector>

namespace {

class Sortierwerttest : public Gemischtewertetest
{
protected:
    std::vector<int> nummern(const QString& sql)
    {
        std::vector<int> ergebnis;
        Vorwaertsabfrage abfrage(db, sql);
        while (abfrage.naechste())
            ergebnis.push_back(int(abfrage.ganz(1)));
        EXPECT_TRUE(abfrage.ok()) << qPrintable(abfrage.fehler());
        return ergebnis;
    }
};

// Ordered in the program, the rows stand as the engine's ORDER BY puts
// them: kinds, numbers across whole and decimal, German text order with
// its ties, bytes.
TEST_F(Sortierwerttest, OrdnetWieDieDatenbank)
{
    struct Zeile
    {
        Sortierwert wert;
        int nummer;
    };
    std::vector<Zeile> zeilen;
    Vorwaertsabfrage abfrage(db, QStringLiteral("select Wert, Nummer from Werte"));
    while (abfrage.naechste())
        zeilen.push_back({Sortierwert::lesen(abfrage, 0), int(abfrage.ganz(1))});
    ASSERT_EQ(zeilen.size(), 25u);
    std::stable_sort(zeilen.begin(), zeilen.end(),
                     [](const Zeile& a, const Zeile& b) { return vergleichen(a.wert, b.wert) < 0; });
    std::vector<int> geordnet;
    for (const Zeile& z : zeilen)
        geordnet.push_back(z.nummer);
    EXPECT_EQ(geordnet, nummern(QStringLiteral("select Wert, Nummer from Werte order by Wert, Nummer")));
}

} // namespace

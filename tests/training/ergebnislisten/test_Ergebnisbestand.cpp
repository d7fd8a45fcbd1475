#include "training/ergebnislisten/Ergebnislistenumgebung.h"

#include "training/ergebnislisten/Ergebnisauswahl.h"

#include <QMap>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <tuple>
#include <vector>

// The groups of the stored results: each group holds its rows in the
// statement's order, rows without a member belong to no member's group,
// and keys far apart or alike in their low bits (large and negative IDs,
// the last discipline slot) keep their groups apart.
class ErgebnisbestandTest : public Ergebnislistenumgebung
{
protected:
    void SetUp() override
    {
        Ergebnislistenumgebung::SetUp();
        const std::vector<int> kennungen{1, 2, 3, 70000, 16385, 1 + (1 << 20), -3, INT_MAX, INT_MIN};
        const std::vector<int> disziplinen{0, 5, 60};
        // Results in an order unlike any grouping; within a member's results
        // no two are equal, so the statement's order of each group is known.
        for (int i = 0; i < 300; ++i) {
            const int kennung = kennungen[std::size_t(i * 7 % int(kennungen.size()))];
            const int disziplin = disziplinen[std::size_t(i / int(kennungen.size()) % int(disziplinen.size()))];
            const int wert = 50 + i * 13 % 40;
            ergebnis(kennung, disziplin, QStringLiteral("01.03.2024"), wert, i % 3, QStringLiteral("Training"));
            gespeichert << std::tuple{kennung, disziplin, wert};
        }
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Ergebnisse (Kennung, Disziplin, Datum, Ergebnis, "
                                                     "Ausschuss, Art) values (null, ?, ?, ?, 0, 'Training')"),
                                      {i % 2 ? 0 : 5, QDate(2024, 3, 1), 60 + i}));
        auswahl.disziplinen.fill(true);
        auswahl.arten = Ergebnisarten::lesen(db);
        auswahl.status.fill(true);
    }

    Ergebnisauswahl auswahl;
    QVector<std::tuple<int, int, int>> gespeichert; // Kennung, Disziplin, Ergebnis
};

TEST_F(ErgebnisbestandTest, GruppenHaltenDieFolgeDerAnweisung)
{
    using G = Ergebnisbestand::Gruppierung;
    for (const G gruppierung : {G::MitgliedUndDisziplin, G::Mitglied}) {
        SCOPED_TRACE(int(gruppierung));
        Ergebnisbestand bestand;
        ASSERT_TRUE(bestand.lesen(db, auswahl, Ergebnisbestand::Reihenfolge::Ergebnis, gruppierung, false));
        ASSERT_EQ(bestand.anzahl(), 305);
        // Each member's (and discipline's) results, best first.
        QMap<std::pair<int, int>, QVector<int>> erwartet;
        for (const auto& [kennung, disziplin, wert] : std::as_const(gespeichert))
            erwartet[{kennung, gruppierung == G::Mitglied ? 0 : disziplin}] << wert;
        for (auto it = erwartet.begin(); it != erwartet.end(); ++it) {
            std::sort(it->begin(), it->end(), std::greater<>());
            const auto [kennung, disziplin] = it.key();
            QVector<int> werte;
            for (const int i : gruppierung == G::Mitglied ? bestand.gruppe(kennung) : bestand.gruppe(kennung, disziplin)) {
                const Ergebniszeile& z = bestand.zeile(i);
                EXPECT_TRUE(z.mitKennung && z.kennung == kennung);
                EXPECT_TRUE(gruppierung == G::Mitglied || z.disziplin == disziplin);
                werte << z.ergebnis->toInt();
            }
            EXPECT_EQ(werte, it.value()) << kennung << "/" << disziplin;
        }
        // Keys between those that hold rows hold none.
        for (const auto& [kennung, disziplin] : {std::pair{0, 0}, std::pair{4, 5}, std::pair{-4, 60}, std::pair{69999, 0}})
            EXPECT_TRUE((gruppierung == G::Mitglied ? bestand.gruppe(kennung) : bestand.gruppe(kennung, disziplin)).empty());
    }
}

// By discipline, the rows without a member count too.
TEST_F(ErgebnisbestandTest, DisziplinenNehmenAuchErgebnisseOhneMitglied)
{
    Ergebnisbestand bestand;
    ASSERT_TRUE(bestand.lesen(db, auswahl, Ergebnisbestand::Reihenfolge::Ergebnis,
                              Ergebnisbestand::Gruppierung::Disziplin, false));
    for (const auto& [disziplin, anzahl] : {std::pair{0, 104}, std::pair{5, 102}, std::pair{60, 99}, std::pair{1, 0}}) {
        const std::span<const int> gruppe = bestand.gruppe(disziplin);
        EXPECT_EQ(int(gruppe.size()), anzahl) << disziplin;
        for (std::size_t k = 0; k < gruppe.size(); ++k) {
            EXPECT_EQ(bestand.zeile(gruppe[k]).disziplin, disziplin);
            if (k > 0) {
                EXPECT_GE(bestand.zeile(gruppe[k - 1]).ergebnis->toDouble(), bestand.zeile(gruppe[k]).ergebnis->toDouble());
            }
        }
    }
}

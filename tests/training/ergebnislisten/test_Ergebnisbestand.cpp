#include "training/ergebnislisten/Ergebnislistenumgebung.h"

#include "training/ergebnislisten/Ergebnisauswahl.h"

#include <QMap>

#include <gtest/gtest.h>

#include <climits>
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
        // Results in an order unlike any grouping, many with equal values,
        // so that the statement's order within a group is not the order of
        // insertion.
        for (int i = 0; i < 300; ++i) {
            const int kennung = kennungen[std::size_t(i * 7 % int(kennungen.size()))];
            const int disziplin = disziplinen[std::size_t(i / int(kennungen.size()) % int(disziplinen.size()))];
            ergebnis(kennung, disziplin, QStringLiteral("01.03.2024"), 50 + i * 13 % 40, i % 3,
                     QStringLiteral("Training"));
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
};

TEST_F(ErgebnisbestandTest, GruppenHaltenDieFolgeDerAnweisung)
{
    using G = Ergebnisbestand::Gruppierung;
    for (const G gruppierung : {G::MitgliedUndDisziplin, G::Mitglied, G::Disziplin}) {
        SCOPED_TRACE(int(gruppierung));
        Ergebnisbestand bestand;
        ASSERT_TRUE(bestand.lesen(db, auswahl, Ergebnisbestand::Reihenfolge::Ergebnis, gruppierung, false));
        ASSERT_EQ(bestand.anzahl(), 305);
        // The groups as a plain walk over the rows in statement order sees them.
        QMap<std::pair<int, int>, QVector<int>> erwartet;
        for (int i = 0; i < bestand.anzahl(); ++i) {
            const Ergebniszeile& z = bestand.zeile(i);
            if (!z.mitKennung && gruppierung != G::Disziplin)
                continue;
            const int kennung = gruppierung == G::Disziplin ? 0 : z.kennung;
            const int disziplin = gruppierung == G::Mitglied ? 0 : z.disziplin;
            erwartet[{kennung, disziplin}] << i;
        }
        int gefunden = 0;
        for (auto it = erwartet.cbegin(); it != erwartet.cend(); ++it) {
            const auto [kennung, disziplin] = it.key();
            const std::span<const int> gruppe = gruppierung == G::MitgliedUndDisziplin ? bestand.gruppe(kennung, disziplin)
                                                : gruppierung == G::Mitglied             ? bestand.gruppe(kennung)
                                                                                         : bestand.gruppe(disziplin);
            EXPECT_EQ(QVector<int>(gruppe.begin(), gruppe.end()), it.value()) << kennung << "/" << disziplin;
            gefunden += int(gruppe.size());
        }
        EXPECT_EQ(gefunden, gruppierung == G::Disziplin ? 305 : 300);
        // Keys between those that hold rows hold none.
        for (const auto& [kennung, disziplin] : {std::pair{0, 0}, std::pair{4, 5}, std::pair{-4, 60}, std::pair{69999, 0}})
            EXPECT_TRUE((gruppierung == G::MitgliedUndDisziplin ? bestand.gruppe(kennung, disziplin)
                                                               : bestand.gruppe(gruppierung == G::Mitglied ? kennung : 1))
                            .empty());
    }
}

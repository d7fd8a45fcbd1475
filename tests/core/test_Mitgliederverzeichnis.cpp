#include "core/Mitgliederverzeichnis.h"

#include <gtest/gtest.h>

#include <QString>

#include <vector>

namespace {

// IDs close together (found by their place) and far apart (found through
// a hash) give the same answers: each ID its last value, nothing for an ID
// never put in, below the first or beyond the last.
TEST(Mitgliederverzeichnis, FindetJedeNummerDichtUndVerstreut)
{
    const std::vector<qint64> dicht{7, 3, 5, 12, 5, 0};
    const std::vector<qint64> verstreut{7, 3, 5, 12, 5, 0, 1'000'000'000'000LL, -4'000'000'000LL};
    for (const std::vector<qint64>& ids : {dicht, verstreut}) {
        Mitgliederverzeichnis<QString> v;
        for (std::size_t i = 0; i < ids.size(); ++i)
            v.einfuegen(ids[i], QStringLiteral("w%1").arg(i));
        v.ordnen();
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const qint64 id = ids[i];
            const QString* wert = v.finden(id);
            ASSERT_TRUE(wert) << id;
            const std::size_t letzter = std::size_t(std::find(ids.rbegin(), ids.rend(), id) - ids.rbegin());
            EXPECT_EQ(*wert, QStringLiteral("w%1").arg(ids.size() - 1 - letzter)) << id;
        }
        for (const qint64 fehlt : {qint64(-1), qint64(1), qint64(4), qint64(13), qint64(1'000'000)})
            EXPECT_FALSE(v.enthaelt(fehlt)) << fehlt << " of " << ids.size();
    }
    Mitgliederverzeichnis<int> leer;
    leer.ordnen();
    EXPECT_FALSE(leer.enthaelt(0));
}

} // namespace

#include <gtest/gtest.h>

#include "core/Spaltenwerte.h"
#include "core/Tabellenzeilen.h"
#include "platform/Datenbank.h"

#include <QTemporaryDir>

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

// Values of every kind in no order, in a column without a kind of its own
// so that each keeps the kind it was stored with; some stored twice, some
// equal to the engine though stored apart (3 and 3.0).
class Spaltenwertetest : public ::testing::Test
{
protected:
    QTemporaryDir ordner;
    Datenbank db;

    void SetUp() override
    {
        ASSERT_TRUE(db.anlegen(ordner.filePath(QStringLiteral("zeb7.mdb"))));
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("create table Werte(Wert, Nummer INTEGER)")));
        const QVariantList werte{
            QStringLiteral("Zebra"), 3, QVariant(), 2.5, QStringLiteral("äpfel"), -1, QStringLiteral("Apfel"),
            QByteArray("\x00\xff", 2), QStringLiteral("apfel"), qint64(9007199254740993), 9007199254740992.0,
            QStringLiteral("Ärger"), QStringLiteral("ss"), QStringLiteral("ß"), QStringLiteral("2024-01-02"),
            QString(QLatin1String("")), QByteArray("\x00", 1), 3.0, QStringLiteral("Apfel"), QVariant(), 2,
            QStringLiteral("Œuvre"), QStringLiteral("oeuvre"), QStringLiteral("Zebra")};
        int nummer = 0;
        for (const QVariant& wert : werte)
            ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Werte (Wert, Nummer) values (?, ?)"),
                                      {wert, ++nummer}));
    }
};

// Ordered by the values' ranks and then by the row, the rows stand as the
// engine's ORDER BY puts them, ties and all; a value stored twice has one
// number, and its text is the one Tabellenzeilen gives.
TEST_F(Spaltenwertetest, RaengeOrdnenWieDieDatenbank)
{
    Spaltenwerte werte(Spaltenwerte::Inhalt::Text);
    std::vector<std::pair<int, int>> zeilen; // the value's number, the row
    QStringList texte;
    {
        Tabellenzeilen z(db, QStringLiteral("Werte"), {QStringLiteral("Wert"), QStringLiteral("Nummer")});
        while (z.naechste()) {
            zeilen.emplace_back(werte.aufnehmen(z, 0), z.ganz(1));
            texte << z.text(0);
        }
        ASSERT_TRUE(z.ok());
    }
    ASSERT_EQ(zeilen.size(), 24u);
    EXPECT_EQ(zeilen[18].first, zeilen[6].first);  // "Apfel" twice
    EXPECT_EQ(zeilen[19].first, zeilen[2].first);  // Null twice
    EXPECT_NE(zeilen[17].first, zeilen[1].first);  // 3.0 is stored apart from 3
    for (std::size_t i = 0; i < zeilen.size(); ++i)
        EXPECT_EQ(werte.text(zeilen[i].first), texte[qsizetype(i)]) << i;

    werte.ordnen();
    EXPECT_EQ(werte.rang(zeilen[17].first), werte.rang(zeilen[1].first));
    std::sort(zeilen.begin(), zeilen.end(), [&werte](const auto& a, const auto& b) {
        return std::tuple(werte.rang(a.first), a.second) < std::tuple(werte.rang(b.first), b.second);
    });
    std::vector<int> geordnet;
    for (const auto& zeile : zeilen)
        geordnet.push_back(zeile.second);
    std::vector<int> vonDerDatenbank;
    Tabellenzeilen z(db, QStringLiteral("Werte"), {QStringLiteral("Nummer")}, QStringLiteral(" order by Wert, Nummer"));
    while (z.naechste())
        vonDerDatenbank.push_back(z.ganz(0));
    EXPECT_EQ(geordnet, vonDerDatenbank);
}

} // namespace

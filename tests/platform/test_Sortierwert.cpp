#include <gtest/gtest.h>

#include "platform/Datenbank.h"
#include "platform/Sortierwert.h"
#include "platform/Vorwaertsabfrage.h"

#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace {

// Values of every kind, in no order, in a column without a kind of its own
// so that each keeps the kind it was stored with.
class Sortierwerttest : public ::testing::Test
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
            QStringLiteral("2023-12-31"), QString(QLatin1String("")), QByteArray("\x00", 1), 3.0, -0.5,
            QStringLiteral("Apfel"), QVariant(), 2, QStringLiteral("Œuvre"), QStringLiteral("oeuvre")};
        int nummer = 0;
        for (const QVariant& wert : werte)
            ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Werte (Wert, Nummer) values (?, ?)"),
                                      {wert, ++nummer}));
    }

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

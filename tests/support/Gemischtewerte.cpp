/*
 * Fills a fresh database with one row per value before each test.
 */
#include "support/Gemischtewerte.h"

QVariantList gemischteWerte()
{
    // 9007199254740993 is 2^53 + 1, which no double holds: converted, it would equal the
    // 9007199254740992.0 after it. The byte arrays state their length because a zero byte would
    // otherwise end them.
    return {QStringLiteral("Zebra"), 3, QVariant(), 2.5, QStringLiteral("äpfel"), -1, QStringLiteral("Apfel"),
            QByteArray("\x00\xff", 2), QStringLiteral("apfel"), qint64(9007199254740993), 9007199254740992.0,
            QStringLiteral("Ärger"), QStringLiteral("ss"), QStringLiteral("ß"), QStringLiteral("2024-01-02"),
            QStringLiteral("2023-12-31"), QString(QLatin1String("")), QByteArray("\x00", 1), 3.0, -0.5,
            QStringLiteral("Apfel"), QVariant(), 2, QStringLiteral("Œuvre"), QStringLiteral("oeuvre")};
}

void Gemischtewertetest::SetUp()
{
    ASSERT_TRUE(db.anlegen(ordner.filePath(QStringLiteral("zeb7.mdb"))));
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("create table Werte(Wert, Nummer INTEGER)")));
    int nummer = 0;
    // The numbers keep the list's order: "Zebra" gets 1, the whole number 3 gets 2.
    for (const QVariant& wert : gemischteWerte())
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Werte (Wert, Nummer) values (?, ?)"), {wert, ++nummer}));
}
